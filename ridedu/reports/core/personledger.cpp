/*
 * Does the person ledger's statement work on TempTable and TableFactorPrint. produce() sets person
 * and range and writes the statement; totals, marks and folds then query TempTable, or, while
 * paged, use StatementPages and the sums kept in members. A fold replaces everything up to a row,
 * the range's carried row and any earlier fold with one carried row tagged kFoldAuto. Its limits
 * are kept so produceFactor can fold the columnar table the same way.
 */
#include "personledger.h"

#include "sqlexec.h"
#include "statementtext.h"
#include "vocabulary.h"
#include "workingdates.h"

#include <QSqlQuery>

namespace
{
// Tag in the auto column of every carried row a fold writes: fold deletes an earlier one by it,
// hasFold looks for it and rangeCarriedRow skips it.
constexpr int kFoldAuto = -8;

PersonLedger::Totals sums(const QSqlDatabase &db, const QString &where, const QVariantList &params)
{
    QSqlQuery q = SqlExec(db).select(QStringLiteral("select coalesce(sum(coalesce(bed,0)),0), "
                                                    "coalesce(sum(coalesce(Bes,0)),0) "
                                                    "from TempTable where ") +
                                         where,
                                     params);
    PersonLedger::Totals t;
    if (q.next()) {
        t.bed = Money::fromVariant(q.value(0));
        t.bes = Money::fromVariant(q.value(1));
    }
    return t;
}
} // namespace

// setRange runs first, so even a failed step leaves the new person and range with the old folds
// forgotten. The statement is written only after the opening row has moved.
bool PersonLedger::produce(int person, const QString &from, const QString &to, Statement::Mode mode)
{
    setRange(person, from, to);
    if (!Statement::moveOpeningRow(m_db, person))
        return false;
    return Statement::produce(m_db, person, m_from, m_to, mode);
}

void PersonLedger::setRange(int person, const QString &from, const QString &to)
{
    m_person = person;
    // One blank box, or both, means all dates.
    if (isEmptyDate(from) || isEmptyDate(to)) {
        m_from = Vocab::Dates::AllFrom;
        m_to = Vocab::Dates::AllTo;
    } else {
        m_from = from;
        m_to = to;
    }
    m_foldRow = -1;
    m_foldCount = -1;
    forgetPaged();
}

PersonLedger::Totals PersonLedger::periodTotals() const
{
    if (m_pages) {
        const StatementPages::Sums all = m_pages->range();
        // Folded movements now count as carried, so their sums are taken off the range's totals.
        return {all.bed - m_foldedMovements.bed, all.bes - m_foldedMovements.bes};
    }
    // Unpaged, carried rows are told apart by TypePar, which covers fold rows too, since fold
    // writes them as StatementText::Carried.
    return sums(m_db, QStringLiteral("TypePar <> ?"), {StatementText::Carried});
}

PersonLedger::Totals PersonLedger::markedTotals() const
{
    if (m_pages) {
        Totals t;
        for (const StatementPages::Sums &s : m_marks) {
            t.bed += s.bed;
            t.bes += s.bes;
        }
        return t;
    }
    return sums(m_db, QStringLiteral("Ch = 1"), {});
}

int PersonLedger::markedCount() const
{
    if (m_pages)
        return m_marks.size();
    return SqlExec(m_db)
        .scalar(QStringLiteral("select count(*) from TempTable where Ch = 1"), {}, 0)
        .toInt();
}

bool PersonLedger::toggleMark(int autoId)
{
    if (m_pages)
        return toggleMarkPaged(autoId);
    // Flips Ch between 1 and 0; any other value, null included, becomes 1.
    return SqlExec(m_db).run(QStringLiteral("update TempTable set Ch = case when Ch = 1 then 0 "
                                            "else 1 end where Autoid = ?"),
                             {autoId});
}

int PersonLedger::rangeCarriedRow() const
{
    if (!isDated())
        return -1;
    // Paged, the range's carried row is taken as the Autoid one past the page count, until
    // m_rangeCarriedGone is set.
    if (m_pages)
        return m_rangeCarriedGone ? -1 : m_pages->count() + 1;
    // Unpaged, it is the latest t = 1 row that is not a fold row, or -1 when there is none.
    return SqlExec(m_db)
        .scalar(QStringLiteral("select coalesce(max(Autoid),-1) from TempTable "
                               "where t = 1 and coalesce(auto,0) <> ?"),
                {kFoldAuto}, -1)
        .toInt();
}

