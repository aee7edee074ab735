/*
 * Tests how purchased items are entered against a partnership waybill, and the sales statistics
 * worked out from its sale lines. The Year fixture writes three produces, an owner and a buyer,
 * plus one partnership waybill with 100,000 in costs. It makes that waybill current in the shared
 * register, opens the item rows tied to it and installs the purchase item rules on them. Items go
 * through rules->cellLeft and rules->save, as the window would use them. Sales are inserted
 * straight into Mizan, and SalesStatistics reads Kharid and Mizan back for one load.
 */
#include "boothdata.h"
#include "personbalance.h"
#include "prompter.h"
#include "purchaseitemrules.h"
#include "rowset.h"
#include "salesstatistics.h"
#include "sentloadtext.h"
#include "sqlexec.h"
#include "testyear.h"
#include "vocabulary.h"

#include <QtTest>

namespace
{
const QString kDate = QStringLiteral("03/09/15");
const QString kOwner = QStringLiteral("شريك باغدار");
constexpr int kOwnerCode = 45;
constexpr int kBuyerCode = 46;
constexpr int kApple = 101, kPear = 102, kPlum = 103;

// A partnership waybill of owner 45, current in the shared waybills, with its items' rules.
struct Year {
    TestYear year;
    BoothData booth;
    ScriptedPrompter prompter;
    RowSet *items = nullptr;
    PurchaseItemRules *rules = nullptr;
    int load = 0;
    Year()
    {
        booth.connectTo(year.connection());
        booth.openShared(kDate);
        // Product names are stored here so that items and statistics can look them up by CodeKala.
        run("insert into Kala (CodeKala, Name) values (?, 'سيب'), (?, 'گلابي'), (?, 'آلو')",
            {kApple, kPear, kPlum});
        run("insert into Person (NoPerson, NameFamily, MoFo) values (?, ?, ?)",
            {kOwnerCode, kOwner, Vocab::MoFo::Owner});
        run("insert into Person (NoPerson, NameFamily, MoFo) values (?, 'خريدار', ?)",
            {kBuyerCode, Vocab::MoFo::Buyer});
        run("insert into Barnameh (CodeSaheb, NameSaheb, DateR, TypeBar, Keraye, AnotherCost, "
            "Takhliye) values (?, ?, '03/09/10', ?, 60000, 30000, 10000)",
            {kOwnerCode, kOwner, Vocab::TypeBar::Partnership});
        load = scalar("select max(IdKamiun) from Barnameh").toInt();
        // The waybill is dated 03/09/10, not the shared working day. The filter is emptied and
        // requeried so that locate can find it.
        booth.waybills->setFilter(QString());
        booth.waybills->requery();
        booth.waybills->locate(QStringLiteral("IdKamiun"), load);
        // The item rows follow whichever waybill is current in booth.waybills, so moving the
        // register changes which items they hold.
        items = PurchaseItemRules::makeItems(booth.db(), booth.waybills, &booth);
        items->open();
        rules = PurchaseItemRules::install({booth.db(), &prompter, booth.waybills, items});
    }
    bool run(const char *sql, const QVariantList &p = {})
    {
        return SqlExec(booth.db()).run(QString::fromUtf8(sql), p);
    }
    QVariant scalar(const char *sql, const QVariantList &p = {})
    {
        return SqlExec(booth.db()).scalar(QString::fromUtf8(sql), p);
    }
    // Exactly one of price or amount is typed. Leaving that column makes the rules work out the
    // other one before save.
    bool addItem(int code, double net, qint64 fi, qint64 cost = 0)
    {
        items->append();
        items->setValue(QStringLiteral("CodeKala"), code);
        items->setValue(QStringLiteral("WeighK"), net);
        if (fi) {
            items->setValue(QStringLiteral("Fi"), fi);
            rules->cellLeft(QStringLiteral("Fi"));
        } else {
            items->setValue(QStringLiteral("Cost"), cost);
            rules->cellLeft(QStringLiteral("Cost"));
        }
        return rules->save();
    }
    void sell(int code, double net, qint64 cost, qint64 takhfif = 0, qint64 t2 = 0)
    {
        // Gross weight is always net + 5 and Amount is 1, so a gross total is net plus 5 per line.
        run("insert into Mizan (IdKamiun, NoBazar, CodeKala, Amount, WeighZ, WeighK, Cost, "
            "Takhfif, T2, DateR) values (?, ?, ?, 1, ?, ?, ?, ?, ?, ?)",
            {load, kBuyerCode, code, net + 5, net, cost, takhfif, t2, kDate});
    }
};

Money rials(qint64 r)
{
    return Money::fromRials(r);
}
} // namespace

