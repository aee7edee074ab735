/*
 * Checks the daily sales rules without opening a window. The Daily fixture builds a row set over
 * Mizan, installs the daily rules on it with the test prompter and a working date that is always
 * Day, and shows yesterday through today. Its set and add helpers write fields into the current
 * row and then call the rules' save. The tests then check Mizan and ParDar row counts, load
 * remainders, totals and the prompter's messages. Column moves are tested on a SaleLineEntry over
 * a MapLine that wraps a plain map, and positionSave is tested as a plain function.
 */
#include "dailysales.h"
#include "personbalance.h"
#include "saleline.h"
#include "salelineentry.h"
#include "saleload.h"
#include "salestestyear.h"
#include "salestext.h"
#include "saletotals.h"
#include "scalerules.h"
#include "scaletext.h"
#include "vocabulary.h"

#include <QtTest>

namespace
{
// The daily window's own lines over a date range, with the scale register's rules on them.
struct Daily : SalesYear {
    RowSet lines{booth.db(), QStringLiteral("Mizan"), QStringLiteral("Auto")};
    // Null until the constructor installs the rules; set() dereferences it, so it must not be
    // called on a half-built fixture.
    ScaleRules *rules = nullptr;
    Daily()
    {
        // The date lambda always returns Day, so any date the rules fill in defaults to Day, and
        // tests can compare against it.
        rules = DailySales::installRules(
            &lines, booth.db(), &prompter, [] { return Day; }, booth.ledger);
        // Shows both days, so lines that addLine dates Yesterday or Day are all in the row set
        // until a test narrows the range.
        show(Yesterday, Day);
    }
    void show(const QString &from, const QString &to) { DailySales::showRange(lines, from, to); }
    // Builds a complete line for one apple sale of weight 10 dated Day; callers insert overrides
    // afterwards, and insert replaces an existing key.
    QVariantMap line(int load, int buyer, const QString &name, qint64 cost)
    {
        return {{QStringLiteral("IdKamiun"), load},     {QStringLiteral("NoBazar"), buyer},
                {QStringLiteral("NameKharidar"), name}, {QStringLiteral("CodeKala"), AppleCode},
                {QStringLiteral("TypeKala"), Apple},    {QStringLiteral("WeighK"), 10},
                {QStringLiteral("Cost"), cost},         {QStringLiteral("DateR"), Day}};
    }
    // QVariantMap iterates in key order, so fields are written alphabetically, not in the order
    // listed; the result is only what save returns.
    bool set(const QVariantMap &fields)
    {
        for (auto it = fields.begin(); it != fields.end(); ++it)
            lines.setValue(it.key(), it.value());
        return rules->save();
    }
    bool add(const QVariantMap &fields)
    {
        // A new row is appended before the fields go in; when save refuses, saveRules expects no
        // Mizan row to remain.
        lines.append();
        return set(fields);
    }
};
} // namespace

// Each *_data slot supplies the rows for the test slot of the same name.
class TestDailySalesRules : public QObject
{
    Q_OBJECT
private slots:
    void saveRules_data();
    void saveRules();
    void threeLoadsCorrected();
    void brokenReceiptLinks();
    void newLineKeepsItsCash();
    void labourCharged_data();
    void labourCharged();
    void filterWithQuoteInName();
    void columnRules_data();
    void columnRules();
    void buyerAndProduceDefaults();
    void positionSave_data();
    void positionSave();
};

