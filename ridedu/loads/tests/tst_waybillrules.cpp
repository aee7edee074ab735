/*
 * Exercises the waybill rules against a fresh year's database without any window. Each test builds
 * a Year, which opens the shared data module, installs the rules on its waybill register and sends
 * every prompt to a scripted prompter. Tests type values into the register's current row and call
 * the rules' hooks: cellLeft, post, deleteCurrent, the settlement calls and the rounding calls.
 * They then check the row, the stored Barnameh rows and the prompter's texts. Data-driven cases
 * cover saving and freight per kilogram; the other tests cover tare, remaining stock, deletion,
 * reverting a settlement, filter text and weight reconciliation.
 */
#include "boothdata.h"
#include "boothsettings.h"
#include "prompter.h"
#include "rowset.h"
#include "sqlexec.h"
#include "testyear.h"
#include "vocabulary.h"
#include "waybillrules.h"
#include "waybilltext.h"

#include <QtTest>

namespace
{
// Fixed working date given to the rules, so a waybill saved without a date gets this value and
// tests can compare DateR with it.
const QString kWorkingDate = QStringLiteral("03/09/15");

// A year with the shared data module open and the waybill rules hung on its register.
struct Year {
    TestYear year;
    BoothData booth;
    // Collects every prompt the rules raise; tests read lastText or texts from it.
    ScriptedPrompter prompter;
    // Set by install in the constructor; null until then.
    WaybillRules *rules = nullptr;
    // Counts calls of the rebuildTotals hook, so the save test can check that one stored waybill
    // rebuilds the totals exactly once.
    int totalsRebuilt = 0;
    Year()
    {
        // The connection comes first, then the shared open, so booth.db() and booth.waybills are
        // ready when the setup below reads them.
        booth.connectTo(year.connection());
        booth.openShared(kWorkingDate);
        WaybillRules::Setup s;
        s.db = booth.db();
        s.prompter = &prompter;
        // The rules ask for the working date through this callback rather than holding it; here it
        // is always the fixed test date.
        s.workingDate = [] { return kWorkingDate; };
        // Captures this, so a Year must stay where it was built; a copy would still count into the
        // original.
        s.rebuildTotals = [this] { ++totalsRebuilt; };
        rules = WaybillRules::install(booth.waybills, s);
    }
    RowSet &rows() { return *booth.waybills; }
    // Runs a one-value query on the year's connection; p binds the ? placeholders in order.
    QVariant scalar(const QString &q, const QVariantList &p = {})
    {
        return SqlExec(booth.db()).scalar(q, p);
    }
    int addPerson(const QString &name)
    {
        SqlExec(booth.db())
            .run(QStringLiteral("insert into Person (NameFamily) values (?)"), {name});
        // The new person is taken to be the one with the highest NoPerson.
        return scalar(QStringLiteral("select max(NoPerson) from Person")).toInt();
    }
    // A waybill typed with the given fields; the key after the save, or 0.
    int addWaybill(const QVariantMap &fields)
    {
        // Appends a blank row and sets the fields in the map's key order, which QVariantMap keeps
        // sorted. It then posts through the rules' save checks.
        rows().append();
        for (auto it = fields.begin(); it != fields.end(); ++it)
            rows().setValue(it.key(), it.value());
        // A refused save makes post return false, so 0 comes back; callers check this with load >
        // 0.
        return rows().post() ? rows().key().toInt() : 0;
    }
    void addLine(int load, double amount, double weighZ, double weighK)
    {
        // Writes a Mizan sales line for the load directly, without going through the rules, dated
        // on the working date.
        SqlExec(booth.db())
            .run(QStringLiteral("insert into Mizan (IdKamiun, Amount, WeighZ, WeighK, DateR) "
                                "values (?, ?, ?, ?, ?)"),
                 {load, amount, weighZ, weighK, kWorkingDate});
    }
    void setToman(bool on)
    {
        // The toman flag is saved to settings rather than passed to the rules, which read it only
        // when they compute. Tests therefore flip it after the rules are installed.
        BoothSettings s = BoothSettings::load();
        s.toman = on;
        s.save();
    }
};
} // namespace

