/*
 * Builds the SQL that adds up a person's bed and bes across the ledger and four other tables, plus
 * queries for uncleared cheques and for the freight pseudo-person, and runs them through SqlExec.
 * Each builder returns SQL text and a parameter list, and the list must match the placeholders
 * exactly: every condition appends its values at the moment it adds its text. The single-person
 * and all-persons readers share one builder each and differ only in the optional person filter.
 * The remaining helpers turn Sums and Cheques into the shown balance and side word.
 */
#include "personbalance.h"

#include "sqlexec.h"
#include "vocabulary.h"

#include <QSqlQuery>

namespace PersonBalance
{

namespace
{

// "where"/"and" conditions of one table's part, with their values in order.
struct Where {
    QStringList conditions;
    QVariantList params;
    // Text and values are appended together, so params stays in placeholder order; a condition
    // without placeholders passes no values.
    void add(const QString &condition, const QVariantList &values = {})
    {
        conditions << condition;
        params << values;
    }
    QString text() const
    {
        // Empty when nothing was added, so an unfiltered part gets no where clause; otherwise,
        // e.g., " where NoPerson = ? and Datec <= ?".
        return conditions.isEmpty()
                   ? QString()
                   : QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));
    }
};

// The person filter comes before the date, so the params run person, then cutoff; with no person
// and an empty cutoff both are skipped and every row counts.
Where limits(const QString &personColumn, const QString &dateColumn, const QString &cutoff,
             std::optional<int> person)
{
    Where w;
    if (person)
        w.add(personColumn + QStringLiteral(" = ?"), {*person});
    if (!cutoff.isEmpty())
        w.add(dateColumn + QStringLiteral(" <= ?"), {cutoff});
    return w;
}

// Reads bed from bedColumn and bes from the column after it: column 1 when the row starts with the
// person code, column 0 for the freight row.
Sums sumsFrom(QSqlQuery &q, int bedColumn)
{
    Sums s;
    s.bed = Money::fromVariant(q.value(bedColumn));
    s.bes = Money::fromVariant(q.value(bedColumn + 1));
    return s;
}

// Columns 1 to 4 follow the person code in column 0, in the order chequesQuery selects them.
Cheques chequesFrom(QSqlQuery &q)
{
    Cheques c;
    c.countDar = q.value(1).toInt();
    c.sumDar = Money::fromVariant(q.value(2));
    c.countPar = q.value(3).toInt();
    c.sumPar = Money::fromVariant(q.value(4));
    return c;
}

} // namespace

