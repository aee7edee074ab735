/*
 * Tests the settlement calculations for loads. These cover the per-produce breakdown of
 * commission, freight and net, the commission, percentage and net boxes on an open waybill, and
 * the conversion of a typed freight rate into a sum. They also cover one-load and combined
 * settlements, the checks run before a settlement starts or a sheet prints, and the printed
 * sheets. Each test builds a fresh Year fixture, inserts Barnameh waybills and Mizan lines, then
 * calls the code under test and compares Money values written as whole rials. Data-driven tests
 * pair a _data slot that declares columns and rows with a slot that reads them through QFETCH.
 * Prompts are captured by ScriptedPrompter and compared as the exact list of texts.
 */
#include "boothsettings.h"
#include "prompter.h"
#include "rowset.h"
#include "settlementbreakdown.h"
#include "settlementcalc.h"
#include "settlementchecks.h"
#include "settlementcombined.h"
#include "settlementsheet.h"
#include "settlementtext.h"
#include "sqlexec.h"
#include "testyear.h"
#include "vocabulary.h"

#include <QtTest>

namespace
{
// Every waybill and line gets this date, and the filters "DateR = '03/09/15'" used by the combined
// tests must match it literally to select them.
const QString kDate = QStringLiteral("03/09/15");
// Product codes inserted into Kala by the Year constructor; addLine refers to them, so any new
// code must be inserted there first.
constexpr int kApple = 20;
constexpr int kOrange = 21;

// Lets expected figures be written as plain integers and compared against Money results.
Money rials(qint64 r)
{
    return Money::fromRials(r);
}

// A year with two produce kinds, one owner, and the waybills as a bare row set (no rules),
// so each computation is seen on its own.
struct Year {
    // Declared before waybills so that year.db() is valid when waybills is initialised, because
    // members are constructed in declaration order.
    TestYear year;
    ScriptedPrompter prompter;
    // Row set over Barnameh keyed by IdKamiun, left unopened until openOn sets a filter.
    RowSet waybills{year.db(), QStringLiteral("Barnameh"), QStringLiteral("IdKamiun")};

    // Inserts the two produce kinds and person 25. addWaybill hardcodes CodeSaheb 25 with the same
    // name, so the owner always resolves.
    Year()
    {
        run("insert into Kala (CodeKala, Name) values (?, ?)", {kApple, QStringLiteral("سيب")});
        run("insert into Kala (CodeKala, Name) values (?, ?)", {kOrange, QStringLiteral("پرتقال")});
        run("insert into Person (NoPerson, NameFamily) values (25, ?)", {QStringLiteral("رضا")});
    }
    QSqlDatabase db() const { return year.db(); }
    void run(const char *sql, const QVariantList &params = {})
    {
        // Fails the running test when the statement does not succeed, so a broken fixture shows up
        // at the insert rather than in a later comparison.
        QVERIFY(SqlExec(year.db()).run(QString::fromUtf8(sql), params));
    }
    // Costs default to 0, but passing QVariant() stores null, which
    // percentageWaitsForCommissionBox and singleStart use to check that empty costs are zeroed.
    // SumForosh, SafiCost and KomisiunCost start at 0, which the check tests treat as not yet
    // settled. The new IdKamiun is read back from lastInsertId.
    qlonglong addWaybill(const QString &type, const QVariant &keraye = 0,
                         const QVariant &another = 0, const QVariant &takhliye = 0)
    {
        SqlExec sql(year.db());
        sql.run(QStringLiteral("insert into Barnameh (TypeBar, CodeSaheb, NameSaheb, DateR, "
                               "Keraye, AnotherCost, Takhliye, SumForosh, SafiCost, KomisiunCost) "
                               "values (?, 25, ?, ?, ?, ?, ?, 0, 0, 0)"),
                {type, QStringLiteral("رضا"), kDate, keraye, another, takhliye});
        return sql.lastInsertId().toLongLong();
    }
    // WeighZ is always written as WeighK plus 100. T2 is taken off the line's cost in the sums:
    // the orange line in breakdown costs 4 000 000 with T2 50 and comes out at 3 999 950.
    void addLine(qlonglong load, int kala, double cost, double weighK, double amount = 10,
                 double t2 = 0)
    {
        run("insert into Mizan (IdKamiun, CodeKala, Cost, T2, WeighZ, WeighK, Amount, DateR) "
            "values (?, ?, ?, ?, ?, ?, ?, ?)",
            {load, kala, cost, t2, weighK + 100, weighK, amount, kDate});
    }
    // The register opened on one waybill, current.
    void openOn(qlonglong id)
    {
        // Narrows the row set to one IdKamiun and moves to its first record, so code that reads
        // the current waybill sees exactly this load.
        waybills.setFilter(QStringLiteral("IdKamiun = %1").arg(id));
        QVERIFY(waybills.open());
        QVERIFY(waybills.first());
    }
    // Reads straight from the table rather than through the row set, so tests see what was
    // actually saved.
    QVariant stored(qlonglong id, const char *field)
    {
        return SqlExec(year.db()).scalar(
            QStringLiteral("select %1 from Barnameh where IdKamiun = ?").arg(QLatin1String(field)),
            {id});
    }
    // Persists the setting, so tests whose rounding depends on the unit call this before
    // computing; toman rounds the net to the hundred and rials to the thousand.
    void setToman(bool on)
    {
        BoothSettings s = BoothSettings::load();
        s.toman = on;
        s.save();
    }
};
} // namespace

