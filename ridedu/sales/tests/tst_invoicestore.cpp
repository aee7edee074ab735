/*
 * Tests InvoiceStore against a fresh SalesYear database built for each test. The store turns an
 * InvoiceDraft into Mizan lines that share one NoPage number. Cash paid on a line becomes a ParDar
 * receipt that is linked back through TagPar. A refused line rolls the whole save back. The tests
 * also cover numbering across two connections, recall and re-save, deletion, per-line checks that
 * write nothing, and the number-box choice made by chooseNumber.
 */
#include "invoicestore.h"
#include "personbalance.h"
#include "salestestyear.h"
#include "salestext.h"
#include "saletotals.h"
#include "scaletext.h"
#include "vocabulary.h"

#include <QThread>
#include <QtTest>

namespace
{
// Passed to save, checkLine and finishLine as their day argument, so every stamp in these tests is
// the fixed SalesYear::Day.
QString day()
{
    return SalesYear::Day;
}

// Fields are keyed by Mizan column names, and Cost is derived as qRound64(weighK * fi), for
// example 10 × 20000 = 200000. ownComment stays outside fields so the store can combine it with
// the draft's remark.
InvoiceLine invoiceLine(int load, int code, const QString &produce, double weighK, qint64 fi,
                        const QString &comment = QString())
{
    InvoiceLine l;
    l.fields = {{"IdKamiun", load}, {"CodeKala", code}, {"TypeKala", produce},
                {"WeighK", weighK}, {"Fi", fi},         {"Cost", qRound64(weighK * fi)}};
    l.ownComment = comment;
    return l;
}

// One buyer, three produces from two loads.
InvoiceDraft threeProduces(const SalesYear &y, int buyer, const QString &name)
{
    InvoiceDraft d;
    d.buyer = buyer;
    d.buyerName = name;
    d.date = SalesYear::Day;
    // The line costs are apple 10 × 20000 = 200000, grape 5 × 30000 = 150000 and pear 8 × 25000 =
    // 200000, for a total of 550000. The first two lines share loads[0], so the invoice spans two
    // distinct loads.
    d.lines << invoiceLine(y.loads[0], SalesYear::AppleCode, SalesYear::Apple, 10, 20000)
            << invoiceLine(y.loads[0], SalesYear::GrapeCode, SalesYear::Grape, 5, 30000)
            << invoiceLine(y.loads[1], SalesYear::PearCode, SalesYear::Pear, 8, 25000);
    return d;
}
} // namespace

// Every slot builds its own SalesYear, so no test sees rows left by another.
class TestInvoiceStore : public QObject
{
    Q_OBJECT
private slots:
    void savedWhole();
    void cashBuyerEveryLinePaid();
    void refusedLineWritesNothing();
    void buyerChangedFromCash();
    void abandonedLeavesNothing();
    void twoDesksTwoNumbers();
    void secondDeskWaitsForTheFirst();
    void remarkStampedOnce();
    void recalledKeepsItsDate();
    void deletedLinesAndNumbers();
    void checkLineKeepsNothing();
    void otherDeskMeanwhile();
    void numberBox_data();
    void numberBox();
};

void TestInvoiceStore::savedWhole()
{
    SalesYear y;
    QCOMPARE(InvoiceStore::nextNumber(y.db()), 1);
    InvoiceDraft d = threeProduces(y, 25, SalesYear::Buyer25);
    // Only the grape line carries cash, so exactly one ParDar receipt is expected, and its Auto
    // must equal that line's TagPar.
    d.lines[1].fields.insert("NaghdPar", 50000);
    // A negative KarGar of -2000 raises the charge by 2000. The expected charge is 200000 + 150000
    // + 200000 + 2000 = 552000, and the balance is 552000 - 50000 = 502000.
    d.lines[2].fields.insert("KarGar", -2000);
    const InvoiceStore::Result r = InvoiceStore::save(y.db(), d, day);
    QVERIFY(r.ok);
    QCOMPARE(r.number, 1);
    QCOMPARE(y.scalar("select count(*) from Mizan where NoPage = 1 and NoBazar = 25 and "
                      "NameKharidar = ? and DateR = ?",
                      {SalesYear::Buyer25, SalesYear::Day})
                 .toInt(),
             3);
    QCOMPARE(y.scalar("select count(distinct IdKamiun) from Mizan").toInt(), 2);
    QCOMPARE(y.count("ParDar"), 1);
    QCOMPARE(
        y.scalar("select TagPar from Mizan where CodeKala = ?", {SalesYear::GrapeCode}).toInt(),
        y.scalar("select Auto from ParDar").toInt());
    QCOMPARE(y.scalar("select TypePar from ParDar").toString(), Vocab::TypePar::ScaleCash);
    // The buyer owes the invoice total less the cash he paid.
    const SaleTotals t = SaleTotals::ofInvoice(y.db(), 1);
    QCOMPARE(t.charged(), Money::fromRials(200000 + 150000 + 200000 + 2000));
    QCOMPARE(PersonBalance::of(y.db(), 25).balance(), t.charged() - Money::fromRials(50000));
    QCOMPARE(InvoiceStore::nextNumber(y.db()), 2);
}

