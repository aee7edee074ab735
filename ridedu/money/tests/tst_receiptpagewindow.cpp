/*
 * Tests for the receipt page window, where several rows for one person are typed and then stored
 * together under a page number. Each case builds a Booth, opens the window on its context, clears
 * the pickers and, where needed, installs picker answers. Most cases type through the person box
 * with openWithPerson and then enter cells with the CashPageTesting helpers. F2 or Esc asks the
 * page question. Answers queued on b.prompter decide whether the page is stored, discarded or kept
 * open, and b.count checks what reached the table.
 */
#include "cashdesktext.h"
#include "cashpagerows.h"
#include "cashpagetesting.h"
#include "keytyping.h"
#include "receiptpagewindow.h"

// Each case types into a window over a fresh TestYear, on each engine.
using namespace CashPageTesting;

class TestReceiptPageWindow : public QObject
{
    Q_OBJECT
private slots:
    void storingAnswers_data();
    void storingAnswers();
    void closingWithCellTyped_data();
    void closingWithCellTyped();
    void personBox_data();
    void personBox();
    void kindColumn_data();
    void kindColumn();
    void discountShortcut_data();
    void discountShortcut();
    void balanceAsAmount();
    void rowWithoutAmountDropped();
    void nothingStoredWithoutPerson();
    void scaleBuyerChosenForThePage();
};

// The scale's receipt key opens the page on the line's buyer, the cursor at the comment.
void TestReceiptPageWindow::scaleBuyerChosenForThePage()
{
    Booth b;
    ReceiptPageWindow w(b.context());
    w.pickers = {};
    // startPage runs before choosePerson, so the person is chosen on a prepared page.
    w.startPage();
    // An unknown code returns false and leaves the page with no person.
    QVERIFY(!w.choosePerson(999));
    QVERIFY(!w.person());
    // A known code sets the person, shows it in the person box and moves the grid cursor to
    // Comment.
    QVERIFY(w.choosePerson(20));
    QCOMPARE(w.person().value_or(0), 20);
    QCOMPARE(w.m_personBox->text(), QStringLiteral("20"));
    QCOMPARE(column(w), QStringLiteral("Comment"));
}

void TestReceiptPageWindow::storingAnswers_data()
{
    QTest::addColumn<QList<int>>("answers"); // the page question, then the continue question
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("open");
    // When taken is set, another row is stored under the shown page number before F2, so the store
    // has to use a different number.
    QTest::addColumn<bool>("taken"); // another desk stores a page under the number shown
    QTest::newRow("yes, then close")
        << QList<int>{Prompter::Yes, Prompter::Cancel} << 1 << false << false;
    QTest::newRow("yes, then a new page")
        << QList<int>{Prompter::Yes, Prompter::Ok} << 1 << true << false;
    QTest::newRow("no discards") << QList<int>{Prompter::No} << 0 << false << false;
    QTest::newRow("cancel stays") << QList<int>{Prompter::Cancel} << 0 << true << false;
    QTest::newRow("number taken meanwhile")
        << QList<int>{Prompter::Yes, Prompter::Cancel} << 1 << false << true;
}

