/*
 * Tests for the payment page window, driven by keys and by the CashPageTesting helpers enter,
 * press, column and openWithPerson. Each case builds a Booth, opens a PaymentPageWindow on its
 * context and clears the pickers, then installs only the picker answers the case needs. Answers to
 * questions are queued on b.prompter before the key that asks them. After that, lastText shows the
 * last message shown. Stored results are then checked with b.count and b.value queries against
 * ParDar rows.
 */
#include "cashdesktext.h"
#include "cashpagerows.h"
#include "cashpagetesting.h"
#include "cashpagetext.h"
#include "paymentpagewindow.h"

#include <QStatusBar>

// Each case types into a window over a fresh TestYear, on each engine.
using namespace CashPageTesting;

namespace
{
// A received cheque of person 21 in the box.
qint64 addCheque(Booth &b, const QString &number = QStringLiteral("555"))
{
    // Adds a ChequeReceipt of person 21 with 0 debit and 9000 credit, under the given cheque
    // number, and returns the id of its row. Later checks match that id against Auto and KhCh.
    return b.addRow(Vocab::TypePar::ChequeReceipt, 21, 0, 9000,
                    number);
}

// Types a row that passes the cheque on: comment, kind 4, the picker's answer.
void typeSpending(const QString &comment)
{
    // Entering the comment moves the cursor to the kind. Entering kind 4 makes the window ask
    // pickers.cheque which cheque to pass on.
    enter(comment);
    enter(QStringLiteral("4"));
}
} // namespace

class TestPaymentPageWindow : public QObject
{
    Q_OBJECT
private slots:
    void opensBesideMainWindow();
    void chequePassedOn();
    void failedStoreKeepsRows_data();
    void failedStoreKeepsRows();
    void freightPersonRefused();
    void statusOffersWhatThePageTakes();
    void cellRules();
};

void TestPaymentPageWindow::opensBesideMainWindow()
{
    Booth b;
    PaymentPageWindow w(b.context());
    // Resets every picker, so only the ones a case assigns below can answer.
    w.pickers = {};
    w.openFromMenu();
    QVERIFY(w.isVisible());
    QVERIFY(!w.isModal());
    QCOMPARE(w.dateText(), kDay);
    // Opened again while a page is typed, the page stays.
    w.rows()->setValue(0, QStringLiteral("Comment"), QStringLiteral("kept"));
    w.openFromMenu();
    QCOMPARE(w.rows()->text(0, QStringLiteral("Comment")), QStringLiteral("kept"));
}

void TestPaymentPageWindow::chequePassedOn()
{
    Booth b;
    const qint64 cheque = addCheque(b);
    PaymentPageWindow w(b.context());
    w.pickers = {};
    QList<QSet<qint64>> takenSeen;
    // Answers with the same cheque every time, as a careless picker would.
    w.pickers.cheque = [&](const QString &, const QSet<qint64> &taken) {
        takenSeen << taken;
        return cheque;
    };
    QVERIFY(openWithPerson(w, QStringLiteral("20")));
    typeSpending(QStringLiteral("first"));
    // Once the picker answers, row 0 carries the cheque id, the cheque's 9000 as the debit and its
    // number 555, and the cursor stands on Bed.
    QCOMPARE(w.rows()->spentCheque(0), cheque);
    QCOMPARE(w.rows()->value(0, QStringLiteral("Bed")).toLongLong(), qlonglong(9000));
    QCOMPARE(w.rows()->text(0, QStringLiteral("CheckNo")), QStringLiteral("555"));
    QCOMPARE(column(w), QStringLiteral("Bed"));
    press(Qt::Key_Down);
    typeSpending(QStringLiteral("second"));
    // The second call receives the cheque already on row 0 in its taken set. The picker still
    // returns it, so the window shows ChequeTaken, leaves row 1's kind and cheque blank and puts
    // the cursor back on TypePar.
    QCOMPARE(takenSeen.last(), QSet<qint64>{cheque});
    QCOMPARE(b.prompter.lastText(), CashDeskText::ChequeTaken);
    QVERIFY(w.rows()->isBlank(1, QStringLiteral("TypePar")));
    QCOMPARE(w.rows()->spentCheque(1), qint64(0));
    QCOMPARE(column(w), QStringLiteral("TypePar"));

    // Yes answers the store question and Cancel answers the continue question, so the store runs
    // once and nothing more is asked.
    b.prompter.queueAnswer(Prompter::Yes);
    b.prompter.queueAnswer(Prompter::Cancel);
    press(Qt::Key_F2);
    QCOMPARE(b.prompter.lastText(), CashDeskText::ContinuePayments);
    // Finds the stored payment through its ChequeSpent kind, which only that row has.
    const qint64 payment = b.value(QStringLiteral("Select Auto From ParDar Where TypePar = ?"),
                                   {Vocab::TypePar::ChequeSpent})
                               .toLongLong();
    QVERIFY(payment > 0);
    // The two rows are linked both ways: the payment's KhCh holds the negated cheque id, and the
    // cheque's KhCh holds the payment id with DateVosol set to the SpentCheque marker.
    QCOMPARE(b.count(QStringLiteral("Auto = ? And KhCh = ? And NoPerson = 20 And Bed = 9000"),
                     {payment, -cheque}),
             1);
    QCOMPARE(b.count(QStringLiteral("Auto = ? And KhCh = ? And DateVosol = ?"),
                     {cheque, payment, Vocab::Dates::SpentCheque}),
             1);
}

