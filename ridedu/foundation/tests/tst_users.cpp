/*
 * Drives the users window through simulated keys and actions, then checks what the `Pas` table
 * holds afterwards. Each test builds a `UsersSetup` (a year, booth, date and prompter wired into a
 * `WindowContext`), opens a `UsersWindow` for one user and waits until it is active. Typing goes
 * to whichever widget has focus, so the window must be active first. Results are read straight
 * from `Pas` through `stored` and `idOf`, and the prompter's collected messages show whether any
 * save was refused.
 */
#include "boothdata.h"
#include "passwordhash.h"
#include "prompter.h"
#include "rowset.h"
#include "sqlexec.h"
#include "testyear.h"
#include "userrules.h"
#include "users.h"
#include "userswindow.h"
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
    // Keys go to the current focus widget, so the caller must have moved focus to the intended box
    // beforehand.
    QTest::keyClicks(QApplication::focusWidget(), text);
}
void press(Qt::Key key)
{
    QTest::keyClick(QApplication::focusWidget(), key);
}

// Typed keys only land in the window once it has focus, so tests fail early here if it never
// becomes active.
bool showActive(QWidget &window)
{
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
}

// One `Pas` row as read back; `restricted` holds the `CanEdit` column converted to bool.
struct Row {
    QString name;
    QString password;
    bool restricted = false;
};

Row stored(const QSqlDatabase &db, int id)
{
    QSqlQuery q = SqlExec(db).select(
        QStringLiteral("select Name, Password, CanEdit from Pas where Id = ?"), {id});
    // An unknown id gives a default `Row`: empty name and password, `restricted` false.
    if (!q.next())
        return {};
    return {q.value(0).toString(), q.value(1).toString(), q.value(2).toBool()};
}

int idOf(const QSqlDatabase &db, const QString &typedName)
{
    const auto user = Users::findByName(db, typedName);
    // Returns 0 when no user matches the typed name, which is why tests check the id is above 0.
    return user ? user->id : 0;
}

// A year with the manager "a" (password "1"), the users window open for the given user.
struct UsersSetup {
    // The members are built in declaration order, and the booth connects to the year's connection,
    // so `year` must come first. `context` keeps raw pointers into this struct, so each test
    // declares its window after `s` so that the window is destroyed first.
    TestYear year;
    BoothData booth;
    WorkingDate date;
    ScriptedPrompter prompter;
    WindowContext context;
    int manager = 0;

    UsersSetup()
    {
        // The manager is unrestricted, and at the start it is the only row in `Pas`.
        Users::addUser(year.db(), QStringLiteral("a"), QStringLiteral("1"), false);
        manager = idOf(year.db(), QStringLiteral("a"));
        booth.connectTo(year.connection());
        // The booth is opened with this date's text, so the date must be set before `openShared`.
        date.set(QStringLiteral("03/09/15"));
        booth.openShared(date.text());
        context.booth = &booth;
        context.workingDate = &date;
        context.prompter = &prompter;
    }
    int addUser(const QString &name, const QString &password, bool restricted)
    {
        // Returns the new user's id, found by the same typed name, or 0 if the add did not produce
        // a row.
        Users::addUser(year.db(), name, password, restricted);
        return idOf(year.db(), name);
    }
};