// A cash row typed by keys, the page closed with F2 and the question answered.
void TestReceiptPageWindow::storingAnswers()
{
    QFETCH(QList<int>, answers);
    QFETCH(int, stored);
    QFETCH(bool, open);
    QFETCH(bool, taken);
    Booth b;
    // A receipt of person 21 already exists. Every count below filters on person 20, so it does
    // not affect them.
    b.addRow(Vocab::TypePar::CashReceipt, 21, 0, 10);
    ReceiptPageWindow w(b.context());
    w.pickers = {};
    QVERIFY(openWithPerson(w, QStringLiteral("20")));
    // The name box shows the name followed by the person's role between spaced parentheses.
    QCOMPARE(w.m_nameBox->text(), QStringLiteral("حسن  ( ") + Vocab::MoFo::Buyer + QStringLiteral(" )"));
    QCOMPARE(column(w), QStringLiteral("Comment"));
    const int shown = w.pageNumber();
    QCOMPARE(w.m_pageBox->text(), QString::number(shown));
    enter(QStringLiteral("abc"));
    enter(QStringLiteral("1"));
    enter(QStringLiteral("5000"));
    // A cash receipt is complete at its amount: the next row begins at the comment.
    QCOMPARE(w.m_grid->currentIndex().row(), 1);
    QCOMPARE(column(w), QStringLiteral("Comment"));
    if (taken)
        QVERIFY(SqlExec(b.booth.db())
                    .run(QStringLiteral("Insert Into ParDar (IdPage, NoPerson, TypePar, Datec, "
                                        "DateT, Bes) Values (?, 21, ?, ?, ?, 1)"),
                         {shown, Vocab::TypePar::CashReceipt, kDay, kDay}));
    // If the shown number was taken, the page is expected under the next one.
    const int page = taken ? shown + 1 : shown;
    for (int a : answers)
        b.prompter.queueAnswer(Prompter::Button(a));
    press(Qt::Key_F2);
    // F2 always asks StorePageQuestion first, whatever the later answers are.
    QCOMPARE(b.prompter.messages().first().text, CashDeskText::StorePageQuestion);
    QCOMPARE(b.count(QStringLiteral("NoPerson = 20")), stored);
    QCOMPARE(w.isVisible(), open);
    // No closes the window and empties the grid. Cancel keeps the typed row plus the blank row
    // after it, giving 2 rows.
    if (stored == 0) {
        QCOMPARE(w.rows()->rowCount(), open ? 2 : 0);
        return;
    }
    QCOMPARE(b.count(QStringLiteral("NoPerson = 20 And NamePerson = ? And TypePar = ? And Bes = 5000 "
                                    "And Bed = 0 And HesabNo = 5 And IdPage = ? And Datec = ? "
                                    "And DateT = ? And Comment = 'abc'"),
                     {QStringLiteral("حسن"), Vocab::TypePar::CashReceipt, page, kDay, kDay}),
             1);
    // The question after the store names the number the page took when it is not the one shown.
    QCOMPARE(b.prompter.lastText(),
             (taken ? CashDeskText::PageStoredUnder.arg(page) : QString()) +
                 CashDeskText::ContinueReceipts);
    // The stored person can then be found in the booth's ledger.
    QVERIFY(b.booth.ledger->locate(QStringLiteral("NoPerson"), 20));
    if (open) {
        // A new page: a new number, and no person carried over from the last one.
        QVERIFY(w.pageNumber() > shown);
        QVERIFY(!w.person());
        QVERIFY(w.m_personBox->text().isEmpty());
        // The new page starts with one blank row and the focus in the person box.
        QCOMPARE(w.rows()->rowCount(), 1);
        QCOMPARE(QApplication::focusWidget(), w.m_personBox);
    }
}

void TestReceiptPageWindow::closingWithCellTyped_data()
{
    QTest::addColumn<QString>("amount"); // typed into the second row's amount
    QTest::addColumn<bool>("entered");   // Enter pressed after it
    QTest::addColumn<int>("closeKey");
    QTest::addColumn<int>("answer"); // to the page question
    QTest::addColumn<QString>("message"); // the last message shown
    QTest::addColumn<QList<qlonglong>>("stored"); // the amounts stored, in order
    QTest::addColumn<bool>("open");
    const QList<qlonglong> both{5000, 700};
    // The cells go comment, kind, amount. Row 1 gets kind 1 and 700, typed without Enter, then the
    // page is closed.
    QTest::newRow("Esc mid-amount, yes") << "700" << false << int(Qt::Key_Escape)
                                         << int(Prompter::Yes) << CashDeskText::ContinueReceipts
                                         << both << false;
    QTest::newRow("Esc mid-amount, no") << "700" << false << int(Qt::Key_Escape)
                                        << int(Prompter::No) << CashDeskText::StorePageQuestion
                                        << QList<qlonglong>{} << false;
    QTest::newRow("F2 mid-amount, yes") << "700" << false << int(Qt::Key_F2) << int(Prompter::Yes)
                                        << CashDeskText::ContinueReceipts << both << false;
    // Amount 0, whether typed or entered, is refused with EnterAmount. Nothing is stored, not even
    // row 0's 5000, and the window stays open.
    QTest::newRow("0 typed, Esc") << "0" << false << int(Qt::Key_Escape) << int(Prompter::Yes)
                                  << CashDeskText::EnterAmount << QList<qlonglong>{} << true;
    QTest::newRow("0 entered, F2") << "0" << true << int(Qt::Key_F2) << int(Prompter::Yes)
                                   << CashDeskText::EnterAmount << QList<qlonglong>{} << true;
}

