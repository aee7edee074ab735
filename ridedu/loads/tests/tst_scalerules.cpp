/*
 * Tests ScaleRules through a Year fixture that every test builds afresh. The fixture opens the
 * shared booth module on the working date and installs the rules on the scale-line row set, along
 * with the booth's waybill, ledger, purchase and sum row sets. It then makes one waybill current.
 * A line is written by appending to the scale lines, setting fields and calling the rules' save.
 * Afterwards the tests check the row set and read Mizan, ParDar, Kharid and Barnameh directly with
 * SQL. The ScriptedPrompter records every message and hands out queued answers and texts, so
 * delete and move questions are answered before the call that asks them.
 */
#include "boothdata.h"
#include "boothsettings.h"
#include "prompter.h"
#include "rowset.h"
#include "scalerules.h"
#include "scaletext.h"
#include "sqlexec.h"
#include "testyear.h"
#include "vocabulary.h"

#include <QtTest>

namespace
{
// The date the rules' workingDate callback always returns; the receipt's Datec and DateT and the
// by-day date default are compared against it.
const QString kWorkingDate = QStringLiteral("03/09/15");
const QString kOwner = QStringLiteral("حسن كشاورز");
const QString kApple = QStringLiteral("سيب");
const QString kBuyer25 = QStringLiteral("رضا ميوه");
// Produce code inserted into Kala by the fixture and put on every line that line() builds.
constexpr int kAppleCode = 101;

// A year with one waybill current in the shared module and the scale rules hung on its lines.
struct Year {
    // Declared before booth so the test database exists when the constructor connects. Members are
    // destroyed in reverse order, so it also outlives booth.
    TestYear year;
    BoothData booth;
    ScriptedPrompter prompter;
    // Set by install in the constructor; every rules call in the tests goes through it.
    ScaleRules *rules = nullptr;
    // IdKamiun of the waybill made in the constructor; tests that add a second waybill locate back
    // to it.
    int load = 0;
    // The Setup hands the rules the database, the prompter, the fixed working date and the booth's
    // row sets, and install hangs them on booth.scaleLines. Produce 101 and buyer 25 are inserted
    // so the name checks have something to match. The waybill is added last so it is the current
    // load.
    Year()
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
        rules = ScaleRules::install(booth.scaleLines, s);
        run("insert into Kala (CodeKala, Name) values (?, ?)", {kAppleCode, kApple});
        run("insert into Person (NoPerson, NameFamily) values (25, ?)", {kBuyer25});
        load = addWaybill(kWorkingDate);
    }
    // Returns SqlExec's result; some tests ignore it, e.g. when removing a receipt behind the
    // rules' back.
    bool run(const char *sql, const QVariantList &p = {})
    {
        return SqlExec(booth.db()).run(QString::fromUtf8(sql), p);
    }
    QVariant scalar(const char *sql, const QVariantList &p = {})
    {
        return SqlExec(booth.db()).scalar(QString::fromUtf8(sql), p);
    }
    int count(const char *table)
    {
        // The table name is pasted into the SQL text, so only literal table names are passed here.
        return scalar(QByteArray("select count(*) from ").append(table).constData()).toInt();
    }
    // Inserts a waybill with the given Tedad and takes the largest IdKamiun as its key. It then
    // requeries the waybill row set before locating, so the new row is present and becomes the
    // current load for later lines.
    int addWaybill(const QString &date, int tedad = 0)
    {
        run("insert into Barnameh (NameSaheb, DateR, Tedad) values (?, ?, ?)",
            {kOwner, date, tedad});
        const int id = scalar("select max(IdKamiun) from Barnameh").toInt();
        booth.waybills->requery();
        booth.waybills->locate(QStringLiteral("IdKamiun"), id);
        return id;
    }
    // Inserts a Bar row under buyer 25 with the given IdKamiun. Lines refer to it by the negated
    // id: NoBazar -7 for addSentLoad(7).
    void addSentLoad(int id)
    {
        run("insert into Bar (IdKamiun, CodeSaheb, NameSaheb, DateR) values (?, 25, ?, ?)",
            {id, kBuyer25, kWorkingDate});
    }
    RowSet &lines() { return *booth.scaleLines; }
    // A line of 100 WeighK of the fixture produce at the given Cost. Buyer code and name are
    // parameters so tests can make them disagree.
    QVariantMap line(int buyer, const QString &name, qint64 cost)
    {
        return {{QStringLiteral("NoBazar"), buyer},       {QStringLiteral("NameKharidar"), name},
                {QStringLiteral("CodeKala"), kAppleCode}, {QStringLiteral("TypeKala"), kApple},
                {QStringLiteral("WeighK"), 100},          {QStringLiteral("Cost"), cost}};
    }
    // Buyer 12 is the cash buyer here. With cost 150000 and Takhfif 5000, NaghdPar comes out as
    // 145000.
    QVariantMap cashLine(qint64 cost, qint64 takhfif)
    {
        QVariantMap m = line(12, QStringLiteral("خريدار نقدي"), cost);
        m.insert(QStringLiteral("Takhfif"), takhfif);
        return m;
    }
    // Writes each field into the current row and saves through the rules rather than the row set,
    // so their checks and side writes run. QVariantMap iterates in key order, so fields are set
    // alphabetically, not in the order written.
    bool set(const QVariantMap &fields)
    {
        for (auto it = fields.begin(); it != fields.end(); ++it)
            lines().setValue(it.key(), it.value());
        return rules->save();
    }
    // Appends first, so set fills and saves a new line instead of changing the current one.
    bool add(const QVariantMap &fields)
    {
        lines().append();
        return set(fields);
    }
};
} // namespace

