/*
 * Drives StatementWindow through its keys on one small owner's ledger and checks the rows, cursor,
 * panels, labels and printed documents it ends with. Booth builds a test year, opens the shared
 * booth data on kToday and fills a WindowContext with pointers to its own booth, working date and
 * scripted prompter. Window then shows the statement for Booth's person and catches every report
 * in Booth::shown instead of displaying it. Each test makes a fresh Booth, adds any extra ledger
 * rows, and only then builds Window, because the window reads the ledger when it is prepared;
 * answers the prompter must give are queued before the key that asks.
 */
#include "boothdata.h"
#include "columnfit.h"
#include "dateedit.h"
#include "loadsofownerprint.h"
#include "personledger.h"
#include "prompter.h"
#include "rowset.h"
#include "sqlexec.h"
#include "statementtext.h"
#include "statementwindow.h"
#include "testyear.h"
#include "vocabulary.h"
#include "workingdate.h"
#include "workingdates.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QHeaderView>
#include <QTableView>
#include <QtTest>

namespace
{
// The day the booth and the working date are opened on; daysBackThenRange counts back from it.
const QString kToday = QStringLiteral("03/09/15");

// An owner with two loads, a sale to him, a payment and a receipt; the window open on him.
struct Booth {
    TestYear year;
    BoothData booth;
    WorkingDate workingDate;
    // Answers come from queueAnswer in the order queued; texts, messages and lastText record what
    // the window asked or told.
    ScriptedPrompter prompter;
    WindowContext context;
    int person = 0;
    // Every document the window's showReport sends, in the order sent.
    QList<ReportDocument> shown;

    // The context holds pointers into this Booth's own members, so the Booth must stay where it is
    // while a Window uses it.
    Booth()
    {
        // The booth is connected to the test year's connection before the shared data is opened on
        // it.
        booth.connectTo(year.connection());
        booth.openShared(kToday);
        workingDate.set(kToday);
        context.booth = &booth;
        context.workingDate = &workingDate;
        context.prompter = &prompter;
        SqlExec sql(booth.db());
        sql.run(QStringLiteral("insert into Person (NameFamily, MoFo) values (?, ?)"),
                {QStringLiteral("رضا"), Vocab::MoFo::Owner});
        person = sql.scalar(QStringLiteral("select max(NoPerson) from Person")).toInt();
        // Two consignment loads to the owner with net SafiCost 5000 and 3000; SumForosh is 500
        // more than the net and the commission is 100 on each.
        for (const auto &load : {qMakePair(QStringLiteral("03/09/02"), 5000),
                                 qMakePair(QStringLiteral("03/09/10"), 3000)})
            sql.run(QStringLiteral("insert into Barnameh (DateR, CodeSaheb, NameSaheb, TypeBar, "
                                   "SumForosh, KomisiunCost, SafiCost, WeighM) values (?, ?, ?, ?, "
                                   "?, 100, ?, 100)"),
                    {load.first, person, QStringLiteral("رضا"), Vocab::TypeBar::Consignment,
                     load.second + 500, load.second});
        sql.run(QStringLiteral("insert into Mizan (DateR, NoBazar, Cost, Takhfif) values "
                               "('03/09/05', ?, 800, 0)"),
                {person});
        ledger(QStringLiteral("03/09/06"), Vocab::TypePar::CashPayment, 4200, 0);
        ledger(QStringLiteral("03/09/12"), Vocab::TypePar::CashReceipt, 0, 100);
    }
    // Adds a ParDar row with the date on both Datec and DateT; tests call it before building
    // Window so the row is part of the statement.
    void ledger(const QString &date, const QString &kind, int bed, int bes)
    {
        SqlExec(booth.db())
            .run(QStringLiteral("insert into ParDar (Datec, DateT, NoPerson, TypePar, "
                                "Bed, Bes) values (?, ?, ?, ?, ?, ?)"),
                 {date, date, person, kind, bed, bes});
    }
    QVariant scalar(const QString &sql) { return SqlExec(booth.db()).scalar(sql); }
};

// The window shown and active, so its keys reach it.
struct Window {
    StatementWindow w;
    Booth &booth;
    // showReport is replaced before prepare so any report goes to Booth::shown; the window must be
    // active and the grid focused for QTest key clicks to reach the window's handlers.
    explicit Window(Booth &b) : w(b.context), booth(b)
    {
        w.showReport = [&b](const ReportDocument &d, bool) { b.shown << d; };
        w.prepare(b.person);
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.m_linesGrid->setFocus();
    }
    // TypePar of a shown row, read through the window's row model.
    QString typeAt(int row) const
    {
        return w.rows()->valueAt(row, QStringLiteral("TypePar")).toString();
    }
};
} // namespace

