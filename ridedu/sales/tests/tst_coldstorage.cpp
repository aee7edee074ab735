/*
 * Qt Test suite for the booth's cold-storage code. It covers the load register's save and cell
 * rules, deletion with confirmation, date ranges and totals, code lists, the garden profit report
 * and its printout, the working-day base condition, names looked up from codes, the loads printout
 * and the store balance report. Each test builds a fresh Year, which opens a TestYear, installs
 * ColdStorageRules with a ScriptedPrompter and a fixed working date, installs the three code
 * lists, and seeds cold store 1, garden 7 (person 50, owner 51) and packaging 3. Data-driven slots
 * pair a _data method with the slot of the same name.
 */
#include "money.h"
#include "boothdata.h"
#include "coldstorage.h"
#include "coldstoragenames.h"
#include "coldstorageprintouts.h"
#include "coldstoragereport.h"
#include "columnfilter.h"
#include "loadreportparts.h"
#include "prompter.h"
#include "rowset.h"
#include "sqlexec.h"
#include "testyear.h"

#include <QtTest>

namespace
{
// The working date every fixture returns, also carried by most rows the tests insert.
const QString kDate = QStringLiteral("03/09/15");

struct Year {
    TestYear year;
    BoothData booth;
    ScriptedPrompter prompter;
    ColdStorageRules *rules = nullptr;
    Year()
    {
        booth.connectTo(year.connection());
        booth.openShared(kDate);
        // The returned rules are kept so tests call save, cellLeft and the rest on the rules bound
        // to coldStorageLoads.
        rules = ColdStorageRules::install(
            {booth.db(), &prompter, [] { return kDate; }, booth.coldStorageLoads});
        CodeLists::install(booth.coldStores, CodeLists::List::ColdStores, &prompter);
        CodeLists::install(booth.gardens, CodeLists::List::Gardens, &prompter);
        CodeLists::install(booth.packagings, CodeLists::List::Packagings, &prompter);
        run("insert into Spring (Code, Name) values (1, 'سردخانه')");
        run("insert into Garden (Code, Name, NoPerson, CodeSaheb) values (7, 'باغ', 50, 51)");
        run("insert into Baste (Code, Name) values (3, 'جعبه')");
        // The code-list row sets are requeried after the inserts so they show the seeded rows.
        for (RowSet *r : {booth.coldStores, booth.gardens, booth.packagings})
            r->requery();
    }
    bool run(const char *sql, const QVariantList &p = {})
    {
        return SqlExec(booth.db()).run(QString::fromUtf8(sql), p);
    }
    int count(const char *table)
    {
        return SqlExec(booth.db())
            .scalar(QStringLiteral("select count(*) from ") + QString::fromLatin1(table))
            .toInt();
    }
    // The shared load row set that the installed rules act on.
    RowSet &loads() { return *booth.coldStorageLoads; }
};
} // namespace

// QTest runs the private slots in the order declared, and each _data slot supplies rows to the
// slot named after it.
class TestColdStorage : public QObject
{
    Q_OBJECT
private slots:
    void saveRules_data();
    void saveRules();
    void columnRules();
    void deleteAsks();
    void rangeAndTotals();
    void codeLists_data();
    void codeLists();
    void gardenReport();
    void gardenPrintoutAgreesWithTheFigures();
    void baseConditionFollowsTheWorkingDay();
    void namesBesideCodes_data();
    void namesBesideCodes();
    void loadsPrintout();
    void storeReport_data();
    void storeReport();
};

// A full row saves. A blank date mask drops the row with no message and leaves nothing in edit. A
// missing store or garden refuses with its message and keeps the row in edit so it can be
// finished.
void TestColdStorage::saveRules_data()
{
    QTest::addColumn<QVariant>("date");
    QTest::addColumn<QVariant>("store");
    QTest::addColumn<QVariant>("garden");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("editing"); // still typed after a refusal
    QTest::addColumn<QString>("message");
    QTest::newRow("saved") << QVariant(kDate) << QVariant(1) << QVariant(7) << true << false
                           << QString();
    QTest::newRow("empty date dropped") << QVariant(QStringLiteral("  /  /  ")) << QVariant(1)
                                        << QVariant(7) << false << false << QString();
    QTest::newRow("no cold store") << QVariant(kDate) << QVariant() << QVariant(7) << false << true
                                   << ColdStorageText::NoColdStore;
    QTest::newRow("no garden") << QVariant(kDate) << QVariant(1) << QVariant() << false << true
                               << ColdStorageText::NoGarden;
}

