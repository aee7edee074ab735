/*
 * Runs B1 and B3 on a PostgreSQL copy of a generated year, beside psql running the same SQL. run
 * clones the year with copyYear as a template database and opens the clone through
 * YearDatabase::open. It then times ReadBench's reads against psqlTool on their bare SQL, writes
 * each row with row, and finally closes and drops the clone. psqlTool builds one script holding
 * every run and hands it to Suite::scriptTimes, which reads the figures from psql's timing lines.
 */
#include "pgsuite.h"

#include "benchserver.h"
#include "postgrestool.h"
#include "readbench.h"
#include "sqlquote.h"
#include "yeardatabase.h"

#include <QSqlError>
#include <QSqlQuery>

namespace PgSuite
{

namespace
{

// A copy made from the generated year as its template, so the statement's opening-row moves
// of one run never reach the next, as the SQLite file is copied afresh.
bool copyYear(const ConnectionString &server, const QString &from, const QString &to,
              QString *error)
{
    // The target is dropped first, so CREATE DATABASE does not fail on a name already taken.
    YearDatabase::dropPostgresYear(server, to); // left by a run that broke off
    const QString conn = QStringLiteral("bench-copy");
    bool ok = false;
    {
        QSqlDatabase db = YearDatabase::openServer(server, conn);
        QSqlQuery q(db);
        // Names of the server's databases cannot be bound; they are quoted.
        ok = db.isOpen() && q.exec(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2")
                                       .arg(SqlQuote::name(to), SqlQuote::name(from)));
        // The text is the query's error when the connection opened, and the connection's error
        // when it did not.
        if (!ok)
            *error = db.isOpen() ? q.lastError().text() : db.lastError().text();
    }
    // Removed after the block, once the QSqlDatabase handle is gone.
    QSqlDatabase::removeDatabase(conn);
    return ok;
}

void row(QTextStream &out, const QString &bench, const QString &size, const Suite::Figures &ours,
         const std::optional<Suite::Figures> &psql, bool psqlInstalled)
{
    // The psql column tells three cases apart: a median, "failed" when psql exists but gave no
    // figures, and "psql not installed".
    const QString tool =
        psql ? Suite::ms(psql->median)
             : (psqlInstalled ? QStringLiteral("failed") : QStringLiteral("psql not installed"));
    out << "| " << bench << " | " << size << " | " << Suite::ms(ours.median) << " | "
        << Suite::ms(ours.min) << " | " << tool << " | " << Suite::ratio(ours, psql) << " |\n";
    out.flush();
}

} // namespace

std::optional<Suite::Figures> psqlTool(const ConnectionString &year, const QStringList &statements,
                                       int runs)
{
    const QString program = PostgresTool::find(QStringLiteral("psql"));
    if (program.isEmpty())
        return std::nullopt;
    // Set up before the timer starts, as YearDatabase::open sets up the program's connection:
    // the year's own round() and fold() are found before the built-in ones.
    QString script = QStringLiteral("\\set ON_ERROR_STOP on\n"
                                    "SET client_min_messages = warning;\n"
                                    "SET search_path = public, pg_catalog;\n"
                                    "\\o /dev/null\n"
                                    "\\timing on\n");
    // Writes runs+1 copies of the statements, the first copy being the warm-up. With B3's five
    // bare reads and runs 5, the script holds 30 statements and psql prints 30 "Time:" lines.
    for (int r = 0; r <= runs; ++r)
        for (const QString &s : statements)
            script += s + QStringLiteral(";\n");
    // -X skips the user's psqlrc and -q quiets psql's own messages, so the output holds little
    // beyond the timing lines the pattern reads.
    return Suite::scriptTimes(program,
                              {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-d"),
                               PostgresTool::conninfo(year)},
                              script, QStringLiteral("Time: ([0-9.]+) ms"), 1.0, statements.size(),
                              runs);
}

bool run(const ConnectionString &server, const QString &size, int runs, QTextStream &out)
{
    // A fixed name per size, which copyYear drops first if an earlier run left it behind.
    const QString copy = BenchServer::yearName(size) + QStringLiteral("_run");
    QString error;
    if (!copyYear(server, BenchServer::yearName(size), copy, &error)) {
        out << "\nPostgreSQL, " << size << ": no copy of " << BenchServer::yearName(size) << " ("
            << error.trimmed() << ")\n";
        return false;
    }
    const ConnectionString year = server.withDatabase(copy);
    const QString conn = QStringLiteral("suite-pg-") + size;
    // Looked up once so that row can tell a missing psql from one that failed.
    const bool psqlInstalled = !PostgresTool::find(QStringLiteral("psql")).isEmpty();
    // Becomes true once the copy opens. A psql that fails only shows in its row and does not fail
    // the size.
    bool ok = false;
    {
        QSqlDatabase db = YearDatabase::open(year, conn, &error);
        if (db.isOpen()) {
            ok = true;
            const Suite::Persons persons = Suite::pickPersons(db);
            const QString mid = ReadBench::midDate(db);
            out << "\nPostgreSQL, " << Suite::describe(size, persons, mid) << "\n\n"
                << "| Benchmark | Data | ours median ms | ours min ms | psql median ms | "
                   "ours / psql |\n"
                << "|---|---|---|---|---|---|\n";
            // Ours is timed before psql, in every row.
            ReadBench::BalancesRead balances(db, mid);
            const Suite::Figures b1 = balances.time(runs);
            row(out, QStringLiteral("B1 all balances"), size, b1,
                psqlTool(year, {balances.bareSql()}, runs), psqlInstalled);
            for (const auto &who : {qMakePair(QStringLiteral("busiest"), persons.busiest),
                                    qMakePair(QStringLiteral("median"), persons.median)}) {
                ReadBench::StatementRead statement(db, who.second);
                const Suite::Figures b3 = statement.time(runs);
                row(out,
                    QStringLiteral("B3 statement, %1 person %2").arg(who.first).arg(who.second),
                    size, b3, psqlTool(year, statement.bareReads(), runs), psqlInstalled);
                // The step rows are written only for the busiest person. They are written again if
                // the median person has the same number.
                if (who.second == persons.busiest)
                    out << Suite::stepRow(QStringLiteral("of which opening and counting"), size,
                                          statement.timeOpening(runs), 2)
                        << Suite::stepRow(QStringLiteral("of which the last screen"), size,
                                          statement.timeLastScreen(runs), 2);
            }
        } else {
            out << "\nPostgreSQL, " << size << ": " << error << "\n";
        }
    }
    YearDatabase::close(conn);
    // Dropped only after the program's connection is closed, since PostgreSQL will not drop a
    // database that still has connections.
    YearDatabase::dropPostgresYear(server, copy);
    return ok;
}

} // namespace PgSuite
