/*
 * Drives ChequeReturnWindow and ChequeAssignmentWindow by key presses on a MoneyTestBooth. The
 * booth's prompter records every message and answers from queued buttons or typed texts. In the
 * return window, Space toggles a mark on the current cheque, and nothing is written until Escape
 * raises the save question and Yes is given. A cheque changed by another connection makes that
 * write refuse and keeps the window open. In the assignment window, Space builds a selection held
 * only by the window. Enter asks for an account and moves the selection, or the current cheque
 * when nothing is selected. F5 and Ctrl+F5 hand the deposit form to a replaceable print handler.
 */
#include "chequeassignmentwindow.h"
#include "chequemarkgrid.h"
#include "chequereturnwindow.h"
#include "chequetext.h"
#include "moneytestbooth.h"
#include "persianwords.h"
#include "personbalance.h"
#include "rowset.h"

#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>

// The return and assignment windows driven by keys as a clerk works them: marks held on screen
// until the closing question, the selection kept by this window alone, and the deposit form.
namespace
{
namespace T = Vocab::TypePar;
const QString kDay = QStringLiteral("85/04/01");
// A marked row's cells must carry this background; a row without a mark has none.
const QColor kMarked(60, 175, 196);

// Seeds account 7 just as the non-window test does, so the assignment window can name it.
struct Booth : MoneyTestBooth {
    Booth() : MoneyTestBooth(kDay)
    {
        SqlExec(booth.db())
            .run(QStringLiteral("Insert Into Hesab (HesabNo, NameHesab, NameBank, NameSh, "
                                "TypeHesab) Values (7, 'جاري ملت', 'ملت', 'مركزي', ?)"),
                 {Vocab::TypeHesab::Bank});
    }
    // Received cheques of person 20 by number; an issued one when amount is negative.
    qint64 cheque(const QString &number, const QString &due, qint64 amount)
    {
        // The sign of amount picks the side. Received cheques go to Bes on account 5; issued ones
        // are stored as a positive Bed on account 7.
        const bool received = amount > 0;
        return insertLedgerRow(booth.db(), {{QStringLiteral("Datec"), QStringLiteral("85/02/10")},
                                            {QStringLiteral("NoPerson"), 20},
                                            {QStringLiteral("NamePerson"), QStringLiteral("حسن")},
                                            {QStringLiteral("TypePar"),
                                             received ? T::ChequeReceipt : T::ChequePayment},
                                            {QStringLiteral("Bes"), received ? amount : 0},
                                            {QStringLiteral("Bed"), received ? 0 : -amount},
                                            {QStringLiteral("HesabNo"), received ? 5 : 7},
                                            {QStringLiteral("CheckNo"), number},
                                            {QStringLiteral("DateCheck"), due}});
    }
    // Returned as text so a test can join several accounts into one compared string, such as
    // "775".
    QString accountOf(const QString &number)
    {
        return SqlExec(booth.db())
            .scalar(QStringLiteral("Select HesabNo From ParDar Where CheckNo = ?"), {number})
            .toString();
    }
};

// Rows on the grid: move to the row of the cheque number.
void goTo(ChequeMarkGrid *grid, const QString &number)
{
    QVERIFY(grid->rows()->locate(QStringLiteral("CheckNo"), number));
}
} // namespace

class TestChequeReturnWindow : public QObject
{
    Q_OBJECT
private slots:
    void returnClosedByTheQuestion_data();
    void returnClosedByTheQuestion();
    void chequeChangedAtAnotherDesk();
    void searchesTheShownList_data();
    void searchesTheShownList();
    void assignsCurrentOrSelection();
    void depositForm();
};

void TestChequeReturnWindow::returnClosedByTheQuestion_data()
{
    // Each letter selects a tab and presses Space on its only row, so "rr" marks the received
    // cheque and then clears the mark again.
    QTest::addColumn<QString>("marks");      // "r" Space on the received cheque, "i" on the issued
    // Each answer is queued before its own Escape. Cancel keeps the window open, so the next
    // Escape asks once more.
    QTest::addColumn<QList<int>>("answers"); // to the closing question, in order
    QTest::addColumn<int>("returned");       // cheques "برگشت" afterwards
    QTest::addColumn<int>("counterRows");
    const int yes = Prompter::Yes, no = Prompter::No, cancel = Prompter::Cancel;
    QTest::newRow("received, Yes") << "r" << QList<int>{yes} << 1 << 1;
    QTest::newRow("issued, Yes: no counter-row") << "i" << QList<int>{yes} << 1 << 0;
    QTest::newRow("both, Cancel then Yes") << "ri" << QList<int>{cancel, yes} << 2 << 1;
    QTest::newRow("marked and unmarked, Yes") << "rr" << QList<int>{yes} << 0 << 0;
    QTest::newRow("No leaves nothing") << "ri" << QList<int>{no} << 0 << 0;
}

