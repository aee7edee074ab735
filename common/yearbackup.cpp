#include "yearbackup.h"

#include "dbfaults.h"
#include "postgrestool.h"
#include "privatefiles.h"
#include "sqldialect.h"
#include "sqlexec.h"
#include "sqlquote.h"
#include "yeardatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace YearBackup
{

namespace
{
bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

// Writes what the year's write-ahead log still holds into the year file itself, so the file
// alone is the whole year before it is replaced.
void checkpoint(const QString &yearFile)
{
    if (!QFileInfo::exists(yearFile + QStringLiteral("-wal")))
        return;
    const QString conn = QStringLiteral("checkpoint-") + QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conn);
        db.setDatabaseName(yearFile);
        if (db.open())
            QSqlQuery(db).exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        db.close();
    }
    QSqlDatabase::removeDatabase(conn);
}

// Which engine wrote a backup, from its first bytes.
enum class Made { Missing, SQLite, PostgreSQL, Unknown };

Made madeBy(const QString &file)
{
    QFile f(file);
    if (!QFileInfo(file).isFile() || !f.open(QIODevice::ReadOnly))
        return Made::Missing;
    const QByteArray head = f.read(16);
    if (head == QByteArray("SQLite format 3\0", 16))
        return Made::SQLite;
    if (head.startsWith("PGDMP"))
        return Made::PostgreSQL;
    return Made::Unknown;
}

QString otherEngine(const QString &file, const QString &madeOn, const QString &year)
{
    return QStringLiteral("اين فايل پشتيبان از بانك %1 تهيه شده است و در بانك %2 بازيابي نمي "
                          "شود.\n%3")
        .arg(madeOn, year, file);
}

// --- PostgreSQL ---

ConnectionString connectionOf(const QSqlDatabase &db)
{
    ConnectionString cs;
    cs.setValue(QStringLiteral("Provider"), QStringLiteral("PostgreSQL"));
    cs.setValue(QStringLiteral("Host"), db.hostName());
    if (db.port() > 0)
        cs.setValue(QStringLiteral("Port"), QString::number(db.port()));
    cs.setValue(QStringLiteral("Initial Catalog"), db.databaseName());
    cs.setValue(QStringLiteral("User ID"), db.userName());
    return cs;
}

bool runTool(const QString &name, const QStringList &arguments, QString *error)
{
    const QString program = PostgresTool::find(name);
    if (program.isEmpty())
        return fail(error, name + QStringLiteral(" was not found: PostgreSQL's client programs "
                                                 "are not installed"));
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    // Nothing is ever typed in: with --no-password a missing password is an error, not a hang.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted())
        return fail(error, QStringLiteral("cannot start ") + program + QStringLiteral(": ") +
                               process.errorString());
    // A large year takes its time; the booth waits for its backup as it did for the file copy.
    process.waitForFinished(-1);
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return true;
    const QString said = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    return fail(error, name + QStringLiteral(" failed") +
                           (said.isEmpty() ? QString() : QStringLiteral(": ") + said));
}

