#pragma once

#include <QString>
#include <QTextStream>

// B5: the year end (YearCreation::run) on a fresh copy of a generated year, beside the bare SQL
// of the same copy and carry-over (a file copy, then the very statements it ran, values written
// in, by the sqlite3 tool in one transaction on another fresh copy).
namespace YearEndBench
{
bool run(const QString &source, const QString &size, int runs, QTextStream &out);
} // namespace YearEndBench
