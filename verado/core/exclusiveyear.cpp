/*
 * Gives one program sole use of a year database, either an SQLite file or a PostgreSQL database,
 * for as long as an ExclusiveYear holds it. acquire takes the hold. copyTo and db work only while
 * it is held, and release gives it back; the destructor also calls release. For SQLite, the hold
 * is a connection moved out of the write-ahead log and locked in exclusive mode. For PostgreSQL,
 * the hold is refusing new connections to the database once no other session is found. When
 * acquire fails because of others, m_others lists who is in the way and busyMessage puts that into
 * words.
 */
#include "exclusiveyear.h"

#include "privatefiles.h"
#include "sqldialect.h"
#include "sqlexec.h"
#include "sqlquote.h"
#include "yeardatabase.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QUuid>
#include <algorithm>

#include <sqlite3.h>

namespace
{
// Sets the optional error text and returns false, so callers can return the result directly.
bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

// What a desk of SQLite shows of another: nothing but that it is there.
const QString kAnotherProgram = QStringLiteral("برنامه ديگري");

sqlite3 *handleOf(const QSqlDatabase &db)
{
    const QVariant v = db.driver() ? db.driver()->handle() : QVariant();
    // The driver handle is used only when its type name is sqlite3*. Any other driver, or no
    // driver, gives null.
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(v.constData());
}

// Copies the year through the connection that holds its lock, never by opening the year file a
// second time: closing a second descriptor drops every POSIX lock the process holds on the file,
// SQLite's included, and would let other programs write into the year while it is being closed.
// Held exclusively and out of the write-ahead log, the file alone is the whole year, so its bytes
// are read through SQLite's own descriptor in large pieces; SQLite's backup, page by page, is
// several times slower and only stands in where the file cannot be reached so.
enum class Read { Copied, Unreachable, Failed };

// Unreachable means nothing has been written yet and the caller may fall back to SQLite's backup.
// Failed means the target may hold a partial copy.
Read readThroughHeldFile(sqlite3 *source, const QString &target, QString *error)
{
    sqlite3_file *year = nullptr;
    // SQLITE_FCNTL_FILE_POINTER hands back SQLite's own open file for main. Reads therefore go
    // through that descriptor, and no second one is opened on the year.
    if (sqlite3_file_control(source, "main", SQLITE_FCNTL_FILE_POINTER, &year) != SQLITE_OK ||
        !year || !year->pMethods)
        return Read::Unreachable;
    sqlite3_int64 size = 0;
    if (year->pMethods->xFileSize(year, &size) != SQLITE_OK)
        return Read::Unreachable;
    QFile copy(target);
    if (!copy.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        fail(error, QStringLiteral("cannot write ") + target);
        return Read::Failed;
    }
    // The file is read in 4 MiB pieces. A 10 MiB year is read as 4, 4 and 2 MiB, with the last
    // piece cut to size minus at.
    constexpr int kPiece = 4 << 20;
    QByteArray piece(kPiece, Qt::Uninitialized);
    for (sqlite3_int64 at = 0; at < size; at += kPiece) {
        const int n = int(std::min<sqlite3_int64>(kPiece, size - at));
        if (year->pMethods->xRead(year, piece.data(), n, at) != SQLITE_OK ||
            copy.write(piece.constData(), n) != n) {
            fail(error, QStringLiteral("cannot copy the year to ") + target);
            return Read::Failed;
        }
    }
    // Data still buffered in QFile is written here, so a full disk shows up as a failure before
    // success is reported.
    if (!copy.flush()) {
        fail(error, QStringLiteral("cannot write ") + target);
        return Read::Failed;
    }
    return Read::Copied;
}

bool backupSqlite(const QSqlDatabase &from, const QString &target, QString *error)
{
    sqlite3 *source = handleOf(from);
    if (!source)
        return fail(error, QStringLiteral("no SQLite connection to copy from"));
    // Only a finished copy has its access narrowed by PrivateFiles::restrict. A failed copy is
    // deleted.
    switch (readThroughHeldFile(source, target, error)) {
    case Read::Copied:
        PrivateFiles::restrict(target);
        return true;
    case Read::Failed:
        QFile::remove(target);
        return false;
    case Read::Unreachable:
        break;
    }
    // In the fallback, SQLite's online backup copies into a freshly opened file.
    sqlite3 *copy = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(target).constData(), &copy,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    QString text;
    if (rc == SQLITE_OK) {
        // The copy is this creation's alone until it is named, and a failure throws it away.
        sqlite3_exec(copy, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF", nullptr, nullptr,
                     nullptr);
        sqlite3_backup *backup = sqlite3_backup_init(copy, "main", source, "main");
        if (!backup) {
            rc = sqlite3_errcode(copy);
        } else {
            // A step of -1 copies all pages at once. When the step reports SQLITE_DONE, finish's
            // result decides the outcome, so an error from finish still fails the copy. Otherwise
            // the step's error is kept.
            rc = sqlite3_backup_step(backup, -1);
            const int finished = sqlite3_backup_finish(backup);
            rc = rc == SQLITE_DONE ? finished : rc;
        }
    }
    if (rc != SQLITE_OK)
        text = QString::fromUtf8(copy ? sqlite3_errmsg(copy) : sqlite3_errstr(rc));
    // A close failure replaces the result only when everything else succeeded, so the text of an
    // earlier error survives.
    if (sqlite3_close(copy) != SQLITE_OK && rc == SQLITE_OK) {
        rc = SQLITE_ERROR;
        text = QStringLiteral("cannot close ") + target;
    }
    if (rc != SQLITE_OK) {
        QFile::remove(target);
        // A partial file is removed. When no message was captured, a generic one is given instead.
        return fail(error, text.isEmpty() ? QStringLiteral("cannot write ") + target : text);
    }
    PrivateFiles::restrict(target);
    return true;
}
} // namespace