// QtTest runs each private slot as a test, and a slot named X_data supplies the rows for X.
class TestSettlementRules : public QObject
{
    Q_OBJECT
private slots:
    void breakdown_data();
    void breakdown();
    void profitPercentage();
    void commissionBoxes_data();
    void commissionBoxes();
    void percentageWaitsForCommissionBox();
    void freightRate_data();
    void freightRate();
    void settleOneLoad_data();
    void settleOneLoad();
    void combinedSaveAll();
    void combinedRoundsToThousand();
    void singleStart();
    void combinedChecks_data();
    void combinedChecks();
    void printChecks_data();
    void printChecks();
    void sheet_data();
    void sheet();
    void combinedSheet();
};

// The row column picks which breakdown row to check: 0 is apple and 1 is orange on the first load,
// while 2 means row 0 of the second load.
void TestSettlementRules::breakdown_data()
{
    QTest::addColumn<double>("percent");
    QTest::addColumn<int>("row");
    QTest::addColumn<qint64>("cost");
    QTest::addColumn<qint64>("komisiun");
    QTest::addColumn<qint64>("keraye");
    QTest::addColumn<qint64>("safi");

    // Freight 1 200 000 and costs 200 000 over 9 850 kg: 142.1320 a kilogram.
    QTest::newRow("apple 8%") << 8.0 << 0 << qint64(6000000) << qint64(480000) << qint64(852800)
                              << qint64(4667200);
    // With 8 % of 3 999 950 = 319 996 and freight 3 850 × 142.132 = 547 208.2, each is rounded to
    // the hundred (320 000 and 547 200). The net rounds the unrounded difference, 3 132 745.8,
    // down to 3 132 700.
    QTest::newRow("orange, load discount")
        << 8.0 << 1 << qint64(3999950) << qint64(320000) << qint64(547200) << qint64(3132700);
    // 123 450 rounds away from zero to 123 500, not to the even 123 400.
    QTest::newRow("half hundred away from zero")
        << 10.0 << 2 << qint64(1234500) << qint64(123500) << qint64(0) << qint64(1111100);
}

// Both loads are built on every run; only the one picked by row is broken down, and the other load
// carries no freight or costs.
void TestSettlementRules::breakdown()
{
    QFETCH(double, percent);
    QFETCH(int, row);
    Year y;
    const qlonglong id = y.addWaybill(Vocab::TypeBar::Consignment);
    // The two apple lines are merged into one row of amount 20, weight 6 000 and cost 6 000 000,
    // so the first load yields two rows.
    y.addLine(id, kApple, 2000000, 2000);
    y.addLine(id, kApple, 4000000, 4000);
    y.addLine(id, kOrange, 4000000, 3850, 10, 50);
    const qlonglong other = y.addWaybill(Vocab::TypeBar::Consignment);
    y.addLine(other, kApple, 1234500, 1000);

    const qlonglong load = row < 2 ? id : other;
    const LoadSums sums = SettlementBreakdown::loadSums(y.db(), load);
    // Freight 1 200 000 and costs 200 000 are spread by the total weight in sums.k; the second
    // load passes empty Money for both, so its freight is 0.
    const QList<SettlementRow> rows =
        row < 2 ? SettlementBreakdown::safiCreat(y.db(), id, rials(1200000), sums.k, percent,
                                                 rials(200000))
                : SettlementBreakdown::safiCreat(y.db(), other, Money(), sums.k, percent, Money());
    const SettlementRow &r = rows.at(row < 2 ? row : 0);
    QFETCH(qint64, cost);
    QCOMPARE(r.cost, rials(cost));
    QFETCH(qint64, komisiun);
    QFETCH(qint64, keraye);
    QFETCH(qint64, safi);
    QCOMPARE(r.komisiun, rials(komisiun));
    QCOMPARE(r.keraye, rials(keraye));
    QCOMPARE(r.safi, rials(safi));
    // Row-independent figures are checked once, on the apple row.
    if (row == 0) {
        QCOMPARE(rows.size(), 2);
        QCOMPARE(r.radif, 1);
        QCOMPARE(r.kalaName, QStringLiteral("سيب"));
        QCOMPARE(r.amount, 20.0);
        QCOMPARE(r.weighk, 6000.0);
        // fi is cost over weight: 6 000 000 / 6 000 = 1 000.
        QCOMPARE(r.fi, 1000.0);
        // The net per kilogram uses the unrounded freight: (6 000 000 − 852 792 − 480 000) / 6
        // 000.
        QVERIFY(qAbs(r.fiSafi - (6000000 - 6000 * 142.132 - 480000) / 6000) < 1e-6);
        // 10 000 000 of line costs less the orange line's T2 of 50; the weight is 2 000 + 4 000 +
        // 3 850.
        QCOMPARE(sums.s, rials(9999950));
        QCOMPARE(sums.k, 9850.0);
    }
}

