#include "yeardatabase.h"

#include "paths.h"
#include "privatefiles.h"
#include "sqlexec.h"
#include "sqlquote.h"
#include "sqldialect.h"
#include "yearbackup.h"
#include "yearschema.h"

#include <QDateTime>
#include <QDir>
#include <QSet>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QStorageInfo>
#include <QUuid>
#include <algorithm>

namespace YearDatabase
{

namespace
{
const QString kSuffix = QStringLiteral(".sqlite");

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}
} // namespace

QString sqliteFile(const QString &folder, const QString &name)
{
    return QDir(folder).filePath(name + kSuffix);
}

namespace
{
// The first bytes of every SQLite database file.
const QByteArray kSqliteHeader("SQLite format 3\0", 16);

DbFaults::Kind checkFile(const QString &file)
{
    const QFileInfo info(file);
    if (file.isEmpty() || !info.exists())
        return DbFaults::Kind::Missing;
    if (!info.isFile() || info.size() < kSqliteHeader.size())
        return DbFaults::Kind::NotDatabase;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return DbFaults::Kind::ReadOnly;
    if (f.read(kSqliteHeader.size()) != kSqliteHeader)
        return DbFaults::Kind::NotDatabase;
    return DbFaults::Kind::None;
}

// Files that passed the quick check in this program. The login window checks the year while the
// clerk types; the data module's connection a moment later is spared a second read of the whole
// file (which writes to it in between, so its size and time cannot tell).
QSet<QString> &checkedFiles()
{
    static QSet<QString> files;
    return files;
}

// Less room than the shared-memory index of a year needs to grow.
constexpr qint64 kNearlyFull = 256 * 1024;

// What a failed open or check of a year file is: another program holding it, a full disk or a
// read-only file are said as such, and "corrupt" is kept for a file that is damaged.
DbFaults::Kind checkFailure(const QSqlError &error, const QString &file)
{
    const DbFaults::Kind kind = DbFaults::classify(error);
    switch (kind) {
    case DbFaults::Kind::Busy:
    case DbFaults::Kind::DiskFull:
    case DbFaults::Kind::ReadOnly:
    case DbFaults::Kind::NotDatabase:
        return kind;
    default:
        break;
    }
    const int code = error.nativeErrorCode().toInt();
    constexpr int kIoError = 10, kShmSize = 4874; // SQLITE_IOERR, SQLITE_IOERR_SHMSIZE
    if ((code & 0xff) == kIoError) {
        // A year in WAL mode needs its shared-memory file to grow before the first read.
        const QStorageInfo storage(QFileInfo(file).absolutePath());
        if (code == kShmSize || (storage.isValid() && storage.bytesAvailable() < kNearlyFull))
            return DbFaults::Kind::DiskFull;
    }
    return DbFaults::Kind::Corrupt;
}

// Reads only: the quick check and the year tables.
DbFaults::Kind checkOpen(QSqlDatabase &db, bool once)
{
    const QString file = QFileInfo(db.databaseName()).absoluteFilePath();
    if (once && checkedFiles().contains(file))
        return YearSchema::isYearDatabase(db) ? DbFaults::Kind::None : DbFaults::Kind::NotDatabase;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA quick_check")))
        return checkFailure(q.lastError(), file);
    if (!q.next() || q.value(0).toString() != QLatin1String("ok"))
        return DbFaults::Kind::Corrupt;
    q.finish();
    if (!YearSchema::isYearDatabase(db))
        return DbFaults::Kind::NotDatabase;
    // Opening for work says both versions itself; the plain check (a restore) only refuses.
    if (!once && YearSchema::version(db) > YearSchema::kVersion)
        return DbFaults::Kind::NewerVersion;
    if (once)
        checkedFiles().insert(file);
    return DbFaults::Kind::None;
}

QSqlDatabase refuse(const QString &connectionName, DbFaults::Kind kind, const QString &file,
                    QString *error, DbFaults::Kind *fault)
{
    if (QSqlDatabase::contains(connectionName))
        close(connectionName);
    if (fault)
        *fault = kind;
    fail(error, DbFaults::openMessage(kind, file));
    return QSqlDatabase();
}

// A year of another version than this program's. A newer one is refused, naming both versions;
// an older one is backed up, then brought to this version in one transaction. False with the
// fault and its message when the year cannot be worked on.
bool settleVersion(QSqlDatabase &db, const QString &year, QString *error, DbFaults::Kind *kind)
{
    const int found = YearSchema::version(db);
    if (found == YearSchema::kVersion)
        return true;
    if (found > YearSchema::kVersion) {
        *kind = DbFaults::Kind::NewerVersion;
        return fail(error, DbFaults::newerVersionMessage(found, YearSchema::kVersion, year));
    }
    *kind = DbFaults::Kind::Other;
    if (found < 0)
        return fail(error, DbFaults::upgradeFailedMessage(found, YearSchema::kVersion,
                                                           db.lastError().text(), year));
    const bool onServer = SqlDialect::isPostgres(db);
    const QString folder = onServer ? Paths::defaultBackupFolder() : QFileInfo(year).absolutePath();
    const QString backup = QDir(folder).filePath(
        (onServer ? year : QFileInfo(year).completeBaseName()) +
        QStringLiteral("-before-upgrade-v%1-").arg(found) +
        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")) +
        QStringLiteral(".Bak"));
    QString why;
    if (!YearBackup::backupTo(db, backup, &why) || !YearSchema::upgrade(db, &why))
        return fail(error, DbFaults::upgradeFailedMessage(found, YearSchema::kVersion, why, year));
    return true;
}

} // namespace

