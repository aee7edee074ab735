/*
 * Tests the load report builders against a fresh test year. Each case writes waybills (Barnameh)
 * and scale lines (Mizan) straight through SQL, makes a waybill current in the shared booth
 * module, builds a ReportDocument and checks its page, title band, columns, cells and the totals
 * lines read back through LoadReportParts. Books holds the database and booth module for one case;
 * current() must run after the inserts so the row set and its totals see the new rows. Printed
 * text goes through read() before matching.
 */
#include "boothdata.h"
#include "boothsettings.h"
#include "loadreportparts.h"
#include "registerreport.h"
#include "rowset.h"
#include "salesreport.h"
#include "scalesheetreport.h"
#include "sqlexec.h"
#include "testyear.h"

#include <QtTest>

namespace
{
// Printed pairs hold together with no-break spaces; a reader sees spaces.
QString read(QString text)
{
    // Only U+00A0 is replaced and other spacing characters pass through, so every expected string
    // is written with plain spaces.
    return text.replace(QChar(0x00A0), QLatin1Char(' '));
}
} // namespace

namespace
{
// Every inserted row carries this date, the same one the booth module is opened on and the stamp
// prints.
const QString kWorkingDate = QStringLiteral("03/09/15");
const QString kApple = QStringLiteral("سيب");

// Every report in these tests shares this stamp: a fixed booth title, telephone and mobile, the
// working date and the time 10:15:00, which registerPrintout later finds in the heading and
// parameters.
ReportStamp stamp()
{
    BoothSettings s;
    s.title = QStringLiteral("حجره نمونه");
    s.tel = QStringLiteral("0511 222");
    s.mobile = QStringLiteral("0915 111");
    return LoadReportParts::stamp(s, kWorkingDate, QStringLiteral("10:15:00"));
}

// Books for one case: a TestYear database with the booth module connected and opened on the
// working date in the constructor, before any row is written.
struct Books {
    TestYear year;
    BoothData booth;
    Books()
    {
        booth.connectTo(year.connection());
        booth.openShared(kWorkingDate);
    }
    // Inserts a waybill with fixed figures (Tedad 50, WeighC 1000.5, WeighM 980, commission
    // 100,000, net 900,000, a comment and a driver). Its IdKamiun is taken as the largest id in
    // Barnameh after the insert.
    int addWaybill(const QString &owner, qint64 keraye, qint64 sumForosh)
    {
        SqlExec(booth.db())
            .run(QStringLiteral(
                     "insert into Barnameh (NoBarname, NameSaheb, DateR, Tedad, WeighC, "
                     "WeighM, Keraye, SumForosh, KomisiunCost, SafiCost, Comment, Driver) "
                     "values (77, ?, ?, 50, 1000.5, 980, ?, ?, 100000, 900000, ?, ?)"),
                 {owner, kWorkingDate, keraye, sumForosh, QStringLiteral("سالم"),
                  QStringLiteral("رضا")});
        return SqlExec(booth.db())
            .scalar(QStringLiteral("select max(IdKamiun) from Barnameh"))
            .toInt();
    }
    // Adds a line of ten pieces to the given load. Gross weight is net plus 5, and Cost is weighK
    // × fi rounded, e.g. 100 × 12,400 = 1,240,000. t2 is written as given, and priceGroupSheet
    // expects it taken off the sales.
    void addLine(int load, double weighK, qint64 fi, qint64 t2 = 0)
    {
        SqlExec(booth.db())
            .run(QStringLiteral(
                     "insert into Mizan (IdKamiun, DateR, NameKharidar, TypeKala, Amount, "
                     "WeighZ, WeighK, Fi, Cost, T2) values (?, ?, ?, ?, 10, ?, ?, ?, ?, ?)"),
                 {load, kWorkingDate, QStringLiteral("خريدار"), kApple, weighK + 5, weighK, fi,
                  qRound64(weighK * fi), t2});
    }
    // Requeries the waybills so rows inserted by SQL appear, moves to the load and rebuilds the
    // waybill totals over the current filter. The builders read the current waybill, so without
    // this call they work on the rows as they stood before the inserts.
    void current(int load)
    {
        booth.waybills->requery();
        booth.waybills->locate(QStringLiteral("IdKamiun"), load);
        booth.rebuildWaybillTotals(booth.waybills->filter());
    }
};
} // namespace

class TestLoadReports : public QObject
{
    Q_OBJECT
private slots:
    void priceGroupsByThousands_data();
    void priceGroupsByThousands();
    void priceGroupSheet();
    void registerPrintout();
    void scaleSheet();
    void salesPrintoutWithoutLines();
};