// Each row is a change merged into a base line for buyer 25 costing 150000 on the first load, with
// the expected save result, prompter text, NaghdPar cash and number of ParDar receipts.
void TestDailySalesRules::saveRules_data()
{
    QTest::addColumn<QVariantMap>("change");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QString>("message");
    QTest::addColumn<qint64>("cash");
    QTest::addColumn<int>("receipts");
    // An empty change saves the base line unchanged: a credit buyer, with no cash and no receipt.
    const QVariantMap none;
    QTest::newRow("credit buyer") << none << true << QString() << qint64(0) << 0;
    QTest::newRow("no load is a line of its own")
        << QVariantMap{{"IdKamiun", 0}} << true << QString() << qint64(0) << 0;
    QTest::newRow("empty load counts as none")
        << QVariantMap{{"IdKamiun", QVariant()}} << true << QString() << qint64(0) << 0;
    QTest::newRow("unknown load refused")
        << QVariantMap{{"IdKamiun", 999}} << false << ScaleText::InvalidLoad << qint64(0) << 0;
    // A null buyer fails with no message; saveRules checks that the prompter stayed empty in
    // exactly this case.
    QTest::newRow("no buyer: cancelled quietly")
        << QVariantMap{{"NoBazar", QVariant()}} << false << QString() << qint64(0) << 0;
    QTest::newRow("no produce") << QVariantMap{{"CodeKala", QVariant()}} << false
                                << ScaleText::EnterProduceCode << qint64(0) << 0;
    // Cash is cost less discount: 150000 − 5000 = 145000, and one receipt carries it.
    QTest::newRow("cash buyer pays the whole line")
        << QVariantMap{{"NoBazar", 12}, {"NameKharidar", SalesYear::CashName}, {"Takhfif", 5000}}
        << true << QString() << qint64(145000) << 1;
    // A line with cash is checked like any other before its receipt is written.
    QTest::newRow("cash line with a wrong buyer name writes nothing")
        << QVariantMap{{"NoBazar", 12}, {"NameKharidar", QStringLiteral("ديگري")}} << false
        << ScaleText::BuyerNameMismatch << qint64(0) << 0;
    QTest::newRow("cash line with a wrong produce name writes nothing")
        << QVariantMap{{"NaghdPar", 1000}, {"TypeKala", SalesYear::Pear}} << false
        << ScaleText::ProduceNameMismatch << qint64(0) << 0;
    QTest::newRow("part paid in cash")
        << QVariantMap{{"NaghdPar", 40000}} << true << QString() << qint64(40000) << 1;
    // The line still saves, but the cash is dropped to zero with a NoCashOnSentLoad message and no
    // receipt.
    QTest::newRow("sent load takes no cash")
        << QVariantMap{{"NoBazar", -7},
                       {"NameKharidar", QStringLiteral("به ماشين")},
                       {"NaghdPar", 1000}}
        << true << ScaleText::NoCashOnSentLoad << qint64(0) << 0;
    // Names are as wide as the schema's 50, not cut to 30.
    QTest::newRow("long buyer name")
        << QVariantMap{{"NoBazar", 27}, {"NameKharidar", QString(45, QChar(0x0628))}} << true
        << QString() << qint64(0) << 0;
    // Refused with no message checked, since the message column is empty and the buyer is not
    // null.
    QTest::newRow("bad date") << QVariantMap{{"DateR", QStringLiteral("03/13/40")}} << false
                              << QString() << qint64(0) << 0;
}

void TestDailySalesRules::saveRules()
{
    QFETCH(QVariantMap, change);
    QFETCH(bool, saved);
    QFETCH(QString, message);
    QFETCH(qint64, cash);
    QFETCH(int, receipts);
    Daily d;
    // Adds a Bar row for load 7 and a person 27 whose 45-character name is the one the long buyer
    // name row types.
    d.run("insert into Bar (IdKamiun, CodeSaheb, NameSaheb, DateR) values (7, 25, ?, ?)",
          {SalesYear::Buyer25, SalesYear::Day});
    d.run("insert into Person (NoPerson, NameFamily) values (27, ?)", {QString(45, QChar(0x0628))});
    QVariantMap m = d.line(d.loads[0], 25, SalesYear::Buyer25, 150000);
    for (auto it = change.begin(); it != change.end(); ++it)
        m.insert(it.key(), it.value());
    QCOMPARE(d.add(m), saved);
    // A refused save leaves no Mizan row; an accepted one leaves exactly one.
    QCOMPARE(d.count("Mizan"), saved ? 1 : 0);
    QCOMPARE(d.count("ParDar"), receipts);
    if (!message.isEmpty())
        QVERIFY2(d.prompter.texts().contains(message), qPrintable(d.prompter.texts().join('|')));
    // An invalid load message must carry the daily window's title.
    if (message == ScaleText::InvalidLoad)
        QCOMPARE(d.prompter.messages().last().title, SalesText::DailyTitle);
    if (saved) {
        QCOMPARE(d.lines.money("NaghdPar"), Money::fromRials(cash));
        // The receipt is found through the line's TagPar link to ParDar.Auto, and its Bes must
        // equal the line's cash.
        if (receipts)
            QCOMPARE(Money::fromVariant(d.scalar("select Bes from ParDar where Auto = ?",
                                                 {d.lines.integer("TagPar")})),
                     Money::fromRials(cash));
    } else if (m.value("NoBazar").isNull()) {
        QVERIFY(d.prompter.messages().isEmpty());
    }
}

