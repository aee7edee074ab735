/*
 * Gathers every movement of one person and writes the person's statement to a work table.
 * movements reads ledger rows, sales, waybills, sent loads and purchases, plus the freight of
 * every load for the freight pseudo-person, and sorts them by date, rank and id. build sums the
 * lines before the from date into a carried balance, keeps those up to the to date, runs the
 * balance through them and appends the carried row. produce writes the result to TempTable and
 * produceFactor to TableFactorPrint, each clearing its table first and numbering rows from 1 in
 * build order; moveOpeningRow separately moves a person's opening ledger row back to the earliest
 * movement.
 */
#include "statement.h"

#include "sqlexec.h"
#include "statementlines.h"
#include "statementtext.h"
#include "vocabulary.h"

#include <QList>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>

namespace Statement
{
namespace
{

using StatementLines::Line;

constexpr int kTextWidth = 124;
constexpr int kFactorTextWidth = 119;
constexpr int kKalaWidth = 30;

// A row as it is written to the work tables.
struct OutRow {
    // autoRef through m are the TempTable columns, and t is 1 only on the carried row; kala,
    // tedad, wz, wk and fi are written only by produceFactor.
    int autoRef = 0;
    QString date;
    QString typePar;
    QString text;
    Money bed;
    Money bes;
    Money m;
    int t = 0;
    QString kala;
    double tedad = 0;
    double wz = 0;
    double wk = 0;
    Money fi;
};

} // namespace
} // namespace Statement

// Lets QList move OutRow values by memory copy instead of one element at a time.
Q_DECLARE_TYPEINFO(Statement::OutRow, Q_RELOCATABLE_TYPE);

