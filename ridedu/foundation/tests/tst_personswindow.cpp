/*
 * Drives PersonsWindow through real key events on a shown, active window. The window is backed by
 * a BoothData over a test year, with person rules installed on its shared persons row set and a
 * scripted prompter. Before each test, init builds a fresh year, working date, booth and window,
 * in that order. cleanup drops them in reverse, window first, because the window was given the
 * booth through its context. Tests set focus on grid and edit-panel widgets, type with KeyTyping
 * or press(), and check the row set state, the database, the prompter's messages and the names
 * passed to showBalance.
 */
#include "boothdata.h"
#include "columnsearch.h"
#include "keytyping.h"
#include "personeditpanel.h"
#include "personrules.h"
#include "personswindow.h"
#include "prompter.h"
#include "rowset.h"
#include "sqlexec.h"
#include "testyear.h"
#include "vocabulary.h"
#include "windowcontext.h"
#include "workingdate.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace
{
const QString kWorkingDate = QStringLiteral("03/09/15");

// Persian letters are not Latin-1, which keyClicks() takes: they go as key events with text.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The key goes to whichever widget has focus, so tests set or check focus first.
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// Returns false if the window does not become active in time, since keys sent before that may
// reach another widget.
bool showActive(QWidget &window)
{
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
}
} // namespace

class TestPersonsWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void reservedPersonsAreNotEditable();
    void digitsJumpByCode();
    void picker_data();
    void picker();
    void spaceCyclesTheGroupAndSaves();
    void newPersonAndClosingQuestion();
    void typingKeepsBlanks_data();
    void typingKeepsBlanks();
    void kindIsOneMarkedStop();
    void persianKeyboardFindsArabicLetters_data();
    void persianKeyboardFindsArabicLetters();

private:
    int addPerson(const QString &name, const QString &group = Vocab::Group::Normal);
    QString groupOf(int code) const;
    void focusGridOn(int code);

    std::unique_ptr<TestYear> m_year;
    ScriptedPrompter m_prompter;
    WorkingDate m_workingDate;
    std::unique_ptr<BoothData> m_booth;
    std::unique_ptr<PersonsWindow> m_window;
    // Collects each name the window passes to the showBalance callback.
    QStringList m_balances;
};

void TestPersonsWindow::init()
{
    m_year = std::make_unique<TestYear>();
    QVERIFY2(m_year->isValid(), qPrintable(m_year->error()));
    m_workingDate.set(kWorkingDate);
    m_booth = std::make_unique<BoothData>();
    QVERIFY(m_booth->connectTo(m_year->connection()));
    QVERIFY(m_booth->openShared(kWorkingDate));
    // The date callback reads m_workingDate on each call; no reopen callback is given here.
    PersonRules::install(*m_booth->persons,
                         {m_booth->db(), &m_prompter, [this] { return m_workingDate.text(); }, {}});
    WindowContext context;
    context.booth = m_booth.get();
    context.workingDate = &m_workingDate;
    context.prompter = &m_prompter;
    context.showBalance = [this](const QString &name) { m_balances << name; };
    m_window = std::make_unique<PersonsWindow>(context);
    // The prompter and balances are cleared after setup, so messages produced while the window was
    // built are not counted.
    m_window->setMode(PersonsWindow::NormalMode);
    m_prompter.clear();
    m_balances.clear();
}

void TestPersonsWindow::cleanup()
{
    m_window.reset();
    m_booth.reset();
    m_year.reset();
}

int TestPersonsWindow::addPerson(const QString &name, const QString &group)
{
    SqlExec sql(m_booth->db());
    // Written straight to the table with TagPar 0, so there is no opening ledger row and no rule
    // runs.
    sql.run(QStringLiteral("insert into Person (NameFamily, MoFo, Fax, FirstCostBed, FirstCostBes, "
                           "TagPar) values (?, ?, ?, 0, 0, 0)"),
            {name, Vocab::MoFo::Buyer, group});
    const int code = sql.lastInsertId().toInt();
    m_booth->persons->requery();
    return code;
}

QString TestPersonsWindow::groupOf(int code) const
{
    return SqlExec(m_booth->db())
        .scalar(QStringLiteral("select Fax from Person where NoPerson=?"), {code})
        .toString();
}

void TestPersonsWindow::focusGridOn(int code)
{
    QVERIFY(m_booth->persons->locate(QStringLiteral("NoPerson"), code));
    // The grid must hold focus so that Space and other keys reach it.
    m_window->m_grid->setFocus();
    QCOMPARE(QApplication::focusWidget(), m_window->m_grid);
}