void TestSettlementRules::profitPercentage()
{
    // A bought load's percentage is its profit over its sales.
    Year y;
    // Bought load with freight 100 000; its SafiCost is set to 800 000 below.
    const qlonglong id = y.addWaybill(Vocab::TypeBar::Bought, 100000, 0, 0);
    y.run("update Barnameh set SafiCost = 800000 where IdKamiun = ?", {id});
    y.addLine(id, kApple, 1000000, 1000);
    // The profit is 1 000 000 − 800 000 − 100 000 = 100 000.
    QCOMPARE(SettlementBreakdown::soodKh(y.db(), id), rials(100000));
    y.openOn(id);
    const LoadSums sums = SettlementBreakdown::loadSums(y.db(), id);
    const BreakdownInput in = SettlementBreakdown::inputFor(y.db(), y.waybills, sums);
    // The percentage comes from the profit over sales: 100 000 / 1 000 000 × 100 = 10, while
    // freight and weight pass through unchanged.
    QCOMPARE(in.komisiun, 10.0);
    QCOMPARE(in.keraye, rials(100000));
    QCOMPARE(in.weighKh, 1000.0);
}

// Each row: the starting figures, one action, the figures after it.
void TestSettlementRules::commissionBoxes_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QVariant>("darsad");
    QTest::addColumn<qint64>("komisiun");
    QTest::addColumn<qint64>("safi");
    QTest::addColumn<double>("darsadAfter");
    QTest::addColumn<qint64>("komisiunAfter");
    QTest::addColumn<qint64>("safiAfter");

    // S 10 000 000, freight 1 200 000, other costs 150 000, labour 50 000.
    QTest::newRow("commission box") << "commission" << QVariant(8.0) << qint64(800000) << qint64(0)
                                    << 8.0 << qint64(800000) << qint64(7800000);
    QTest::newRow("F1 keeps a round net")
        << "round" << QVariant(8.0) << qint64(800000) << qint64(7800000) << 8.0 << qint64(800000)
        << qint64(7800000);
    // With an empty percentage, the net is cut to the thousand (7 812 000), the commission absorbs
    // the 345 to reach 788 000, and the percentage follows as 7.88.
    QTest::newRow("F1 on 7 812 345") << "round" << QVariant() << qint64(787655) << qint64(7812345)
                                     << 7.88 << qint64(788000) << qint64(7812000);
    // A zero commission is solved from the net: 10 000 000 − 1 400 000 − 7 000 000 = 1 600 000, or
    // 16 %.
    QTest::newRow("net typed, commission 0") << "net" << QVariant() << qint64(0) << qint64(7000000)
                                             << 16.0 << qint64(1600000) << qint64(7000000);
    // With a commission already present, leaving the net box changes neither figure.
    QTest::newRow("net typed, commission kept")
        << "net" << QVariant(8.0) << qint64(800000) << qint64(7000000) << 8.0 << qint64(800000)
        << qint64(7000000);
    // Stepping the commission moves the net the opposite way by the same 1 000, and the percentage
    // by 0.01.
    QTest::newRow("PgUp 1000") << "up" << QVariant(8.0) << qint64(800000) << qint64(7800000) << 8.01
                               << qint64(801000) << qint64(7799000);
    QTest::newRow("PgDn 1000") << "down" << QVariant(8.0) << qint64(800000) << qint64(7800000)
                               << 7.99 << qint64(799000) << qint64(7801000);
}

