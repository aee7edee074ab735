/*
 * GUI tests for PaymentListWindow, driven by simulated keys from the CashListTest helpers. A Booth
 * supplies the window's context, a ScriptedPrompter, and a count over ParDar. Each case opens a
 * row with Insert, types along the cells the cursor stops at, and then checks the stored rows, the
 * prompter's messages, the running total, and where the grid cursor ended. Cheque picking and
 * printing are replaced through the window's function hooks so the tests can capture what it asks
 * for.
 */
#include "cashdesktext.h"
#include "cashlisttestsupport.h"
#include "paymentlistwindow.h"

#include <QPushButton>
#include "rowset.h"
#include "vocabulary.h"

#include <QtTest>

// Every case types on a fresh TestYear of its own (Booth), on both engines.
using namespace CashListTest;
namespace T = Vocab::TypePar;

class TestPaymentListWindow : public QObject
{
    Q_OBJECT
private slots:
    void typedPaymentIsStored_data();
    void typedPaymentIsStored();
    void ownChequeFromCashBoxRefused();
    void chequePassedOnAndBack();
    void notChoosingAChequeClearsTheKind();
    void escapeClosesOverAnEmptyRow();
};

void TestPaymentListWindow::typedPaymentIsStored_data()
{
    QTest::addColumn<QStringList>("typed"); // one text per cell the cursor stops at
    QTest::addColumn<int>("person");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("kind");
    // "-5" needs no person row and stops on the name.
    QTest::newRow("freight of a load")
        << QStringList{"-5", "", "", "1", "800"} << int(Vocab::Code::LoadFreightPerson)
        << CashDeskText::FreightPersonName << QStringLiteral("-") << T::CashPayment;
    // Here 6 stores a Sundry row and puts a fixed prefix before the typed comment. In the ledger
    // rules, kindForDigit maps 6 to TransferPayment.
    QTest::newRow("6 is an invoice total")
        << QStringList{"20", "abc", "6", "800"} << 20 << QStringLiteral("حسن")
        << QStringLiteral("جمع فاكتور فروش abc") << T::Sundry;
}

void TestPaymentListWindow::typedPaymentIsStored()
{
    QFETCH(QStringList, typed);
    QFETCH(int, person);
    QFETCH(QString, name);
    QFETCH(QString, comment);
    QFETCH(QString, kind);
    Booth b;
    PaymentListWindow w(b.context());
    QVERIFY(showActive(w));
    press(Qt::Key_Insert);
    typeAlong(w, typed);
    QVERIFY(b.prompter.messages().isEmpty());
    // The freight case types nothing into the comment, so Comment stays null; coalesce turns that
    // into "-" for the comparison.
    QCOMPARE(
        b.count(QStringLiteral("NoPerson = ? And NamePerson = ? And coalesce(Comment, '-') = ? "
                               "And TypePar = ? And Bed = 800 And Bes = 0 And HesabNo = 5"),
                {person, name, comment, kind}),
        1);
    QCOMPARE(w.total(), Money::fromRials(800));
    // After storing, the window is still in Insert with the cursor back on NoPerson, ready for the
    // next row.
    QCOMPARE(w.rows()->state(), RowSet::State::Insert);
    QCOMPARE(w.m_grid->currentIndex().column(), w.columnOf(QStringLiteral("NoPerson")));
}

void TestPaymentListWindow::ownChequeFromCashBoxRefused()
{
    Booth b;
    // Turns an earlier payment into an own-cheque payment numbered 0123 on account 40, the latest
    // cheque number the new row continues from.
    const qint64 earlier = b.addPayment(21, 100, QStringLiteral("03/09/01"));
    SqlExec(b.booth.db())
        .run(QStringLiteral("Update ParDar Set TypePar = ?, CheckNo = ?, HesabNo = 40 "
                            "Where Auto = ?"),
             {T::ChequePayment, QStringLiteral("0123"), earlier});
    PaymentListWindow w(b.context());
    QVERIFY(showActive(w));
    press(Qt::Key_Insert);
    typeAlong(w, {"20", "", "2", "900"});
    // The amount left on an own cheque numbers it after the latest.
    QCOMPARE(w.rows()->text(QStringLiteral("CheckNo")), QStringLiteral("0124"));
    // F2 is refused for a cheque paid from the cash box, so nothing for person 20 is stored.
    press(Qt::Key_F2);
    QCOMPARE(b.prompter.lastText(), CashDeskText::ChequeFromCashBox);
    QCOMPARE(b.count(QStringLiteral("NoPerson = 20")), 0);
    // F5 hands the row's cheque to the printing window with the payee's name; the button
    // hands it without a payee text.
    QStringList printed;
    // Replaces the printing window with a capture of the amount and payee for each call.
    w.printChequeWith = [&](const QString &, Money amount, const QString &payee) {
        printed << amount.toString() << payee;
    };
    w.m_grid->setFocus();
    press(Qt::Key_F5);
    w.m_printButton->click();
    // F5 supplies the payee's name; the button passes a null payee, which shows as an empty
    // string.
    QCOMPARE(printed, (QStringList{QStringLiteral("900"), QStringLiteral("حسن"),
                                   QStringLiteral("900"), QString()}));
}