void TestPersonsWindow::reservedPersonsAreNotEditable()
{
    QVERIFY(showActive(*m_window));
    focusGridOn(Vocab::Code::CashBuyer);
    // Space on the grid would cycle the group; for a reserved person it is refused and the group
    // stays normal.
    press(Qt::Key_Space);
    QCOMPARE(m_prompter.texts(), QStringList{PersonRules::kReservedEdit});
    QCOMPARE(groupOf(Vocab::Code::CashBuyer), Vocab::Group::Normal);

    // Typing into a box of a reserved person is refused and the box shows the row again.
    m_prompter.clear();
    m_window->m_editPanel->m_phoneBox->setFocus();
    // A keystroke in the phone box of a reserved person is refused; the box shows the row's empty
    // value again and the row set stays in Browse.
    KeyTyping::typeAtFocus(QStringLiteral("5"));
    QCOMPARE(m_prompter.texts(), QStringList{PersonRules::kReservedEdit});
    QCOMPARE(m_window->m_editPanel->m_phoneBox->text(), QString());
    QCOMPARE(m_booth->persons->state(), RowSet::State::Browse);
}

void TestPersonsWindow::digitsJumpByCode()
{
    addPerson(QStringLiteral("آرش"));
    QVERIFY(showActive(*m_window));
    // F3 opens the search box and gives it focus.
    press(Qt::Key_F3);
    QVERIFY(m_window->search()->isOpen());
    QCOMPARE(QApplication::focusWidget(), m_window->search()->box());
    // Digits accumulate, so the second keystroke jumps from code 1 to code 12.
    KeyTyping::typeAtFocus(QStringLiteral("1"));
    QCOMPARE(m_booth->persons->integer(QStringLiteral("NoPerson")), 1);
    KeyTyping::typeAtFocus(QStringLiteral("2"));
    QCOMPARE(m_booth->persons->integer(QStringLiteral("NoPerson")), 12);
    // The grid's current row follows the row set's current row.
    QCOMPARE(m_window->m_grid->currentIndex().row(), m_booth->persons->currentIndex());
}

void TestPersonsWindow::picker_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<int>("result");

    QTest::newRow("Enter on the grid picks") << Qt::Key_Return << PersonsWindow::Picked;
    QTest::newRow("Esc closes without picking") << Qt::Key_Escape << PersonsWindow::NotPicked;
}

void TestPersonsWindow::picker()
{
    QFETCH(Qt::Key, key);
    QFETCH(int, result);

    addPerson(QStringLiteral("بابك"));
    const int wanted = addPerson(QStringLiteral("پرويز"));
    const int all = m_booth->persons->count();
    m_window->setMode(PersonsWindow::PickerMode);
    m_window->openNameSearch();
    bool played = false;
    // exec() runs its own loop, so the keys are sent from a zero-delay timer that fires inside it;
    // played records whether focus landed where expected at each step.
    QTimer::singleShot(0, m_window.get(), [&] {
        if (!QTest::qWaitForWindowActive(m_window.get()))
            return;
        played = QApplication::focusWidget() == m_window->search()->box();
        KeyTyping::typeAtFocus(QStringLiteral("پرو"));
        press(Qt::Key_Down);
        played = played && QApplication::focusWidget() == m_window->m_grid;
        press(key);
        // If the key did not close the window, done(-1) ends exec() so the test cannot hang, and
        // the result comparison then fails.
        if (m_window->isVisible())
            m_window->done(-1);
    });
    QCOMPARE(m_window->exec(), result);
    QVERIFY(played);
    QCOMPARE(m_window->pickResult(), result);
    QVERIFY(m_prompter.messages().isEmpty());
    // The shared persons are whole again and, when picked, on the chosen person.
    QCOMPARE(m_booth->persons->count(), all);
    if (result == PersonsWindow::Picked)
        QCOMPARE(m_booth->persons->integer(QStringLiteral("NoPerson")), wanted);
    m_window->setMode(PersonsWindow::NormalMode);
}

void TestPersonsWindow::spaceCyclesTheGroupAndSaves()
{
    const int code = addPerson(QStringLiteral("كوروش"));
    const int other = addPerson(QStringLiteral("خسرو"), QStringLiteral("عمده"));
    QVERIFY(showActive(*m_window));
    focusGridOn(code);
    // Three presses go round the cycle back to normal; each press saves at once, so the row set
    // returns to Browse and the combo shows the new group.
    for (const QString &expected :
         {Vocab::Group::Special, Vocab::Group::Soz, Vocab::Group::Normal}) {
        press(Qt::Key_Space);
        QCOMPARE(groupOf(code), expected);
        QCOMPARE(m_booth->persons->state(), RowSet::State::Browse);
        QCOMPARE(m_window->m_editPanel->m_groupCombo->currentText(), expected);
    }
    focusGridOn(other);
    // An own group has no next, so Space leaves it unchanged and shows no message.
    press(Qt::Key_Space);
    QCOMPARE(groupOf(other), QStringLiteral("عمده"));
    QVERIFY(m_prompter.messages().isEmpty());
}