void TestPaymentPageWindow::failedStoreKeepsRows_data()
{
    QTest::addColumn<bool>("longComment");
    QTest::addColumn<QString>("message");
    // Two ways for the store to fail: a row the table refuses, or a cheque that was spent
    // elsewhere after it was picked.
    QTest::newRow("refused by the table") << true << CashDeskText::PageStoreFailed;
    QTest::newRow("cheque left the box meanwhile") << false << CashDeskText::ChequeTaken;
}

void TestPaymentPageWindow::failedStoreKeepsRows()
{
    QFETCH(bool, longComment);
    QFETCH(QString, message);
    Booth b;
    const qint64 cheque = addCheque(b);
    PaymentPageWindow w(b.context());
    w.pickers = {};
    // Ignores the taken set and always gives the one cheque in the box.
    w.pickers.cheque = [cheque](const QString &, const QSet<qint64> &) { return cheque; };
    QVERIFY(openWithPerson(w, QStringLiteral("20")));
    // Row 0 is a cash row (kind 1, amount 100) and row 1 spends the cheque, so the page holds two
    // rows when it is stored.
    enter(QStringLiteral("cash"));
    enter(QStringLiteral("1"));
    enter(QStringLiteral("100"));
    typeSpending(QStringLiteral("cheque"));
    // Either a 60-character comment goes on the cheque row, or the cheque is marked as spent with
    // KhCh 99 directly in the database.
    if (longComment)
        w.rows()->setValue(1, QStringLiteral("Comment"), QString(60, QLatin1Char('x')));
    else // another desk passes the cheque on first
        SqlExec(b.booth.db())
            .run(QStringLiteral("Update ParDar Set DateVosol = ?, KhCh = 99 Where Auto = ?"),
                 {Vocab::Dates::SpentCheque, cheque});
    b.prompter.queueAnswer(Prompter::Yes);
    press(Qt::Key_F2);
    // Whichever way it fails, the window stays open with both rows, and row 1 still holds the
    // cheque.
    QCOMPARE(b.prompter.lastText(), message);
    QVERIFY(w.isVisible());
    QCOMPARE(w.rows()->rowCount(), 2);
    QCOMPARE(w.rows()->spentCheque(1), cheque);
    // Nothing is stored for person 20, not even the cash row, so a failed page leaves no part of
    // itself in the table.
    QCOMPARE(b.count(QStringLiteral("NoPerson = 20")), 0);
    // When the table refuses the page, the cheque's KhCh stays null, which means it was not marked
    // as spent.
    if (longComment) // the cheque is still in the box
        QVERIFY(b.value(QStringLiteral("Select KhCh From ParDar Where Auto = ?"), {cheque}).isNull());
}

void TestPaymentPageWindow::freightPersonRefused()
{
    Booth b;
    PaymentPageWindow w(b.context());
    w.pickers = {};
    // Code -5 is turned down with FreightNotOnPage. No person is set and the focus goes back to
    // the person box.
    QVERIFY(openWithPerson(w, QStringLiteral("-5")));
    QCOMPARE(b.prompter.lastText(), CashDeskText::FreightNotOnPage);
    QVERIFY(!w.person());
    QCOMPARE(QApplication::focusWidget(), w.m_personBox);
}

