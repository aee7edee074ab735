/*
 * Makes sure the first start finds a data folder, a connection setting, a year database and a
 * first user, filling in only what is missing and recording each thing it made in result.made. The
 * data folder is settled first, in the registry and on disk. The connection setting follows: it is
 * rebuilt for PostgreSQL when pgHost is given, and otherwise an SQLite file in the data folder is
 * used only when no setting exists. The registry is synced before any database work, so the
 * settings stay even if creating the year fails. Any failing step sets result.error and returns
 * early with ok false.
 */
#include "firstyearsetup.h"

#include "connectionstring.h"
#include "paths.h"
#include "registry.h"
#include "users.h"
#include "yeardatabase.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>

FirstYearSetup::Result FirstYearSetup::run(const Options &options)
{
    Result result;
    Registry config(Registry::Key::ConfigDB);

    // A stored DataBasePath wins over options.dataBasePath; the option or the platform default is
    // used only when the stored value is empty after trimming.
    QString dataPath = config.text(ConfigDB::DataBasePath).trimmed();
    if (dataPath.isEmpty()) {
        dataPath = options.dataBasePath.isEmpty() ? Paths::defaultDataBasePath()
                                                  : QDir::cleanPath(options.dataBasePath);
        config.setValue(ConfigDB::DataBasePath, dataPath);
        result.made << QStringLiteral("DataBasePath=") + dataPath;
    }
    // The folder is checked even when its path came from the registry, so a stored path whose
    // folder is gone is made again.
    if (!QFileInfo::exists(dataPath)) {
        if (!Paths::ensureFolder(dataPath)) {
            result.error = QStringLiteral("cannot make the data folder ") + dataPath;
            return result;
        }
        result.made << dataPath;
    }

    ConnectionString cs = ConnectionString::parse(config.text(ConfigDB::ConnectionString));
    // With pgHost the setting is rebuilt from scratch, dropping every earlier key. Port is left
    // out when pgPort is 0 or negative.
    if (!options.pgHost.isEmpty()) {
        cs = ConnectionString();
        cs.setValue(QStringLiteral("Provider"), QStringLiteral("PostgreSQL"));
        cs.setValue(QStringLiteral("Host"), options.pgHost);
        if (options.pgPort > 0)
            cs.setValue(QStringLiteral("Port"), QString::number(options.pgPort));
        cs.setValue(QStringLiteral("Initial Catalog"), YearDatabase::kFirstYearName);
        cs.setValue(QStringLiteral("User ID"), options.pgUser);
        // The registry is written only when the text differs, so a second run with the same
        // options reports nothing. Here DbName is overwritten, unlike the fill-when-empty step
        // below.
        if (cs.toString() != config.text(ConfigDB::ConnectionString)) {
            config.setValue(ConfigDB::ConnectionString, cs.toString());
            config.setValue(ConfigDB::DbName, cs.databaseName());
            result.made << QStringLiteral("ConnectionString=") + cs.toString();
        }
    } else if (cs.isEmpty()) {
        cs = ConnectionString::forSqliteFile(
            YearDatabase::sqliteFile(dataPath, YearDatabase::kFirstYearName));
        config.setValue(ConfigDB::ConnectionString, cs.toString());
        result.made << QStringLiteral("ConnectionString");
    }
    // DbName is filled only when empty. This keeps a stored name for an SQLite or an already-set
    // PostgreSQL connection.
    if (config.text(ConfigDB::DbName).isEmpty()) {
        config.setValue(ConfigDB::DbName, cs.databaseName());
        result.made << QStringLiteral("DbName=") + cs.databaseName();
    }
    config.sync();

    if (cs.isPostgres()) {
        result.yearFile = cs.databaseName();
        const QStringList years = YearDatabase::listYears(cs);
        if (!years.contains(result.yearFile)) {
            if (!YearDatabase::createPostgresYear(cs, result.yearFile, &result.error))
                return result;
            result.made << QStringLiteral("PostgreSQL year ") + result.yearFile;
        }
    } else if (cs.isSqlite()) {
        result.yearFile = cs.value(QStringLiteral("Data Source"));
        if (!QFileInfo::exists(result.yearFile)) {
            if (!YearDatabase::createSqliteYear(cs.folder(), cs.databaseName(), &result.error))
                return result;
            result.made << result.yearFile;
        }
    } else {
        result.error = QStringLiteral("the connection setting names no known engine: ") +
                       cs.toString();
        return result;
    }

    // The stored first-user defaults are overridden only by non-empty options.
    Users::FirstUser first = Users::firstUserSettings();
    if (!options.userName.isEmpty())
        first.name = options.userName;
    if (!options.password.isEmpty())
        first.password = options.password;
    const QString conn = QStringLiteral("init-") + QUuid::createUuid().toString();
    {
        QSqlDatabase db = YearDatabase::open(cs, conn, &result.error);
        if (!db.isOpen()) {
            YearDatabase::close(conn);
            return result;
        }
        // The lookup comes before ensureFirstUser so that made lists only a user this run added.
        // When the returned name differs from first.name, nothing is reported.
        const auto existing = Users::findByName(db, first.name);
        const auto name = Users::ensureFirstUser(db, first);
        if (!name) {
            result.error = QStringLiteral("cannot add the first user");
        } else if (!existing && *name == first.name) {
            result.made << QStringLiteral("first user ") + first.name;
        }
    }
    YearDatabase::close(conn);
    // ok follows from error alone: a run that made nothing still succeeds.
    result.ok = result.error.isEmpty();
    return result;
}
