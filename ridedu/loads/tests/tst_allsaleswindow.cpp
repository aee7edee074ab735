/*
 * Tests the all-sales window, which lists every sale line of the loads in the register's current
 * filter, ordered by date, with line sums and register totals beside the grid. The Booth fixture
 * builds a test year, writes four loads and six lines, rebuilds the register totals, and then
 * opens the window. Each test drives the window with keys and combo activations, then checks the
 * grid, the sum labels, the filter condition or the document sent to the print handler. Line sums
 * follow the filter row, but the register labels keep the totals of the whole filter.
 */
#include "allsaleswindow.h"
#include "boothdata.h"
#include "columnfilterrow.h"
#include "loadreportparts.h"
#include "loadreportprint.h"
#include "prompter.h"
#include "rowset.h"
#include "sqlexec.h"
#include "testyear.h"
#include "workingdate.h"

#include <QComboBox>
#include <QLabel>
#include <QTableView>
#include <QtTest>

namespace
{
const QString kWorkingDate = QStringLiteral("03/09/15");
const QString kReza = QStringLiteral("رضا");
const QString kAli = QStringLiteral("علي");

// Three loads of the register's filter with five lines between them, and a fourth load
// outside the filter.
struct Booth {
    // Members are built in declaration order, so the year and its connection exist before the
    // constructor body connects the booth to them.
    TestYear year;
    BoothData booth;
    ScriptedPrompter prompter;
    WorkingDate workingDate;
    std::unique_ptr<AllSalesWindow> window;
    Booth()
    {
        booth.connectTo(year.connection());
        booth.openShared(kWorkingDate);
        workingDate.set(kWorkingDate);
        const int a = addWaybill(QStringLiteral("03/09/15"));
        const int b = addWaybill(QStringLiteral("03/09/15"));
        const int c = addWaybill(QStringLiteral("03/09/15"));
        // Dated 03/09/01, this load lies outside the register's filter, so its 900,000 line must
        // never reach the grid or the sums.
        const int other = addWaybill(QStringLiteral("03/09/01"));
        addLine(c, QStringLiteral("03/09/15"), kReza, 100000);
        addLine(a, QStringLiteral("03/09/13"), kAli, 200000);
        addLine(b, QStringLiteral("03/09/14"), kReza, 300000);
        // A zero cost on the earliest line: it sorts first and is the line drawn in blue.
        addLine(a, QStringLiteral("03/09/12"), kReza, 0);
        addLine(b, QStringLiteral("03/09/14"), kAli, 500000);
        addLine(other, QStringLiteral("03/09/01"), kAli, 900000);
        booth.waybills->requery();
        // Totals are rebuilt only after the requery, so the register labels show 3 loads x Keraye
        // 1000 = 3,000 and 3 x Tedad 10 = 30.
        booth.rebuildWaybillTotals(booth.waybills->filter());
        WindowContext context;
        context.booth = &booth;
        context.workingDate = &workingDate;
        context.prompter = &prompter;
        window = std::make_unique<AllSalesWindow>(context);
        window->prepare(booth.waybills->filter());
        window->show();
        // Key clicks reach the grid only once the window is active; tests that rely on focus check
        // this flag first.
        active = QTest::qWaitForWindowActive(window.get());
    }
    bool active = false;
    int addWaybill(const QString &date)
    {
        SqlExec(booth.db())
            .run(QStringLiteral("insert into Barnameh (DateR, Keraye, Tedad) values (?, 1000, 10)"),
                 {date});
        // The id of the load just inserted is read back as the largest IdKamiun, which holds only
        // while the fixture is the sole writer.
        return SqlExec(booth.db())
            .scalar(QStringLiteral("select max(IdKamiun) from Barnameh"))
            .toInt();
    }
    void addLine(int load, const QString &date, const QString &buyer, qint64 cost)
    {
        SqlExec(booth.db())
            .run(QStringLiteral("insert into Mizan (IdKamiun, DateR, NameKharidar, Amount, WeighK, "
                                "Cost) values (?, ?, ?, 10, 100, ?)"),
                 {load, date, buyer, cost});
    }
    QString sum(const char *field) const
    {
        return window->sumLabel(QString::fromLatin1(field))->text();
    }
};
} // namespace

class TestAllSalesWindow : public QObject
{
    Q_OBJECT
private slots:
    void listsLinesOfTheFilteredLoadsByDate();
    void filterRowNarrowsLinesAndSumsNotRegisterTotals();
    void printsTheLinesAsShown();
};

