/*
 * Exercises the rules for sent loads (rows saved into Bar) and their purchase lines (rows saved
 * into Kharid) against a fresh TestYear database, driving them the way the booth's forms do:
 * values are set on a RowSet, a "left" method is called as if the cursor left that cell, and then
 * save or deleteCurrent runs. The Year fixture opens the booth's shared row sets, installs
 * BoothRules with a fixed date and a ScriptedPrompter, and seeds one receiver, two growers and one
 * produce. Each test reads the outcome back through SqlExec scalars, the prompter's recorded
 * messages and PersonBalance. Settlement and profit cases also call SentLoadSettlement and
 * BoughtLoadProfit on the same rows.
 */
#include "boothdata.h"
#include "boothrules.h"
#include "personbalance.h"
#include "prompter.h"
#include "purchaselinerules.h"
#include "rowset.h"
#include "scalerules.h"
#include "sentloadrules.h"
#include "sentloadsettlement.h"
#include "sentloadtext.h"
#include "sqlexec.h"
#include "testyear.h"
#include "vocabulary.h"

#include <QtTest>

namespace
{
// The fixed date the booth opens with and the date callback hands to the rules; loads and lines
// saved without a typed date are expected to carry it.
const QString kDate = QStringLiteral("03/09/15");
const QString kReceiver = QStringLiteral("بازار تهران");
const QString kGrowerA = QStringLiteral("باغدار اول");
const QString kGrowerB = QStringLiteral("باغدار دوم");
// Person codes for the seeded receiver and growers; kApple is the CodeKala every purchase line in
// these tests uses.
constexpr int kReceiverCode = 40;
constexpr int kGrowerACode = 41;
constexpr int kGrowerBCode = 42;
constexpr int kApple = 101;

// A year with a receiver, two growers and a produce, the booth's rules on the shared rows.
struct Year {
    // All three members are built before the constructor body runs, so the database and prompter
    // exist when booth is connected and the rules are installed.
    TestYear year;
    BoothData booth;
    ScriptedPrompter prompter;
    // Seeds the receiver with MoFo Buyer and both growers with MoFo Owner; receiverColumn depends
    // on that split, since a grower's code typed as receiver is refused.
    Year()
    {
        booth.connectTo(year.connection());
        booth.openShared(kDate);
        BoothRules::install(booth, prompter, [] { return kDate; });
        run("insert into Kala (CodeKala, Name) values (?, ?)", {kApple, QStringLiteral("سيب")});
        run("insert into Person (NoPerson, NameFamily, MoFo) values (?, ?, ?)",
            {kReceiverCode, kReceiver, Vocab::MoFo::Buyer});
        run("insert into Person (NoPerson, NameFamily, MoFo) values (?, ?, ?)",
            {kGrowerACode, kGrowerA, Vocab::MoFo::Owner});
        run("insert into Person (NoPerson, NameFamily, MoFo) values (?, ?, ?)",
            {kGrowerBCode, kGrowerB, Vocab::MoFo::Owner});
    }
    // Runs SQL straight on the booth's database, past the rules; the profit and scale tests use it
    // to place rows that the forms are not driven to create.
    bool run(const char *sql, const QVariantList &p = {})
    {
        return SqlExec(booth.db()).run(QString::fromUtf8(sql), p);
    }
    QVariant scalar(const char *sql, const QVariantList &p = {})
    {
        return SqlExec(booth.db()).scalar(QString::fromUtf8(sql), p);
    }
    // Accessors into the row sets that booth owns; each rules object is found from the row set it
    // was installed on by BoothRules::install.
    RowSet &loads() { return *booth.sentLoads; }
    RowSet &lines() { return *booth.purchaseLines; }
    SentLoadRules &loadRules() { return *SentLoadRules::of(booth.sentLoads); }
    PurchaseLineRules &lineRules() { return *PurchaseLineRules::of(booth.purchaseLines); }
    // A saved load of the given type for the receiver; its key.
    int addLoad(const QVariant &type)
    {
        // Saving goes through loadRules().save(), so the load gets its default type and date; a
        // refused save returns 0, and callers treat anything not above 0 as failure.
        loads().append();
        loads().setValue(QStringLiteral("TypeBar"), type);
        loads().setValue(QStringLiteral("CodeSaheb"), kReceiverCode);
        loads().setValue(QStringLiteral("NameSaheb"), kReceiver);
        if (!loadRules().save())
            return 0;
        return loads().integer(QStringLiteral("IdKamiun"));
    }
    // Adds a line to the current load. Leaving Fi derives Cost (250 kg at 8000 gives 2,000,000),
    // and leaving NaghdPar derives KarGar (250 × 400 = 100,000). Takhfif is set with no cellLeft
    // call. Returns what the line save returned.
    bool addLine(int seller, const QString &name, double net, qint64 fi, qint64 naghd = 0,
                 qint64 takhfif = 0)
    {
        lines().append();
        lines().setValue(QStringLiteral("NoBazar"), seller);
        lines().setValue(QStringLiteral("NameKharidar"), name);
        lines().setValue(QStringLiteral("CodeKala"), kApple);
        lines().setValue(QStringLiteral("WeighK"), net);
        lines().setValue(QStringLiteral("Fi"), fi);
        lineRules().cellLeft(QStringLiteral("Fi"));
        if (naghd) {
            lines().setValue(QStringLiteral("NaghdPar"), naghd);
            lineRules().cellLeft(QStringLiteral("NaghdPar"));
        }
        if (takhfif)
            lines().setValue(QStringLiteral("Takhfif"), takhfif);
        return lineRules().save();
    }
    // A person's balance as PersonBalance computes it from the tables; growers owed money come out
    // negative in the settlement test.
    Money balance(int person) { return PersonBalance::of(booth.db(), person).balance(); }
};

// Shorthand so that expected amounts read as plain rial counts.
Money rials(qint64 r)
{
    return Money::fromRials(r);
}
} // namespace