// What is in the cell when the page is closed is part of the page; a 0 is no amount.
void TestReceiptPageWindow::closingWithCellTyped()
{
    QFETCH(QString, amount);
    QFETCH(bool, entered);
    QFETCH(int, closeKey);
    QFETCH(int, answer);
    QFETCH(QString, message);
    QFETCH(QList<qlonglong>, stored);
    QFETCH(bool, open);
    Booth b;
    ReceiptPageWindow w(b.context());
    w.pickers = {};
    QVERIFY(openWithPerson(w, QStringLiteral("20")));
    // Return leaves the comment empty. Row 0 is then given kind 1 and amount 5000, and Return does
    // the same for row 1's comment.
    press(Qt::Key_Return);
    enter(QStringLiteral("1"));
    enter(QStringLiteral("5000"));
    press(Qt::Key_Return);
    enter(QStringLiteral("1"));
    QCOMPARE(column(w), QStringLiteral("Bes"));
    // Types without Enter, so the cell is still being edited when the close key comes.
    KeyTyping::typeAtFocus(amount);
    if (entered)
        press(Qt::Key_Return);
    b.prompter.queueAnswer(Prompter::Button(answer));
    // Cancel answers the continue question that follows a successful store.
    b.prompter.queueAnswer(Prompter::Cancel);
    press(Qt::Key(closeKey));
    QCOMPARE(b.prompter.messages().first().text, CashDeskText::StorePageQuestion);
    QCOMPARE(b.prompter.lastText(), message);
    QList<qlonglong> amounts;
    // Reads the stored amounts in Auto order, which is the order the rows were inserted.
    QSqlQuery q = SqlExec(b.booth.db())
                      .select(QStringLiteral("Select Bes From ParDar Where NoPerson = 20 Order By Auto"));
    while (q.next())
        amounts << q.value(0).toLongLong();
    QCOMPARE(amounts, stored);
    QCOMPARE(w.isVisible(), open);
    // On a refused store, the cursor returns to the amount cell so it can be corrected.
    if (open) // refused: the cursor waits at the amount
        QCOMPARE(column(w), QStringLiteral("Bes"));
}

void TestReceiptPageWindow::personBox_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("picked"); // the picker's answer, 0: closed without a choice
    QTest::addColumn<int>("person"); // 0: none
    QTest::addColumn<QString>("message");
    QTest::newRow("code") << QStringLiteral("21") << 0 << 21 << QString();
    QTest::newRow("unknown code") << QStringLiteral("999") << 0 << 0 << CashDeskText::InvalidCode;
    QTest::newRow("empty picks") << QString() << 21 << 21 << QString();
    QTest::newRow("empty, nothing picked") << QString() << 0 << 0 << QString();
}

void TestReceiptPageWindow::personBox()
{
    QFETCH(QString, typed);
    QFETCH(int, picked);
    QFETCH(int, person);
    QFETCH(QString, message);
    Booth b;
    ReceiptPageWindow w(b.context());
    w.pickers = {};
    // Returns the data row's picked code, or no value when picked is 0, standing for a picker
    // closed without a choice.
    w.pickers.person = [picked]() -> std::optional<int> {
        return picked ? std::optional<int>(picked) : std::nullopt;
    };
    w.startPage();
    QVERIFY(showActive(w));
    // The date box: empty takes the working date.
    w.m_dateBox->clearDate();
    press(Qt::Key_Return);
    QCOMPARE(w.dateText(), kDay);
    QCOMPARE(QApplication::focusWidget(), w.m_personBox);
    // Entering an empty box opens the person picker. Entering a code looks it up directly and
    // never asks the picker.
    enter(typed);
    QCOMPARE(w.person().value_or(0), person);
    QCOMPARE(b.prompter.lastText(), message);
    if (person) {
        QCOMPARE(QApplication::focusWidget(), w.m_grid);
        QCOMPARE(column(w), QStringLiteral("Comment"));
        // The name box starts with the name of person 21, the only person picked in these rows.
        QVERIFY(w.m_nameBox->text().startsWith(QStringLiteral("رضا  ( ")));
    } else {
        QCOMPARE(QApplication::focusWidget(), w.m_personBox);
    }
}

