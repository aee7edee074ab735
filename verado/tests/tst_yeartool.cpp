/*
 * Qt tests for YearTool's activation, year switching, backup and restore, each run against a fresh
 * TestYear. Settings go through Registry under the ConfigDB key, so a test first points
 * ConnectionString at the test year before calling YearTool, and also DataBasePath when it backs
 * up or restores. The helpers tel and setTel read and write the Tel column of one Person row. That
 * value is the marker showing whether a restore brought back the backed-up data.
 */
#include "registry.h"
#include "sqlexec.h"
#include "testengine.h"
#include "testyear.h"
#include "yeardatabase.h"
#include "yeartool.h"

#include <QDir>
#include <QtTest>

namespace
{
// Uses its own connection with a unique name so it never clashes with the test year's connection.
// The handle lives in an inner block so it is released before YearDatabase::close is called by
// name.
QString tel(const ConnectionString &cs)
{
    const QString conn = QStringLiteral("tel-") + QUuid::createUuid().toString();
    QString out;
    {
        QSqlDatabase db = YearDatabase::open(cs, conn);
        out = SqlExec(db).scalar("select Tel from Person where NoPerson = 1").toString();
    }
    YearDatabase::close(conn);
    return out;
}

void setTel(const ConnectionString &cs, const QString &value)
{
    const QString conn = QStringLiteral("tel-") + QUuid::createUuid().toString();
    {
        QSqlDatabase db = YearDatabase::open(cs, conn);
        SqlExec(db).run("update Person set Tel = ? where NoPerson = 1", {value});
    }
    YearDatabase::close(conn);
}
} // namespace

class TestYearTool : public QObject
{
    Q_OBJECT
private slots:
    void activationWritesOnlyMissingSettings();
    void configuredConnectionIsKept();
    void useWritesTheSettings();
    void useRefusesAMissingYear();
    void backupFileName_data();
    void backupFileName();
    void backupAndRestoreRoundTrip();
    void badRestoreFileLeavesTheYear();
    void restoreRefusedWhileTheYearIsOpen();
    void serverPutRightAfterAnEndedCreation();
};

void TestYearTool::activationWritesOnlyMissingSettings()
{
    TestYear year;
    QVERIFY(year.isValid());
    Registry config(Registry::Key::ConfigDB);
    // A fresh TestYear leaves the connection setting unset, so activate must write it: an SQLite
    // connection to a database named Ridedu, plus a data path that it also returns.
    QVERIFY(!config.contains(ConfigDB::ConnectionString));
    const YearTool::Activation a = YearTool::activate();
    QVERIFY(!config.text(ConfigDB::DataBasePath).isEmpty());
    QCOMPARE(a.dataPath, config.text(ConfigDB::DataBasePath));
    QVERIFY(ConnectionString::parse(config.text(ConfigDB::ConnectionString)).isSqlite());
    QCOMPARE(ConnectionString::parse(config.text(ConfigDB::ConnectionString)).databaseName(),
             QStringLiteral("Ridedu"));
    // The default folder holds no year yet.
    QVERIFY(!a.ok);
    QCOMPARE(a.message, YearTool::kNoFiles);
}

void TestYearTool::configuredConnectionIsKept()
{
    TestYear year;
    QVERIFY(year.isValid());
    Registry config(Registry::Key::ConfigDB);
    // A configured connection that points at a missing file is kept as it is, even though activate
    // fails with kNoFiles.
    const QString unreachable = ConnectionString::forSqliteFile("/nowhere/Ridedu.sqlite").toString();
    config.setValue(ConfigDB::ConnectionString, unreachable);
    const YearTool::Activation a = YearTool::activate();
    QVERIFY(!a.ok);
    QCOMPARE(a.message, YearTool::kNoFiles);
    QCOMPARE(config.text(ConfigDB::ConnectionString), unreachable);

    // Once the setting points at the real year and a second year exists, activate lists both in
    // order and proposes Ridedu_02.
    config.setValue(ConfigDB::ConnectionString, year.connection().toString());
    QVERIFY(year.addYear("Ridedu_01"));
    const YearTool::Activation b = YearTool::activate();
    QVERIFY(b.ok);
    QCOMPARE(b.years, QStringList({year.name(), "Ridedu_01"}));
    QCOMPARE(b.nextName, QStringLiteral("Ridedu_02"));
}