// Yesterday's lines of three loads, sold at the scale, corrected here: the loads' remaining
// pieces and the scale register of each load follow.
void TestDailySalesRules::threeLoadsCorrected()
{
    Daily d;
    // The three yesterday lines take 10 pieces each, and the Day line takes 5 from the first load:
    // 100 − 10 − 5 = 85 remain there.
    for (int i = 0; i < 3; ++i)
        d.addLine(d.loads[i], 25, SalesYear::Buyer25, SalesYear::AppleCode, SalesYear::Apple, 10,
                  100, 1000, SalesYear::Yesterday);
    d.addLine(d.loads[0], 26, SalesYear::Buyer26, SalesYear::AppleCode, SalesYear::Apple, 5, 50,
              1000, SalesYear::Day);
    // Narrowing to yesterday leaves out the Day line, so only the three corrected lines are
    // listed.
    d.show(SalesYear::Yesterday, SalesYear::Yesterday);
    QCOMPARE(d.lines.count(), 3);
    QCOMPARE(SaleLoad::read(d.db(), d.loads[0]).remainingCount.toInt(), 85);

    // First load: more pieces; second: another load; third: a cash buyer.
    QVERIFY(d.lines.locate("IdKamiun", d.loads[0]));
    // Raising the first line to 30 pieces: 100 − 30 − 5 = 65 remain, which is checked below.
    QVERIFY(d.set({{"Amount", 30}}));
    QVERIFY(d.lines.locate("IdKamiun", d.loads[1]));
    QVERIFY(d.set({{"Amount", 20}, {"Cost", 200000}}));
    QVERIFY(d.lines.locate("IdKamiun", d.loads[2]));
    QVERIFY(d.set({{"NoBazar", 12}, {"NameKharidar", SalesYear::CashName}}));

    QCOMPARE(SaleLoad::read(d.db(), d.loads[0]).remainingCount.toInt(), 65);
    QCOMPARE(SaleLoad::read(d.db(), d.loads[1]).remainingCount.toInt(), 30);
    // The scale register of the second load shows the corrected line.
    d.booth.waybills->setFilter(QString());
    d.booth.waybills->requery();
    QVERIFY(d.booth.waybills->locate("IdKamiun", d.loads[1]));
    QCOMPARE(d.booth.scaleLines->count(), 1);
    QCOMPARE(d.booth.scaleLines->number("Amount"), 20.0);
    QCOMPARE(d.booth.scaleLines->money("Cost"), Money::fromRials(200000));
    // The cash line has its receipt, and the buyers' balances follow.
    QCOMPARE(d.count("ParDar"), 1);
    // Yesterday's sales are 400000, of which buyer 25 keeps 300000 once the third line moves to
    // the cash buyer.
    QCOMPARE(SaleTotals::ofDateRange(d.db(), SalesYear::Yesterday, SalesYear::Yesterday).sales(),
             Money::fromRials(400000));
    QCOMPARE(d.scalar("select sum(Cost) from Mizan where NoBazar = 25").toDouble(), 300000.0);
    // A wrong load number is refused and the line keeps its load.
    QVERIFY(!d.set({{"IdKamiun", 999}}));
    // The refused edit is cancelled, so no row with load 999 is ever written.
    d.lines.cancel();
    QCOMPARE(d.scalar("select count(*) from Mizan where IdKamiun = 999").toInt(), 0);
}

