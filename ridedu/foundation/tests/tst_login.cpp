/*
 * Checks the login rules on their own, case by case, and then the login window driven by key
 * presses against a fresh year database. One user row, with a password hash made once in
 * initTestCase, is copied into every year. The registry entry naming that year decides whether the
 * window finds a connection at all. Keys go to whichever widget has focus, so each step depends on
 * where the previous Return or refusal left the cursor. Tests that install a DbErrors handler
 * remove it through a scope guard, so later tests get the default handler back.
 */
#include "dateedit.h"
#include "dberrors.h"
#include "loginrules.h"
#include "loginwindow.h"
#include "passwordhash.h"
#include "prompter.h"
#include "registry.h"
#include "sqlexec.h"
#include "testyear.h"
#include "users.h"
#include "workingdate.h"
#include "workingdates.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace
{
// Compared verbatim with what the prompter recorded, so any change to a shown text must be made
// here too.
const QString kNoSuchUser = QStringLiteral("!چنين كاربري وجود ندارد");
const QString kEnterUser = QStringLiteral("!نام كاربر را وارد كنيد");
const QString kWrongPassword = QStringLiteral("!رمز عبور اشتباه است");
const QString kEnterDate = QStringLiteral("لطفا تاريخ را وارد كنيد");
const QString kBadMonth = QStringLiteral("!ماه تاريخ نامعتبر است");

using Next = LoginRules::Next;

// Counts Pas rows straight from the database, without going through the window.
int userCount(const QSqlDatabase &db)
{
    return SqlExec(db).scalar(QStringLiteral("select count(*) from Pas")).toInt();
}

// Keys go where the clerk's cursor is.
void type(const QString &text)
{
    QTest::keyClicks(QApplication::focusWidget(), text);
}
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// Hashing is slow on purpose: the one user's row is prepared once and copied into each year.
QString &secretHash()
{
    // Filled by initTestCase, which Qt Test runs before any test slot, so every addAli call stores
    // the finished hash.
    static QString hash;
    return hash;
}

void addAli(const QSqlDatabase &db)
{
    // Inserts the shared hash, so no test pays the hashing cost again.
    SqlExec(db).run(
        QStringLiteral("insert into Pas (Name, Password, CanEdit) values ('1Ali', ?, 0)"),
        {secretHash()});
}

// Returns false if the window did not become active within QTest's default wait; callers wrap it
// in QVERIFY.
bool showActive(QWidget &window)
{
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
}

// A year with the user "Ali" / "secret", named in the registry as the active year.
struct LoginSetup {
    TestYear year;
    ScriptedPrompter prompter;
    WorkingDate date;

    // Passing false for withUser leaves Pas empty for the maintenance-key test. Passing false for
    // registered skips writing the registry, so the window only finds a year if the test writes
    // one.
    explicit LoginSetup(bool withUser = true, bool registered = true)
    {
        if (withUser)
            addAli(year.db());
        if (registered)
            Registry(Registry::Key::ConfigDB)
                .setValue(ConfigDB::ConnectionString, year.connection().toString());
    }
};
} // namespace

class TestLogin : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void rules_data();
    void rules();

    void loginByKeys();
    void refusalsKeepTheWindowOpen();
    void rejectedDateKeepsTheFocus();
    void escapeCancels();
    void cancelClickAfterGoodPassword();
    void f1PutsToday();
    void maintenanceKeyAddsFirstUser();
    void maintenanceKeyKeepsExistingUsers();
    void withoutConnectionNobodyIsFound();
    void badYearFileNamedOnce();
};

// Slow hashing is done here, once, for every test.
void TestLogin::initTestCase()
{
    secretHash() = PasswordHash::make(QStringLiteral("secret"));
}