// Each test slot named with a _data twin is run once per row that the twin adds.
class TestSentLoadRules : public QObject
{
    Q_OBJECT
private slots:
    void loadType_data();
    void loadType();
    void saveLoad_data();
    void saveLoad();
    void typedDateChecked_data();
    void typedDateChecked();
    void receiverColumn_data();
    void receiverColumn();
    void deleteLoad_data();
    void deleteLoad();
    void lineDerivations_data();
    void lineDerivations();
    void saveLine_data();
    void saveLine();
    void roundAmount_data();
    void roundAmount();
    void scaleLineProtected_data();
    void scaleLineProtected();
    void forcedDeleteUnlinksSale();
    void settlementRefusedWithZeroCost();
    void boughtFromTwoGrowersSettledBothWays_data();
    void boughtFromTwoGrowersSettledBothWays();
    void boughtWaybillProfit_data();
    void boughtWaybillProfit();
    void tints_data();
    void tints();
};

void TestSentLoadRules::loadType_data()
{
    QTest::addColumn<QVariant>("typed");
    QTest::addColumn<QVariant>("stored"); // null: refused
    const QVariant amani = Vocab::TypeBar::Consignment, kharidari = Vocab::TypeBar::Bought;
    // The rows map input to stored type. No value, blanks, 1 and the Persian one give Consignment.
    // 2 and the text 7 give Bought. The stored words pass through unchanged. Other text and
    // Partnership are refused.
    QTest::newRow("empty") << QVariant() << amani;
    QTest::newRow("blank") << QVariant(QStringLiteral("  ")) << amani;
    QTest::newRow("1") << QVariant(1) << amani;
    QTest::newRow("2") << QVariant(2) << kharidari;
    QTest::newRow("7") << QVariant(QStringLiteral("7")) << kharidari;
    QTest::newRow("persian 1") << QVariant(QStringLiteral("۱")) << amani;
    QTest::newRow("word amani") << amani << amani;
    QTest::newRow("word kharidari") << kharidari << kharidari;
    QTest::newRow("other text") << QVariant(QStringLiteral("x")) << QVariant();
    QTest::newRow("partnership") << QVariant(Vocab::TypeBar::Partnership) << QVariant();
}

void TestSentLoadRules::loadType()
{
    QFETCH(QVariant, typed);
    QFETCH(QVariant, stored);
    // The static rule returns an optional; an empty one means the typed value is refused.
    const auto type = SentLoadRules::loadType(typed);
    QCOMPARE(type.has_value(), !stored.isNull());
    if (type)
        QCOMPARE(*type, stored.toString());
    // The column rule and the save agree with the rule.
    Year y;
    y.loads().append();
    y.loads().setValue(QStringLiteral("TypeBar"), typed);
    y.loads().setValue(QStringLiteral("CodeSaheb"), kReceiverCode);
    // typeLeft's back flag, which keeps the cursor in the box, is expected to be set exactly when
    // the type is refused.
    const auto exit = y.loadRules().typeLeft();
    QCOMPARE(exit.back, stored.isNull());
    // The value is set again so that save sees the typed input, whatever typeLeft left in the cell
    // on a refusal.
    y.loads().setValue(QStringLiteral("TypeBar"), typed);
    QCOMPARE(y.loadRules().save(), !stored.isNull());
    if (stored.isNull()) {
        // A refusal records InvalidLoadType with the prompter and writes no Bar row.
        QVERIFY(y.prompter.texts().contains(SentLoadText::InvalidLoadType));
        QCOMPARE(y.scalar("select count(*) from Bar").toInt(), 0);
    } else {
        QCOMPARE(y.scalar("select TypeBar from Bar").toString(), stored.toString());
    }
}

void TestSentLoadRules::saveLoad_data()
{
    QTest::addColumn<QVariant>("code");
    QTest::addColumn<QVariant>("date");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QString>("storedDate");
    QTest::newRow("no receiver") << QVariant() << QVariant() << false << QString();
    QTest::newRow("receiver 0") << QVariant(0) << QVariant() << false << QString();
    QTest::newRow("blank receiver")
        << QVariant(QStringLiteral(" ")) << QVariant() << false << QString();
    QTest::newRow("empty date") << QVariant(kReceiverCode) << QVariant() << true << kDate;
    QTest::newRow("mask date") << QVariant(kReceiverCode) << QVariant(QStringLiteral("  /  /  "))
                               << true << kDate;
    QTest::newRow("typed date") << QVariant(kReceiverCode) << QVariant(QStringLiteral("03/09/10"))
                                << true << QStringLiteral("03/09/10");
}