void TestPersonsWindow::newPersonAndClosingQuestion()
{
    QVERIFY(showActive(*m_window));
    const int before = m_booth->persons->count();
    // Insert starts a new person with focus in the name box and the buyer kind preset.
    press(Qt::Key_Insert);
    QCOMPARE(QApplication::focusWidget(), m_window->m_editPanel->m_nameBox);
    QCOMPARE(m_booth->persons->text(QStringLiteral("MoFo")), Vocab::MoFo::Buyer);
    KeyTyping::typeAtFocus(QStringLiteral("هوشنگ"));
    // Return moves from the name box to the address box.
    press(Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), m_window->m_editPanel->m_addressBox);

    // Both opening sides: refused, the cursor waits in the opening debit.
    m_window->m_editPanel->m_openingDebitBox->setFocus();
    KeyTyping::typeAtFocus(QStringLiteral("1000"));
    m_window->m_editPanel->m_openingCreditBox->setFocus();
    KeyTyping::typeAtFocus(QStringLiteral("200"));
    // F2 saves.
    press(Qt::Key_F2);
    QCOMPARE(m_prompter.lastText(), PersonRules::kBothSides);
    QCOMPARE(QApplication::focusWidget(), m_window->m_editPanel->m_openingDebitBox);
    QCOMPARE(m_booth->persons->state(), RowSet::State::Insert);

    m_prompter.clear();
    m_prompter.queueAnswer(Prompter::Cancel);
    // Esc during an insert asks Yes/No/Cancel with Cancel as the default; Cancel keeps the window
    // open and the insert in progress.
    press(Qt::Key_Escape);
    QCOMPARE(m_prompter.messages().size(), 1);
    const Prompter::Message question = m_prompter.messages().first();
    QCOMPARE(question.buttons, Prompter::Yes | Prompter::No | Prompter::Cancel);
    QCOMPARE(question.defaultButton, Prompter::Cancel);
    QVERIFY(m_window->isVisible());
    QCOMPARE(m_booth->persons->state(), RowSet::State::Insert);

    m_prompter.queueAnswer(Prompter::No);
    // No discards the insert and closes the window as NotPicked, leaving the count unchanged.
    press(Qt::Key_Escape);
    QVERIFY(!m_window->isVisible());
    QCOMPARE(m_window->pickResult(), PersonsWindow::NotPicked);
    QCOMPARE(m_booth->persons->state(), RowSet::State::Browse);
    QCOMPARE(m_booth->persons->count(), before);

    // Saved from the keys: the row goes in with its opening row.
    QVERIFY(showActive(*m_window));
    press(Qt::Key_Insert);
    KeyTyping::typeAtFocus(QStringLiteral("هوشنگ"));
    m_window->m_editPanel->m_openingCreditBox->setFocus();
    KeyTyping::typeAtFocus(QStringLiteral("2500"));
    // With only a credit of 2500 the save succeeds and writes a credit opening row.
    press(Qt::Key_F2);
    QCOMPARE(m_booth->persons->state(), RowSet::State::Browse);
    const int code = m_booth->persons->integer(QStringLiteral("NoPerson"));
    QVERIFY(code > Vocab::Code::LastReservedPerson);
    QCOMPARE(
        Money::fromVariant(
            SqlExec(m_booth->db())
                .scalar(QStringLiteral("select Bes from ParDar where NoPerson=? and TypePar=?"),
                        {code, Vocab::TypePar::PersonOpening})),
        Money::fromRials(2500));
    // F10 passes the current person's name to showBalance.
    press(Qt::Key_F10);
    QCOMPARE(m_balances, QStringList{QStringLiteral("هوشنگ")});
}

