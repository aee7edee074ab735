/*
 * Times work inside the process and outside it, and formats the results as rows of the benchmark
 * tables. time and the tool runners (sqliteTool by way of scriptTimes, and ledgerTool) each drop
 * one warm-up and reduce the remaining runs to a median and a minimum in milliseconds through
 * figuresOf. inlined turns a bound statement into literal SQL so the sqlite3 tool can replay it.
 * pickPersons and describe pick and name the busiest and the median person over five tables.
 */
#include "suiteparts.h"

#include "sqlexec.h"
#include "sqlquote.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QStandardPaths>
#include <algorithm>

namespace Suite
{

namespace
{
// Sorts its own copy, then takes the first value as the minimum and the middle value, or the mean
// of the two middle values, as the median: {5, 3, 8, 4} sorts to {3, 4, 5, 8}, giving a min of 3
// and a median of 4.5. An empty list gives zeros.
Figures figuresOf(QVector<double> ms)
{
    Figures f;
    if (ms.isEmpty())
        return f;
    std::sort(ms.begin(), ms.end());
    f.min = ms.first();
    f.median = ms.size() % 2 ? ms.at(ms.size() / 2)
                             : (ms.at(ms.size() / 2 - 1) + ms.at(ms.size() / 2)) / 2;
    return f;
}
} // namespace

Figures time(const std::function<void()> &work, int runs)
{
    // The untimed first call keeps first-use costs out of the figures.
    work();
    QVector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        // Dividing nsecsElapsed by 1e6 keeps fractions of a millisecond.
        ms << t.nsecsElapsed() / 1e6;
    }
    return figuresOf(ms);
}

QString ms(double v)
{
    // Two decimals below ten milliseconds, one from ten up: 3.456 shows as "3.46" and 12.34 as
    // "12.3".
    return QString::number(v, 'f', v < 10 ? 2 : 1);
}

QString ratio(const Figures &ours, const std::optional<Figures> &tool)
{
    // Our median divided by the tool's, so 20 against 8 reads "2.50"; a missing tool or a zero
    // median gives "-" instead of a division by zero.
    return tool && tool->median > 0 ? QString::number(ours.median / tool->median, 'f', 2)
                                    : QStringLiteral("-");
}

QString stepRow(const QString &what, const QString &size, const Figures &ours, int toolCells)
{
    // Each tool cell adds " |", so toolCells 2 closes the row with two empty cells.
    return QStringLiteral("|  %1 | %2 | %3 | %4 |%5\n")
        .arg(what, size, ms(ours.median), ms(ours.min), QStringLiteral(" |").repeated(toolCells));
}

QString inlined(const QString &sql, const QVariantList &params)
{
    QString out;
    int next = 0;
    for (const QChar c : sql) {
        // A '?' past the last parameter is kept as it stands.
        if (c != QLatin1Char('?') || next >= params.size()) {
            out += c;
            continue;
        }
        const QVariant v = params.at(next++);
        const int type = v.metaType().id();
        // Numbers go in bare; every other type goes through SqlQuote::literal.
        if (type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::Double)
            out += v.toString();
        else
            out += SqlQuote::literal(v);
    }
    return out;
}

QString inlined(const PersonBalance::Query &query)
{
    return inlined(query.sql, query.params);
}

std::optional<Figures> scriptTimes(const QString &program, const QStringList &arguments,
                                   const QString &script, const QString &timerPattern, double toMs,
                                   int statements, int runs)
{
    QProcess p;
    p.start(program, arguments);
    p.write(script.toUtf8());
    p.closeWriteChannel();
    // Waits without a time limit; a crash or a nonzero exit gives nothing.
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        return std::nullopt;
    const QRegularExpression timer(timerPattern);
    QVector<double> times;
    auto it = timer.globalMatch(QString::fromUtf8(p.readAllStandardOutput()));
    while (it.hasNext())
        times << it.next().captured(1).toDouble() * toMs;
    // Every statement of every pass, warm-up included, must have printed exactly one time; any
    // other count gives nothing rather than misaligned sums. With 2 statements and 3 runs, 8 times
    // are needed, and run r sums indexes 2r and 2r+1, which skips the warm-up at 0 and 1.
    if (times.size() != (runs + 1) * statements)
        return std::nullopt;
    QVector<double> perRun;
    for (int r = 1; r <= runs; ++r) {
        double sum = 0;
        for (int s = 0; s < statements; ++s)
            sum += times.at(r * statements + s);
        perRun << sum;
    }
    return figuresOf(perRun);
}

std::optional<Figures> sqliteTool(const QString &file, const QStringList &statements, int runs)
{
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
        return std::nullopt;
    // Query output is thrown away so that printing is not timed, and the timer prints a real time
    // for each statement; the loop writes runs + 1 passes, the first of them the warm-up.
    QString script = QStringLiteral(".output /dev/null\n.timer on\n");
    for (int r = 0; r <= runs; ++r)
        for (const QString &s : statements)
            script += s + QStringLiteral(";\n");
    return scriptTimes(QStringLiteral("sqlite3"), {QStringLiteral("-bail"), file}, script,
                       QStringLiteral("Run Time: real ([0-9.]+)"), 1000.0, statements.size(), runs);
}

std::optional<Figures> ledgerTool(const QString &journal, int runs)
{
    if (QStandardPaths::findExecutable(QStringLiteral("ledger")).isEmpty())
        return std::nullopt;
    bool failed = false;
    // Each call starts ledger afresh, so the figures include process start; a failure in any call,
    // warm-up included, discards them all.
    const Figures f = time(
        [&] {
            QProcess p;
            p.setStandardOutputFile(QProcess::nullDevice());
            p.start(QStringLiteral("ledger"),
                    {QStringLiteral("-f"), journal, QStringLiteral("balance")});
            failed = failed || !p.waitForFinished(-1) || p.exitCode() != 0;
        },
        runs);
    if (failed)
        return std::nullopt;
    return f;
}

Persons pickPersons(const QSqlDatabase &db)
{
    QSqlQuery q = SqlExec(db).select(QStringLiteral(
        "select p, sum(n) as total from ("
        "select NoPerson as p, count(*) as n from ParDar group by NoPerson union all "
        "select NoBazar, count(*) from Mizan group by NoBazar union all "
        "select CodeSaheb, count(*) from Barnameh group by CodeSaheb union all "
        "select CodeSaheb, count(*) from Bar group by CodeSaheb union all "
        "select NoBazar, count(*) from Kharid group by NoBazar) as counted "
        "where p > 12 group by p order by total desc, p"));
    QVector<QPair<int, int>> counted;
    while (q.next())
        counted << qMakePair(q.value(0).toInt(), q.value(1).toInt());
    Persons out;
    if (counted.isEmpty())
        return out;
    // Totals are ordered descending, so the first entry is the busiest and the one at index size /
    // 2 is the median: with five persons, the third. No rows leaves all four fields zero.
    out.busiest = counted.first().first;
    out.busiestRows = counted.first().second;
    out.median = counted.at(counted.size() / 2).first;
    out.medianRows = counted.at(counted.size() / 2).second;
    return out;
}

QString describe(const QString &size, const Persons &persons, const QString &mid)
{
    return QStringLiteral("%1: busiest person %2 (%3 rows), median person %4 (%5 rows), "
                          "mid-year date %6")
        .arg(size)
        .arg(persons.busiest)
        .arg(persons.busiestRows)
        .arg(persons.median)
        .arg(persons.medianRows)
        .arg(mid);
}

} // namespace Suite
