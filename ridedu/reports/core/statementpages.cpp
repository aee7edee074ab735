/*
 * Builds one SQL source, or arm, for each table that holds the person's movements, each with a
 * key, a date, a rank, and debit and credit expressions in ten-thousandths. The arms are unioned
 * so that counts, sums and page keys come from the database in (date, rank, id, arm) order. A page
 * is read in two steps: keys() finds the keys at the wanted positions, then lines() reads only
 * those rows whole through StatementLines. Running balances come from sums over the rows before a
 * key, so earlier rows are never read. The range count and sums and the carried sums are cached in
 * mutable members after their first query.
 */
#include "statementpages.h"

#include "sqlexec.h"
#include "sqlquote.h"
#include "statement.h"
#include "vocabulary.h"

#include <QHash>
#include <QSqlQuery>
#include <QStringList>

using namespace StatementLines;

namespace
{

// An amount column in whole ten-thousandths, so sums over thousands of rows stay exact.
QString units(const QString &column)
{
    // Example: 12.34567 becomes 123457 and a null counts as 0; moneyOf turns the bigint sums back
    // into Money.
    return QStringLiteral("cast(round(coalesce(%1,0) * 10000) as bigint)").arg(column);
}

Money moneyOf(const QVariant &units)
{
    return Money::fromUnits(units.toLongLong());
}

QString placeholders(int count)
{
    // Example: 3 gives "?, ?, ?", for binding a list in an "in (...)" clause.
    return QStringList(count, QStringLiteral("?")).join(QStringLiteral(", "));
}

// Sorts by the d, r, id and a columns that keys() selects, with a null date first; kDescending is
// the exact reverse, so reversing a backward walk restores the same order.
const QString kAscending = QStringLiteral(" order by 1 nulls first, 2, 3, 4");
const QString kDescending = QStringLiteral(" order by 1 desc nulls last, 2 desc, 3 desc, 4 desc");

} // namespace

StatementPages::StatementPages(const QSqlDatabase &db, int person, const QString &from,
                               const QString &to)
    : m_db(db), m_person(person), m_from(from), m_to(to), m_dated(Statement::isDated(from))
{
    addArms();
}