void TestSentLoadRules::saveLoad()
{
    QFETCH(QVariant, code);
    QFETCH(QVariant, date);
    QFETCH(bool, saved);
    QFETCH(QString, storedDate);
    Year y;
    y.loads().append();
    y.loads().setValue(QStringLiteral("CodeSaheb"), code);
    y.loads().setValue(QStringLiteral("DateR"), date);
    // A long name is cut to the column, not refused by it.
    y.loads().setValue(QStringLiteral("NameSaheb"), QString(40, QChar(0x0628)));
    QCOMPARE(y.loadRules().save(), saved);
    QVERIFY(y.prompter.messages().isEmpty()); // a load without receiver goes silently
    // Whether the load was saved or refused, the row set is expected to be out of editing
    // afterwards.
    QCOMPARE(y.loads().isEditing(), false);
    QCOMPARE(y.scalar("select count(*) from Bar").toInt(), saved ? 1 : 0);
    if (saved) {
        QCOMPARE(y.scalar("select DateR from Bar").toString(), storedDate);
        // No TypeBar was set, so the stored default is Consignment.
        QCOMPARE(y.scalar("select TypeBar from Bar").toString(), Vocab::TypeBar::Consignment);
        QCOMPARE(y.scalar("select NameSaheb from Bar").toString().size(), 30);
    }
}

void TestSentLoadRules::typedDateChecked_data()
{
    QTest::addColumn<bool>("line");
    QTest::addColumn<QString>("typed");
    // Each row is a typed date that must be refused. The line row checks the purchase line's own
    // DateR column.
    QTest::newRow("load, digits run together") << false << QStringLiteral("55/50/1");
    QTest::newRow("load, month 13") << false << QStringLiteral("03/13/01");
    QTest::newRow("line, day 32") << true << QStringLiteral("03/09/32");
}

void TestSentLoadRules::typedDateChecked()
{
    QFETCH(bool, line);
    QFETCH(QString, typed);
    Year y;
    // A line needs a saved load first, because saveLine shows EnterLoadFirst without one; in the
    // load case the 0 is unused.
    const int load = line ? y.addLoad(QVariant()) : 0;
    RowSet &rows = line ? y.lines() : y.loads();
    rows.append();
    if (line) {
        QVERIFY(load > 0);
        rows.setValue(QStringLiteral("NoBazar"), kGrowerACode);
    } else {
        rows.setValue(QStringLiteral("CodeSaheb"), kReceiverCode);
    }
    // The count is taken before the refused save so the test can show that the save wrote nothing.
    const char *count = line ? "select count(*) from Kharid" : "select count(*) from Bar";
    const int before = y.scalar(count).toInt();

    // Leaving the box says so, clears it and keeps the cursor there.
    rows.setValue(QStringLiteral("DateR"), typed);
    // Line dates go through the generic cellLeft("DateR"), while load dates go through dateLeft.
    const bool back =
        line ? y.lineRules().cellLeft(QStringLiteral("DateR")).back : y.loadRules().dateLeft().back;
    QVERIFY(back);
    QVERIFY(rows.value(QStringLiteral("DateR")).isNull());
    // Leaving the box gives exactly one message. The save below adds a second, so an earlier
    // refusal does not spare the save its own date check.
    QCOMPARE(y.prompter.messages().size(), 1);

    // A save past the box is refused the same way.
    rows.setValue(QStringLiteral("DateR"), typed);
    QVERIFY(!(line ? y.lineRules().save() : y.loadRules().save()));
    QCOMPARE(y.prompter.messages().size(), 2);
    QCOMPARE(y.scalar(count).toInt(), before);
}

void TestSentLoadRules::receiverColumn_data()
{
    QTest::addColumn<QVariant>("code");
    QTest::addColumn<bool>("picker");
    QTest::addColumn<QString>("name"); // the name after the rule
    QTest::addColumn<bool>("refused");
    // An empty code asks for the picker instead of refusing. A Buyer's code fills NameSaheb. A
    // grower's code (MoFo Owner) and the unknown 999 both record InvalidCode and clear the code
    // cell.
    QTest::newRow("empty opens the picker") << QVariant() << true << QString() << false;
    QTest::newRow("a customer") << QVariant(kReceiverCode) << false << kReceiver << false;
    QTest::newRow("not a customer") << QVariant(kGrowerACode) << false << QString() << true;
    QTest::newRow("nobody") << QVariant(999) << false << QString() << true;
}

void TestSentLoadRules::receiverColumn()
{
    QFETCH(QVariant, code);
    QFETCH(bool, picker);
    QFETCH(QString, name);
    QFETCH(bool, refused);
    Year y;
    y.loads().append();
    y.loads().setValue(QStringLiteral("CodeSaheb"), code);
    const auto exit = y.loadRules().receiverCodeLeft();
    QCOMPARE(exit.pickReceiver, picker);
    QCOMPARE(y.loads().text(QStringLiteral("NameSaheb")), name);
    QCOMPARE(y.prompter.texts().contains(SentLoadText::InvalidCode), refused);
    if (refused)
        QVERIFY(y.loads().value(QStringLiteral("CodeSaheb")).isNull());
    // The name column finds the customer by name.
    y.loads().setValue(QStringLiteral("CodeSaheb"), QVariant());
    y.loads().setValue(QStringLiteral("NameSaheb"), kReceiver);
    QCOMPARE(y.loadRules().receiverNameLeft().pickReceiver, false);
    QCOMPARE(y.loads().integer(QStringLiteral("CodeSaheb")), kReceiverCode);
    // Typed with the Persian keyboard's yeh and kaf, a name stored with the Arabic ones is found.
    QVERIFY(y.run("insert into Person (NoPerson, NameFamily, MoFo) values (?, ?, ?)",
                  {7001, QStringLiteral("وحيد كريمي"), Vocab::MoFo::Buyer}));
    y.loads().setValue(QStringLiteral("CodeSaheb"), QVariant());
    y.loads().setValue(QStringLiteral("NameSaheb"), QStringLiteral("وحید کریمی"));
    QCOMPARE(y.loadRules().receiverNameLeft().pickReceiver, false);
    QCOMPARE(y.loads().integer(QStringLiteral("CodeSaheb")), 7001);
}

