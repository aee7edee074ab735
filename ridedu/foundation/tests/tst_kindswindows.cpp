/*
 * Drives the produce-kinds, accounts and bank/driver picker windows with real key presses against
 * a fresh year database. It then checks both the row sets behind those windows and what was
 * stored. Each test builds a Booth, which opens the shared booth data on the year's connection,
 * sets the working date, and counts database errors through a handler it installs and removes
 * again. The key helpers send to whichever widget holds focus, so each step depends on where the
 * previous key left the cursor. A window must first pass showActive before any key is sent to it.
 */
#include "accountrules.h"
#include "accountswindow.h"
#include "banklistpicker.h"
#include "boothdata.h"
#include "columnsearch.h"
#include "dberrors.h"
#include "producekindrules.h"
#include "producekindswindow.h"
#include "prompter.h"
#include "rowset.h"
#include "sqlexec.h"
#include "testyear.h"
#include "vocabulary.h"
#include "workingdate.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>

namespace
{
// Shared by the booth, the working date and the driver rows inserted in driversPicker.
const QString kWorkingDate = QStringLiteral("03/09/15");

// Per-test fixture. Members are built in declaration order, so the year exists before the booth
// connects to it, and the prompter exists before context() hands out its address.
struct Booth {
    TestYear year;
    BoothData booth;
    WorkingDate workingDate;
    ScriptedPrompter prompter;
    // Raised by the DbErrors handler set in the constructor. A test compares it with zero to show
    // that quote and percent input reached the database without an SQL error.
    int dbErrors = 0;

    Booth()
    {
        booth.connectTo(year.connection());
        booth.openShared(kWorkingDate);
        workingDate.set(kWorkingDate);
        // The lambda captures this, which is why the destructor clears the handler before the
        // Booth is gone.
        DbErrors::setHandler([this](const QSqlError &, const QString &) { ++dbErrors; });
    }
    ~Booth() { DbErrors::setHandler({}); }
    // Hands out pointers to this Booth's members, so a window must not outlive the Booth that made
    // it; the last two members stay default.
    WindowContext context() { return {&booth, &workingDate, &prompter, {}, {}}; }
    void run(const QString &sql, const QVariantList &params = {})
    {
        // Writes straight to the database, behind the row sets; a row set sees such rows only
        // after a requery, as addKinds and the Ctrl+R step rely on.
        SqlExec(booth.db()).run(sql, params);
    }
    int count(const QString &sql, const QVariantList &params = {})
    {
        // Reads one value and converts it to int, so stored rows can be counted without going
        // through any row set.
        return SqlExec(booth.db()).scalar(sql, params).toInt();
    }
};

// Returns false if the window did not become active within QTest's default wait. Callers wrap it
// in QVERIFY so that no key is sent to an inactive window.
bool showActive(QWidget &window)
{
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The target is looked up at call time, so it follows the focus change made by the previous
    // key.
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// Types Persian text too, which keyClicks cannot.
void type(const QString &text)
{
    for (const QChar c : text) {
        // An ASCII character is sent with its upper-case code as the key, so 'x' goes as Qt::Key_X
        // with text "x". Any other character goes as Key_unknown and is carried by its text alone.
        const Qt::Key key = c.unicode() < 0x80 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), key, QString(c),
                            Qt::NoModifier);
    }
}

// Thirteen kinds, so that typing "1" then "3" can reach code 13.
void addKinds(Booth &b)
{
    // Two of these names begin with the same word, which gives the two-row match checked in
    // kindsSearch.
    const QStringList names = {"سيب زرد", "سيب قرمز", "موز",  "پرتقال", "انار",   "هلو", "گيلاس",
                               "انگور",   "خيار",     "گوجه", "ليمو",   "نارنگي", "كيوي"};
    for (const QString &n : names)
        b.run(QStringLiteral("insert into Kala (Name) values (?)"), {n});
    // The row set was loaded before these inserts, so it must be requeried to show all thirteen
    // rows.
    b.booth.produceKinds->requery();
}
} // namespace

