#include "boothdata.h"
#include "coldstorage.h"
#include "prompter.h"
#include "rowset.h"
#include "sqlexec.h"
#include "testyear.h"

#include <QtTest>

namespace
{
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
        rules = ColdStorageRules::install(
            {booth.db(), &prompter, [] { return kDate; }, booth.coldStorageLoads});
        CodeLists::install(booth.coldStores, CodeLists::List::ColdStores, &prompter);
        CodeLists::install(booth.gardens, CodeLists::List::Gardens, &prompter);
        CodeLists::install(booth.packagings, CodeLists::List::Packagings, &prompter);
        run("insert into Spring (Code, Name) values (1, 'سردخانه')");
        run("insert into Garden (Code, Name, NoPerson, CodeSaheb) values (7, 'باغ', 50, 51)");
        run("insert into Baste (Code, Name) values (3, 'جعبه')");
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
    RowSet &loads() { return *booth.coldStorageLoads; }
};
} // namespace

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
};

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
    QTest::newRow("no cold store") << QVariant(kDate) << QVariant() << QVariant(7) << false
                                   << true << ColdStorageText::NoColdStore;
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
    QCOMPARE(y.count("SpringBar"), saved ? 1 : 0);
}

void TestColdStorage::columnRules()
{
    Year y;
    y.loads().append();
    QVERIFY(y.rules->cellLeft(QStringLiteral("DateR")));
    QCOMPARE(y.loads().text(QStringLiteral("DateR")), kDate);
    y.loads().setValue(QStringLiteral("DateR"), QStringLiteral("03/13/01"));
    QVERIFY(!y.rules->cellLeft(QStringLiteral("DateR"))); // the date check refuses it
    QVERIFY(y.loads().value(QStringLiteral("DateR")).isNull());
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
    QCOMPARE(t.count, 16.0);
    QCOMPARE(t.net, 160.0);
    const QString part =
        ColdStorageRules::rangeCondition(QStringLiteral("03/01/01"), QStringLiteral("03/01/31"));
    t = ColdStorageRules::totals(y.booth.db(), part);
    QCOMPARE(t.gross, 110.0);
    // A quote typed into a range box is a value, not SQL.
    QVERIFY(ColdStorageRules::rangeCondition(QStringLiteral("0'"), QString()).contains("'0'''"));
}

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
    RowSet &rows = kind == CodeLists::List::ColdStores ? *y.booth.coldStores
                   : kind == CodeLists::List::Gardens  ? *y.booth.gardens
                                                       : *y.booth.packagings;
    // A second row with a code in use is refused with a message, the row kept as typed.
    rows.append();
    rows.setValue(QStringLiteral("Code"), usedCode);
    rows.setValue(QStringLiteral("Name"), QStringLiteral("دوم"));
    QVERIFY(!rows.post());
    QCOMPARE(y.prompter.lastText(), ColdStorageText::DuplicateCode);
    rows.setValue(QStringLiteral("Code"), 20);
    QVERIFY(rows.post());
    // A code a load uses cannot be deleted.
    y.run("insert into SpringBar (DateR, IdSpring, CodeSaheb, IdBaste) values (?, 1, 7, 3)",
          {kDate});
    QVERIFY(rows.locate(QStringLiteral("Code"), usedCode));
    y.prompter.clear();
    QVERIFY(!CodeLists::deleteCurrent(rows, kind, y.prompter));
    QCOMPARE(y.prompter.lastText(), ColdStorageText::CodeInUse);
    QVERIFY(rows.locate(QStringLiteral("Code"), 20));
    y.prompter.clear();
    QVERIFY(CodeLists::deleteCurrent(rows, kind, y.prompter));
    QCOMPARE(y.prompter.texts().contains(ColdStorageText::ConfirmDelete), asks);
}

// A garden with sales net 8,000,000, expense payments 3,000,000, receipts 500,000,
// scale purchases 1,000,000.
void TestColdStorage::gardenReport()
{
    Year y;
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
    const auto none = GardenReport::of(y.booth.db(), 90, 91);
    QCOMPARE(none.sood, Money());
    QVERIFY(none.profitable());
}

QTEST_GUILESS_MAIN(TestColdStorage)
#include "tst_coldstorage.moc"