void TestPaymentListWindow::chequePassedOnAndBack()
{
    Booth b;
    const qint64 cheque = b.addCheque(21, 4000, QStringLiteral("03/09/01"));
    PaymentListWindow w(b.context());
    QString asked;
    // The picker stub records the due-by date the window asks with and returns the added cheque.
    w.pickers.cheque = [&](const QString &dueBy) {
        asked = dueBy;
        return cheque;
    };
    QVERIFY(showActive(w));
    press(Qt::Key_Insert);
    typeAlong(w, {"20", "", "4"});
    QCOMPARE(asked, Vocab::Dates::None);
    // Choosing a cheque fills the amount and cheque number from it and moves the cursor past them
    // to DateT.
    QCOMPARE(w.m_grid->currentIndex().column(), w.columnOf(QStringLiteral("DateT")));
    QCOMPARE(w.rows()->money(QStringLiteral("Bed")), Money::fromRials(4000));
    QCOMPARE(w.rows()->text(QStringLiteral("CheckNo")), QStringLiteral("77"));
    press(Qt::Key_F2);
    QVERIFY(b.prompter.messages().isEmpty());
    const qint64 payment = w.rows()->key().toLongLong();
    QCOMPARE(b.count(QStringLiteral("Auto = ? And TypePar = ? And KhCh = ? And Bed = 4000"),
                     {payment, T::ChequeSpent, -cheque}),
             1);
    // Storing links both ways, as in the ledger rules: the payment holds the negated cheque Auto,
    // and the cheque holds the payment and the spent marker.
    QCOMPARE(b.count(QStringLiteral("Auto = ? And KhCh = ? And DateVosol = ?"),
                     {cheque, payment, Vocab::Dates::SpentCheque}),
             1);
    // A payment that passed a cheque on is never changed, only deleted.
    w.m_grid->setCurrentIndex(
        w.model()->index(w.rows()->currentIndex(), w.columnOf(QStringLiteral("Comment"))));
    w.m_grid->setFocus();
    type(QStringLiteral("x"));
    QCOMPARE(b.prompter.texts(), QStringList{CashDeskText::RowLocked});

    // Ctrl+Delete asks first, so Yes is queued; the cheque returns with its link cleared and the
    // total drops to zero.
    b.prompter.queueAnswer(Prompter::Yes);
    press(Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(b.prompter.lastText(), CashDeskText::SpendingDeleted);
    QCOMPARE(b.count(QStringLiteral("Auto = ?"), {payment}), 0);
    QCOMPARE(b.count(QStringLiteral("Auto = ? And coalesce(KhCh, 0) = 0 And DateVosol = ?"),
                     {cheque, Vocab::Dates::Empty}),
             1);
    QCOMPARE(w.total(), Money());
}

void TestPaymentListWindow::notChoosingAChequeClearsTheKind()
{
    Booth b;
    PaymentListWindow w(b.context());
    // A zero id means no cheque was chosen; the kind is cleared and the cursor stays on TypePar.
    w.pickers.cheque = [](const QString &) { return qint64(0); };
    QVERIFY(showActive(w));
    press(Qt::Key_Insert);
    typeAlong(w, {"20", "", "4"});
    QVERIFY(w.rows()->value(QStringLiteral("TypePar")).isNull());
    QCOMPARE(w.m_grid->currentIndex().column(), w.columnOf(QStringLiteral("TypePar")));
}

// A new row with nothing in it holds nothing to ask about: Esc closes at once.
void TestPaymentListWindow::escapeClosesOverAnEmptyRow()
{
    Booth b;
    PaymentListWindow w(b.context());
    QVERIFY(showActive(w));
    press(Qt::Key_Insert);
    // The queued Cancel is never used, because no question is asked at all.
    b.prompter.queueAnswer(Prompter::Cancel);
    press(Qt::Key_Escape);
    QVERIFY(b.prompter.messages().isEmpty());
    QVERIFY(!w.isVisible());
}

// Needs a full application, because real widgets are shown and typed into.
QTEST_MAIN(TestPaymentListWindow)
#include "tst_paymentlistwindow.moc"