// Each slot builds its own Booth and window, so no state carries from one test to the next.
class TestKindsWindows : public QObject
{
    Q_OBJECT
private slots:
    void kindsSearch();
    void kindsNewKind();
    void kindsMoveKeys();
    void accountsPicker();
    void accountsFromMenu();
    void accountsClosing();
    void banksPicker();
    void driversPicker();
};

void TestKindsWindows::kindsSearch()
{
    Booth b;
    addKinds(b);
    RowSet *kala = b.booth.produceKinds;
    ProduceKindsWindow w(b.context());
    QVERIFY(showActive(w));
    QVERIFY(w.search()->isOpen());
    QCOMPARE(w.search()->column(), 1);
    QCOMPARE(QApplication::focusWidget(), w.search()->box());

    // Digits build a code from what was typed since the box opened.
    type(QStringLiteral("13"));
    // The code is built from every digit typed since the box opened, so "1" then "3" lands on code
    // 13; this needs at least thirteen kinds.
    QCOMPARE(kala->integer(QStringLiteral("CodeKala")), 13);

    // Text reopens the list with the kinds that contain it.
    press(Qt::Key_F3);
    type(QStringLiteral("سيب"));
    QCOMPARE(kala->count(), 2);
    QCOMPARE(kala->text(QStringLiteral("Name")), QStringLiteral("سيب زرد"));
    // The quote and percent sign match no row and raise no database error, so they are taken as
    // plain text rather than as SQL or as a wildcard.
    type(QStringLiteral("'%"));
    QCOMPARE(kala->count(), 0);
    QCOMPARE(b.dbErrors, 0);
    // Five backspaces remove the three letters and the two symbols; with the box empty the filter
    // lifts and all 13 rows return.
    for (int i = 0; i < 5; ++i)
        press(Qt::Key_Backspace);
    QCOMPARE(kala->count(), 13);

    // Enter picks the current kind; the full list is back, positioned on it.
    type(QStringLiteral("انگ"));
    press(Qt::Key_Return);
    QVERIFY(!w.isVisible());
    QCOMPARE(w.result(), int(ProduceKindsWindow::Picked));
    QCOMPARE(kala->count(), 13);
    QCOMPARE(kala->text(QStringLiteral("Name")), QStringLiteral("انگور"));

    // The same window object is shown again, and Escape now reports Closed in place of the earlier
    // Picked.
    QVERIFY(showActive(w));
    press(Qt::Key_Escape);
    QVERIFY(!w.isVisible());
    QCOMPARE(w.result(), int(ProduceKindsWindow::Closed));
}

void TestKindsWindows::kindsNewKind()
{
    Booth b;
    addKinds(b);
    RowSet *kala = b.booth.produceKinds;
    ProduceKindsWindow w(b.context());
    QVERIFY(showActive(w));
    type(QStringLiteral("موز"));
    // Filtered down to one matching kind before Ins is pressed.
    QCOMPARE(kala->count(), 1);

    // Ins closes the search, brings the whole list back and opens a new row.
    press(Qt::Key_Insert);
    QVERIFY(!w.search()->isOpen());
    QCOMPARE(kala->state(), RowSet::State::Insert);
    // The count of 14 is the 13 stored kinds plus the pending new row, which shows the filter was
    // lifted.
    QCOMPARE(kala->count(), 14);
    type(QStringLiteral("سيب"));
    // Enter while typing goes to the next column of the same row, not to another row.
    press(Qt::Key_Return);
    QCOMPARE(kala->state(), RowSet::State::Insert);
    // Two Returns are needed: the current column is still 0 after the first and is 1 after the
    // second, while the row stays in Insert throughout.
    QCOMPARE(w.m_grid->currentIndex().column(), 0);
    press(Qt::Key_Return);
    QCOMPARE(w.m_grid->currentIndex().column(), 1);

    // "سيب" is part of two stored names: the question comes; No drops the new kind.
    b.prompter.queueAnswer(Prompter::No);
    press(Qt::Key_F2);
    QCOMPARE(b.prompter.messages().size(), 1);
    // The question names the first stored name that contains the typed text.
    QCOMPARE(b.prompter.lastText(), ProduceKindRules::duplicateQuestion(QStringLiteral("سيب زرد")));
    QCOMPARE(kala->state(), RowSet::State::Browse);
    QCOMPARE(b.count(QStringLiteral("select count(*) from Kala")), 13);

    press(Qt::Key_Insert);
    type(QStringLiteral("زردآلو"));
    press(Qt::Key_F2);
    // Still one message: a new name that is part of no stored name raises no question.
    QCOMPARE(b.prompter.messages().size(), 1);
    QCOMPARE(b.count(QStringLiteral("select count(*) from Kala where Name = ?"),
                     {QStringLiteral("زردآلو")}),
             1);
    // Back in browsing, Enter picks the kind just stored.
    press(Qt::Key_Return);
    QCOMPARE(w.result(), int(ProduceKindsWindow::Picked));
    QCOMPARE(kala->text(QStringLiteral("Name")), QStringLiteral("زردآلو"));

    // A new row left without a name is dropped when the window closes.
    QVERIFY(showActive(w));
    press(Qt::Key_Insert);
    press(Qt::Key_Escape);
    QVERIFY(!w.isVisible());
    // The count of 14 is the 13 kinds plus the one saved above; the unnamed row stored nothing and
    // the row set is no longer editing.
    QCOMPARE(b.count(QStringLiteral("select count(*) from Kala")), 14);
    QVERIFY(!kala->isEditing());
}