void TestAllSalesWindow::listsLinesOfTheFilteredLoadsByDate()
{
    Booth b;
    QTableView *grid = b.window->m_grid;
    // Five lines, because the 03/09/01 load's line is left out. Their dates run from 03/09/12 up
    // to 03/09/15, and the fifth row's first column reads 5.
    QCOMPARE(grid->model()->rowCount(), 5);
    QCOMPARE(grid->model()->index(0, 1).data().toString(), QStringLiteral("03/09/12"));
    QCOMPARE(grid->model()->index(4, 1).data().toString(), QStringLiteral("03/09/15"));
    QCOMPARE(grid->model()->index(4, 0).data().toInt(), 5);
    // A line without an amount is drawn in blue.
    QCOMPARE(grid->model()->index(0, 3).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));
    // S adds the five costs: 100,000 + 200,000 + 300,000 + 0 + 500,000 = 1,100,000. t adds Amount,
    // five lines x 10 = 50.
    QCOMPARE(b.sum("S"), QStringLiteral("1,100,000"));
    QCOMPARE(b.sum("t"), QStringLiteral("50"));
    QCOMPARE(b.window->registerLabel(QStringLiteral("keraye"))->text(), QStringLiteral("3,000"));
    // Nothing is deleted from this view.
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(SqlExec(b.booth.db()).scalar(QStringLiteral("select count(*) from Mizan")).toInt(), 6);
}

void TestAllSalesWindow::filterRowNarrowsLinesAndSumsNotRegisterTotals()
{
    Booth b;
    QVERIFY(b.active);
    // F4 toggles the filter row, whose combo boxes hold each column's distinct values under an
    // "all" entry.
    QTest::keyClick(b.window->m_grid, Qt::Key_F4);
    ColumnFilterRow *row = b.window->filterRow();
    QVERIFY(row->isShown());
    QComboBox *buyer = row->box(2);
    QCOMPARE(buyer->itemText(0), QStringLiteral("همه"));
    // Distinct values, largest first; the load outside the filter adds nothing.
    QCOMPARE(buyer->count(), 3);
    buyer->setCurrentIndex(buyer->findText(kAli));
    // setCurrentIndex alone does not emit activated, which fires only on user choice, so the test
    // emits it to make the window apply the filter.
    emit buyer->activated(buyer->currentIndex());
    QCOMPARE(b.window->lines()->count(), 2);
    // Ali's two lines: 200,000 + 500,000 = 700,000 and 2 x 10 = 20. The register labels stay 3,000
    // and 30 because they total loads, not the shown lines.
    QCOMPARE(b.sum("S"), QStringLiteral("700,000"));
    QCOMPARE(b.sum("t"), QStringLiteral("20"));
    QCOMPARE(b.window->registerLabel(QStringLiteral("keraye"))->text(), QStringLiteral("3,000"));
    QCOMPARE(b.window->registerLabel(QStringLiteral("Tedad"))->text(), QStringLiteral("30"));
    // F4 off removes the lists; the condition stays.
    QTest::keyClick(b.window->m_grid, Qt::Key_F4);
    QVERIFY(!row->isShown());
    QCOMPARE(b.window->lines()->count(), 2);
    QCOMPARE(b.window->lineCondition(),
             QStringLiteral("NameKharidar = '") + kAli + QLatin1Char('\''));
    // Back to "همه": every line again.
    QTest::keyClick(b.window->m_grid, Qt::Key_F4);
    buyer->setCurrentIndex(0);
    emit buyer->activated(0);
    QCOMPARE(b.window->lines()->count(), 5);
    QCOMPARE(b.sum("S"), QStringLiteral("1,100,000"));
}

void TestAllSalesWindow::printsTheLinesAsShown()
{
    Booth b;
    QVERIFY(b.active);
    ReportDocument printed;
    // The handler takes the finished document in place of printing. It is cleared afterwards so no
    // later code calls a lambda that captures this stack variable.
    LoadReportPrint::setHandler([&printed](const ReportDocument &doc) { printed = doc; });
    // Shows the filter row directly, without F4.
    b.window->filterRow()->show(QString());
    QComboBox *buyer = b.window->filterRow()->box(2);
    buyer->setCurrentIndex(buyer->findText(kReza));
    emit buyer->activated(buyer->currentIndex());
    QTest::keyClick(b.window->m_grid, Qt::Key_F5);
    LoadReportPrint::setHandler({});
    // Reza's three lines plus one more row.
    QCOMPARE(printed.rows.size(), 3 + 1);
    QCOMPARE(printed.cellText(0, 2), kReza);
    // In date order Reza's lines are 03/09/12, 03/09/14 and 03/09/15, so row 2 is the 100,000 line
    // and column 8 holds the cost.
    QCOMPARE(printed.cellText(2, 8), QStringLiteral("100,000"));
    // The first totals line pairs the sales caption with 0 + 300,000 + 100,000 = 400,000.
    QVERIFY(LoadReportParts::totalsLines(printed).value(0).contains(
        ReportPairs::pair(QStringLiteral(" : جـمـع فـروش"), QStringLiteral("400,000"))));
}

QTEST_MAIN(TestAllSalesWindow)
#include "tst_allsaleswindow.moc"