void TestInvoiceStore::cashBuyerEveryLinePaid()
{
    SalesYear y;
    InvoiceDraft d = threeProduces(y, 12, SalesYear::CashName);
    // For buyer 12, the cash buyer, every line is paid in full less its discount. Apple pays
    // 200000 - 1000 = 199000, each line gets its own receipt, and the balance ends at zero.
    d.lines[0].fields.insert("Takhfif", 1000);
    QVERIFY(InvoiceStore::save(y.db(), d, day).ok);
    QCOMPARE(y.count("ParDar"), 3);
    QCOMPARE(y.scalar("select count(*) from Mizan where NaghdPar = Cost - Takhfif and TagPar > 0")
                 .toInt(),
             3);
    QCOMPARE(PersonBalance::of(y.db(), 12).balance(), Money());
}

// Lines typed for the cash buyer, then the header changed to a credit buyer: their cash goes,
// and no receipt is written for him.
void TestInvoiceStore::buyerChangedFromCash()
{
    SalesYear y;
    InvoiceDraft d = threeProduces(y, 12, SalesYear::CashName);
    for (int i = 0; i < d.lines.size(); ++i)
        d.lines[i].fields = InvoiceStore::checkLine(y.db(), d, i, day).lines.value(0);
    QCOMPARE(Money::fromVariant(d.lines[0].fields.value("NaghdPar")), Money::fromRials(200000));
    d.lines[1].fields.insert("NaghdPar", 1000); // typed apart: kept
    // Switching to credit buyer 25 drops the rule-filled cash but keeps the 1000 typed by hand.
    // That leaves one receipt and a NaghdPar total of 1000.
    QVERIFY(d.setBuyer(25, SalesYear::Buyer25));
    QVERIFY(InvoiceStore::save(y.db(), d, day).ok);
    QCOMPARE(y.count("ParDar"), 1);
    QCOMPARE(y.scalar("select sum(NaghdPar) from Mizan").toDouble(), 1000.0);
}

// A line the rules refuse takes the whole invoice back: no line, no receipt, no number.
void TestInvoiceStore::refusedLineWritesNothing()
{
    SalesYear y;
    InvoiceDraft d = threeProduces(y, 12, SalesYear::CashName);
    // The pear code paired with the apple name is refused. failedLine is the zero-based index 2,
    // and nothing is committed, not even the invoice number.
    d.lines[2].fields.insert("TypeKala", SalesYear::Apple); // not the name of its code
    const InvoiceStore::Result r = InvoiceStore::save(y.db(), d, day);
    QVERIFY(!r.ok);
    QCOMPARE(r.failedLine, 2);
    QCOMPARE(r.messages.last().text, ScaleText::ProduceNameMismatch);
    QCOMPARE(y.count("Mizan"), 0);
    QCOMPARE(y.count("ParDar"), 0);
    QCOMPARE(InvoiceStore::nextNumber(y.db()), 1);
}

