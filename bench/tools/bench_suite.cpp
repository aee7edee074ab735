// The benchmark suite: B1 to B5 on fresh copies of the one-year and three-year databases,
// each beside the same query run by the sqlite3 tool, and B1 beside ledger-cli's balance; B1
// and B3 again on a PostgreSQL server's copies of the same years, beside psql.
//   bench_suite --data DIR [--runs 5] [--pg-host H --pg-port P --pg-user U]
// DIR holds year.sqlite, year.ledger, 3years.sqlite, 3years.ledger (bench/run makes them); the
// server holds bench_year and bench_3years (bench_generate --engine postgresql).
#include "totalreport.h"
#include "benchserver.h"
#include "clerkkeys.h"
#include "connectionstring.h"
#include "personbalance.h"
#include "pgsuite.h"
#include "readbench.h"
#include "suiteparts.h"
#include "totalreport.h"
#include "yeardatabase.h"
#include "yeargenerator.h"
#include "yearendbench.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTextStream>

namespace
{

// Every table row goes through this one stream on stdout. Each row writer flushes it, so the rows
// already measured show even if a later size stops.
QTextStream out(stdout);

// Writes one markdown row. When ledgerCompared is set and ledger-cli gave no figures, the ledger
// column reads "not installed"; otherwise a missing tool shows "-". The last column is ledger over
// ours to one decimal, and only when ours has a median above zero. For example, ledger 120 ms over
// ours 40 ms gives "3.0".
void row(const QString &bench, const QString &size, const Suite::Figures &ours,
         const std::optional<Suite::Figures> &sql, const std::optional<Suite::Figures> &ledger,
         bool ledgerCompared = false)
{
    out << "| " << bench << " | " << size << " | " << Suite::ms(ours.median) << " | "
        << Suite::ms(ours.min) << " | " << (sql ? Suite::ms(sql->median) : QStringLiteral("-"))
        << " | " << Suite::ratio(ours, sql) << " | "
        << (ledger
                ? Suite::ms(ledger->median)
                : QString(ledgerCompared ? QStringLiteral("not installed") : QStringLiteral("-")))
        << " | "
        << (ledger && ours.median > 0 ? QString::number(ledger->median / ours.median, 'f', 1)
                                      : QStringLiteral("-"))
        << " |\n";
    out.flush();
}

// Returns false only when the size's SQLite file cannot be copied or opened. A row whose tool gave
// no figures still counts as success.
bool runSize(const QString &dataDir, const QString &size, int runs)
{
    const QString source = QDir(dataDir).filePath(size + QStringLiteral(".sqlite"));
    const QString journal = QDir(dataDir).filePath(size + QStringLiteral(".ledger"));
    // The copy lives in this temporary folder and goes away with it when runSize returns.
    QTemporaryDir work;
    const QString file = work.filePath(QStringLiteral("Ridedu.sqlite"));
    // A fresh copy per run: the statement moves opening rows, and nothing cached in the file
    // from an earlier run should help.
    if (!QFile::copy(source, file)) {
        QTextStream(stderr) << "missing " << source << "\n";
        return false;
    }
    // One connection name per size, so the year and 3years runs never share a Qt connection.
    const QString conn = QStringLiteral("suite-") + size;
    QString error;
    {
        QSqlDatabase db = YearDatabase::open(ConnectionString::forSqliteFile(file), conn, &error);
        if (!db.isOpen()) {
            QTextStream(stderr) << error << "\n";
            return false;
        }
        // The busiest and median persons and the mid date are picked once and shared by every row
        // of this size, so each row reads the same data.
        const Suite::Persons persons = Suite::pickPersons(db);
        const QString mid = ReadBench::midDate(db);
        out << "\n" << Suite::describe(size, persons, mid) << "\n\n";
        out << "| Benchmark | Data | ours median ms | ours min ms | sqlite3 median ms | "
               "ours / sqlite3 | ledger-cli median ms | ledger-cli / ours |\n"
            << "|---|---|---|---|---|---|---|---|\n";

        // Ours is timed before the tools, in every row.
        ReadBench::BalancesRead balances(db, mid);
        // B1 is the only row compared with ledger-cli. Passing true makes a missing ledger-cli
        // show as "not installed" rather than "-".
        const Suite::Figures b1 = balances.time(runs);
        row(QStringLiteral("B1 all balances"), size, b1,
            Suite::sqliteTool(file, {balances.bareSql()}, runs), Suite::ledgerTool(journal, runs),
            true);

        // B2: the trial list as of the mid-year date.
        const Suite::Figures b2 = Suite::time([&] { PersonBalance::all(db, mid); }, runs);
        // The sqlite3 side runs the same sums query for the mid date, turned into one plain
        // statement by Suite::inlined.
        row(QStringLiteral("B2 trial list at ") + mid, size, b2,
            Suite::sqliteTool(file, {Suite::inlined(PersonBalance::sumsQuery(mid))}, runs),
            std::nullopt);

        // The total report as of the same date: every person, heading and account read whole,
        // beside its statements run bare.
        const Suite::Figures total = Suite::time(
            [&] {
                // The rows are thrown away; only the time of TotalReport::compute counts.
                QList<TotalReport::Row> rows;
                TotalReport::compute(db, mid, &rows);
            },
            runs);
        // Each of TotalReport's statements for the date goes in the list, so every sqlite3 run
        // does all of them in turn.
        QStringList totalBare;
        for (const PersonBalance::Query &q : TotalReport::queries(mid))
            totalBare << Suite::inlined(q);
        row(QStringLiteral("B2 total report at ") + mid, size, total,
            Suite::sqliteTool(file, totalBare, runs), std::nullopt);

        // The first member of each pair is the label and the second the person number. If the
        // busiest and median person are the same number, the check below lets the median pass
        // print the step rows a second time.
        for (const auto &who : {qMakePair(QStringLiteral("busiest"), persons.busiest),
                                qMakePair(QStringLiteral("median"), persons.median)}) {
            ReadBench::StatementRead statement(db, who.second);
            const Suite::Figures b3 = statement.time(runs);
            row(QStringLiteral("B3 statement, %1 person %2").arg(who.first).arg(who.second), size,
                b3, Suite::sqliteTool(file, statement.bareReads(), runs), std::nullopt);
            if (who.second != persons.busiest)
                continue;
            // Where the busiest statement's time goes, and what the printouts and the column
            // filter pay when they ask for the statement written whole.
            out << Suite::stepRow(QStringLiteral("of which opening and counting "
                                                 "(PersonLedger::open, StatementRows::reload)"),
                                  size, statement.timeOpening(runs), 4)
                << Suite::stepRow(QStringLiteral("of which reading and formatting the last screen"),
                                  size, statement.timeLastScreen(runs), 4)
                << Suite::stepRow(QStringLiteral("the statement written whole "
                                                 "(PersonLedger::produce, for printouts)"),
                                  size, statement.timeWhole(runs), 4);
        }

        // B4: one person's balance.
        const Suite::Figures b4 =
            Suite::time([&] { PersonBalance::of(db, persons.busiest); }, runs);
        // An empty date asks sumsQuery for the person's balance over the whole file, for the
        // busiest person only.
        row(QStringLiteral("B4 balance of person %1").arg(persons.busiest), size, b4,
            Suite::sqliteTool(
                file, {Suite::inlined(PersonBalance::sumsQuery(QString(), persons.busiest))}, runs),
            std::nullopt);
    }
    // Runs after the block, once no QSqlDatabase handle to the connection is left.
    YearDatabase::close(conn);
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    // With neither X11 nor Wayland available, the offscreen platform lets QApplication start,
    // which the clerk's-keys windows need.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("data"), QStringLiteral("Folder of the generated data."),
                      QStringLiteral("DIR")});
    parser.addOption({QStringLiteral("runs"), QStringLiteral("Timed runs after the warm-up."),
                      QStringLiteral("N"), QStringLiteral("5")});
    parser.addOption({QStringLiteral("sizes"), QStringLiteral("Comma-separated data sizes."),
                      QStringLiteral("LIST"), QStringLiteral("year,3years")});
    BenchServer::addOptions(parser);
    parser.addOption({QStringLiteral("pg-sizes"),
                      QStringLiteral("Sizes measured on the server (default: --sizes)."),
                      QStringLiteral("LIST")});
    parser.addOption({QStringLiteral("year-end-only"), QStringLiteral("Only B5, the year end.")});
    parser.process(app);
    // A missing or non-numeric --runs gives toInt() 0, which is raised to 1.
    const int runs = qMax(1, parser.value(QStringLiteral("runs")).toInt());
    out << "Ridedu benchmarks, " << YearGenerator::kVersion << ", " << QSysInfo::prettyProductName()
        << ", " << QSysInfo::currentCpuArchitecture() << ", median and minimum of " << runs
        << " runs after a warm-up\n";
    // The call is written left of "&& ok", so a failed size never short-circuits the next one; ok
    // only records the failure.
    bool ok = true;
    const QStringList sizes = parser.value(QStringLiteral("sizes")).split(QLatin1Char(','));
    // With --year-end-only, the size loops below get an empty list, and only the year-end section
    // walks the sizes.
    const bool all = !parser.isSet(QStringLiteral("year-end-only"));
    for (const QString &size : all ? sizes : QStringList())
        ok = runSize(parser.value(QStringLiteral("data")), size.trimmed(), runs) && ok;
    out << "\n## PostgreSQL\n";
    if (!all) {
        out << "\nSkipped (--year-end-only).\n";
    } else if (BenchServer::isGiven(parser)) {
        // Without --pg-sizes the server gets the same sizes as the SQLite files.
        const QStringList pgSizes =
            parser.isSet(QStringLiteral("pg-sizes"))
                ? parser.value(QStringLiteral("pg-sizes")).split(QLatin1Char(','))
                : sizes;
        for (const QString &size : pgSizes)
            ok = PgSuite::run(BenchServer::connection(parser, QStringLiteral("postgres")),
                              size.trimmed(), runs, out) &&
                 ok;
    } else {
        out << "\nNo server given (--pg-host): skipped.\n";
    }
    out << "\n## The clerk's keys\n";
    for (const QString &size : all ? sizes : QStringList())
        ok = ClerkKeys::run(QDir(parser.value(QStringLiteral("data")))
                                .filePath(size.trimmed() + QStringLiteral(".sqlite")),
                            size.trimmed(), runs, out) &&
             ok;
    // The year-end header is written here and YearEndBench fills its rows. Its last two columns
    // are "-" to keep the eight-column layout of the other tables.
    out << "\n## The year end\n\n"
        << "| Benchmark | Data | ours median ms | ours min ms | bare SQL median ms | ours / bare SQL "
           "| - | - |\n|---|---|---|---|---|---|---|---|\n";
    // Unlike the sections above, this loop always walks the sizes, --year-end-only or not.
    for (const QString &size : sizes)
        ok = YearEndBench::run(QDir(parser.value(QStringLiteral("data")))
                                   .filePath(size.trimmed() + QStringLiteral(".sqlite")),
                               size.trimmed(), runs, out) &&
             ok;
    // Exit status 1 when any size or section reported failure.
    return ok ? 0 : 1;
}
