/*
 * Tests for the day's receipt list window: a grid whose rows are stored as soon as each one is
 * complete. Each case builds a Booth, shows the window, presses Insert for a new row and fills the
 * cells the cursor stops at with typeAlong. It then checks the messages recorded by b.prompter and
 * the rows counted by b.count. Answers are queued before the key that asks a question. The cases
 * cover locked rows and the two ways of deleting a cheque: returning it to the box, or removing a
 * spent cheque together with its payment.
 */
#include "balanceline.h"
#include "boothdata.h"
#include "cashdesktext.h"
#include "cashlisttestsupport.h"
#include "receiptlistwindow.h"
#include "rowset.h"
#include "vocabulary.h"

#include <QLabel>
#include <QtTest>

// Every case types on a fresh TestYear of its own (Booth), on both engines.
using namespace CashListTest;
namespace T = Vocab::TypePar;

class TestReceiptListWindow : public QObject
{
    Q_OBJECT
private slots:
    void typedReceiptIsStored_data();
    void typedReceiptIsStored();
    void codeColumnRefuses_data();
    void codeColumnRefuses();
    void storeRefuses_data();
    void storeRefuses();
    void collectedChequeOfTheDay();
    void spentChequeDeleteTakesBothRows();
    void groupReceipts();
    void balanceLine_data();
    void balanceLine();
    void escapeCloses_data();
    void escapeCloses();
};

void TestReceiptListWindow::typedReceiptIsStored_data()
{
    QTest::addColumn<QStringList>("typed"); // one text per cell the cursor stops at
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("account");
    // The cells are person code, comment, kind and amount. The comment shortcut expands to the
    // hand-written comment, and kind 1 stores the row as a CashReceipt under the cash box account.
    QTest::newRow("hand-written, cash by digit")
        << QStringList{"20", "د", "1", "5000"} << QStringLiteral("دسـتـي") << T::CashReceipt
        << int(Vocab::Code::CashBoxAccount);
    // The discount shortcut takes the lowest expense account and skips to the amount.
    QTest::newRow("discount shortcut")
        << QStringList{"20", "ت", "5000"} << QStringLiteral("تـخـفـيـف") << T::Sundry << 40;
}

void TestReceiptListWindow::typedReceiptIsStored()
{
    QFETCH(QStringList, typed);
    QFETCH(QString, comment);
    QFETCH(QString, kind);
    QFETCH(int, account);
    Booth b;
    // Account 41 is added before 40, so picking 40 shows the lowest number wins, not the first one
    // added.
    b.addAccount(41, Vocab::TypeHesab::Expense);
    b.addAccount(40, Vocab::TypeHesab::Expense);
    ReceiptListWindow w(b.context());
    QVERIFY(showActive(w));
    press(Qt::Key_Insert);
    QCOMPARE(w.m_grid->currentIndex().column(), w.columnOf(QStringLiteral("NoPerson")));
    typeAlong(w, typed);
    // No message at all means every cell and the store passed their checks.
    QVERIFY(b.prompter.messages().isEmpty());
    // The name comes from code 20, and both Datec and DateT take the working day kDay.
    QCOMPARE(b.count(QStringLiteral("NoPerson = 20 And NamePerson = ? And Comment = ? And "
                                    "TypePar = ? And Bes = 5000 And Bed = 0 And HesabNo = ? And "
                                    "Datec = ? And DateT = ?"),
                     {QStringLiteral("حسن"), comment, kind, account, kDay, kDay}),
             1);
    QCOMPARE(w.total(), Money::fromRials(5000));
    QVERIFY(w.m_totalLabel->text().startsWith(QStringLiteral("جمع دريافتي ها : ")));
    // A fresh row for the next receipt, dated today, the cursor on its person code.
    QCOMPARE(w.rows()->state(), RowSet::State::Insert);
    QCOMPARE(w.rows()->text(QStringLiteral("Datec")), kDay);
    QCOMPARE(w.m_grid->currentIndex().column(), w.columnOf(QStringLiteral("NoPerson")));
}

