// Makes a generated year database, and optionally its ledger-cli journal.
//   bench_generate --size small|year|3years --out FILE.sqlite [--journal FILE] [--seed N]
//                  [--first yy/mm/dd | --ending-today]
//   bench_generate --size year --engine postgresql --pg-host H [--pg-port P] [--pg-user U]
//                  [--database NAME] [--journal FILE]
#include "benchserver.h"
#include "connectionstring.h"
#include "ledgerjournal.h"
#include "solardays.h"
#include "workingdates.h"
#include "yeardatabase.h"
#include "yeargenerator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>
#include <QUuid>

// Parses options, makes or opens the target year, fills it, then optionally writes the journal.
// Exit codes: 2 for bad options, 1 when a step fails, 0 on success.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Generates a year of booth data."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("size"), QStringLiteral("small, year or 3years."),
                      QStringLiteral("SIZE"), QStringLiteral("small")});
    parser.addOption({QStringLiteral("out"), QStringLiteral("Year file to make (.sqlite)."),
                      QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("into"),
                      QStringLiteral("Fill an existing year file that holds no work yet."),
                      QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("engine"), QStringLiteral("sqlite or postgresql."),
                      QStringLiteral("ENGINE"), QStringLiteral("sqlite")});
    parser.addOption({QStringLiteral("database"),
                      QStringLiteral("PostgreSQL: the year database to make (bench_SIZE)."),
                      QStringLiteral("NAME")});
    BenchServer::addOptions(parser);
    parser.addOption({QStringLiteral("journal"), QStringLiteral("Also write a ledger-cli journal."),
                      QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("seed"), QStringLiteral("Random seed."), QStringLiteral("N"),
                      QStringLiteral("1403")});
    parser.addOption({QStringLiteral("first"), QStringLiteral("First day, yy/mm/dd."),
                      QStringLiteral("DATE"), QStringLiteral("03/01/01")});
    parser.addOption({QStringLiteral("ending-today"),
                      QStringLiteral("Place the generated days so the last one is today.")});
    // With --stamp only the stamp is printed, before any database is touched.
    parser.addOption({QStringLiteral("stamp"), QStringLiteral("Print the version stamp only.")});
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    YearGenerator::Options options;
    if (!YearGenerator::parseSize(parser.value(QStringLiteral("size")), &options.size)) {
        err << "unknown size\n";
        return 2;
    }
    // A seed that is not a number becomes 0.
    options.seed = parser.value(QStringLiteral("seed")).toULongLong();
    options.firstDate = parser.value(QStringLiteral("first"));
    // --ending-today overrides --first: with a 30-day size the first day is today plus (1 - 30),
    // i.e. 29 days back, so the 30th day is today.
    if (parser.isSet(QStringLiteral("ending-today"))) {
        const int days = YearGenerator::volumeOf(options.size).days;
        options.firstDate = SolarDay::parse(tNdate()).plus(1 - days).text();
    }
    // Computed after the first day is settled, so the stamp describes the days actually generated.
    const QString stamp = YearGenerator::stamp(options);
    if (parser.isSet(QStringLiteral("stamp"))) {
        out << stamp << "\n";
        return 0;
    }
    const QString engine = parser.value(QStringLiteral("engine"));
    const QString made = parser.value(QStringLiteral("out"));
    const QString into = parser.value(QStringLiteral("into"));
    // Without --database, the name comes from the size through BenchServer::yearName.
    const QString database = parser.isSet(QStringLiteral("database"))
                                 ? parser.value(QStringLiteral("database"))
                                 : BenchServer::yearName(YearGenerator::sizeName(options.size));
    ConnectionString target;
    bool ok = true;
    QString error;
    QElapsedTimer timer;
    timer.start();
    if (engine == QLatin1String("postgresql")) {
        if (!BenchServer::isGiven(parser)) {
            err << "give --pg-host for postgresql\n";
            return 2;
        }
        target = BenchServer::connection(parser, database);
        ok = YearDatabase::createPostgresYear(target, database, &error);
    } else if (engine == QLatin1String("sqlite")) {
        // Equal emptiness means both or neither were given; exactly one must be.
        if (made.isEmpty() == into.isEmpty()) {
            err << "give one of --out or --into\n";
            return 2;
        }
        const QFileInfo file(made.isEmpty() ? into : made);
        target = ConnectionString::forSqliteFile(file.absoluteFilePath());
        // With --into the file is not created; an existing year file is filled.
        ok = made.isEmpty() ||
             YearDatabase::createSqliteYear(file.absolutePath(), file.completeBaseName(), &error);
    } else {
        err << "unknown engine\n";
        return 2;
    }
    // Used only in the success message.
    const QString where = target.isSqlite() ? target.value(QStringLiteral("Data Source"))
                                            : QStringLiteral("database ") + database;
    // A fresh connection name each run, so it cannot clash with another connection.
    const QString conn = QStringLiteral("generate-") + QUuid::createUuid().toString();
    {
        // Scoped so the QSqlDatabase copy is gone before the connection is closed below.
        QSqlDatabase db;
        if (ok) {
            db = YearDatabase::open(target, conn, &error);
            // A failed open skips the fill, leaving the error set by open.
            ok = db.isOpen() && YearGenerator::fill(db, options, &error);
        }
        if (ok)
            out << "generated " << where << " (" << stamp << ") in " << timer.elapsed() << " ms\n";
        const QString journal = parser.value(QStringLiteral("journal"));
        if (ok && !journal.isEmpty()) {
            // The journal gets its own timing, read from the year just filled.
            timer.restart();
            ok = LedgerJournal::writeFile(db, journal, stamp, &error);
            if (ok)
                out << "wrote " << journal << " in " << timer.elapsed() << " ms\n";
        }
    }
    YearDatabase::close(conn);
    if (!ok) {
        // The error is from whichever step failed first, since each later step runs only while ok
        // holds.
        err << "bench_generate: " << error << "\n";
        return 1;
    }
    return 0;
}
