/*
 * Tests ScaleEntry, which decides what happens as each cell of a scale line is left, working
 * together with ScaleRules installed on the booth's scale lines. Year opens a test year, installs
 * the rules and builds the entry over the same row sets. It adds produce 101 and 102, buyer 25, a
 * sent load with id 7, and one waybill dated apart from the working day whose Tedad, WeighM, WZ
 * and TypeKAla come from the given map. sold() writes earlier lines straight to Mizan, and
 * typing() appends an unsaved line with the typed values. cellLeft on a column name may then fill
 * fields, return the Step the cursor takes or a picker, and raise a message through the scripted
 * prompter. The static helpers positionSave and priceFromCost are tested on their own.
 */
#include "boothdata.h"
#include "prompter.h"
#include "rowset.h"
#include "scaleentry.h"
#include "scaleentrytext.h"
#include "scalerules.h"
#include "scaletext.h"
#include "sqlexec.h"
#include "testyear.h"

#include <QtTest>

// Registers Step with the meta-type system so it can serve as a QTest data column and be compared
// by QTEST.
Q_DECLARE_METATYPE(ScaleEntry::Step)

namespace
{
const QString kWorkingDate = QStringLiteral("03/09/15");
// The waybill's own date differs from the working date, so lineDate can show which of the two a
// fresh line takes.
const QString kLoadDate = QStringLiteral("03/09/10");
const QString kApple = QStringLiteral("سيب");
const QString kOrange = QStringLiteral("پرتقال");
const QString kBuyer25 = QStringLiteral("رضا ميوه");

using Step = ScaleEntry::Step;

// One waybill current in the shared module, its lines under the scale rules, a line being typed.
struct Year {
    TestYear year;
    BoothData booth;
    ScriptedPrompter prompter;
    // Returned by ScaleRules::install; lastPriceOnlyForOtherBuyers calls save() through it.
    ScaleRules *rules = nullptr;
    std::unique_ptr<ScaleEntry> entry;
    int load = 0;

    explicit Year(const QVariantMap &waybill = {})
    {
        booth.connectTo(year.connection());
        booth.openShared(kWorkingDate);
        ScaleRules::Setup s;
        s.db = booth.db();
        s.prompter = &prompter;
        s.workingDate = [] { return kWorkingDate; };
        s.waybills = booth.waybills;
        s.ledger = booth.ledger;
        s.purchases = booth.purchaseLines;
        s.sums = booth.loadSums;
        s.daySums = booth.daySums;
        // The rules are installed before any row is written and before the entry is built, and the
        // entry receives the same pointer in e.rules.
        rules = ScaleRules::install(booth.scaleLines, s);
        run("insert into Kala (CodeKala, Name) values (101, ?), (102, ?)", {kApple, kOrange});
        run("insert into Person (NoPerson, NameFamily) values (25, ?)", {kBuyer25});
        run("insert into Bar (IdKamiun, NameSaheb, NoMachin, DateR) values (7, ?, '12ع345', ?)",
            {QStringLiteral("احمد باغدار"), kWorkingDate});
        // Missing map keys fall back to 0 or an empty produce name, so each case only changes the
        // waybill fields it lists.
        run("insert into Barnameh (NameSaheb, DateR, Tedad, WeighM, WZ, TypeKAla) "
            "values ('مالك', ?, ?, ?, ?, ?)",
            {kLoadDate, waybill.value("Tedad", 0), waybill.value("WeighM", 0),
             waybill.value("WZ", 0), waybill.value("TypeKAla", QString())});
        load = SqlExec(booth.db())
                   .scalar(QStringLiteral("select max(IdKamiun) from Barnameh"))
                   .toInt();
        booth.waybills->setFilter(QString()); // the load is older than the working day
        booth.waybills->requery();
        booth.waybills->locate(QStringLiteral("IdKamiun"), load);
        ScaleEntry::Setup e;
        e.db = booth.db();
        e.prompter = &prompter;
        e.lines = booth.scaleLines;
        e.waybills = booth.waybills;
        e.rules = rules;
        e.workingDate = [] { return kWorkingDate; };
        entry = std::make_unique<ScaleEntry>(e);
    }
    // QVERIFY inside this helper records the failure and returns from run() alone.
    void run(const char *sql, const QVariantList &p = {})
    {
        QVERIFY(SqlExec(booth.db()).run(QString::fromUtf8(sql), p));
    }
    // A saved line of the load, written straight to the table.
    void sold(int code, double amount, double z, double k, qint64 cost, qint64 fi = 0)
    {
        run("insert into Mizan (IdKamiun, DateR, NoBazar, NameKharidar, CodeKala, TypeKala, "
            "Amount, WeighZ, WeighK, Fi, Cost, Takhfif, T2, NaghdPar, KarGar, TagPar) "
            "values (?, ?, 25, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, -1)",
            {load, kWorkingDate, kBuyer25, code, code == 101 ? kApple : kOrange, amount, z, k, fi,
             cost});
    }
    RowSet &lines() { return *booth.scaleLines; }
    // Requeries so lines from sold() are seen, appends a line and sets the typed values. A
    // QVariantMap iterates in key order, so fields are set alphabetically rather than in the order
    // written.
    void typing(const QVariantMap &values)
    {
        lines().requery();
        QVERIFY(lines().append());
        for (auto it = values.begin(); it != values.end(); ++it)
            lines().setValue(it.key(), it.value());
    }
};

// Builds a QVariantMap from brace pairs; a repeated key keeps its last value.
QVariantMap m(std::initializer_list<std::pair<QString, QVariant>> list)
{
    QVariantMap r;
    for (const auto &p : list)
        r.insert(p.first, p.second);
    return r;
}
} // namespace

