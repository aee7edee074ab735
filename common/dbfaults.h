#pragma once

#include <QSqlDatabase>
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
    LostConnection, // the engine is gone: a year file cannot go on, a server may come back
    Other,          // a statement the data refused (a typing mistake, as the booth sees it)
    NetworkFolder,  // an SQLite year in a shared network folder: several desks need a server
    NewerVersion,   // a year made by a newer version of the program
};

Kind classify(const QSqlError &error);
// The same, knowing the connection: an error without a code on a closed server connection, or on
// one whose server no longer answers, is a lost connection.
Kind classify(const QSqlError &error, const QSqlDatabase &db);
// The message for a kind; the year's file (or database name) is shown where it helps.
QString message(Kind kind, const QString &year = QString());
// The message for a year that cannot be opened: a busy year or a full disk found when the year is
// opened say what to do then; the other kinds are as message() says them.
QString openMessage(Kind kind, const QString &year = QString());
// True for the kinds after which the program cannot go on with this year.
bool isFatal(Kind kind);
// A lost server connection: the program goes on and makes it again once the server is back.
QString serverAwayMessage();
// A year stamped with a newer version than this program's: both versions are named.
QString newerVersionMessage(int found, int ours, const QString &year = QString());
// An older year that could not be brought to this version; it is as it was.
QString upgradeFailedMessage(int found, int ours, const QString &why, const QString &year);

} // namespace DbFaults
