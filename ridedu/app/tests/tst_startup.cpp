/*
 * Runs the whole start sequence against a test year, with keystrokes fed into the login window by
 * a zero-delay timer while run() blocks. A completed login must show the typed date, the
 * configured year name and the user, and load only that day's waybill. A cancelled login must
 * leave the registry file byte-for-byte unchanged and the Pas table empty.
 */
#include "boothdata.h"
#include "dateedit.h"
#include "loginwindow.h"
#include "mainwindow.h"
#include "prompter.h"
#include "registry.h"
#include "sqlexec.h"
#include "startupsequence.h"
#include "testyear.h"
#include "users.h"

#include <QImage>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

// The whole start: login by keys, splash, data module, main window.
class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void loginOpensTheWorkingDay();
    void cancelledLoginChangesNothing();
};

namespace
{
// Polls up to 100 times, 20 ms apart, for the login to be the active modal widget. It returns null
// if the login never appears, which the caller's QVERIFY reports.
LoginWindow *waitForLogin()
{
    for (int i = 0; i < 100; ++i) {
        auto *login = qobject_cast<LoginWindow *>(QApplication::activeModalWidget());
        if (login && QTest::qWaitForWindowActive(login))
            return login;
        QTest::qWait(20);
    }
    return nullptr;
}
} // namespace

void TestStartup::loginOpensTheWorkingDay()
{
    TestYear year;
    QVERIFY(year.isValid());
    Registry config(Registry::Key::ConfigDB);
    config.setValue(ConfigDB::ConnectionString, year.connection().toString());
    config.setValue(ConfigDB::DbName, QStringLiteral("Ridedu"));
    QVERIFY(Users::addUser(year.db(), QStringLiteral("desk"), QStringLiteral("pw"), false));
    // A picture, so the main window does not open the settings to ask for a folder.
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QVERIFY(picture.save(year.folder() + QStringLiteral("/a.jpg")));
    Registry zava(Registry::Key::Zava);
    zava.setValue(QStringLiteral("PicturePath"), year.folder());
    zava.setValue(QStringLiteral("Time"), 10);
    SqlExec sql(year.db());
    // Two waybills on different days; only the one on the typed day must reach the data module,
    // giving a count of 1.
    sql.run(QStringLiteral("insert into Barnameh (DateR) values ('03/09/15')"));
    sql.run(QStringLiteral("insert into Barnameh (DateR) values ('03/09/14')"));

    ScriptedPrompter prompter;
    StartupSequence startup(prompter);
    QTimer::singleShot(0, [] {
        LoginWindow *login = waitForLogin();
        QVERIFY(login);
        QTest::keyClicks(login->m_dateBox, QStringLiteral("030915"));
        QTest::keyClick(login->m_dateBox, Qt::Key_Return);
        QTest::keyClicks(login->m_userBox, QStringLiteral("desk"));
        QTest::keyClick(login->m_userBox, Qt::Key_Return);
        QTest::keyClicks(login->m_passwordBox, QStringLiteral("pw"));
        QTest::keyClick(login->m_passwordBox, Qt::Key_Return);
    });
    QVERIFY(startup.run());
    MainWindow *main = startup.mainWindow();
    QVERIFY(main->isVisible());
    QCOMPARE(main->m_workingDateButton->text(), QStringLiteral("03/09/15"));
    QCOMPARE(main->m_activeYearButton->text(), QStringLiteral("Ridedu"));
    QVERIFY(main->currentUser());
    QCOMPARE(main->currentUser()->typedName, QStringLiteral("desk"));
    QCOMPARE(startup.dataModule()->waybills->count(), 1);
    // A completed start must record the database path in the configuration.
    QVERIFY(!config.text(ConfigDB::DataBasePath).isEmpty());
    // A no-op quit function, so the window closing at teardown does not end the test process.
    main->setQuitFunction([] {});
}

void TestStartup::cancelledLoginChangesNothing()
{
    TestYear year;
    Registry config(Registry::Key::ConfigDB);
    config.setValue(ConfigDB::ConnectionString, year.connection().toString());
    // Synced so the file on disk already holds the connection string before its bytes are taken as
    // the baseline.
    config.sync();
    QFile ini(Registry::iniFile());
    QVERIFY(ini.open(QIODevice::ReadOnly));
    const QByteArray before = ini.readAll();
    ini.close();

    ScriptedPrompter prompter;
    StartupSequence startup(prompter);
    QTimer::singleShot(0, [] {
        LoginWindow *login = waitForLogin();
        QVERIFY(login);
        QTest::keyClick(login, Qt::Key_Escape);
    });
    QVERIFY(!startup.run());
    QVERIFY(ini.open(QIODevice::ReadOnly));
    QCOMPARE(ini.readAll(), before);
    // No rows in Pas shows the cancelled login wrote nothing to the database.
    QCOMPARE(SqlExec(year.db()).scalar(QStringLiteral("select count(*) from Pas")).toInt(), 0);
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