void TestInvoiceStore::abandonedLeavesNothing()
{
    SalesYear y;
    QVERIFY(InvoiceStore::save(y.db(), threeProduces(y, 25, SalesYear::Buyer25), day).ok);
    // The next invoice is typed, checked line by line and abandoned.
    InvoiceDraft next = threeProduces(y, 12, SalesYear::CashName);
    for (int i = 0; i < next.lines.size(); ++i)
        QVERIFY(InvoiceStore::checkLine(y.db(), next, i, day).ok);
    QCOMPARE(y.count("Mizan"), 3);
    QCOMPARE(y.count("ParDar"), 0);
    QCOMPARE(InvoiceStore::nextNumber(y.db()), 2);
}

// Two desks open a new invoice each and save: each invoice has a number of its own.
void TestInvoiceStore::twoDesksTwoNumbers()
{
    SalesYear y;
    BoothData other;
    // A second BoothData on the same year connection stands in for another desk, with its own
    // database handle.
    QVERIFY(other.connectTo(y.year.connection()));
    QCOMPARE(InvoiceStore::nextNumber(other.db()), InvoiceStore::nextNumber(y.db()));
    InvoiceDraft here = threeProduces(y, 25, SalesYear::Buyer25);
    InvoiceDraft there = threeProduces(y, 26, SalesYear::Buyer26);
    // Both desks showed the same next number; the other desk saves first.
    const InvoiceStore::Result second = InvoiceStore::save(other.db(), there, day);
    QVERIFY(second.ok);
    const InvoiceStore::Result first = InvoiceStore::save(y.db(), here, day);
    QVERIFY(first.ok);
    QVERIFY(first.number != second.number);
    QCOMPARE(y.scalar("select count(distinct NoBazar) from Mizan where NoPage = ?", {first.number})
                 .toInt(),
             1);
    QCOMPARE(y.scalar("select count(distinct NoBazar) from Mizan where NoPage = ?", {second.number})
                 .toInt(),
             1);
}

// The other desk is in the middle of saving invoice 1 (its writer lock held, its line written,
// not yet committed) when this desk saves: this desk's save waits for it and takes number 2.
void TestInvoiceStore::secondDeskWaitsForTheFirst()
{
    SalesYear y;
    QSqlDatabase db = y.db();
    // This connection holds an open transaction with an uncommitted line for buyer 26 under NoPage
    // 1, the way a desk looks in the middle of a save.
    QVERIFY(Transactions::begin(db));
    QVERIFY(y.run("insert into Mizan (NoPage, NoBazar, NameKharidar, CodeKala, TypeKala, DateR) "
                  "values (1, 26, ?, ?, ?, ?)",
                  {SalesYear::Buyer26, SalesYear::AppleCode, SalesYear::Apple, SalesYear::Day}));
    const ConnectionString year = y.year.connection();
    const InvoiceDraft here = threeProduces(y, 25, SalesYear::Buyer25);
    InvoiceStore::Result result;
    // The lambda captures result, year and here by reference. This is sound only because wait()
    // below returns before they go out of scope.
    std::unique_ptr<QThread> desk(QThread::create([&] {
        BoothData other;
        if (other.connectTo(year))
            result = InvoiceStore::save(other.db(), here, day);
    }));
    desk->start();
    // The commit runs after the thread has started. Getting number 2, with page 1 still holding
    // one buyer, shows the thread's save did not take number 1 alongside the pending line.
    QVERIFY(Transactions::commit(db));
    QVERIFY(desk->wait(60000));
    QVERIFY(result.ok);
    QCOMPARE(result.number, 2);
    QCOMPARE(y.scalar("select count(distinct NoBazar) from Mizan where NoPage = 1").toInt(), 1);
}

void TestInvoiceStore::remarkStampedOnce()
{
    SalesYear y;
    InvoiceDraft d = threeProduces(y, 25, SalesYear::Buyer25);
    d.lines[0].ownComment = QStringLiteral("جعبه");
    d.remark = QStringLiteral("احمد");
    InvoiceStore::Result r = InvoiceStore::save(y.db(), d, day);
    QVERIFY(r.ok);
    // Saved again, as F5 and the close do.
    InvoiceDraft again = InvoiceStore::recall(y.db(), r.number);
    again.remark = d.remark;
    for (InvoiceLine &l : again.lines)
        l.ownComment = d.lines.at(&l - again.lines.data()).ownComment;
    // Saving twice more must not repeat the remark. The stored Comment is the own comment followed
    // by the remark, or just the remark when the line has none.
    QVERIFY(InvoiceStore::save(y.db(), again, day).ok);
    QVERIFY(InvoiceStore::save(y.db(), again, day).ok);
    QCOMPARE(
        y.scalar("select Comment from Mizan where CodeKala = ?", {SalesYear::AppleCode}).toString(),
        QStringLiteral("جعبه احمد"));
    QCOMPARE(
        y.scalar("select Comment from Mizan where CodeKala = ?", {SalesYear::PearCode}).toString(),
        QStringLiteral("احمد"));
    // Sixty characters plus "y" come back as 50 characters, so the stored comment is cut to that
    // length here.
    QCOMPARE(InvoiceDraft::storedComment(QString(60, QChar('x')), QStringLiteral("y")).size(), 50);
}