// QtTest runs each private slot as a test; a slot ending in _data supplies the rows for the slot
// of the same name without the suffix.
class TestScaleRules : public QObject
{
    Q_OBJECT
private slots:
    void cashBuyerPaysInFull();
    void cashRewrittenNotDuplicated();
    void dateDefault_data();
    void dateDefault();
    void loadDiscount_data();
    void loadDiscount();
    void refusals_data();
    void refusals();
    void sentLoadMirror();
    void labourSums();
    void deleteAllKeepsWaybill();
    void failedSaveLeavesNoOrphan();
    void insideWindowTransaction();
    void deleteLine();
    void moveLine();
    void memory();
    void settledAndPiecesWarnings();
    void sellRemainder();
    void roundAmount_data();
    void roundAmount();
};

// A cash line gets NaghdPar = Cost − Takhfif (150000 − 5000 = 145000) and one ParDar receipt. The
// receipt's Auto equals the line's TagPar, and it carries person 12, the ScaleCash type, the cash
// box account and the working date twice. Moving the line to buyer 25 then clears the cash and
// resets TagPar to -1.
void TestScaleRules::cashBuyerPaysInFull()
{
    Year y;
    QVERIFY(y.add(y.cashLine(150000, 5000)));
    RowSet &l = y.lines();
    QCOMPARE(l.money("NaghdPar"), Money::fromRials(145000));
    QCOMPARE(y.count("ParDar"), 1);
    QSqlQuery q =
        SqlExec(y.booth.db())
            .select(QStringLiteral(
                "select Auto, NoPerson, TypePar, Bes, HesabNo, Datec, DateT from ParDar"));
    QVERIFY(q.next());
    QCOMPARE(l.integer("TagPar"), q.value(0).toInt());
    QCOMPARE(q.value(1).toInt(), 12);
    QCOMPARE(q.value(2).toString(), Vocab::TypePar::ScaleCash);
    QCOMPARE(Money::fromVariant(q.value(3)), Money::fromRials(145000));
    QCOMPARE(q.value(4).toInt(), Vocab::Code::CashBoxAccount);
    QCOMPARE(q.value(5).toString(), kWorkingDate);
    QCOMPARE(q.value(6).toString(), kWorkingDate);

    // The line leaves the cash buyer: its cash and receipt go.
    QVERIFY(y.set({{QStringLiteral("NoBazar"), 25}, {QStringLiteral("NameKharidar"), kBuyer25}}));
    QCOMPARE(l.money("NaghdPar"), Money());
    QCOMPARE(l.integer("TagPar"), -1);
    QCOMPARE(y.count("ParDar"), 0);
    // After that edit, previousBuyer still reports the cash buyer the line had before.
    QCOMPARE(y.rules->previousBuyer().toInt(), 12);
}