void TestColdStorage::saveRules()
{
    QFETCH(QVariant, date);
    QFETCH(QVariant, store);
    QFETCH(QVariant, garden);
    QFETCH(bool, saved);
    QFETCH(bool, editing);
    QFETCH(QString, message);
    Year y;
    y.loads().append();
    y.loads().setValue(QStringLiteral("DateR"), date);
    y.loads().setValue(QStringLiteral("IdSpring"), store);
    y.loads().setValue(QStringLiteral("CodeSaheb"), garden);
    y.loads().setValue(QStringLiteral("Tedad"), 10);
    QCOMPARE(y.rules->save(), saved);
    QCOMPARE(y.loads().isEditing(), editing);
    QCOMPARE(y.prompter.lastText(), message);
    // Exactly one SpringBar row exists only when save reported success.
    QCOMPARE(y.count("SpringBar"), saved ? 1 : 0);
}

void TestColdStorage::columnRules()
{
    Year y;
    y.loads().append();
    using S = ColdStorageRules::Step;
    // An empty produce opens the picker; its choice is taken, a typed code stays as typed.
    QCOMPARE(y.rules->cellLeft(QStringLiteral("IdKala")), S::PickProduce);
    // A picker closed without a choice passes a null value, which leaves IdKala null.
    y.rules->produceChosen(QVariant());
    QVERIFY(y.loads().value(QStringLiteral("IdKala")).isNull());
    y.rules->produceChosen(4);
    QCOMPARE(y.loads().integer(QStringLiteral("IdKala")), 4);
    y.loads().setValue(QStringLiteral("IdKala"), 999);
    QCOMPARE(y.rules->cellLeft(QStringLiteral("IdKala")), S::Next);
    QCOMPARE(y.loads().integer(QStringLiteral("IdKala")), 999);
    // A date passed over empty is the working date; a bad one is cleared and the cursor goes back.
    QCOMPARE(y.rules->cellLeft(QStringLiteral("DateR")), S::Next);
    QCOMPARE(y.loads().text(QStringLiteral("DateR")), kDate);
    y.loads().setValue(QStringLiteral("DateR"), QStringLiteral("03/13/01"));
    QCOMPARE(y.rules->cellLeft(QStringLiteral("DateR")), S::Back);
    QVERIFY(y.loads().value(QStringLiteral("DateR")).isNull());
    QVERIFY(!y.prompter.messages().isEmpty()); // the date check said why
    // Garden 8 is not seeded in this test, so leaving the cell shows InvalidCode and clears it.
    // The seeded 7 then leaves no message.
    y.loads().setValue(QStringLiteral("CodeSaheb"), 8);
    y.rules->cellLeft(QStringLiteral("CodeSaheb"));
    QCOMPARE(y.prompter.lastText(), ColdStorageText::InvalidCode);
    QVERIFY(y.loads().value(QStringLiteral("CodeSaheb")).isNull());
    y.loads().setValue(QStringLiteral("CodeSaheb"), 7);
    y.prompter.clear();
    y.rules->cellLeft(QStringLiteral("CodeSaheb"));
    QVERIFY(y.prompter.messages().isEmpty());
}

void TestColdStorage::deleteAsks()
{
    Year y;
    y.run("insert into SpringBar (DateR, IdSpring, CodeSaheb) values (?, 1, 7)", {kDate});
    y.loads().requery();
    // The scripted prompter gives the next answer. Cancel keeps the row and returns false; Ok
    // deletes it and reports LoadDeleted.
    y.prompter.queueAnswer(Prompter::Cancel);
    QVERIFY(!y.rules->deleteCurrent());
    QCOMPARE(y.count("SpringBar"), 1);
    y.prompter.queueAnswer(Prompter::Ok);
    QVERIFY(y.rules->deleteCurrent());
    QCOMPARE(y.prompter.lastText(), ColdStorageText::LoadDeleted);
    QCOMPARE(y.count("SpringBar"), 0);
}