// A connection to the year's server (its "postgres" database) for making, renaming and dropping
// databases, with each step's error as text.
class Server
{
public:
    explicit Server(const ConnectionString &cs)
        : m_name(QStringLiteral("restore-") + QUuid::createUuid().toString())
    {
        m_db = YearDatabase::openServer(cs, m_name);
    }
    ~Server()
    {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
    Server(const Server &) = delete;
    Server &operator=(const Server &) = delete;

    bool isOpen() const { return m_db.isOpen(); }
    QString openError() const { return m_db.lastError().text(); }
    bool run(const QString &sql, const QVariantList &params = {}, QString *error = nullptr)
    {
        SqlExec exec(m_db);
        return exec.runQuiet(sql, params) || fail(error, exec.lastError().text());
    }
    bool exists(const QString &database)
    {
        return SqlExec(m_db)
                   .scalar(QStringLiteral("select count(*) from pg_database where datname = ?"),
                           {database})
                   .toInt() > 0;
    }
    bool rename(const QString &from, const QString &to, QString *error = nullptr)
    {
        return run(QStringLiteral("ALTER DATABASE ") + SqlQuote::name(from) +
                       QStringLiteral(" RENAME TO ") + SqlQuote::name(to),
                   {}, error);
    }
    bool allowConnections(const QString &database, bool allow, QString *error = nullptr)
    {
        return run(QStringLiteral("ALTER DATABASE ") + SqlQuote::name(database) +
                       QStringLiteral(" ALLOW_CONNECTIONS ") +
                       (allow ? QStringLiteral("true") : QStringLiteral("false")),
                   {}, error);
    }
    void drop(const QString &database)
    {
        run(QStringLiteral("DROP DATABASE IF EXISTS ") + SqlQuote::name(database) +
            QStringLiteral(" WITH (FORCE)"));
    }

private:
    QString m_name;
    QSqlDatabase m_db;
};

// A database name of this restore alone. It does not start with the year's prefix, so a
// leftover never shows in the year list; the year's name in it tells whose it was.
QString sideName(const QString &what, const QString &year)
{
    return what + QLatin1Char('_') + QUuid::createUuid().toString(QUuid::Id128).left(12) +
           QLatin1Char('_') + year;
}

// Puts the checked database `fresh` in the place of `year`. No desk may connect while they are
// swapped, and the ones connected now are ended. The old year is only renamed aside until the
// fresh one has its name, so every failure before that puts it back as it was.
bool replaceYear(Server &server, const QString &fresh, const QString &year, QString *error)
{
    if (!server.exists(year))
        return server.rename(fresh, year, error);
    if (!server.allowConnections(year, false, error))
        return false;
    server.run(QStringLiteral("select pg_terminate_backend(pid) from pg_stat_activity "
                              "where datname = ? and pid <> pg_backend_pid()"),
               {year});
    // The ended connections leave as they can; the rename waits a few seconds for them.
    const QString old = sideName(QStringLiteral("replaced"), year);
    if (!server.rename(year, old, error)) {
        server.allowConnections(year, true);
        return false;
    }
    if (!server.rename(fresh, year, error)) {
        server.rename(old, year);
        server.allowConnections(year, true);
        return false;
    }
    server.drop(old);
    return true;
}

bool restorePostgres(const QString &backupFile, const ConnectionString &year, QString *error)
{
    switch (madeBy(backupFile)) {
    case Made::Missing:
        return fail(error, DbFaults::message(DbFaults::Kind::Missing, backupFile));
    case Made::SQLite:
        return fail(
            error, otherEngine(backupFile, QStringLiteral("SQLite"), QStringLiteral("PostgreSQL")));
    case Made::Unknown:
        return fail(error, DbFaults::message(DbFaults::Kind::NotDatabase, backupFile));
    case Made::PostgreSQL:
        break;
    }
    const QString name = year.databaseName();
    Server server(year);
    if (!server.isOpen())
        return fail(error, server.openError());
    const QString fresh = sideName(QStringLiteral("restore"), name);
    if (!server.run(QStringLiteral("CREATE DATABASE ") + SqlQuote::name(fresh) +
                        QStringLiteral(" ENCODING 'UTF8' TEMPLATE template0"),
                    {}, error))
        return false;
    // One transaction that stops at the first error: the fresh database is whole or unused. Its
    // objects belong to whoever restores, as a year made on this server would.
    bool ok =
        runTool(QStringLiteral("pg_restore"),
                {QStringLiteral("--no-password"), QStringLiteral("--no-owner"),
                 QStringLiteral("--exit-on-error"), QStringLiteral("--single-transaction"),
                 QStringLiteral("--dbname=") + PostgresTool::conninfo(year.withDatabase(fresh)),
                 backupFile},
                error);
    if (!ok && error)
        *error = backupFile + QStringLiteral(": ") + *error;
    if (ok) {
        const DbFaults::Kind kind = YearDatabase::checkPostgresYear(year.withDatabase(fresh));
        if (kind != DbFaults::Kind::None) {
            ok = fail(error, DbFaults::message(kind == DbFaults::Kind::LostConnection
                                                   ? kind
                                                   : DbFaults::Kind::NotDatabase,
                                               backupFile));
        }
    }
    if (ok)
        ok = replaceYear(server, fresh, name, error);
    if (!ok)
        server.drop(fresh);
    return ok;
}

// A finished copy on disk, then renamed over the target in one step; the copy goes on failure.
bool putInPlace(const QString &temp, const QString &target, QString *error)
{
    if (!PrivateFiles::syncToDisk(temp)) {
        QFile::remove(temp);
        return fail(error, QStringLiteral("cannot write ") + temp);
    }
    if (!PrivateFiles::replace(temp, target, error)) {
        QFile::remove(temp);
        return false;
    }
    return true;
}

} // namespace

QString automaticFileName(const QString &folder, const QDateTime &now)
{
    return QDir(folder).filePath(
        QStringLiteral("BackUp%1-%2.Bak").arg(now.date().dayOfYear()).arg(now.time().hour()));
}