class TestWaybillRules : public QObject
{
    Q_OBJECT
private slots:
    void save_data();
    void save();
    void freightPerKilo_data();
    void freightPerKilo();
    void tareDeduction();
    void remaining();
    void deleteLoad();
    void revertKeepsPurchaseTotal();
    void filters();
    void settlementChecks();
    void reconcileAndRoundPurchase();
};

// Each row gives the owner code and name to type, the type text and an optional Fi. It then gives
// whether post succeeds, the stored TypeBar and Fi, and the expected prompt, empty for none.
void TestWaybillRules::save_data()
{
    QTest::addColumn<QString>("code"); // "own" is the owner's code
    QTest::addColumn<QString>("name"); // "own" is the owner's name
    QTest::addColumn<QString>("type");
    QTest::addColumn<QVariant>("fi");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("storedType");
    QTest::addColumn<QVariant>("storedFi");
    QTest::addColumn<QString>("message");

    const QString cons = Vocab::TypeBar::Consignment, bought = Vocab::TypeBar::Bought;
    // A code of "0" is refused silently, with no row and no prompt, unlike the blank code below.
    QTest::newRow("owner 0 discarded")
        << "0"
        << "own" << cons << QVariant() << false << "" << QVariant() << "";
    QTest::newRow("owner blank") << "  "
                                 << "own" << cons << QVariant() << false << "" << QVariant()
                                 << WaybillText::EnterOwnerCode;
    QTest::newRow("type text bought")
        << "own"
        << "own" << bought << QVariant() << true << bought << QVariant() << "";
    // Numeric type codes are turned into type text through typeFromCode before saving; here both 2
    // and 7 give Bought.
    QTest::newRow("type 2") << "own"
                            << "own"
                            << "2" << QVariant() << true << bought << QVariant() << "";
    QTest::newRow("type 7") << "own"
                            << "own"
                            << "7" << QVariant() << true << bought << QVariant() << "";
    // Text that typeFromCode does not recognise is typed as it is, and the load is stored as
    // Consignment.
    QTest::newRow("type abc") << "own"
                              << "own"
                              << "abc" << QVariant() << true << cons << QVariant() << "";
    // Fi is stored as a whole number, rounded half to even: 1234.5 becomes 1234 and 1235.5 becomes
    // 1236.
    QTest::newRow("fi 1234.5") << "own"
                               << "own" << cons << QVariant(1234.5) << true << cons
                               << QVariant(1234) << "";
    QTest::newRow("fi 1235.5") << "own"
                               << "own" << cons << QVariant(1235.5) << true << cons
                               << QVariant(1236) << "";
    // A name that differs from the code's person blocks the save with the mismatch prompt.
    QTest::newRow("name not the code's") << "own"
                                         << "someone else" << cons << QVariant() << false << ""
                                         << QVariant() << WaybillText::OwnerNameMismatch;
    // Blanks around the name are ignored when it is compared with the person's name.
    QTest::newRow("name with blanks")
        << "own"
        << "  own  " << cons << QVariant() << true << cons << QVariant() << "";
}