// Both ends empty cover the whole year, 14xx dates included, for rows and totals alike.
void TestColdStorage::rangeAndTotals()
{
    Year y;
    y.run("insert into SpringBar (DateR, IdSpring, CodeSaheb, Tedad, WeighC, WeighM) values "
          "('03/01/10', 1, 7, 10, 110, 100), ('99/12/30', 1, 7, 5, 55, 50), "
          "('03/02/01', 1, 7, 1, 11, 10)");
    const QString all = ColdStorageRules::rangeCondition(QStringLiteral("  /  /  "), QString());
    y.loads().setFilter(all);
    y.loads().requery();
    QCOMPARE(y.loads().count(), 3);
    auto t = ColdStorageRules::totals(y.booth.db(), all);
    // All three rows count: Tedad 10 + 5 + 1 = 16, and WeighM 100 + 50 + 10 = 160.
    QCOMPARE(t.count, 16.0);
    QCOMPARE(t.net, 160.0);
    const QString part =
        ColdStorageRules::rangeCondition(QStringLiteral("03/01/01"), QStringLiteral("03/01/31"));
    t = ColdStorageRules::totals(y.booth.db(), part);
    // Only the row dated 03/01/10 falls in this range, so the gross is its 110.
    QCOMPARE(t.gross, 110.0);
    // A quote typed into a range box is a value, not SQL.
    QVERIFY(ColdStorageRules::rangeCondition(QStringLiteral("0'"), QString()).contains("'0'''"));
}

// usedCode is the code seeded for each list. asks says whether deleting an unused code asks for
// confirmation, which gardens do not.
void TestColdStorage::codeLists_data()
{
    QTest::addColumn<int>("list");
    QTest::addColumn<int>("usedCode");
    QTest::addColumn<bool>("asks");
    QTest::newRow("cold stores") << int(CodeLists::List::ColdStores) << 1 << true;
    QTest::newRow("gardens") << int(CodeLists::List::Gardens) << 7 << false;
    QTest::newRow("packagings") << int(CodeLists::List::Packagings) << 3 << true;
}

void TestColdStorage::codeLists()
{
    QFETCH(int, list);
    QFETCH(int, usedCode);
    QFETCH(bool, asks);
    Year y;
    const auto kind = CodeLists::List(list);
    // Picks the row set of the list kind under test.
    RowSet &rows = kind == CodeLists::List::ColdStores ? *y.booth.coldStores
                   : kind == CodeLists::List::Gardens  ? *y.booth.gardens
                                                       : *y.booth.packagings;
    // A second row with a code in use is refused with a message, the row kept as typed.
    rows.append();
    rows.setValue(QStringLiteral("Code"), usedCode);
    rows.setValue(QStringLiteral("Name"), QStringLiteral("دوم"));
    // The refused row stays as typed, so changing only Code and posting again saves it.
    QVERIFY(!rows.post());
    QCOMPARE(y.prompter.lastText(), ColdStorageText::DuplicateCode);
    rows.setValue(QStringLiteral("Code"), 20);
    QVERIFY(rows.post());
    // A code a load uses cannot be deleted.
    y.run("insert into SpringBar (DateR, IdSpring, CodeSaheb, IdBaste) values (?, 1, 7, 3)",
          {kDate});
    // The SpringBar row uses store 1, garden 7 and packaging 3, so every list's seeded code is in
    // use.
    QVERIFY(rows.locate(QStringLiteral("Code"), usedCode));
    y.prompter.clear();
    QVERIFY(!CodeLists::deleteCurrent(rows, kind, y.prompter));
    QCOMPARE(y.prompter.lastText(), ColdStorageText::CodeInUse);
    QVERIFY(rows.locate(QStringLiteral("Code"), 20));
    y.prompter.clear();
    QVERIFY(CodeLists::deleteCurrent(rows, kind, y.prompter));
    // texts holds every message since the last clear, so this checks whether a confirmation was
    // asked during the delete.
    QCOMPARE(y.prompter.texts().contains(ColdStorageText::ConfirmDelete), asks);
}