void TestDailySalesRules::brokenReceiptLinks()
{
    Daily d;
    // A link of 0 means none: the line can be deleted.
    const int zero = d.addLine(d.loads[0], 25, SalesYear::Buyer25, SalesYear::AppleCode,
                               SalesYear::Apple, 1, 10, 1000, SalesYear::Day);
    // A TagPar of 0 is treated as no receipt, so deleting asks only about the line and reports
    // LineDeleted.
    d.run("update Mizan set TagPar = 0 where Auto = ?", {zero});
    d.show(SalesYear::Day, SalesYear::Day);
    // The answer is queued before deleteLine because the question is asked inside it.
    d.prompter.queueAnswer(Prompter::Yes);
    QVERIFY(d.rules->deleteLine());
    QCOMPARE(d.prompter.lastText(), ScaleText::LineDeleted);
    QCOMPARE(d.count("Mizan"), 0);

    // A receipt removed elsewhere: set the cash to zero and the link goes.
    QVariantMap m = d.line(d.loads[0], 25, SalesYear::Buyer25, 100000);
    m.insert("NaghdPar", 20000);
    QVERIFY(d.add(m));
    // The receipt is removed behind the rules; saving a cash of 0 then sets the link to −1.
    d.run("delete from ParDar");
    QVERIFY(d.set({{"NaghdPar", 0}}));
    QCOMPARE(d.lines.integer("TagPar"), -1);
    // Cash typed again gets a new receipt.
    QVERIFY(d.set({{"NaghdPar", 30000}}));
    QCOMPARE(d.count("ParDar"), 1);
    QCOMPARE(d.lines.integer("TagPar"), d.scalar("select Auto from ParDar").toInt());
    // Its receipt gone again, the line is still deleted after the question.
    d.run("delete from ParDar");
    d.prompter.queueAnswer(Prompter::Yes);
    // A link to a missing receipt does not block deletion.
    QVERIFY(d.rules->deleteLine());
    QCOMPARE(d.count("Mizan"), 0);
    // A line with its receipt goes with it, in one step.
    QVERIFY(d.add(m));
    d.prompter.queueAnswer(Prompter::Yes);
    // With a live receipt, both rows go in one delete, and the message says so.
    QVERIFY(d.rules->deleteLine());
    QCOMPARE(d.prompter.lastText(), ScaleText::LineAndCashDeleted);
    QCOMPARE(d.count("ParDar"), 0);
    // No answers No.
    QVERIFY(d.add(m));
    d.prompter.queueAnswer(Prompter::No);
    // Answering No returns false and keeps the line.
    QVERIFY(!d.rules->deleteLine());
    QCOMPARE(d.count("Mizan"), 1);
}

// Editing a cash buyer's line once does not take the cash off a later new line.
void TestDailySalesRules::newLineKeepsItsCash()
{
    Daily d;
    // A cash buyer's line; per saveRules, such a line pays in full and gets its own receipt.
    QVERIFY(d.add(d.line(d.loads[0], 12, SalesYear::CashName, 50000)));
    QVERIFY(d.set({{"Fi", 5000}}));
    QVariantMap m = d.line(d.loads[0], 25, SalesYear::Buyer25, 50000);
    m.insert("NaghdPar", 50000);
    QVERIFY(d.add(m));
    QCOMPARE(d.lines.money("NaghdPar"), Money::fromRials(50000));
    // Two receipts: one from the cash buyer's line, one from the new line's 50000.
    QCOMPARE(d.count("ParDar"), 2);
    // An edited line leaving the cash buyer leaves its cash too.
    QVERIFY(d.lines.locate("NoBazar", 12));
    // Moving the line to buyer 26 clears its cash and removes its receipt, so the count drops from
    // 2 to 1.
    QVERIFY(d.set({{"NoBazar", 26}, {"NameKharidar", SalesYear::Buyer26}}));
    QCOMPARE(d.lines.money("NaghdPar"), Money());
    QCOMPARE(d.count("ParDar"), 1);
}

