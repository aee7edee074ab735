/*
 * Tests PartnershipRules on a partnership waybill, covering profit from sales less purchase and
 * costs, the booth's share as a percentage, the net left, rounding, weight reconciliation, and
 * confirming or discarding the edit. Load sets up one such waybill (owner 40, freight 3,000,000,
 * other costs 500,000, labour 300,000, TagKar 1) with the booth's save rules installed; the
 * waybill is current and in Browse. Each case builds PartnershipRules over that row set with a
 * LoadSums holding sales, two weights and the pieces. Box handler results are read from the row
 * set, while stored() reads what reached the table.
 */
#include "boothdata.h"
#include "boothrules.h"
#include "partnershiprules.h"
#include "prompter.h"
#include "rowset.h"
#include "sqlexec.h"
#include "testyear.h"
#include "vocabulary.h"
#include "waybilltext.h"

#include <QtTest>

namespace
{
const QString kWorkingDate = QStringLiteral("03/09/15");

// Wraps Money::fromDouble so the data rows can give fractional rial amounts.
Money rials(double r)
{
    return Money::fromDouble(r);
}

// A partnership waybill current in the shared module, its save rules hung as at start-up.
struct Load {
    TestYear year;
    BoothData booth;
    ScriptedPrompter prompter;
    Load()
    {
        booth.connectTo(year.connection());
        booth.openShared(kWorkingDate);
        // The lambda gives the installed rules their working date.
        BoothRules::install(booth, prompter, [] { return kWorkingDate; });
        SqlExec sql(booth.db());
        sql.run(QStringLiteral("insert into Person (NoPerson, NameFamily) values (40, ?)"),
                {QStringLiteral("علي شريك")});
        // boxRulesWaitForEditing checks that this TagKar of 1 survives while nothing is edited.
        // SumForosh is not written, so stored("SumForosh") reads null and converts to 0.
        sql.run(QStringLiteral("insert into Barnameh (CodeSaheb, NameSaheb, DateR, TypeBar, "
                               "Tedad, Keraye, AnotherCost, Takhliye, TagKar) "
                               "values (40, ?, ?, ?, 120, 3000000, 500000, 300000, 1)"),
                {QStringLiteral("علي شريك"), kWorkingDate, Vocab::TypeBar::Partnership});
        booth.waybills->requery();
        booth.waybills->first();
    }
    RowSet &w() { return *booth.waybills; }
    // Reads a field of the Barnameh row straight from the table, ignoring the row set's unsaved
    // edits. The query has no where clause and relies on Load inserting a single waybill.
    QVariant stored(const char *field)
    {
        return SqlExec(booth.db())
            .scalar(QStringLiteral("select %1 from Barnameh").arg(QString::fromLatin1(field)));
    }
};
} // namespace

class TestPartnershipRules : public QObject
{
    Q_OBJECT
private slots:
    void profitRoundsHalfToEven_data();
    void profitRoundsHalfToEven();
    void boxesShareProfitOrLoss_data();
    void boxesShareProfitOrLoss();
    void boxRulesWaitForEditing();
    void roundingMovesDifferenceToShare();
    void shareWithoutProfitKeepsPercentage();
    void reconcileReplacesPieces();
    void confirmSettlesOrStaysEditing();
};

void TestPartnershipRules::profitRoundsHalfToEven_data()
{
    QTest::addColumn<double>("s");
    QTest::addColumn<double>("keraye");
    QTest::addColumn<double>("tagKar");
    QTest::newRow("profit") << 52000000.0 << 3000000.0 << 8200000.0;
    QTest::newRow("sales half up") << 52000000.6 << 3000000.0 << 8200001.0;
    QTest::newRow("freight half down") << 52000000.0 << 1500.5 << 11198500.0;
    QTest::newRow("freight half up") << 52000000.0 << 1501.5 << 11198498.0;
    QTest::newRow("loss") << 43000000.0 << 3000000.0 << -800000.0;
}

