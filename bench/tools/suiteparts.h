#pragma once

#include "personbalance.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// Timing and the outside tools the suite measures itself against.
namespace Suite
{

struct Figures {
    double median = 0; // milliseconds
    double min = 0;
};

// One warm-up, then `runs` timed calls.
Figures time(const std::function<void()> &work, int runs);

// A figure as the tables show it, and ours against a tool's ("-" without the tool's figure).
QString ms(double v);
QString ratio(const Figures &ours, const std::optional<Figures> &tool);
// A row of one step of a benchmark: ours alone, the tools' cells left empty.
QString stepRow(const QString &what, const QString &size, const Figures &ours, int toolCells);

// The statement with its bound values written in, for the sqlite3 command-line tool.
QString inlined(const QString &sql, const QVariantList &params);
QString inlined(const PersonBalance::Query &query);

// The statements run `runs` times after a warm-up by the sqlite3 tool on the file, with output
// thrown away; each run's figure is the sum of its statements' real times. Nothing when the tool
// is missing or fails.
std::optional<Figures> sqliteTool(const QString &file, const QStringList &statements, int runs);

// A command-line tool fed the script on its input: the times it prints (the first capture of
// timerPattern, times toMs), one per statement, the first `statements` of them the warm-up;
// each run's figure is the sum of its statements' times. Nothing when it fails.
std::optional<Figures> scriptTimes(const QString &program, const QStringList &arguments,
                                   const QString &script, const QString &timerPattern, double toMs,
                                   int statements, int runs);

// `ledger -f journal balance`, timed from outside; nothing when ledger is not installed.
std::optional<Figures> ledgerTool(const QString &journal, int runs);

// The person with the most rows over the five tables, and the one in the middle.
struct Persons {
    int busiest = 0;
    int busiestRows = 0;
    int median = 0;
    int medianRows = 0;
};
Persons pickPersons(const QSqlDatabase &db);
// The line above a size's table: its persons and date.
QString describe(const QString &size, const Persons &persons, const QString &mid);

} // namespace Suite