// Each row prices two 100 kg lines. The expectations fit grouping by nearest thousand with halves
// going up: 12,400 and 12,600 fall apart (12,000 and 13,000), while 12,500 and 13,400 both land on
// 13,000 and give one group at their mean, 12,950. The group price is not always the plain mean:
// 12,400 and 12,450 average 12,425, yet 12,430 is expected.
void TestLoadReports::priceGroupsByThousands_data()
{
    QTest::addColumn<qint64>("fi1");
    QTest::addColumn<qint64>("fi2");
    QTest::addColumn<QList<qint64>>("groupPrices");
    QTest::newRow("two groups, dearer first")
        << qint64(12400) << qint64(12600) << QList<qint64>{12600, 12400};
    QTest::newRow("same thousand") << qint64(12400) << qint64(12450) << QList<qint64>{12430};
    QTest::newRow("half goes up") << qint64(12500) << qint64(13400) << QList<qint64>{12950};
}

void TestLoadReports::priceGroupsByThousands()
{
    QFETCH(qint64, fi1);
    QFETCH(qint64, fi2);
    QFETCH(QList<qint64>, groupPrices);
    Books b;
    const int load = b.addWaybill(QStringLiteral("حسن"), 0, 0);
    b.addLine(load, 100, fi1);
    b.addLine(load, 100, fi2);
    // Groups come back dearer first; each price is a Money inside a QVariant, rounded to whole
    // rials for the comparison.
    const QList<PriceGroup> groups = PriceGroupReport::groups(b.booth.db(), load);
    QList<qint64> prices;
    for (const PriceGroup &g : groups)
        prices << qRound64(g.fi.value<Money>().toDouble());
    QCOMPARE(prices, groupPrices);
}

void TestLoadReports::priceGroupSheet()
{
    Books b;
    const int load = b.addWaybill(QStringLiteral("حسن"), 300000, 3000000);
    b.addLine(load, 100, 12400, 40000);
    b.addLine(load, 100, 12600);
    b.addLine(load, 0, 20000); // no net weight: the group cannot be priced
    b.current(load);
    // Reads the current waybill and the booth's load sums, so current(load) above must already
    // have run.
    const ReportDocument doc =
        PriceGroupReport::build(b.booth.db(), *b.booth.waybills, *b.booth.loadSums, stamp());
    QCOMPARE(doc.page.paper, ReportDocument::PaperSize::A5);
    QCOMPARE(doc.titleBand.parameters.value(0), QStringLiteral("صافي بار جناب آقاي حسن"));
    QCOMPARE(doc.columns.size(), 7);
    QCOMPARE(doc.rows.value(0).kind, ReportRow::Kind::Detail);
    // Rows follow the groups dearer first: row 0 holds the 12,600 line, and row 1 the 12,400 line,
    // whose price and amount already have its 40,000 discount taken off.
    QCOMPARE(doc.cellText(0, 5), QStringLiteral("12,600"));
    QCOMPARE(doc.cellText(1, 1), kApple);
    QCOMPARE(doc.cellText(1, 5), QStringLiteral("12,000")); // (1,240,000 - 40,000) / 100
    QCOMPARE(doc.cellText(1, 6), QStringLiteral("1,200,000"));
    QCOMPARE(doc.cellText(2, 5), QString());
    // Four lines: net weight (100 + 100 + 0), freight, sales, and the comment followed by the
    // driver. Sales come from the lines, not from the waybill's stored SumForosh of 3,000,000.
    const QStringList totals = LoadReportParts::totalsLines(doc);
    QCOMPARE(totals.size(), 4);
    QVERIFY(read(totals.at(0)).contains(QStringLiteral("جمع خالص : 200")));
    QVERIFY(read(totals.at(1)).contains(QStringLiteral("كرايه : 300,000")));
    // Sales less the load discounts: 1,240,000 + 1,260,000 - 40,000.
    QVERIFY(read(totals.at(2)).contains(QStringLiteral("فروش : 2,460,000")));
    QCOMPARE(read(totals.at(3)), QStringLiteral("توضيحات : سالم رضا"));
}