void StatementPages::addArms()
{
    using K = Arm::Kind;
    // The opening row leads its day; there is one per person at most, found by its kind.
    QVariantList openings;
    // The opening rows are found first because both ledger arms need their keys: one arm takes
    // them with OpeningRank and the other excludes them.
    QSqlQuery q = SqlExec(m_db).select(
        QStringLiteral("select Auto from ParDar where NoPerson = ? and TypePar = ?"),
        {m_person, Vocab::TypePar::PersonOpening});
    while (q.next())
        openings << q.value(0);
    const QString ledgerBed = units(QStringLiteral("Bed")), ledgerBes = units(QStringLiteral("Bes"));
    const QString none = QStringLiteral("0");
    if (!openings.isEmpty())
        m_arms << Arm{K::Ledger,
                      QStringLiteral("ParDar"),
                      QStringLiteral("Auto"),
                      QStringLiteral("Datec"),
                      QStringLiteral("NoPerson = ? and Auto in (%1)").arg(placeholders(openings.size())),
                      QVariantList{m_person} + openings,
                      OpeningRank,
                      ledgerBed,
                      ledgerBes};
    // When openings exist, this arm binds the person and then the same keys for "not in", so the
    // two ledger arms together cover each ledger row once.
    m_arms << Arm{K::Ledger,
                  QStringLiteral("ParDar"),
                  QStringLiteral("Auto"),
                  QStringLiteral("Datec"),
                  openings.isEmpty() ? QStringLiteral("NoPerson = ?")
                                     : QStringLiteral("NoPerson = ? and Auto not in (%1)")
                                           .arg(placeholders(openings.size())),
                  QVariantList{m_person} + openings,
                  LedgerRank,
                  ledgerBed,
                  ledgerBes};
    // Labour charged to the buyer (a negative KarGar) is added to his debt.
    const QString labour = units(QStringLiteral("KarGar"));
    // Example: Cost 1000, Takhfif 50 and KarGar −30 give 1000 − 50 − (−30) = 980, the same debt
    // saleLine shows.
    m_arms << Arm{K::Sale,
                  QStringLiteral("Mizan"),
                  QStringLiteral("Auto"),
                  QStringLiteral("DateR"),
                  QStringLiteral("NoBazar = ?"),
                  {m_person},
                  SaleRank,
                  QStringLiteral("%1 - %2 - case when %3 < 0 then %3 else 0 end")
                      .arg(units(QStringLiteral("Cost")), units(QStringLiteral("Takhfif")), labour),
                  none};
    m_arms << Arm{K::Waybill,
                  QStringLiteral("Barnameh"),
                  QStringLiteral("IdKamiun"),
                  QStringLiteral("DateR"),
                  QStringLiteral("CodeSaheb = ?"),
                  {m_person},
                  WaybillRank,
                  none,
                  units(QStringLiteral("SafiCost"))};
    m_arms << Arm{K::SentLoad,
                  QStringLiteral("Bar"),
                  QStringLiteral("IdKamiun"),
                  QStringLiteral("DateR"),
                  QStringLiteral("CodeSaheb = ?"),
                  {m_person},
                  SentLoadRank,
                  QStringLiteral("case when trim(TypeBar) = %1 then %2 when trim(TypeBar) = %3 "
                                 "then %4 else 0 end")
                      .arg(SqlQuote::text(Vocab::TypeBar::Bought), units(QStringLiteral("SafiCost")),
                           SqlQuote::text(Vocab::TypeBar::Consignment),
                           units(QStringLiteral("SumForosh"))),
                  none};
    // Only purchase rows whose TagPar is zero or null count for the person.
    m_arms << Arm{K::Purchase,
                  QStringLiteral("Kharid"),
                  QStringLiteral("Auto"),
                  QStringLiteral("DateR"),
                  QStringLiteral("NoBazar = ? and coalesce(TagPar,0) = 0"),
                  {m_person},
                  PurchaseRank,
                  none,
                  units(QStringLiteral("Cost")) + QStringLiteral(" - ") +
                      units(QStringLiteral("Takhfif"))};
    // Only the freight pseudo-person gets the freight arms. These take every load of both tables
    // with a non-zero freight, so they bind no parameter.
    if (m_person != Vocab::Code::LoadFreightPerson)
        return;
    const QString freight = units(QStringLiteral("Keraye")) + QStringLiteral(" + ") +
                            units(QStringLiteral("AnotherCost")) + QStringLiteral(" + ") +
                            units(QStringLiteral("Takhliye"));
    for (const bool sent : {false, true})
        m_arms << Arm{sent ? K::FreightSent : K::FreightWaybill,
                      sent ? QStringLiteral("Bar") : QStringLiteral("Barnameh"),
                      QStringLiteral("IdKamiun"),
                      QStringLiteral("DateR"),
                      freight + QStringLiteral(" <> 0"),
                      {},
                      sent ? SentLoadRank : WaybillRank,
                      none,
                      freight};
}

StatementPages::Query StatementPages::armRows(const Arm &arm, const QString &columns,
                                              Part part) const
{
    Query q;
    q.sql = QStringLiteral("select ") + columns + QStringLiteral(" from ") + arm.table +
            QStringLiteral(" where ") + arm.where;
    q.params = arm.params;
    const QString &d = arm.date;
    // Carried rows are those before the range start; a missing date reads as '' and so always
    // counts as carried.
    if (part == Part::Carried) {
        // A movement without a date lies before any range.
        q.sql += QStringLiteral(" and coalesce(%1,'') < ?").arg(d);
        q.params << m_from;
    } else if (m_dated) {
        q.sql += QStringLiteral(" and %1 >= ? and %1 <= ?").arg(d);
        q.params << m_from << m_to;
    } else {
        // Written so, the rows still come in the order of the person's index.
        q.sql += QStringLiteral(" and coalesce(%1,'') <= ?").arg(d);
        q.params << m_to;
    }
    return q;
}