// Sums the rows up to rowId, the row countId and any earlier fold row, then deletes them and
// writes one carried row inside a transaction. A countId of -1 matches no row. For example, rows
// totalling bed 500 and bes 300 become one row with bed 500, Bes 300 and m 200. The first failed
// statement returns false without a commit.
bool PersonLedger::fold(const QString &table, int rowId, int countId, bool keepEvenRow)
{
    SqlExec sql(m_db);
    const QString where = QStringLiteral(" where AutoId <= ? or AutoId = ? or auto = ?");
    const QVariantList limits{rowId, countId, kFoldAuto};
    QSqlQuery q = sql.select(QStringLiteral("select coalesce(sum(coalesce(bed,0)),0), "
                                            "coalesce(sum(coalesce(Bes,0)),0) from ") +
                                 table + where,
                             limits);
    Money bed, bes;
    if (q.next()) {
        bed = Money::fromVariant(q.value(0));
        bes = Money::fromVariant(q.value(1));
    }
    // Taken before the delete, so the new row's Autoid lies past every row the table had.
    const int next =
        sql.scalar(QStringLiteral("select coalesce(max(AutoId),0) + 1 from ") + table, {}, 1)
            .toInt();
    QSqlDatabase conn = m_db;
    TxGuard tx(conn, Transactions::Lock::Scratch);
    if (!sql.run(QStringLiteral("delete from ") + table + where, limits))
        return false;
    if (table == QLatin1String("TempTable")) {
        if (!sql.run(QStringLiteral("insert into TempTable (Autoid, d, TypePar, text1, bed, Bes, "
                                    "m, Number, Ch, auto, t) values (?, ?, ?, ?, ?, ?, ?, ?, 0, "
                                    "?, 1)"),
                     {next, Vocab::Dates::Empty, StatementText::Carried, StatementText::CarriedText,
                      bed.toVariant(), bes.toVariant(), (bed - bes).toVariant(), m_person,
                      kFoldAuto}))
            return false;
    } else if (keepEvenRow || bed != bes) {
        // TableFactorPrint gets no carried row for a balanced fold unless keepEvenRow asks for
        // one.
        if (!sql.run(QStringLiteral("insert into TableFactorPrint (AutoId, d, text1, t, Typekala, "
                                    "tedad, wz, wk, fi, bed, Bes, Number, m, auto) values (?, ?, "
                                    "?, 1, ' ', 0, 0, 0, 0, ?, ?, ?, ?, ?)"),
                     {next, Vocab::Dates::Empty, StatementText::CarriedText, bed.toVariant(),
                      bes.toVariant(), m_person, (bed - bes).toVariant(), kFoldAuto}))
            return false;
    }
    return tx.commit();
}

bool PersonLedger::foldFrom(int autoId)
{
    // Read before the fold, which may delete the range's carried row. m_foldCount keeps only the
    // first value, so produceFactor still reaches that row.
    const int count = rangeCarriedRow();
    if (m_foldCount < 0)
        m_foldCount = count;
    if (m_pages ? !foldPaged(autoId) : !fold(QStringLiteral("TempTable"), autoId, count, true))
        return false;
    m_foldRow = qMax(m_foldRow, autoId);
    return true;
}

PersonLedger::FoldResult PersonLedger::foldFromLastZero()
{
    const int row = m_pages ? m_pages->lastZero(m_folded) : SqlExec(m_db)
                        // A carried row itself is no place to fold from: it would swallow
                        // every row after it.
                        .scalar(QStringLiteral("select coalesce(max(Autoid),0) from TempTable "
                                               "where m = 0 and coalesce(t,0) = 0"),
                                {}, 0)
                        .toInt();
    // Zero means no non-carried row with a zero running balance was found.
    if (row == 0)
        return FoldResult::NoZeroBalance;
    return foldFrom(row) ? FoldResult::Folded : FoldResult::Failed;
}

bool PersonLedger::hasFold() const
{
    if (m_pages)
        return m_foldId > 0;
    return SqlExec(m_db)
               .scalar(QStringLiteral("select count(*) from TempTable where auto = ?"), {kFoldAuto},
                       0)
               .toInt() > 0;
}

bool PersonLedger::produceFactor(bool loadDetail)
{
    if (!Statement::produceFactor(m_db, m_person, m_from, m_to, loadDetail))
        return false;
    if (!hasFold())
        return true;
    // The fold is repeated on the factor table with the limits foldFrom kept; a fold whose sides
    // balance leaves no carried row there.
    return fold(QStringLiteral("TableFactorPrint"), m_foldRow, m_foldCount, false);
}

PersonLedger::FactorTotals PersonLedger::factorTotals() const
{
    QSqlQuery q = SqlExec(m_db).select(
        QStringLiteral("select coalesce(sum(coalesce(tedad,0)),0) as ST, "
                       "coalesce(sum(coalesce(wz,0)),0) as SWZ, coalesce(sum(coalesce(wk,0)),0) as "
                       "SWK, coalesce(sum(coalesce(bed,0)),0) as SBED, "
                       "coalesce(sum(coalesce(Bes,0)),0) as SBES from TableFactorPrint"));
    FactorTotals t;
    if (q.next()) {
        t.count = q.value(0).toDouble();
        t.gross = q.value(1).toDouble();
        t.net = q.value(2).toDouble();
        t.bed = Money::fromVariant(q.value(3));
        t.bes = Money::fromVariant(q.value(4));
    }
    return t;
}

QString PersonLedger::side(const Money &m)
{
    // "######" says the figure is out of range; a side word beside it could only contradict it.
    if (m.isOverflow())
        return QString();
    // A negative balance, say -200, reads as creditor; a positive one reads as debtor.
    if (m.isZero())
        return StatementText::SideZero;
    return m.isNegative() ? StatementText::SideCreditor : StatementText::SideDebtor;
}

PersonLedger::RowStyle PersonLedger::rowStyle(const QString &typePar, const Money &m,
                                              const Money &bed, const Money &bes, bool marked)
{
    // Applied in this order; a later rule wins.
    RowStyle style;
    if (typePar == Vocab::TypePar::ReturnedCheque)
        style.text = QStringLiteral("#ff0000");
    if (m.isZero())
        style.text = QStringLiteral("#00ff00");
    if ((typePar == StatementText::FruitSale || typePar == StatementText::Sale) && bed.isZero())
        style.text = QStringLiteral("#0000ff");
    if (typePar == StatementText::LoadReceived && bes.isZero())
        style.text = QStringLiteral("#ff8000");
    // For example, a LoadReceived row with bes zero and bed of one rial ends with #008080 rather
    // than #ff8000, since this rule comes later; marking overrides every colour.
    const Money one = Money::fromRials(1);
    if (bed == one || bes == one)
        style.text = QStringLiteral("#008080");
    if (marked) {
        style.text = QStringLiteral("#ff0000");
        style.background = QStringLiteral("#3cafc4");
    }
    return style;
}