void TestPartnershipRules::profitRoundsHalfToEven()
{
    QFETCH(double, s);
    QFETCH(double, keraye);
    QFETCH(double, tagKar);
    QCOMPARE(PartnershipRules::profit(rials(s), rials(40000000), rials(keraye), rials(500000),
                                      rials(300000)),
             rials(tagKar));
}

// The share is Darsad 25 % of TagKar, and the net is sales less the three costs and the share:
// 52,000,000 − 3,800,000 − 2,050,000 = 46,150,000. On a loss the share is negative as well, so the
// net is 43,000,000 − 3,800,000 + 200,000 = 39,400,000.
void TestPartnershipRules::boxesShareProfitOrLoss_data()
{
    QTest::addColumn<double>("s");
    QTest::addColumn<qlonglong>("tagKar");
    QTest::addColumn<qlonglong>("komisiun");
    QTest::addColumn<qlonglong>("safi");
    QTest::newRow("profit") << 52000000.0 << 8200000LL << 2050000LL << 46150000LL;
    QTest::newRow("loss") << 43000000.0 << -800000LL << -200000LL << 39400000LL;
}

void TestPartnershipRules::boxesShareProfitOrLoss()
{
    QFETCH(double, s);
    QFETCH(qlonglong, tagKar);
    QFETCH(qlonglong, komisiun);
    QFETCH(qlonglong, safi);
    Load l;
    PartnershipRules rules(&l.w(), LoadSums{rials(s), 0, 0, 0});
    // With TagKeraye set, costLeft recomputes TagKar; boxRulesWaitForEditing shows the same call
    // doing nothing on an untouched row.
    l.w().setValue(QStringLiteral("TagKeraye"), 40000000);
    QVERIFY(rules.costLeft());
    QCOMPARE(l.w().money(QStringLiteral("TagKar")), Money::fromRials(tagKar));
    QCOMPARE(rules.isLoss(), tagKar < 0);
    l.w().setValue(QStringLiteral("Darsad"), 25.0);
    QVERIFY(rules.percentLeft());
    QCOMPARE(l.w().money(QStringLiteral("KomisiunCost")), Money::fromRials(komisiun));
    QCOMPARE(l.w().money(QStringLiteral("SafiCost")), Money::fromRials(safi));
}

// Nothing has been set, so the row is still in Browse: all three box handlers return false, leave
// it in Browse and keep the stored TagKar of 1.
void TestPartnershipRules::boxRulesWaitForEditing()
{
    Load l;
    PartnershipRules rules(&l.w(), LoadSums{rials(52000000), 0, 0, 0});
    QVERIFY(!rules.costLeft());
    QVERIFY(!rules.percentLeft());
    QVERIFY(!rules.shareLeft());
    QCOMPARE(l.w().state(), RowSet::State::Browse);
    QCOMPARE(l.w().integer(QStringLiteral("TagKar")), 1);
}

// A typed share of 2,049,600 leaves a net of 48,200,000 − 2,049,600 = 46,150,400. roundNet(false)
// drops the net to the thousand, 46,150,000, and moves the 400 into the share, making it
// 2,050,000, without touching Darsad.
void TestPartnershipRules::roundingMovesDifferenceToShare()
{
    Load l;
    PartnershipRules rules(&l.w(), LoadSums{rials(52000000), 0, 0, 0});
    l.w().setValue(QStringLiteral("TagKeraye"), 40000000);
    rules.costLeft();
    l.w().setValue(QStringLiteral("KomisiunCost"), 2049600);
    rules.shareLeft();
    QCOMPARE(l.w().money(QStringLiteral("SafiCost")), rials(46150400));
    QVERIFY(rules.roundNet(false));
    QCOMPARE(l.w().money(QStringLiteral("SafiCost")), rials(46150000));
    QCOMPARE(l.w().money(QStringLiteral("KomisiunCost")), rials(2050000));
    QCOMPARE(l.w().number(QStringLiteral("Darsad")), 25.0);
    // With the toman setting on the net goes to hundreds, halves to the even hundred.
    l.w().setValue(QStringLiteral("KomisiunCost"), 2049750);
    // A share of 2,049,750 gives a net of 46,150,250, and the 50 that rounding takes off the net
    // goes to the share.
    rules.shareLeft();
    QVERIFY(rules.roundNet(true));
    QCOMPARE(l.w().money(QStringLiteral("SafiCost")), rials(46150200));
    QCOMPARE(l.w().money(QStringLiteral("KomisiunCost")), rials(2049800));
}