// The password is never ours to keep: libpq finds it in ~/.pgpass or PGPASSFILE, or the
// server trusts the desk's user (peer authentication).
QSqlDatabase addPostgres(const ConnectionString &cs, const QString &connectionName)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    db.setHostName(cs.value(QStringLiteral("Host")));
    const int port = cs.value(QStringLiteral("Port")).toInt();
    if (port > 0)
        db.setPort(port);
    db.setDatabaseName(cs.value(QStringLiteral("Initial Catalog")));
    db.setUserName(cs.value(QStringLiteral("User ID")));
    db.setConnectOptions(QStringLiteral("connect_timeout=10"));
    return db;
}

DbFaults::Kind checkSqliteYear(const QString &file)
{
    DbFaults::Kind kind = checkFile(file);
    if (kind != DbFaults::Kind::None)
        return kind;
    const QString conn = QStringLiteral("yearcheck-") + QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conn);
        db.setDatabaseName(file);
        // A desk's save holds the year a moment; a program holding it longer is told as such.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=2000"));
        kind = db.open() ? checkOpen(db, false) : checkFailure(db.lastError(), file);
        db.close();
    }
    QSqlDatabase::removeDatabase(conn);
    return kind;
}

DbFaults::Kind checkPostgresYear(const ConnectionString &cs)
{
    const QString conn = QStringLiteral("yearcheck-") + QUuid::createUuid().toString();
    DbFaults::Kind kind = DbFaults::Kind::None;
    {
        QSqlDatabase db = addPostgres(cs, conn);
        if (!db.open())
            kind = DbFaults::classify(db.lastError());
        else if (!YearSchema::isYearDatabase(db))
            kind = DbFaults::Kind::NotDatabase;
        else if (YearSchema::version(db) > YearSchema::kVersion)
            kind = DbFaults::Kind::NewerVersion;
        if (kind == DbFaults::Kind::None && !db.isOpen())
            kind = DbFaults::Kind::LostConnection;
        db.close();
    }
    QSqlDatabase::removeDatabase(conn);
    return kind;
}