StatementPages::Query StatementPages::keyCondition(const Arm &arm, const Key &key) const
{
    // Rows of this arm that come before the key in (date, rank, id, arm) order; a missing date
    // comes first.
    const int index = int(&arm - m_arms.constData());
    QString sameDay;
    QVariantList sameDayParams;
    // On the key's day, a lower rank puts every row of this arm before the key. The same rank
    // compares ids, and an equal id counts as earlier only for an arm listed before the key's arm.
    // A higher rank leaves sameDay empty, so no row of that day qualifies.
    if (arm.rank < key.rank) {
        sameDay = QStringLiteral("1 = 1");
    } else if (arm.rank == key.rank) {
        sameDay = arm.id + (index < key.arm ? QStringLiteral(" <= ?") : QStringLiteral(" < ?"));
        sameDayParams << key.id;
    }
    Query q;
    const QString &d = arm.date;
    // Because nulls sort first, a key without a date has only undated rows before it, and only
    // those that pass sameDay.
    if (key.date.isNull()) {
        if (sameDay.isEmpty()) {
            q.sql = QStringLiteral("1 = 0");
        } else {
            q.sql = QStringLiteral("(%1 is null and %2)").arg(d, sameDay);
            q.params = sameDayParams;
        }
        return q;
    }
    // For a dated key, undated rows and rows of earlier dates always come before it; rows on the
    // same date are added below only when sameDay allows.
    q.sql = QStringLiteral("(%1 is null or %1 < ?").arg(d);
    q.params << key.date;
    if (!sameDay.isEmpty()) {
        q.sql += QStringLiteral(" or (%1 = ? and %2)").arg(d, sameDay);
        q.params << key.date << sameDayParams;
    }
    q.sql += QLatin1Char(')');
    return q;
}

StatementPages::Query StatementPages::compound(const QString &columns, Part part,
                                               const Key *before) const
{
    Query all;
    for (int i = 0; i < m_arms.size(); ++i) {
        const Arm &arm = m_arms.at(i);
        QString c = columns;
        // Each arm fills the placeholders with its own date, rank, key column, index and amount
        // expressions, so the columns of the union line up across tables.
        c.replace(QStringLiteral("%D"), arm.date)
            .replace(QStringLiteral("%R"), QString::number(arm.rank))
            .replace(QStringLiteral("%I"), arm.id)
            .replace(QStringLiteral("%A"), QString::number(i))
            .replace(QStringLiteral("%B"), arm.bed)
            .replace(QStringLiteral("%S"), arm.bes);
        Query q = armRows(arm, c, part);
        if (before) {
            const Query k = keyCondition(arm, *before);
            q.sql += QStringLiteral(" and ") + k.sql;
            q.params << k.params;
        }
        // "union all" keeps rows from different tables that share a key value.
        if (i > 0)
            all.sql += QStringLiteral(" union all ");
        all.sql += q.sql;
        all.params << q.params;
    }
    return all;
}

StatementPages::Sums StatementPages::sums(Part part, const Key *before) const
{
    const Query q = compound(QStringLiteral("%B as b, %S as s"), part, before);
    QSqlQuery r = SqlExec(m_db).select(
        QStringLiteral("select count(*), coalesce(sum(b),0), coalesce(sum(s),0) from (") + q.sql +
            QStringLiteral(") x"),
        q.params);
    Sums s;
    if (r.next()) {
        // Only the unfiltered range query sets the count, and range() caches it.
        if (part == Part::Range && !before)
            m_count = r.value(0).toInt();
        s.bed = moneyOf(r.value(1));
        s.bes = moneyOf(r.value(2));
    }
    return s;
}

int StatementPages::count() const
{
    // range() counts and sums in one query, so the count needs no query of its own.
    if (m_count < 0)
        range();
    return qMax(0, m_count);
}

StatementPages::Sums StatementPages::range() const
{
    if (m_count < 0) {
        m_range = sums(Part::Range);
        // Raising m_count to 0 marks the sums as read even when the query returned no row, so the
        // query is not repeated.
        m_count = qMax(0, m_count);
    }
    return m_range;
}

StatementPages::Sums StatementPages::carried() const
{
    if (!m_dated)
        return {};
    if (!m_haveCarried) {
        m_carried = sums(Part::Carried);
        m_haveCarried = true;
    }
    return m_carried;
}

QList<StatementPages::Key> StatementPages::keys(int first, int wanted) const
{
    const int n = count();
    first = qBound(0, first, n);
    wanted = qMin(wanted, n - first);
    QList<Key> out;
    if (wanted <= 0)
        return out;
    // Walked from the nearer end: the last page of a busy person costs as little as the first.
    const int fromEnd = n - first - wanted;
    const bool backwards = fromEnd < first;
    Query q = compound(QStringLiteral("%D as d, %R as r, %I as id, %A as a"), Part::Range);
    q.sql += (backwards ? kDescending : kAscending) + QStringLiteral(" limit ? offset ?");
    q.params << wanted << (backwards ? fromEnd : first);
    QSqlQuery r = SqlExec(m_db).select(q.sql, q.params);
    while (r.next())
        out << Key{r.value(0), r.value(1).toInt(), r.value(2).toLongLong(), r.value(3).toInt()};
    if (backwards)
        std::reverse(out.begin(), out.end());
    return out;
}