void TestReceiptPageWindow::kindColumn_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("picked"); // the kind picker's answer, empty: cancelled
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("next"); // the column the cursor goes to
    // Digit 2 is a cheque receipt and moves to the amount. Digit 4 is refused as a receipt kind,
    // and 9 as an invalid value; both keep the cursor on TypePar.
    QTest::newRow("2 cheque") << QStringLiteral("2") << QString() << Vocab::TypePar::ChequeReceipt
                              << QString() << QStringLiteral("Bes");
    // 4 is the list's empty item, which no receipt may carry.
    QTest::newRow("4 refused") << QStringLiteral("4") << QString() << QString()
                               << CashDeskText::InvalidReceiptKind << QStringLiteral("TypePar");
    QTest::newRow("9 refused") << QStringLiteral("9") << QString() << QString()
                               << CashDeskText::InvalidValue << QStringLiteral("TypePar");
    // An empty kind opens the picker: a pick sets the kind and moves to Bes, while a cancel leaves
    // the kind empty and sends the cursor back to Comment.
    QTest::newRow("empty picks") << QString() << Vocab::TypePar::Sundry << Vocab::TypePar::Sundry
                                 << QString() << QStringLiteral("Bes");
    QTest::newRow("empty, picker cancelled")
        << QString() << QString() << QString() << QString() << QStringLiteral("Comment");
}

void TestReceiptPageWindow::kindColumn()
{
    QFETCH(QString, typed);
    QFETCH(QString, picked);
    QFETCH(QString, kind);
    QFETCH(QString, message);
    QFETCH(QString, next);
    Booth b;
    ReceiptPageWindow w(b.context());
    w.pickers = {};
    QList<LedgerKindPicker::Kind> offered;
    w.pickers.kind = [&](const QList<LedgerKindPicker::Kind> &kinds) -> std::optional<QString> {
        offered = kinds;
        return picked.isEmpty() ? std::nullopt : std::optional<QString>(picked);
    };
    QVERIFY(openWithPerson(w, QStringLiteral("20")));
    press(Qt::Key_Return);
    QCOMPARE(column(w), QStringLiteral("TypePar"));
    enter(typed);
    QCOMPARE(w.rows()->text(0, QStringLiteral("TypePar")), kind);
    QCOMPARE(b.prompter.lastText(), message);
    QCOMPARE(column(w), next);
    // The picker's list starts with the cash receipt.
    if (typed.isEmpty())
        QCOMPARE(offered.first(), LedgerKindPicker::CashReceipt);
}

void TestReceiptPageWindow::discountShortcut_data()
{
    QTest::addColumn<bool>("expenseAccount");
    QTest::newRow("first expense account") << true;
    QTest::newRow("no expense account") << false;
}

void TestReceiptPageWindow::discountShortcut()
{
    QFETCH(bool, expenseAccount);
    Booth b;
    if (expenseAccount)
        SqlExec(b.booth.db())
            .run(QStringLiteral("Insert Into Hesab (HesabNo, NameHesab, TypeHesab) Values "
                                "(40, 'b', ?), (30, 'a', ?)"),
                 {Vocab::TypeHesab::Expense, Vocab::TypeHesab::Expense});
    ReceiptPageWindow w(b.context());
    w.pickers = {};
    QVERIFY(openWithPerson(w, QStringLiteral("20")));
    // The discount shortcut fills the comment and the Sundry kind and jumps to the amount. It adds
    // account 30 when one exists and leaves the account empty otherwise.
    enter(QStringLiteral("ت"));
    QCOMPARE(w.rows()->text(0, QStringLiteral("Comment")), QStringLiteral("تخفيف"));
    QCOMPARE(w.rows()->text(0, QStringLiteral("TypePar")), Vocab::TypePar::Sundry);
    QCOMPARE(column(w), QStringLiteral("Bes"));
    QCOMPARE(w.rows()->value(0, QStringLiteral("HesabNo")),
             expenseAccount ? QVariant(30) : QVariant());
    // Stored without an account typed, the row goes to the cash box.
    enter(QStringLiteral("700"));
    b.prompter.queueAnswer(Prompter::Yes);
    b.prompter.queueAnswer(Prompter::Cancel);
    press(Qt::Key_F2);
    // Without an expense account, the row is stored under account 5, the cash box named in the
    // comment above.
    QCOMPARE(b.count(QStringLiteral("Bes = 700 And HesabNo = ?"), {expenseAccount ? 30 : 5}), 1);
}