void TestInvoiceStore::recalledKeepsItsDate()
{
    SalesYear y;
    InvoiceDraft d = threeProduces(y, 25, SalesYear::Buyer25);
    // The draft's date, not the day argument, is what stamps the lines.
    d.date = SalesYear::Yesterday;
    const int number = InvoiceStore::save(y.db(), d, day).number;
    InvoiceDraft recalled = InvoiceStore::recall(y.db(), number);
    QCOMPARE(recalled.buyer.toInt(), 25);
    QCOMPARE(recalled.date, SalesYear::Yesterday);
    QVERIFY(recalled.remark.isEmpty());
    // A line added to the recalled invoice takes its date; the others keep theirs.
    recalled.date = SalesYear::Day;
    // Only the new line takes the draft's current date. The three recalled lines stay at Yesterday
    // unless dateChanged is set, as it is further down.
    recalled.lines << invoiceLine(y.loads[1], SalesYear::PearCode, SalesYear::Pear, 1, 1000);
    QVERIFY(InvoiceStore::save(y.db(), recalled, day).ok);
    QCOMPARE(y.scalar("select count(*) from Mizan where DateR = ?", {SalesYear::Yesterday}).toInt(),
             3);
    QCOMPARE(y.scalar("select count(*) from Mizan where DateR = ? and NoPage = ?",
                      {SalesYear::Day, number})
                 .toInt(),
             1);
    // Changing the date box restamps them all.
    InvoiceDraft changed = InvoiceStore::recall(y.db(), number);
    changed.date = SalesYear::Day;
    changed.dateChanged = true;
    QVERIFY(InvoiceStore::save(y.db(), changed, day).ok);
    QCOMPARE(y.scalar("select count(*) from Mizan where DateR = ?", {SalesYear::Day}).toInt(), 4);
}

void TestInvoiceStore::deletedLinesAndNumbers()
{
    SalesYear y;
    const int first =
        InvoiceStore::save(y.db(), threeProduces(y, 12, SalesYear::CashName), day).number;
    const int second =
        InvoiceStore::save(y.db(), threeProduces(y, 25, SalesYear::Buyer25), day).number;
    InvoiceDraft d = InvoiceStore::recall(y.db(), first);
    // Listing every recalled key in removed and clearing the lines deletes the whole invoice, and
    // the receipts of its three cash lines go with it.
    for (const InvoiceLine &l : d.lines)
        d.removed << l.key;
    d.lines.clear();
    QVERIFY(InvoiceStore::save(y.db(), d, day).ok);
    QVERIFY(!InvoiceStore::exists(y.db(), first));
    QCOMPARE(y.count("ParDar"), 0); // the receipts went with their lines
    // The freed number is not reused: with invoices 1 and 2 saved, the next number is still 3.
    QCOMPARE(InvoiceStore::nextNumber(y.db()), second + 1);
}