// For an ordinary buyer an explicit NaghdPar opens a receipt under that buyer. Changing the amount
// rewrites the same receipt, keeping the same Auto and a count of one.
void TestScaleRules::cashRewrittenNotDuplicated()
{
    Year y;
    QVariantMap m = y.line(25, kBuyer25, 100000);
    m.insert(QStringLiteral("NaghdPar"), 20000);
    QVERIFY(y.add(m));
    const int receipt = y.lines().integer("TagPar");
    QVERIFY(y.set({{QStringLiteral("NaghdPar"), 30000}}));
    QCOMPARE(y.count("ParDar"), 1);
    QCOMPARE(y.lines().integer("TagPar"), receipt);
    QCOMPARE(Money::fromVariant(y.scalar("select Bes from ParDar")), Money::fromRials(30000));
    QCOMPARE(y.scalar("select NoPerson from ParDar").toInt(), 25);

    // A receipt removed elsewhere: the line is saved and keeps its link.
    y.run("delete from ParDar");
    // Once the receipt is deleted, the save still succeeds with ReceiptMissing, and no new receipt
    // is made.
    QVERIFY(y.set({{QStringLiteral("NaghdPar"), 40000}}));
    QCOMPARE(y.prompter.lastText(), ScaleText::ReceiptMissing);
    QCOMPARE(y.lines().integer("TagPar"), receipt);
    QCOMPARE(y.count("ParDar"), 0);
}

// Without a date, or with only the blank mask, DateR takes the working date, or the load's DateR
// when setDateByLoad is on; a typed date is always kept.
void TestScaleRules::dateDefault_data()
{
    QTest::addColumn<bool>("byLoad");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::newRow("by day") << false << QString() << kWorkingDate;
    QTest::newRow("by day, blank box") << false << QStringLiteral("  /  /  ") << kWorkingDate;
    // The blank mask counts as no date, so the load's 03/09/10 is used.
    QTest::newRow("by load") << true << QStringLiteral("  /  /  ") << QStringLiteral("03/09/10");
    QTest::newRow("typed") << true << QStringLiteral("03/09/12") << QStringLiteral("03/09/12");
}

void TestScaleRules::dateDefault()
{
    QFETCH(bool, byLoad);
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    Year y;
    // Gives every waybill a date unlike kWorkingDate, so the two defaults can be told apart.
    y.run("update Barnameh set DateR = '03/09/10'");
    y.rules->setDateByLoad(byLoad);
    QVariantMap m = y.line(25, kBuyer25, 1000);
    // A null typed value leaves DateR out of the map altogether, unlike the blank-mask row.
    if (!typed.isNull())
        m.insert(QStringLiteral("DateR"), typed);
    QVERIFY(y.add(m));
    QCOMPARE(y.lines().text("DateR"), saved);
}

// T2 follows Takhfif when left at 0, keeps its own value when one is given, and stays 0 when there
// is no discount.
void TestScaleRules::loadDiscount_data()
{
    QTest::addColumn<int>("takhfif");
    QTest::addColumn<int>("t2");
    QTest::addColumn<int>("savedT2");
    QTest::newRow("follows discount") << 3000 << 0 << 3000;
    QTest::newRow("set apart") << 3000 << 1000 << 1000;
    QTest::newRow("none") << 0 << 0 << 0;
}

void TestScaleRules::loadDiscount()
{
    QFETCH(int, takhfif);
    QFETCH(int, t2);
    QFETCH(int, savedT2);
    Year y;
    QVariantMap m = y.line(25, kBuyer25, 100000);
    m.insert(QStringLiteral("Takhfif"), takhfif);
    m.insert(QStringLiteral("T2"), t2);
    QVERIFY(y.add(m));
    QCOMPARE(y.lines().money("T2"), Money::fromRials(savedT2));
}

// Each row spoils one field of an otherwise valid cash line, and the save must be refused.
void TestScaleRules::refusals_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("message");
    QTest::newRow("no produce") << "CodeKala" << QVariant() << ScaleText::EnterProduceCode;
    QTest::newRow("produce name") << "TypeKala" << QVariant(QStringLiteral("گلابي"))
                                  << ScaleText::ProduceNameMismatch;
    QTest::newRow("buyer name") << "NameKharidar" << QVariant(QStringLiteral("ديگري"))
                                << ScaleText::BuyerNameMismatch;
    QTest::newRow("no sent load") << "NoBazar" << QVariant(-9) << ScaleText::InvalidCode;
    // An empty message means no prompter text is compared for this row.
    QTest::newRow("bad date") << "DateR" << QVariant(QStringLiteral("03/13/01")) << QString();
    // 99,999,999,999,999 a kilogram on 100 kg leaves the money range: refused, never capped.
    QTest::newRow("price past the range")
        << "Fi" << QVariant(qint64(99'999'999'999'999LL)) << ScaleText::AmountTooLarge;
    QTest::newRow("negative net weight") << "WeighK" << QVariant(-490) << ScaleText::NegativeWeight;
    QTest::newRow("negative gross weight")
        << "WeighZ" << QVariant(-500) << ScaleText::NegativeWeight;
    QTest::newRow("negative count") << "Amount" << QVariant(-3) << ScaleText::NegativeCount;
}