Query sumsQuery(const QString &cutoff, std::optional<int> person)
{
    Query out;
    QStringList parts;

    // The ledger part must stay first: a union takes its column names, Bed and Bes, from its first
    // select, and the outer query reads those names.
    Where w = limits(QStringLiteral("NoPerson"), QStringLiteral("Datec"), cutoff, person);
    parts << QStringLiteral("select NoPerson, sum(coalesce(Bed,0)) as Bed, "
                            "sum(coalesce(Bes,0)) as Bes from ParDar%1 group by NoPerson")
                 .arg(w.text());
    // Each part's values are appended straight after its text, because the parts are joined in
    // this same order.
    out.params << w.params;

    // Labour charged to the buyer is stored negative and adds to what he owes.
    w = limits(QStringLiteral("NoBazar"), QStringLiteral("DateR"), cutoff, person);
    // Sale lines go to bed: Cost 100, Takhfif 10, KarGar -5 gives 100 - 10 - (-5) = 95. A positive
    // KarGar leaves the sum unchanged.
    parts << QStringLiteral("select NoBazar, sum(coalesce(Cost,0) - coalesce(Takhfif,0) - "
                            "case when coalesce(KarGar,0) < 0 then KarGar else 0 end), 0 "
                            "from Mizan%1 group by NoBazar")
                 .arg(w.text());
    out.params << w.params;

    w = limits(QStringLiteral("CodeSaheb"), QStringLiteral("DateR"), cutoff, person);
    // Only bought and consignment loads count. This condition follows the person and date ones, so
    // its two values come after theirs in w.params.
    w.add(QStringLiteral("TypeBar in (?, ?)"),
          {Vocab::TypeBar::Bought, Vocab::TypeBar::Consignment});
    // A bought load owes its SafiCost and a consignment load its SumForosh; both land in the bed
    // column.
    parts << QStringLiteral("select CodeSaheb, sum(case when TypeBar = ? then "
                            "coalesce(SafiCost,0) else coalesce(SumForosh,0) end), 0 "
                            "from Bar%1 group by CodeSaheb")
                 .arg(w.text());
    // The Bought value for the case expression goes in before w.params because that placeholder
    // sits in the select list, ahead of the where clause.
    out.params << Vocab::TypeBar::Bought << w.params;

    w = limits(QStringLiteral("CodeSaheb"), QStringLiteral("DateR"), cutoff, person);
    // Waybills credit their owner: SafiCost goes to bes.
    parts << QStringLiteral("select CodeSaheb, 0, sum(coalesce(SafiCost,0)) "
                            "from Barnameh%1 group by CodeSaheb")
                 .arg(w.text());
    out.params << w.params;

    // Purchase items of an incoming bought load (TagPar set) are owed to nobody.
    w = limits(QStringLiteral("NoBazar"), QStringLiteral("DateR"), cutoff, person);
    w.add(QStringLiteral("coalesce(TagPar,0) = 0"));
    // Net purchase lines go to bes as well; lines with TagPar set are filtered out above.
    parts << QStringLiteral("select NoBazar, 0, sum(coalesce(Cost,0) - coalesce(Takhfif,0)) "
                            "from Kharid%1 group by NoBazar")
                 .arg(w.text());
    out.params << w.params;

    // Sums each person's rows from all five parts into one row. The outer query adds no
    // placeholders, so out.params is already complete.
    out.sql = QStringLiteral("select NoPerson, sum(Bed) as Bed, sum(Bes) as Bes from (") +
              parts.join(QStringLiteral(" union all ")) +
              QStringLiteral(") as PersonSums group by NoPerson");
    return out;
}

Sums of(const QSqlDatabase &db, int person, const QString &cutoff)
{
    const Query query = sumsQuery(cutoff, person);
    QSqlQuery q = SqlExec(db).select(query.sql, query.params);
    // With a person filter there is at most one group; a person with no rows gives no row, and so
    // zero sums.
    return q.next() ? sumsFrom(q, 1) : Sums();
}

QHash<int, Sums> all(const QSqlDatabase &db, const QString &cutoff)
{
    QHash<int, Sums> out;
    const Query query = sumsQuery(cutoff);
    QSqlQuery q = SqlExec(db).select(query.sql, query.params);
    while (q.next()) {
        // Rows with no person code are skipped rather than counted under code 0.
        if (!q.value(0).isNull())
            out.insert(q.value(0).toInt(), sumsFrom(q, 1));
    }
    return out;
}

Query chequesQuery(const QString &nowDate, std::optional<int> person)
{
    Query out;
    // A received cheque stays uncleared while it is not yet spent (KhCh zero or null) or while its
    // cheque date is after nowDate.
    const QString received =
        QStringLiteral("TypePar = ? and (coalesce(KhCh,0) = 0 or DateCheck > ?)");
    // %1 is used twice, so the received condition's two placeholders appear twice in the text.
    out.sql = QStringLiteral("select NoPerson, sum(case when %1 then 1 else 0 end) as CountDar, "
                             "sum(case when %1 then coalesce(Bes,0) else 0 end) as SumDar, "
                             "sum(case when TypePar = ? then 1 else 0 end) as CountPar, "
                             "sum(case when TypePar = ? then coalesce(Bed,0) else 0 end) as SumPar "
                             "from ParDar where TypePar in (?, ?) and Pass = ?%2 group by NoPerson")
                  .arg(received, person ? QStringLiteral(" and NoPerson = ?") : QString());
    // Values in placeholder order: type and date for each received condition, the issued type
    // twice, the two types of the where clause, then Pass. That makes nine, plus the person when
    // given.
    out.params << Vocab::TypePar::ChequeReceipt << nowDate << Vocab::TypePar::ChequeReceipt
               << nowDate << Vocab::TypePar::ChequePayment << Vocab::TypePar::ChequePayment
               << Vocab::TypePar::ChequeReceipt << Vocab::TypePar::ChequePayment
               << Vocab::Pass::NotCleared;
    if (person)
        out.params << *person;
    return out;
}