void TestLogin::rules_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("message"); // empty: none
    // Holds a Next value as int so it can sit in a data column.
    QTest::addColumn<int>("next");
    QTest::addColumn<bool>("clearUser");
    QTest::addColumn<bool>("clearPassword");

    const QString day = QStringLiteral("03/09/15");
    // A date box with its separators and no digits.
    const QString noDate = QStringLiteral("  /  /  ");
    // clang-format off
    QTest::newRow("known user")            << "user" << "Ali" << "" << day << "" << int(Next::Stay) << false << false;
    QTest::newRow("unknown user")          << "user" << "Reza" << "" << day << kNoSuchUser << int(Next::User) << true << false;
    // Names are matched with their letter case, so a name that differs only in case is unknown.
    QTest::newRow("other letter case")     << "user" << "ali" << "" << day << kNoSuchUser << int(Next::User) << true << false;
    // An empty user box is not refused on leaving it; it is only refused in the password step.
    QTest::newRow("empty user box")        << "user" << "" << "" << day << "" << int(Next::Stay) << false << false;
    QTest::newRow("right password")        << "password" << "Ali" << "secret" << day << "" << int(Next::Accept) << false << false;
    // Blanks around the password are ignored, in both the password step and the confirm step.
    QTest::newRow("password with blanks")  << "password" << "Ali" << "  secret " << day << "" << int(Next::Accept) << false << false;
    // A wrong password clears only the password box, while an unknown name clears only the user
    // box.
    QTest::newRow("wrong password")        << "password" << "Ali" << "secret2" << day << kWrongPassword << int(Next::Password) << false << true;
    QTest::newRow("no user, password")     << "password" << "" << "secret" << day << kEnterUser << int(Next::User) << false << false;
    QTest::newRow("unknown user, password") << "password" << "ALI" << "secret" << day << kNoSuchUser << int(Next::User) << true << false;
    // The date is checked in the password step even when the name and password are right.
    QTest::newRow("empty date")            << "password" << "Ali" << "secret" << noDate << kEnterDate << int(Next::Date) << false << false;
    // Confirming with either box empty neither refuses nor accepts; the result is Stay.
    QTest::newRow("confirm, no password")  << "confirm" << "Ali" << "" << day << "" << int(Next::Stay) << false << false;
    QTest::newRow("confirm, no user")      << "confirm" << "" << "secret" << day << "" << int(Next::Stay) << false << false;
    QTest::newRow("confirm, wrong password") << "confirm" << "Ali" << "x" << day << kWrongPassword << int(Next::Password) << false << true;
    QTest::newRow("confirm, right")        << "confirm" << "Ali" << " secret" << day << "" << int(Next::Accept) << false << false;
    // A month of 13 is refused and sends the cursor back to the date.
    QTest::newRow("month 13")              << "date" << "" << "" << "03/13/01" << kBadMonth << int(Next::Date) << false << false;
    QTest::newRow("good date")             << "date" << "" << "" << day << "" << int(Next::Stay) << false << false;
    // clang-format on
}

void TestLogin::rules()
{
    QFETCH(QString, step);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, date);
    QFETCH(QString, message);
    QFETCH(int, next);
    QFETCH(bool, clearUser);
    QFETCH(bool, clearPassword);

    // A fresh year for each row, so no row sees another's data.
    TestYear year;
    QVERIFY2(year.isValid(), qPrintable(year.error()));
    addAli(year.db());
    ScriptedPrompter prompter;
    LoginRules rules(year.db(), prompter);

    Next got = Next::Stay;
    if (step == QLatin1String("user"))
        got = rules.userLeft(user);
    else if (step == QLatin1String("password"))
        got = rules.passwordLeft(user, password, date);
    else if (step == QLatin1String("confirm"))
        got = rules.confirm(user, password, date);
    else
        got = rules.dateLeft(date);

    QCOMPARE(int(got), next);
    QCOMPARE(prompter.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(rules.clearUser(), clearUser);
    QCOMPARE(rules.clearPassword(), clearPassword);
    // A user object exists exactly when the step accepted, and it carries the name as typed.
    QCOMPARE(bool(rules.user()), got == Next::Accept);
    if (got == Next::Accept)
        QCOMPARE(rules.user()->typedName, QStringLiteral("Ali"));
}

void TestLogin::loginByKeys()
{
    LoginSetup s;
    LoginWindow dlg(&s.date, s.prompter);
    QVERIFY(dlg.hasConnection());
    QVERIFY(showActive(dlg));
    QCOMPARE(QApplication::focusWidget(), dlg.m_dateBox);

    // Home puts the cursor at the start, so the six digits replace the preset date and come back
    // with separators.
    press(Qt::Key_Home);
    type(QStringLiteral("030915"));
    QCOMPARE(dlg.m_dateBox->dateText(), QStringLiteral("03/09/15"));
    press(Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), dlg.m_userBox);
    // Return on the date box copies it into the shared WorkingDate before focus moves to the user
    // box.
    QCOMPARE(s.date.text(), QStringLiteral("03/09/15"));
    type(QStringLiteral("Ali"));
    press(Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), dlg.m_passwordBox);
    type(QStringLiteral("secret"));
    press(Qt::Key_Return);

    // QTRY_COMPARE keeps processing events until the result matches or its timeout passes.
    QTRY_COMPARE(dlg.result(), int(QDialog::Accepted));
    QVERIFY(!dlg.isVisible());
    QVERIFY(dlg.user());
    QCOMPARE(dlg.user()->typedName, QStringLiteral("Ali"));
    QCOMPARE(s.date.text(), QStringLiteral("03/09/15"));
    QVERIFY(s.prompter.messages().isEmpty());
    QVERIFY(!dlg.hasConnection()); // the login connection closes after login
}