void TestReceiptListWindow::codeColumnRefuses_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message");
    // Code 12 is a cash buyer, refused with its own message. Code 999 is unknown. In both cases
    // the cell is cleared and the cursor stays on it.
    QTest::newRow("cash buyer") << QStringLiteral("12") << CashDeskText::CashBuyerRefused;
    QTest::newRow("unknown") << QStringLiteral("999") << CashDeskText::InvalidCodeList;
}

void TestReceiptListWindow::codeColumnRefuses()
{
    QFETCH(QString, code);
    QFETCH(QString, message);
    Booth b;
    ReceiptListWindow w(b.context());
    QVERIFY(showActive(w));
    press(Qt::Key_Insert);
    typeAlong(w, {code});
    QCOMPARE(b.prompter.texts(), QStringList{message});
    QVERIFY(w.rows()->value(QStringLiteral("NoPerson")).isNull());
    QCOMPARE(w.m_grid->currentIndex().column(), w.columnOf(QStringLiteral("NoPerson")));
}

void TestReceiptListWindow::storeRefuses_data()
{
    QTest::addColumn<QString>("name"); // typed over the name the code brought
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("message");
    // The empty first text leaves the cell after the typed-over name empty. Kind 1 or 2 and amount
    // 5000 follow, and F2 is refused with the message given.
    QTest::newRow("name not the code's")
        << QStringLiteral("غلط") << QStringList{"", "1", "5000"} << CashDeskText::NameMismatch;
    // Kind 2 is a cheque, and a cheque with no date is refused when storing.
    QTest::newRow("cheque without its date")
        << QString() << QStringList{"", "2", "5000"} << CashDeskText::EnterChequeDate;
}

void TestReceiptListWindow::storeRefuses()
{
    QFETCH(QString, name);
    QFETCH(QStringList, typed);
    QFETCH(QString, message);
    Booth b;
    ReceiptListWindow w(b.context());
    QVERIFY(showActive(w));
    press(Qt::Key_Insert);
    typeAlong(w, {QStringLiteral("20")});
    if (!name.isEmpty()) {
        w.m_grid->setCurrentIndex(w.model()->index(0, w.columnOf(QStringLiteral("NamePerson"))));
        typeAlong(w, {name});
    }
    typeAlong(w, typed);
    press(Qt::Key_F2);
    QCOMPARE(b.prompter.lastText(), message);
    // The row stays in edit and nothing reaches the table.
    QVERIFY(w.rows()->isEditing());
    QCOMPARE(b.count(QStringLiteral("1 = 1")), 0);
}