Cheques chequesOf(const QSqlDatabase &db, int person, const QString &nowDate)
{
    const Query query = chequesQuery(nowDate, person);
    QSqlQuery q = SqlExec(db).select(query.sql, query.params);
    return q.next() ? chequesFrom(q) : Cheques();
}

QHash<int, Cheques> allCheques(const QSqlDatabase &db, const QString &nowDate)
{
    QHash<int, Cheques> out;
    const Query query = chequesQuery(nowDate);
    QSqlQuery q = SqlExec(db).select(query.sql, query.params);
    while (q.next()) {
        if (!q.value(0).isNull())
            out.insert(q.value(0).toInt(), chequesFrom(q));
    }
    return out;
}

Query freightQuery(const QString &cutoff)
{
    Query out;
    // A template filled once for each charged table: %1 is the table name, %2 its optional date
    // clause.
    const QString charged = QStringLiteral(
        "select coalesce(Keraye,0) + coalesce(AnotherCost,0) + coalesce(Takhliye,0) as c "
        "from %1%2");
    const QString dated = cutoff.isEmpty() ? QString() : QStringLiteral(" where DateR <= ?");
    // Scalar subqueries with coalesce always give one row of numbers, zero when no rows match. The
    // placeholders run person code, ledger date, then one date for each charged table, so a cutoff
    // adds three copies.
    out.sql = QStringLiteral("select (select coalesce(sum(coalesce(Bed,0)),0) from ParDar "
                             "where NoPerson = ?%1) as Bed, "
                             "(select coalesce(sum(c),0) from (%2 union all %3) as Charged) "
                             "as Bes")
                  .arg(cutoff.isEmpty() ? QString() : QStringLiteral(" and Datec <= ?"),
                       charged.arg(QStringLiteral("Barnameh"), dated),
                       charged.arg(QStringLiteral("Bar"), dated));
    out.params << Vocab::Code::LoadFreightPerson;
    if (!cutoff.isEmpty())
        out.params << cutoff << cutoff << cutoff;
    return out;
}

Sums freight(const QSqlDatabase &db, const QString &cutoff)
{
    const Query query = freightQuery(cutoff);
    QSqlQuery q = SqlExec(db).select(query.sql, query.params);
    // Column 0 here, since the freight row has no person column.
    return q.next() ? sumsFrom(q, 0) : Sums();
}

Money monde(const Sums &s)
{
    // Drops the sign: bed 100 and bes 250 give 150. sideWord shows the side separately.
    return s.balance().abs();
}

Sums withoutUncleared(const Sums &s, const Cheques &c)
{
    // Issued uncleared cheques come off bed and received ones off bes. For example, bed 500 with
    // 200 issued and bes 300 with 100 received give 300 and 200.
    return Sums{s.bed - c.sumPar, s.bes - c.sumDar};
}

Money mondeV(const Sums &s, const Cheques &c)
{
    return monde(withoutUncleared(s, c));
}

QString sideWord(const Sums &s)
{
    // "######" says the figure is out of range; a side word beside it could only contradict it.
    if (s.bed.isOverflow() || s.bes.isOverflow() || s.balance().isOverflow())
        return QString();
    // Bed 100 against bes 40 gives the debtor word; equal sums fall through to the zero word.
    if (s.bes < s.bed)
        return DebtorWord;
    if (s.bes == s.bed)
        return ZeroWord;
    return CreditorWord;
}

} // namespace PersonBalance