void TestSettlementRules::commissionBoxes()
{
    QFETCH(QString, action);
    QFETCH(QVariant, darsad);
    QFETCH(qint64, komisiun);
    QFETCH(qint64, safi);
    Year y;
    // Fixes rial rounding to the thousand, which the F1 rows depend on.
    y.setToman(false);
    const qlonglong id = y.addWaybill(Vocab::TypeBar::Consignment, 1200000, 150000, 50000);
    y.addLine(id, kApple, 10000000, 9850);
    y.openOn(id);
    RowSet &w = y.waybills;
    // The load sums are taken before the box values are set; only the Darsad, KomisiunCost and
    // SafiCost fields are overwritten afterwards.
    CommissionCalc calc(w, SettlementBreakdown::loadSums(y.db(), id), false);
    w.setValue(QStringLiteral("Darsad"), darsad);
    w.setValue(QStringLiteral("KomisiunCost"), komisiun);
    w.setValue(QStringLiteral("SafiCost"), safi);
    // Each action maps to one calculator entry point; any action other than the three named ones
    // steps the commission by ±1 000.
    if (action == QLatin1String("commission"))
        calc.commissionLeft();
    else if (action == QLatin1String("round"))
        calc.roundNet();
    else if (action == QLatin1String("net"))
        calc.netLeft();
    else
        calc.changeCommission(rials(action == QLatin1String("up") ? 1000 : -1000));
    QFETCH(double, darsadAfter);
    QFETCH(qint64, komisiunAfter);
    QFETCH(qint64, safiAfter);
    QVERIFY(qAbs(w.number(QStringLiteral("Darsad")) - darsadAfter) < 1e-9);
    QCOMPARE(w.money(QStringLiteral("KomisiunCost")), rials(komisiunAfter));
    QCOMPARE(w.money(QStringLiteral("SafiCost")), rials(safiAfter));
    // No action may touch the freight.
    QCOMPARE(w.money(QStringLiteral("Keraye")), rials(1200000));
}

void TestSettlementRules::percentageWaitsForCommissionBox()
{
    Year y;
    // Freight and other costs are stored as null, and labour is 50 000.
    const qlonglong id = y.addWaybill(Vocab::TypeBar::Consignment, QVariant(), QVariant(), 50000);
    y.addLine(id, kApple, 10000000, 9850);
    y.openOn(id);
    RowSet &w = y.waybills;
    CommissionCalc calc(w, SettlementBreakdown::loadSums(y.db(), id), false);
    w.setValue(QStringLiteral("SafiCost"), 5);
    w.setValue(QStringLiteral("Darsad"), 8);
    // Leaving the percentage box fills the commission as 8 % of 10 000 000 but leaves the net at
    // the typed 5 until the commission box is left.
    calc.percentageLeft();
    QCOMPARE(w.money(QStringLiteral("KomisiunCost")), rials(800000));
    QCOMPARE(w.money(QStringLiteral("SafiCost")), rials(5));
    // Empty freight and other costs became 0.
    QCOMPARE(w.value(QStringLiteral("Keraye")).toInt(), 0);
    QCOMPARE(w.value(QStringLiteral("AnotherCost")).toInt(), 0);
    // Nothing moves while the waybill is not being edited.
    w.cancel();
    calc.commissionLeft();
    QVERIFY(!w.isEditing());
    QCOMPARE(w.money(QStringLiteral("SafiCost")), Money());
}

void TestSettlementRules::freightRate_data()
{
    QTest::addColumn<qint64>("typed");
    QTest::addColumn<double>("k");
    QTest::addColumn<bool>("toman");
    QTest::addColumn<qint64>("freight");

    // A typed value below the cut-off is a per-kilogram rate: 120 × 9 850 = 1 182 000.
    QTest::newRow("120 a kilo on 9 850 kg") << qint64(120) << 9850.0 << false << qint64(1182000);
    QTest::newRow("9 999 is a rate") << qint64(9999) << 10.0 << false << qint64(99990);
    QTest::newRow("10 000 is a sum") << qint64(10000) << 10.0 << false << qint64(10000);
    // In toman the rows show 999 still treated as a rate and 5 000 as a sum, so the cut-off is
    // lower than in rials.
    QTest::newRow("toman: 999 is a rate") << qint64(999) << 10.0 << true << qint64(9990);
    QTest::newRow("toman: 5 000 is a sum") << qint64(5000) << 10.0 << true << qint64(5000);
    // With zero weight sold, the typed value is returned unchanged as a sum.
    QTest::newRow("nothing sold") << qint64(120) << 0.0 << false << qint64(120);
}

void TestSettlementRules::freightRate()
{
    QFETCH(qint64, typed);
    QFETCH(double, k);
    QFETCH(bool, toman);
    QFETCH(qint64, freight);
    QCOMPARE(CommissionCalc::freightFromRate(rials(typed), k, toman), rials(freight));
}

