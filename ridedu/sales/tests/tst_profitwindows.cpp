/*
 * Widget tests for the bought-load profit window, the purchase items window and the sales
 * statistics window, each run against a fresh test year. Booth builds the shared fixture: two
 * goods, an owner and a buyer, and one waybill of the given load type that is made current in the
 * booth's waybills. Each test builds a Booth and adds sale or purchase lines by SQL. It then opens
 * a window on the Booth's context and compares the figures shown with the columns stored.
 */
#include "money.h"
#include "boothdata.h"
#include "boughtprofitwindow.h"
#include "entrygrid.h"
#include "keytyping.h"
#include "prompter.h"
#include "purchaseitemswindow.h"
#include "rowset.h"
#include "salesstatistics.h"
#include "salesstatisticswindow.h"
#include "sqlexec.h"
#include "testyear.h"
#include "vocabulary.h"
#include "workingdate.h"

#include <QAction>
#include <QApplication>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QtTest>

namespace
{
const QString kDate = QStringLiteral("03/09/15");
// Person numbers of the owner and the buyer; purchase items store the owner negated in NoBazar, as
// purchaseItemsTypedAndSummed checks.
constexpr int kOwner = 45, kBuyer = 46;

// One incoming load of the given type, current in the shared waybills.
struct Booth {
    TestYear year;
    BoothData booth;
    ScriptedPrompter prompter;
    WorkingDate workingDate;
    WindowContext context;
    // Id of the waybill the constructor inserts; sales and purchase rows link to the load through
    // it.
    int load = 0;
    explicit Booth(const QString &type)
    {
        booth.connectTo(year.connection());
        booth.openShared(kDate);
        workingDate.set(kDate);
        context.booth = &booth;
        context.workingDate = &workingDate;
        context.prompter = &prompter;
        run("insert into Kala (CodeKala, Name) values (101, 'سيب'), (103, 'آلو')");
        run("insert into Person (NoPerson, NameFamily, MoFo) values (?, 'مالك', ?), "
            "(?, 'خريدار', ?)",
            {kOwner, Vocab::MoFo::Owner, kBuyer, Vocab::MoFo::Buyer});
        // The three cost columns after SafiCost add to 200,000 + 60,000 + 40,000 = 300,000, the
        // costs the profit figures subtract; Tedad 20 is the load's count, and each sale takes 5
        // of it.
        run("insert into Barnameh (CodeSaheb, NameSaheb, DateR, TypeBar, SafiCost, Keraye, "
            "AnotherCost, Takhliye, NoMachin, Tedad) values (?, 'مالك', ?, ?, 4000000, 200000, "
            "60000, 40000, '77ب123', 20)",
            {kOwner, kDate, type});
        // The new waybill's id is read back as the largest IdKamiun.
        load = SqlExec(booth.db())
                   .scalar(QStringLiteral("select max(IdKamiun) from Barnameh"))
                   .toInt();
        // The waybills row set is requeried so it sees the new row, then located on it, so windows
        // built from the context open on this load.
        booth.waybills->requery();
        booth.waybills->locate(QStringLiteral("IdKamiun"), load);
    }
    bool run(const char *sql, const QVariantList &p = {})
    {
        return SqlExec(booth.db()).run(QString::fromUtf8(sql), p);
    }
    QVariant scalar(const char *sql) { return SqlExec(booth.db()).scalar(QString::fromUtf8(sql)); }
    // Each sale is 5 units to kBuyer on the working date; net is the weight and cost the line's
    // total.
    void sell(int code, double net, qint64 cost)
    {
        run("insert into Mizan (IdKamiun, NoBazar, CodeKala, Amount, WeighK, Cost, DateR) "
            "values (?, ?, ?, 5, ?, ?, ?)",
            {load, kBuyer, code, net, cost, kDate});
    }
    // Types as a user would: it moves to the field's cell, focuses the view and types the text,
    // and Return commits the text and moves the entry on.
    static void typeInto(EntryGrid *grid, const QString &field, const QString &text)
    {
        grid->goToField(field);
        grid->view()->setFocus();
        KeyTyping::typeAtFocus(text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
};
} // namespace

class TestProfitWindows : public QObject
{
    Q_OBJECT
private slots:
    void boughtLoadProfit_data();
    void boughtLoadProfit();
    void purchaseItemsTypedAndSummed();
    void statistics_data();
    void statistics();
};

void TestProfitWindows::boughtLoadProfit_data()
{
    QTest::addColumn<qint64>("sales");
    QTest::addColumn<QString>("gross");
    QTest::addColumn<QString>("net");
    QTest::addColumn<QString>("colour");
    // Profit: 5,000,000 − 4,000,000 = 1,000,000 gross, less 300,000 of costs gives 700,000 net, in
    // blue. Loss: 4,100,000 gives 100,000 gross and 100,000 − 300,000 = −200,000 net, in red; its
    // text comes from Money so the negative format matches.
    QTest::newRow("profit") << qint64(5000000) << QStringLiteral("1,000,000")
                            << QStringLiteral("700,000") << QStringLiteral("#0000ff");
    QTest::newRow("loss") << qint64(4100000) << QStringLiteral("100,000")
                          << Money::fromRials(-200000).format() << QStringLiteral("#ff0000");
}

// Sales 5,000,000, purchase 4,000,000, costs 300,000.
void TestProfitWindows::boughtLoadProfit()
{
    QFETCH(qint64, sales);
    QFETCH(QString, gross);
    QFETCH(QString, net);
    QFETCH(QString, colour);
    Booth b(Vocab::TypeBar::Bought);
    b.sell(101, 100, sales);
    BoughtProfitWindow window(b.context);
    // The checks are queued to run once showFor's event loop is going. F2 saves and answers the
    // scripted prompts, and reject closes the window if saving left it open, so that showFor
    // returns.
    QTimer::singleShot(0, &window, [&] {
        QCOMPARE(window.figure(QStringLiteral("SoodN")), gross);
        QCOMPARE(window.figure(QStringLiteral("SoodKH")), net);
        QCOMPARE(window.figureColour(), colour);
        QCOMPARE(window.figure(QStringLiteral("NoMachin")), QStringLiteral("77ب123"));
        window.findChild<QAction *>(QStringLiteral("ActSave"))->trigger(); // F2
        if (window.isVisible())
            window.reject();
    });
    window.showFor({});
    // Saving showed exactly two prompts, a confirmation and then a notice, in this order.
    QCOMPARE(b.prompter.texts(), QStringList({QStringLiteral("!آيا از صحت اطلاعات اطمينان داريد"),
                                              QStringLiteral("!اطلاعات ثبت شد")}));
    // Saving stores the sales total in SumForosh and the net figure in KomisiunCost.
    QCOMPARE(Money::fromVariant(b.scalar("select SumForosh from Barnameh")),
             Money::fromRials(sales));
    QCOMPARE(Money::fromVariant(b.scalar("select KomisiunCost from Barnameh")).format(), net);
}

void TestProfitWindows::purchaseItemsTypedAndSummed()
{
    Booth b(Vocab::TypeBar::Partnership);
    PurchaseItemsWindow window(b.context);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(window.sumText(QStringLiteral("NoMachin")), QStringLiteral("77ب123"));
    // Insert starts a new purchase item row.
    QTest::keyClick(window.m_grid, Qt::Key_Insert);
    Booth::typeInto(window.m_entry, QStringLiteral("CodeKala"), QStringLiteral("101"));
    QCOMPARE(window.m_entry->position(), 2); // one column on, past the name
    Booth::typeInto(window.m_entry, QStringLiteral("WeighK"), QStringLiteral("100"));
    Booth::typeInto(window.m_entry, QStringLiteral("Fi"), QStringLiteral("12345"));
    // Cost is weight times Fi: 100 × 12345 = 1,234,500.
    QCOMPARE(window.items()->money(QStringLiteral("Cost")), Money::fromRials(1234500));
    Booth::typeInto(window.m_entry, QStringLiteral("Comment"), QStringLiteral("x"));
    // Leaving the last column saved the item and started another.
    QCOMPARE(b.scalar("select count(*) from Kharid").toInt(), 1);
    // The item is stored against the load's owner with the sign flipped, −45.
    QCOMPARE(b.scalar("select NoBazar from Kharid").toInt(), -kOwner);
    QCOMPARE(window.items()->state(), RowSet::State::Insert);
    QCOMPARE(window.sumText(QStringLiteral("SumCost")), QStringLiteral("1,234,500"));
    // Escape drops the row started after the save, so Kharid still holds one item.
    QTest::keyClick(window.m_grid, Qt::Key_Escape);
    QCOMPARE(b.scalar("select count(*) from Kharid").toInt(), 1);
}

void TestProfitWindows::statistics_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("fromScale");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    // Only a partnership load read at the scale sets sales beside purchase items, with 16 columns
    // and a row for each good; the other two cases give one row of 7.
    QTest::newRow("partnership at the scale") << Vocab::TypeBar::Partnership << true << 16 << 2;
    QTest::newRow("partnership from daily sales") << Vocab::TypeBar::Partnership << false << 7 << 1;
    QTest::newRow("consignment at the scale") << Vocab::TypeBar::Consignment << true << 7 << 1;
}

// A partnership load's sales against its purchase items: apple sold and bought, plum bought
// and never sold.
void TestProfitWindows::statistics()
{
    QFETCH(QString, type);
    QFETCH(bool, fromScale);
    QFETCH(int, columns);
    QFETCH(int, rows);
    Booth b(type);
    b.sell(101, 200, 1200000);
    b.run("insert into Kharid (TagPar, NoBazar, CodeKala, WeighK, Cost) values "
          "(?, ?, 101, 200, 800000), (?, ?, 103, 10, 50000)",
          {b.load, -kOwner, b.load, -kOwner});
    SalesStatisticsWindow window(b.context);
    window.prepare(b.load, fromScale);
    QCOMPARE(window.headerText(QStringLiteral("NoMachin")), QStringLiteral("77ب123"));
    // 15 is the waybill's 20 less the 5 units sold.
    QCOMPARE(window.headerText(QStringLiteral("MondeTedadeBar")), QStringLiteral("15"));
    QStandardItemModel *m = window.model();
    QCOMPARE(m->columnCount(), columns);
    QCOMPARE(m->rowCount(), rows);
    if (columns == 16) {
        // Apple: 1,200,000 sold, 800,000 bought, all 300,000 of costs on its 200 kg.
        int apple = m->item(0, 1)->text() == SalesStatistics::NoSale ? 1 : 0;
        // 1,200,000 − 800,000 − 300,000 = 100,000.
        QCOMPARE(m->item(apple, 6)->text(), QStringLiteral("100,000"));
        QCOMPARE(m->item(1 - apple, 1)->text(), SalesStatistics::NoSale);
        // Plum was bought for 50,000 and never sold, so it shows −50,000.
        QCOMPARE(m->item(1 - apple, 6)->text(), Money::fromRials(-50000).format());
    } else {
        // One line of 200 sold for 1,200,000; column 5 holds 1,200,000 / 200 = 6,000.
        QCOMPARE(m->item(0, 6)->text(), QStringLiteral("1,200,000"));
        QCOMPARE(m->item(0, 5)->text(), QStringLiteral("6,000"));
    }
}

QTEST_MAIN(TestProfitWindows)
#include "tst_profitwindows.moc"