class TestBoughtLoads : public QObject
{
    Q_OBJECT
private slots:
    void itemDerivations_data();
    void itemDerivations();
    void itemTakesTheWaybill();
    void itemRefusals();
    void salesPerProduce();
    void partnershipAgainstItems();
};

void TestBoughtLoads::itemDerivations_data()
{
    QTest::addColumn<qint64>("fi");
    QTest::addColumn<qint64>("cost");
    QTest::addColumn<qint64>("storedFi");
    QTest::addColumn<qint64>("storedCost");
    // 12,345 per kg x 100 kg = 1,234,500.
    QTest::newRow("price gives amount") << qint64(12345) << qint64(0) << qint64(12345)
                                        << qint64(1234500);
    // 1,000,000 / 100 kg = 10,000 per kg.
    QTest::newRow("amount gives price") << qint64(0) << qint64(1000000) << qint64(10000)
                                        << qint64(1000000);
}

void TestBoughtLoads::itemDerivations()
{
    QFETCH(qint64, fi);
    QFETCH(qint64, cost);
    QFETCH(qint64, storedFi);
    QFETCH(qint64, storedCost);
    Year y;
    QVERIFY(y.addItem(kApple, 100, fi, cost));
    QCOMPARE(Money::fromVariant(y.scalar("select Fi from Kharid")), rials(storedFi));
    QCOMPARE(Money::fromVariant(y.scalar("select Cost from Kharid")), rials(storedCost));
    // The running sums of the rules agree with the stored cost.
    QCOMPARE(y.rules->sums().cost.toLongLong(), storedCost);
}

// Saved with the waybill's date and owner whatever was typed, owed to nobody.
void TestBoughtLoads::itemTakesTheWaybill()
{
    Year y;
    y.items->append();
    y.items->setValue(QStringLiteral("CodeKala"), kPear);
    y.items->setValue(QStringLiteral("DateR"), QStringLiteral("01/01/01"));
    y.items->setValue(QStringLiteral("NameKharidar"), QStringLiteral("ديگري"));
    y.items->setValue(QStringLiteral("Cost"), 1000.5);
    QVERIFY(y.rules->save());
    // Each typed date and buyer name is replaced on save.
    QSqlQuery q = SqlExec(y.booth.db())
                      .select(QStringLiteral("select TagPar, NoBazar, NameKharidar, DateR, "
                                             "TypeKala, Cost, IdKamiun from Kharid"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), y.load);
    // The item is tied to the waybill through TagPar, and its NoBazar holds the owner's code
    // negated, -45. IdKamiun stays null.
    QCOMPARE(q.value(1).toInt(), -kOwnerCode);
    QCOMPARE(q.value(2).toString(), kOwner);
    QCOMPARE(q.value(3).toString(), QStringLiteral("03/09/10"));
    QCOMPARE(q.value(4).toString(), QStringLiteral("گلابي"));
    // The typed 1000.5 is stored as 1000 rials.
    QCOMPARE(Money::fromVariant(q.value(5)), rials(1000));
    QVERIFY(q.value(6).isNull());
    // The owner's balance stays zero.
    QCOMPARE(PersonBalance::of(y.booth.db(), kOwnerCode).balance(), Money());
    // The items follow the current waybill; another has none.
    y.run("insert into Barnameh (CodeSaheb, DateR) values (?, ?)", {kOwnerCode, kDate});
    y.booth.waybills->requery();
    // last() makes the newly inserted waybill current.
    y.booth.waybills->last();
    QCOMPARE(y.items->count(), 0);
    y.booth.waybills->locate(QStringLiteral("IdKamiun"), y.load);
    QCOMPARE(y.items->count(), 1);
    QVERIFY(y.rules->deleteCurrent());
    QVERIFY(y.prompter.messages().isEmpty()); // deleted without a question
    QCOMPARE(y.scalar("select count(*) from Kharid").toInt(), 0);
}

void TestBoughtLoads::itemRefusals()
{
    Year y;
    // No produce: dropped without a word.
    y.items->append();
    // A cost with no CodeKala: save fails and leaves edit mode.
    y.items->setValue(QStringLiteral("Cost"), 500);
    QVERIFY(!y.rules->save());
    QVERIFY(y.prompter.messages().isEmpty());
    QVERIFY(!y.items->isEditing());
    // A produce that does not exist is refused at its column and cleared.
    y.items->append();
    y.items->setValue(QStringLiteral("CodeKala"), 999);
    // cellLeft returns flags for the caller: clear asks for the cell to be emptied, pickProduce
    // asks for the produce picker.
    const auto exit = y.rules->cellLeft(QStringLiteral("CodeKala"));
    QVERIFY(exit.clear);
    QCOMPARE(y.prompter.lastText(), SentLoadText::InvalidCode);
    QVERIFY(y.items->value(QStringLiteral("CodeKala")).isNull());
    y.items->setValue(QStringLiteral("CodeKala"), QVariant());
    // An empty code asks for the picker, not for a message.
    QVERIFY(y.rules->cellLeft(QStringLiteral("CodeKala")).pickProduce);
    QCOMPARE(y.scalar("select count(*) from Kharid").toInt(), 0);
}