void TestWaybillRules::save()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, type);
    QFETCH(QVariant, fi);
    QFETCH(bool, stored);
    QFETCH(QString, storedType);
    QFETCH(QVariant, storedFi);
    QFETCH(QString, message);

    // A fresh year for each data row, so the count of Barnameh rows starts at zero.
    Year y;
    const QString ownerName = QStringLiteral("حسن كريمي");
    const int owner = y.addPerson(ownerName);
    y.rows().append();
    // "own" stands for the key of the person just added; any other code is typed literally.
    y.rows().setValue(QStringLiteral("CodeSaheb"),
                      code == QLatin1String("own") ? QString::number(owner) : code);
    // Replacing inside the text keeps the blanks of "  own  ", so the trimming case reaches the
    // rules.
    y.rows().setValue(QStringLiteral("NameSaheb"),
                      QString(name).replace(QStringLiteral("own"), ownerName));
    // A recognised code is sent in its text form; unrecognised text goes in unchanged.
    y.rows().setValue(QStringLiteral("TypeBar"), y.rules->typeFromCode(type).isValid()
                                                     ? y.rules->typeFromCode(type).toString()
                                                     : type);
    // An invalid fi leaves Fi untouched, and storedFi is then not checked.
    if (fi.isValid())
        y.rows().setValue(QStringLiteral("Fi"), fi);
    const bool posted = y.rows().post();

    QCOMPARE(posted, stored);
    // The last prompt must match the expected message, and is empty when nothing was shown.
    QCOMPARE(y.prompter.lastText(), message);
    const int count = y.scalar(QStringLiteral("select count(*) from Barnameh")).toInt();
    QCOMPARE(count, stored ? 1 : 0);
    if (!stored)
        return;
    QCOMPARE(y.scalar(QStringLiteral("select TypeBar from Barnameh")).toString(), storedType);
    // A saved row also gets the working date, a NoMachin of "0", SumForosh 0 and TagKar 1 from the
    // save rules, although none of them was typed.
    QCOMPARE(y.scalar(QStringLiteral("select DateR from Barnameh")).toString(), kWorkingDate);
    QCOMPARE(y.scalar(QStringLiteral("select NoMachin from Barnameh")).toString(),
             QStringLiteral("0"));
    QCOMPARE(y.scalar(QStringLiteral("select SumForosh from Barnameh")).toInt(), 0);
    QCOMPARE(y.scalar(QStringLiteral("select TagKar from Barnameh")).toInt(), 1);
    const QVariant fiStored = y.scalar(QStringLiteral("select Fi from Barnameh"));
    if (storedFi.isValid())
        QCOMPARE(fiStored.toDouble(), storedFi.toDouble());
    // One successful save calls the rebuildTotals hook exactly once.
    QCOMPARE(y.totalsRebuilt, 1);
}

void TestWaybillRules::freightPerKilo_data()
{
    // Each row gives the toman setting, the typed Keraye, the gross and net weights, and the
    // Keraye expected once the cell is left.
    QTest::addColumn<bool>("toman");
    QTest::addColumn<QVariant>("keraye");
    QTest::addColumn<QVariant>("gross");
    QTest::addColumn<QVariant>("net");
    QTest::addColumn<double>("expected");

    // 850 times a gross weight of 12000 gives 10,200,000.
    QTest::newRow("rate times gross")
        << false << QVariant(850) << QVariant(12000.0) << QVariant() << 10200000.0;
    // 15000 is taken as a whole freight and left as typed.
    QTest::newRow("15000 stays") << false << QVariant(15000) << QVariant(12000.0) << QVariant()
                                 << 15000.0;
    // With no gross weight the net weight is used: 850 × 11000 = 9,350,000.
    QTest::newRow("gross null, net")
        << false << QVariant(850) << QVariant() << QVariant(11000.0) << 9350000.0;
    // With no weight at all the rate stays as typed.
    QTest::newRow("no weights stays")
        << false << QVariant(850) << QVariant() << QVariant() << 850.0;
    QTest::newRow("toman: 850 is a rate")
        << true << QVariant(850) << QVariant(12000.0) << QVariant() << 10200000.0;
    // In tomans 1500 already counts as a whole freight, while 850 is still multiplied.
    QTest::newRow("toman: 1500 stays")
        << true << QVariant(1500) << QVariant(12000.0) << QVariant() << 1500.0;
}

void TestWaybillRules::freightPerKilo()
{
    QFETCH(bool, toman);
    QFETCH(QVariant, keraye);
    QFETCH(QVariant, gross);
    QFETCH(QVariant, net);
    QFETCH(double, expected);

    Year y;
    y.setToman(toman);
    y.rows().append();
    y.rows().setValue(QStringLiteral("WeighC"), gross);
    y.rows().setValue(QStringLiteral("WeighM"), net);
    y.rows().setValue(QStringLiteral("Keraye"), keraye);
    // Leaving Keraye is the moment the rate becomes a total; None lets the cursor move on.
    QCOMPARE(y.rules->cellLeft(QStringLiteral("Keraye")), WaybillRules::Action::None);
    QCOMPARE(y.rows().money(QStringLiteral("Keraye")), Money::fromDouble(expected));
}