// A refused save leaves the row in edit for correction. No line, receipt or purchase row is
// written, even though the base is a cash line that would otherwise write a receipt.
void TestScaleRules::refusals()
{
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    QFETCH(QString, message);
    Year y;
    QVariantMap m = y.cashLine(150000, 0);
    m.insert(field, value);
    QVERIFY(!y.add(m));
    QVERIFY(y.lines().isEditing());
    if (!message.isEmpty())
        QCOMPARE(y.prompter.lastText(), message);
    QCOMPARE(y.count("Mizan"), 0);
    QCOMPARE(y.count("ParDar"), 0);
    QCOMPARE(y.count("Kharid"), 0);
}

void TestScaleRules::sentLoadMirror()
{
    Year y;
    y.addSentLoad(7);
    QVariantMap m = y.line(-7, QStringLiteral("به ماشين"), 80000);
    m.insert(QStringLiteral("Amount"), 10.5);
    m.insert(QStringLiteral("NaghdPar"), 5000);
    QVERIFY(y.add(m));
    QVERIFY(y.prompter.texts().contains(ScaleText::NoCashOnSentLoad));
    QCOMPARE(y.lines().money("NaghdPar"), Money());
    QCOMPARE(y.count("ParDar"), 0);
    QCOMPARE(y.count("Kharid"), 1);
    QSqlQuery q =
        SqlExec(y.booth.db())
            .select(QStringLiteral(
                "select Auto, IdKamiun, NoBazar, NameKharidar, Amount, Cost, DateR from Kharid"));
    QVERIFY(q.next());
    QCOMPARE(y.lines().text("TypeForosh"), q.value(0).toString());
    QCOMPARE(q.value(1).toInt(), 7);
    QCOMPARE(q.value(2).toInt(), -1);
    QCOMPARE(q.value(3).toString(), (ScaleText::FromBooth + kOwner + ")").left(30));
    QCOMPARE(q.value(4).toInt(), 10); // half to even
    QCOMPARE(Money::fromVariant(q.value(5)), Money::fromRials(80000));

    // Editing the Cost rewrites the same Kharid row rather than adding one.
    QVERIFY(y.set({{QStringLiteral("Cost"), 90000}}));
    QCOMPARE(y.count("Kharid"), 1);
    QCOMPARE(Money::fromVariant(y.scalar("select Cost from Kharid")), Money::fromRials(90000));

    // A sent-load line cannot become an ordinary sale in place.
    QVERIFY(!y.set({{QStringLiteral("NoBazar"), 25}, {QStringLiteral("NameKharidar"), kBuyer25}}));
    // The refusal also abandons the edit: the row leaves editing and NoBazar is back at -7.
    QCOMPARE(y.prompter.lastText(), ScaleText::DeleteThenRetype);
    QVERIFY(!y.lines().isEditing());
    QCOMPARE(y.lines().integer("NoBazar"), -7);
}

// Three lines at Cost 1000, Takhfif 100 and KarGar 500, -300, 200. Expected sums: g 700 = 500 +
// 200, S 2700 = 3 × 1000 − 300, t2 300 = 3 × 100, SumSafi 2400 = 2700 − 300.
void TestScaleRules::labourSums()
{
    Year y;
    QVariantMap m = y.line(25, kBuyer25, 1000);
    // m is reused, so each pass changes only KarGar and Takhfif and appends a new line.
    for (int labour : {500, -300, 200}) {
        m.insert(QStringLiteral("KarGar"), labour);
        m.insert(QStringLiteral("Takhfif"), 100);
        QVERIFY(y.add(m));
    }
    RowSet &sums = *y.booth.loadSums;
    QCOMPARE(sums.money("g"), Money::fromRials(700));
    QCOMPARE(sums.money("S"), Money::fromRials(2700));
    QCOMPARE(sums.money("t2"), Money::fromRials(300));
    QCOMPARE(sums.money("SumSafi"), Money::fromRials(2400));
}

