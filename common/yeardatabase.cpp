#include "yeardatabase.h"

#include "sqldialect.h"
#include "yearschema.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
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

QSqlDatabase open(const ConnectionString &cs, const QString &connectionName, QString *error)
{
    if (QSqlDatabase::contains(connectionName))
        close(connectionName);
    if (cs.isSqlite()) {
        const QString file = cs.value(QStringLiteral("Data Source"));
        if (file.isEmpty() || !QFileInfo::exists(file)) {
            fail(error, QStringLiteral("year database not found: ") + file);
            return QSqlDatabase();
        }
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        if (!db.open()) {
            fail(error, db.lastError().text());
            return QSqlDatabase();
        }
        QString schemaError;
        if (!SqlDialect::registerFunctions(db) || !YearSchema::createTempTables(db, &schemaError)) {
            fail(error, schemaError.isEmpty() ? QStringLiteral("cannot prepare the connection")
                                              : schemaError);
            db.close();
            return QSqlDatabase();
        }
        // A year made by an earlier version gets the indexes of the balance sums now; a
        // failure (a read-only copy) only costs speed.
        YearSchema::ensureIndexes(db);
        return db;
    }
    if (cs.isPostgres()) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
        db.setHostName(cs.value(QStringLiteral("Host")));
        const int port = cs.value(QStringLiteral("Port")).toInt();
        if (port > 0)
            db.setPort(port);
        db.setDatabaseName(cs.value(QStringLiteral("Initial Catalog")));
        db.setUserName(cs.value(QStringLiteral("User ID")));
        // The password comes from the server's own client set-up (.pgpass, PGPASSWORD),
        // never from the connection text.
        if (!db.open()) {
            fail(error, db.lastError().text());
            return QSqlDatabase();
        }
        YearSchema::createTempTables(db);
        return db;
    }
    fail(error, QStringLiteral("no usable connection string"));
    return QSqlDatabase();
}

void close(const QString &connectionName)
{
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        if (db.isOpen())
            db.close();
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
            ConnectionString server = cs;
            server.setValue(QStringLiteral("Initial Catalog"), QStringLiteral("postgres"));
            QSqlDatabase db = open(server, conn);
            if (db.isOpen()) {
                QSqlQuery q(db);
                if (q.exec(QStringLiteral(
                        "select datname from pg_database where datname like 'Ridedu%'"))) {
                    while (q.next())
                        names << q.value(0).toString();
                }
            }
        }
        close(conn);
    }
    return sortYearNames(names);
}

bool createSqliteYear(const QString &folder, const QString &name, QString *error)
{
    if (!QDir().mkpath(folder))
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
            SqlDialect::registerFunctions(db);
            ok = YearSchema::create(db, error);
            db.close();
        } else if (error) {
            *error = db.lastError().text();
        }
    }
    QSqlDatabase::removeDatabase(conn);
    if (ok)
        ok = QFile::rename(temp, file) || fail(error, QStringLiteral("cannot write ") + file);
    if (!ok)
        QFile::remove(temp);
    return ok;
}

} // namespace YearDatabase
