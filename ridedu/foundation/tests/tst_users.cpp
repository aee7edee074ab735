#include "passwordhash.h"
#include "prompter.h"
#include "rowset.h"
#include "sqlexec.h"
#include "tdm.h"
#include "testyear.h"
#include "tfrmuser.h"
#include "userrules.h"
#include "users.h"
#include "windowcontext.h"
#include "workingdate.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QToolBar>
#include <QtTest>

namespace
{
void type(const QString &text)
{
    QTest::keyClicks(QApplication::focusWidget(), text);
}
void press(Qt::Key key)
{
    QTest::keyClick(QApplication::focusWidget(), key);
}

bool showActive(QWidget &window)
{
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
}

struct Row {
    QString name;
    QString password;
    bool restricted = false;
};

Row stored(const QSqlDatabase &db, int id)
{
    QSqlQuery q = SqlExec(db).select(
        QStringLiteral("select Name, Password, CanEdit from Pas where Id = ?"), {id});
    if (!q.next())
        return {};
    return {q.value(0).toString(), q.value(1).toString(), q.value(2).toBool()};
}

int idOf(const QSqlDatabase &db, const QString &typedName)
{
    const auto user = Users::findByName(db, typedName);
    return user ? user->id : 0;
}

// A year with the manager "a" (password "1"), the users window open for the given user.
struct UsersSetup {
    TestYear year;
    TDm dm;
    WorkingDate date;
    ScriptedPrompter prompter;
    WindowContext context;
    int manager = 0;

    UsersSetup()
    {
        Users::addUser(year.db(), QStringLiteral("a"), QStringLiteral("1"), false);
        manager = idOf(year.db(), QStringLiteral("a"));
        dm.connectTo(year.connection());
        date.set(QStringLiteral("03/09/15"));
        dm.openShared(date.text());
        context.dm = &dm;
        context.workingDate = &date;
        context.prompter = &prompter;
    }
    int addUser(const QString &name, const QString &password, bool restricted)
    {
        Users::addUser(year.db(), name, password, restricted);
        return idOf(year.db(), name);
    }
};

// No box of the window holds the stored hash or the password itself.
void verifyNothingShows(const TFrmUser &window, const QSqlDatabase &db, const QString &password)
{
    QSqlQuery q = SqlExec(db).select(QStringLiteral("select Password from Pas"));
    QStringList secrets{password};
    while (q.next())
        secrets << q.value(0).toString();
    for (const QLineEdit *box : window.findChildren<QLineEdit *>()) {
        for (const QString &secret : secrets)
            QVERIFY2(!box->text().contains(secret), qPrintable(box->objectName()));
    }
    QVERIFY(window.EditPassword->text().isEmpty());
}
} // namespace

class TestUsers : public QObject
{
    Q_OBJECT
private slots:
    void newUserGetsOneInFrontAndKeepsIt();
    void refusedSavesKeepTheRowAndTheWindow_data();
    void refusedSavesKeepTheRowAndTheWindow();
    void f5TwiceLeavesTheUserAsBefore();
    void storedPasswordNeverShows();
    void restrictedUserSeesOnlyOwnRow();
};

void TestUsers::newUserGetsOneInFrontAndKeepsIt()
{
    UsersSetup s;
    TFrmUser window(s.context);
    window.setCurrentUserId(s.manager);
    QVERIFY(showActive(window));
    QCOMPARE(window.DBEditName->text(), QStringLiteral("1a")); // the stored name, as shown
    QVERIFY(window.ToolBar1->isVisible());

    window.ActNew->trigger();
    QCOMPARE(QApplication::focusWidget(), window.DBEditName);
    type(QStringLiteral("desk"));
    press(Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), window.EditPassword);
    type(QStringLiteral("pw1"));
    window.ActSave->trigger();

    QVERIFY(s.prompter.messages().isEmpty());
    const int desk = idOf(s.year.db(), QStringLiteral("desk")); // logs in as "desk"
    QVERIFY(desk > 0);
    QCOMPARE(stored(s.year.db(), desk).name, QStringLiteral("1desk"));
    QVERIFY(Users::checkPassword(s.year.db(), desk, QStringLiteral("pw1")));
    QCOMPARE(window.DBEditName->text(), QStringLiteral("1desk"));

    // A new password later: the name box shows "1desk" and is stored as shown.
    window.EditPassword->setFocus();
    type(QStringLiteral("pw2"));
    window.ActSave->trigger();
    QCOMPARE(stored(s.year.db(), desk).name, QStringLiteral("1desk"));
    QVERIFY(Users::checkPassword(s.year.db(), desk, QStringLiteral("pw2")));
    QVERIFY(!Users::checkPassword(s.year.db(), desk, QStringLiteral("pw1")));

    // An empty password box keeps the password.
    window.DBEditName->setFocus();
    window.DBEditName->selectAll();
    type(QStringLiteral("1desk2"));
    window.ActSave->trigger();
    QCOMPARE(stored(s.year.db(), desk).name, QStringLiteral("1desk2"));
    QVERIFY(Users::checkPassword(s.year.db(), desk, QStringLiteral("pw2")));
}

