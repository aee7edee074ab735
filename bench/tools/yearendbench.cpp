/*
 * Times the year end on fresh copies of a prepared year and sets it beside the sqlite3 tool
 * running the same statements. run copies the source once, reads the two dates to test from it,
 * and calls runAt for each date. runAt performs runs + 1 creations and records the statements of
 * the first one, which is not timed, through the trace hook. It then replays those statements with
 * bareRun on runs + 1 further copies, again dropping the first. Each date writes one table row.
 */
#include "yearendbench.h"

#include "readbench.h"
#include "registry.h"
#include "sqlexec.h"
#include "suiteparts.h"
#include "workingdates.h"
#include "yearcreation.h"
#include "yeardatabase.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>

namespace YearEndBench
{

namespace
{
// The same median and minimum as Suite's, applied here to our times and the bare times.
Suite::Figures figuresOf(QVector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    Suite::Figures f;
    if (!ms.isEmpty()) {
        f.min = ms.first();
        f.median = ms.size() % 2 ? ms.at(ms.size() / 2)
                                 : (ms.at(ms.size() / 2 - 1) + ms.at(ms.size() / 2)) / 2;
    }
    return f;
}

// The statements in one transaction by the sqlite3 tool; the sum of their times in ms.
std::optional<double> bareRun(const QString &file, const QStringList &statements)
{
    QString script = QStringLiteral(".timer on\nPRAGMA journal_mode=MEMORY;\n"
                                    "PRAGMA synchronous=OFF;\nBEGIN;\n");
    QString after; // what cannot run inside a transaction
    // VACUUM cannot run inside a transaction, so it is held back and written after COMMIT.
    for (const QString &s : statements)
        (s == QLatin1String("VACUUM") ? after : script) += s + QStringLiteral(";\n");
    script += QStringLiteral("COMMIT;\n") + after;
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {QStringLiteral("-bail"), file});
    p.write(script.toUtf8());
    p.closeWriteChannel();
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        return std::nullopt;
    double total = 0;
    static const QRegularExpression timer(QStringLiteral("Run Time: real ([0-9.]+)"));
    auto it = timer.globalMatch(QString::fromUtf8(p.readAllStandardOutput()));
    while (it.hasNext())
        total += it.next().captured(1).toDouble() * 1000.0;
    return total;
}
} // namespace

// One year end as of the date: ours and the bare SQL, a line of the table.
static bool runAt(QTemporaryDir &work, const QString &prepared, const QString &date,
                  const QString &size, int runs, QTextStream &out);

bool run(const QString &source, const QString &size, int runs, QTextStream &out)
{
    QTemporaryDir work;
    const QString prepared = work.filePath(QStringLiteral("prepared.sqlite"));
    if (!QFile::copy(source, prepared)) {
        out << "\nB5 " << size << ": missing " << source << "\n";
        return false;
    }
    QString middle, last;
    {
        // The inner block lets the database handle go out of scope before the named connection is
        // closed.
        const QString conn = QStringLiteral("yearend-prepare");
        {
            QSqlDatabase db = YearDatabase::open(ConnectionString::forSqliteFile(prepared), conn);
            if (!db.isOpen())
                return false;
            middle = ReadBench::midDate(db);
            last = SqlExec(db).scalar(QStringLiteral("select max(DateR) from Mizan")).toString();
        }
        YearDatabase::close(conn);
    }
    // The settings the creation writes go to a file of the benchmark's own.
    Registry::setIniFileForTesting(work.filePath(QStringLiteral("Zava.ini")));
    // The usual year end, on the last day, and a hard one, where half the year travels.
    return runAt(work, prepared, last, size, runs, out) &&
           runAt(work, prepared, middle, size, runs, out);
}

static bool runAt(QTemporaryDir &work, const QString &prepared, const QString &date,
                  const QString &size, int runs, QTextStream &out)
{

    QStringList statements;
    QVector<double> ours;
    // Run 0 is the warm-up: it is traced and kept out of ours, so statements holds exactly one
    // year end's statements.
    for (int r = 0; r <= runs; ++r) {
        const QString folder = work.filePath(QStringLiteral("run%1").arg(r));
        QDir().mkpath(folder);
        const QString year = YearDatabase::sqliteFile(folder, QStringLiteral("Ridedu"));
        // Each run starts from its own copy because the year end changes the file; the copy is
        // made before the timer starts.
        if (!QFile::copy(prepared, year))
            return false;
        YearCreation creation(ConnectionString::forSqliteFile(year));
        YearCreation::Options options;
        options.date = date;
        if (r == 0)
            options.trace = [&](const QString &sql, const QVariantList &params) {
                statements << Suite::inlined(sql, params);
            };
        QElapsedTimer t;
        t.start();
        const YearCreation::Result result = creation.run(options);
        const double ms = t.nsecsElapsed() / 1e6;
        if (!result.ok()) {
            out << "\nB5 " << size << " failed: " << result.message << " " << result.detail << "\n";
            return false;
        }
        if (r > 0)
            ours << ms;
        // Removing the run's folder keeps only one copy on disk at a time.
        QDir(folder).removeRecursively();
    }

    std::optional<Suite::Figures> bare;
    // Without the sqlite3 tool, the bare cells stay "-".
    if (!QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty()) {
        QVector<double> times;
        for (int r = 0; r <= runs; ++r) {
            const QString copy = work.filePath(QStringLiteral("bare%1.sqlite").arg(r));
            QElapsedTimer t;
            t.start();
            if (!QFile::copy(prepared, copy))
                return false;
            // The copy's time counts toward the bare figure, matching the file copy that the year
            // end itself performs.
            const double copyMs = t.nsecsElapsed() / 1e6;
            const std::optional<double> sql = bareRun(copy, statements);
            QFile::remove(copy);
            if (!sql) {
                // A single failed replay drops every bare time, so a partial set never stands as
                // the figure.
                times.clear();
                break;
            }
            if (r > 0)
                times << copyMs + *sql;
        }
        if (!times.isEmpty())
            bare = figuresOf(times);
    }
    const Suite::Figures f = figuresOf(ours);
    // The columns are our median and minimum, the bare median, and the ratio between them.
    out << "| B5 year end at " << date << " | " << size << " | " << Suite::ms(f.median) << " | "
        << Suite::ms(f.min) << " | " << (bare ? Suite::ms(bare->median) : QStringLiteral("-"))
        << " | " << Suite::ratio(f, bare) << " | - | - |\n";
    out.flush();
    return true;
}

} // namespace YearEndBench
