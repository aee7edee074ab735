#pragma once

#include <QString>
#include <QTextStream>

// The clerk's keys on a generated year, through the real data module, rules and windows: the
// start-up to a ready main window, one scale line saved (plain, with its cash receipt, on a sent
// load with its purchase line), the main windows opened, and the memory with the year open.
// Each figure stands beside the bare SQL of the same work, timed by the sqlite3 tool.
namespace ClerkKeys {
bool run(const QString &sourceFile, const QString &size, int runs, QTextStream &out);
} // namespace ClerkKeys