// Checking a line while it is typed runs the save rules and keeps nothing, but says what the
// rules would store.
void TestInvoiceStore::checkLineKeepsNothing()
{
    SalesYear y;
    InvoiceDraft d = threeProduces(y, 12, SalesYear::CashName);
    // A Cost typed as the text "124067.25" comes back as a whole 124067 rials. For the cash buyer,
    // NaghdPar mirrors it.
    d.lines[0].fields.insert("Cost", QStringLiteral("124067.25"));
    const InvoiceStore::Result r = InvoiceStore::checkLine(y.db(), d, 0, day);
    QVERIFY(r.ok);
    QCOMPARE(r.lines.size(), 1);
    QCOMPARE(Money::fromVariant(r.lines[0].value("Cost")), Money::fromRials(124067));
    QCOMPARE(Money::fromVariant(r.lines[0].value("NaghdPar")), Money::fromRials(124067));
    QCOMPARE(y.count("Mizan"), 0);
    QCOMPARE(y.count("ParDar"), 0);
    // Finished, the line keeps what the rules made of it.
    QVERIFY(InvoiceStore::finishLine(y.db(), d, 0, day).ok);
    QCOMPARE(Money::fromVariant(d.lines[0].fields.value("NaghdPar")), Money::fromRials(124067));
    QVERIFY(d.changed);
    // 999 is not one of the year's loads, so the check fails with InvalidLoad.
    d.lines[1].fields.insert("IdKamiun", 999);
    const InvoiceStore::Result bad = InvoiceStore::checkLine(y.db(), d, 1, day);
    QVERIFY(!bad.ok);
    QCOMPARE(bad.messages.last().text, ScaleText::InvalidLoad);
}

// A recalled invoice is written over what another desk did meanwhile only where this desk
// changed something; a line another desk deleted stops the save with nothing written.
void TestInvoiceStore::otherDeskMeanwhile()
{
    SalesYear y;
    const int number =
        InvoiceStore::save(y.db(), threeProduces(y, 25, SalesYear::Buyer25), day).number;
    InvoiceDraft d = InvoiceStore::recall(y.db(), number);
    y.run("update Mizan set Fi = 21000, Cost = 210000 where Auto = ?", {d.lines[0].key});
    d.lines[1].fields.insert("WeighK", 6);
    d.lines[1].fields.insert("Cost", 180000);
    QVERIFY(InvoiceStore::save(y.db(), d, day).ok);
    QCOMPARE(y.scalar("select Cost from Mizan where Auto = ?", {d.lines[0].key}).toDouble(),
             210000.0);
    QCOMPARE(y.scalar("select Cost from Mizan where Auto = ?", {d.lines[1].key}).toDouble(),
             180000.0);

    y.run("delete from Mizan where Auto = ?", {d.lines[2].key});
    d.lines[0].fields.insert("Cost", 1);
    d.lines[2].fields.insert("Cost", 1);
    const InvoiceStore::Result r = InvoiceStore::save(y.db(), d, day);
    QVERIFY(!r.ok);
    QCOMPARE(r.failedLine, 2);
    QCOMPARE(y.scalar("select Cost from Mizan where Auto = ?", {d.lines[0].key}).toDouble(),
             210000.0);
}

void TestInvoiceStore::numberBox_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("recall");
    QTest::addColumn<QString>("message");
    // Invoices 1 to 4 were used; 3 lost all its lines; 5 is the next free number.
    QTest::newRow("empty") << "" << 5 << false << QString();
    QTest::newRow("not a number") << "x" << 5 << false << QString();
    QTest::newRow("the next free") << "5" << 5 << false << QString();
    QTest::newRow("larger") << "9" << 5 << false << SalesText::InvoiceNumberInvalid;
    QTest::newRow("stored") << "2" << 2 << true << QString();
    QTest::newRow("without lines") << "3" << 5 << false << SalesText::InvoiceNotFound;
    QTest::newRow("zero") << "0" << 5 << false << SalesText::InvoiceNotFound;
    QTest::newRow("quote") << "2' or 1=1" << 5 << false << QString();
}

void TestInvoiceStore::numberBox()
{
    QFETCH(QString, typed);
    QFETCH(int, number);
    QFETCH(bool, recall);
    QFETCH(QString, message);
    // chooseNumber gets the typed text, the next free number and an existence test. It answers
    // with a number, whether to recall that invoice, and a message.
    const auto c =
        InvoiceStore::chooseNumber(typed, 5, [](int n) { return n == 1 || n == 2 || n == 4; });
    QCOMPARE(c.number, number);
    QCOMPARE(c.recall, recall);
    QCOMPARE(c.message, message);
}

// Runs the tests without a GUI application object; these tests open no windows.
QTEST_GUILESS_MAIN(TestInvoiceStore)
#include "tst_invoicestore.moc"