void TestLogin::refusalsKeepTheWindowOpen()
{
    LoginSetup s;
    LoginWindow dlg(&s.date, s.prompter);
    QVERIFY(showActive(dlg));
    press(Qt::Key_Return); // today's date is preset and accepted

    QCOMPARE(QApplication::focusWidget(), dlg.m_userBox);
    type(QStringLiteral("ali"));
    press(Qt::Key_Return);
    // A name in the wrong letter case is refused, the box is cleared, and focus returns to it.
    QCOMPARE(s.prompter.texts(), QStringList{kNoSuchUser});
    QVERIFY(dlg.m_userBox->text().isEmpty());
    QTRY_COMPARE(QApplication::focusWidget(), dlg.m_userBox);

    s.prompter.clear();
    type(QStringLiteral("Ali"));
    press(Qt::Key_Return);
    type(QStringLiteral("wrong"));
    press(Qt::Key_Return);
    QCOMPARE(s.prompter.texts(), QStringList{kWrongPassword});
    QVERIFY(dlg.m_passwordBox->text().isEmpty());
    QTRY_COMPARE(QApplication::focusWidget(), dlg.m_passwordBox);
    QVERIFY(dlg.isVisible());
    // No user is set after any refusal.
    QVERIFY(!dlg.user());

    s.prompter.clear();
    type(QStringLiteral("secret"));
    press(Qt::Key_Return);
    QTRY_COMPARE(dlg.result(), int(QDialog::Accepted));
    QVERIFY(s.prompter.messages().isEmpty());
    QCOMPARE(dlg.user()->typedName, QStringLiteral("Ali"));
}

void TestLogin::rejectedDateKeepsTheFocus()
{
    LoginSetup s;
    LoginWindow dlg(&s.date, s.prompter);
    QVERIFY(showActive(dlg));
    press(Qt::Key_Home);
    // Month 13 typed into the date box.
    type(QStringLiteral("031301"));
    press(Qt::Key_Return);

    QCOMPARE(s.prompter.texts(), QStringList{kBadMonth});
    QTRY_COMPARE(QApplication::focusWidget(), dlg.m_dateBox);
    // The working date already shows the rejected text, as the date button did.
    QCOMPARE(s.date.text(), QStringLiteral("03/13/01"));
    QVERIFY(dlg.isVisible());
}

void TestLogin::escapeCancels()
{
    LoginSetup s;
    // Read beforehand to show that Escape writes nothing to the registry and adds no user.
    const QString registered = Registry(Registry::Key::ConfigDB).text(ConfigDB::ConnectionString);
    LoginWindow dlg(&s.date, s.prompter);
    QVERIFY(showActive(dlg));
    press(Qt::Key_Return);
    type(QStringLiteral("Ali"));
    press(Qt::Key_Escape);

    QTRY_VERIFY(!dlg.isVisible());
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QVERIFY(!dlg.user());
    QVERIFY(s.prompter.messages().isEmpty());
    QCOMPARE(userCount(s.year.db()), 1);
    QCOMPARE(Registry(Registry::Key::ConfigDB).text(ConfigDB::ConnectionString), registered);
}

void TestLogin::cancelClickAfterGoodPassword()
{
    LoginSetup s;
    LoginWindow dlg(&s.date, s.prompter);
    QVERIFY(showActive(dlg));
    press(Qt::Key_Return);
    type(QStringLiteral("Ali"));
    press(Qt::Key_Return);
    type(QStringLiteral("secret"));
    // Pressing the mouse on "انصراف" leaves the password box, which logs in at once.
    QTest::mouseClick(dlg.m_cancelButton, Qt::LeftButton);

    QTRY_VERIFY(!dlg.isVisible());
    QVERIFY(dlg.user());
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
}

void TestLogin::f1PutsToday()
{
    LoginSetup s;
    LoginWindow dlg(&s.date, s.prompter);
    QVERIFY(showActive(dlg));
    press(Qt::Key_Home);
    type(QStringLiteral("010101"));
    press(Qt::Key_Return);
    // Return has already copied the typed date into the working date before F1 is pressed.
    QCOMPARE(s.date.text(), QStringLiteral("01/01/01"));

    press(Qt::Key_F1); // from the user box: the key belongs to the window
    // F1 sets both the box and the working date to tNdate(), while focus stays in the user box.
    QCOMPARE(dlg.m_dateBox->dateText(), tNdate());
    QCOMPARE(s.date.text(), tNdate());
    QCOMPARE(QApplication::focusWidget(), dlg.m_userBox);
}