void TestYearTool::useWritesTheSettings()
{
    TestYear year;
    QVERIFY(year.isValid());
    QVERIFY(year.addYear("Ridedu_01"));
    Registry config(Registry::Key::ConfigDB);
    config.setValue(ConfigDB::ConnectionString, year.connection().toString());
    // Ridedu_01 is used twice, so switching to the year already active must succeed too. The base
    // year then switches back. Each time, DbName and a connection carrying that database name are
    // written.
    for (const QString &name : {QStringLiteral("Ridedu_01"), QStringLiteral("Ridedu_01"), year.name()}) {
        const YearTool::Outcome o = YearTool::use(name);
        QVERIFY2(o.ok, qPrintable(o.message + o.detail));
        QCOMPARE(o.message, YearTool::activatedMessage(name));
        QCOMPARE(config.text(ConfigDB::DbName), name);
        QCOMPARE(config.text(ConfigDB::ConnectionString),
                 year.connection().withDatabase(name).toString());
        QCOMPARE(YearTool::activeName(), name);
    }
    // On Postgres the extra year is a separate server database, so it is dropped explicitly.
    if (TestEngine::isPostgres())
        YearDatabase::dropPostgresYear(year.connection(), "Ridedu_01");
}

void TestYearTool::useRefusesAMissingYear()
{
    TestYear year;
    QVERIFY(year.isValid());
    Registry config(Registry::Key::ConfigDB);
    config.setValue(ConfigDB::ConnectionString, year.connection().toString());
    // Ridedu_05 was never made, so use refuses with kNoYear and leaves both settings untouched:
    // the connection is unchanged and no DbName is written.
    const YearTool::Outcome o = YearTool::use("Ridedu_05");
    QVERIFY(!o.ok);
    QCOMPARE(o.message, YearTool::kNoYear);
    QCOMPARE(config.text(ConfigDB::ConnectionString), year.connection().toString());
    QVERIFY(!config.contains(ConfigDB::DbName));
}

void TestYearTool::backupFileName_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("file");
    // The .Bak extension is added unless the name already ends in it, in any letter case. A dot in
    // a folder name or a different extension does not count.
    QTest::newRow("no extension") << "D:\\Y" << "D:\\Y.Bak";
    QTest::newRow("small letters") << "D:\\Y.bak" << "D:\\Y.bak";
    QTest::newRow("capitals") << "/home/b/Y.BAK" << "/home/b/Y.BAK";
    QTest::newRow("dot in the folder only") << "D:\\a.b\\YBak" << "D:\\a.b\\YBak.Bak";
    QTest::newRow("other extension") << "/home/b/y.txt" << "/home/b/y.txt.Bak";
}

void TestYearTool::backupFileName()
{
    QFETCH(QString, chosen);
    QFETCH(QString, file);
    QCOMPARE(YearTool::backupFileName(chosen), file);
}

void TestYearTool::backupAndRestoreRoundTrip()
{
    TestYear year;
    QVERIFY(year.isValid());
    Registry(Registry::Key::ConfigDB).setValue(ConfigDB::ConnectionString, year.connection().toString());
    Registry(Registry::Key::ConfigDB).setValue(ConfigDB::DataBasePath, year.folder());
    // The test year's own connection is closed (false means it is not reopened). Left open, the
    // year would count as in use and restore would refuse, as restoreRefusedWhileTheYearIsOpen
    // shows.
    QSqlDatabase::database(year.connectionName(), false).close();
    // Tel is set to one marker before the backup and to another after it. Reading back the first
    // marker after the restore proves the file replaced the live data.
    setTel(year.connection(), "backed up");
    const QString file = QDir(year.folder()).filePath("copy.Bak");
    YearTool::Outcome o = YearTool::backup(year.name(), file);
    QVERIFY2(o.ok, qPrintable(o.detail));
    QCOMPARE(o.message, YearTool::kDone);
    setTel(year.connection(), "changed");

    o = YearTool::restore(year.name(), file);
    QVERIFY2(o.ok, qPrintable(o.message + o.detail));
    QCOMPARE(o.message, YearTool::kDone);
    QCOMPARE(tel(year.connection()), QStringLiteral("backed up"));
    // The year as it was before the restore is kept beside the years, dated.
    const QStringList safety =
        QDir(year.folder()).entryList({year.name() + "-before-restore-*.Bak"}, QDir::Files);
    // Exactly one dated safety copy, named after the year with -before-restore-, must appear in
    // the year folder.
    QCOMPARE(safety.size(), 1);
}