class TestStatementWindow : public QObject
{
    Q_OBJECT
private slots:
    void opensOnLastRowWithBalance();
    void runningBalanceShowsWhole();
    void foldKeys_data();
    void foldKeys();
    void spaceMarksRows();
    void daysBackThenRange();
    void filterLeavesBalanceOutOfPrint();
    void dailyTotalsKey();
    void loadsPrintQuestions_data();
    void loadsPrintQuestions();
    void loadsPrintFromWaybillWindow();
    void longStatementReadInPages();
};

void TestStatementWindow::opensOnLastRowWithBalance()
{
    Booth b;
    Window win(b);
    // 5000 + 3000 owed to him, 800 + 4200 owed by him, 100 more received: 3100 creditor.
    QCOMPARE(win.w.rows()->count(), 5);
    QCOMPARE(win.w.rows()->currentIndex(), 4);
    QVERIFY(win.w.m_balanceLabel->text().contains(QStringLiteral("3,100")));
    QVERIFY(win.w.m_balanceLabel->styleSheet().contains(QStringLiteral("red")));
    QVERIFY(win.w.m_periodPanel->isHidden());
    QVERIFY(win.w.m_markedPanel->isHidden());
}

// A running balance in the hundreds of millions is shown whole, not as "1,...".
void TestStatementWindow::runningBalanceShowsWhole()
{
    Booth b;
    // A payment of 1,021,418,000 turns the 3,100 credit into a debit balance of 1,021,414,900, ten
    // digits wide.
    b.ledger(QStringLiteral("03/09/13"), Vocab::TypePar::CashPayment, 1'021'418'000, 0);
    Window win(b);
    QTableView *grid = win.w.m_linesGrid;
    // The booth's Persian font is larger than the test platform's: read the lines again in it.
    QFont font = grid->font();
    font.setPointSize(15);
    grid->setFont(font);
    grid->horizontalHeader()->setFont(font);
    // prepare runs again so the columns are fitted to the larger font.
    win.w.prepare(b.person);
    // Every visible column that does not stretch must be at least as wide as ColumnFit says its
    // contents need; the header text names the failing column.
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        if (!grid->isColumnHidden(c) &&
            grid->horizontalHeader()->sectionResizeMode(c) != QHeaderView::Stretch)
            QVERIFY2(grid->columnWidth(c) >= ColumnFit::neededWidth(grid, c),
                     qPrintable(grid->model()->headerData(c, Qt::Horizontal).toString()));
    }
}

void TestStatementWindow::foldKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("downs");
    QTest::addColumn<int>("rowsAfter");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("oneRialMore");
    QTest::addColumn<int>("carried");
    // F8 on the sale folds the 5000 load and the 800 sale into the carried row, 5000 − 800 = 4200
    // in his favour and held as −4200; the payment, the second load and the receipt follow, four
    // rows in all.
    QTest::newRow("F8 on the second row")
        << int(Qt::Key_F8) << 1 << 4 << QString() << false << -4200;
    // The payment of 03/09/06 squares the account.
    QTest::newRow("F9 at the last zero") << int(Qt::Key_F9) << 0 << 3 << QString() << false << 0;
    // One more rial paid on the sale's day leaves −1 where the balance was 0, so F9 finds no zero,
    // shows NoZeroBalance and folds nothing: the five rows and the extra one stay.
    QTest::newRow("F9 without a zero")
        << int(Qt::Key_F9) << 0 << 6 << StatementText::NoZeroBalance << true << 0;
}