// The current load gets a cash line and a sent-load line, and a second waybill gets one cash line.
// deleteAll on the first load is refused when answered No. When answered Yes it empties that
// load's lines, its Kharid mirror and its receipt, but leaves both waybills.
void TestScaleRules::deleteAllKeepsWaybill()
{
    Year y;
    y.addSentLoad(7);
    QVERIFY(y.add(y.cashLine(150000, 0)));
    QVERIFY(y.add(y.line(-7, QStringLiteral("به ماشين"), 8000)));
    // addWaybill makes the new waybill current, so the next cash line belongs to it.
    const int other = y.addWaybill(kWorkingDate);
    QVERIFY(y.add(y.cashLine(1000, 0)));
    // Back on the first load before deleting.
    y.booth.waybills->locate(QStringLiteral("IdKamiun"), y.load);

    y.prompter.queueAnswer(Prompter::No);
    QVERIFY(!y.rules->deleteAll());
    QCOMPARE(y.count("Mizan"), 3);
    y.prompter.queueAnswer(Prompter::Yes);
    QVERIFY(y.rules->deleteAll());
    QCOMPARE(y.prompter.messages().last().title, ScaleText::DeleteTitle);
    QCOMPARE(y.lines().count(), 0);
    QCOMPARE(y.count("Barnameh"), 2);
    QCOMPARE(y.count("Kharid"), 0);
    // The other load keeps its line and its receipt.
    QCOMPARE(y.scalar("select count(*) from Mizan where IdKamiun = ?", {other}).toInt(), 1);
    QCOMPARE(y.count("ParDar"), 1);
}

void TestScaleRules::failedSaveLeavesNoOrphan()
{
    Year y;
    y.addSentLoad(7);
    // A truck number longer than the column: the store refuses the line itself.
    QVariantMap m = y.cashLine(150000, 0);
    m.insert(QStringLiteral("NoMachin"), QStringLiteral("12345678901"));
    QVERIFY(!y.add(m));
    QVERIFY(y.lines().isEditing());
    QCOMPARE(y.count("ParDar"), 0);
    // TagPar may still be unset or -1, but it never points at a receipt.
    QVERIFY(y.lines().integer("TagPar") <= 0);
    // Correcting the field and saving again writes exactly one receipt, linked from TagPar.
    QVERIFY(y.set({{QStringLiteral("NoMachin"), QStringLiteral("1234")}}));
    QCOMPARE(y.count("ParDar"), 1);
    QCOMPARE(y.lines().integer("TagPar"), y.scalar("select Auto from ParDar").toInt());

    // The same failure on a sent-load line leaves no Kharid row and an empty TypeForosh. cancel
    // then drops the row, leaving only the corrected cash line.
    QVariantMap s = y.line(-7, QStringLiteral("به ماشين"), 8000);
    s.insert(QStringLiteral("NoMachin"), QStringLiteral("12345678901"));
    QVERIFY(!y.add(s));
    QCOMPARE(y.count("Kharid"), 0);
    QVERIFY(y.lines().text("TypeForosh").isEmpty());
    y.lines().cancel();
    QCOMPARE(y.count("Mizan"), 1);

    // Moving off a refused line posts it on the way; nothing is left written or open either.
    QVERIFY(y.add(y.line(25, kBuyer25, 1000)));
    QVariantMap c = y.cashLine(5000, 0);
    c.insert(QStringLiteral("NoMachin"), QStringLiteral("12345678901"));
    // Fields are set without saving, so the post happens only when first() moves off the row.
    y.lines().append();
    for (auto it = c.begin(); it != c.end(); ++it)
        y.lines().setValue(it.key(), it.value());
    // first() returns false because that post fails; the receipt count stays at the earlier one.
    QVERIFY(!y.lines().first());
    QCOMPARE(y.count("ParDar"), 1);
    QVERIFY(!Transactions::isOpen(y.booth.db()));
}

// A save made while a caller's transaction is open neither commits nor closes it, so rolling back
// removes both the line and its receipt.
void TestScaleRules::insideWindowTransaction()
{
    Year y;
    QSqlDatabase db = y.booth.db();
    QVERIFY(Transactions::begin(db));
    QVERIFY(y.add(y.cashLine(1000, 0)));
    QVERIFY(Transactions::isOpen(db)); // the window that opened it closes it
    QVERIFY(Transactions::rollback(db));
    QCOMPARE(y.count("ParDar"), 0);
    QCOMPARE(y.count("Mizan"), 0);
}