bool backupTo(const QSqlDatabase &db, const QString &file, QString *error)
{
    if (SqlDialect::engineOf(db) == SqlDialect::Engine::PostgreSQL)
        return backupTo(connectionOf(db), file, error);
    if (SqlDialect::engineOf(db) != SqlDialect::Engine::SQLite)
        return fail(error, QStringLiteral("backup is not available for this engine"));
    const QFileInfo target(file);
    if (!PrivateFiles::makeFolder(target.absolutePath()))
        return fail(error, QStringLiteral("cannot make the folder ") + target.absolutePath());
    // Written beside the target first, so the older backup stays until this one is whole.
    const QString temp = target.absoluteFilePath() + QStringLiteral(".part");
    QFile::remove(temp);
    QFile::remove(temp + QStringLiteral("-journal"));
    // Made empty and private before SQLite writes into it, and its journal takes its mode: the
    // year is never readable by others, not even while it is being written or after a kill.
    if (!PrivateFiles::createEmpty(temp))
        return fail(error, QStringLiteral("cannot write ") + temp);
    QSqlQuery q(db);
    if (!q.prepare(QStringLiteral("VACUUM INTO ?")))
        return fail(error, q.lastError().text());
    q.addBindValue(temp);
    if (!q.exec()) {
        QFile::remove(temp);
        return fail(error, q.lastError().text());
    }
    PrivateFiles::restrict(temp);
    return putInPlace(temp, target.absoluteFilePath(), error);
}

bool backupTo(const ConnectionString &year, const QString &file, QString *error)
{
    if (!year.isPostgres())
        return fail(error, QStringLiteral("no PostgreSQL year to back up"));
    const QFileInfo target(file);
    if (!PrivateFiles::makeFolder(target.absolutePath()))
        return fail(error, QStringLiteral("cannot make the folder ") + target.absolutePath());
    const QString temp = target.absoluteFilePath() + QStringLiteral(".part");
    // Made empty and private before pg_dump writes into it, so the year is never readable by
    // others, not even while it is being written.
    QFile::remove(temp);
    if (!PrivateFiles::createEmpty(temp))
        return fail(error, QStringLiteral("cannot write ") + temp);
    // pg_dump reads the whole year in one snapshot: a consistent copy while the desks work.
    if (!runTool(QStringLiteral("pg_dump"),
                 {QStringLiteral("--format=custom"), QStringLiteral("--no-password"),
                  QStringLiteral("--file=") + temp,
                  QStringLiteral("--dbname=") + PostgresTool::conninfo(year)},
                 error)) {
        QFile::remove(temp);
        return false;
    }
    return putInPlace(temp, target.absoluteFilePath(), error);
}

bool restoreFrom(const QString &backupFile, const QString &yearFile, QString *error)
{
    if (madeBy(backupFile) == Made::PostgreSQL)
        return fail(
            error, otherEngine(backupFile, QStringLiteral("PostgreSQL"), QStringLiteral("SQLite")));
    const QFileInfo year(yearFile);
    const QString temp = year.absoluteFilePath() + QStringLiteral(".restore");
    QFile::remove(temp);
    if (!QFile::copy(backupFile, temp))
        return fail(error, QStringLiteral("cannot copy ") + backupFile);
    PrivateFiles::restrict(temp);
    const DbFaults::Kind kind = YearDatabase::checkSqliteYear(temp);
    if (kind != DbFaults::Kind::None) {
        QFile::remove(temp);
        return fail(error, DbFaults::openMessage(kind, backupFile));
    }
    if (!PrivateFiles::syncToDisk(temp)) {
        QFile::remove(temp);
        return fail(error, QStringLiteral("cannot write ") + temp);
    }
    checkpoint(year.absoluteFilePath());
    if (!PrivateFiles::replace(temp, year.absoluteFilePath(), error)) {
        QFile::remove(temp);
        return false;
    }
    // The old year's empty log files must not be read with the new file.
    QFile::remove(year.absoluteFilePath() + QStringLiteral("-wal"));
    QFile::remove(year.absoluteFilePath() + QStringLiteral("-shm"));
    return true;
}

bool restoreFrom(const QString &backupFile, const ConnectionString &year, QString *error)
{
    if (year.isSqlite())
        return restoreFrom(backupFile, year.value(QStringLiteral("Data Source")), error);
    if (year.isPostgres())
        return restorePostgres(backupFile, year, error);
    return fail(error, QStringLiteral("no usable connection string"));
}

} // namespace YearBackup