// A garden with sales net 8,000,000, expense payments 3,000,000, receipts 500,000,
// scale purchases 1,000,000.
void TestColdStorage::gardenReport()
{
    Year y;
    // Owner 51 of garden 7 has one waybill. anotherCost 150,000 is AnotherCost 100,000 plus
    // Takhliye 50,000. hazine 3,500,000 is payments 3,000,000 less receipts 500,000 plus purchases
    // of 1,100,000 less 100,000 discount. sood is safi 8,000,000 less hazine.
    y.run("insert into Barnameh (CodeSaheb, DateR, SumForosh, SafiCost, Keraye, KomisiunCost, "
          "AnotherCost, Takhliye) values (51, ?, 9000000, 8000000, 400000, 450000, 100000, 50000)",
          {kDate});
    y.run("insert into ParDar (NoPerson, Bed, Datec) values (50, 3000000, ?)", {kDate});
    y.run("insert into ParDar (NoPerson, Bes, Datec) values (50, 500000, ?)", {kDate});
    y.run("insert into Mizan (NoBazar, Cost, Takhfif, DateR) values (50, 1100000, 100000, ?)",
          {kDate});
    const auto f = GardenReport::of(y.booth.db(), 50, 51);
    QCOMPARE(f.forosh, Money::fromRials(9000000));
    QCOMPARE(f.keraye, Money::fromRials(400000));
    QCOMPARE(f.komisiun, Money::fromRials(450000));
    QCOMPARE(f.anotherCost, Money::fromRials(150000));
    QCOMPARE(f.safi, Money::fromRials(8000000));
    QCOMPARE(f.hazine, Money::fromRials(3500000));
    QCOMPARE(f.sood, Money::fromRials(4500000));
    QVERIFY(f.profitable());
    // A garden with no rows gives zero profit, which still counts as profitable.
    const auto none = GardenReport::of(y.booth.db(), 90, 91);
    QCOMPARE(none.sood, Money());
    QVERIFY(none.profitable());
}

namespace
{
// Counts only the rows whose kind is Detail.
int detailRows(const ReportDocument &doc)
{
    return int(std::count_if(doc.rows.begin(), doc.rows.end(),
                             [](const ReportRow &r) { return r.kind == ReportRow::Kind::Detail; }));
}
// Shared stamp of heading, print date and time; the time is looked for in the loads printout's
// parameters.
const ReportStamp kStamp{{QStringLiteral("حجره نمونه")}, kDate, QStringLiteral("10:30:00")};
} // namespace

// Two gardens, one in profit and one at a loss, worked out by hand:
// garden 7: safi 8,000,000 - (3,000,000 - 500,000 + 1,000,000) = 4,500,000 (blue)
// garden 8: safi 100,000 - 300,000 = -200,000 (red); sums: safi 8,100,000, profit 4,300,000.
void TestColdStorage::gardenPrintoutAgreesWithTheFigures()
{
    Year y;
    // Person names are inserted so the printout shows them for garden 7's expense person 50 and
    // owner 51.
    y.run("insert into Person (NoPerson, NameFamily) values (50, 'مخارج'), (51, 'مالك')");
    y.run("insert into Garden (Code, Name, NoPerson, CodeSaheb) values (8, 'باغ دوم', 52, 53)");
    y.run("insert into Barnameh (CodeSaheb, DateR, SumForosh, SafiCost, Keraye, KomisiunCost, "
          "AnotherCost, Takhliye) values (51, ?, 9000000, 8000000, 400000, 450000, 100000, 50000)",
          {kDate});
    // Garden 8's owner 53 has a single waybill with only SafiCost, and person 52 is charged
    // 300,000 below, giving the loss.
    y.run("insert into Barnameh (CodeSaheb, DateR, SafiCost) values (53, '03/01/02', 100000)");
    y.run("insert into ParDar (NoPerson, Bed, Datec) values (50, 3000000, ?), (52, 300000, ?)",
          {kDate, kDate});
    y.run("insert into ParDar (NoPerson, Bes, Datec) values (50, 500000, ?)", {kDate});
    y.run("insert into Mizan (NoBazar, Cost, Takhfif, DateR) values (50, 1100000, 100000, ?)",
          {kDate});
    const ReportDocument doc = ColdStoragePrintouts::gardens(y.booth.db(), kStamp);
    QCOMPARE(detailRows(doc), 2);
    QCOMPARE(doc.columns.size(), 10);
    const QStringList first = {QStringLiteral("باغ"),       QStringLiteral("مخارج"),
                               QStringLiteral("مالك"),      QStringLiteral("9,000,000"),
                               QStringLiteral("400,000"),   QStringLiteral("450,000"),
                               QStringLiteral("150,000"),   QStringLiteral("8,000,000"),
                               QStringLiteral("3,500,000"), QStringLiteral("4,500,000")};
    for (int c = 0; c < first.size(); ++c)
        QCOMPARE(doc.cellText(0, c), first[c]);
    QCOMPARE(doc.cellText(1, 9), Money::fromRials(-200000).format());
    // The profit cell is colored by sign: blue for garden 7's 4,500,000 and red for garden 8's
    // -200,000.
    QCOMPARE(doc.rows[0].colors.value(9), QStringLiteral("#0000ff"));
    QCOMPARE(doc.rows[1].colors.value(9), QStringLiteral("#ff0000"));
    QCOMPARE(doc.totalsText(7), QStringLiteral("8,100,000"));
    // Column 8 sums hazine: 3,500,000 + 300,000 = 3,800,000.
    QCOMPARE(doc.totalsText(8), QStringLiteral("3,800,000"));
    QCOMPARE(doc.totalsText(9), QStringLiteral("4,300,000"));
}