// Deletion per kind of line: a sent-load line goes with its Kharid row, and a cash line with its
// receipt. A cash line whose receipt is already gone is not deleted, and an ordinary line goes
// alone.
void TestScaleRules::deleteLine()
{
    Year y;
    y.addSentLoad(7);
    QVERIFY(y.add(y.line(-7, QStringLiteral("به ماشين"), 8000)));
    // The queued Yes answers the question asked first, checked below as message 0.
    y.prompter.queueAnswer(Prompter::Yes);
    QVERIFY(y.rules->deleteLine());
    QCOMPARE(y.prompter.messages().at(0).title, ScaleText::DeleteTitle);
    QCOMPARE(y.prompter.messages().at(0).text, ScaleText::DeleteSentLoadLineQuestion);
    QCOMPARE(y.prompter.lastText(), ScaleText::LineAndSentLoadDeleted);
    QCOMPARE(y.count("Kharid"), 0);
    QCOMPARE(y.count("Mizan"), 0);

    QVERIFY(y.add(y.cashLine(150000, 0)));
    y.prompter.queueAnswer(Prompter::Yes);
    QVERIFY(y.rules->deleteLine());
    QCOMPARE(y.prompter.lastText(), ScaleText::LineAndCashDeleted);
    QCOMPARE(y.count("ParDar"), 0);

    // A receipt gone elsewhere: nothing is deleted.
    QVERIFY(y.add(y.cashLine(150000, 0)));
    // The receipt is removed outside the rules before the delete is tried.
    y.run("delete from ParDar");
    y.prompter.queueAnswer(Prompter::Yes);
    QVERIFY(!y.rules->deleteLine());
    QCOMPARE(y.prompter.lastText(), ScaleText::EditThenDelete);
    QCOMPARE(y.count("Mizan"), 1);

    // The Mizan count of 1 afterwards is the cash line left behind by the refused delete.
    QVERIFY(y.add(y.line(25, kBuyer25, 1000)));
    y.prompter.queueAnswer(Prompter::Yes);
    QVERIFY(y.rules->deleteLine());
    QCOMPARE(y.prompter.lastText(), ScaleText::LineDeleted);
    QCOMPARE(y.count("Mizan"), 1);
}

// moveLine reads the target load's id from the prompter's queued text. A non-number gives
// MoveInvalid and an unknown id gives MoveNoSuchLoad. A valid id asks a question naming the
// target's owner and date, then moves the line there.
void TestScaleRules::moveLine()
{
    Year y;
    const int first = y.load;
    // addWaybill leaves target current, hence the locate back to first.
    const int target = y.addWaybill(QStringLiteral("03/09/14"));
    y.booth.waybills->locate(QStringLiteral("IdKamiun"), first);
    QVERIFY(y.add(y.line(25, kBuyer25, 1000)));

    y.prompter.queueText(QStringLiteral("abc"));
    QVERIFY(!y.rules->moveLine());
    QCOMPARE(y.prompter.lastText(), ScaleText::MoveInvalid);
    y.prompter.queueText(QStringLiteral("999"));
    QVERIFY(!y.rules->moveLine());
    QCOMPARE(y.prompter.lastText(), ScaleText::MoveNoSuchLoad);

    // Cleared so the successful move's messages start at index 0.
    y.prompter.clear();
    y.prompter.queueText(QString::number(target));
    QVERIFY(y.rules->moveLine());
    QCOMPARE(y.prompter.messages().at(0).title, ScaleText::MoveTitle);
    QCOMPARE(y.prompter.messages().at(1).text,
             ScaleText::MoveQuestionStart + kOwner + ScaleText::MoveQuestionDate +
                 QStringLiteral("03/09/14") + ScaleText::MoveQuestionEnd);
    QCOMPARE(y.lines().count(), 0);
    QCOMPARE(y.scalar("select IdKamiun from Mizan").toInt(), target);
}