void TestWaybillRules::tareDeduction()
{
    Year y;
    y.rows().append();
    // Tedad and WZ together give the tare: 200 pieces × 1.5 = 300, taken off the gross weight of
    // 10000.
    y.rows().setValue(QStringLiteral("Tedad"), 200);
    y.rows().setValue(QStringLiteral("WeighC"), 10000);
    // With WZ still empty, leaving the gross cell derives nothing, so WeighM stays null.
    y.rules->cellLeft(QStringLiteral("WeighC"));
    QVERIFY(y.rows().value(QStringLiteral("WeighM")).isNull()); // no tare, nothing changes
    y.rows().setValue(QStringLiteral("WZ"), 1.5);
    y.rules->cellLeft(QStringLiteral("WeighC"));
    // 10000 − 200 × 1.5 = 9700.
    QCOMPARE(y.rows().number(QStringLiteral("WeighM")), 9700.0);

    // Net above gross warns and steps back without changing anything.
    y.rows().setValue(QStringLiteral("WeighM"), 10001);
    // StepBack keeps the cursor on WeighM so the clerk can correct the value.
    QCOMPARE(y.rules->cellLeft(QStringLiteral("WeighM")), WaybillRules::Action::StepBack);
    QCOMPARE(y.prompter.lastText(), WaybillText::NetAboveGross);
    QCOMPARE(y.rows().number(QStringLiteral("WeighM")), 10001.0);

    // Below zero: a message of its own, not the net-above-gross one.
    y.rows().setValue(QStringLiteral("WeighC"), -500);
    y.rows().setValue(QStringLiteral("WeighM"), -490);
    // The negative check runs on either weight before the net-against-gross comparison. Here -490
    // is above -500, yet only NegativeWeight is shown.
    QCOMPARE(y.rules->cellLeft(QStringLiteral("WeighC")), WaybillRules::Action::StepBack);
    QCOMPARE(y.prompter.lastText(), WaybillText::NegativeWeight);
    QCOMPARE(y.rules->cellLeft(QStringLiteral("WeighM")), WaybillRules::Action::StepBack);
    QCOMPARE(y.prompter.lastText(), WaybillText::NegativeWeight);
    y.rows().setValue(QStringLiteral("Tedad"), -2);
    // Pieces are checked in the same way, with their own message.
    QCOMPARE(y.rules->cellLeft(QStringLiteral("Tedad")), WaybillRules::Action::StepBack);
    QCOMPARE(y.prompter.lastText(), WaybillText::NegativeCount);
}

void TestWaybillRules::remaining()
{
    Year y;
    const int owner = y.addPerson(QStringLiteral("علي"));
    // A load of 100 pieces with a net weight of 1000 and no gross weight.
    const int load = y.addWaybill({{QStringLiteral("CodeSaheb"), owner},
                                   {QStringLiteral("NameSaheb"), QStringLiteral("علي")},
                                   {QStringLiteral("Tedad"), 100},
                                   {QStringLiteral("WeighM"), 1000}});
    QVERIFY(load > 0);
    // Two sales lines: 60 + 45 = 105 pieces and 599.6 + 400 = 999.6 of net weight sold.
    y.addLine(load, 60, 0, 599.6);
    y.addLine(load, 45, 0, 400);
    // Worked out for the current row, which is the waybill just saved.
    const WaybillRules::Remaining r = y.rules->remainingOf(y.rows().currentIndex());
    // 100 − 105 = −5, so an oversell shows as a negative remainder and is not clipped.
    QCOMPARE(r.pieces.toDouble(), -5.0);
    QVERIFY(r.gross.isNull());       // no gross weight typed: not computed
    QCOMPARE(r.net.toDouble(), 0.0); // 999.6 sold rounds to 1000

    const WaybillRules::Remaining none =
        WaybillRules::remaining({}, QVariant(), QVariant(0), QVariant());
    QVERIFY(none.pieces.isNull() && none.gross.isNull() && none.net.isNull());
}