void TestDailySalesRules::labourCharged_data()
{
    // Each labour value adds a line for buyer 25 costing 100000 for the first and 50000 after. A
    // positive KarGar adds nothing; a negative one is charged at its size. For example, with 500
    // and −300 the charge is 100000 + 50000 + 300 = 150300.
    QTest::addColumn<QList<int>>("labour");
    QTest::addColumn<qint64>("charged");
    QTest::addColumn<qint64>("labourTotal");
    QTest::newRow("labour not charged takes nothing off")
        << QList<int>{500} << qint64(100000) << qint64(0);
    QTest::newRow("both kinds") << QList<int>{500, -300} << qint64(150300) << qint64(300);
    QTest::newRow("charged only") << QList<int>{-300} << qint64(100300) << qint64(300);
    QTest::newRow("none") << QList<int>{0} << qint64(100000) << qint64(0);
}

// The buyer's invoice total is what his balance counts: positive labour is the load's.
void TestDailySalesRules::labourCharged()
{
    QFETCH(QList<int>, labour);
    QFETCH(qint64, charged);
    QFETCH(qint64, labourTotal);
    Daily d;
    for (int i = 0; i < labour.size(); ++i) {
        QVariantMap m = d.line(d.loads[0], 25, SalesYear::Buyer25, i == 0 ? 100000 : 50000);
        m.insert("KarGar", labour[i]);
        QVERIFY(d.add(m));
    }
    const SaleTotals t = SaleTotals::ofBuyerDay(d.db(), 25, SalesYear::Day);
    QCOMPARE(t.labour, Money::fromRials(labourTotal));
    QCOMPARE(t.charged(), Money::fromRials(charged));
    // The person's balance must equal the day's charged total.
    QCOMPARE(t.charged(), PersonBalance::of(d.db(), 25).balance());
}

void TestDailySalesRules::filterWithQuoteInName()
{
    Daily d;
    // An apostrophe goes through buildFilter into a condition used by both requery and the totals.
    const QString odd = QStringLiteral("O'Brien ميوه");
    d.run("update Person set NameFamily = ? where NoPerson = 26", {odd});
    QVERIFY(d.add(d.line(d.loads[0], 26, odd, 70000)));
    QVERIFY(d.add(d.line(d.loads[0], 25, SalesYear::Buyer25, 10000)));
    ColumnFilter filter(d.db(), QStringLiteral("Mizan"), DailySales::filterColumns());
    // Twelve filter columns, all set to "all" except column 3, the buyer name, which gets the odd
    // name.
    QStringList choices(12, ColumnFilter::allItem());
    choices[3] = odd;
    const QString condition =
        filter.buildFilter(choices, DailySales::rangeCondition(SalesYear::Day, SalesYear::Day));
    d.lines.setFilter(condition);
    QVERIFY(d.lines.requery());
    QCOMPARE(d.lines.count(), 1);
    // The same condition passed to the totals counts only the 70000 line.
    QCOMPARE(SaleTotals::ofDateRange(d.db(), SalesYear::Day, SalesYear::Day, condition).sales(),
             Money::fromRials(70000));
}