void TestBoughtLoads::salesPerProduce()
{
    Year y;
    // Apple lines: 100 kg with a 20,000 discount and 50 kg. The pear line has no weight.
    y.sell(kApple, 100, 500000, 20000);
    y.sell(kApple, 50, 250000);
    y.sell(kPear, 0, 30000); // sold without weight
    const auto rows = SalesStatistics::perProduce(y.booth.db(), y.load);
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0].name, QStringLiteral("سيب"));
    QCOMPARE(rows[0].net, 150.0);
    // Gross is (100 + 5) + (50 + 5) = 160.
    QCOMPARE(rows[0].gross, 160.0);
    // Total is 500,000 + 250,000 - 20,000 Takhfif = 730,000, and the average price divides it by
    // 150 kg.
    QCOMPARE(rows[0].total, rials(730000));
    QCOMPARE(Money::fromVariant(rows[0].averagePrice), Money::fromDouble(730000.0 / 150));
    QCOMPARE(rows[1].total, rials(30000));
    // Pear has no net weight, so it has no average price and no division by zero.
    QVERIFY(rows[1].averagePrice.isNull());
}

// Sales of apple and pear against items of apple and plum; costs 100,000 over 200 kg sold.
void TestBoughtLoads::partnershipAgainstItems()
{
    Year y;
    // Apple sells 150 kg at 900,000 with a T2 of 50,000. Pear sells 50 kg at 200,000 with a 10,000
    // discount.
    y.sell(kApple, 150, 900000, 0, 50000);
    y.sell(kPear, 50, 200000, 10000);
    QVERIFY(y.addItem(kApple, 160, 4000)); // 640,000
    QVERIFY(y.addItem(kPlum, 20, 0, 90000));
    // The costs are 60,000 + 30,000 + 10,000 over 200 kg sold, which comes to 500 per kg.
    const auto rows = SalesStatistics::partnership(y.booth.db(), y.load, rials(60000),
                                                   rials(30000), rials(10000), 200);
    // One row per produce in the sales or the items: apple in both, pear sold only, plum bought
    // only.
    QCOMPARE(rows.size(), 3);
    QMap<int, SalesStatistics::Comparison> by;
    for (const auto &r : rows)
        by.insert(r.codeKala, r);
    const auto apple = by.value(kApple), pear = by.value(kPear), plum = by.value(kPlum);
    QCOMPARE(apple.cm, rials(900000));
    // c2m is cm less T2: 900,000 - 50,000.
    QCOMPARE(apple.c2m, rials(850000));
    QCOMPARE(apple.ck, rials(640000));
    QCOMPARE(apple.keraye, rials(75000)); // 150 kg x 500
    // komisiun is cm - ck - the cost share: 900,000 - 640,000 - 75,000 = 185,000.
    QCOMPARE(apple.komisiun, rials(185000));
    QCOMPARE(Money::fromVariant(apple.fk), rials(4000));
    QCOMPARE(pear.nameK, SalesStatistics::NoPurchase);
    // Pear's cm is 200,000 - 10,000 = 190,000. It has no purchase and a share of 50 x 500 =
    // 25,000.
    QCOMPARE(pear.komisiun, rials(190000 - 25000));
    QCOMPARE(plum.nameM, SalesStatistics::NoSale);
    QCOMPARE(plum.nameM, QStringLiteral("\"\"خريد نامعتبر\"\""));
    QVERIFY(plum.fm.isNull());
    // Plum has no sale, so its komisiun is just minus its 90,000 purchase.
    QCOMPARE(plum.komisiun, rials(-90000));
    // Ordered by the sales name, descending.
    for (int i = 1; i < rows.size(); ++i)
        QVERIFY(rows[i - 1].nameM >= rows[i].nameM);
    // Nothing sold: no share of costs, no division by zero.
    const auto none = SalesStatistics::partnership(y.booth.db(), y.load, rials(60000),
                                                   rials(30000), rials(10000), 0);
    QCOMPARE(none.size(), 3);
    for (const auto &r : none)
        QCOMPARE(r.keraye, Money());
}

QTEST_GUILESS_MAIN(TestBoughtLoads)
#include "tst_boughtloads.moc"