void TestWaybillRules::deleteLoad()
{
    Year y;
    const int owner = y.addPerson(QStringLiteral("رضا"));
    const QVariantMap fields{{QStringLiteral("CodeSaheb"), owner},
                             {QStringLiteral("NameSaheb"), QStringLiteral("رضا")}};
    // This load gets a sales line and so counts as sold.
    const int sold = y.addWaybill(fields);
    y.addLine(sold, 10, 100, 90);
    const int plain = y.addWaybill(fields);
    // Both loads get a freight row in ParDar, keyed by LoadFreightPerson and the load's key.
    for (int load : {sold, plain})
        SqlExec(y.booth.db())
            .run(QStringLiteral("insert into ParDar (NoPerson, IdPage) values (?, ?)"),
                 {Vocab::Code::LoadFreightPerson, load});
    // Counts the freight rows left for a load.
    auto freightRows = [&y](int load) {
        return y
            .scalar(
                QStringLiteral("select count(*) from ParDar where NoPerson = -5 and IdPage = ?"),
                {load})
            .toInt();
    };

    QVERIFY(y.rows().locate(QStringLiteral("IdKamiun"), sold));
    // A load with sales lines is refused with CannotDelete, and its freight row stays.
    QVERIFY(!y.rules->deleteCurrent());
    QCOMPARE(y.prompter.lastText(), WaybillText::CannotDelete);
    QCOMPARE(freightRows(sold), 1);
    QVERIFY(!y.rows().remove()); // the grid's own delete is refused too

    QVERIFY(y.rows().locate(QStringLiteral("IdKamiun"), plain));
    // A load without lines is deleted together with its freight rows.
    QVERIFY(y.rules->deleteCurrent());
    QCOMPARE(y.prompter.lastText(), WaybillText::Deleted);
    QCOMPARE(freightRows(plain), 0);
    // Only the sold load is left, both in the table and in the register.
    QCOMPARE(y.scalar(QStringLiteral("select count(*) from Barnameh")).toInt(), 1);
    QCOMPARE(y.rows().count(), 1);
}

void TestWaybillRules::revertKeepsPurchaseTotal()
{
    Year y;
    const int owner = y.addPerson(QStringLiteral("رضا"));
    // Both types are saved in the same year; each time, revertSettlement acts on the row just
    // saved.
    for (const QString &type : {Vocab::TypeBar::Bought, Vocab::TypeBar::Consignment}) {
        y.addWaybill({{QStringLiteral("CodeSaheb"), owner},
                      {QStringLiteral("NameSaheb"), QStringLiteral("رضا")},
                      {QStringLiteral("TypeBar"), type},
                      {QStringLiteral("SumForosh"), 5000000},
                      {QStringLiteral("KomisiunCost"), 300000},
                      {QStringLiteral("Darsad"), 6},
                      {QStringLiteral("SafiCost"), 4200000}});
        // Reverting clears the sale total and the commission for both types. SafiCost survives
        // only on a bought load, where it holds the purchase total.
        QVERIFY(y.rules->revertSettlement());
        QCOMPARE(y.rows().money(QStringLiteral("SumForosh")), Money());
        QCOMPARE(y.rows().money(QStringLiteral("KomisiunCost")), Money());
        QCOMPARE(y.rows().money(QStringLiteral("SafiCost")),
                 type == Vocab::TypeBar::Bought ? Money::fromRials(4200000) : Money());
    }
}

void TestWaybillRules::filters()
{
    // The range includes both end dates.
    QCOMPARE(WaybillRules::dateRangeFilter(QStringLiteral("03/01/01"), QStringLiteral("03/02/01")),
             QStringLiteral("DateR>='03/01/01' And DateR<='03/02/01'"));
    // settledFilter joins its SumForosh condition to an existing filter with And; with an empty
    // filter it gives the condition alone.
    QCOMPARE(WaybillRules::settledFilter(QStringLiteral("DateR='03/09/15'"),
                                         WaybillRules::Settled::Unsettled),
             QStringLiteral("DateR='03/09/15' And Sumforosh=0"));
    QCOMPARE(WaybillRules::settledFilter(QString(), WaybillRules::Settled::Settled),
             QStringLiteral("Sumforosh<>0"));
    // A quote typed in a date box cannot break out of the literal.
    QCOMPARE(WaybillRules::dateRangeFilter(QStringLiteral("0'"), QStringLiteral("9")),
             QStringLiteral("DateR>='0''' And DateR<='9'"));
}