// The status bar offers only what the page takes: the freight code goes to the freight window.
void TestPaymentPageWindow::statusOffersWhatThePageTakes()
{
    Booth b;
    PaymentPageWindow w(b.context());
    QStringList offered;
    // Collects the text of every label in the status bar.
    for (const QLabel *l : w.m_statusBar->findChildren<QLabel *>())
        offered << l->text();
    // The F8 balance entry is offered. No label mentions the freight code 5- or the freight word.
    QVERIFY(offered.contains(QStringLiteral("پرداخت مانده (F8)")));
    QCOMPARE(offered.filter(QStringLiteral("5-")), QStringList());
    QCOMPARE(offered.filter(QStringLiteral("كرايه")), QStringList());
}

// The payment grid's own rules: the next cheque number, the account's bank, a transfer's date.
void TestPaymentPageWindow::cellRules()
{
    Booth b;
    // An earlier ChequePayment numbered 0123 means the next number offered is 0124, with the
    // leading zero kept.
    b.addRow(Vocab::TypePar::ChequePayment, 21, 10, 0,
             QStringLiteral("0123"));
    // Account 7 comes with two bank names, which entering its number copies into TypeBank and
    // NameBank.
    SqlExec(b.booth.db())
        .run(QStringLiteral("Insert Into Hesab (HesabNo, NameHesab, NameBank, NameSh) "
                            "Values (7, 'acc', ?, ?)"),
             {QStringLiteral("ملت"), QStringLiteral("مركزي")});
    PaymentPageWindow w(b.context());
    w.pickers = {};
    QVERIFY(openWithPerson(w, QStringLiteral("20")));
    enter(QStringLiteral("own cheque"));
    enter(QStringLiteral("2"));
    enter(QStringLiteral("800"));
    QCOMPARE(w.rows()->text(0, QStringLiteral("CheckNo")), QStringLiteral("0124"));
    QStringList printed;
    // Replaces printing with a capture of the date, amount and payee.
    w.printChequeWith = [&](const QString &date, Money amount, const QString &payee) {
        printed << date << amount.toString() << payee;
    };
    press(Qt::Key_F5);
    // The date is empty because none was typed yet. The payee is the person's name followed by the
    // row's comment.
    QCOMPARE(printed, (QStringList{QString(), QStringLiteral("800"),
                                   QStringLiteral("حسن own cheque")}));
    // Two Returns pass the date and number cells, so the next entry lands on the account column.
    press(Qt::Key_Return); // cheque date left empty
    press(Qt::Key_Return); // cheque number
    enter(QStringLiteral("7"));
    QCOMPARE(w.rows()->text(0, QStringLiteral("TypeBank")), QStringLiteral("ملت"));
    QCOMPARE(w.rows()->text(0, QStringLiteral("NameBank")), QStringLiteral("مركزي"));
    // Digit 9 is outside the bank column's 0 to 5, so the value is refused and the cursor stays on
    // TypeBank.
    enter(QStringLiteral("9")); // the bank column takes digits 0 to 5 only
    QCOMPARE(b.prompter.lastText(), CashDeskText::InvalidValue);
    QCOMPARE(column(w), QStringLiteral("TypeBank"));
    // Digit 2 replaces the bank name that came with the account.
    enter(QStringLiteral("2"));
    QCOMPARE(w.rows()->text(0, QStringLiteral("TypeBank")), QStringLiteral("سپه"));

    // A transfer is dated the page's day.
    press(Qt::Key_Down);
    enter(QStringLiteral("transfer"));
    enter(QStringLiteral("3"));
    enter(QStringLiteral("50"));
    // After the amount of a transfer (kind 3), Return fills DateCheck with the page's day and
    // moves the cursor to CheckNo.
    press(Qt::Key_Return);
    QCOMPARE(w.rows()->text(1, QStringLiteral("DateCheck")), kDay);
    QCOMPARE(column(w), QStringLiteral("CheckNo"));
}

QTEST_MAIN(TestPaymentPageWindow)
#include "tst_paymentpagewindow.moc"