void TestSentLoadRules::deleteLoad_data()
{
    QTest::addColumn<bool>("withLine");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<QString>("message");
    const int ask = int(SentLoadRules::DeleteMode::Ask),
              atOnce = int(SentLoadRules::DeleteMode::AtOnce);
    // In Ask mode the queued answer is read from the confirm: Yes deletes the load, No keeps it.
    QTest::newRow("yes") << false << ask << int(Prompter::Yes) << true << QString();
    QTest::newRow("no") << false << ask << int(Prompter::No) << false << QString();
    // A load that has a purchase line is kept even after Yes, with CannotDelete shown; its Kharid
    // row stays.
    QTest::newRow("with a line") << true << ask << int(Prompter::Yes) << false
                                 << SentLoadText::CannotDelete;
    // AtOnce deletes without asking, so the queued No is never read.
    QTest::newRow("shift+del") << false << atOnce << int(Prompter::No) << true << QString();
    // The quick delete keeps the refusal: the lines would be left without a load.
    QTest::newRow("shift+del with a line")
        << true << atOnce << int(Prompter::Yes) << false << SentLoadText::CannotDelete;
}

void TestSentLoadRules::deleteLoad()
{
    QFETCH(bool, withLine);
    QFETCH(int, mode);
    QFETCH(int, answer);
    QFETCH(bool, deleted);
    QFETCH(QString, message);
    Year y;
    const int id = y.addLoad(QVariant());
    QVERIFY(id > 0);
    if (withLine)
        QVERIFY(y.addLine(kGrowerACode, kGrowerA, 10, 1000));
    // One answer is queued; only the Ask-mode confirm consumes it.
    y.prompter.queueAnswer(Prompter::Button(answer));
    QCOMPARE(y.loadRules().deleteCurrent(SentLoadRules::DeleteMode(mode)), deleted);
    QCOMPARE(y.scalar("select count(*) from Bar").toInt(), deleted ? 0 : 1);
    QCOMPARE(y.scalar("select count(*) from Kharid").toInt(), withLine ? 1 : 0);
    const bool asked = y.prompter.texts().contains(SentLoadText::ConfirmDelete);
    // The confirm appears only in Ask mode, and its default button is expected to be No.
    QCOMPARE(asked, mode == int(SentLoadRules::DeleteMode::Ask));
    if (asked)
        QCOMPARE(y.prompter.messages().first().defaultButton, Prompter::No);
    if (!message.isEmpty())
        QCOMPARE(y.prompter.lastText(), message);
}

void TestSentLoadRules::lineDerivations_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QVariantMap>("typed");
    QTest::addColumn<QVariantMap>("expected");
    const QString fi = QStringLiteral("Fi"), cost = QStringLiteral("Cost"),
                  naghd = QStringLiteral("NaghdPar"), kargar = QStringLiteral("KarGar"),
                  net = QStringLiteral("WeighK");
    // Leaving Fi gives Cost = weight × price: 250 × 8000 = 2,000,000.
    QTest::newRow("price gives amount")
        << fi << QVariantMap{{net, 250}, {fi, 8000}} << QVariantMap{{cost, 2000000}};
    // Leaving NaghdPar gives KarGar = weight × extra price: 250 × 400 = 100,000.
    QTest::newRow("extra price gives mark-up")
        << naghd << QVariantMap{{net, 250}, {naghd, 400}} << QVariantMap{{kargar, 100000}};
    // Leaving Cost divides by weight: 1,000,050 / 100 = 10,000.5, expected as 10,000.
    QTest::newRow("amount gives price")
        << cost << QVariantMap{{net, 100}, {cost, 1000050}} << QVariantMap{{fi, 10000}};
    // An existing Fi of 7 stays, although 1,000,000 / 100 would give 10,000.
    QTest::newRow("amount keeps a typed price")
        << cost << QVariantMap{{net, 100}, {fi, 7}, {cost, 1000000}} << QVariantMap{{fi, 7}};
    // 1000 / 3 = 333.33, expected as 333.
    QTest::newRow("mark-up gives extra price")
        << kargar << QVariantMap{{net, 3}, {kargar, 1000}} << QVariantMap{{naghd, 333}};
    // With weight 0 or no weight, nothing is divided and the target cell stays null.
    QTest::newRow("amount without weight")
        << cost << QVariantMap{{net, 0}, {cost, 500}} << QVariantMap{{fi, QVariant()}};
    QTest::newRow("mark-up without weight")
        << kargar << QVariantMap{{kargar, 500}} << QVariantMap{{naghd, QVariant()}};
}