class TestScaleEntry : public QObject
{
    Q_OBJECT
private slots:
    void positionSave_data();
    void positionSave();
    void columnRules_data();
    void columnRules();
    void lastPriceOnlyForOtherBuyers();
    void pickersAndChoices();
    void priceFromCost_data();
    void priceFromCost();
};

// Each row gives whether Return was pressed, a choice, the column left and whether the line is
// new, with 16 passed as the last column. Without Return, leaving 10 or 16 saves: a new line then
// gets a fresh line and cursor 1, and an edited line gets cursor 0. Any other column goes on with
// cursor -1. With Return, choice 5 on column 10 and choice 0 on column 5 save, while choice 7 on
// column 10 does not.
void TestScaleEntry::positionSave_data()
{
    QTest::addColumn<bool>("returnOn");
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("left");
    QTest::addColumn<bool>("inserting");
    QTest::addColumn<bool>("save");
    QTest::addColumn<bool>("fresh");
    QTest::addColumn<int>("cursor");
    QTest::newRow("discount column saves a new line")
        << false << 0 << 10 << true << true << true << 1;
    QTest::newRow("discount column saves an edit")
        << false << 0 << 10 << false << true << false << 0;
    QTest::newRow("last column saves") << false << 0 << 16 << true << true << true << 1;
    QTest::newRow("other column goes on") << false << 0 << 8 << true << false << false << -1;
    QTest::newRow("return on discount") << true << 5 << 10 << true << true << true << 1;
    QTest::newRow("return on count") << true << 0 << 5 << false << true << false << 1;
    QTest::newRow("return elsewhere ignores 10") << true << 7 << 10 << true << false << false << -1;
}

void TestScaleEntry::positionSave()
{
    QFETCH(bool, returnOn);
    QFETCH(int, choice);
    QFETCH(int, left);
    QFETCH(bool, inserting);
    const auto r = ScaleEntry::positionSave(returnOn, choice, left, 16, inserting);
    QTEST(r.save, "save");
    QTEST(r.appendFresh, "fresh");
    QTEST(r.cursor, "cursor");
}

