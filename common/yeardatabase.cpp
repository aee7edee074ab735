#include "yeardatabase.h"

#include "privatefiles.h"
#include "sqlexec.h"
#include "sqlquote.h"
#include "sqldialect.h"
#include "yearschema.h"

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

// Reads only: the quick check and the year tables.
DbFaults::Kind checkOpen(QSqlDatabase &db, bool once)
{
    const QString file = QFileInfo(db.databaseName()).absoluteFilePath();
    if (once && checkedFiles().contains(file))
        return YearSchema::isYearDatabase(db) ? DbFaults::Kind::None : DbFaults::Kind::NotDatabase;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA quick_check"))) {
        const DbFaults::Kind k = DbFaults::classify(q.lastError());
        return k == DbFaults::Kind::NotDatabase ? k : DbFaults::Kind::Corrupt;
    }
    if (!q.next() || q.value(0).toString() != QLatin1String("ok"))
        return DbFaults::Kind::Corrupt;
    q.finish();
    if (!YearSchema::isYearDatabase(db))
        return DbFaults::Kind::NotDatabase;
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
    fail(error, DbFaults::message(kind, file));
    return QSqlDatabase();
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
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        kind = db.open() ? checkOpen(db, false) : DbFaults::Kind::Corrupt;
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
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        kind = db.open() ? checkOpen(db, true) : DbFaults::Kind::Corrupt;
        if (kind != DbFaults::Kind::None) {
            db.close();
            db = QSqlDatabase(); // the handle goes before the connection is removed
            return refuse(connectionName, kind, file, error, fault);
        }
        QString schemaError;
        if (!SqlDialect::prepareConnection(db) || !YearSchema::createTempTables(db, &schemaError)) {
            fail(error, schemaError.isEmpty() ? QStringLiteral("cannot prepare the connection")
                                              : schemaError);
            db.close();
            return QSqlDatabase();
        }
        // A year made before files were kept private becomes the user's alone now.
        PrivateFiles::restrict(file);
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