void TestSettlementRules::settleOneLoad_data()
{
    QTest::addColumn<qint64>("s");
    QTest::addColumn<bool>("toman");
    QTest::addColumn<double>("komisiun");
    QTest::addColumn<qint64>("safi");

    // 10 % of each, freight 0: no rounding needed.
    QTest::newRow("1 000 000") << qint64(1000000) << false << 100000.0 << qint64(900000);
    QTest::newRow("2 000 000") << qint64(2000000) << false << 200000.0 << qint64(1800000);
    QTest::newRow("3 000 000") << qint64(3000000) << false << 300000.0 << qint64(2700000);
    // 1 111 110.3 to the thousand; the difference stays in the commission.
    QTest::newRow("rounded to 1000") << qint64(1234567) << false << 123567.0 << qint64(1111000);
    // In toman the net is cut to the hundred (1 111 100), leaving a commission of 123 467.
    QTest::newRow("rounded to 100 (toman)")
        << qint64(1234567) << true << 123467.0 << qint64(1111100);
}

void TestSettlementRules::settleOneLoad()
{
    QFETCH(qint64, s);
    QFETCH(bool, toman);
    QFETCH(double, komisiun);
    QFETCH(qint64, safi);
    // Qualified with :: because the test slot of the same name would otherwise hide the free
    // function.
    const LoadSettlement r = ::settleOneLoad(rials(s), 10, Money(), Money(), Money(), toman);
    QCOMPARE(r.sumForosh, rials(s));
    QCOMPARE(r.komisiun, Money::fromDouble(komisiun));
    QCOMPARE(r.safi, rials(safi));
    // The stored percentage is recomputed from the rounded commission, for example 123 567 × 100 /
    // 1 234 567.
    QVERIFY(qAbs(r.darsad - komisiun * 100 / s) < 1e-9);
}

void TestSettlementRules::combinedSaveAll()
{
    Year y;
    y.setToman(false);
    QList<qlonglong> ids;
    // Three loads with sales of 1, 2 and 3 million and freight of 50 000 × i each, all apple at 1
    // 000 kg.
    for (int i = 1; i <= 3; ++i) {
        ids << y.addWaybill(Vocab::TypeBar::Consignment, 50000 * i, 0, 0);
        y.addLine(ids.last(), kApple, 1000000.0 * i, 1000);
    }
    const QString filter = QStringLiteral("DateR = '03/09/15'");
    CombinedSettlement combined(y.db(), filter);
    combined.load();
    QCOMPARE(combined.sums().s, rials(6000000));
    QCOMPARE(combined.totals().keraye, rials(300000));
    // At 10 % the combined commission is 600 000, and the net is 6 000 000 − 600 000 − 300 000 = 5
    // 100 000.
    combined.figures().bed = 10.0;
    combined.figures().percentageLeft();
    QCOMPARE(combined.figures().bes, rials(600000));
    combined.figures().commissionLeft();
    QCOMPARE(combined.figures().m, rials(5100000));
    // The breakdown spreads 300 000 of freight over 3 000 kg at 10 %.
    const QList<SettlementRow> rows = combined.breakdown(10);
    // One row because every line is apple.
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.at(0).komisiun, rials(600000));
    QCOMPARE(rows.at(0).keraye, rials(300000));
    QCOMPARE(rows.at(0).safi, rials(5100000));

    y.waybills.setFilter(filter);
    QVERIFY(y.waybills.open());
    // saveAll spreads the figures back per load: each gets 10 % of its own sales as commission and
    // its net as 90 % of sales less its own freight, for example 1 800 000 − 100 000 for the
    // second.
    QVERIFY(combined.saveAll(y.waybills, false));
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(Money::fromVariant(y.stored(ids[i], "KomisiunCost")), rials(100000 * (i + 1)));
        QCOMPARE(Money::fromVariant(y.stored(ids[i], "SumForosh")), rials(1000000 * (i + 1)));
        QCOMPARE(Money::fromVariant(y.stored(ids[i], "SafiCost")),
                 rials(900000 * (i + 1) - 50000 * (i + 1)));
        QCOMPARE(y.stored(ids[i], "Darsad").toDouble(), 10.0);
    }
    // After saving, the row set is left on its first record.
    QCOMPARE(y.waybills.currentIndex(), 0);
}