// The rules remember the last produce and price from saved lines, but not a cash buyer's price.
// previousBuyer is set only when an existing line is edited.
void TestScaleRules::memory()
{
    Year y;
    QVariantMap m = y.line(25, kBuyer25, 1000);
    m.insert(QStringLiteral("Fi"), 700);
    QVERIFY(y.add(m));
    QVariantMap cash = y.cashLine(1000, 0);
    cash.insert(QStringLiteral("Fi"), 900);
    QVERIFY(y.add(cash));
    QCOMPARE(y.rules->lastProduce().toInt(), kAppleCode);
    QCOMPARE(y.rules->lastPrice().toInt(), 700);  // the cash buyer's price is not remembered
    QVERIFY(!y.rules->previousBuyer().isValid()); // inserts leave it alone
    // Editing a stored line records its buyer as previousBuyer.
    y.lines().first();
    y.lines().edit();
    QCOMPARE(y.rules->previousBuyer().toInt(), 25);
    y.lines().cancel();

    // Showing a load takes the memory from its last line.
    y.rules->setWindowOpen(true);
    QCOMPARE(y.rules->lastPrice().toInt(), 900);
}

// The load gets SumForosh 5000 and Tedad 10, and the window is marked open. An 11-piece line then
// raises SettledWarning twice, and finally PiecesOver as a critical message. With the window
// marked closed, a further save raises nothing.
void TestScaleRules::settledAndPiecesWarnings()
{
    Year y;
    y.run("update Barnameh set SumForosh = 5000, Tedad = 10 where IdKamiun = ?", {y.load});
    // Requeried so the row set sees the values written by SQL.
    y.booth.waybills->requery();
    y.rules->setWindowOpen(true);
    QVariantMap m = y.line(25, kBuyer25, 1000);
    m.insert(QStringLiteral("Amount"), 11);
    QVERIFY(y.add(m));
    const QStringList texts = y.prompter.texts();
    QCOMPARE(texts.count(ScaleText::SettledWarning), 2); // new line and save
    QCOMPARE(texts.last(), ScaleText::PiecesOver);
    QCOMPARE(y.prompter.messages().last().icon, Prompter::Icon::Critical);

    y.prompter.clear();
    y.rules->setWindowOpen(false);
    QVERIFY(y.set({{QStringLiteral("Amount"), 12}}));
    QVERIFY(y.prompter.texts().isEmpty());
}

// Load: Tedad 10, WeighC 520, WeighM 500. After one line of Amount 4, WeighZ 210 and WeighK 100,
// sellRemainder on a new line fills Amount 6 = 10 − 4, WeighZ 310 = 520 − 210 and WeighK 400 = 500
// − 100.
void TestScaleRules::sellRemainder()
{
    Year y;
    y.run("update Barnameh set Tedad = 10, WeighC = 520, WeighM = 500 where IdKamiun = ?",
          {y.load});
    y.booth.waybills->requery();
    QVariantMap m = y.line(25, kBuyer25, 1000);
    m.insert(QStringLiteral("Amount"), 4);
    m.insert(QStringLiteral("WeighZ"), 210);
    QVERIFY(y.add(m));
    QVERIFY(!y.rules->sellRemainder()); // only on a new line
    y.lines().append();
    QVERIFY(y.rules->sellRemainder());
    QCOMPARE(y.lines().number("Amount"), 6.0);
    QCOMPARE(y.lines().number("WeighZ"), 310.0);
    QCOMPARE(y.lines().number("WeighK"), 400.0);
}

// Fi 1234 × WeighK 101 gives the Cost 124634. With toman off it comes out as 125000, with it on as
// 124600.
void TestScaleRules::roundAmount_data()
{
    QTest::addColumn<bool>("toman");
    QTest::addColumn<qint64>("cost");
    QTest::newRow("rials") << false << qint64(125000);
    QTest::newRow("toman") << true << qint64(124600);
}

void TestScaleRules::roundAmount()
{
    QFETCH(bool, toman);
    QFETCH(qint64, cost);
    Year y;
    // The flag is written through save before the line is filled.
    BoothSettings s = BoothSettings::load();
    s.toman = toman;
    s.save();
    y.lines().append();
    // On a fresh empty line there is nothing to round, and the call returns false.
    QVERIFY(!y.rules->roundAmount());
    y.lines().setValue(QStringLiteral("Fi"), 1234);
    y.lines().setValue(QStringLiteral("WeighK"), 101);
    y.lines().setValue(QStringLiteral("Cost"), 124634);
    QVERIFY(y.rules->roundAmount());
    QCOMPARE(y.lines().money("Cost"), Money::fromRials(cost));
}

// No widgets are used, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestScaleRules)
#include "tst_scalerules.moc"