// The column filter keeps the rows' date condition under its own: the range once one is
// chosen, the working day's again after the working date moved the rows.
void TestColdStorage::baseConditionFollowsTheWorkingDay()
{
    Year y;
    y.run("insert into SpringBar (DateR, IdSpring, CodeSaheb, Tedad, NoMachin) values "
          "('03/09/15', 1, 7, 1, 'A'), ('03/09/16', 1, 7, 2, 'B'), ('03/09/20', 1, 7, 4, 'C')");
    y.loads().requery();
    // Right after requery, the base condition is the working day's filter.
    QCOMPARE(y.rules->baseCondition(), BoothData::dayFilter(kDate));
    y.rules->applyRange(QStringLiteral("03/09/15"), QStringLiteral("03/09/16"));
    QCOMPARE(y.loads().count(), 2);
    // The rows of 03/09/15 and 03/09/16 have counts 1 and 2, so the total is 3. Narrowing to
    // machine B below leaves 2.
    QCOMPARE(y.rules->totals().count, 3.0);
    const QString range = y.rules->baseCondition();
    y.rules->applyFilter(QStringLiteral("NoMachin = 'B' And ") + range);
    QCOMPARE(y.loads().count(), 1);
    QCOMPARE(y.rules->totals().count, 2.0);
    // A filter applied on top leaves the base condition as the chosen range.
    QCOMPARE(y.rules->baseCondition(), range);
    y.booth.applyWorkingDate(QStringLiteral("03/09/20"));
    QCOMPARE(y.rules->baseCondition(), BoothData::dayFilter(QStringLiteral("03/09/20")));
    const ColumnFilter lists(y.booth.db(), QStringLiteral("SpringBar"),
                             {{QStringLiteral("NoMachin"), QStringLiteral("شماره ماشين"), true}});
    // The distinct values under the loads' current filter are only C, the one row of the new
    // working day.
    QCOMPARE(lists.distinctValues(0, y.loads().filter()), QStringList{QStringLiteral("C")});
}

// Codes may arrive as numbers or as text with spaces. An unknown or null code gives an empty name.
// Produce 4 and person 50 are inserted by the test itself.
void TestColdStorage::namesBesideCodes_data()
{
    QTest::addColumn<int>("list");
    QTest::addColumn<QVariant>("code");
    QTest::addColumn<QString>("name");
    using L = ColdStorageNames::List;
    QTest::newRow("cold store") << int(L::ColdStores) << QVariant(1) << QStringLiteral("سردخانه");
    QTest::newRow("garden as text")
        << int(L::Gardens) << QVariant(QStringLiteral("7 ")) << QStringLiteral("باغ");
    QTest::newRow("produce") << int(L::Produce) << QVariant(4) << QStringLiteral("سيب");
    QTest::newRow("packaging") << int(L::Packagings) << QVariant(3) << QStringLiteral("جعبه");
    QTest::newRow("person") << int(L::Persons) << QVariant(50) << QStringLiteral("مخارج");
    QTest::newRow("unknown code") << int(L::Gardens) << QVariant(99) << QString();
    QTest::newRow("no code") << int(L::ColdStores) << QVariant() << QString();
}