void TestChequeReturnWindow::returnClosedByTheQuestion()
{
    QFETCH(QString, marks);
    QFETCH(QList<int>, answers);
    QFETCH(int, returned);
    QFETCH(int, counterRows);
    Booth b;
    // Only 771 is due by kDay; 772 is not yet due and stays off the received list.
    b.cheque(QStringLiteral("771"), QStringLiteral("85/03/15"), 1000000);
    b.cheque(QStringLiteral("772"), QStringLiteral("85/05/15"), 500); // not yet due
    b.cheque(QStringLiteral("773"), QStringLiteral("86/01/01"), -400);
    const Money before = PersonBalance::of(b.booth.db(), 20).balance();

    ChequeReturnWindow window(b.context());
    QVERIFY(showActive(window));
    QCOMPARE(window.m_received->rows()->count(), 1);
    QCOMPARE(window.m_issued->rows()->count(), 1);
    // The marked background of row 0 must follow the window's mark state after every press, both
    // when a mark is set and when it is cleared.
    for (QChar m : marks) {
        window.m_tabs->setCurrentIndex(m == QLatin1Char('r') ? 0 : 1);
        ChequeMarkGrid *grid = m == QLatin1Char('r') ? window.m_received : window.m_issued;
        grid->setFocus();
        press(Qt::Key_Space);
        const QVariant back = grid->model()->index(0, 1).data(Qt::BackgroundRole);
        QCOMPARE(back.isValid() && back.value<QColor>() == kMarked,
                 window.marks().isMarked(grid->currentCheque()));
    }
    // Marks live on screen only until the question is answered.
    QCOMPARE(b.count(QStringLiteral("Pass = ?"), {Vocab::Pass::Returned}), 0); // nothing yet
    for (int answer : answers) {
        b.prompter.queueAnswer(Prompter::Button(answer));
        press(Qt::Key_Escape);
    }
    // Every row ends with the window closed: Yes after writing, and No after dropping the marks.
    QVERIFY(!window.isVisible());
    QCOMPARE(b.prompter.messages().size(), answers.size());
    QCOMPARE(b.prompter.lastText(), ChequeText::SaveQuestion);
    QCOMPARE(b.count(QStringLiteral("Pass = ? And ch = 0 And TypePar <> ?"),
                     {Vocab::Pass::Returned, T::ReturnedCheque}),
             returned);
    // Only the received cheque 771 yields a counter-row. Its Bed is the cheque amount, and its
    // date is the cheque's due date.
    QCOMPARE(b.count(QStringLiteral("TypePar = ? And Bed = 1000000 And Datec = '85/03/15'"),
                     {T::ReturnedCheque}),
             counterRows);
    // With one counter-row, the person's balance rises by 1 × 1000000 rials.
    QCOMPARE(PersonBalance::of(b.booth.db(), 20).balance() - before,
             Money::fromRials(counterRows * 1000000));
}

void TestChequeReturnWindow::chequeChangedAtAnotherDesk()
{
    Booth b;
    b.cheque(QStringLiteral("881"), QStringLiteral("85/03/15"), 100);
    b.cheque(QStringLiteral("882"), QStringLiteral("85/03/16"), 200);
    ChequeReturnWindow window(b.context());
    QVERIFY(showActive(window));
    // The first Space marks the current row, 881, before the grid moves to 882.
    press(Qt::Key_Space);
    goTo(window.m_received, QStringLiteral("882"));
    press(Qt::Key_Space);
    BoothData other;
    QVERIFY(other.connectTo(b.year.connection()));
    // The other desk clears 882 after it was marked, which invalidates the whole pending write.
    QVERIFY(SqlExec(other.db())
                .run(QStringLiteral("Update ParDar Set Pass = ? Where CheckNo = '882'"),
                     {Vocab::Pass::Cleared}));

    b.prompter.queueAnswer(Prompter::Yes);
    press(Qt::Key_Escape);
    // The refused write keeps the window open and names the changed cheque after the
    // ChangedMeanwhile text.
    QVERIFY(window.isVisible());
    QCOMPARE(b.prompter.lastText(), ChequeText::ChangedMeanwhile + QStringLiteral("882"));
    QCOMPARE(b.count(QStringLiteral("Pass = ? Or TypePar = ?"),
                     {Vocab::Pass::Returned, T::ReturnedCheque}),
             0);
    // The list is read again; the mark on the cheque still listed stays for the next Yes.
    QCOMPARE(window.m_received->rows()->count(), 1);
    // The mark on 882 is gone because 882 left the list; the mark on 881 survives.
    QCOMPARE(window.marks().all().size(), 1);
    b.prompter.queueAnswer(Prompter::Yes);
    press(Qt::Key_Escape);
    QVERIFY(!window.isVisible());
    QCOMPARE(b.count(QStringLiteral("TypePar = ? And CheckNo = '881'"), {T::ReturnedCheque}), 1);
}