void TestSettlementRules::combinedRoundsToThousand()
{
    CombinedFigures f;
    f.s = rials(10000000);
    f.keraye = rials(1200000);
    f.bes = rials(787655);
    f.m = rials(8012345);
    // The net 8 012 345 is cut to 8 012 000 and the commission takes the 345, giving 788 000,
    // which is 7.88 % of 10 000 000.
    f.roundNet();
    QCOMPARE(f.m, rials(8012000));
    QCOMPARE(f.bes, rials(788000));
    QCOMPARE(f.percentage(), 7.88);
}

void TestSettlementRules::singleStart()
{
    Year y;
    // Empty costs are zeroed and saved even when the start is then refused.
    const qlonglong zero =
        y.addWaybill(Vocab::TypeBar::Consignment, QVariant(), QVariant(), QVariant());
    y.addLine(zero, kApple, 1000, 0);
    y.openOn(zero);
    // The start is refused with exactly one message, and the three costs must still read 0 from
    // the table afterwards.
    QVERIFY(!SettlementChecks::startSingle(y.db(), y.waybills, y.prompter));
    QCOMPARE(y.prompter.texts(), QStringList{SettlementText::KZeroNet});
    for (const char *f : {"Keraye", "AnotherCost", "Takhliye"})
        QCOMPARE(y.stored(zero, f).toInt(), 0);

    // A bought load with explicit zero costs and a real line does start, returning its type,
    // breakdown rows and sums.
    const qlonglong bought = y.addWaybill(Vocab::TypeBar::Bought, 0, 0, 0);
    y.addLine(bought, kApple, 1000000, 1000);
    y.openOn(bought);
    const auto start = SettlementChecks::startSingle(y.db(), y.waybills, y.prompter);
    QVERIFY(start);
    QCOMPARE(start->type, SettlementChecks::LoadType::Bought);
    QCOMPARE(start->rows.size(), 1);
    QCOMPARE(start->sums.s, rials(1000000));
}

void TestSettlementRules::combinedChecks_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<bool>("goesOn");
    QTest::addColumn<QStringList>("messages");

    // Every run shows the combined question first; the expected list is compared whole, so order
    // and count matter.
    const QString q = SettlementText::CombinedQuestion;
    QTest::newRow("all fine") << "" << true << QStringList{q};
    QTest::newRow("a load without lines")
        << "nolines" << false << QStringList{q, SettlementText::CombinedNoLines};
    QTest::newRow("a bought load")
        << "bought" << false << QStringList{q, SettlementText::CombinedNotConsignment};
    QTest::newRow("a zero line") << "zero" << false
                                 << QStringList{q, SettlementText::CombinedZeroLines};
    // An already settled load adds a warning but still lets the settlement go on, unlike the other
    // failures.
    QTest::newRow("already settled warns")
        << "settled" << true << QStringList{q, SettlementText::CombinedAlreadySettled};
}

void TestSettlementRules::combinedChecks()
{
    QFETCH(QString, setup);
    QFETCH(bool, goesOn);
    QFETCH(QStringList, messages);
    Year y;
    // Load a is always a valid consignment; only load b varies with the setup.
    const qlonglong a = y.addWaybill(Vocab::TypeBar::Consignment);
    y.addLine(a, kApple, 1000000, 1000);
    const qlonglong b = y.addWaybill(
        setup == QLatin1String("bought") ? Vocab::TypeBar::Bought : Vocab::TypeBar::Consignment);
    if (setup != QLatin1String("nolines"))
        y.addLine(b, kApple, setup == QLatin1String("zero") ? 0 : 500000, 500);
    // A non-zero SumForosh marks the load as settled.
    if (setup == QLatin1String("settled"))
        y.run("update Barnameh set SumForosh = 500000 where IdKamiun = ?", {b});
    // A load of another day is outside the filter and never counts.
    y.run("insert into Barnameh (TypeBar, DateR) values (?, '03/09/14')", {Vocab::TypeBar::Bought});
    QCOMPARE(SettlementChecks::combinedMayStart(y.db(), QStringLiteral("DateR = '03/09/15'"),
                                                y.prompter),
             goesOn);
    QCOMPARE(y.prompter.texts(), messages);
    // The first prompt must carry the combined question's title as well as its text.
    QCOMPARE(y.prompter.messages().first().title, SettlementText::CombinedQuestionTitle);
}