QSqlDatabase open(const ConnectionString &cs, const QString &connectionName, QString *error,
                  DbFaults::Kind *fault)
{
    if (fault)
        *fault = DbFaults::Kind::None;
    if (QSqlDatabase::contains(connectionName))
        close(connectionName);
    if (cs.isSqlite()) {
        const QString file = cs.value(QStringLiteral("Data Source"));
        DbFaults::Kind kind = checkFile(file);
        if (kind == DbFaults::Kind::None && isNetworkFolder(QFileInfo(file).absolutePath()))
            kind = DbFaults::Kind::NetworkFolder;
        if (kind == DbFaults::Kind::None) {
            const QFileInfo info(file);
            // WAL and the journal are files beside the year: its folder must be writable too.
            if (!info.isWritable() || !QFileInfo(info.absolutePath()).isWritable())
                kind = DbFaults::Kind::ReadOnly;
        }
        if (kind != DbFaults::Kind::None)
            return refuse(connectionName, kind, file, error, fault);
        // A year made before files were kept private becomes the user's alone now, with the
        // side files an older version left readable (-wal, -shm), before SQLite makes new ones,
        // which take the year's mode.
        PrivateFiles::restrictYear(file);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        kind = db.open() ? checkOpen(db, true) : checkFailure(db.lastError(), file);
        if (kind != DbFaults::Kind::None) {
            db.close();
            db = QSqlDatabase(); // the handle goes before the connection is removed
            return refuse(connectionName, kind, file, error, fault);
        }
        DbFaults::Kind versionFault = DbFaults::Kind::None;
        if (!SqlDialect::prepareConnection(db) || !settleVersion(db, file, error, &versionFault)) {
            db.close();
            db = QSqlDatabase();
            close(connectionName);
            if (fault)
                *fault = versionFault;
            return QSqlDatabase();
        }
        QString schemaError;
        if (!YearSchema::createTempTables(db, &schemaError)) {
            fail(error, schemaError.isEmpty() ? QStringLiteral("cannot prepare the connection")
                                              : schemaError);
            db.close();
            return QSqlDatabase();
        }
        // Readers never hold up a desk's commit, and a desk's commit never waits for a report.
        QSqlQuery(db).exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        // A year made by an earlier version gets the indexes of the balance sums now; a
        // failure only costs speed.
        YearSchema::ensureIndexes(db);
        // Without statistics SQLite may pick an index that reads a table's half; a quick,
        // sampled analysis is made once, and the close keeps it current.
        QSqlQuery stats(db);
        if (stats.exec(QStringLiteral("select count(*) from sqlite_master "
                                      "where name = 'sqlite_stat1'")) &&
            stats.next() && stats.value(0).toInt() == 0) {
            stats.exec(QStringLiteral("PRAGMA analysis_limit = 400"));
            stats.exec(QStringLiteral("ANALYZE"));
        }
        return db;
    }
    if (cs.isPostgres()) {
        QSqlDatabase db = addPostgres(cs, connectionName);
        if (!db.open()) {
            const DbFaults::Kind kind = DbFaults::classify(db.lastError());
            const QString text = db.lastError().text();
            db = QSqlDatabase();
            refuse(connectionName, kind, cs.databaseName(), error, fault);
            if (error && kind == DbFaults::Kind::Other)
                *error = text;
            return QSqlDatabase();
        }
        DbFaults::Kind kind = DbFaults::Kind::None;
        if (!SqlDialect::prepareConnection(db))
            kind = DbFaults::Kind::LostConnection;
        else if (!YearSchema::isYearDatabase(db))
            kind = DbFaults::Kind::NotDatabase;
        if (kind != DbFaults::Kind::None) {
            db.close();
            db = QSqlDatabase();
            return refuse(connectionName, kind, cs.databaseName(), error, fault);
        }
        if (!settleVersion(db, cs.databaseName(), error, &kind)) {
            db.close();
            db = QSqlDatabase();
            close(connectionName);
            if (fault)
                *fault = kind;
            return QSqlDatabase();
        }
        QString schemaError;
        if (!YearSchema::ensureIndexes(db, &schemaError) ||
            !YearSchema::createTempTables(db, &schemaError)) {
            fail(error, schemaError);
            db.close();
            return QSqlDatabase();
        }
        return db;
    }
    fail(error, QStringLiteral("no usable connection string"));
    return QSqlDatabase();
}

bool isNetworkFileSystem(const QByteArray &type)
{
    static const QList<QByteArray> network = {"nfs",  "nfs4", "cifs", "smb",  "smb2", "smb3",
                                              "smbfs", "9p",  "afs",  "coda", "ncpfs",
                                              "fuse.sshfs", "davfs", "fuse.davfs2"};
    return network.contains(type.toLower());
}

bool isNetworkFolder(const QString &folder)
{
    // A UNC path (\\server\share) is a share whatever the drive says.
    if (folder.startsWith(QLatin1String("\\\\")) || folder.startsWith(QLatin1String("//")))
        return true;
    const QStorageInfo storage(folder);
    return storage.isValid() && isNetworkFileSystem(storage.fileSystemType());
}

bool reopen(QSqlDatabase &db)
{
    Transactions::forget(db);
    db.close();
    return db.open() && SqlDialect::prepareConnection(db) && YearSchema::createTempTables(db);
}

void close(const QString &connectionName)
{
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        if (db.isOpen()) {
            if (SqlDialect::engineOf(db) == SqlDialect::Engine::SQLite)
                QSqlQuery(db).exec(QStringLiteral("PRAGMA optimize"));
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connectionName);
}

QStringList sortYearNames(QStringList names)
{
    static const QRegularExpression numbered(QStringLiteral("^Ridedu_(\\d+)$"),
                                             QRegularExpression::CaseInsensitiveOption);
    auto rank = [](const QString &n) {
        if (n.compare(kFirstYearName, Qt::CaseInsensitive) == 0)
            return std::make_pair(0, 0LL);
        const auto m = numbered.match(n);
        if (m.hasMatch())
            return std::make_pair(1, m.captured(1).toLongLong());
        return std::make_pair(2, 0LL);
    };
    std::stable_sort(names.begin(), names.end(), [&](const QString &a, const QString &b) {
        const auto ra = rank(a), rb = rank(b);
        if (ra != rb)
            return ra < rb;
        return a < b;
    });
    return names;
}