// earlierLines picks what sold() writes first. The typed values go onto a new line, left names the
// column left, expected lists fields that must hold those values afterwards, and message is the
// first prompter text, empty when none is raised.
void TestScaleEntry::columnRules_data()
{
    QTest::addColumn<QVariantMap>("waybill");
    QTest::addColumn<int>("earlierLines"); // 0 none, 1 apples by count at 12000, 2 apples by weight
    QTest::addColumn<QVariantMap>("typed");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QVariantMap>("expected");
    QTest::addColumn<Step>("step");
    QTest::addColumn<QString>("message");

    const QVariantMap none;
    const QVariantMap apple = m({{"CodeKala", 101}, {"TypeKala", kApple}});
    auto with = [](QVariantMap a, const QVariantMap &b) {
        for (auto it = b.begin(); it != b.end(); ++it)
            a.insert(it.key(), it.value());
        return a;
    };
    // WZ 1.5 per piece over 10 pieces is 15 kg of tare, so the net is 100 − 15 = 85.
    QTest::newRow("tare per piece gives the net")
        << m({{"WZ", 1.5}}) << 0 << with(apple, m({{"Amount", 10}, {"WeighZ", 100}})) << "WeighZ"
        << m({{"WeighK", 85}}) << Step::by(2) << QString();
    // 250,000 / 40 kg = 6,250; with no net weight the price stays empty.
    QTest::newRow("cost gives the price")
        << none << 0 << with(apple, m({{"WeighK", 40}, {"Cost", 250000}})) << "Cost"
        << m({{"Fi", 6250}}) << Step::stay() << QString();
    QTest::newRow("cost without net weight stays")
        << none << 0 << with(apple, m({{"WeighK", 0}, {"Cost", 250000}})) << "Cost"
        << m({{"Fi", QVariant()}}) << Step::stay() << QString();
    // 40.5 × 12,000 = 486,000.
    QTest::newRow("price gives the amount")
        << none << 0 << with(apple, m({{"WeighK", 40.5}, {"Fi", 12000}})) << "Fi"
        << m({{"Cost", 486000}}) << Step::stay() << QString();
    // Against the earlier line's 12,000, a price of 950 is questioned with PriceUnusual and 15,000
    // is accepted.
    QTest::newRow("price of another size is questioned")
        << none << 1 << with(apple, m({{"WeighK", 10}, {"Fi", 950}})) << "Fi" << none
        << Step::stay() << ScaleEntryText::PriceUnusual;
    QTest::newRow("price of the same size passes")
        << none << 1 << with(apple, m({{"WeighK", 10}, {"Fi", 15000}})) << "Fi" << none
        << Step::stay() << QString();
    // For buyer 12 the cash is cost less discount, 150,000 − 5,000 = 145,000. A cash of 1 that
    // differs from the cost moves back one column with CashMustEqual, while buyer 25's cash is
    // left empty.
    QTest::newRow("cash buyer discount fills the cash")
        << none << 0 << with(apple, m({{"NoBazar", 12}, {"Cost", 150000}, {"Takhfif", 5000}}))
        << "Takhfif" << m({{"NaghdPar", 145000}}) << Step::by(2) << QString();
    QTest::newRow("cash buyer cash must equal")
        << none << 0
        << with(apple, m({{"NoBazar", 12}, {"Cost", 150000}, {"Takhfif", 0}, {"NaghdPar", 1}}))
        << "NaghdPar" << none << Step::by(-1) << ScaleEntryText::CashMustEqual;
    QTest::newRow("other buyer discount is free")
        << none << 0 << with(apple, m({{"NoBazar", 25}, {"Cost", 150000}, {"Takhfif", 5000}}))
        << "Takhfif" << m({{"NaghdPar", QVariant()}}) << Step::stay() << QString();
    // Code -7 names the line after the sent load with id 7, built from its machine number and
    // owner, and takes produce 101 from the waybill's TypeKAla. Code -8 matches no sent load, so
    // both code and name are cleared.
    QTest::newRow("sent load by negative code")
        << m({{"TypeKAla", kApple}}) << 0 << m({{"NoBazar", -7}}) << "NoBazar"
        << m({{"NameKharidar", QStringLiteral("به ماشين12ع345(احمد باغدار)")}, {"CodeKala", 101}})
        << Step::to("Amount") << QString();
    QTest::newRow("unknown sent load")
        << none << 0 << m({{"NoBazar", -8}, {"NameKharidar", "x"}}) << "NoBazar"
        << m({{"NoBazar", QVariant()}, {"NameKharidar", QVariant()}}) << Step::by(-2)
        << ScaleText::InvalidCode;
    QTest::newRow("buyer code names the buyer")
        << none << 0 << m({{"NoBazar", 25}}) << "NoBazar" << m({{"NameKharidar", kBuyer25}})
        << Step::by(2) << QString();
    QTest::newRow("unknown buyer code")
        << none << 0 << m({{"NoBazar", 99}}) << "NoBazar" << m({{"NoBazar", QVariant()}})
        << Step::by(-2) << ScaleText::InvalidCode;
    QTest::newRow("buyer name finds the code")
        << none << 0 << m({{"NameKharidar", kBuyer25}}) << "NameKharidar" << m({{"NoBazar", 25}})
        << Step::stay() << QString();
    // Typed with the Persian keyboard's yeh; the stored name, Arabic yeh, takes its place.
    QTest::newRow("buyer name in Persian letters finds the code")
        << none << 0 << m({{"NameKharidar", QStringLiteral("رضا میوه")}}) << "NameKharidar"
        << m({{"NoBazar", 25}, {"NameKharidar", kBuyer25}}) << Step::stay() << QString();
    // A negative net is refused and the cursor is held on WeighK.
    QTest::newRow("negative net weight refused")
        << none << 0 << with(apple, m({{"WeighZ", -500}, {"WeighK", -490}})) << "WeighK" << none
        << Step::to("WeighK") << ScaleText::NegativeWeight;
    // The earlier line of 0 pieces marks the load's produce as sold by weight, so the cursor goes
    // to WeighK instead of Amount.
    QTest::newRow("load produce after buyer, sold by weight")
        << m({{"TypeKAla", kApple}}) << 2 << m({{"NoBazar", 25}}) << "NoBazar"
        << m({{"CodeKala", 101}, {"TypeKala", kApple}}) << Step::to("WeighK") << QString();
    QTest::newRow("produce code names it")
        << none << 0 << m({{"CodeKala", 102}}) << "CodeKala" << m({{"TypeKala", kOrange}})
        << Step::to("Amount") << QString();
    QTest::newRow("unknown produce code")
        << none << 0 << m({{"CodeKala", 555}}) << "CodeKala" << m({{"CodeKala", QVariant()}})
        << Step::stay() << ScaleText::InvalidCode;
    QTest::newRow("produce name typed as code")
        << none << 0 << m({{"TypeKala", "102"}}) << "TypeKala"
        << m({{"CodeKala", 102}, {"TypeKala", kOrange}}) << Step::to("Amount") << QString();
    // With WZ at its default of 0, the net copies the gross of 55 and the cursor moves on to Fi.
    QTest::newRow("no tare: gross is the net")
        << none << 2 << with(apple, m({{"WeighZ", 55}})) << "WeighZ" << m({{"WeighK", 55}})
        << Step::to("Fi") << QString();
    QTest::newRow("net above gross")
        << none << 0 << with(apple, m({{"WeighZ", 50}, {"WeighK", 60}})) << "WeighK" << none
        << Step::by(-1) << ScaleEntryText::NetOverGross;
    // The earlier 100 kg plus 95 kg now exceeds the 100 kg bought (WeighM).
    QTest::newRow("sold above bought")
        << m({{"WeighM", 100}}) << 1 << with(apple, m({{"WeighZ", 100}, {"WeighK", 95}}))
        << "WeighK" << none << Step::stay() << ScaleEntryText::SoldOverBought;
    // The earlier 10 pieces plus 5 more exceed Tedad 12.
    QTest::newRow("count above what is left")
        << m({{"Tedad", 12}}) << 1 << with(apple, m({{"Amount", 5}})) << "Amount" << none
        << Step::stay() << ScaleText::PiecesOver;
    // The blank date mask is replaced with the working date.
    QTest::newRow("empty date takes the working date")
        << none << 0 << m({{"DateR", "  /  /  "}}) << "DateR" << m({{"DateR", kWorkingDate}})
        << Step::stay() << QString();
}