void TestSettlementRules::printChecks_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<bool>("single");
    QTest::addColumn<bool>("goesOn");
    QTest::addColumn<QStringList>("messages");

    // Printing one load asks no question; the combined print asks its question first.
    QTest::newRow("load settled") << "" << true << true << QStringList();
    QTest::newRow("load with a zero line")
        << "zero" << true << false << QStringList{SettlementText::PrintZeroLines};
    QTest::newRow("load not settled")
        << "unsettled" << true << false << QStringList{SettlementText::PrintNotSettled};
    const QString q = SettlementText::PrintQuestion;
    QTest::newRow("loads settled") << "" << false << true << QStringList{q};
    QTest::newRow("a load not settled")
        << "unsettled" << false << false << QStringList{q, SettlementText::PrintUnsettled};
    QTest::newRow("a load without lines")
        << "nolines" << false << false << QStringList{q, SettlementText::PrintNoLines};
    QTest::newRow("loads with a zero line")
        << "zero" << false << false << QStringList{q, SettlementText::PrintZeroLinesKol};
    // A bought load in the combined print warns but does not stop.
    QTest::newRow("a bought load warns")
        << "bought" << false << true << QStringList{q, SettlementText::PrintNotConsignment};
}

void TestSettlementRules::printChecks()
{
    QFETCH(QString, setup);
    QFETCH(bool, single);
    QFETCH(bool, goesOn);
    QFETCH(QStringList, messages);
    Year y;
    const qlonglong a = y.addWaybill(
        setup == QLatin1String("bought") ? Vocab::TypeBar::Bought : Vocab::TypeBar::Consignment);
    if (setup != QLatin1String("nolines"))
        y.addLine(a, kApple, setup == QLatin1String("zero") ? 0 : 500000, 500);
    // Writing SumForosh and SafiCost marks the load settled; the unsettled setup leaves both at 0.
    if (setup != QLatin1String("unsettled"))
        y.run("update Barnameh set SumForosh = 500000, SafiCost = 450000 where IdKamiun = ?", {a});
    bool result;
    // single chooses between the one-load check on the open waybill and the combined check over
    // the date filter.
    if (single) {
        y.openOn(a);
        result = SettlementChecks::sheetMayPrint(y.db(), y.waybills, y.prompter);
    } else {
        result = SettlementChecks::combinedSheetMayPrint(
            y.db(), QStringLiteral("DateR = '03/09/15'"), y.prompter);
    }
    QCOMPARE(result, goesOn);
    QCOMPARE(y.prompter.texts(), messages);
}

void TestSettlementRules::sheet_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<qint64>("komisiun");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("color");

    // A positive commission shows blue and a zero one red.
    QTest::newRow("consignment") << Vocab::TypeBar::Consignment << qint64(800000)
                                 << SettlementText::ShareCommission << SettlementSheet::Blue;
    QTest::newRow("consignment, commission 0")
        << Vocab::TypeBar::Consignment << qint64(0) << SettlementText::ShareCommission
        << SettlementSheet::Red;
    // Bought and partnership loads label the share as profit, and a loss shows red.
    QTest::newRow("bought at a loss") << Vocab::TypeBar::Bought << qint64(-5000)
                                      << SettlementText::ShareProfit << SettlementSheet::Red;
    QTest::newRow("partnership profit") << Vocab::TypeBar::Partnership << qint64(30000)
                                        << SettlementText::ShareProfit << SettlementSheet::Blue;
}