void TestChequeReturnWindow::searchesTheShownList_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("found"); // cheque number
    // Received tab: typing "88" finds cheque 882. Issued tab: typing "Me" finds 884, the only
    // cheque whose bank is changed to text starting with those letters.
    QTest::newRow("received by number") << 0 << "88"
                                        << "882";
    QTest::newRow("issued by bank") << 1 << "Me"
                                    << "884";
}

void TestChequeReturnWindow::searchesTheShownList()
{
    QFETCH(int, tab);
    QFETCH(QString, typed);
    QFETCH(QString, found);
    Booth b;
    b.cheque(QStringLiteral("991"), QStringLiteral("85/03/15"), 100);
    b.cheque(QStringLiteral("882"), QStringLiteral("85/03/16"), 200);
    b.cheque(QStringLiteral("883"), QStringLiteral("85/03/16"), -200);
    const qint64 own = b.cheque(QStringLiteral("884"), QStringLiteral("85/03/16"), -300);
    SqlExec(b.booth.db())
        .run(QStringLiteral("Update ParDar Set TypeBank = 'Mellat' Where Auto = ?"), {own});
    ChequeReturnWindow window(b.context());
    QVERIFY(showActive(window));
    window.m_tabs->setCurrentIndex(tab);
    ChequeMarkGrid *grid = tab == 0 ? window.m_received : window.m_issued;
    grid->setFocus();
    // F3 opens the search. The typed keys go to whichever widget then holds focus.
    press(Qt::Key_F3);
    QTest::keyClicks(QApplication::focusWidget(), typed);
    QCOMPARE(grid->rows()->text(QStringLiteral("CheckNo")), found);
    // A click on the branch title sorts by a column both joined tables have.
    emit grid->horizontalHeader()->sectionClicked(8);
    QCOMPARE(grid->rows()->count(), 2);
    QCOMPARE(grid->rows()->text(QStringLiteral("CheckNo")), found); // still on its cheque
    // No is queued before reject, so any closing question leaves without writing.
    b.prompter.queueAnswer(Prompter::No);
    window.reject();
}