void TestSentLoadRules::lineDerivations()
{
    QFETCH(QString, left);
    QFETCH(QVariantMap, typed);
    QFETCH(QVariantMap, expected);
    Year y;
    QVERIFY(y.addLoad(QVariant()) > 0);
    y.lines().append();
    // QVariantMap iterates in key order, so the typed cells are set alphabetically; only the
    // single cellLeft call below derives anything.
    for (auto it = typed.begin(); it != typed.end(); ++it)
        y.lines().setValue(it.key(), it.value());
    y.lineRules().cellLeft(left);
    // A null expectation means the cell must stay null; every other expectation is compared as
    // Money.
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        if (it.value().isNull())
            QVERIFY2(y.lines().value(it.key()).isNull(), qPrintable(it.key()));
        else
            QCOMPARE(y.lines().money(it.key()), rials(it.value().toLongLong()));
    }
}

void TestSentLoadRules::saveLine_data()
{
    QTest::addColumn<bool>("withLoad");
    QTest::addColumn<QVariant>("seller");
    QTest::addColumn<QVariant>("cost");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QString>("message");
    QTest::addColumn<qint64>("storedCost");
    QTest::newRow("no load") << false << QVariant(kGrowerACode) << QVariant(100) << false
                             << SentLoadText::EnterLoadFirst << qint64(0);
    // A missing seller is refused silently, so lastText is expected empty.
    QTest::newRow("no seller") << true << QVariant() << QVariant(100) << false << QString()
                               << qint64(0);
    // A negative seller code is refused with SellerNotPerson.
    QTest::newRow("seller below zero") << true << QVariant(-1) << QVariant(100) << false
                                       << SentLoadText::SellerNotPerson << qint64(0);
    // Cost 1234.5 is stored as 1234 and 1235.5 as 1236: each half goes to the even rial.
    QTest::newRow("half to even down")
        << true << QVariant(kGrowerACode) << QVariant(1234.5) << true << QString() << qint64(1234);
    QTest::newRow("half to even up")
        << true << QVariant(kGrowerACode) << QVariant(1235.5) << true << QString() << qint64(1236);
}

void TestSentLoadRules::saveLine()
{
    QFETCH(bool, withLoad);
    QFETCH(QVariant, seller);
    QFETCH(QVariant, cost);
    QFETCH(bool, saved);
    QFETCH(QString, message);
    QFETCH(qint64, storedCost);
    Year y;
    // Without a saved load, loads() has no row, and the line save is expected to refuse with
    // EnterLoadFirst.
    if (withLoad)
        QVERIFY(y.addLoad(QVariant()) > 0);
    else
        y.loads().first();
    y.lines().append();
    y.lines().setValue(QStringLiteral("NoBazar"), seller);
    y.lines().setValue(QStringLiteral("Cost"), cost);
    QCOMPARE(y.lineRules().save(), saved);
    QCOMPARE(y.prompter.lastText(), message);
    QCOMPARE(y.scalar("select count(*) from Kharid").toInt(), saved ? 1 : 0);
    if (saved) {
        QCOMPARE(Money::fromVariant(y.scalar("select Cost from Kharid")), rials(storedCost));
        // The line takes the load's number and date.
        QCOMPARE(y.scalar("select DateR from Kharid").toString(), kDate);
        // The line's IdKamiun must equal the current load's key.
        QCOMPARE(y.scalar("select IdKamiun from Kharid").toInt(),
                 y.loads().integer(QStringLiteral("IdKamiun")));
    }
}

void TestSentLoadRules::roundAmount_data()
{
    QTest::addColumn<bool>("toman");
    QTest::addColumn<qint64>("cost");
    // 101 × 1234 = 124,634. The rials mode expects 125,000, the nearest 1000. The toman mode
    // expects 124,600, the nearest 100.
    QTest::newRow("rials to 1000") << false << qint64(125000);
    QTest::newRow("toman to 100") << true << qint64(124600);
}

void TestSentLoadRules::roundAmount()
{
    QFETCH(bool, toman);
    QFETCH(qint64, cost);
    Year y;
    QVERIFY(y.addLoad(QVariant()) > 0);
    y.lines().append();
    // With no Cost yet, roundAmount returns false.
    QVERIFY(!y.lineRules().roundAmount(toman)); // no amount yet
    y.lines().setValue(QStringLiteral("WeighK"), 101);
    y.lines().setValue(QStringLiteral("Fi"), 1234);
    y.lineRules().cellLeft(QStringLiteral("Fi"));
    QCOMPARE(y.lines().money(QStringLiteral("Cost")), rials(124634));
    QVERIFY(y.lineRules().roundAmount(toman));
    QCOMPARE(y.lines().money(QStringLiteral("Cost")), rials(cost));
}

void TestSentLoadRules::scaleLineProtected_data()
{
    QTest::addColumn<int>("mode");
    // The delete mode under test is used both for the refused scale line and for the later
    // successful delete.
    QTest::newRow("ctrl+del") << int(PurchaseLineRules::DeleteMode::Ask);
    QTest::newRow("shift+del") << int(PurchaseLineRules::DeleteMode::AtOnce);
}