void TestStatementWindow::foldKeys()
{
    QFETCH(int, key);
    QFETCH(int, downs);
    QFETCH(int, rowsAfter);
    QFETCH(QString, message);
    QFETCH(bool, oneRialMore);
    QFETCH(int, carried);
    Booth b;
    if (oneRialMore)
        b.ledger(QStringLiteral("03/09/05"), Vocab::TypePar::CashPayment, 1, 0);
    Window win(b);
    // Ctrl+Home puts the cursor on the first row, so downs counts from there.
    QTest::keyClick(win.w.m_linesGrid, Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < downs; ++i)
        QTest::keyClick(win.w.m_linesGrid, Qt::Key_Down);
    QTest::keyClick(win.w.m_linesGrid, Qt::Key(key));
    QCOMPARE(win.w.rows()->count(), rowsAfter);
    QCOMPARE(b.prompter.lastText(), message);
    // The carried row and the cursor are checked only when a fold happened.
    if (message.isEmpty()) {
        // The carried row is shown first and holds the balance up to the chosen row.
        QCOMPARE(win.typeAt(0), StatementText::Carried);
        QCOMPARE(Money::fromVariant(win.w.rows()->valueAt(0, QStringLiteral("m"))),
                 Money::fromRials(carried));
        QCOMPARE(win.w.rows()->currentIndex(), rowsAfter - 1);
    }
}

void TestStatementWindow::spaceMarksRows()
{
    Booth b;
    Window win(b);
    QTest::keyClick(win.w.m_linesGrid, Qt::Key_Home, Qt::ControlModifier);
    // Space marks the current row without moving, so one Down reaches the sale and the cursor
    // stays on row 1.
    QTest::keyClick(win.w.m_linesGrid, Qt::Key_Space); // the 5000 load
    QTest::keyClick(win.w.m_linesGrid, Qt::Key_Down);
    QTest::keyClick(win.w.m_linesGrid, Qt::Key_Space); // the 800 sale
    QCOMPARE(win.w.rows()->currentIndex(), 1);
    QVERIFY(win.w.m_markedPanel->isVisible());
    // The marked rows total 800 debit and 5000 credit, a remainder of 800 − 5000 = −4200.
    QCOMPARE(win.w.m_markedDebitLabel->text(), QStringLiteral("800"));
    QCOMPARE(win.w.m_markedCreditLabel->text(), QStringLiteral("5,000"));
    QCOMPARE(win.w.m_markedRemainLabel->text(), Money::fromRials(-4200).format());
    // Space again unmarks the sale, Up returns to the load and Space unmarks it; with nothing
    // marked the panel hides.
    QTest::keyClick(win.w.m_linesGrid, Qt::Key_Space);
    QTest::keyClick(win.w.m_linesGrid, Qt::Key_Up);
    QTest::keyClick(win.w.m_linesGrid, Qt::Key_Space);
    QVERIFY(!win.w.m_markedPanel->isVisible());
}

void TestStatementWindow::daysBackThenRange()
{
    Booth b;
    Window win(b);
    win.w.m_fromBox->setFocus();
    // Two digits typed into the from box count days back from kToday once the box is left with
    // Tab; the to box then holds kToday.
    QTest::keyClicks(win.w.m_fromBox, QStringLiteral("07"));
    QTest::keyClick(win.w.m_fromBox, Qt::Key_Tab);
    QCOMPARE(win.w.m_fromBox->dateText(), daysBefore(kToday, 7));
    QCOMPARE(win.w.m_toBox->dateText(), kToday);
    QTest::keyClick(win.w.m_toBox, Qt::Key_Tab); // leaving the to box produces
    // From 03/09/08: the second load and the receipt, then the carried row.
    QCOMPARE(win.w.rows()->count(), 3);
    QCOMPARE(win.typeAt(0), StatementText::Carried);
    QVERIFY(win.w.m_periodPanel->isVisible());
    // The credit in the range is the second load and the receipt, 3000 + 100 = 3100; no debit
    // falls inside it.
    QCOMPARE(win.w.m_creditSumLabel->text(), QStringLiteral("3,100"));
    QCOMPARE(win.w.m_debitSumLabel->text(), QStringLiteral("0"));
}