void TestScaleEntry::columnRules()
{
    QFETCH(QVariantMap, waybill);
    QFETCH(int, earlierLines);
    QFETCH(QVariantMap, typed);
    QFETCH(QString, left);
    QFETCH(QVariantMap, expected);
    QFETCH(QString, message);
    Year y(waybill);
    if (earlierLines == 1)
        y.sold(101, 10, 100, 100, 1200000, 12000);
    if (earlierLines == 2)
        y.sold(101, 0, 80, 80, 960000, 12000);
    y.typing(typed);
    const Step step = y.entry->cellLeft(left);
    QTEST(step, "step");
    // A null expectation also accepts an empty string; strings compare as text and every other
    // value as a double, so an integer and a double holding the same number match.
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        const QVariant v = y.lines().value(it.key());
        if (it.value().isNull())
            QVERIFY2(v.isNull() || v.toString().isEmpty(), qPrintable(it.key()));
        else if (it.value().typeId() == QMetaType::QString)
            QCOMPARE(v.toString(), it.value().toString());
        else
            QCOMPARE(v.toDouble(), it.value().toDouble());
    }
    // With no message, value(0) gives a default entry whose empty text matches the rows'
    // QString().
    QCOMPARE(y.prompter.messages().value(0).text, message);
    QVERIFY(y.lines().isEditing()); // column rules never save nor drop the line
}