// F8 puts what is left between the person and the booth into the amount, whichever side.
void TestReceiptPageWindow::balanceAsAmount()
{
    Booth b;
    // 7000 paid to person 20 and 2000 received from them give a balance of 7000 - 2000 = 5000,
    // which the labels show with thousands separators.
    b.addRow(Vocab::TypePar::CashPayment, 20, 7000, 0);
    b.addRow(Vocab::TypePar::CashReceipt, 20, 0, 2000);
    ReceiptPageWindow w(b.context());
    w.pickers = {};
    QVERIFY(openWithPerson(w, QStringLiteral("20")));
    QCOMPARE(w.m_debitLabel->text(), QStringLiteral("7,000"));
    QCOMPARE(w.m_creditLabel->text(), QStringLiteral("2,000"));
    QCOMPARE(w.m_balanceLabel->text(), QStringLiteral("5,000"));
    // Both earlier rows appear in the person's history grid.
    QCOMPARE(w.m_historyGrid->model()->rowCount(), 2);
    press(Qt::Key_Return);
    enter(QStringLiteral("1"));
    press(Qt::Key_F8);
    // F8 puts the 5000 balance into the amount, and the now complete cash row moves the cursor on.
    QCOMPARE(w.rows()->value(0, QStringLiteral("Bes")).toLongLong(), qlonglong(5000));
    // The cursor then leaves the amount: a cash row is complete.
    QCOMPARE(w.m_grid->currentIndex().row(), 1);
}

void TestReceiptPageWindow::rowWithoutAmountDropped()
{
    Booth b;
    ReceiptPageWindow w(b.context());
    w.pickers = {};
    QVERIFY(openWithPerson(w, QStringLiteral("20")));
    // Row 0 is a complete 300 cash row. Row 1 gets a comment and kind 1 but no amount before Up is
    // pressed.
    press(Qt::Key_Return);
    enter(QStringLiteral("1"));
    enter(QStringLiteral("300"));
    enter(QStringLiteral("no amount"));
    enter(QStringLiteral("1"));
    QCOMPARE(w.rows()->rowCount(), 2);
    press(Qt::Key_Up);
    // Leaving row 1 without an amount drops it silently, so one row is left.
    QCOMPARE(w.rows()->rowCount(), 1);
    QVERIFY(b.prompter.messages().isEmpty());
    // Ctrl+Del takes a row off the page without a question.
    press(Qt::Key_Delete, Qt::ControlModifier);
    // Ctrl+Del on the only row still leaves one row, now blank in Bes.
    QCOMPARE(w.rows()->rowCount(), 1);
    QVERIFY(w.rows()->isBlank(0, QStringLiteral("Bes")));
    QVERIFY(b.prompter.messages().isEmpty());
}

void TestReceiptPageWindow::nothingStoredWithoutPerson()
{
    Booth b;
    ReceiptPageWindow w(b.context());
    w.pickers = {};
    w.startPage();
    QVERIFY(showActive(w));
    // The grid is given focus directly, so no person has been chosen.
    w.m_grid->setFocus();
    enter(QStringLiteral("abc"));
    enter(QStringLiteral("1"));
    enter(QStringLiteral("300"));
    // The amount is refused with ChoosePerson, so the row is not completed and no new row starts.
    QCOMPARE(b.prompter.lastText(), CashDeskText::ChoosePerson);
    QCOMPARE(w.rows()->rowCount(), 1);
    b.prompter.queueAnswer(Prompter::Yes);
    // Even with Yes queued, F2 is refused with ChoosePerson, the window stays open and nothing is
    // stored.
    press(Qt::Key_F2);
    QCOMPARE(b.prompter.lastText(), CashDeskText::ChoosePerson);
    QVERIFY(w.isVisible());
    QCOMPARE(b.count(QStringLiteral("1=1")), 0);
}

QTEST_MAIN(TestReceiptPageWindow)
#include "tst_receiptpagewindow.moc"