void TestStatementWindow::filterLeavesBalanceOutOfPrint()
{
    Booth b;
    Window win(b);
    // F5 prints the statement as shown: eight columns, with the first row's cell 6 holding the
    // 5000 load.
    QTest::keyClick(&win.w, Qt::Key_F5);
    QCOMPARE(b.shown.size(), 1);
    QCOMPARE(b.shown.last().columns.size(), 8);
    QCOMPARE(b.shown.last().rows.first().cells.value(6).value<Money>(), Money::fromRials(5000));
    // F4 filters the rows; while filtered the columnar button is disabled and F6 prints nothing.
    QTest::keyClick(&win.w, Qt::Key_F4);
    QCOMPARE(win.w.m_filterButton->text(), LedgerWindowText::Unfilter);
    QVERIFY(!win.w.m_columnarButton->isEnabled());
    QTest::keyClick(&win.w, Qt::Key_F6);
    QCOMPARE(b.shown.size(), 1);
    // Printed while filtered, the statement has two columns fewer, six instead of eight.
    QTest::keyClick(&win.w, Qt::Key_F5);
    QCOMPARE(b.shown.size(), 2);
    QCOMPARE(b.shown.last().columns.size(), 6);
    // Unfiltered again, F6 gives the columnar printout of eleven columns: the five statement rows
    // and four more.
    QTest::keyClick(&win.w, Qt::Key_F4);
    QVERIFY(win.w.m_columnarButton->isEnabled());
    QTest::keyClick(&win.w, Qt::Key_F6);
    QCOMPARE(b.shown.size(), 3);
    QCOMPARE(b.shown.last().columns.size(), 11);
    QCOMPARE(b.shown.last().rows.count(), 5 + 4);
}

void TestStatementWindow::dailyTotalsKey()
{
    Booth b;
    // A payment of 7 on the sale's day, so that one day holds two movements.
    b.ledger(QStringLiteral("03/09/05"), Vocab::TypePar::CashPayment, 7, 0);
    Window win(b);
    QCOMPARE(win.w.rows()->count(), 6);
    QTest::keyClick(&win.w, Qt::Key_F11);
    QVERIFY(win.w.m_dailyCheck->isChecked());
    // The sale and the payment of 03/09/05 make one day.
    QCOMPARE(win.w.rows()->count(), 5);
    QCOMPARE(win.w.rows()->valueAt(1, QStringLiteral("d")).toString(), QStringLiteral("03/09/05"));
    // The merged day's debit is the sale and the payment, 800 + 7 = 807.
    QCOMPARE(Money::fromVariant(win.w.rows()->valueAt(1, QStringLiteral("bed"))),
             Money::fromRials(807));
    // Daily totals disable the columnar button; F11 again brings back the six rows and the button.
    QVERIFY(!win.w.m_columnarButton->isEnabled());
    QTest::keyClick(&win.w, Qt::Key_F11);
    QCOMPARE(win.w.rows()->count(), 6);
    QVERIFY(win.w.m_columnarButton->isEnabled());
}

void TestStatementWindow::loadsPrintQuestions_data()
{
    QTest::addColumn<bool>("payments");
    QTest::addColumn<int>("documents");
    QTest::newRow("loads and payments") << true << 2;
    QTest::newRow("loads only") << false << 1;
}

void TestStatementWindow::loadsPrintQuestions()
{
    QFETCH(bool, payments);
    QFETCH(int, documents);
    Booth b;
    Window win(b);
    // Answers are queued in the order asked: No to the commission question, then the answer about
    // payments.
    b.prompter.queueAnswer(Prompter::No);
    b.prompter.queueAnswer(payments ? Prompter::Yes : Prompter::No);
    // Ctrl+F11 prints the loads of the owner the window shows.
    QTest::keyClick(&win.w, Qt::Key_F11, Qt::ControlModifier);
    QCOMPARE(b.prompter.texts(),
             (QStringList{LoadsPrintText::AskCommission, LoadsPrintText::AskPayments}));
    for (const Prompter::Message &m : b.prompter.messages())
        QCOMPARE(m.title, LoadsPrintText::QuestionTitle);
    QCOMPARE(b.shown.size(), documents);
    // The loads document has the two load rows and three more.
    QCOMPARE(b.shown.first().rows.count(), 2 + 3);
    // Column 9 of the second row stays blank because the commission was declined.
    QCOMPARE(b.shown.first().cellText(1, 9), QString()); // no commission
    if (payments)
        QCOMPARE(b.shown.last().rows.last().cells.first().toString(),
                 LoadsPrintText::PaymentsRemain + QStringLiteral("3,100"));
}