void TestColdStorage::namesBesideCodes()
{
    QFETCH(int, list);
    QFETCH(QVariant, code);
    QFETCH(QString, name);
    Year y;
    y.run("insert into Kala (CodeKala, Name) values (4, 'سيب')");
    y.run("insert into Person (NoPerson, NameFamily) values (50, 'مخارج')");
    ColdStorageNames names(y.booth.db());
    names.reloadAll();
    const auto l = ColdStorageNames::List(list);
    QCOMPARE(names.name(l, code), name);
    // A listed name gives its code back, as the drop-down of a name column does.
    if (!name.isEmpty()) {
        // The name with a trailing space still gives its code back.
        QCOMPARE(names.code(l, name + QLatin1Char(' ')).toLongLong(),
                 code.toString().trimmed().toLongLong());
        QVERIFY(names.names(l).contains(name));
    }
    QVERIFY(names.code(l, QStringLiteral("ناموجود")).isNull());
    // The Persian keyboard's yeh and keheh name the same entry.
    if (!name.isEmpty()) {
        QString typed = name;
        // Replaces each Arabic yeh and kaf in the listed name with the Persian keyboard's form
        // before the lookup.
        typed.replace(QChar(0x064A), QChar(0x06CC)).replace(QChar(0x0643), QChar(0x06A9));
        QVERIFY(!names.code(l, typed).isNull());
    }
}

void TestColdStorage::loadsPrintout()
{
    Year y;
    y.run("insert into Kala (CodeKala, Name) values (4, 'سيب')");
    // Two rows of the working day and one of the day before. The second row has no packaging, so
    // its packaging cell prints empty, and only the working day's two rows are printed.
    y.run("insert into SpringBar (DateR, IdSpring, CodeSaheb, IdKala, IdBaste, Tedad, WeighC, "
          "WeighM, NoBarname, Comment) values (?, 1, 7, 4, 3, 10, 110, 100.5, '12', 'اول'), "
          "(?, 1, 7, 4, null, 5, 55, 50, '13', null), ('03/09/14', 1, 7, 4, 3, 1, 1, 1, '9', null)",
          {kDate, kDate});
    y.loads().requery();
    ColdStorageNames names(y.booth.db());
    names.reloadAll();
    const ReportDocument doc =
        ColdStoragePrintouts::loads(y.loads(), names, y.rules->totals(), QStringLiteral("03/09/15"),
                                    QStringLiteral("03/09/15"), kStamp);
    QCOMPARE(doc.columns.size(), 10);
    QCOMPARE(doc.columns.first().title, QStringLiteral("رديف"));
    QCOMPARE(doc.columns.last().title, QStringLiteral("توضيحات"));
    QCOMPARE(detailRows(doc), 2);
    QCOMPARE(doc.cellText(0, 2), QStringLiteral("12"));
    QCOMPARE(doc.cellText(0, 4), QStringLiteral("سيب"));
    QCOMPARE(doc.cellText(0, 5), QStringLiteral("جعبه"));
    // A fractional net keeps its fraction in the cell.
    QCOMPARE(doc.cellText(0, 8), QStringLiteral("100.5"));
    QCOMPARE(doc.cellText(1, 5), QString());
    // Non-breaking spaces become plain ones before the parts are searched for.
    const QString parameters =
        doc.titleBand.parameters.join(QLatin1Char('\n')).replace(QChar(0x00A0), QLatin1Char(' '));
    for (const QString &part : {QStringLiteral("سردخانه"), QStringLiteral("باغ"),
                                QStringLiteral("از تاريخ : 03/09/15"), QStringLiteral("10:30:00")})
        QVERIFY2(parameters.contains(part), qPrintable(part));
    const QString totals = LoadReportParts::totalsLines(doc).join(QLatin1Char('\n')).replace(
        QChar(0x00A0), QLatin1Char(' '));
    // The totals cover the two printed rows: count 10 + 5 = 15, gross 110 + 55 = 165, net 100.5 +
    // 50 = 150.5.
    for (const QString &part :
         {QStringLiteral("جمع تعداد : 15"), QStringLiteral("جمع وزن ناخالص : 165"),
          QStringLiteral("جمع وزن خالص : 150.5")})
        QVERIFY2(totals.contains(part), qPrintable(totals));
}