void TestUsers::refusedSavesKeepTheRowAndTheWindow_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");
    QTest::newRow("no name") << ""
                             << "x" << UserRules::kEnterName;
    QTest::newRow("no password") << "desk"
                                 << "" << UserRules::kEnterPassword;
    QTest::newRow("name of another user") << "a"
                                          << "x" << UserRules::kNameTaken;
}

void TestUsers::refusedSavesKeepTheRowAndTheWindow()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, message);
    UsersSetup s;
    TFrmUser window(s.context);
    window.setCurrentUserId(s.manager);
    QVERIFY(showActive(window));
    window.ActNew->trigger();
    type(name);
    window.EditPassword->setFocus();
    type(password);
    press(Qt::Key_Escape); // closing saves first; a refused save keeps what was typed

    QCOMPARE(s.prompter.texts(), QStringList{message});
    QVERIFY(window.isVisible());
    QCOMPARE(s.dm.ADOTbUser->state(), RowSet::State::Insert);
    QCOMPARE(window.DBEditName->text(), name);
    QCOMPARE(SqlExec(s.year.db()).scalar(QStringLiteral("select count(*) from Pas")).toInt(), 1);
    window.ActCancel->trigger();
    QCOMPARE(window.DBEditName->text(), QStringLiteral("1a"));
}

void TestUsers::f5TwiceLeavesTheUserAsBefore()
{
    UsersSetup s;
    const int desk = s.addUser(QStringLiteral("desk"), QStringLiteral("pw"), false);
    const Row before = stored(s.year.db(), desk);
    TFrmUser window(s.context);
    window.setCurrentUserId(s.manager);
    QVERIFY(showActive(window));
    window.ActNext->trigger();
    QCOMPARE(window.DBEditName->text(), QStringLiteral("1desk"));

    press(Qt::Key_F5);
    Row after = stored(s.year.db(), desk);
    QVERIFY(after.restricted);
    QCOMPARE(after.name, before.name);
    QVERIFY(window.DBCheckBoxCanEdit->isChecked());
    QCOMPARE(s.dm.ADOTbUser->state(), RowSet::State::Browse); // saved at once

    press(Qt::Key_F5);
    after = stored(s.year.db(), desk);
    QCOMPARE(after.restricted, before.restricted);
    QCOMPARE(after.name, before.name);
    QCOMPARE(after.password, before.password);
    QVERIFY(s.prompter.messages().isEmpty());
}

void TestUsers::storedPasswordNeverShows()
{
    UsersSetup s;
    s.addUser(QStringLiteral("desk"), QStringLiteral("pw"), false);
    TFrmUser window(s.context);
    window.setCurrentUserId(s.manager);
    QVERIFY(showActive(window));
    verifyNothingShows(window, s.year.db(), QStringLiteral("pw"));
    window.ActNext->trigger();
    verifyNothingShows(window, s.year.db(), QStringLiteral("pw"));

    window.EditPassword->setFocus();
    type(QStringLiteral("secret9"));
    window.ActSave->trigger();
    verifyNothingShows(window, s.year.db(), QStringLiteral("secret9"));
    QVERIFY(PasswordHash::isHash(stored(s.year.db(), idOf(s.year.db(), "desk")).password));
    window.ActPrior->trigger();
    window.ActNext->trigger();
    verifyNothingShows(window, s.year.db(), QStringLiteral("secret9"));
}

void TestUsers::restrictedUserSeesOnlyOwnRow()
{
    UsersSetup s;
    const int desk = s.addUser(QStringLiteral("desk"), QStringLiteral("pw"), true);
    s.addUser(QStringLiteral("zed"), QStringLiteral("pw"), false);
    TFrmUser window(s.context);
    window.setCurrentUserId(desk);
    s.dm.ADOTbUser->first(); // the window must move to the user's own row
    QVERIFY(showActive(window));

    QVERIFY(window.restrictedView());
    QCOMPARE(window.DBEditName->text(), QStringLiteral("1desk"));
    QVERIFY(!window.ToolBar1->isVisible());
    QVERIFY(window.ToolBar2->isVisible());
    QVERIFY(!window.DBCheckBoxCanEdit->isVisible());
    for (QAction *a : {window.ActNew, window.ActPrior, window.ActNext, window.ActRestrict})
        QVERIFY(!a->isEnabled());
    press(Qt::Key_F5); // may not lift their own restriction
    QVERIFY(stored(s.year.db(), desk).restricted);

    // Their name and password they may change; closing the window saves them.
    window.DBEditName->setFocus();
    window.DBEditName->selectAll();
    type(QStringLiteral("1desk7"));
    window.EditPassword->setFocus();
    type(QStringLiteral("new"));
    press(Qt::Key_Escape);
    QVERIFY(!window.isVisible());
    QCOMPARE(stored(s.year.db(), desk).name, QStringLiteral("1desk7"));
    QVERIFY(stored(s.year.db(), desk).restricted);
    QVERIFY(Users::checkPassword(s.year.db(), desk, QStringLiteral("new")));
}

QTEST_MAIN(TestUsers)
#include "tst_users.moc"