// Unique connection names per instance keep two holds, or a probe and a hold, from sharing a Qt
// connection.
ExclusiveYear::ExclusiveYear(const ConnectionString &year)
    : m_year(year),
      m_connectionName(QStringLiteral("exclusive-") + QUuid::createUuid().toString()),
      m_serverName(QStringLiteral("exclusive-server-") + QUuid::createUuid().toString())
{
}

ExclusiveYear::~ExclusiveYear()
{
    release();
}

QString ExclusiveYear::busyMessage(const QString &year, const QStringList &others)
{
    return QStringLiteral("!سال مالي %1 در برنامه ديگري باز است. ابتدا آن برنامه را ببنديد\n%2")
        .arg(year, others.join(QLatin1Char('\n')));
}

bool ExclusiveYear::acquire(QString *error, bool checked)
{
    // Every call resets m_others and the fault first. A call made while the year is already held
    // succeeds without doing anything more.
    m_others.clear();
    m_fault = DbFaults::Kind::None;
    if (m_held)
        return true;
    if (m_year.isSqlite())
        return acquireSqlite(error, checked);
    if (m_year.isPostgres())
        return acquirePostgres(error);
    return fail(error, QStringLiteral("no usable connection string"));
}

bool ExclusiveYear::acquireSqlite(QString *error, bool checked)
{
    const QString file = m_year.value(QStringLiteral("Data Source"));
    // A missing file is reported with the Missing fault and no connection is opened.
    if (!QFileInfo(file).isFile()) {
        m_fault = DbFaults::Kind::Missing;
        return fail(error, QStringLiteral("!اين سال مالي وجود ندارد"));
    }
    // A bad year is refused before a byte of it is written: leaving the write-ahead log below
    // rewrites its header.
    m_fault = checked ? DbFaults::Kind::None : YearDatabase::checkSqliteYear(file);
    if (m_fault != DbFaults::Kind::None)
        return fail(error, DbFaults::message(m_fault, file));
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    m_db.setDatabaseName(file);
    // Another program's lock is a refusal at once, never a wait.
    m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
    if (!m_db.open()) {
        const QString text = m_db.lastError().text();
        // release removes the half-made connection before the error is returned.
        release();
        return fail(error, text);
    }
    QSqlQuery q(m_db);
    // Leaving the write-ahead log needs the year to itself: it fails while anyone has it open.
    const bool alone = q.exec(QStringLiteral("PRAGMA journal_mode=DELETE")) && q.next() &&
                       q.value(0).toString().compare(QLatin1String("delete"),
                                                     Qt::CaseInsensitive) == 0;
    // The statement is finished before the same query object runs the next one.
    q.finish();
    bool locked = false;
    if (alone) {
        // The first write in exclusive mode takes the lock, and it is kept until release.
        locked = q.exec(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE")) &&
                 q.exec(QStringLiteral("BEGIN IMMEDIATE")) &&
                 q.exec(QStringLiteral("PRAGMA user_version")) && q.next();
        // user_version is read and written back unchanged. The write is what takes the exclusive
        // lock, and no data changes.
        const int version = locked ? q.value(0).toInt() : 0;
        q.finish();
        locked = locked &&
                 q.exec(QStringLiteral("PRAGMA user_version=%1").arg(version)) &&
                 q.exec(QStringLiteral("COMMIT"));
    }
    // Any failure rolls back a transaction that may still be open, reports one unnamed other
    // program, and releases the connection, which also drops a lock that was taken.
    if (!alone || !locked) {
        QSqlQuery(m_db).exec(QStringLiteral("ROLLBACK"));
        m_others = {kAnotherProgram};
        release();
        return fail(error, busyMessage(m_year.databaseName(), m_others));
    }
    // Only a fully locked connection gets the dialect setup and counts as held.
    SqlDialect::prepareConnection(m_db);
    m_held = true;
    return true;
}

// Lists the other sessions on the year's database as user@address, or user@local when there is no
// client address, followed by the application name in brackets when there is one. This server
// connection and the session whose pid is exceptPid are left out. When the query fails, the list
// is the single entry "?", which callers treat as busy.
QStringList ExclusiveYear::serverConnections(const QString &exceptPid, QString *error)
{
    QStringList out;
    bool ok = false;
    QSqlQuery q = SqlExec(m_server).select(
        QStringLiteral("select usename, coalesce(host(client_addr), ''), application_name, "
                       "pid from pg_stat_activity where datname = ? and "
                       "pid <> pg_backend_pid()"),
        {m_year.databaseName()}, &ok);
    if (!ok) {
        fail(error, q.lastError().text());
        return {QStringLiteral("?")};
    }
    while (q.next()) {
        // Pids are compared as text. An empty exceptPid, as acquirePostgres passes, matches no
        // session.
        if (q.value(3).toString() == exceptPid)
            continue;
        const QString address = q.value(1).toString();
        QString who = q.value(0).toString() + QLatin1Char('@') +
                      (address.isEmpty() ? QStringLiteral("local") : address);
        if (!q.value(2).toString().isEmpty())
            who += QStringLiteral(" (") + q.value(2).toString() + QLatin1Char(')');
        out << who;
    }
    return out;
}

bool ExclusiveYear::allowConnections(bool allow, QString *error)
{
    SqlExec exec(m_server);
    // With ALLOW_CONNECTIONS false, PostgreSQL refuses new sessions but does not end the ones
    // already connected. That is why callers list sessions again afterwards.
    if (exec.runQuiet(QStringLiteral("ALTER DATABASE ") + SqlQuote::name(m_year.databaseName()) +
                      QStringLiteral(" ALLOW_CONNECTIONS ") +
                      (allow ? QStringLiteral("true") : QStringLiteral("false"))))
        return true;
    return fail(error, exec.lastError().text());
}

bool ExclusiveYear::acquirePostgres(QString *error)
{
    // The server connection has its own name, separate from m_db, and stays open for the whole
    // hold.
    m_server = YearDatabase::openServer(m_year, m_serverName);
    if (!m_server.isOpen()) {
        const QString text = m_server.lastError().text();
        release();
        return fail(error, text);
    }
    if (SqlExec(m_server)
            .scalar(QStringLiteral("select count(*) from pg_database where datname = ?"),
                    {m_year.databaseName()}, 0)
            .toInt() == 0) {
        release();
        m_fault = DbFaults::Kind::Missing;
        return fail(error, QStringLiteral("!اين سال مالي وجود ندارد"));
    }
    // A connection this program has just closed may still be leaving the server.
    m_others = serverConnections(QString(), error);
    // The check is repeated up to 20 times, 100 ms apart, which is about two seconds in all.
    for (int wait = 0; wait < 20 && !m_others.isEmpty(); ++wait) {
        QThread::msleep(100);
        m_others = serverConnections(QString(), error);
    }
    if (m_others.isEmpty()) {
        if (!allowConnections(false, error)) {
            release();
            return false;
        }
        // m_blocked tells release to let connections in again.
        m_blocked = true;
        // One may have come in before the door closed.
        m_others = serverConnections(QString(), error);
    }
    if (!m_others.isEmpty()) {
        // The list is kept across release so the caller can still read who was in the way.
        const QStringList others = m_others;
        release();
        m_others = others;
        return fail(error, busyMessage(m_year.databaseName(), m_others));
    }
    m_held = true;
    return true;
}

bool ExclusiveYear::copyTo(const QString &target, QString *error)
{
    if (!m_held)
        return fail(error, QStringLiteral("the year is not held"));
    // SQLite copies the file through the held connection. PostgreSQL creates the target as a copy
    // of the year used as a template, which the server refuses while any session is connected, so
    // an open m_db is turned down first.
    if (m_year.isSqlite())
        return backupSqlite(m_db, target, error);
    if (m_db.isOpen())
        return fail(error, QStringLiteral("the year is in use by this program"));
    SqlExec exec(m_server);
    if (!exec.runQuiet(QStringLiteral("CREATE DATABASE ") + SqlQuote::name(target) +
                       QStringLiteral(" TEMPLATE ") + SqlQuote::name(m_year.databaseName())))
        return fail(error, exec.lastError().text());
    return true;
}

QSqlDatabase ExclusiveYear::db(QString *error)
{
    if (!m_held) {
        fail(error, QStringLiteral("the year is not held"));
        return QSqlDatabase();
    }
    // SQLite returns the held connection, and PostgreSQL reuses one it has already opened.
    if (m_year.isSqlite() || m_db.isOpen())
        return m_db;
    // The door opens for this connection alone, and whoever slipped in with it is refused.
    if (!allowConnections(true, error))
        return QSqlDatabase();
    QString openError;
    m_db = YearDatabase::open(m_year, m_connectionName, &openError);
    // Connections are shut off again whether or not the open succeeded.
    allowConnections(false);
    if (!m_db.isOpen()) {
        fail(error, openError);
        return QSqlDatabase();
    }
    // This session's own pid is skipped, so any other name in the list came in while connections
    // were allowed.
    const QString pid = SqlExec(m_db).scalar(QStringLiteral("select pg_backend_pid()")).toString();
    m_others = serverConnections(pid, error);
    if (!m_others.isEmpty()) {
        fail(error, busyMessage(m_year.databaseName(), m_others));
        // The handle is dropped before YearDatabase::close, so this object no longer refers to the
        // connection being closed.
        m_db = QSqlDatabase();
        YearDatabase::close(m_connectionName);
        return QSqlDatabase();
    }
    return m_db;
}

void ExclusiveYear::release()
{
    if (m_db.isValid()) {
        // The journal and locking modes are put back only for a held SQLite year, on the same
        // connection that changed them.
        if (m_year.isSqlite() && m_held && m_db.isOpen()) {
            QSqlQuery q(m_db);
            q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
            q.exec(QStringLiteral("PRAGMA locking_mode=NORMAL"));
            // The lock of exclusive mode goes with the next read.
            q.exec(QStringLiteral("select count(*) from sqlite_master"));
            q.finish();
        }
        m_db.close();
        m_db = QSqlDatabase();
    }
    // Connections are removed by name, so a repeated release, or one after a failed acquire, only
    // clears the flags.
    if (QSqlDatabase::contains(m_connectionName))
        QSqlDatabase::removeDatabase(m_connectionName);
    if (m_server.isValid()) {
        // Connections are let in again only when this object turned them off.
        if (m_blocked)
            allowConnections(true);
        m_server.close();
        m_server = QSqlDatabase();
    }
    m_blocked = false;
    if (QSqlDatabase::contains(m_serverName))
        QSqlDatabase::removeDatabase(m_serverName);
    m_held = false;
}

QStringList ExclusiveYear::connected(const ConnectionString &year, QString *error)
{
    // A successful acquire means no one else is in, and the probe's destructor releases the hold
    // at once. Otherwise the probe's others tells who blocked it.
    ExclusiveYear probe(year);
    if (probe.acquire(error))
        return {};
    return probe.others();
}

void ExclusiveYear::recoverServer(const ConnectionString &server)
{
    // Turns connections back on for every year database matched by the query that still has them
    // off, and drops leftover creating_ databases.
    if (!server.isPostgres())
        return;
    const QString conn = QStringLiteral("recover-") + QUuid::createUuid().toString();
    {
        QSqlDatabase db = YearDatabase::openServer(server, conn);
        if (db.isOpen()) {
            QStringList closed, leftovers;
            QSqlQuery q = SqlExec(db).select(QStringLiteral(
                "select datname, datallowconn from pg_database where not datistemplate and "
                "(datname like 'Ridedu%' or datname like 'creating\\_%')"));
            while (q.next()) {
                const QString name = q.value(0).toString();
                if (name.startsWith(QLatin1String("creating_")))
                    leftovers << name;
                else if (!q.value(1).toBool())
                    closed << name;
            }
            q.finish();
            SqlExec exec(db);
            for (const QString &name : closed)
                exec.runQuiet(QStringLiteral("ALTER DATABASE ") + SqlQuote::name(name) +
                              QStringLiteral(" ALLOW_CONNECTIONS true"));
            // A copy still being built has its builder connected, and is not dropped.
            for (const QString &name : leftovers)
                exec.runQuiet(QStringLiteral("DROP DATABASE IF EXISTS ") + SqlQuote::name(name));
        }
        // db is closed inside its own scope, so no handle to it remains when removeDatabase runs.
        db.close();
    }
    QSqlDatabase::removeDatabase(conn);
}