void TestKindsWindows::kindsMoveKeys()
{
    Booth b;
    addKinds(b);
    RowSet *kala = b.booth.produceKinds;
    ProduceKindsWindow w(b.context());
    QVERIFY(showActive(w));
    press(Qt::Key_Down); // from the search box into the list
    QCOMPARE(QApplication::focusWidget(), w.m_grid);
    press(Qt::Key_End, Qt::ControlModifier);
    // Ctrl+End reaches index 12, the last of 13 rows, and the grid's current row follows the row
    // set.
    QCOMPARE(kala->currentIndex(), 12);
    QCOMPARE(w.m_grid->currentIndex().row(), 12);
    press(Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(kala->currentIndex(), 0);
    // In this window PageDown and PageUp move by one row, from 0 to 1 and back.
    press(Qt::Key_PageDown);
    QCOMPARE(kala->currentIndex(), 1);
    press(Qt::Key_PageUp);
    QCOMPARE(kala->currentIndex(), 0);

    // Ctrl+E edits the current kind; Ctrl+Q throws the change away.
    const QString before = kala->text(QStringLiteral("Name"));
    press(Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(kala->state(), RowSet::State::Edit);
    type(QStringLiteral("x"));
    press(Qt::Key_Q, Qt::ControlModifier);
    QCOMPARE(kala->state(), RowSet::State::Browse);
    QCOMPARE(kala->text(QStringLiteral("Name")), before);
    // Inserted behind the row set, so the count only rises from 13 to 14 after Ctrl+R requeries.
    b.run(QStringLiteral("insert into Kala (Name) values ('توت')"));
    press(Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(kala->count(), 14);
}

// With no tag set the window acts as a picker: Ins is refused with a message, and nothing is added
// or left in editing.
void TestKindsWindows::accountsPicker()
{
    Booth b;
    RowSet *h = b.booth.accounts;
    AccountsWindow w(b.context());
    QVERIFY(showActive(w));
    QCOMPARE(QApplication::focusWidget(), w.m_grid);
    const int accounts = h->count();

    press(Qt::Key_Insert);
    QCOMPARE(b.prompter.lastText(), AccountRules::newAccountRefusedMessage());
    QCOMPARE(h->count(), accounts);
    QVERIFY(!h->isEditing());

    press(Qt::Key_End, Qt::ControlModifier);
    press(Qt::Key_Return);
    QVERIFY(!w.isVisible());
    QCOMPARE(w.result(), int(AccountsWindow::Picked));
    // The last row after Ctrl+End has HesabNo 5 in the year TestYear creates.
    QCOMPARE(h->integer(QStringLiteral("HesabNo")), 5);

    QVERIFY(showActive(w));
    press(Qt::Key_Escape);
    QCOMPARE(w.result(), int(AccountsWindow::Closed));
}

void TestKindsWindows::accountsFromMenu()
{
    Booth b;
    RowSet *h = b.booth.accounts;
    AccountsWindow w(b.context());
    // With tag 12, Ins starts a new account in the form boxes instead of being refused.
    w.setTag(12);
    QVERIFY(showActive(w));

    press(Qt::Key_Insert);
    QCOMPARE(h->state(), RowSet::State::Insert);
    QCOMPARE(QApplication::focusWidget(), w.m_accountNameBox);
    type(QStringLiteral("بانك ملي بازار"));
    // Return moves through the form in a fixed order: name, then credit, then debit.
    press(Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w.m_openingCreditBox);
    type(QStringLiteral("1,500"));
    press(Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w.m_openingDebitBox);
    type(QStringLiteral("200"));
    press(Qt::Key_F2);
    // Filling both credit and debit is refused: the message appears, focus returns to the credit
    // box, and the row stays in Insert.
    QCOMPARE(b.prompter.lastText(), AccountRules::bothSidesMessage());
    QCOMPARE(QApplication::focusWidget(), w.m_openingCreditBox);
    QCOMPARE(h->state(), RowSet::State::Insert);

    // Clearing the debit, choosing kind button 1 and moving the code combo down one entry make the
    // row valid for F2.
    w.m_openingDebitBox->setFocus();
    w.m_openingDebitBox->selectAll();
    press(Qt::Key_Backspace);
    w.m_accountKindGroup->button(1)->click();
    w.m_accountCodeCombo->setFocus();
    press(Qt::Key_Down);
    press(Qt::Key_F2);
    QCOMPARE(h->state(), RowSet::State::Browse);
    QCOMPARE(QApplication::focusWidget(), w.m_grid);
    const int code = h->integer(QStringLiteral("HesabNo"));
    QCOMPARE(w.m_accountNumberBox->text(), QString::number(code));
    // Kind button 1 stores the Expense type.
    QCOMPARE(h->text(QStringLiteral("TypeHesab")), Vocab::TypeHesab::Expense);
    QCOMPARE(h->text(QStringLiteral("NameHesab")), QStringLiteral("بانك ملي بازار"));
    QVERIFY(h->integer(QStringLiteral("CodeHesab")) >= 1);
    // The typed "1,500" is stored as 1500 credit with zero debit, in one ParDar row dated the day
    // before the working date.
    QCOMPARE(b.count(QStringLiteral("select count(*) from ParDar where HesabNo = ? and Bes = 1500 "
                                    "and Bed = 0 and Datec = '03/09/14'"),
                     {code}),
             1);
    // The box keeps its grouped display text after the save.
    QCOMPARE(w.m_openingCreditBox->text(), QStringLiteral("1,500"));

    press(Qt::Key_Escape);
    QCOMPARE(w.result(), int(AccountsWindow::Closed));
    // Closing resets the tag to 0, which is why accountsClosing sets it again before each showing.
    QCOMPARE(w.tag(), 0);
}

void TestKindsWindows::accountsClosing()
{
    Booth b;
    AccountsWindow w(b.context());
    // Counted before any showing, so each later count can be compared with it.
    const int accounts = b.count(QStringLiteral("select count(*) from Hesab"));

    // An unnamed new account is abandoned when the window closes.
    w.setTag(12);
    QVERIFY(showActive(w));
    press(Qt::Key_Insert);
    press(Qt::Key_Escape);
    QVERIFY(!w.isVisible());
    QCOMPARE(b.count(QStringLiteral("select count(*) from Hesab")), accounts);

    // A named one is saved, with its opening row.
    w.setTag(12);
    QVERIFY(showActive(w));
    press(Qt::Key_Insert);
    type(QStringLiteral("صندوق دوم"));
    w.m_bankCombo->setFocus();
    type(QStringLiteral("سپه"));
    press(Qt::Key_Escape);
    QVERIFY(!w.isVisible());
    // The join shows that the saved account's TagPar points at its opening ParDar row by Auto.
    QCOMPARE(b.count(QStringLiteral("select count(*) from Hesab h join ParDar p on p.Auto = "
                                    "h.TagPar where h.NameHesab = ? and h.NameBank = ?"),
                     {QStringLiteral("صندوق دوم"), QStringLiteral("سپه")}),
             1);
    QCOMPARE(b.count(QStringLiteral("select count(*) from Hesab")), accounts + 1);
}

void TestKindsWindows::banksPicker()
{
    Booth b;
    // One bank and branch pair appears twice, making it the most used; the list shows that branch
    // first.
    for (const auto &r : QList<QStringList>{{"ملت", "مركزي"},
                                            {"سپه", "بازار"},
                                            {"سپه", "ميدان"},
                                            {"سپه", "بازار"},
                                            {"ملي", "جمهوري"}})
        b.run(QStringLiteral("insert into ParDar (TypeBank, NameBank) values (?, ?)"),
              {r.at(0), r.at(1)});
    BankListPicker w(b.context());
    w.prepare(BankListPicker::Show::Banks);
    // The result is already Cancelled before the window has ever been shown.
    QCOMPARE(w.result(), int(BankListPicker::Cancelled));
    QVERIFY(showActive(w));
    QVERIFY(w.m_banksGrid->isVisible() && w.m_branchesGrid->isVisible() &&
            !w.m_driversGrid->isVisible());
    QCOMPARE(QApplication::focusWidget(), w.m_banksGrid);
    // The focused list draws its text in a non-black colour and the other list in black; Tab swaps
    // the two.
    const QColor lime = w.m_banksGrid->palette().color(QPalette::Text);
    QVERIFY(lime != QColor(Qt::black));
    QCOMPARE(w.m_branchesGrid->palette().color(QPalette::Text), QColor(Qt::black));

    // Tab goes to the branches, which now show the green text.
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.m_branchesGrid);
    QCOMPARE(w.m_branchesGrid->palette().color(QPalette::Text), lime);
    QCOMPARE(w.m_banksGrid->palette().color(QPalette::Text), QColor(Qt::black));
    press(Qt::Key_Down);
    QCOMPARE(w.currentBranch(), QStringLiteral("جمهوري"));

    // F3 searches the focused list from the start of its names.
    press(Qt::Key_F3);
    QVERIFY(w.searchOf(w.m_branchesGrid)->isOpen());
    type(QStringLiteral("مي"));
    QCOMPARE(w.currentBranch(), QStringLiteral("ميدان"));
    press(Qt::Key_Return);
    QVERIFY(!w.isVisible());
    QCOMPARE(w.result(), int(BankListPicker::Picked));
    QCOMPARE(w.currentBank(), QStringLiteral("سپه"));
    QCOMPARE(w.currentBranch(), QStringLiteral("ميدان"));

    // Preparing again resets the lists, so the most used branch is shown first, not the one just
    // picked.
    w.prepare(BankListPicker::Show::Banks);
    QVERIFY(showActive(w));
    QCOMPARE(w.currentBranch(), QStringLiteral("بازار")); // most used first again
    press(Qt::Key_Escape);
    QCOMPARE(w.result(), int(BankListPicker::Cancelled));
}

void TestKindsWindows::driversPicker()
{
    Booth b;
    // Three rows on the working date, one of them with a driver name of blanks only; the drivers
    // list drops that row and keeps 2.
    for (const QString d : {"رضا", "  ", "اكبر"})
        b.run(QStringLiteral("insert into Barnameh (DateR, Driver) values (?, ?)"),
              {kWorkingDate, d});
    BankListPicker w(b.context());
    w.prepare(BankListPicker::Show::Drivers);
    QVERIFY(showActive(w));
    QVERIFY(!w.m_banksGrid->isVisible() && w.m_driversGrid->isVisible());
    QCOMPARE(w.lists()->rows(BankLists::List::Drivers)->count(), 2);
    QCOMPARE(QApplication::focusWidget(), w.m_driversGrid);
    press(Qt::Key_Down);
    // Down then Return picks the second row of the drivers list.
    press(Qt::Key_Return);
    QCOMPARE(w.result(), int(BankListPicker::Picked));
    QCOMPARE(w.currentDriver(), QStringLiteral("رضا"));
}

QTEST_MAIN(TestKindsWindows)
#include "tst_kindswindows.moc"