namespace Statement
{
namespace
{

using namespace StatementLines;

void readLedger(SqlExec &sql, int person, QList<Line> &out)
{
    QSqlQuery q = sql.select(LedgerColumns + QStringLiteral("where NoPerson = ?"), {person});
    while (q.next())
        out << ledgerLine(q);
}

// A line of a load shown under it: what was sold or bought, not a movement of the person.
Line detailOf(Line l, const QString &who)
{
    l.typePar = StatementText::LoadDetail;
    l.text = joinWords({who, l.text});
    // With bed and bes cleared, a detail row never moves the running balance; in LoadDetail mode
    // it repeats its load's balance.
    l.bed = Money();
    l.bes = Money();
    return l;
}

void readSales(SqlExec &sql, int person, QList<Line> &out)
{
    QSqlQuery q = sql.select(SaleColumns + QStringLiteral("where NoBazar = ?"), {person});
    while (q.next())
        out << saleLine(q);
}

void readPurchases(SqlExec &sql, int person, QList<Line> &out)
{
    // Purchase lines with a TagPar belong to a bought load and are shown under it by readWaybills
    // instead.
    QSqlQuery q = sql.select(PurchaseColumns +
                                 QStringLiteral("where NoBazar = ? and coalesce(TagPar,0) = 0"),
                             {person});
    while (q.next())
        out << purchaseLine(q);
}

// The sale lines (Mizan) or purchase lines (Kharid) of one load.
QList<Line> loadLines(SqlExec &sql, bool sales, const QString &condition, qint64 load)
{
    QList<Line> lines;
    // condition must bind the load id as its only parameter; the lines come in order of DateR,
    // then Auto.
    QSqlQuery q = sql.select((sales ? SaleColumns : PurchaseColumns) + QStringLiteral("where ") +
                                 condition + QStringLiteral(" order by DateR, Auto"),
                             {load});
    while (q.next()) {
        const Line l = sales ? saleLine(q) : purchaseLine(q);
        lines << detailOf(l, q.value(sales ? SaleBuyerColumn : PurchaseBuyerColumn)
                                 .toString()
                                 .trimmed());
    }
    return lines;
}

void readWaybills(SqlExec &sql, int person, bool details, QList<Line> &out)
{
    QSqlQuery q = sql.select(WaybillColumns + QStringLiteral("where CodeSaheb = ?"), {person});
    while (q.next()) {
        Line l = waybillLine(q);
        if (details) {
            // A bought load is detailed by what it was bought as, any other by its sales.
            const bool bought =
                q.value(WaybillTypeColumn).toString().trimmed() == Vocab::TypeBar::Bought;
            l.details = bought ? loadLines(sql, false, QStringLiteral("TagPar = ?"), l.id)
                               : loadLines(sql, true, QStringLiteral("IdKamiun = ?"), l.id);
        }
        out << std::move(l);
    }
}

void readSentLoads(SqlExec &sql, int person, bool details, QList<Line> &out)
{
    QSqlQuery q = sql.select(SentLoadColumns + QStringLiteral("where CodeSaheb = ?"), {person});
    while (q.next()) {
        Line l = sentLoadLine(q);
        if (details)
            l.details = loadLines(sql, false,
                                  QStringLiteral("IdKamiun = ? and coalesce(TagPar,0) = 0"), l.id);
        out << std::move(l);
    }
}

// The freight pseudo-person is owed the freight, costs and labour of every load.
void readFreight(SqlExec &sql, QList<Line> &out)
{
    // Every row of Barnameh and Bar is read with no person filter; freightLine's result decides
    // which rows fill l and are kept.
    for (const QString &table : {QStringLiteral("Barnameh"), QStringLiteral("Bar")}) {
        QSqlQuery q = sql.select(freightColumns(table));
        Line l;
        while (q.next())
            if (freightLine(q, table == QLatin1String("Bar"), &l))
                out << std::move(l);
    }
}

QList<Line> movements(const QSqlDatabase &db, int person, bool details)
{
    SqlExec sql(db);
    QList<Line> lines;
    readLedger(sql, person, lines);
    readSales(sql, person, lines);
    readWaybills(sql, person, details, lines);
    readSentLoads(sql, person, details, lines);
    readPurchases(sql, person, lines);
    if (person == Vocab::Code::LoadFreightPerson)
        readFreight(sql, lines);
    // Dates compare as strings; rank and then id break ties, and stable_sort keeps the read order
    // when all three are equal.
    std::stable_sort(lines.begin(), lines.end(), [](const Line &a, const Line &b) {
        if (a.date != b.date)
            return a.date < b.date;
        if (a.rank != b.rank)
            return a.rank < b.rank;
        return a.id < b.id;
    });
    return lines;
}

OutRow outRow(const Line &l, const Money &m)
{
    OutRow r;
    r.autoRef = l.autoRef;
    r.date = l.date;
    r.typePar = l.typePar;
    r.text = l.text;
    r.bed = l.bed;
    r.bes = l.bes;
    r.m = m;
    r.kala = l.kala;
    r.tedad = l.tedad;
    r.wz = l.wz;
    r.wk = l.wk;
    r.fi = l.fi;
    return r;
}

QList<OutRow> build(const QList<Line> &lines, const QString &from, const QString &to, Mode mode)
{
    // When undated (from at or before AllFrom, or empty), nothing is carried and no carried row is
    // written. Lines after to are dropped either way.
    const bool dated = isDated(from);
    Money carriedBed, carriedBes;
    QList<Line> inRange;
    for (const Line &l : lines) {
        if (dated && l.date < from) {
            carriedBed += l.bed;
            carriedBes += l.bes;
        } else if (l.date <= to) {
            inRange << l;
        }
    }
    // The running balance starts from what was carried: a carried bed of 100 and bes of 40 start
    // it at 60, and a following line with bes 25 leaves m at 35.
    Money running = dated ? carriedBed - carriedBes : Money();
    QList<OutRow> rows;
    if (mode == Mode::DailyTotals) {
        // The lines are sorted by date, so each day is one run. Its row sums the run and lists
        // each kind once: three lines of kinds A, A, B give a count of 3 and the kinds A and B.
        for (int i = 0; i < inRange.size();) {
            OutRow r;
            r.date = inRange.at(i).date;
            r.typePar = StatementText::DailyTotal;
            QStringList kinds;
            int count = 0;
            for (; i < inRange.size() && inRange.at(i).date == r.date; ++i, ++count) {
                r.bed += inRange.at(i).bed;
                r.bes += inRange.at(i).bes;
                if (!kinds.contains(inRange.at(i).typePar))
                    kinds << inRange.at(i).typePar;
            }
            r.text = QString::number(count) + QStringLiteral(" رديف: ") +
                     kinds.join(QStringLiteral("، "));
            running += r.bed - r.bes;
            r.m = running;
            rows << std::move(r);
        }
    } else {
        for (const Line &l : inRange) {
            running += l.bed - l.bes;
            rows << outRow(l, running);
            if (mode == Mode::LoadDetail)
                for (const Line &d : l.details)
                    rows << outRow(d, running);
        }
    }
    // Appended last, the carried row gets the highest Autoid (n + 1 after n rows), and its t of 1
    // puts it first in the shown order.
    if (dated) {
        OutRow carried;
        carried.date = Vocab::Dates::Empty;
        carried.typePar = StatementText::Carried;
        carried.text = StatementText::CarriedText;
        carried.bed = carriedBed;
        carried.bes = carriedBes;
        carried.m = carriedBed - carriedBes;
        carried.t = 1;
        carried.kala = QStringLiteral(" ");
        rows << std::move(carried);
    }
    return rows;
}

QVariant amount(const Money &m)
{
    return m.toVariant();
}

} // namespace

bool isDated(const QString &from)
{
    // A string comparison: from must sort after AllFrom and differ from the empty-date value.
    return from > Vocab::Dates::AllFrom && from != Vocab::Dates::Empty;
}

bool moveOpeningRow(const QSqlDatabase &db, int person)
{
    SqlExec sql(db);
    // Most persons have no opening row; finding his earliest movement would read every one of
    // his ledger rows for nothing.
    if (sql.scalar(QStringLiteral("select count(*) from ParDar where TypePar = ? and NoPerson = ?"),
                   {Vocab::TypePar::PersonOpening, person}, 0)
            .toInt() == 0)
        return true;
    // Boxes left blank are no dates.
    const QString none = Vocab::Dates::None;
    // The opening row's own date is among those read, so when it is not before AllFrom the row
    // moves only if some other movement is earlier. none is the result for a table with no
    // matching rows.
    QString earliest = sql.scalar(QStringLiteral("select coalesce(min(DateT), ?) from ParDar "
                                                 "where NoPerson = ? and DateT >= ?"),
                                  {none, person, Vocab::Dates::AllFrom}, none)
                           .toString();
    const QList<QPair<QString, QString>> others{
        {QStringLiteral("Mizan"), QStringLiteral("NoBazar")},
        {QStringLiteral("Barnameh"), QStringLiteral("CodeSaheb")},
        {QStringLiteral("Bar"), QStringLiteral("CodeSaheb")},
        {QStringLiteral("Kharid"), QStringLiteral("NoBazar")}};
    for (const auto &t : others) {
        const QString d = sql.scalar(QStringLiteral("select coalesce(min(DateR), ?) from %1 "
                                                    "where %2 = ? and DateR >= ?")
                                         .arg(t.first, t.second),
                                     {none, person, Vocab::Dates::AllFrom}, none)
                              .toString();
        // qMin compares the date strings, keeping the earliest seen so far.
        earliest = qMin(earliest, d);
    }
    if (earliest == none)
        return true;
    // Only opening rows dated after the earliest movement change: Datec and DateT both take that
    // date, and Comment puts it after OpeningComment.
    return sql.run(QStringLiteral("update ParDar set Datec = ?, DateT = ?, Comment = ? "
                                  "where NoPerson = ? and TypePar = ? and DateT > ?"),
                   {earliest, earliest, StatementText::OpeningComment + earliest, person,
                    Vocab::TypePar::PersonOpening, earliest});
}

bool produce(const QSqlDatabase &db, int person, const QString &from, const QString &to, Mode mode)
{
    // The rows are built before the transaction begins, and a failed delete or insert returns
    // before the commit.
    const QList<OutRow> rows =
        build(movements(db, person, mode == Mode::LoadDetail), from, to, mode);
    QSqlDatabase conn = db;
    TxGuard tx(conn, Transactions::Lock::Scratch);
    SqlExec sql(db);
    if (!sql.run(QStringLiteral("delete from TempTable")))
        return false;
    SqlPrepared insert(db, QStringLiteral("insert into TempTable (Autoid, auto, Number, d, "
                                          "TypePar, text1, bed, Bes, m, Ch, t) "
                                          "values (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?)"));
    for (int i = 0; i < rows.size(); ++i) {
        const OutRow &r = rows.at(i);
        // Autoid is the build position counted from 1; TypePar is cut to 25 characters, text to
        // kTextWidth, and Ch starts at 0, unmarked.
        if (!insert.run({i + 1, r.autoRef, person, r.date, r.typePar.left(25),
                         r.text.left(kTextWidth), amount(r.bed), amount(r.bes), amount(r.m), r.t}))
            return false;
    }
    return tx.commit();
}

bool produceFactor(const QSqlDatabase &db, int person, const QString &from, const QString &to,
                   bool loadDetail)
{
    // loadDetail chooses between the LoadDetail and Movements layouts; daily totals are never
    // written to this table.
    const QList<OutRow> rows = build(movements(db, person, loadDetail), from, to,
                                     loadDetail ? Mode::LoadDetail : Mode::Movements);
    QSqlDatabase conn = db;
    TxGuard tx(conn, Transactions::Lock::Scratch);
    SqlExec sql(db);
    if (!sql.run(QStringLiteral("delete from TableFactorPrint")))
        return false;
    SqlPrepared insert(db, QStringLiteral("insert into TableFactorPrint (AutoId, t, auto, d, "
                                          "text1, Typekala, tedad, wz, wk, fi, bed, Bes, Number, "
                                          "m) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (int i = 0; i < rows.size(); ++i) {
        const OutRow &r = rows.at(i);
        // The columnar print shows the kind of movement before its description.
        const QString text = r.t ? r.text : joinWords({r.typePar, r.text});
        // The carried row (t = 1) keeps its text alone; text is cut to kFactorTextWidth and kala
        // to kKalaWidth.
        if (!insert.run({i + 1, r.t, r.autoRef, r.date, text.left(kFactorTextWidth),
                         r.kala.left(kKalaWidth), r.tedad, r.wz, r.wk, amount(r.fi), amount(r.bed),
                         amount(r.bes), person, amount(r.m)}))
            return false;
    }
    return tx.commit();
}

} // namespace Statement
