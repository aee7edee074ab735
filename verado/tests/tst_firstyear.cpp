#include "firstyearsetup.h"
#include "registry.h"
#include "users.h"
#include "yeardatabase.h"

#include <QFileInfo>
#include <QtTest>

// Runs against the test's own HOME (set by CTest), with the registry in a temporary file.
class TestFirstYear : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void preparesWhatIsMissing();
    void secondRunChangesNothing();
    void givenUserAndFolder();
    void existingValuesStay();

private:
    std::unique_ptr<QTemporaryDir> m_case;
};

void TestFirstYear::init()
{
    m_case = std::make_unique<QTemporaryDir>();
    Registry::setIniFileForTesting(m_case->filePath(QStringLiteral("Zava.ini")));
}

static bool canLogIn(const QString &file, const QString &name, const QString &password)
{
    bool ok = false;
    {
        QSqlDatabase db = YearDatabase::open(ConnectionString::forSqliteFile(file),
                                             QStringLiteral("check"));
        const auto user = Users::findByName(db, name);
        ok = user && Users::checkPassword(db, user->id, password);
    }
    YearDatabase::close(QStringLiteral("check"));
    return ok;
}

void TestFirstYear::preparesWhatIsMissing()
{
    const QString data = m_case->filePath(QStringLiteral("data"));
    const FirstYearSetup::Result r = FirstYearSetup::run({QString(), QString(), data});
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(r.yearFile, YearDatabase::sqliteFile(data, QStringLiteral("Ridedu")));
    QVERIFY(QFileInfo::exists(r.yearFile));
    Registry config(Registry::Key::ConfigDB);
    QCOMPARE(config.text(ConfigDB::DataBasePath), data);
    QCOMPARE(config.text(ConfigDB::DbName), QStringLiteral("Ridedu"));
    QCOMPARE(ConnectionString::parse(config.text(ConfigDB::ConnectionString)).databaseName(),
             QStringLiteral("Ridedu"));
    QVERIFY(canLogIn(r.yearFile, QStringLiteral("a"), QStringLiteral("1")));
}

void TestFirstYear::secondRunChangesNothing()
{
    const QString data = m_case->filePath(QStringLiteral("data"));
    const FirstYearSetup::Result first = FirstYearSetup::run({QString(), QString(), data});
    QVERIFY(first.ok);
    const QDateTime stamp = QFileInfo(first.yearFile).lastModified();
    QFile ini(Registry::iniFile());
    QVERIFY(ini.open(QIODevice::ReadOnly));
    const QByteArray before = ini.readAll();
    ini.close();

    const FirstYearSetup::Result second = FirstYearSetup::run({QStringLiteral("other"),
                                                               QStringLiteral("pw"), QString()});
    QVERIFY(second.ok);
    QVERIFY(second.made.isEmpty());
    QCOMPARE(second.yearFile, first.yearFile);
    QCOMPARE(QFileInfo(first.yearFile).lastModified(), stamp);
    QVERIFY(ini.open(QIODevice::ReadOnly));
    QCOMPARE(ini.readAll(), before);
    QVERIFY(!canLogIn(first.yearFile, QStringLiteral("other"), QStringLiteral("pw")));
}

void TestFirstYear::givenUserAndFolder()
{
    const QString data = m_case->filePath(QStringLiteral("elsewhere"));
    const FirstYearSetup::Result r =
        FirstYearSetup::run({QStringLiteral("desk"), QStringLiteral("s3cret"), data});
    QVERIFY(r.ok);
    QVERIFY(r.yearFile.startsWith(data));
    QVERIFY(canLogIn(r.yearFile, QStringLiteral("desk"), QStringLiteral("s3cret")));
    QVERIFY(!canLogIn(r.yearFile, QStringLiteral("a"), QStringLiteral("1")));
}

void TestFirstYear::existingValuesStay()
{
    const QString chosen = m_case->filePath(QStringLiteral("chosen"));
    Registry(Registry::Key::ConfigDB).setValue(ConfigDB::DataBasePath, chosen);
    const FirstYearSetup::Result r =
        FirstYearSetup::run({QString(), QString(), m_case->filePath(QStringLiteral("ignored"))});
    QVERIFY(r.ok);
    QCOMPARE(Registry(Registry::Key::ConfigDB).text(ConfigDB::DataBasePath), chosen);
    QVERIFY(r.yearFile.startsWith(chosen));
    QVERIFY(!QFileInfo::exists(m_case->filePath(QStringLiteral("ignored"))));
}

QTEST_GUILESS_MAIN(TestFirstYear)
#include "tst_firstyear.moc"
