/*
 * Holds the read side that B1 and B3 time and the bare SQL set beside it. BalancesRead runs the
 * balances list, built for the mid date, through a RowSet and an item model and reads one screen
 * of it. StatementRead opens a person's ledger statement over the whole date range, reloads its
 * rows and reads the last screen. It can time opening and reading apart, or time the statement
 * written whole. Both hand back the plain SQL that the sqlite3 or psql tool runs beside them.
 * midDate gives the date the suites use for B1 and B2.
 */
#include "readbench.h"

#include "balanceslist.h"
#include "sqlexec.h"
#include "vocabulary.h"

#include <QTextStream>

namespace ReadBench
{

namespace
{

const int kScreenRows = 40; // what a grid shows without scrolling

// What the grid asks of its model to paint one screen: the first rows, or the last (where the
// statement window opens).
void readScreen(const QAbstractItemModel &model, bool last = false)
{
    // With 100 rows, a last screen reads rows 60 to 99 and a first screen rows 0 to 39. With 25
    // rows, both read rows 0 to 24. With no rows, nothing is read.
    const int rows = qMin(model.rowCount(), kScreenRows);
    const int first = last ? model.rowCount() - rows : 0;
    for (int r = first; r < first + rows; ++r)
        for (int c = 0; c < model.columnCount(); ++c) {
            // Both the display text and the foreground role are asked for each cell, as a grid
            // asks for each painted cell.
            model.data(model.index(r, c), Qt::DisplayRole);
            model.data(model.index(r, c), Qt::ForegroundRole);
        }
}

// The statement window's columns, as its grid shows them.
QList<RowSetModel::Column> statementColumns()
{
    using K = RowSetModel::Kind;
    // readScreen reads only these eight columns of the statement model.
    return {{QStringLiteral("radif"), QString(), K::Number},
            {QStringLiteral("d"), QString(), K::Date},
            {QStringLiteral("TypePar"), QString(), K::Text},
            {QStringLiteral("text1"), QString(), K::Text},
            {QStringLiteral("bed"), QString(), K::Money},
            {QStringLiteral("Bes"), QString(), K::Money},
            {QStringLiteral("Monde"), QString(), K::Money},
            {QStringLiteral("V"), QString(), K::Text}};
}

} // namespace

QString midDate(const QSqlDatabase &db)
{
    // The DateR of the waybill in the middle position by IdKamiun: with 1000 rows it skips 500 and
    // takes the 501st. An empty table gives a null value, hence an empty string.
    return SqlExec(db)
        .scalar(QStringLiteral("select DateR from Barnameh order by IdKamiun limit 1 offset "
                               "(select count(*) from Barnameh) / 2"))
        .toString();
}

BalancesRead::BalancesRead(const QSqlDatabase &db, const QString &mid)
    : m_list(BalancesList::query(BalancesList::nowDateFor(mid))), m_rows(db), m_model(&m_rows)
{
}

Suite::Figures BalancesRead::time(int runs)
{
    return Suite::time(
        [&] {
            // The select and order are set on every pass. The first pass opens the row set and
            // later passes requery it.
            m_rows.setSelect(m_list.sql, m_list.params);
            m_rows.setOrderBy(QStringLiteral("NameFamily"));
            // A failure is only reported, and the pass still counts toward the timing.
            if (!(m_rows.isOpen() ? m_rows.requery() : m_rows.open()))
                QTextStream(stderr) << "B1: the list did not open\n";
            readScreen(m_model);
        },
        runs);
}

QString BalancesRead::bareSql() const
{
    // The same order by is added, so the bare statement sorts as the row set does.
    return Suite::inlined(m_list) + QStringLiteral(" order by NameFamily");
}

StatementRead::StatementRead(const QSqlDatabase &db, int person)
    : m_person(person), m_ledger(db), m_rows(m_ledger), m_model(&m_rows)
{
    m_model.setColumns(statementColumns());
}

void StatementRead::open()
{
    // The whole date range in movements mode, the same arguments timeWhole gives produce().
    if (!m_ledger.open(m_person, Vocab::Dates::AllFrom, Vocab::Dates::AllTo,
                       Statement::Mode::Movements))
        QTextStream(stderr) << "B3: the statement did not open\n";
}

Suite::Figures StatementRead::timeSteps(int runs, bool opening, bool lastScreen)
{
    return Suite::time(
        [&] {
            // When opening is false, the reload works on the statement opened by an earlier time()
            // or timeOpening() call. timeLastScreen therefore needs one of those to have run
            // first.
            if (opening)
                open();
            m_rows.reload();
            if (lastScreen)
                readScreen(m_model, true);
        },
        runs);
}

Suite::Figures StatementRead::time(int runs)
{
    return timeSteps(runs, true, true);
}

Suite::Figures StatementRead::timeOpening(int runs)
{
    return timeSteps(runs, true, false);
}

Suite::Figures StatementRead::timeLastScreen(int runs)
{
    // The count and sums are kept by the open statement: this is the page read alone.
    return timeSteps(runs, false, true);
}

Suite::Figures StatementRead::timeWhole(int runs)
{
    return Suite::time(
        [&] {
            // Times produce() alone, without the row set or the model.
            m_ledger.produce(m_person, Vocab::Dates::AllFrom, Vocab::Dates::AllTo,
                             Statement::Mode::Movements);
        },
        runs);
}

// One select per table, with the person number written into the text, so sqlite3 and psql run the
// same strings. The Kharid read counts a null TagPar as 0.
QStringList StatementRead::bareReads() const
{
    const QString p = QString::number(m_person);
    return {
        QStringLiteral("select Auto, Datec, TypePar, Bed, Bes, CheckNo, DateCheck, TypeBank, "
                       "NameBank, Comment from ParDar where NoPerson = ") +
            p,
        QStringLiteral("select Auto, DateR, TypeKala, Amount, WeighZ, WeighK, Fi, Cost, "
                       "Takhfif, KarGar, NoMachin, Comment, NameKharidar from Mizan where "
                       "NoBazar = ") +
            p,
        QStringLiteral("select IdKamiun, DateR, TypeKAla, Tedad, WeighC, WeighM, Fi, SafiCost, "
                       "NoMachin, NoBarname, Comment, TypeBar from Barnameh where CodeSaheb = ") +
            p,
        QStringLiteral("select IdKamiun, DateR, TypeKAla, Tedad, WeighC, WeighM, Fi, SafiCost, "
                       "SumForosh, TypeBar, NoMachin, Comment from Bar where CodeSaheb = ") +
            p,
        QStringLiteral("select Auto, DateR, TypeKala, Amount, WeighZ, WeighK, Fi, Cost, "
                       "Takhfif, Comment, NameKharidar from Kharid where NoBazar = ") +
            p + QStringLiteral(" and coalesce(TagPar,0) = 0")};
}

} // namespace ReadBench
