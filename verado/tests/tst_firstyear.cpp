/*
 * Calls FirstYearSetup::run directly, each test in a fresh temporary folder and ini file. A first
 * run makes the SQLite year, the settings and a default user. A second run touches neither the
 * year file nor the ini. A given user and folder are used as given, and a folder already in
 * settings wins over the option. With PostgreSQL, the server year is made once and later desks
 * only point at it.
 */
#include "firstyearsetup.h"
#include "registry.h"
#include "testengine.h"
#include "users.h"
#include "yeardatabase.h"

#include <QFileInfo>
#include <QtTest>

// Runs against the test's own HOME (set by CTest), with the registry in a temporary file.
namespace
{
FirstYearSetup::Options options(const QString &user, const QString &password, const QString &path)
{
    FirstYearSetup::Options o;
    o.userName = user;
    o.password = password;
    o.dataBasePath = path;
    return o;
}
} // namespace

class TestFirstYear : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void preparesWhatIsMissing();
    void secondRunChangesNothing();
    void givenUserAndFolder();
    void existingValuesStay();
    void serverYearMadeOnce();

private:
    // Replaced in each init(), which removes the previous test's folder.
    std::unique_ptr<QTemporaryDir> m_case;
};

// QtTest calls this before every test function, so no test sees another's settings.
void TestFirstYear::init()
{
    m_case = std::make_unique<QTemporaryDir>();
    Registry::setIniFileForTesting(m_case->filePath(QStringLiteral("Zava.ini")));
}

// Declared ahead so the file overload can use the connection overload defined below it.
static bool canLogIn(const ConnectionString &year, const QString &name, const QString &password);
static bool canLogIn(const QString &file, const QString &name, const QString &password)
{
    return canLogIn(ConnectionString::forSqliteFile(file), name, password);
}

static bool canLogIn(const ConnectionString &year, const QString &name, const QString &password)
{
    bool ok = false;
    {
        QSqlDatabase db = YearDatabase::open(year, QStringLiteral("check"));
        const auto user = Users::findByName(db, name);
        // Both checks are needed: the name must exist and the password must match.
        ok = user && Users::checkPassword(db, user->id, password);
    }
    YearDatabase::close(QStringLiteral("check"));
    return ok;
}

void TestFirstYear::preparesWhatIsMissing()
{
    const QString data = m_case->filePath(QStringLiteral("data"));
    // Empty user and password create the default user "a" with password "1", as checked below.
    const FirstYearSetup::Result r = FirstYearSetup::run(options(QString(), QString(), data));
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
    const FirstYearSetup::Result first = FirstYearSetup::run(options(QString(), QString(), data));
    QVERIFY(first.ok);
    // The year file's timestamp and the ini bytes are captured to prove the second run writes
    // nothing.
    const QDateTime stamp = QFileInfo(first.yearFile).lastModified();
    QFile ini(Registry::iniFile());
    QVERIFY(ini.open(QIODevice::ReadOnly));
    const QByteArray before = ini.readAll();
    ini.close();

    // The new credentials are ignored once a year exists: "other" cannot log in.
    const FirstYearSetup::Result second = FirstYearSetup::run(options(QStringLiteral("other"),
                                                               QStringLiteral("pw"), QString()));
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
        FirstYearSetup::run(options(QStringLiteral("desk"), QStringLiteral("s3cret"), data));
    QVERIFY(r.ok);
    QVERIFY(r.yearFile.startsWith(data));
    QVERIFY(canLogIn(r.yearFile, QStringLiteral("desk"), QStringLiteral("s3cret")));
    // A given user replaces the default one; "a"/"1" is not created.
    QVERIFY(!canLogIn(r.yearFile, QStringLiteral("a"), QStringLiteral("1")));
}

// A folder already in settings beats the option, and the option's folder is never created.
void TestFirstYear::existingValuesStay()
{
    const QString chosen = m_case->filePath(QStringLiteral("chosen"));
    Registry(Registry::Key::ConfigDB).setValue(ConfigDB::DataBasePath, chosen);
    const FirstYearSetup::Result r =
        FirstYearSetup::run(options(QString(), QString(), m_case->filePath(QStringLiteral("ignored"))));
    QVERIFY(r.ok);
    QCOMPARE(Registry(Registry::Key::ConfigDB).text(ConfigDB::DataBasePath), chosen);
    QVERIFY(r.yearFile.startsWith(chosen));
    QVERIFY(!QFileInfo::exists(m_case->filePath(QStringLiteral("ignored"))));
}

void TestFirstYear::serverYearMadeOnce()
{
    // Several desks: the year is made on the server once, and each desk's settings point at it.
    if (!TestEngine::isPostgres())
        QSKIP("needs the test's PostgreSQL server");
    const ConnectionString server = TestEngine::server();
    FirstYearSetup::Options o = options(QStringLiteral("desk"), QStringLiteral("s3cret"),
                                        m_case->filePath(QStringLiteral("data")));
    // The server's host, port and role come from TestEngine's connection string.
    o.pgHost = server.value(QStringLiteral("Host"));
    o.pgPort = server.value(QStringLiteral("Port")).toInt();
    o.pgUser = server.value(QStringLiteral("User ID"));
    const FirstYearSetup::Result first = FirstYearSetup::run(o);
    QVERIFY2(first.ok, qPrintable(first.error));
    QCOMPARE(first.yearFile, QStringLiteral("Ridedu"));

    Registry config(Registry::Key::ConfigDB);
    const ConnectionString written =
        ConnectionString::parse(config.text(ConfigDB::ConnectionString));
    // The written connection names the role but holds no password.
    QVERIFY(written.isPostgres());
    QCOMPARE(written.databaseName(), QStringLiteral("Ridedu"));
    QCOMPARE(written.value(QStringLiteral("User ID")), o.pgUser);
    QVERIFY(!written.toString().contains(QStringLiteral("Password"), Qt::CaseInsensitive));
    QCOMPARE(config.text(ConfigDB::DbName), QStringLiteral("Ridedu"));
    QVERIFY(YearDatabase::listYears(written).contains(QStringLiteral("Ridedu")));
    QVERIFY(canLogIn(written, QStringLiteral("desk"), QStringLiteral("s3cret")));

    // Another desk runs the same command: the year is there, nothing is made again.
    Registry::setIniFileForTesting(m_case->filePath(QStringLiteral("second desk.ini")));
    const FirstYearSetup::Result second = FirstYearSetup::run(o);
    QVERIFY2(second.ok, qPrintable(second.error));
    QVERIFY(!second.made.join(u' ').contains(QStringLiteral("PostgreSQL year")));
    YearDatabase::dropPostgresYear(written, QStringLiteral("Ridedu"));
}

QTEST_GUILESS_MAIN(TestFirstYear)
#include "tst_firstyear.moc"