void TestStatementWindow::loadsPrintFromWaybillWindow()
{
    Booth b;
    // The waybill row set is filtered to the owner's loads, with its last load current.
    RowSet *loads = b.booth.waybills;
    loads->setFilter(QStringLiteral("CodeSaheb = %1").arg(b.person));
    QVERIFY(loads->requery());
    QVERIFY(loads->last());
    QList<ReportDocument> shown;
    const auto show = [&](const ReportDocument &d) { shown << d; };
    // With the third argument false, printing stops at the NoOwner message and shows nothing.
    printLoadsOfOwner(b.context, nullptr, false, nullptr, show);
    QCOMPARE(b.prompter.lastText(), LoadsPrintText::NoOwner);
    QVERIFY(shown.isEmpty());
    // Two Yes answers, one for each question asked when printing goes ahead.
    b.prompter.queueAnswer(Prompter::Yes);
    b.prompter.queueAnswer(Prompter::Yes);
    printLoadsOfOwner(b.context, nullptr, true, nullptr, show);
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown.first().titleBand.parameters.first(),
             LoadsPrintText::LoadsHeading + QStringLiteral("رضا"));
    // Totals column 12 adds the two loads' net, 5000 + 3000 = 8000.
    QCOMPARE(shown.first().totalsText(12), QStringLiteral("8,000"));
    // Paid 4200 + 800 of sales less 100 received: 3100 still owed to him.
    QCOMPARE(shown.last().rows.last().cells.first().toString(),
             LoadsPrintText::PaymentsRemain + QStringLiteral("3,100"));
}

// A long statement opens without being read or written whole; the filter, which works on
// TempTable, writes it when asked for and stays on the same row.
void TestStatementWindow::longStatementReadInPages()
{
    Booth b;
    // A recursive CTE counts i from 1 to 1000 and inserts one payment of i rials for each value,
    // all on the same day.
    QVERIFY(SqlExec(b.booth.db())
                .run(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 "
                                    "from n where i < 1000) insert into ParDar (Datec, DateT, "
                                    "NoPerson, TypePar, Bed, Bes) select '03/09/11', '03/09/11', "
                                    "?, ?, i, 0 from n"),
                     {b.person, Vocab::TypePar::CashPayment}));
    Window win(b);
    const int all = win.w.rows()->count();
    // The five rows of the booth plus the 1000 payments.
    QCOMPARE(all, 1005);
    QCOMPARE(win.w.rows()->currentIndex(), all - 1);
    // Opening on the last row reads fewer than half of the rows and writes nothing to TempTable.
    QVERIFY(win.w.rows()->loadedCount() < all / 2);
    QCOMPARE(b.scalar(QStringLiteral("select count(*) from TempTable")).toInt(), 0);
    // 3100 creditor before, 1000 * 1001 / 2 paid out since.
    QCOMPARE(Money::fromVariant(win.w.rows()->value(QStringLiteral("m"))),
             Money::fromRials(500500 - 3100));
    // F4 needs the statement in TempTable, so it writes all 1005 rows there; the count and the
    // cursor on the last row stay unchanged.
    QTest::keyClick(&win.w, Qt::Key_F4);
    QCOMPARE(b.scalar(QStringLiteral("select count(*) from TempTable")).toInt(), all);
    QCOMPARE(win.w.rows()->count(), all);
    QCOMPARE(win.w.rows()->currentIndex(), all - 1);
}

QTEST_MAIN(TestStatementWindow)
#include "tst_statementwindow.moc"