// No box of the window holds the stored hash or the password itself.
void verifyNothingShows(const UsersWindow &window, const QSqlDatabase &db, const QString &password)
{
    // Both the plain password and every stored hash count as secrets. No line edit in the window
    // may contain any of them.
    QSqlQuery q = SqlExec(db).select(QStringLiteral("select Password from Pas"));
    QStringList secrets{password};
    while (q.next())
        secrets << q.value(0).toString();
    for (const QLineEdit *box : window.findChildren<QLineEdit *>()) {
        for (const QString &secret : secrets)
            QVERIFY2(!box->text().contains(secret), qPrintable(box->objectName()));
    }
    // The password box must be empty even just after a save, not only when a row is first shown.
    QVERIFY(window.m_passwordBox->text().isEmpty());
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
    UsersWindow window(s.context);
    window.setCurrentUserId(s.manager);
    QVERIFY(showActive(window));
    QCOMPARE(window.m_nameBox->text(), QStringLiteral("1a")); // the stored name, as shown
    QVERIFY(window.m_toolBar->isVisible());

    // A new row puts focus on the name box, and Return moves it on to the password box.
    window.m_newAction->trigger();
    QCOMPARE(QApplication::focusWidget(), window.m_nameBox);
    type(QStringLiteral("desk"));
    press(Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), window.m_passwordBox);
    type(QStringLiteral("pw1"));
    window.m_saveAction->trigger();

    // No prompt means the save was accepted. The row is then found under the typed name "desk",
    // even though it is stored and shown as "1desk".
    QVERIFY(s.prompter.messages().isEmpty());
    const int desk = idOf(s.year.db(), QStringLiteral("desk")); // logs in as "desk"
    QVERIFY(desk > 0);
    QCOMPARE(stored(s.year.db(), desk).name, QStringLiteral("1desk"));
    QVERIFY(Users::checkPassword(s.year.db(), desk, QStringLiteral("pw1")));
    QCOMPARE(window.m_nameBox->text(), QStringLiteral("1desk"));

    // A new password later: the name box shows "1desk" and is stored as shown.
    window.m_passwordBox->setFocus();
    type(QStringLiteral("pw2"));
    // Only the password box was typed into, so the name goes back unchanged.
    window.m_saveAction->trigger();
    QCOMPARE(stored(s.year.db(), desk).name, QStringLiteral("1desk"));
    QVERIFY(Users::checkPassword(s.year.db(), desk, QStringLiteral("pw2")));
    QVERIFY(!Users::checkPassword(s.year.db(), desk, QStringLiteral("pw1")));

    // An empty password box keeps the password.
    window.m_nameBox->setFocus();
    // Selecting all first makes the typed text replace the name instead of adding to it.
    window.m_nameBox->selectAll();
    type(QStringLiteral("1desk2"));
    window.m_saveAction->trigger();
    QCOMPARE(stored(s.year.db(), desk).name, QStringLiteral("1desk2"));
    QVERIFY(Users::checkPassword(s.year.db(), desk, QStringLiteral("pw2")));
}

void TestUsers::refusedSavesKeepTheRowAndTheWindow_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");
    // Each row gives the typed name, the typed password and the single prompt text expected: an
    // empty name, an empty password, and the manager's own name "a".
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
    UsersWindow window(s.context);
    window.setCurrentUserId(s.manager);
    QVERIFY(showActive(window));
    window.m_newAction->trigger();
    type(name);
    window.m_passwordBox->setFocus();
    type(password);
    // The refused save must keep the row in Insert state with the typed name as entered, not
    // prefixed, and must add nothing to `Pas` beyond the manager.
    press(Qt::Key_Escape); // closing saves first; a refused save keeps what was typed

    QCOMPARE(s.prompter.texts(), QStringList{message});
    QVERIFY(window.isVisible());
    QCOMPARE(s.booth.users->state(), RowSet::State::Insert);
    QCOMPARE(window.m_nameBox->text(), name);
    QCOMPARE(SqlExec(s.year.db()).scalar(QStringLiteral("select count(*) from Pas")).toInt(), 1);
    // Cancelling drops the new row and shows the manager again.
    window.m_cancelAction->trigger();
    QCOMPARE(window.m_nameBox->text(), QStringLiteral("1a"));
}

