#include "boothrules.h"
#include "faultyear.h"
#include "rowset.h"
#include "scalerules.h"
#include "scaletext.h"
#include "sqlexec.h"
#include "testyear.h"
#include "vocabulary.h"

#include <QtTest>

// Two desks on one year, each with its own connection, shared row sets and save rules, their
// work interleaved as it falls at a busy booth: one desk types while the other saves. The
// stored result must be what one desk after the other would have left, and a desk's warning
// must count the other desk's work.
namespace
{
// The second desk, opened on the first one's year.
struct SecondDesk {
    BoothData booth;
    ScriptedPrompter prompter;
    explicit SecondDesk(FaultYear &first)
    {
        booth.connectTo(first.year.connection());
        booth.openShared(FaultYear::kDay);
        BoothRules::install(booth, prompter, [] { return FaultYear::kDay; });
        booth.waybills->locate(QStringLiteral("IdKamiun"), first.load);
    }
};

void typeSale(BoothData &booth, double pieces, double cash = 0)
{
    RowSet *lines = booth.scaleLines;
    QVERIFY(lines->append());
    lines->setValue(QStringLiteral("NoBazar"), FaultYear::kBuyer);
    lines->setValue(QStringLiteral("NameKharidar"), QStringLiteral("رضا ميوه"));
    lines->setValue(QStringLiteral("CodeKala"), FaultYear::kApple);
    lines->setValue(QStringLiteral("TypeKala"), QStringLiteral("سيب"));
    lines->setValue(QStringLiteral("Amount"), pieces);
    lines->setValue(QStringLiteral("WeighK"), pieces * 10);
    lines->setValue(QStringLiteral("Cost"), pieces * 10000);
    if (cash > 0)
        lines->setValue(QStringLiteral("NaghdPar"), cash);
}
} // namespace

class TestTwoDesks : public QObject
{
    Q_OBJECT
private slots:
    void lastPiecesSoldAtTwoScales();
    void cashLinesOfTwoScalesKeepTheirReceipts();
    void personsAddedAtTwoDesks();
};

void TestTwoDesks::lastPiecesSoldAtTwoScales()
{
    FaultYear a;
    QVERIFY(a.run(QStringLiteral("update Barnameh set Tedad = 10 where IdKamiun = ?"), {a.load}));
    a.booth.waybills->requery();
    QVERIFY(a.booth.waybills->locate(QStringLiteral("IdKamiun"), a.load));
    SecondDesk b(a);
    ScaleRules::of(a.booth.scaleLines)->setWindowOpen(true);
    ScaleRules::of(b.booth.scaleLines)->setWindowOpen(true);

    // Both scales see ten pieces left; the first types six, the second sells six meanwhile.
    typeSale(a.booth, 6);
    typeSale(b.booth, 6);
    QVERIFY(ScaleRules::of(b.booth.scaleLines)->save());
    QVERIFY(b.prompter.texts().isEmpty());
    QVERIFY(ScaleRules::of(a.booth.scaleLines)->save());

    // Both lines are kept, and the later save is the one told that the load is oversold.
    QCOMPARE(a.scalar(QStringLiteral("select count(*) from Mizan where IdKamiun = ?"), {a.load})
                 .toInt(),
             2);
    QCOMPARE(a.scalar(QStringLiteral("select sum(Amount) from Mizan where IdKamiun = ?"),
                      {a.load})
                 .toDouble(),
             12.0);
    QCOMPARE(a.prompter.texts(), QStringList{ScaleText::PiecesOver});
}

void TestTwoDesks::cashLinesOfTwoScalesKeepTheirReceipts()
{
    FaultYear a;
    SecondDesk b(a);
    // Interleaved: each desk types, the other saves in between, many times over.
    for (int i = 1; i <= 10; ++i) {
        typeSale(a.booth, i, 1000 * i);
        typeSale(b.booth, i, 2000 * i);
        QVERIFY(ScaleRules::of(b.booth.scaleLines)->save());
        QVERIFY(ScaleRules::of(a.booth.scaleLines)->save());
    }
    QCOMPARE(a.count(QStringLiteral("Mizan")), 20);
    // Every cash line has its own receipt, and the receipts hold exactly the cash taken.
    QCOMPARE(a.scalar(QStringLiteral("select count(*) from Mizan m join ParDar p on p.Auto = "
                                     "m.TagPar where p.TypePar = ? and p.Bes = m.NaghdPar"),
                      {Vocab::TypePar::ScaleCash})
                 .toInt(),
             20);
    QCOMPARE(a.scalar(QStringLiteral("select sum(Bes) from ParDar where TypePar = ?"),
                      {Vocab::TypePar::ScaleCash})
                 .toDouble(),
             3000.0 * 55);
}

void TestTwoDesks::personsAddedAtTwoDesks()
{
    FaultYear a;
    SecondDesk b(a);
    const int before = a.count(QStringLiteral("Person"));
    // Both desks open a new person before either saves; each gets a code of its own.
    QVERIFY(a.booth.persons->append());
    a.booth.persons->setValue(QStringLiteral("NameFamily"), QStringLiteral("حسن باغدار"));
    a.booth.persons->setValue(QStringLiteral("FirstCostBed"), 700);
    QVERIFY(b.booth.persons->append());
    b.booth.persons->setValue(QStringLiteral("NameFamily"), QStringLiteral("محمود تاجر"));
    b.booth.persons->setValue(QStringLiteral("FirstCostBes"), 300);
    QVERIFY(b.booth.persons->post());
    QVERIFY(a.booth.persons->post());
    const int codeA = a.booth.persons->value(QStringLiteral("NoPerson")).toInt();
    const int codeB = b.booth.persons->value(QStringLiteral("NoPerson")).toInt();
    QVERIFY(codeA > 12 && codeB > 12 && codeA != codeB);
    QCOMPARE(a.count(QStringLiteral("Person")), before + 2);
    // Each opening row belongs to its own person.
    for (const int code : {codeA, codeB})
        QCOMPARE(a.scalar(QStringLiteral("select count(*) from Person p join ParDar d on d.Auto = "
                                         "p.TagPar where p.NoPerson = ? and d.NoPerson = ?"),
                          {code, code})
                     .toInt(),
                 1);
}

QTEST_MAIN(TestTwoDesks)
#include "tst_twodesks.moc"