void TestLogin::maintenanceKeyAddsFirstUser()
{
    LoginSetup s(false);
    QCOMPARE(userCount(s.year.db()), 0);
    // Read before the key, so the expected name and password come from the same settings the
    // window uses.
    const Users::FirstUser first = Users::firstUserSettings();
    LoginWindow dlg(&s.date, s.prompter);
    QVERIFY(showActive(dlg));

    // Ctrl+F10 adds the first user because Pas is empty, and the prompt shows only the name.
    press(Qt::Key_F10, Qt::ControlModifier);
    QCOMPARE(userCount(s.year.db()), 1);
    QCOMPARE(s.prompter.texts(), QStringList{first.name});
    for (const Prompter::Message &m : s.prompter.messages()) {
        // The password must appear in neither the text nor the title of any prompt.
        QVERIFY2(!m.text.contains(first.password), "the password is never shown");
        QVERIFY2(!m.title.contains(first.password), "the password is never shown");
    }

    // The first login is now possible.
    s.prompter.clear();
    press(Qt::Key_Return);
    type(first.name);
    press(Qt::Key_Return);
    type(first.password);
    press(Qt::Key_Return);
    QTRY_COMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(dlg.user()->typedName, first.name);
}

void TestLogin::maintenanceKeyKeepsExistingUsers()
{
    LoginSetup s;
    LoginWindow dlg(&s.date, s.prompter);
    QVERIFY(showActive(dlg));

    // With a user already present the key adds nobody and shows the existing user's name instead.
    press(Qt::Key_F10, Qt::ControlModifier);
    QCOMPARE(userCount(s.year.db()), 1);
    QCOMPARE(s.prompter.texts(), QStringList{QStringLiteral("Ali")});
    QVERIFY(!Users::findByName(s.year.db(), Users::firstUserSettings().name));
}

void TestLogin::withoutConnectionNobodyIsFound()
{
    LoginSetup s(true, false);
    QStringList reported;
    // Collects each reported description; exactly one comes from the constructor's failed
    // connection.
    DbErrors::setHandler([&](const QSqlError &, const QString &what) { reported << what; });
    auto resetHandler = qScopeGuard([] { DbErrors::setHandler({}); });

    LoginWindow dlg(&s.date, s.prompter);
    QCOMPARE(reported.size(), 1);
    QVERIFY(!dlg.hasConnection());
    QVERIFY(showActive(dlg));
    press(Qt::Key_Return);
    type(QStringLiteral("Ali"));
    press(Qt::Key_Return);

    // With no connection every name is unknown and is refused like a wrong name: the box is
    // cleared and the window stays open.
    QCOMPARE(s.prompter.texts(), QStringList{kNoSuchUser});
    QVERIFY(dlg.m_userBox->text().isEmpty());
    QVERIFY(dlg.isVisible());

    press(Qt::Key_Escape); // the only way out
    QTRY_COMPARE(dlg.result(), int(QDialog::Rejected));
}

void TestLogin::badYearFileNamedOnce()
{
    LoginSetup s(true, false);
    // An empty file where the year should be: named once, and left empty.
    const QString file = s.year.folder() + QStringLiteral("/Ridedu_01.sqlite");
    // Creates the file with zero bytes.
    QFile(file).open(QIODevice::WriteOnly);
    // Points the registry at the empty file.
    Registry(Registry::Key::ConfigDB)
        .setValue(ConfigDB::ConnectionString, ConnectionString::forSqliteFile(file).toString());
    int reported = 0;
    DbErrors::setHandler([&](const QSqlError &, const QString &) { ++reported; });
    auto resetHandler = qScopeGuard([] { DbErrors::setHandler({}); });

    LoginWindow dlg(&s.date, s.prompter);
    QVERIFY(!dlg.hasConnection());
    QCOMPARE(dlg.yearFault(), DbFaults::Kind::NotDatabase);
    // The fault is shown once through the prompter, naming the file, and not through DbErrors; the
    // file stays at zero bytes.
    QCOMPARE(s.prompter.texts(), QStringList{DbFaults::message(DbFaults::Kind::NotDatabase, file)});
    QCOMPARE(reported, 0);
    QCOMPARE(QFileInfo(file).size(), 0);
}

QTEST_MAIN(TestLogin)
#include "tst_login.moc"