void TestWaybillRules::settlementChecks()
{
    Year y;
    const int owner = y.addPerson(QStringLiteral("رضا"));
    // A bought load with 10 pieces and no purchase total.
    const int load = y.addWaybill({{QStringLiteral("CodeSaheb"), owner},
                                   {QStringLiteral("NameSaheb"), QStringLiteral("رضا")},
                                   {QStringLiteral("TypeBar"), Vocab::TypeBar::Bought},
                                   {QStringLiteral("Tedad"), 10}});
    // Settlement cannot open for a bought load without its purchase total, and nothing is written
    // to SumForosh.
    QVERIFY(!y.rules->settlementMayOpen());
    QCOMPARE(y.prompter.lastText(), WaybillText::EnterPurchaseTotal);
    QCOMPARE(y.scalar(QStringLiteral("select SumForosh from Barnameh")).toInt(), 0);

    // A line without weight stops it, after the pieces warning.
    SqlExec(y.booth.db())
        .run(QStringLiteral("insert into Mizan (IdKamiun, Amount, Cost) values (?, 4, 1000)"),
             {load});
    // Clears the earlier prompts, so texts() holds only this check's messages, in order.
    y.prompter.clear();
    // The checks run in turn: 4 sold pieces against 10 on the waybill give a warning, then the
    // line with no weight stops the settlement.
    QVERIFY(!y.rules->settlementMayOpen());
    QCOMPARE(y.prompter.texts(), (QStringList{WaybillText::PiecesDiffer, WaybillText::ZeroLines}));
}

void TestWaybillRules::reconcileAndRoundPurchase()
{
    Year y;
    const int owner = y.addPerson(QStringLiteral("رضا"));
    const int load = y.addWaybill({{QStringLiteral("CodeSaheb"), owner},
                                   {QStringLiteral("NameSaheb"), QStringLiteral("رضا")},
                                   {QStringLiteral("TypeBar"), Vocab::TypeBar::Bought}});
    // Gross 500.125 + 500 = 1000.125, net 480.335 + 480 = 960.335, pieces 20.5 + 20 = 40.5.
    y.addLine(load, 20.5, 500.125, 480.335);
    y.addLine(load, 20, 500, 480);
    // Sums the lines into the waybill's WeighC, WeighM and Tedad, rounding the weights to two
    // places: 1000.125 becomes 1000.12 and 960.335 becomes 960.34.
    QVERIFY(y.rules->reconcileWeights());
    QCOMPARE(y.scalar(QStringLiteral("select WeighC from Barnameh")).toDouble(), 1000.12);
    QCOMPARE(y.scalar(QStringLiteral("select WeighM from Barnameh")).toDouble(), 960.34);
    QCOMPARE(y.scalar(QStringLiteral("select Tedad from Barnameh")).toInt(), 40); // 40.5 to even

    // F1 rounds weight times price to thousands (hundreds in tomans), half to even.
    QVERIFY(!y.rules->roundPurchaseTotal()); // not being edited
    // The row must be in edit state for the rounding to apply.
    y.rows().edit();
    y.rows().setValue(QStringLiteral("WeighM"), 1000);
    y.rows().setValue(QStringLiteral("Fi"), 2500.5);
    // SafiCost is set to 1 so the check shows that the rounding overwrote it.
    y.rows().setValue(QStringLiteral("SafiCost"), 1);
    // 1000 × 2500.5 = 2,500,500; that is 2500.5 thousands, which rounds to the even 2500, giving
    // 2,500,000.
    QVERIFY(y.rules->roundPurchaseTotal());
    QCOMPARE(y.rows().money(QStringLiteral("SafiCost")), Money::fromRials(2500000));
    // Read at the next rounding call, which then rounds to hundreds.
    y.setToman(true);
    y.rows().setValue(QStringLiteral("Fi"), 2500.55);
    // 1000 × 2500.55 = 2,500,550; that is 25005.5 hundreds, which rounds to the even 25006, giving
    // 2,500,600.
    QVERIFY(y.rules->roundPurchaseTotal());
    QCOMPARE(y.rows().money(QStringLiteral("SafiCost")), Money::fromRials(2500600));
}

// Runs without a GUI application, since no widget is created here.
QTEST_GUILESS_MAIN(TestWaybillRules)
#include "tst_waybillrules.moc"