void TestDailySalesRules::columnRules_data()
{
    // Each row names the cell being left, the values typed, the field checked afterwards, its
    // expected value and the message expected, if any.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariantMap>("typed");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<QVariant>("expected");
    QTest::addColumn<QString>("message");
    // Using WZ = 0.5 from columnRules: net = 105 − 10 × 0.5 = 100.
    QTest::newRow("gross less tare per package")
        << "WeighZ" << QVariantMap{{"WeighZ", 105}, {"Amount", 10}} << "WeighK" << QVariant(100.0)
        << QString();
    // Cost = price × net weight: 12500 × 33.3 = 416250, and 12345 × 10.05 = 124067.25 in the next
    // row.
    QTest::newRow("price by net weight")
        << "Fi" << QVariantMap{{"Fi", 12500}, {"WeighK", 33.3}} << "Cost"
        << QVariant(QStringLiteral("416250")) << QString();
    QTest::newRow("price by net weight, four places")
        << "Fi" << QVariantMap{{"Fi", 12345}, {"WeighK", 10.05}} << "Cost"
        << QVariant(QStringLiteral("124067.25")) << QString();
    // Price = amount ÷ net weight: 100000 ÷ 40 = 2500.
    QTest::newRow("price from amount") << "Cost" << QVariantMap{{"Cost", 100000}, {"WeighK", 40}}
                                       << "Fi" << QVariant(2500) << QString();
    QTest::newRow("net over gross") << "WeighK" << QVariantMap{{"WeighZ", 10}, {"WeighK", 12}}
                                    << "WeighK" << QVariant(12) << SalesText::NetOverGross;
    QTest::newRow("unknown buyer code cleared")
        << "NoBazar" << QVariantMap{{"NoBazar", 77}} << "NoBazar" << QVariant()
        << ScaleText::InvalidCode;
    QTest::newRow("buyer code fills the name")
        << "NoBazar" << QVariantMap{{"NoBazar", 26}} << "NameKharidar"
        << QVariant(SalesYear::Buyer26) << QString();
    QTest::newRow("produce typed as a code in the name")
        << "TypeKala" << QVariantMap{{"TypeKala", QStringLiteral("102")}} << "CodeKala"
        << QVariant(102) << QString();
    QTest::newRow("unknown load cleared") << "IdKamiun" << QVariantMap{{"IdKamiun", 999}}
                                          << "IdKamiun" << QVariant() << ScaleText::InvalidLoad;
    QTest::newRow("empty date takes the working date")
        << "DateR" << QVariantMap{{"DateR", QStringLiteral("  /  /  ")}} << "DateR"
        << QVariant(SalesYear::Day) << QString();
    // A count above the load's 100 pieces is kept, with a PiecesOver warning.
    QTest::newRow("more pieces than the load")
        << "Amount" << QVariantMap{{"Amount", 101}} << "Amount" << QVariant(101)
        << ScaleText::PiecesOver;
}

void TestDailySalesRules::columnRules()
{
    QFETCH(QString, field);
    QFETCH(QVariantMap, typed);
    QFETCH(QString, checked);
    QFETCH(QVariant, expected);
    QFETCH(QString, message);
    SalesYear y;
    // Sets the per-package tare of the first load that the gross-weight row subtracts.
    y.run("update Barnameh set WZ = 0.5 where IdKamiun = ?", {y.loads[0]});
    // The last option is false here and true for the invoice entry below; the date lambda always
    // returns Day.
    SaleLineEntry entry({y.db(), &y.prompter, [] { return SalesYear::Day; }, false});
    QVariantMap fields{{"IdKamiun", y.loads[0]}};
    for (auto it = typed.begin(); it != typed.end(); ++it)
        fields.insert(it.key(), it.value());
    // MapLine writes back into fields, which is why fields is read after cellLeft.
    MapLine line(fields);
    entry.cellLeft(line, field);
    const QVariant got = fields.value(checked);
    if (expected.isNull())
        QVERIFY(got.isNull());
    else if (checked == "Cost")
        QCOMPARE(Money::fromVariant(got), Money::fromVariant(expected));
    else
        QCOMPARE(got.toString(), expected.toString());
    if (message.isEmpty())
        QVERIFY(y.prompter.messages().isEmpty());
    else
        QCOMPARE(y.prompter.lastText(), message);
}

