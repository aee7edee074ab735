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

// The statement with its bound values written in, for the sqlite3 command-line tool.
QString inlined(const QString &sql, const QVariantList &params);
QString inlined(const PersonBalance::Query &query);

// The statements run `runs` times after a warm-up by the sqlite3 tool on the file, with output
// thrown away; each run's figure is the sum of its statements' real times. Nothing when the tool
// is missing or fails.
std::optional<Figures> sqliteTool(const QString &file, const QStringList &statements, int runs);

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

} // namespace Suite
