/*
 * Carries out the fiscal-year tool's operations against the settings in the registry. activate
 * reads the connection and data path, writing defaults only where they are empty, and lists the
 * years the engine holds. use and backup accept a name only when activate lists it; restore also
 * accepts the missing year the settings name or the year the backup file is named for. Each piece
 * of database work runs on its own uniquely named connection, which is closed again afterwards.
 */
#include "yeartool.h"

#include "exclusiveyear.h"
#include "paths.h"
#include "privatefiles.h"
#include "registry.h"
#include "yearbackup.h"
#include "yeardatabase.h"
#include "yearnames.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

namespace YearTool
{

namespace
{
Outcome done(const QString &message)
{
    return Outcome{true, message, QString()};
}

Outcome failed(const QString &message, const QString &detail = QString())
{
    return Outcome{false, message, detail};
}

// The year's connection and whether it is one of the years.
bool yearConnection(const QString &name, ConnectionString *cs)
{
    const Activation a = activate();
    if (!a.ok || !a.years.contains(name))
        return false;
    *cs = a.connection.withDatabase(name);
    return true;
}

// Runs work with a connection of its own to the year.
template <typename Work>
bool withYear(const ConnectionString &cs, QString *error, Work work)
{
    // A new UUID for each call keeps the connection name from colliding with one already
    // registered by an earlier or enclosing call.
    const QString conn = QStringLiteral("yeartool-") + QUuid::createUuid().toString();
    bool ok = false;
    {
        // The handle lives only inside these braces so it is destroyed before close removes the
        // connection by name; work runs only when the open succeeded, and its false result also
        // makes the call false.
        QSqlDatabase db = YearDatabase::open(cs, conn, error);
        ok = db.isOpen() && work(db);
    }
    YearDatabase::close(conn);
    return ok;
}
} // namespace

QString activatedMessage(const QString &name)
{
    return QStringLiteral(" .بـه عـنـوان سـال مـالـي فـعـال در نـظر گـرفـتـه شـد << ") + name +
           QStringLiteral(" >> ");
}

QString activeName()
{
    Registry config(Registry::Key::ConfigDB);
    const QString name = config.text(ConfigDB::DbName);
    // An explicit DbName wins; when it is empty, the database named in the stored connection
    // string is used instead.
    return name.isEmpty()
               ? ConnectionString::parse(config.text(ConfigDB::ConnectionString)).databaseName()
               : name;
}

Activation activate()
{
    Activation a;
    Registry config(Registry::Key::ConfigDB);
    a.dataPath = config.text(ConfigDB::DataBasePath);
    if (a.dataPath.isEmpty()) {
        a.dataPath = Paths::defaultDataBasePath();
        config.setValue(ConfigDB::DataBasePath, a.dataPath);
    }
    a.connection = ConnectionString::parse(config.text(ConfigDB::ConnectionString));
    // A stored connection that cannot be reached is still kept; only an empty one is replaced by
    // the first year's SQLite file in the data path.
    if (a.connection.isEmpty()) {
        a.connection = ConnectionString::forSqliteFile(
            YearDatabase::sqliteFile(a.dataPath, YearDatabase::kFirstYearName));
        config.setValue(ConfigDB::ConnectionString, a.connection.toString());
    }
    config.sync();
    ExclusiveYear::recoverServer(a.connection);
    for (const QString &name : YearDatabase::listYears(a.connection)) {
        if (YearNames::isYearName(name))
            a.years << name;
    }
    // The settings' year counts as missing only when it is a year name that the engine does not
    // list.
    const QString known = activeName();
    if (YearNames::isYearName(known) && !a.years.contains(known))
        a.missing = known;
    // With no years, ok stays false and nextName stays empty; missing may still have been set
    // above.
    if (a.years.isEmpty()) {
        a.message = kNoFiles;
        return a;
    }
    a.nextName = YearNames::next(a.years);
    a.ok = true;
    return a;
}

Outcome use(const QString &name)
{
    ConnectionString cs;
    if (!yearConnection(name, &cs))
        return failed(kNoYear);
    QString error;
    // The empty work only proves the year opens; a year that cannot be opened returns here and
    // leaves the settings untouched.
    if (!withYear(cs, &error, [](QSqlDatabase &) { return true; }))
        return failed(kNoConnection, error);
    Registry config(Registry::Key::ConfigDB);
    config.setValue(ConfigDB::ConnectionString, cs.toString());
    config.setValue(ConfigDB::DbName, name);
    config.sync();
    return done(activatedMessage(name));
}

QString backupFileName(const QString &chosen)
{
    // The last path component, split on either slash: "dir.x/ybak" gives "ybak", which has no dot,
    // so it becomes "dir.x/ybak.Bak"; "dir/y.bak" is kept because it has a dot and ends in "bak"
    // in any case.
    const QString last = chosen.section(QRegularExpression(QStringLiteral("[\\\\/]")), -1);
    if (last.contains(QLatin1Char('.')) && chosen.right(3).toUpper() == QLatin1String("BAK"))
        return chosen;
    return chosen + QStringLiteral(".Bak");
}

QString safetyCopyName(const QString &folder, const QString &name, const QDateTime &now)
{
    // The name carries the time to the second, such as
    // "<name>-before-restore-yyyyMMdd-HHmmss.Bak", and YearNames::ofBackup still reads the year
    // back from it.
    return QDir(folder).filePath(name + QStringLiteral("-before-restore-") +
                                 now.toString(QStringLiteral("yyyyMMdd-HHmmss")) +
                                 QStringLiteral(".Bak"));
}

namespace
{
bool backupYear(const ConnectionString &cs, const QString &file, QString *error)
{
    // A PostgreSQL year is backed up from its connection string alone; a SQLite year needs an open
    // handle, so it goes through withYear.
    if (cs.isPostgres())
        return YearBackup::backupTo(cs, file, error);
    return withYear(cs, error,
                    [&](QSqlDatabase &db) { return YearBackup::backupTo(db, file, error); });
}
} // namespace

Outcome backup(const QString &name, const QString &file)
{
    ConnectionString cs;
    if (!yearConnection(name, &cs))
        return failed(kNoYear);
    // An empty file name fails with no detail, before any connection is opened.
    if (file.isEmpty())
        return failed(kFailed);
    QString error;
    if (!backupYear(cs, file, &error))
        return failed(kFailed, error);
    return done(kDone);
}

namespace
{
enum class YearState { Sound, Missing, Bad };

YearState stateOf(const ConnectionString &cs)
{
    DbFaults::Kind kind = DbFaults::Kind::None;
    if (cs.isSqlite()) {
        kind = YearDatabase::checkSqliteYear(cs.value(QStringLiteral("Data Source")));
    } else {
        // On a server, a database that is not listed counts as missing without being checked; any
        // fault kind other than None or Missing counts as Bad.
        if (!YearDatabase::listServerDatabases(cs).contains(cs.databaseName()))
            return YearState::Missing;
        kind = YearDatabase::checkPostgresYear(cs);
    }
    if (kind == DbFaults::Kind::None)
        return YearState::Sound;
    return kind == DbFaults::Kind::Missing ? YearState::Missing : YearState::Bad;
}

// The year a restore goes to: one of the years, or a missing one the settings or the backup
// file name.
bool restoreTarget(const QString &name, const QString &file, ConnectionString *cs)
{
    const Activation a = activate();
    if (a.connection.isEmpty() || !YearNames::isYearName(name))
        return false;
    // Example: "Ridedu_03" restored from "Ridedu_03.Bak" is accepted even when Ridedu_03 is
    // neither listed nor the settings' missing year.
    if (!a.years.contains(name) && name != a.missing && name != YearNames::ofBackup(file))
        return false;
    *cs = a.connection.withDatabase(name);
    return true;
}
} // namespace

Outcome restore(const QString &name, const QString &file)
{
    // The backup file is checked first, so a wrong path fails before the year is looked at.
    if (!QFileInfo(file).isFile())
        return failed(kNoFile);
    ConnectionString cs;
    if (!restoreTarget(name, file, &cs))
        return failed(kNoYear);
    // Bad and missing years are only looked at, never opened for work: the check reads them.
    const YearState state = stateOf(cs);
    QString error;
    // Nobody's work is thrown away: a year open elsewhere is not restored over. A bad SQLite
    // year is refused by every desk, so none can be working in it.
    if (state == YearState::Sound || (state == YearState::Bad && cs.isPostgres())) {
        const QStringList others = ExclusiveYear::connected(cs, &error);
        if (!others.isEmpty())
            return failed(ExclusiveYear::busyMessage(name, others));
    }
    // The safety copy goes beside a SQLite year's own file; for a server year it goes to the data
    // path.
    const QString folder = cs.isSqlite() ? cs.folder() : activate().dataPath;
    if (!PrivateFiles::makeFolder(folder))
        return failed(kFailed, QStringLiteral("cannot make the folder ") + folder);
    const QString safety = safetyCopyName(folder, name, QDateTime::currentDateTime());
    // A failed copy of a sound year stops the restore, so the year is never overwritten without
    // one.
    if (state == YearState::Sound && !backupYear(cs, safety, &error))
        return failed(kFailed, error);
    if (state == YearState::Bad) {
        // The bad year's bytes, as they are, for whoever wants to look at them later.
        const bool kept = cs.isSqlite()
                              ? QFile::copy(cs.value(QStringLiteral("Data Source")), safety) &&
                                    PrivateFiles::restrict(safety)
                              : backupYear(cs, safety, &error);
        // A bad server year whose copy fails is restored anyway; only a SQLite copy failure stops
        // here.
        if (!kept && cs.isSqlite())
            return failed(kFailed, QStringLiteral("cannot write ") + safety);
    }
    // A missing year gets no safety copy and comes straight here.
    if (!YearBackup::restoreFrom(file, cs, &error))
        return failed(kFailed, error);
    return done(kDone);
}

} // namespace YearTool