// A line the scale keeps is changed and deleted only at the scale; an ordinary line is not
// touched by the forced delete.
void TestSentLoadRules::scaleLineProtected()
{
    QFETCH(int, mode);
    Year y;
    const int id = y.addLoad(QVariant());
    QVERIFY(y.addLine(kGrowerACode, kGrowerA, 10, 1000));
    // A line with NoBazar -1 is the scale's own; it is written with SQL, and requery makes the row
    // set see it.
    y.run("insert into Kharid (IdKamiun, NoBazar, NameKharidar, Cost) values (?, -1, ?, 500)",
          {id, QStringLiteral("از حجره(x)")});
    y.lines().requery();
    QVERIFY(y.lines().locate(QStringLiteral("NoBazar"), -1));
    // edit() on the scale line is refused and reports NoEditScaleLine.
    QVERIFY(!y.lines().edit());
    QCOMPARE(y.prompter.lastText(), SentLoadText::NoEditScaleLine);
    // Deleting the scale line is refused in either mode with NoDeleteScaleLine.
    QVERIFY(!y.lineRules().deleteCurrent(PurchaseLineRules::DeleteMode(mode)));
    QCOMPARE(y.prompter.lastText(), SentLoadText::NoDeleteScaleLine);
    QVERIFY(y.lines().locate(QStringLiteral("NoBazar"), kGrowerACode));
    // A forced delete of an ordinary line returns false, and both Kharid rows remain.
    QVERIFY(!y.lineRules().deleteCurrent(PurchaseLineRules::DeleteMode::Forced));
    QCOMPARE(y.scalar("select count(*) from Kharid").toInt(), 2);
    // The prompter is cleared so the ConfirmDelete check below sees only this delete's prompts.
    y.prompter.clear();
    y.prompter.queueAnswer(Prompter::Yes);
    // In Ask mode the queued Yes confirms; in AtOnce mode no confirm is shown and the line goes at
    // once.
    QVERIFY(y.lineRules().deleteCurrent(PurchaseLineRules::DeleteMode(mode)));
    QCOMPARE(y.scalar("select count(*) from Kharid").toInt(), 1);
    QCOMPARE(y.prompter.texts().contains(SentLoadText::ConfirmDelete),
             mode == int(PurchaseLineRules::DeleteMode::Ask));
}

// A sale at the scale onto a sent load (code 0 chose it, a negative code names it) mirrors a
// purchase line; the forced delete takes the line away and frees the sale line, whose next
// save writes a fresh mirror.
void TestSentLoadRules::forcedDeleteUnlinksSale()
{
    Year y;
    // A Bought sent load; its key, negated, becomes the sale line's NoBazar.
    const int sent = y.addLoad(Vocab::TypeBar::Bought);
    // A waybill row for grower B is written with SQL and located so it is the current waybill when
    // the sale is saved.
    y.run("insert into Barnameh (NameSaheb, DateR, CodeSaheb) values (?, ?, ?)",
          {kGrowerB, kDate, kGrowerBCode});
    const int waybill = y.scalar("select max(IdKamiun) from Barnameh").toInt();
    y.booth.waybills->requery();
    QVERIFY(y.booth.waybills->locate(QStringLiteral("IdKamiun"), waybill));
    RowSet &sale = *y.booth.scaleLines;
    sale.append();
    sale.setValue(QStringLiteral("NoBazar"), -sent);
    sale.setValue(QStringLiteral("NameKharidar"), QStringLiteral("به ماشين"));
    sale.setValue(QStringLiteral("CodeKala"), kApple);
    sale.setValue(QStringLiteral("TypeKala"), QStringLiteral("سيب"));
    sale.setValue(QStringLiteral("WeighK"), 100);
    sale.setValue(QStringLiteral("Cost"), 300000);
    QVERIFY(ScaleRules::of(&sale)->save());
    const QString mirror = sale.text(QStringLiteral("TypeForosh")).trimmed();
    QVERIFY(!mirror.isEmpty());
    // The receiver of the sent load owes nothing until it is settled; the load's purchase
    // total holds the sale.
    QCOMPARE(SentLoadRules::purchaseTotal(y.booth.db(), sent), rials(300000));
    y.loads().locate(QStringLiteral("IdKamiun"), sent);
    y.lines().requery();
    QVERIFY(y.lines().locate(QStringLiteral("Auto"), mirror.toInt()));
    // The forced delete is allowed for the mirror. It empties Kharid and clears TypeForosh in
    // Mizan.
    QVERIFY(y.lineRules().deleteCurrent(PurchaseLineRules::DeleteMode::Forced));
    QCOMPARE(y.scalar("select count(*) from Kharid").toInt(), 0);
    QVERIFY(y.scalar("select TypeForosh from Mizan").toString().trimmed().isEmpty());
    // After requery the sale is saved again at 310,000. A fresh mirror appears and the purchase
    // total follows it.
    sale.requery();
    sale.setValue(QStringLiteral("Cost"), 310000);
    QVERIFY(ScaleRules::of(&sale)->save());
    QCOMPARE(y.scalar("select count(*) from Kharid").toInt(), 1);
    QCOMPARE(SentLoadRules::purchaseTotal(y.booth.db(), sent), rials(310000));
}

void TestSentLoadRules::settlementRefusedWithZeroCost()
{
    Year y;
    QVERIFY(y.addLoad(Vocab::TypeBar::Bought) > 0);
    // Fi 0 gives Cost 10 × 0 = 0 on the only line.
    QVERIFY(y.addLine(kGrowerACode, kGrowerA, 10, 0));
    // startSettlement refuses a zero cost with ZeroCostTitle and ZeroCost. The load stays out of
    // editing and SafiCost stays null.
    QVERIFY(!y.loadRules().startSettlement());
    QCOMPARE(y.prompter.messages().last().title, SentLoadText::ZeroCostTitle);
    QCOMPARE(y.prompter.lastText(), SentLoadText::ZeroCost);
    QVERIFY(!y.loads().isEditing());
    QVERIFY(y.scalar("select SafiCost from Bar").isNull());
}