QList<Line> StatementPages::lines(const QList<Key> &keys) const
{
    QHash<int, QVariantList> ids;
    for (const Key &k : keys)
        ids[k.arm] << k.id;
    QHash<QPair<int, qint64>, Line> read;
    SqlExec sql(m_db);
    for (auto it = ids.cbegin(); it != ids.cend(); ++it) {
        const Arm &arm = m_arms.at(it.key());
        using K = Arm::Kind;
        QString columns;
        switch (arm.kind) {
        case K::Ledger: columns = LedgerColumns; break;
        case K::Sale: columns = SaleColumns; break;
        case K::Waybill: columns = WaybillColumns; break;
        case K::SentLoad: columns = SentLoadColumns; break;
        case K::Purchase: columns = PurchaseColumns; break;
        case K::FreightWaybill:
        case K::FreightSent: columns = freightColumns(arm.table); break;
        }
        QSqlQuery q = sql.select(columns + QStringLiteral("where %1 in (%2)")
                                               .arg(arm.id, placeholders(it.value().size())),
                                 it.value());
        while (q.next()) {
            Line l;
            switch (arm.kind) {
            case K::Ledger: l = ledgerLine(q); break;
            case K::Sale: l = saleLine(q); break;
            case K::Waybill: l = waybillLine(q); break;
            case K::SentLoad: l = sentLoadLine(q); break;
            case K::Purchase: l = purchaseLine(q); break;
            case K::FreightWaybill:
            case K::FreightSent: freightLine(q, arm.kind == K::FreightSent, &l); break;
            }
            // Rows are stored by arm and key so the output below follows the order of keys,
            // whatever order the database returns them in.
            read.insert({it.key(), l.id}, std::move(l));
        }
    }
    QList<Line> out;
    out.reserve(keys.size());
    for (const Key &k : keys)
        out << read.value({k.arm, k.id});
    return out;
}

StatementPages::Sums StatementPages::before(int position) const
{
    if (position <= 0)
        return {};
    // A position at or beyond the end covers the whole range, whose sums are cached.
    if (position >= count())
        return range();
    const QList<Key> k = keys(position, 1);
    return k.isEmpty() ? range() : sums(Part::Range, &k.first());
}

QList<StatementPages::Row> StatementPages::rows(int first, int wanted) const
{
    const QList<Key> k = keys(first, wanted);
    QList<Row> out;
    if (k.isEmpty())
        return out;
    const QList<Line> read = lines(k);
    Money running = carried().net();
    // Example: with a carried net of 100, a range net of 500 and a last page whose rows net 40,
    // the balance before the page is 100 + 500 − 40 = 560, all from cached sums.
    if (first + k.size() >= count()) {
        // The last page: the balance before it is the whole range's less the page's own.
        running += range().net();
        for (const Line &l : read)
            running -= l.bed - l.bes;
    } else if (first > 0) {
        // On a middle page one filtered sum gives the balance before the first key; on the first
        // page the carried net alone is the starting balance.
        running += sums(Part::Range, &k.first()).net();
    }
    out.reserve(read.size());
    for (int i = 0; i < read.size(); ++i) {
        running += read.at(i).bed - read.at(i).bes;
        // autoId is the 1-based position in the range, matching produce()'s Autoid for the same
        // movement.
        out << Row{first + i + 1, read.at(i), running};
    }
    return out;
}

int StatementPages::lastZero(int after) const
{
    // The window order matches kAscending, so the row number p equals the position that rows()
    // reports.
    const QString order = QStringLiteral("order by d nulls first, r, id, a");
    const Query q = compound(QStringLiteral("%D as d, %R as r, %I as id, %A as a, %B as b, %S as s"),
                             Part::Range);
    QVariantList params = q.params;
    // The running range sum equals minus the carried net exactly where carried plus running is
    // zero; for example, a carried net of 250 units is cleared where the running sum reaches −250.
    params << -carried().net().units() << after;
    return SqlExec(m_db)
        .scalar(QStringLiteral("select coalesce(max(p),0) from (select row_number() over (") +
                    order + QStringLiteral(") as p, sum(b - s) over (") + order +
                    QStringLiteral(" rows between unbounded preceding and current row) as run "
                                   "from (") +
                    q.sql + QStringLiteral(") x) y where run = ? and p > ?"),
                params, 0)
        .toInt();
}