void TestChequeReturnWindow::assignsCurrentOrSelection()
{
    Booth b;
    b.cheque(QStringLiteral("11"), QStringLiteral("85/03/10"), 300);
    b.cheque(QStringLiteral("12"), QStringLiteral("85/06/10"), 500);
    b.cheque(QStringLiteral("13"), QStringLiteral("85/05/10"), 900);
    ChequeAssignmentWindow window(b.context());
    QVERIFY(showActive(window));
    goTo(window.m_grid, QStringLiteral("11"));
    press(Qt::Key_Space);
    goTo(window.m_grid, QStringLiteral("12"));
    press(Qt::Key_Space);
    // The total shows 300 + 500 for cheques 11 and 12.
    QCOMPARE(window.m_total->text(), QStringLiteral("800"));

    // A number that names no account changes nothing.
    b.prompter.queueText(QStringLiteral("70"));
    press(Qt::Key_Return);
    QCOMPARE(b.prompter.lastText(), ChequeText::BadAccount);

    // 13 becomes current but is not selected, so the move below still takes the selection 11 and
    // 12.
    goTo(window.m_grid, QStringLiteral("13")); // the selection moves, whichever row is current
    b.prompter.queueText(QStringLiteral("7"));
    press(Qt::Key_Return);
    QCOMPARE(b.prompter.lastText(), QStringLiteral("چك ها به حساب جاري ملت. واگذار شد"));
    // 11 and 12 moved to 7 while 13 stayed at 5, hence "775".
    QCOMPARE(b.accountOf(QStringLiteral("11")) + b.accountOf(QStringLiteral("12")) +
                 b.accountOf(QStringLiteral("13")),
             QStringLiteral("775"));
    // The selection and its total outlive the move so the deposit form can use them.
    QCOMPARE(window.selection().size(), 2); // kept for the deposit form
    QCOMPARE(window.m_total->text(), QStringLiteral("800"));

    // Unselected again, Enter moves the current cheque alone; 5 brings it back to the cash box.
    goTo(window.m_grid, QStringLiteral("11"));
    // Space on a selected cheque unselects it. With both unselected, the next Enter moves only the
    // current row, 12.
    press(Qt::Key_Space);
    goTo(window.m_grid, QStringLiteral("12"));
    press(Qt::Key_Space);
    b.prompter.queueText(QStringLiteral("5"));
    press(Qt::Key_Return);
    QCOMPARE(b.prompter.lastText(), QStringLiteral("چك به حساب صندوق. واگذار شد"));
    // 12 went back to account 5 and 11 stayed at 7, hence "57"; the grid stays on cheque 12 after
    // the move.
    QCOMPARE(b.accountOf(QStringLiteral("12")) + b.accountOf(QStringLiteral("11")),
             QStringLiteral("57"));
    QCOMPARE(window.m_grid->currentCheque(),
             SqlExec(b.booth.db())
                 .scalar(QStringLiteral("Select Auto From ParDar Where CheckNo = '12'"))
                 .toLongLong());

    goTo(window.m_grid, QStringLiteral("13"));
    press(Qt::Key_Space);
    // Escape with 13 selected closes without a question, and the selection is dropped.
    press(Qt::Key_Escape);
    QVERIFY(!window.isVisible());
    QVERIFY(window.selection().isEmpty());
    // Selecting never writes the ch = 0 flag that returned cheques get, so other connections see
    // nothing of it.
    QCOMPARE(b.count(QStringLiteral("ch = 0")), 0); // nothing another desk could see
}

void TestChequeReturnWindow::depositForm()
{
    Booth b;
    b.cheque(QStringLiteral("21"), QStringLiteral("85/03/10"), 1250000);
    b.cheque(QStringLiteral("22"), QStringLiteral("85/06/10"), 750000);
    b.cheque(QStringLiteral("23"), QStringLiteral("85/05/10"), 900);
    // The handler receives 0 when the form is shown on screen, and otherwise the number of copies
    // typed at the prompt.
    QList<int> copies; // 0 on screen
    QList<Money> totals;
    // The handler is static and captures these locals by reference, so it is cleared again before
    // the test returns.
    ChequeAssignmentWindow::setPrintHandler([&](const ReportDocument &doc, int n) {
        copies.append(n);
        totals.append(doc.columnSum(6));
        // The second-to-last row carries the words for 1250000 + 750000 = 2000000 rials.
        QCOMPARE(doc.rows.at(doc.rows.size() - 2).cells.at(0).toString(),
                 QStringLiteral("جمع مبلغ به حروف : ") + PersianWords::number(2000000) +
                     QStringLiteral(" ريال"));
    });
    ChequeAssignmentWindow window(b.context());
    QVERIFY(showActive(window));
    // Nothing selected: said so, no form, no copies asked for.
    for (const auto mods : {Qt::NoModifier, Qt::ControlModifier}) {
        b.prompter.clear();
        press(Qt::Key_F5, mods);
        QCOMPARE(b.prompter.messages().size(), 1);
        QCOMPARE(b.prompter.lastText(), ChequeText::NoneSelected);
    }
    goTo(window.m_grid, QStringLiteral("21"));
    press(Qt::Key_Space);
    goTo(window.m_grid, QStringLiteral("22"));
    press(Qt::Key_Space);
    press(Qt::Key_F5);
    // Ctrl+F5 asks how many copies to print, and this queued text answers 2.
    b.prompter.queueText(QStringLiteral("2"));
    press(Qt::Key_F5, Qt::ControlModifier);
    ChequeAssignmentWindow::setPrintHandler({});
    QCOMPARE(copies, (QList<int>{0, 2}));
    QCOMPARE(totals, (QList<Money>{Money::fromRials(2000000), Money::fromRials(2000000)}));
}

// The windows need a full QApplication, so the widget test main is used.
QTEST_MAIN(TestChequeReturnWindow)
#include "tst_chequereturnwindow.moc"