// Rule P and rule C: a buyer set proposes the load's produce and the cursor goes on to the count
// when the produce was sold by count in that load, else to the net weight.
void TestDailySalesRules::buyerAndProduceDefaults()
{
    SalesYear y;
    SaleLineEntry entry({y.db(), &y.prompter, [] { return SalesYear::Day; }, false});
    QVariantMap f{{"IdKamiun", y.loads[0]}, {"NoBazar", 25}};
    MapLine line(f);
    // With no earlier line for the load, leaving the buyer fills the load's produce and moves to
    // WeighK.
    SaleLineEntry::Step step = entry.cellLeft(line, "NoBazar");
    QCOMPARE(f.value("CodeKala").toInt(), SalesYear::AppleCode);
    QCOMPARE(step, SaleLineEntry::Step::to("WeighK"));
    // Once a line of that load has a count, leaving the produce moves to Amount instead.
    y.addLine(y.loads[0], 25, SalesYear::Buyer25, SalesYear::AppleCode, SalesYear::Apple, 4, 40,
              1000, SalesYear::Day);
    QCOMPARE(entry.cellLeft(line, "CodeKala"), SaleLineEntry::Step::to("Amount"));

    // A load without a produce name: the daily sales leave the produce to the clerk, the
    // invoice takes the last produce of that load.
    QVariantMap g{{"IdKamiun", y.loads[2]}, {"NoBazar", 25}};
    MapLine other(g);
    entry.memory() = {y.loads[2], SalesYear::GrapeCode};
    // With the non-invoice flag, the produce stays empty even though memory holds a produce for
    // this load.
    QCOMPARE(entry.cellLeft(other, "NoBazar"), SaleLineEntry::Step::by(2));
    QVERIFY(g.value("CodeKala").isNull());
    SaleLineEntry invoice({y.db(), &y.prompter, [] { return SalesYear::Day; }, true});
    invoice.memory() = {y.loads[2], SalesYear::GrapeCode};
    QVariantMap h{{"IdKamiun", y.loads[2]}};
    MapLine third(h);
    // The invoice entry takes the remembered produce for the load and fills its name.
    QCOMPARE(invoice.cellLeft(third, "IdKamiun"), SaleLineEntry::Step::to("WeighK"));
    QCOMPARE(h.value("TypeKala").toString(), SalesYear::Grape);
    // Empty load with the search option: the waybill picker.
    QVariantMap e;
    MapLine empty(e);
    // An empty load with the invoice flag asks for the load picker.
    QCOMPARE(invoice.cellLeft(empty, "IdKamiun"),
             SaleLineEntry::Step::pick(SaleLineEntry::Picker::Load));
}

void TestDailySalesRules::positionSave_data()
{
    // Each row passes the invoice and return flags, the chosen column, the column left and whether
    // a row is being inserted, and expects a save decision and a cursor value.
    QTest::addColumn<bool>("invoice");
    QTest::addColumn<bool>("returnOn");
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("left");
    QTest::addColumn<bool>("inserting");
    QTest::addColumn<bool>("save");
    QTest::addColumn<int>("cursor");
    QTest::newRow("daily, load discount, new") << false << false << 12 << 11 << true << true << 1;
    QTest::newRow("daily, load discount, edited")
        << false << false << 12 << 11 << false << true << 0;
    QTest::newRow("daily, last") << false << false << 12 << 18 << false << true << 0;
    QTest::newRow("daily, other column") << false << false << 12 << 10 << true << false << -1;
    QTest::newRow("daily, return column 12") << false << true << 12 << 12 << true << true << 1;
    QTest::newRow("daily, return column, edited")
        << false << true << 12 << 12 << false << true << 1;
    QTest::newRow("daily, return column passes 11")
        << false << true << 12 << 11 << true << false << -1;
    QTest::newRow("invoice, labour") << true << false << 8 << 9 << true << true << 0;
    QTest::newRow("invoice, return column 8") << true << true << 8 << 8 << false << true << 0;
}

void TestDailySalesRules::positionSave()
{
    QFETCH(bool, invoice);
    QFETCH(bool, returnOn);
    QFETCH(int, choice);
    QFETCH(int, left);
    QFETCH(bool, inserting);
    QFETCH(bool, save);
    QFETCH(int, cursor);
    // 18 is the column that the "daily, last" row leaves.
    const auto r = SaleLineEntry::positionSave(invoice, returnOn, choice, left, 18, inserting);
    QCOMPARE(r.save, save);
    QCOMPARE(r.cursor, cursor);
    // appendFresh must be exactly save && inserting in every row.
    QCOMPARE(r.appendFresh, save && inserting);
}

// Runs without a GUI application; the moc include is needed because the test class is declared in
// this source file.
QTEST_GUILESS_MAIN(TestDailySalesRules)
#include "tst_dailysalesrules.moc"