void TestUsers::f5TwiceLeavesTheUserAsBefore()
{
    UsersSetup s;
    const int desk = s.addUser(QStringLiteral("desk"), QStringLiteral("pw"), false);
    const Row before = stored(s.year.db(), desk);
    UsersWindow window(s.context);
    window.setCurrentUserId(s.manager);
    QVERIFY(showActive(window));
    // The only other row follows the manager, so Next reaches "desk".
    window.m_nextAction->trigger();
    QCOMPARE(window.m_nameBox->text(), QStringLiteral("1desk"));

    // Each F5 flips `CanEdit` and posts at once. The first press sets it, and a second press must
    // restore name, flag and password byte for byte.
    press(Qt::Key_F5);
    Row after = stored(s.year.db(), desk);
    QVERIFY(after.restricted);
    QCOMPARE(after.name, before.name);
    QVERIFY(window.m_canEditCheck->isChecked());
    QCOMPARE(s.booth.users->state(), RowSet::State::Browse); // saved at once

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
    UsersWindow window(s.context);
    window.setCurrentUserId(s.manager);
    QVERIFY(showActive(window));
    // Checked both on the manager's row and, after Next, on "desk".
    verifyNothingShows(window, s.year.db(), QStringLiteral("pw"));
    window.m_nextAction->trigger();
    verifyNothingShows(window, s.year.db(), QStringLiteral("pw"));

    window.m_passwordBox->setFocus();
    type(QStringLiteral("secret9"));
    // After a save the typed password must leave the box, and what is stored must have the hash
    // form rather than the plain text.
    window.m_saveAction->trigger();
    verifyNothingShows(window, s.year.db(), QStringLiteral("secret9"));
    QVERIFY(PasswordHash::isHash(stored(s.year.db(), idOf(s.year.db(), "desk")).password));
    // Moving away and back reloads the row from the rowset; the reloaded boxes must still hide the
    // new hash.
    window.m_priorAction->trigger();
    window.m_nextAction->trigger();
    verifyNothingShows(window, s.year.db(), QStringLiteral("secret9"));
}

void TestUsers::restrictedUserSeesOnlyOwnRow()
{
    UsersSetup s;
    const int desk = s.addUser(QStringLiteral("desk"), QStringLiteral("pw"), true);
    s.addUser(QStringLiteral("zed"), QStringLiteral("pw"), false);
    UsersWindow window(s.context);
    window.setCurrentUserId(desk);
    // Moving the rowset to the first row, the manager, checks that showing the window brings a
    // restricted user back to their own row.
    s.booth.users->first(); // the window must move to the user's own row
    QVERIFY(showActive(window));

    QVERIFY(window.restrictedView());
    QCOMPARE(window.m_nameBox->text(), QStringLiteral("1desk"));
    // The main toolbar, the `CanEdit` box and the navigation, new and restrict actions are all
    // hidden or disabled; only the close bar stays.
    QVERIFY(!window.m_toolBar->isVisible());
    QVERIFY(window.m_closeBar->isVisible());
    QVERIFY(!window.m_canEditCheck->isVisible());
    for (QAction *a :
         {window.m_newAction, window.m_priorAction, window.m_nextAction, window.m_restrictAction})
        QVERIFY(!a->isEnabled());
    press(Qt::Key_F5); // may not lift their own restriction
    QVERIFY(stored(s.year.db(), desk).restricted);

    // Their name and password they may change; closing the window saves them.
    window.m_nameBox->setFocus();
    window.m_nameBox->selectAll();
    type(QStringLiteral("1desk7"));
    window.m_passwordBox->setFocus();
    type(QStringLiteral("new"));
    // Escape saves before closing. These entries are valid, so the window hides, while
    // `restricted` stays set.
    press(Qt::Key_Escape);
    QVERIFY(!window.isVisible());
    QCOMPARE(stored(s.year.db(), desk).name, QStringLiteral("1desk7"));
    QVERIFY(stored(s.year.db(), desk).restricted);
    QVERIFY(Users::checkPassword(s.year.db(), desk, QStringLiteral("new")));
}

QTEST_MAIN(TestUsers)
#include "tst_users.moc"
