#pragma once

#include <QSqlError>
#include <QString>

// What kind of failure a database error is, and the one clear message each kind gets. A busy
// year, a full disk or a read-only file is not a typing mistake, and a bad year file is named.
namespace DbFaults
{

enum class Kind {
    None,
    Busy,           // another desk holds the year; try again
    DiskFull,       // nothing was written
    ReadOnly,       // the year file or its folder cannot be written
    Missing,        // the year file is not there
    NotDatabase,    // empty, not an SQLite file, or without the year tables
    Corrupt,        // the file fails its check
    LostConnection, // the engine is gone: the program must start again
    Other,          // a statement the data refused (a typing mistake, as the booth sees it)
    NetworkFolder,  // an SQLite year in a shared network folder: several desks need a server
};

Kind classify(const QSqlError &error);
// The message for a kind; the year's file (or database name) is shown where it helps.
QString message(Kind kind, const QString &year = QString());
// True for the kinds after which the program cannot go on with this year.
bool isFatal(Kind kind);

} // namespace DbFaults