void TestLoadReports::registerPrintout()
{
    Books b;
    b.addWaybill(QStringLiteral("حسن"), 300000, 3000000);
    const int second = b.addWaybill(QStringLiteral("علي"), 200000, 2000000);
    // current() requeries after the order is set, and the report prints the rows in the row set's
    // order. Column 0 numbers the rows from 1, so the first printed waybill shows 1 whatever its
    // id.
    b.booth.waybills->setOrderBy(QStringLiteral("IdKamiun desc"));
    b.current(second);
    const ReportDocument doc =
        RegisterReport::build(*b.booth.waybills, *b.booth.waybillTotals, stamp());
    QCOMPARE(doc.titleBand.title, QStringLiteral("گـزارش بـارنـامـه هـا"));
    QCOMPARE(read(doc.titleBand.heading.value(1)),
             QStringLiteral("تلفن : 0511 222      همراه : 0915 111"));
    QVERIFY(read(doc.titleBand.parameters.value(0)).contains(QStringLiteral("ساعت : 10:15:00")));
    QCOMPARE(doc.columns.size(), 13);
    QCOMPARE(doc.columns.at(12).title, QStringLiteral("صـافي/جمع خريد"));
    QCOMPARE(doc.rows.size(), 2 + 3);
    // As the register is ordered: the second waybill first.
    QCOMPARE(doc.cellText(0, 0), QStringLiteral("1"));
    QCOMPARE(doc.cellText(0, 4), QStringLiteral("علي"));
    // WeighC prints as written, 1000.5, without grouping, while money columns such as 9 carry
    // thousands separators.
    QCOMPARE(doc.cellText(0, 7), QStringLiteral("1000.5"));
    QCOMPARE(doc.cellText(0, 9), QStringLiteral("200,000"));
    // Totals add both waybills: pieces 50 + 50, freight 300,000 + 200,000 and sales 3,000,000 +
    // 2,000,000.
    const QStringList totals = LoadReportParts::totalsLines(doc);
    QVERIFY(read(totals.at(0)).contains(QStringLiteral("جمع تعداد : 100")));
    QVERIFY(read(totals.at(1)).contains(QStringLiteral("جمع كرايه ها : 500,000")));
    QVERIFY(read(totals.at(2)).contains(QStringLiteral("جمع فروش ها : 5,000,000")));
}

void TestLoadReports::scaleSheet()
{
    Books b;
    const int load = b.addWaybill(QStringLiteral("حسن"), 300000, 3000000);
    b.addLine(load, 100.25, 12000, 5000);
    b.addLine(load, 50, 10000);
    b.current(load);
    const ReportDocument doc =
        ScaleSheetReport::build(*b.booth.waybills, *b.booth.scaleLines, *b.booth.loadSums, stamp());
    QCOMPARE(doc.titleBand.title, QStringLiteral(" گزارش فروش بار جناب آقاي حسن"));
    QCOMPARE(doc.shownName(), QStringLiteral("گزارش دفتر پاي باسكول")); // the preview's caption
    QCOMPARE(doc.rows.size(), 2 + 4);
    QCOMPARE(doc.cellText(0, 5), QStringLiteral("100.25"));
    // 100.25 × 12,000 = 1,203,000; column 8 shows the line's t2 of 5,000.
    QCOMPARE(doc.cellText(0, 7), QStringLiteral("1,203,000"));
    QCOMPARE(doc.cellText(0, 8), QStringLiteral("5,000"));
    const QStringList totals = LoadReportParts::totalsLines(doc);
    QVERIFY(read(totals.at(0)).contains(QStringLiteral("جمع خالص : 150.25")));
    QVERIFY(read(totals.at(2)).contains(QStringLiteral("صافي : 900,000")));
}

// Builds over an empty Mizan: the gross and net sums print 0, while the count and sales are the
// ones set on totals, t = 12 and s = 1,500,000.
void TestLoadReports::salesPrintoutWithoutLines()
{
    Books b;
    RowSet lines(b.booth.db());
    lines.setSelect(QStringLiteral("select * from Mizan"));
    QVERIFY(lines.open());
    SalesReport::Totals totals;
    totals.t = 12;
    totals.s = Money::fromRials(1500000);
    const ReportDocument doc = SalesReport::build(lines, totals, stamp());
    QCOMPARE(doc.titleBand.title, QStringLiteral("گــــزارش فـــروش"));
    QVERIFY(doc.titleBand.everyPage);
    QCOMPARE(doc.columns.size(), 9);
    QCOMPARE(LoadReportParts::totalsLines(doc).size(), 1);
    QCOMPARE(read(LoadReportParts::totalsLines(doc).value(0)),
             QStringLiteral("تـعـداد كـل : 12      جـمـع نـاخـالـص : 0      جـمـع "
                            "خـالـص : 0      جـمـع فـروش : 1,500,000"));
}

QTEST_GUILESS_MAIN(TestLoadReports)
#include "tst_loadreports.moc"