void TestSentLoadRules::boughtFromTwoGrowersSettledBothWays_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<qint64>("proceeds");
    QTest::addColumn<qint64>("commission");
    QTest::addColumn<qint64>("safiCost");
    QTest::addColumn<qint64>("profit");
    QTest::addColumn<qint64>("receiverOwes");
    // Lines: A 250 kg at 8000 with 400 extra (2,000,000 + 100,000), B 100 kg at 5000 less
    // 20,000 discount (480,000): purchase total 2,580,000. Costs 50,000 + 20,000 + 10,000.
    QTest::newRow("purchased") << Vocab::TypeBar::Bought << qint64(0) << qint64(30000)
                               << qint64(2690000) << qint64(30000) << qint64(2690000);
    // Consignment: SafiCost = 2,580,000 + 80,000 = 2,660,000. Profit = 2,800,000 − 2,660,000 =
    // 140,000. The receiver owes the proceeds.
    QTest::newRow("consignment, profit")
        << Vocab::TypeBar::Consignment << qint64(2800000) << qint64(0) << qint64(2660000)
        << qint64(140000) << qint64(2800000);
    // Loss = 2,500,000 − 2,660,000 = −160,000; the receiver still owes the proceeds.
    QTest::newRow("consignment, loss")
        << Vocab::TypeBar::Consignment << qint64(2500000) << qint64(0) << qint64(2660000)
        << qint64(-160000) << qint64(2500000);
}

void TestSentLoadRules::boughtFromTwoGrowersSettledBothWays()
{
    QFETCH(QString, type);
    QFETCH(qint64, proceeds);
    QFETCH(qint64, commission);
    QFETCH(qint64, safiCost);
    QFETCH(qint64, profit);
    QFETCH(qint64, receiverOwes);
    Year y;
    const int id = y.addLoad(type);
    // Grower A: 250 kg at 8000 with NaghdPar 400. Grower B: 100 kg at 5000 with Takhfif 20,000.
    QVERIFY(y.addLine(kGrowerACode, kGrowerA, 250, 8000, 400));
    QVERIFY(y.addLine(kGrowerBCode, kGrowerB, 100, 5000, 0, 20000));
    // The sellers are owed their amounts less discounts, not the mark-up.
    QCOMPARE(y.balance(kGrowerACode), rials(-2000000));
    QCOMPARE(y.balance(kGrowerBCode), rials(-480000));
    // Before settlement the receiver's balance is zero.
    QCOMPARE(y.balance(kReceiverCode), Money());
    const Money sumCost = SentLoadRules::purchaseTotal(y.booth.db(), id);
    QCOMPARE(sumCost, rials(2580000));

    // startSettlement puts the load in editing and fills WeighM from the lines: 250 + 100 = 350.
    QVERIFY(y.loadRules().startSettlement());
    QCOMPARE(y.loads().number(QStringLiteral("WeighM")), 350.0); // from the lines
    RowSet &load = y.loads();
    load.setValue(QStringLiteral("Keraye"), 50000);
    load.setValue(QStringLiteral("Takhliye"), 20000);
    load.setValue(QStringLiteral("AnotherCost"), 10000);
    if (type == Vocab::TypeBar::Bought) {
        load.setValue(QStringLiteral("KomisiunCost"), commission);
        // The apply methods fill SafiCost and KomisiunCost from the costs set above and from
        // sumCost; the save that follows writes them to Bar.
        SentLoadSettlement::applyPurchased(load, sumCost);
    } else {
        load.setValue(QStringLiteral("SumForosh"), proceeds);
        SentLoadSettlement::applyConsignment(load, sumCost);
    }
    QVERIFY(y.loadRules().save());
    QCOMPARE(Money::fromVariant(y.scalar("select SafiCost from Bar")), rials(safiCost));
    QCOMPARE(Money::fromVariant(y.scalar("select KomisiunCost from Bar")), rials(profit));
    QCOMPARE(y.balance(kReceiverCode), rials(receiverOwes));
    QCOMPARE(y.balance(kGrowerACode), rials(-2000000));
    // The freight line of the balances counts the sent load's costs.
    QCOMPARE(PersonBalance::freight(y.booth.db()).bes, rials(80000));
}

void TestSentLoadRules::boughtWaybillProfit_data()
{
    QTest::addColumn<qint64>("sales");
    QTest::addColumn<qint64>("net");
    QTest::addColumn<double>("percent");
    QTest::addColumn<int>("answer");
    // SafiCost is 4,000,000 and the costs are 200,000 + 60,000 + 40,000 = 300,000. Sales of
    // 5,000,000 give net 700,000 and 14.0 percent (700,000 / 5,000,000). Sales of 4,000,000 give
    // −300,000 and −7.5. No sales give −4,300,000 with percent 0, not a division by zero.
    QTest::newRow("profit") << qint64(5000000) << qint64(700000) << 14.0 << int(Prompter::Yes);
    QTest::newRow("loss") << qint64(4000000) << qint64(-300000) << -7.5 << int(Prompter::Yes);
    QTest::newRow("nothing sold") << qint64(0) << qint64(-4300000) << 0.0 << int(Prompter::Yes);
    // Answering No leaves Barnameh unwritten and the waybill row set out of editing.
    QTest::newRow("not sure") << qint64(5000000) << qint64(700000) << 14.0 << int(Prompter::No);
}