// Expected remainders: store 1 with garden 7 is 10/100 in less 4/40 out, giving 6/60. Store 1 with
// every garden is 13/130 less 4/40, giving 9/90. Every store is 14/140 less 5/50, giving 9/90.
// Garden 8 has 3/30 in and nothing out.
void TestColdStorage::storeReport_data()
{
    QTest::addColumn<QVariant>("store");
    QTest::addColumn<QVariant>("garden");
    QTest::addColumn<int>("inRows");
    QTest::addColumn<int>("outRows");
    QTest::addColumn<double>("leftCount");
    QTest::addColumn<double>("leftNet");
    QTest::newRow("one store, one garden") << QVariant(1) << QVariant(7) << 1 << 1 << 6.0 << 60.0;
    QTest::newRow("one store, every garden") << QVariant(1) << QVariant() << 2 << 1 << 9.0 << 90.0;
    QTest::newRow("every store") << QVariant() << QVariant() << 3 << 2 << 9.0 << 90.0;
    QTest::newRow("garden with nothing out") << QVariant(1) << QVariant(8) << 1 << 0 << 3.0 << 30.0;
}

// In: register rows 10/100 (store 1, garden 7), 3/30 (store 1, garden 8), 1/10 (store 2,
// garden 7). Out: waybills of garden 7's owner 51 from store 1 (4/40) and store 2 (1/10);
// a waybill that names no cold store is no load out of one.
void TestColdStorage::storeReport()
{
    QFETCH(QVariant, store);
    QFETCH(QVariant, garden);
    QFETCH(int, inRows);
    QFETCH(int, outRows);
    QFETCH(double, leftCount);
    QFETCH(double, leftNet);
    Year y;
    y.run("insert into Spring (Code, Name) values (2, 'انبار')");
    y.run("insert into Garden (Code, Name, NoPerson, CodeSaheb) values (8, 'باغ دوم', 52, 53)");
    y.run("insert into SpringBar (DateR, IdSpring, CodeSaheb, Tedad, WeighM) values "
          "(?, 1, 7, 10, 100), (?, 1, 8, 3, 30), (?, 2, 7, 1, 10)",
          {kDate, kDate, kDate});
    y.run("insert into Barnameh (DateR, IdSpring, CodeSaheb, Tedad, WeighM) values "
          "(?, 1, 51, 4, 40), (?, 2, 51, 1, 10), (?, null, 51, 100, 1000)",
          {kDate, kDate, kDate});
    RowSet in(y.booth.db()), out(y.booth.db());
    ColdStorageReport::prepareIn(in, store, garden);
    ColdStorageReport::prepareOut(out, store, garden);
    QCOMPARE(in.count(), inRows);
    QCOMPARE(out.count(), outRows);
    const auto left = ColdStorageReport::remaining(ColdStorageReport::totalsOf(in),
                                                   ColdStorageReport::totalsOf(out));
    QCOMPARE(left.count, leftCount);
    QCOMPARE(left.net, leftNet);
    const ReportDocument doc = ColdStoragePrintouts::storeReport(in, out, QStringLiteral("سردخانه"),
                                                                 QStringLiteral("باغ"), kStamp);
    // One detail row per in and out row; the last row holds the remaining count in cell 6 and net
    // in cell 8.
    QCOMPARE(detailRows(doc), inRows + outRows);
    const ReportRow &last = doc.rows.last();
    QCOMPARE(last.cells.value(4).toString(), QStringLiteral("مانده"));
    QCOMPARE(last.cells.value(6).toString(), LoadReportParts::quantity(leftCount));
    QCOMPARE(last.cells.value(8).toString(), LoadReportParts::quantity(leftNet));
}

// Creates no GUI application object, since these tests only build documents and row sets.
QTEST_GUILESS_MAIN(TestColdStorage)
#include "tst_coldstorage.moc"