void TestSettlementRules::sheet()
{
    QFETCH(QString, type);
    QFETCH(qint64, komisiun);
    QFETCH(QString, label);
    QFETCH(QString, color);
    Year y;
    const qlonglong id = y.addWaybill(type, 1200000, 150000, 50000);
    // The commission is set per row; the net, vehicle number, comment and driver are fixed so the
    // title band and the last row can be checked.
    y.run("update Barnameh set KomisiunCost = ?, SafiCost = 7800000, NoMachin = '12ب345', "
          "Comment = 'سالم', Driver = 'حسن' where IdKamiun = ?",
          {komisiun, id});
    y.addLine(id, kApple, 6000000, 6000);
    y.addLine(id, kOrange, 4000000, 3850);
    y.openOn(id);
    const LoadSums sums = SettlementBreakdown::loadSums(y.db(), id);
    // This call takes its inputs from the open waybill through inputFor, rather than the explicit
    // freight and percentage used in breakdown.
    const QList<SettlementRow> rows = SettlementBreakdown::safiCreat(
        y.db(), id, SettlementBreakdown::inputFor(y.db(), y.waybills, sums));
    const SettlementSheet::Stamp stamp{{QStringLiteral("غرفه")}, kDate, QStringLiteral("10:15")};
    const ReportDocument doc =
        SettlementSheet::single(SettlementSheet::Load::of(y.waybills), sums, rows, stamp);

    QCOMPARE(doc.titleBand.title, QStringLiteral("بـرگـه اعـلـام صـافـي بـار"));
    QVERIFY(doc.titleBand.parameters.contains(QStringLiteral("صافي بار جناب آقاي رضا")));
    QVERIFY(doc.titleBand.parameters.join('|').contains(
        ReportPairs::pair(QStringLiteral(": شماره ماشين"), QStringLiteral("12ب345"))));
    QCOMPARE(doc.columns.size(), 10);
    QCOMPARE(doc.columns.at(SettlementSheet::Komisiun).title, QStringLiteral("كمـيسيون"));
    // The commission column carries no colour of its own; only the share row's cell is coloured.
    QVERIFY(doc.columns.at(SettlementSheet::Komisiun).color.isEmpty()); // only the figure
    QCOMPARE(doc.cellText(0, SettlementSheet::Kala), QStringLiteral("سيب"));
    QCOMPARE(doc.cellText(1, SettlementSheet::Radif), QStringLiteral("2"));
    // Money cells print with thousands separators.
    QCOMPARE(doc.cellText(0, SettlementSheet::Cost), QStringLiteral("6,000,000"));
    // The figure lines after the produce: the share label carries the commission figure.
    int shareRow = -1;
    // Scans every row and keeps the last one whose Kala cell shows the share label; it must come
    // after the two produce rows.
    for (int r = 0; r < doc.rows.size(); ++r)
        if (doc.cellText(r, SettlementSheet::Kala) == label)
            shareRow = r;
    QVERIFY(shareRow > 1);
    QCOMPARE(doc.rows.at(shareRow).kind, ReportRow::Kind::Summary);
    QCOMPARE(doc.rows.at(shareRow).cells.at(SettlementSheet::Komisiun).value<Money>(),
             rials(komisiun));
    QCOMPARE(doc.rows.at(shareRow).colors.value(SettlementSheet::Komisiun), color);
    // The last row is a group row joining the comment and the driver with ReportPairs::gap().
    QCOMPARE(doc.rows.last().kind, ReportRow::Kind::Group);
    QCOMPARE(doc.rows.last().cells.at(0).toString(),
             ReportPairs::pair(QStringLiteral(": توضيحات"), QStringLiteral("سالم")) +
                 ReportPairs::gap() + QStringLiteral("حسن"));
}

void TestSettlementRules::combinedSheet()
{
    Year y;
    for (int i = 1; i <= 2; ++i) {
        // Two loads with freight 100 000 each and settled figures already stored: sales 1 and 2
        // million, commission 100 000 × i and net 800 000 × i.
        const qlonglong id = y.addWaybill(Vocab::TypeBar::Consignment, 100000, 0, 0);
        y.addLine(id, kApple, 1000000.0 * i, 1000);
        y.run(
            "update Barnameh set SumForosh = ?, KomisiunCost = ?, SafiCost = ? where IdKamiun = ?",
            {1000000 * i, 100000 * i, 800000 * i, id});
    }
    CombinedSettlement combined(y.db(), QStringLiteral("DateR = '03/09/15'"));
    combined.load();
    SettlementSheet::Combined data{QStringLiteral("رضا"), kDate, QStringLiteral("  /  /  "),
                                   combined.sums(), combined.totals()};
    const ReportDocument doc =
        SettlementSheet::combined(data,
                                  combined.breakdown(CommissionCalc::percentOf(
                                      combined.totals().komisiun, combined.sums().s)),
                                  {{}, kDate, QStringLiteral("10:15")});
    QCOMPARE(doc.titleBand.title, QStringLiteral("بـرگـه اعـلـام صـافـي بـار هـا"));
    QCOMPARE(doc.titleBand.parameters.last(), QStringLiteral("صافي بار هاي جناب آقاي رضا"));
    // The combined sheet has one more column than the single sheet, added last.
    QCOMPARE(doc.columns.size(), 11);
    QCOMPARE(doc.columns.last().title, QStringLiteral("في صافي"));
    QCOMPARE(doc.rows.at(0).cells.at(SettlementSheet::Komisiun).value<Money>(), rials(300000));
    // The breakdown net is 3 000 000 − 300 000 − 200 000 of total freight.
    QCOMPARE(doc.rows.at(0).cells.at(SettlementSheet::Safi).value<Money>(), rials(2500000));
    bool found = false;
    // The loop must find at least one summary row whose Kala cell carries the commission label,
    // holding the summed commission in blue.
    for (const ReportRow &r : doc.rows)
        if (r.cells.value(SettlementSheet::Kala).toString() == QStringLiteral(": كميسيون")) {
            QCOMPARE(r.cells.at(SettlementSheet::Komisiun).value<Money>(), rials(300000));
            QCOMPARE(r.colors.value(SettlementSheet::Komisiun), SettlementSheet::Blue);
            found = true;
        }
    QVERIFY(found);
}

// Generates a main that runs the tests under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestSettlementRules)
#include "tst_settlementrules.moc"