void TestYearTool::badRestoreFileLeavesTheYear()
{
    TestYear year;
    QVERIFY(year.isValid());
    Registry(Registry::Key::ConfigDB).setValue(ConfigDB::ConnectionString, year.connection().toString());
    Registry(Registry::Key::ConfigDB).setValue(ConfigDB::DataBasePath, year.folder());
    QSqlDatabase::database(year.connectionName(), false).close();
    setTel(year.connection(), "kept");
    const QString bad = QDir(year.folder()).filePath("bad.Bak");
    QFile f(bad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // These bytes are not a database. Restore must fail with kFailed and leave the marker alone,
    // while a path that does not exist gives kNoFile instead.
    f.write("not a year at all");
    f.close();
    YearTool::Outcome o = YearTool::restore(year.name(), bad);
    QVERIFY(!o.ok);
    QCOMPARE(o.message, YearTool::kFailed);
    QCOMPARE(tel(year.connection()), QStringLiteral("kept"));
    o = YearTool::restore(year.name(), QDir(year.folder()).filePath("missing.Bak"));
    QCOMPARE(o.message, YearTool::kNoFile);
}

void TestYearTool::restoreRefusedWhileTheYearIsOpen()
{
    TestYear year;
    QVERIFY(year.isValid());
    Registry(Registry::Key::ConfigDB).setValue(ConfigDB::ConnectionString, year.connection().toString());
    Registry(Registry::Key::ConfigDB).setValue(ConfigDB::DataBasePath, year.folder());
    // Writing through year.db() keeps the year's own connection open, standing for another program
    // working in the year.
    SqlExec(year.db()).run("update Person set Tel = 'typing' where NoPerson = 1");
    const QString file = QDir(year.folder()).filePath("copy.Bak");
    QVERIFY(YearTool::backup(year.name(), file).ok);
    const YearTool::Outcome o = YearTool::restore(year.name(), file);
    QVERIFY(!o.ok);
    // The refusal text must say the year is open elsewhere. On Postgres it must also name who has
    // it open, which the test detects by an @.
    QVERIFY2(o.message.contains(QStringLiteral("در برنامه ديگري باز است")), qPrintable(o.message));
    if (TestEngine::isPostgres())
        QVERIFY2(o.message.contains(QLatin1Char('@')), qPrintable(o.message)); // who it is
    // The other program goes on working in the same year.
    QVERIFY(SqlExec(year.db()).run("update Person set Tel = 'still here' where NoPerson = 1"));
    QCOMPARE(SqlExec(year.db()).scalar("select Tel from Person where NoPerson = 1").toString(),
             QStringLiteral("still here"));
}

void TestYearTool::serverPutRightAfterAnEndedCreation()
{
    // Only a server has a database that can be closed to connections and a half-built copy beside
    // it.
    if (!TestEngine::isPostgres())
        QSKIP("a case of the server");
    TestYear year;
    QVERIFY(year.isValid());
    Registry(Registry::Key::ConfigDB).setValue(ConfigDB::ConnectionString, year.connection().toString());
    QSqlDatabase::database(year.connectionName(), false).close();
    // A creation ended midway: the year closed to the desks, a half-built copy beside it.
    QVERIFY(YearDatabase::createServerDatabase(year.connection(), "creating_0123_Ridedu_01"));
    const QString conn = QStringLiteral("server-test");
    {
        QSqlDatabase server = YearDatabase::openServer(year.connection(), conn);
        // The year is closed to new connections by hand. Activate must open it again and remove
        // the creating_ copy, which the pg_database flag and the database list then confirm.
        QVERIFY(SqlExec(server).run(QStringLiteral("ALTER DATABASE \"%1\" ALLOW_CONNECTIONS false")
                                        .arg(year.name())));
        YearTool::activate();
        QVERIFY(SqlExec(server)
                    .scalar("select datallowconn from pg_database where datname = ?", {year.name()})
                    .toBool());
    }
    YearDatabase::close(conn);
    QVERIFY(!YearDatabase::listServerDatabases(year.connection()).contains("creating_0123_Ridedu_01"));
}

QTEST_GUILESS_MAIN(TestYearTool)
#include "tst_yeartool.moc"