// Each keystroke is written to the row; the box must keep what the clerk types, blanks too.
void TestPersonsWindow::typingKeepsBlanks_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("stored");

    QTest::newRow("two-word name") << "nameBox" << QStringLiteral("علی کشاورز") << "NameFamily"
                                   << QStringLiteral("علی کشاورز");
    QTest::newRow("address") << "addressBox"
                             << "ab cd"
                             << "Address"
                             << "ab cd";
    QTest::newRow("guarantor, three words") << "guarantorBox" << QStringLiteral("حسن  رضا مرادی")
                                            << "Zamen" << QStringLiteral("حسن  رضا مرادی");
    QTest::newRow("account details") << "account1Box"
                                     << "12 34 56"
                                     << "Hesab1"
                                     << "12 34 56";
}

void TestPersonsWindow::typingKeepsBlanks()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, field);
    QFETCH(QString, stored);

    const int code = addPerson(QStringLiteral("پرويز"));
    QVERIFY(showActive(*m_window));
    focusGridOn(code);
    auto *edit = m_window->m_editPanel->findChild<QLineEdit *>(box);
    QVERIFY(edit);
    edit->setFocus();
    // Selecting all makes the first keystroke replace the box's current text.
    edit->selectAll();
    for (int i = 0; i < typed.size(); ++i) {
        KeyTyping::typeAtFocus(typed.mid(i, 1));
        // A trailing blank just typed stays in the box while the next word is to come.
        QCOMPARE(edit->text(), typed.left(i + 1));
    }
    // The saved value must equal the typed text, inner blanks included, such as the double blank
    // in the guarantor row.
    press(Qt::Key_F2);
    QCOMPARE(m_booth->persons->state(), RowSet::State::Browse);
    QCOMPARE(
        SqlExec(m_booth->db())
            .scalar(QStringLiteral("select %1 from Person where NoPerson=?").arg(field), {code})
            .toString(),
        stored);
}

// Enter reaches the kind as one stop on the chosen button, arrows change it, Enter moves on;
// the focused choice is marked.
void TestPersonsWindow::kindIsOneMarkedStop()
{
    const int code = addPerson(QStringLiteral("بهمن"));
    // The kind is set straight in the table, so the test expects the second kind button to be
    // checked when the person is shown.
    QVERIFY(SqlExec(m_booth->db())
                .run(QStringLiteral("update Person set MoFo=? where NoPerson=?"),
                     {Vocab::MoFo::Owner, code}));
    m_booth->persons->requery();
    QVERIFY(showActive(*m_window));
    focusGridOn(code);
    auto *chosen = m_window->findChild<QRadioButton *>(QStringLiteral("RadioKind2"));
    QVERIFY(chosen && chosen->isChecked());
    // A snapshot of the button's unfocused look, to be compared with its focused look.
    const QImage unmarked = chosen->grab().toImage();

    m_window->m_editPanel->m_creditLimitBox->setFocus();
    // Return from the credit limit box stops once, on the checked kind button.
    press(Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), chosen);
    QVERIFY(chosen->grab().toImage() != unmarked);

    // Down moves focus to another button, checks it, and writes its text to MoFo.
    press(Qt::Key_Down);
    auto *other = qobject_cast<QRadioButton *>(QApplication::focusWidget());
    QVERIFY(other && other != chosen && other->isChecked());
    QCOMPARE(m_booth->persons->text(QStringLiteral("MoFo")), other->text());

    // Return moves focus out of the kind buttons while keeping the new choice.
    press(Qt::Key_Return);
    QVERIFY(!qobject_cast<QRadioButton *>(QApplication::focusWidget()));
    QVERIFY(other->isChecked());
}

// The Persian keyboard gives Persian yeh and keheh; stored names have the Arabic letters.
void TestPersonsWindow::persianKeyboardFindsArabicLetters_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::newRow("yeh") << QStringLiteral("علي رضايي") << QStringLiteral("علی");
    QTest::newRow("kaf") << QStringLiteral("كريم كاظمي") << QStringLiteral("کریم");
    // Reversed: stored Persian letters must also be found from typed Arabic ones.
    QTest::newRow("stored Persian, typed Arabic")
        << QStringLiteral("یاسر کیانی") << QStringLiteral("ياسر كيا");
}

void TestPersonsWindow::persianKeyboardFindsArabicLetters()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    addPerson(QStringLiteral("بابك"));
    const int wanted = addPerson(stored);
    QVERIFY(showActive(*m_window));
    m_window->openNameSearch();
    QCOMPARE(QApplication::focusWidget(), m_window->search()->box());
    KeyTyping::typeAtFocus(typed);
    // The name filter narrows the shared row set to the one matching person and makes it current.
    QCOMPARE(m_booth->persons->integer(QStringLiteral("NoPerson")), wanted);
    QCOMPARE(m_booth->persons->count(), 1);
}

QTEST_MAIN(TestPersonsWindow)
#include "tst_personswindow.moc"
