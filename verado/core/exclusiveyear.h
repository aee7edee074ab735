#pragma once

#include "connectionstring.h"
#include "dbfaults.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// Sole use of a year while it is copied, cleaned up or replaced, so that no desk writes into it
// meanwhile and nothing it is typing is thrown away. Another program that has the year open is
// never ended: the use is refused and the others are named. On SQLite the year is locked
// exclusively (its log mode cannot be changed while another connection has it open); on
// PostgreSQL the server's list of connections is read and new ones are refused until release.
class ExclusiveYear
{
public:
    explicit ExclusiveYear(const ConnectionString &year);
    ~ExclusiveYear();
    ExclusiveYear(const ExclusiveYear &) = delete;
    ExclusiveYear &operator=(const ExclusiveYear &) = delete;

    // False when another program has the year open (see others()) or it cannot be reached.
    // `checked`: the caller has just checked the year file, which is not read whole again.
    bool acquire(QString *error = nullptr, bool checked = false);
    // Who else is connected: PostgreSQL names user, address and program; SQLite cannot tell
    // who, only that someone has the year open.
    QStringList others() const { return m_others; }
    // Why the year could not be taken when it is missing or bad (nothing was written to it);
    // None when it is sound.
    DbFaults::Kind fault() const { return m_fault; }
    // A consistent copy of the year under a new name: SQLite a file, PostgreSQL a database on
    // the same server.
    bool copyTo(const QString &target, QString *error = nullptr);
    // A connection to the year held by this use alone, for the last changes to it.
    QSqlDatabase db(QString *error = nullptr);
    void release();

    // The programs connected to the year now, without taking it: empty when none.
    static QStringList connected(const ConnectionString &year, QString *error = nullptr);
    // PostgreSQL: what a tool ended in the middle of its work left behind (years closed to new
    // connections, copies under a temporary name that nobody uses) is put right.
    static void recoverServer(const ConnectionString &server);
    // The refusal shown when others have the year open.
    static QString busyMessage(const QString &year, const QStringList &others);

private:
    bool acquireSqlite(QString *error, bool checked);
    bool acquirePostgres(QString *error);
    bool allowConnections(bool allow, QString *error = nullptr);
    QStringList serverConnections(const QString &exceptPid, QString *error);

    ConnectionString m_year;
    QString m_connectionName;
    QString m_serverName;
    QSqlDatabase m_db;
    QSqlDatabase m_server;
    QStringList m_others;
    DbFaults::Kind m_fault = DbFaults::Kind::None;
    bool m_held = false;
    bool m_blocked = false;
};