void TestReceiptListWindow::collectedChequeOfTheDay()
{
    Booth b;
    const qint64 cheque = b.addCheque(20, 7000, QStringLiteral("03/09/01"));
    // A cheque dated earlier but marked cleared on kDay appears in today's list beside a 1000 cash
    // receipt. The two rows total 8000, which is 7000 + 1000.
    SqlExec(b.booth.db())
        .run(QStringLiteral("Update ParDar Set Pass = ?, DateVosol = ? Where Auto = ?"),
             {Vocab::Pass::Cleared, kDay, cheque});
    b.addRow(T::CashReceipt, 21, 1000);
    ReceiptListWindow w(b.context());
    QVERIFY(showActive(w));
    QCOMPARE(w.rows()->count(), 2);
    QCOMPARE(w.total(), Money::fromRials(8000));
    QVERIFY(w.rows()->locate(QStringLiteral("Auto"), cheque));
    const int row = w.rows()->currentIndex();
    // Column 1 of the cleared cheque row is painted blue.
    QCOMPARE(w.model()->index(row, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));

    w.m_grid->setCurrentIndex(w.model()->index(row, w.columnOf(QStringLiteral("Comment"))));
    w.m_grid->setFocus();
    // Typing into it shows RowLocked and no edit begins.
    type(QStringLiteral("x"));
    QCOMPARE(b.prompter.texts(), QStringList{CashDeskText::RowLocked});
    QVERIFY(!w.rows()->isEditing());

    // Deleting it only puts it back in the box.
    b.prompter.queueAnswer(Prompter::Yes);
    // With Yes to ReturnChequeQuestion, the cheque row is kept but reset to NotCleared with an
    // empty DateVosol. It leaves the list and the total falls to the cash row's 1000.
    press(Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(b.prompter.lastText(), CashDeskText::ReturnChequeQuestion);
    QCOMPARE(b.count(QStringLiteral("Auto = ? And Pass = ? And DateVosol = ?"),
                     {cheque, Vocab::Pass::NotCleared, Vocab::Dates::Empty}),
             1);
    QCOMPARE(w.rows()->count(), 1);
    QCOMPARE(w.total(), Money::fromRials(1000));
}

void TestReceiptListWindow::spentChequeDeleteTakesBothRows()
{
    Booth b;
    const qint64 cheque = b.addCheque(20, 4000, kDay);
    // A cheque received today is spent on a payment to person 21, which locks its amount.
    const qint64 payment = b.spend(cheque, 21);
    ReceiptListWindow w(b.context());
    QVERIFY(showActive(w));
    QVERIFY(w.rows()->locate(QStringLiteral("Auto"), cheque));
    const int row = w.rows()->currentIndex();
    // Its amount went with it to the payment.
    w.m_grid->setCurrentIndex(w.model()->index(row, w.columnOf(QStringLiteral("Bes"))));
    w.m_grid->setFocus();
    type(QStringLiteral("9"));
    QCOMPARE(b.prompter.texts(), QStringList{CashDeskText::RowLocked});

    b.prompter.queueAnswer(Prompter::Yes);
    press(Qt::Key_Delete, Qt::ControlModifier);
    // mid(1) skips the earlier RowLocked message. Deleting asks one question and then reports that
    // both rows were removed.
    QCOMPARE(b.prompter.texts().mid(1),
             (QStringList{CashDeskText::DeleteSpentChequeQuestion, CashDeskText::BothDeleted}));
    QCOMPARE(b.count(QStringLiteral("Auto In (?, ?)"), {cheque, payment}), 0);
    QCOMPARE(w.total(), Money());
}

void TestReceiptListWindow::groupReceipts()
{
    Booth b;
    const QString group = QStringLiteral("g1");
    // Person 30 pays today, 31 has 0 as its amount, 32 is owed 500, and 33 belongs to another
    // group.
    b.addPerson(30, QStringLiteral("علي"), group, 300);
    b.addPerson(31, QStringLiteral("مهدي"), group, 0);
    b.addPerson(32, QStringLiteral("كريم"), group, 500);
    b.addPerson(33, QStringLiteral("جواد"), QStringLiteral("g2"), 700);
    b.addRow(T::CashReceipt, 30, 1000);
    // Puts a comment on the one existing row. The group receipt for 32 is expected to carry the
    // same comment.
    SqlExec(b.booth.db())
        .run(QStringLiteral("Update ParDar Set Comment = ?"), {QStringLiteral("بار")});
    ReceiptListWindow w(b.context());
    QVERIFY(showActive(w));
    press(Qt::Key_F12, Qt::ControlModifier);
    // Only 32: 30 paid today, 31 has no credit amount, 33 is of another group.
    QCOMPARE(b.count(QStringLiteral("NoPerson = 32 And Bes = 500 And Comment = ? And TypePar = ?"),
                     {QStringLiteral("بار"), T::CashReceipt}),
             1);
    // The table holds the first receipt plus one group receipt, and the total is 1000 + 500 =
    // 1500.
    QCOMPARE(b.count(QStringLiteral("1 = 1")), 2);
    QCOMPARE(w.rows()->count(), 2);
    QCOMPARE(w.total(), Money::fromRials(1500));
}

void TestReceiptListWindow::balanceLine_data()
{
    QTest::addColumn<int>("paid");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("amount");
    // Against a 1000 receipt, paying 3000 leaves 2000 owed (red), paying 1000 leaves zero (black),
    // and paying nothing leaves 1000 owed to the person (blue).
    QTest::newRow("owes") << 3000 << QStringLiteral("بـدهـكـار") << QColor(Qt::red) << 2000;
    QTest::newRow("square") << 1000 << QStringLiteral("صـــفـــر") << QColor(Qt::black) << 0;
    QTest::newRow("is owed") << 0 << QStringLiteral("بـسـتـانـكـار") << QColor(Qt::blue) << 1000;
}

void TestReceiptListWindow::balanceLine()
{
    QFETCH(int, paid);
    QFETCH(QString, word);
    QFETCH(QColor, colour);
    QFETCH(int, amount);
    Booth b;
    b.addRow(T::CashReceipt, 20, 1000);
    // The payment is dated earlier, so only the receipt is in today's list, yet the balance
    // includes both.
    if (paid > 0)
        b.addPayment(20, paid, QStringLiteral("03/09/01"));
    ReceiptListWindow w(b.context());
    QVERIFY(showActive(w));
    // The balance line follows the list's current row, which is person 20's receipt.
    QCOMPARE(w.m_balance->m_name->text(), QStringLiteral("حسن"));
    QCOMPARE(w.m_balance->m_side->text(), word);
    QCOMPARE(w.m_balance->m_side->palette().color(QPalette::WindowText), colour);
    QCOMPARE(w.m_balance->amount(), Money::fromRials(amount));
    // F8 puts what is left into the amount of the row being typed.
    press(Qt::Key_Insert);
    typeAlong(w, {"20"});
    // The amount is put in whichever side the balance is on, as a positive number.
    press(Qt::Key_F8);
    QCOMPARE(w.rows()->money(QStringLiteral("Bes")), Money::fromRials(amount));
}

void TestReceiptListWindow::escapeCloses_data()
{
    QTest::addColumn<QStringList>("typed"); // after Ins, one text per cell
    QTest::addColumn<int>("answer");        // to the row question, if asked
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<bool>("open");
    QTest::addColumn<int>("stored");
    const QStringList none;
    const QStringList question{CashDeskText::StoreRowQuestion};
    // The rows cover four cases: nothing typed closes without a question; after a stored row the
    // new empty row is dropped and the window closes; a half-typed row answered No is dropped and
    // the window closes; answered Cancel, the window stays open.
    QTest::newRow("nothing typed") << none << int(Prompter::Cancel) << none << false << 0;
    QTest::newRow("after a stored receipt")
        << QStringList{"20", "د", "1", "5000"} << int(Prompter::Cancel) << none << false << 1;
    QTest::newRow("a row typed, no") << QStringList{"20", "د"} << int(Prompter::No) << question
                                     << false << 0;
    QTest::newRow("a row typed, cancel")
        << QStringList{"20", "د"} << int(Prompter::Cancel) << question << true << 0;
}

// Esc closes the list; only a row that holds something is asked about, since an empty new row
// is dropped whatever the answer.
void TestReceiptListWindow::escapeCloses()
{
    QFETCH(QStringList, typed);
    QFETCH(int, answer);
    QFETCH(QStringList, asked);
    QFETCH(bool, open);
    QFETCH(int, stored);
    Booth b;
    ReceiptListWindow w(b.context());
    QVERIFY(showActive(w));
    press(Qt::Key_Insert);
    typeAlong(w, typed);
    // Clears the earlier messages so only what Esc shows is compared.
    b.prompter.clear();
    b.prompter.queueAnswer(Prompter::Button(answer));
    press(Qt::Key_Escape);
    QStringList shown;
    for (const Prompter::Message &m : b.prompter.messages())
        shown << m.text;
    QCOMPARE(shown, asked);
    QCOMPARE(w.isVisible(), open);
    QCOMPARE(b.count(QStringLiteral("NoPerson = 20")), stored);
}

QTEST_MAIN(TestReceiptListWindow)
#include "tst_receiptlistwindow.moc"