void TestPartnershipRules::shareWithoutProfitKeepsPercentage()
{
    Load l;
    // Sales exactly cover the purchase and costs: nothing to share, no division by zero.
    PartnershipRules rules(&l.w(), LoadSums{rials(43800000), 0, 0, 0});
    l.w().setValue(QStringLiteral("TagKeraye"), 40000000);
    l.w().setValue(QStringLiteral("Darsad"), 25.0);
    rules.costLeft();
    QCOMPARE(l.w().integer(QStringLiteral("TagKar")), 0);
    // With a zero profit, adjustShare(1,000) lowers the net to 43,800,000 − 3,800,000 − 1,000 =
    // 39,999,000 and leaves Darsad at the 25 set before.
    QVERIFY(rules.adjustShare(rials(1000)));
    QCOMPARE(l.w().number(QStringLiteral("Darsad")), 25.0);
    QCOMPARE(l.w().money(QStringLiteral("SafiCost")), rials(39999000));
    // parseAmount gives no value when a letter follows the digits.
    QVERIFY(!PartnershipRules::parseAmount(QStringLiteral("12a")).has_value());
}

void TestPartnershipRules::reconcileReplacesPieces()
{
    Load l;
    // The LoadSums carries gross 10,234.567, net 9,850.004 and 118 pieces. reconcileWeights stores
    // WeighC to two decimals (10,234.57) and WeighM as 9,850.0, and replaces the inserted Tedad of
    // 120 with 118.
    PartnershipRules rules(&l.w(), LoadSums{rials(52000000), 10234.567, 9850.004, 118});
    QVERIFY(rules.reconcileWeights());
    QCOMPARE(l.stored("Tedad").toInt(), 118);
    QCOMPARE(l.stored("WeighC").toDouble(), 10234.57);
    QCOMPARE(l.stored("WeighM").toDouble(), 9850.0);
}

void TestPartnershipRules::confirmSettlesOrStaysEditing()
{
    Load l;
    // The load's stored lines give the sales the settlement states, as a settlement is only
    // written while they still do.
    SqlExec(l.booth.db())
        .run(QStringLiteral("insert into Mizan (IdKamiun, DateR, Cost) values (?, ?, 52000000)"),
             {l.w().value(QStringLiteral("IdKamiun")), kWorkingDate});
    PartnershipRules rules(&l.w(), LoadSums{rials(52000000), 0, 0, 0});
    // Once the name no longer matches code 40, confirm() fails with OwnerNameMismatch, keeps the
    // row editing and writes no SumForosh.
    l.w().setValue(QStringLiteral("NameSaheb"), QStringLiteral("كسي ديگر"));
    QVERIFY(!rules.confirm());
    QCOMPARE(l.prompter.lastText(), WaybillText::OwnerNameMismatch);
    QVERIFY(l.w().isEditing());
    QCOMPARE(l.stored("SumForosh").toLongLong(), 0);

    l.w().setValue(QStringLiteral("NameSaheb"), QStringLiteral("علي شريك"));
    // With the name restored, confirm() saves and stores the line's sales of 52,000,000.
    QVERIFY(rules.confirm());
    QCOMPARE(l.stored("SumForosh").toLongLong(), 52000000);
    l.w().setValue(QStringLiteral("Darsad"), 50.0);
    // discard() drops the later Darsad edit and returns to Browse, so the stored Darsad stays null
    // as confirm() left it.
    rules.discard();
    QCOMPARE(l.w().state(), RowSet::State::Browse);
    QVERIFY(l.stored("Darsad").isNull());
}

QTEST_GUILESS_MAIN(TestPartnershipRules)
#include "tst_partnershiprules.moc"
