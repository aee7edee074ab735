#include "backupcopy.h"
#include "boothdata.h"
#include "dbfaults.h"
#include "paths.h"
#include "sqlexec.h"
#include "testengine.h"
#include "testyear.h"
#include "yeardatabase.h"
#include "yearschema.h"

#include <QDir>
#include <QtTest>

// Every year carries the version of its tables. A year of a newer version is refused, naming
// both versions, and left as it is; an older one is backed up, then brought to this version in
// one transaction; a failed upgrade leaves it as it was.
namespace
{
void setVersion(const QSqlDatabase &db, int version)
{
    if (version == 0 && TestEngine::isPostgres()) {
        SqlExec(db).run(QStringLiteral("drop table SchemaVersion"));
        return;
    }
    YearSchema::stamp(db, version);
}

QString where(const TestYear &year)
{
    return TestEngine::isPostgres() ? year.name() : year.file();
}

// On a server the backups go to the booth's backup folder, which the test's years share.
void forgetUpgradeBackups(const TestYear &year);

QStringList upgradeBackups(const TestYear &year)
{
    const QString folder =
        TestEngine::isPostgres() ? Paths::defaultBackupFolder() : year.folder();
    QStringList out;
    for (const QFileInfo &f : QDir(folder).entryInfoList(
             {year.name() + QStringLiteral("-before-upgrade-*.Bak")}, QDir::Files))
        out << f.absoluteFilePath();
    return out;
}
void forgetUpgradeBackups(const TestYear &year)
{
    for (const QString &f : upgradeBackups(year))
        QFile::remove(f);
}
} // namespace

class TestSchemaVersion : public QObject
{
    Q_OBJECT
private slots:
    void freshYearStamped();
    void versionOnOpen_data();
    void versionOnOpen();
    void failedUpgradeLeavesYear();
};

void TestSchemaVersion::freshYearStamped()
{
    TestYear year;
    QCOMPARE(YearSchema::version(year.db()), YearSchema::kVersion);
}

void TestSchemaVersion::versionOnOpen_data()
{
    QTest::addColumn<int>("stamped");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<bool>("backedUp");

    QTest::newRow("current") << YearSchema::kVersion << true << false;
    QTest::newRow("made before the stamp") << 0 << true << true;
    QTest::newRow("newer") << YearSchema::kVersion + 1 << false << false;
    QTest::newRow("much newer") << YearSchema::kVersion + 40 << false << false;
}

void TestSchemaVersion::versionOnOpen()
{
    QFETCH(int, stamped);
    QFETCH(bool, opens);
    QFETCH(bool, backedUp);

    TestYear year;
    QVERIFY2(year.isValid(), qPrintable(year.error()));
    forgetUpgradeBackups(year);
    setVersion(year.db(), stamped);
    QCOMPARE(YearSchema::version(year.db()), stamped);

    QString error;
    DbFaults::Kind fault = DbFaults::Kind::None;
    bool opened = false;
    {
        QSqlDatabase db = YearDatabase::open(year.connection(), QStringLiteral("desk"), &error,
                                             &fault);
        opened = db.isOpen();
    }
    YearDatabase::close(QStringLiteral("desk"));
    QCOMPARE(opened, opens);
    const QStringList backups = upgradeBackups(year);
    QCOMPARE(backups.size(), backedUp ? 1 : 0);
    if (opens) {
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(YearSchema::version(year.db()), YearSchema::kVersion);
        if (backedUp) {
            // The year as it was, before the upgrade.
            BackupCopy copy(backups.first());
            QVERIFY2(copy.isValid(), qPrintable(copy.error()));
            if (!TestEngine::isPostgres())
                QCOMPARE(YearSchema::version(copy.db()), stamped);
        }
        return;
    }
    QCOMPARE(fault, DbFaults::Kind::NewerVersion);
    QCOMPARE(error,
             DbFaults::newerVersionMessage(stamped, YearSchema::kVersion, where(year)));
    QCOMPARE(YearSchema::version(year.db()), stamped);
    // The booth refuses it the same way, and a restore of it is refused too.
    BoothData booth;
    QVERIFY(!booth.connectTo(year.connection()));
    if (!TestEngine::isPostgres())
        QCOMPARE(YearDatabase::checkSqliteYear(year.file()), DbFaults::Kind::NewerVersion);
    else
        QCOMPARE(YearDatabase::checkPostgresYear(year.connection()),
                 DbFaults::Kind::NewerVersion);
}

void TestSchemaVersion::failedUpgradeLeavesYear()
{
    // An older year whose upgrade fails midway: a table stands where a later index goes.
    TestYear year;
    forgetUpgradeBackups(year);
    setVersion(year.db(), 0);
    SqlExec sql(year.db());
    QVERIFY(sql.run(QStringLiteral("drop index IX_ParDar_PersonSums")));
    QVERIFY(sql.run(QStringLiteral("drop index IX_Mizan_BuyerSums")));
    if (TestEngine::isPostgres()) {
        // The server skips an index whose name is taken: the stamp fails instead, on a view
        // standing where its table goes.
        QVERIFY(sql.run(QStringLiteral("create view SchemaVersion as select 1 as Version")));
    } else {
        QVERIFY(sql.run(QStringLiteral("create table IX_Mizan_BuyerSums (x integer)")));
    }
    QString error;
    DbFaults::Kind fault = DbFaults::Kind::None;
    {
        QSqlDatabase db = YearDatabase::open(year.connection(), QStringLiteral("desk"), &error,
                                             &fault);
        QVERIFY(!db.isOpen());
    }
    YearDatabase::close(QStringLiteral("desk"));
    QVERIFY2(error.startsWith(DbFaults::upgradeFailedMessage(0, YearSchema::kVersion, QString(),
                                                             QString())
                                  .section(QLatin1Char('\n'), 0, 0)),
             qPrintable(error));
    // Nothing of it stayed: no stamp, and the index made before the failure is gone again.
    QCOMPARE(YearSchema::version(year.db()), 0);
    QCOMPARE(upgradeBackups(year).size(), 1);
    const QString indexCount =
        TestEngine::isPostgres()
            ? QStringLiteral("select count(*) from pg_indexes where indexname = "
                             "lower('IX_ParDar_PersonSums')")
            : QStringLiteral("select count(*) from sqlite_master where name = "
                             "'IX_ParDar_PersonSums'");
    QCOMPARE(sql.scalar(indexCount).toInt(), 0);
}

QTEST_GUILESS_MAIN(TestSchemaVersion)
#include "tst_schemaversion.moc"