// With automatic pricing off, leaving WeighK still fills a last price from an earlier saved line:
// buyer 25 finds the 13,000 saved for it, while buyer 12 gets none.
void TestScaleEntry::lastPriceOnlyForOtherBuyers()
{
    Year y;
    y.entry->options().autoPrice = false;
    y.typing({{"NoBazar", 25},
              {"NameKharidar", kBuyer25},
              {"CodeKala", 101},
              {"TypeKala", kApple},
              {"WeighK", 10},
              {"Fi", 13000}});
    // save() through the installed rules writes the first line to the table so the next line can
    // find its price.
    QVERIFY(y.rules->save());
    y.typing({{"NoBazar", 25}, {"WeighK", 20}});
    y.entry->cellLeft("WeighK");
    QCOMPARE(y.lines().number("Fi"), 13000.0);
    // cancel drops the unsaved line before the next typing() appends another.
    y.lines().cancel();
    y.typing({{"NoBazar", 12}, {"WeighK", 20}});
    y.entry->cellLeft("WeighK");
    QVERIFY(y.lines().value("Fi").isNull());
}

// An empty NoBazar offers the buyer picker and a NoBazar of 0 offers the sent-load picker; each
// choice fills the line and moves to Amount, with a sent load stored as its negated id (7 becomes
// -7). A partial produce name with no code offers the produce picker.
void TestScaleEntry::pickersAndChoices()
{
    Year y(m({{"TypeKAla", kApple}}));
    y.typing({});
    QCOMPARE(y.entry->cellLeft("NoBazar").picker, ScaleEntry::Picker::Buyer);
    QCOMPARE(y.entry->buyerChosen(25, kBuyer25), Step::to("Amount"));
    QCOMPARE(y.lines().text("NameKharidar"), kBuyer25);
    y.lines().setValue("NoBazar", 0);
    QCOMPARE(y.entry->cellLeft("NoBazar").picker, ScaleEntry::Picker::SentLoad);
    QCOMPARE(y.entry->sentLoadChosen(7), Step::to("Amount"));
    QCOMPARE(y.lines().integer("NoBazar"), -7);
    y.lines().setValue("TypeKala", QStringLiteral("سي"));
    y.lines().setValue("CodeKala", QVariant());
    QCOMPARE(y.entry->cellLeft("TypeKala").picker, ScaleEntry::Picker::Produce);
    QCOMPARE(y.entry->produceChosen(102, kOrange), Step::to("Amount"));
    QCOMPARE(y.lines().integer("CodeKala"), 102);

    // The date option: a fresh line takes the load's date.
    y.entry->options().dateByLoad = true;
    QCOMPARE(y.entry->lineDate(), kLoadDate);
}

void TestScaleEntry::priceFromCost_data()
{
    QTest::addColumn<double>("cost");
    QTest::addColumn<double>("weight");
    QTest::addColumn<QVariant>("price");
    // 250,000 / 40 = 6,250. 100,000 / 3 = 33,333.3 rounds to 33,333. A zero weight gives a null
    // QVariant instead of a price. 1,234,567,890 keeps eight significant digits and becomes
    // 1,234,567,900.
    QTest::newRow("even") << 250000.0 << 40.0 << QVariant(qint64(6250));
    QTest::newRow("rounded") << 100000.0 << 3.0 << QVariant(qint64(33333));
    QTest::newRow("no weight") << 100000.0 << 0.0 << QVariant();
    QTest::newRow("eight digits") << 1234567890.0 << 1.0 << QVariant(qint64(1234567900));
}

void TestScaleEntry::priceFromCost()
{
    QFETCH(double, cost);
    QFETCH(double, weight);
    QFETCH(QVariant, price);
    const QVariant got = ScaleEntry::priceFromCost(cost, weight);
    // Whether each value is null must agree before the values themselves are compared.
    QCOMPARE(got.isNull(), price.isNull());
    if (!price.isNull())
        QCOMPARE(got.toLongLong(), price.toLongLong());
}

QTEST_GUILESS_MAIN(TestScaleEntry)
#include "tst_scaleentry.moc"