void TestSentLoadRules::boughtWaybillProfit()
{
    QFETCH(qint64, sales);
    QFETCH(qint64, net);
    QFETCH(double, percent);
    QFETCH(int, answer);
    Year y;
    y.run("insert into Barnameh (NameSaheb, CodeSaheb, DateR, TypeBar, SafiCost, Keraye, "
          "AnotherCost, Takhliye) values (?, ?, ?, ?, 4000000, 200000, 60000, 40000)",
          {kGrowerA, kGrowerACode, kDate, Vocab::TypeBar::Bought});
    const int id = y.scalar("select max(IdKamiun) from Barnameh").toInt();
    if (sales) {
        // Sold in two lines; the second carries a load charge of 100,000.
        y.run("insert into Mizan (IdKamiun, NoBazar, Cost, WeighK, Amount, DateR) "
              "values (?, ?, ?, 100, 10, ?)",
              {id, kReceiverCode, sales / 2, kDate});
        // The second line's Cost is half the sales plus the 100,000 T2 charge. f.sales is still
        // expected to equal sales (2,500,000 + 2,600,000 − 100,000), so T2 is left out of it.
        y.run("insert into Mizan (IdKamiun, NoBazar, Cost, T2, WeighK, Amount, DateR) "
              "values (?, ?, ?, 100000, 50, 5, ?)",
              {id, kReceiverCode, sales / 2 + 100000, kDate});
    }
    const auto f = BoughtLoadProfit::read(y.booth.db(), id);
    QCOMPARE(f.sales, rials(sales));
    QCOMPARE(f.grossProfit(), rials(sales - 4000000));
    QCOMPARE(f.netProfit(), rials(net));
    // The net weight is 100 + 50 kg; with no Mizan rows it is 0.
    QCOMPARE(f.net, sales ? 150.0 : 0.0);
    QCOMPARE(f.percent(), percent);
    y.booth.waybills->requery();
    QVERIFY(y.booth.waybills->locate(QStringLiteral("IdKamiun"), id));
    // save asks for confirmation. Yes writes SumForosh, KomisiunCost and Darsad and reports Saved.
    y.prompter.queueAnswer(Prompter::Button(answer));
    QCOMPARE(BoughtLoadProfit::save(*y.booth.waybills, f, y.prompter), answer == Prompter::Yes);
    if (answer == Prompter::Yes) {
        QCOMPARE(y.prompter.lastText(), BoughtLoadProfit::Saved);
        QCOMPARE(Money::fromVariant(y.scalar("select SumForosh from Barnameh")), rials(sales));
        QCOMPARE(Money::fromVariant(y.scalar("select KomisiunCost from Barnameh")), rials(net));
        QCOMPARE(y.scalar("select Darsad from Barnameh").toDouble(), percent);
    } else {
        QVERIFY(y.scalar("select SumForosh from Barnameh").isNull());
        QVERIFY(!y.booth.waybills->isEditing());
    }
}

void TestSentLoadRules::tints_data()
{
    QTest::addColumn<QVariant>("safiCost");
    QTest::addColumn<QVariant>("komisiun");
    QTest::addColumn<QString>("loadTint");
    QTest::newRow("unsettled") << QVariant() << QVariant(5) << QString();
    // A null SafiCost means unsettled and gives no tint, whatever KomisiunCost holds. Once
    // settled, a positive KomisiunCost tints blue, a negative one red, and a null one white.
    QTest::newRow("profit") << QVariant(100) << QVariant(5) << QStringLiteral("#0000ff");
    QTest::newRow("loss") << QVariant(100) << QVariant(-5) << QStringLiteral("#ff0000");
    QTest::newRow("even") << QVariant(100) << QVariant() << QStringLiteral("#ffffff");
}

void TestSentLoadRules::tints()
{
    QFETCH(QVariant, safiCost);
    QFETCH(QVariant, komisiun);
    QFETCH(QString, loadTint);
    Year y;
    QVERIFY(y.addLoad(QVariant()) > 0);
    y.loads().setValue(QStringLiteral("SafiCost"), safiCost);
    y.loads().setValue(QStringLiteral("KomisiunCost"), komisiun);
    // tint takes the row set and a row index; here it is the current load.
    QCOMPARE(SentLoadRules::tint(y.loads(), y.loads().currentIndex()), loadTint);
    y.lines().append();
    // A purchase line with a Cost but no weight tints blue; once a weight is set, the line has no
    // tint.
    y.lines().setValue(QStringLiteral("Cost"), 100);
    QCOMPARE(PurchaseLineRules::tint(y.lines(), 0), QStringLiteral("#0000ff")); // no weight
    y.lines().setValue(QStringLiteral("WeighK"), 2);
    QCOMPARE(PurchaseLineRules::tint(y.lines(), 0), QString());
}

// QTEST_GUILESS_MAIN builds a main that runs every private slot without a GUI; the moc include is
// needed because the Q_OBJECT class is declared in this file.
QTEST_GUILESS_MAIN(TestSentLoadRules)
#include "tst_sentloadrules.moc"
