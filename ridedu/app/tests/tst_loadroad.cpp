#include "boothdata.h"
#include "boothrules.h"
#include "money.h"
#include "personbalance.h"
#include "prompter.h"
#include "rowset.h"
#include "scalerules.h"
#include "settlementbreakdown.h"
#include "settlementcalc.h"
#include "sqlexec.h"
#include "statement.h"
#include "testyear.h"
#include "vocabulary.h"

#include <QtTest>

// The road of one load through the shared data module: typed, sold at the scale, settled with
// its owner and paid; every person's balance and statement against a hand calculation.
class TestLoadRoad : public QObject
{
    Q_OBJECT
private slots:
    void typedSoldSettledAndPaid();
};

namespace
{
const QString kDay = QStringLiteral("03/09/15");
constexpr int kOwner = 30;
constexpr int kBuyer = 25;

Money rials(qint64 r)
{
    return Money::fromRials(r);
}
} // namespace

void TestLoadRoad::typedSoldSettledAndPaid()
{
    TestYear year;
    BoothData booth;
    ScriptedPrompter prompter;
    QVERIFY(booth.connectTo(year.connection()));
    booth.openShared(kDay);
    BoothRules::install(booth, prompter, [] { return kDay; });
    SqlExec sql(booth.db());
    QVERIFY(sql.run(QStringLiteral("insert into Kala (CodeKala, Name) values (101, 'سيب')")));
    QVERIFY(sql.run(QStringLiteral("insert into Person (NoPerson, NameFamily, MoFo) values "
                                   "(30, 'مالك باغ', ?), (25, 'رضا ميوه', ?)"),
                    {Vocab::MoFo::Owner, Vocab::MoFo::Buyer}));

    // The waybill, typed through the register's rules.
    RowSet &waybills = *booth.waybills;
    QVERIFY(waybills.append());
    waybills.setValue(QStringLiteral("CodeSaheb"), kOwner);
    waybills.setValue(QStringLiteral("NameSaheb"), QStringLiteral("مالك باغ"));
    waybills.setValue(QStringLiteral("TypeBar"), Vocab::TypeBar::Consignment);
    waybills.setValue(QStringLiteral("TypeKAla"), QStringLiteral("سيب"));
    waybills.setValue(QStringLiteral("WeighM"), 150);
    QVERIFY(waybills.post());
    const QVariant load = waybills.value(QStringLiteral("IdKamiun"));

    // Two sale lines: buyer 25 with positive labour, the cash buyer with a discount.
    RowSet &lines = *booth.scaleLines;
    ScaleRules *scale = ScaleRules::of(&lines);
    QVERIFY(scale);
    auto sell = [&](int buyer, const QString &name, double k, qint64 cost, qint64 takhfif,
                    qint64 kargar) {
        QVERIFY(lines.append());
        for (auto [f, v] : std::initializer_list<std::pair<const char *, QVariant>>{
                 {"NoBazar", buyer},
                 {"NameKharidar", name},
                 {"CodeKala", 101},
                 {"TypeKala", QStringLiteral("سيب")},
                 {"WeighK", k},
                 {"Fi", 12000},
                 {"Cost", cost},
                 {"Takhfif", takhfif},
                 {"KarGar", kargar}})
            lines.setValue(QString::fromLatin1(f), v);
        QVERIFY(scale->save());
    };
    sell(kBuyer, QStringLiteral("رضا ميوه"), 100, 1200000, 0, 500);
    const QString cashName = sql.scalar(QStringLiteral("select NameFamily from Person where "
                                                       "NoPerson = 12"))
                                 .toString();
    sell(Vocab::Code::CashBuyer, cashName, 50, 600000, 10000, 0);
    // The cash buyer paid in full at the scale: one receipt of 590 000.
    QCOMPARE(Money::fromVariant(sql.scalar(QStringLiteral("select sum(Bes) from ParDar where "
                                                          "NoPerson = 12 and TypePar = ?"),
                                           {Vocab::TypePar::ScaleCash})),
             rials(590000));

    // Settlement at 10 %, freight 100 000, labour 20 000. S = 1 800 000 - 10 000 (the
    // discount is charged to the load) = 1 790 000; commission 179 000;
    // net = 1 790 000 - 179 000 - 100 000 - 20 000 = 1 491 000.
    QVERIFY(waybills.locate(QStringLiteral("IdKamiun"), load));
    const LoadSums sums = SettlementBreakdown::loadSums(booth.db(), load.toLongLong());
    QCOMPARE(sums.s, rials(1790000));
    QVERIFY(waybills.edit());
    CommissionCalc calc(waybills, sums, false);
    waybills.setValue(QStringLiteral("Keraye"), 100000);
    calc.freightLeft();
    waybills.setValue(QStringLiteral("Takhliye"), 20000);
    calc.costsLeft();
    waybills.setValue(QStringLiteral("Darsad"), 10);
    calc.percentageLeft();
    calc.commissionLeft();
    waybills.setValue(QStringLiteral("SumForosh"), sums.s.toVariant());
    QCOMPARE(waybills.money(QStringLiteral("KomisiunCost")), rials(179000));
    QCOMPARE(waybills.money(QStringLiteral("SafiCost")), rials(1491000));
    QVERIFY(waybills.post());

    // The owner is paid 500 000 in cash.
    QVERIFY(sql.run(QStringLiteral("insert into ParDar (Datec, NoPerson, Bed, Bes, TypePar, "
                                   "HesabNo) values (?, ?, 500000, 0, ?, 1)"),
                    {kDay, kOwner, Vocab::TypePar::CashPayment}));

    struct Expected {
        int person;
        qint64 balance;
    };
    const Expected expected[] = {
        {kOwner, 500000 - 1491000},  // still owed 991 000
        {kBuyer, 1200000},           // positive labour is the booth's, not his
        {Vocab::Code::CashBuyer, 0}, // paid in full at the scale
    };
    for (const Expected &e : expected) {
        const PersonBalance::Sums s = PersonBalance::of(booth.db(), e.person);
        QCOMPARE(s.balance(), rials(e.balance));
        QVERIFY(Statement::produce(booth.db(), e.person, Vocab::Dates::AllFrom, Vocab::Dates::AllTo));
        const Money last = Money::fromVariant(
            sql.scalar(QStringLiteral("select m from TempTable order by coalesce(t,0), Autoid "
                                      "desc limit 1")));
        QCOMPARE(last, rials(e.balance));
    }
    // Freight and labour charged on the load wait for the freight payments.
    QCOMPARE(PersonBalance::freight(booth.db()).bes, rials(120000));
}

QTEST_GUILESS_MAIN(TestLoadRoad)
#include "tst_loadroad.moc"