QStringList listYears(const ConnectionString &cs)
{
    QStringList names;
    if (cs.isSqlite()) {
        const QFileInfoList files =
            QDir(cs.folder()).entryInfoList({QStringLiteral("Ridedu*") + kSuffix}, QDir::Files);
        for (const QFileInfo &f : files)
            names << f.completeBaseName();
    } else if (cs.isPostgres()) {
        const QString conn = QStringLiteral("yearlist-") + QUuid::createUuid().toString();
        {
            QSqlDatabase db = openServer(cs, conn);
            QSqlQuery q(db);
            if (db.isOpen() &&
                q.exec(QStringLiteral("select datname from pg_database where datname like "
                                      "'Ridedu%' and not datistemplate"))) {
                while (q.next())
                    names << q.value(0).toString();
            }
        }
        QSqlDatabase::removeDatabase(conn);
    }
    return sortYearNames(names);
}

bool createSqliteYear(const QString &folder, const QString &name, QString *error)
{
    if (!PrivateFiles::makeFolder(folder))
        return fail(error, QStringLiteral("cannot make the folder ") + folder);
    const QString file = sqliteFile(folder, name);
    if (QFileInfo::exists(file))
        return fail(error, QStringLiteral("the year already exists: ") + file);
    // Built under a temporary name so a failure never leaves a half-made year behind.
    const QString temp = file + QStringLiteral(".new");
    QFile::remove(temp);
    const QString conn = QStringLiteral("newyear-") + QUuid::createUuid().toString();
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conn);
        db.setDatabaseName(temp);
        if (db.open()) {
            SqlDialect::prepareConnection(db);
            ok = YearSchema::create(db, error);
            db.close();
        } else if (error) {
            *error = db.lastError().text();
        }
    }
    QSqlDatabase::removeDatabase(conn);
    if (ok) {
        PrivateFiles::restrict(temp);
        ok = QFile::rename(temp, file) || fail(error, QStringLiteral("cannot write ") + file);
    }
    if (!ok)
        QFile::remove(temp);
    return ok;
}

QSqlDatabase openServer(const ConnectionString &cs, const QString &connectionName)
{
    ConnectionString server = cs;
    server.setValue(QStringLiteral("Initial Catalog"), QStringLiteral("postgres"));
    QSqlDatabase db = addPostgres(server, connectionName);
    if (db.open())
        SqlDialect::prepareConnection(db);
    return db;
}

namespace
{
bool runOnServer(const ConnectionString &cs, const QString &sql, QString *error)
{
    const QString conn = QStringLiteral("server-") + QUuid::createUuid().toString();
    bool ok = false;
    {
        QSqlDatabase db = openServer(cs, conn);
        if (!db.isOpen()) {
            fail(error, db.lastError().text());
        } else {
            QSqlQuery q(db);
            ok = q.exec(sql) || fail(error, q.lastError().text());
        }
    }
    QSqlDatabase::removeDatabase(conn);
    return ok;
}
} // namespace

QStringList listServerDatabases(const ConnectionString &cs)
{
    QStringList names;
    const QString conn = QStringLiteral("dblist-") + QUuid::createUuid().toString();
    {
        QSqlDatabase db = openServer(cs, conn);
        QSqlQuery q(db);
        if (db.isOpen() &&
            q.exec(QStringLiteral("select datname from pg_database where not datistemplate"))) {
            while (q.next())
                names << q.value(0).toString();
        }
    }
    QSqlDatabase::removeDatabase(conn);
    return names;
}

bool createServerDatabase(const ConnectionString &cs, const QString &name, QString *error)
{
    return runOnServer(cs, QStringLiteral("CREATE DATABASE ") + SqlQuote::name(name) +
                               QStringLiteral(" ENCODING 'UTF8' TEMPLATE template0"),
                       error);
}

bool createPostgresYear(const ConnectionString &cs, const QString &name, QString *error)
{
    if (listYears(cs).contains(name))
        return fail(error, QStringLiteral("the year already exists: ") + name);
    if (!createServerDatabase(cs, name, error))
        return false;
    const QString conn = QStringLiteral("newyear-") + QUuid::createUuid().toString();
    bool ok = false;
    {
        QSqlDatabase db = addPostgres(cs.withDatabase(name), conn);
        if (db.open())
            ok = SqlDialect::prepareConnection(db) && YearSchema::create(db, error);
        else
            fail(error, db.lastError().text());
        db.close();
    }
    QSqlDatabase::removeDatabase(conn);
    // A failure never leaves a half-made year behind.
    if (!ok)
        dropPostgresYear(cs, name);
    return ok;
}

bool dropPostgresYear(const ConnectionString &cs, const QString &name, QString *error)
{
    return runOnServer(cs, QStringLiteral("DROP DATABASE IF EXISTS ") + SqlQuote::name(name) +
                               QStringLiteral(" WITH (FORCE)"),
                       error);
}

} // namespace YearDatabase
