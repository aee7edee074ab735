/*
 * Tests the person statement built by PersonLedger against the balances PersonBalance computes
 * independently. Each test builds a fresh Fixture database and calls produce, which writes the
 * statement into TempTable; produceFactor then copies it into the columnar TableFactorPrint. The
 * test reads those tables back with SQL. Folding, marking and the loads-of-owner printouts all
 * work on what produce left behind, so produce (or fromRegister, which runs it) comes first in
 * every test. Expected figures are traced from the fixture: the person's debits total 7100 and his
 * credits 5890, for a balance of 1210.
 */
#include "loadsofowner.h"
#include "personbalance.h"
#include "personledger.h"
#include "prompter.h"
#include "reportdocument.h"
#include "sqlexec.h"
#include "statement.h"
#include "statementtext.h"
#include "testyear.h"
#include "vocabulary.h"

#include <QtTest>

namespace
{

// One person who buys, consigns, is sent loads, sells to the booth, and pays and is paid in
// every way; plus a stranger whose rows must never appear.
struct Fixture {
    // Each Fixture owns its own year database, so no two tests share rows.
    TestYear year;
    // Set by the constructor: after the owner is inserted, it takes the highest NoPerson.
    int person = 0;
    QSqlDatabase db() const { return year.db(); }
    void run(const QString &sql, const QVariantList &p = {}) { QVERIFY(SqlExec(db()).run(sql, p)); }

    Fixture()
    {
        run(QStringLiteral("insert into Person (NameFamily, MoFo) values (?, ?)"),
            {QStringLiteral("حسن"), Vocab::MoFo::Owner});
        person = SqlExec(db()).scalar(QStringLiteral("select max(NoPerson) from Person")).toInt();
        // Used only on the stranger's own rows; no Person row is written for this code.
        const int other = person + 100;
        // Writes one ParDar row for the person or stranger given in who, with the same date in
        // Datec and DateT, the debit in Bed and the credit in Bes.
        auto ledger = [&](const QString &date, const QString &kind, int bed, int bes, int who) {
            run(QStringLiteral("insert into ParDar (Datec, DateT, NoPerson, TypePar, Bed, Bes, "
                               "HesabNo) values (?, ?, ?, ?, ?, ?, 5)"),
                {date, date, who, kind, bed, bes});
        };
        // Opening row dated after his first movement, as a new year leaves it.
        ledger(QStringLiteral("03/09/14"), Vocab::TypePar::PersonOpening, 500, 0, person);
        // Fi is cost / 100, so that Fi times the 100 in WeighK gives the cost back.
        auto sale = [&](const QString &date, int cost, int discount, QVariant labour, int who) {
            run(QStringLiteral("insert into Mizan (DateR, NoBazar, TypeKala, Amount, WeighZ, "
                               "WeighK, Fi, Cost, Takhfif, KarGar) values (?, ?, ?, 10, 110, 100, "
                               "?, ?, ?, ?)"),
                {date, who, QStringLiteral("سيب"), cost / 100, cost, discount, labour});
        };
        // Debits 1000 - 100 + 50 = 950. Later tests find this row by bed = 950.
        sale(QStringLiteral("03/09/01"), 1000, 100, -50, person); // labour charged: +50
        // Debits the full 2000: the labour of 30 is positive and adds nothing.
        sale(QStringLiteral("03/09/05"), 2000, 0, 30, person);    // labour not charged
        sale(QStringLiteral("03/09/05"), 9999, 0, QVariant(), other);
        // Every waybill has sales of 6000 over a net weight of 1000, commission 600, and unloading
        // and other costs of 50 each. Only the date, SafiCost and owner vary.
        auto waybill = [&](const QString &date, QVariant safi, int who) {
            run(QStringLiteral("insert into Barnameh (DateR, CodeSaheb, NameSaheb, TypeBar, "
                               "TypeKAla, Tedad, WeighC, WeighM, SumForosh, KomisiunCost, "
                               "SafiCost, Keraye, Takhliye, AnotherCost, NoBarname, NoMachin) "
                               "values (?, ?, ?, ?, ?, 100, 1100, 1000, 6000, 600, ?, 300, 50, "
                               "50, 17, '12ب345')"),
                {date, who, QStringLiteral("حسن"), Vocab::TypeBar::Consignment,
                 QStringLiteral("پرتقال"), safi});
        };
        // Credits 5000. This is the load that the Movements statement links back to by IdKamiun.
        waybill(QStringLiteral("03/09/02"), 5000, person);
        // With a null SafiCost this load still makes a statement row, one of the 13, but credits
        // nothing.
        waybill(QStringLiteral("03/09/03"), QVariant(), person); // not settled yet
        waybill(QStringLiteral("03/09/03"), 7777, other);
        // Writes Bar rows, always for the person.
        auto sent = [&](const QString &date, const QString &type, int safi, int sales) {
            run(QStringLiteral("insert into Bar (DateR, CodeSaheb, TypeBar, SafiCost, SumForosh) "
                               "values (?, ?, ?, ?, ?)"),
                {date, person, type, safi, sales});
        };
        // A bought load debits its SafiCost of 700. The 9 in its sales column appears in no
        // expected total.
        sent(QStringLiteral("03/09/04"), Vocab::TypeBar::Bought, 700, 9);
        // A consignment load debits its SumForosh of 800. Here it is the 9 in SafiCost that
        // appears in no total.
        sent(QStringLiteral("03/09/04"), Vocab::TypeBar::Consignment, 9, 800);
        // The discount is fixed at 10, so each counted purchase credits its cost minus 10.
        auto purchase = [&](const QString &date, int cost, QVariant tag) {
            run(QStringLiteral("insert into Kharid (DateR, NoBazar, TypeKala, Cost, Takhfif, "
                               "TagPar) values (?, ?, ?, ?, 10, ?)"),
                {date, person, QStringLiteral("انار"), cost, tag});
        };
        // Credits 300 - 10 = 290.
        purchase(QStringLiteral("03/09/06"), 300, 0);
        // Tagged purchases are left out of both the balance and the statement rows.
        purchase(QStringLiteral("03/09/06"), 400, 7); // belongs to an incoming bought load
        // This row and the next four credit 200 and 400, then debit 1500, 250 and 400.
        ledger(QStringLiteral("03/09/06"), Vocab::TypePar::CashReceipt, 0, 200, person);
        ledger(QStringLiteral("03/09/07"), Vocab::TypePar::ChequeReceipt, 0, 400, person);
        ledger(QStringLiteral("03/09/08"), Vocab::TypePar::CashPayment, 1500, 0, person);
        ledger(QStringLiteral("03/09/08"), Vocab::TypePar::TransferPayment, 250, 0, person);
        ledger(QStringLiteral("03/09/09"), Vocab::TypePar::ReturnedCheque, 400, 0, person);
        // The stranger's ledger row: the check on Number proves no statement row carries it.
        ledger(QStringLiteral("03/09/09"), Vocab::TypePar::CashPayment, 123, 0, other);
    }

    QVariant scalar(const QString &sql, const QVariantList &p = {}) const
    {
        return SqlExec(db()).scalar(sql, p);
    }
    // The sort puts rows with t null or 0 first, newest Autoid first, so the result is the last
    // ordinary row. A carried row is picked only when no other row is left.
    Money lastBalance(const QString &table = QStringLiteral("TempTable")) const
    {
        // The last row shown: carried rows (t = 1) come first.
        return Money::fromVariant(scalar(QStringLiteral("select m from %1 order by coalesce(t,0), "
                                                        "Autoid desc limit 1")
                                             .arg(table)));
    }
    // Counts every statement row, the carried row included.
    int rows() const { return scalar(QStringLiteral("select count(*) from TempTable")).toInt(); }
};

} // namespace

class TestStatement : public QObject
{
    Q_OBJECT
private slots:
    void finalBalanceIsThePersonBalance_data();
    void finalBalanceIsThePersonBalance();
    void rangeCarriesTheEarlierBalance();
    void openingRowMovesToFirstMovement_data();
    void openingRowMovesToFirstMovement();
    void foldFromRow_data();
    void foldFromRow();
    void foldFromLastZero();
    void markedTotals();
    void rowColours_data();
    void rowColours();
    void loadsPrintFromStatement_data();
    void loadsPrintFromStatement();
    void loadsPrintFromRegister();
    void allDatesTakesEveryDate_data();
    void allDatesTakesEveryDate();
};

// Columnar rows call produceFactor after produce, with its detail flag set only for LoadDetail.
void TestStatement::finalBalanceIsThePersonBalance_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("factor");
    QTest::newRow("movements") << int(Statement::Mode::Movements) << false;
    QTest::newRow("daily totals") << int(Statement::Mode::DailyTotals) << false;
    QTest::newRow("load detail") << int(Statement::Mode::LoadDetail) << false;
    QTest::newRow("columnar") << int(Statement::Mode::Movements) << true;
    QTest::newRow("columnar detail") << int(Statement::Mode::LoadDetail) << true;
}

void TestStatement::finalBalanceIsThePersonBalance()
{
    QFETCH(int, mode);
    QFETCH(bool, factor);
    Fixture f;
    const PersonBalance::Sums expected = PersonBalance::of(f.db(), f.person);
    // 500 + 950 + 2000 + 700 + 800 + 1500 + 250 + 400 against 5000 + 290 + 200 + 400.
    QCOMPARE(expected.balance(), Money::fromRials(1210));
    PersonLedger ledger(f.db());
    // Blank date boxes ask for every date of the year.
    QVERIFY(ledger.produce(f.person, QStringLiteral("  /  /  "), QStringLiteral("  /  /  "),
                           Statement::Mode(mode)));
    if (factor) {
        QVERIFY(ledger.produceFactor(mode == int(Statement::Mode::LoadDetail)));
        QCOMPARE(f.lastBalance(QStringLiteral("TableFactorPrint")), expected.balance());
        QCOMPARE(ledger.factorTotals().bed, expected.bed);
        return;
    }
    QCOMPARE(f.lastBalance(), expected.balance());
    QCOMPARE(ledger.periodTotals().bed, expected.bed);
    QCOMPARE(ledger.periodTotals().bes, expected.bes);
    // The stranger's sale, waybill and payment must never reach the person's statement.
    QCOMPARE(
        f.scalar(QStringLiteral("select count(*) from TempTable where Number <> ?"), {f.person})
            .toInt(),
        0);
    if (mode == int(Statement::Mode::Movements)) {
        // 1 opening + 2 sales + 2 loads + 2 sent + 1 purchase + 5 ledger rows.
        QCOMPARE(f.rows(), 13);
        // The load row's auto column holds the IdKamiun of the Barnameh row it came from.
        QCOMPARE(f.scalar(QStringLiteral("select auto from TempTable where TypePar = ? "
                                         "and Bes = 5000"),
                          {StatementText::LoadReceived})
                     .toInt(),
                 f.scalar(QStringLiteral("select IdKamiun from Barnameh where SafiCost = 5000"))
                     .toInt());
    }
}

void TestStatement::rangeCarriesTheEarlierBalance()
{
    Fixture f;
    PersonLedger ledger(f.db());
    // The range keeps six movements: the two sent loads, the 2000 sale, the purchase, the cash
    // receipt and the cheque. The carried row makes seven.
    QVERIFY(ledger.produce(f.person, QStringLiteral("03/09/04"), QStringLiteral("03/09/07"),
                           Statement::Mode::Movements));
    const int n = f.rows();
    // The carried row is the last written, and holds everything before the range.
    QCOMPARE(
        f.scalar(QStringLiteral("select TypePar from TempTable where Autoid = ?"), {n}).toString(),
        StatementText::Carried);
    // The carried balance must equal PersonBalance up to the day before the range starts.
    const PersonBalance::Sums before =
        PersonBalance::of(f.db(), f.person, QStringLiteral("03/09/03"));
    QCOMPARE(Money::fromVariant(
                 f.scalar(QStringLiteral("select m from TempTable where Autoid = ?"), {n})),
             before.balance());
    // The final balance matches PersonBalance up to the range's end, so the carried row plus the
    // movements in the range reach it.
    QCOMPARE(f.lastBalance(),
             PersonBalance::of(f.db(), f.person, QStringLiteral("03/09/07")).balance());
    // Period totals leave the carried row out.
    QCOMPARE(ledger.periodTotals().bed, Money::fromRials(700 + 800 + 2000));
    QCOMPARE(ledger.periodTotals().bes, Money::fromRials(290 + 200 + 400));
}

// When the opening row is dated after the first movement, produce moves it to 03/09/01 and writes
// a comment naming that date. When it already comes first (02/12/29), its dates stay and no
// comment is written.
void TestStatement::openingRowMovesToFirstMovement_data()
{
    QTest::addColumn<QString>("openingDate");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("comment");
    QTest::newRow("later than the first sale")
        << "03/09/14"
        << "03/09/01" << QStringLiteral("مانده قبل از 03/09/01");
    QTest::newRow("already first") << "02/12/29"
                                   << "02/12/29" << QString();
}

void TestStatement::openingRowMovesToFirstMovement()
{
    QFETCH(QString, openingDate);
    QFETCH(QString, expected);
    QFETCH(QString, comment);
    Fixture f;
    // Dates the opening row in ParDar itself, because produce edits that source row as well as
    // TempTable.
    f.run(QStringLiteral("update ParDar set Datec = ?, DateT = ? where TypePar = ?"),
          {openingDate, openingDate, Vocab::TypePar::PersonOpening});
    PersonLedger ledger(f.db());
    QVERIFY(ledger.produce(f.person, QString(), QString(), Statement::Mode::Movements));
    const QString where = QStringLiteral(" from ParDar where TypePar = ?");
    QCOMPARE(f.scalar(QStringLiteral("select Datec") + where, {Vocab::TypePar::PersonOpening})
                 .toString(),
             expected);
    QCOMPARE(f.scalar(QStringLiteral("select DateT") + where, {Vocab::TypePar::PersonOpening})
                 .toString(),
             expected);
    QCOMPARE(f.scalar(QStringLiteral("select coalesce(Comment,'')") + where,
                      {Vocab::TypePar::PersonOpening})
                 .toString(),
             comment);
    // The statement opens with it.
    QCOMPARE(f.scalar(QStringLiteral("select TypePar from TempTable where Autoid = 1")).toString(),
             Vocab::TypePar::PersonOpening);
}

// Worked counts. Folding all dates from row 3 drops rows 1–3 and adds one carried row: 13 - 3 + 1
// = 11. The range holds 7 rows: folding from row 2 drops rows 1–2 and the old carried row, then
// adds one, giving 5. Folding from 1 leaves 6; folding again from 3 drops rows 2–3 and the carried
// row, giving 4.
void TestStatement::foldFromRow_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QList<int>>("folds"); // Autoids folded from, in turn
    QTest::addColumn<int>("rowsLeft");
    QTest::newRow("all dates, third row") << ""
                                          << "" << QList<int>{3} << 13 - 3 + 1;
    QTest::newRow("range, second row") << "03/09/04"
                                       << "03/09/07" << QList<int>{2} << 7 - 3 + 1;
    // The second fold's row count (6) is also the Autoid of a row after the chosen one: only
    // the range's own carried row may be swallowed with it.
    QTest::newRow("range, folded twice") << "03/09/04"
                                         << "03/09/07" << QList<int>{1, 3} << 7 - 4 + 1;
}

void TestStatement::foldFromRow()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QList<int>, folds);
    QFETCH(int, rowsLeft);
    Fixture f;
    PersonLedger ledger(f.db());
    QVERIFY(ledger.produce(f.person, from, to, Statement::Mode::Movements));
    const Money finalBefore = f.lastBalance();
    const int last = folds.last();
    // Taken before any fold: the debits of every row up to the last fold, plus any carried row,
    // must end up in the single carried row.
    const QVariant bedBefore = f.scalar(QStringLiteral("select sum(bed) from TempTable where "
                                                       "Autoid <= ? or t = 1"),
                                        {last});
    const QVariant mAtRow =
        f.scalar(QStringLiteral("select m from TempTable where Autoid = ?"), {last});
    // Each fold works on the statement the previous one left.
    for (int row : folds)
        QVERIFY(ledger.foldFrom(row));
    QCOMPARE(f.rows(), rowsLeft);
    // However many folds are made, exactly one carried row remains.
    QCOMPARE(f.scalar(QStringLiteral("select count(*) from TempTable where t = 1")).toInt(), 1);
    QCOMPARE(Money::fromVariant(f.scalar(QStringLiteral("select bed from TempTable where t = 1"))),
             Money::fromVariant(bedBefore));
    // The carried row holds the balance after the chosen row; what follows is unchanged.
    QCOMPARE(Money::fromVariant(f.scalar(QStringLiteral("select m from TempTable where t = 1"))),
             Money::fromVariant(mAtRow));
    // Remaining rows keep their Autoid, so the first ordinary row is the one right after the
    // chosen row.
    QCOMPARE(f.scalar(QStringLiteral("select min(Autoid) from TempTable where t = 0")).toInt(),
             last + 1);
    QCOMPARE(f.lastBalance(), finalBefore);
    // The carried row always gets the same TypePar, text1 and auto values.
    QCOMPARE(f.scalar(QStringLiteral("select TypePar || '|' || text1 || '|' || auto from "
                                     "TempTable where t = 1"))
                 .toString(),
             StatementText::Carried + QStringLiteral("|") + StatementText::CarriedText +
                 QStringLiteral("|-8"));
    // The columnar print follows the same fold.
    QVERIFY(ledger.produceFactor(false));
    QCOMPARE(f.scalar(QStringLiteral("select count(*) from TableFactorPrint")).toInt(), rowsLeft);
    QCOMPARE(f.lastBalance(QStringLiteral("TableFactorPrint")), finalBefore);
}

void TestStatement::foldFromLastZero()
{
    Fixture f;
    PersonLedger ledger(f.db());
    QVERIFY(ledger.produce(f.person, QString(), QString(), Statement::Mode::Movements));
    // The fixture's running balance never touches zero, so the statement stays at 13 rows.
    QCOMPARE(int(ledger.foldFromLastZero()), int(PersonLedger::FoldResult::NoZeroBalance));
    QCOMPARE(f.rows(), 13);
    // A payment that squares the account on 03/09/06 gives a zero to fold from.
    const Money at = Money::fromVariant(
        f.scalar(QStringLiteral("select m from TempTable where d <= '03/09/06' order by Autoid "
                                "desc limit 1")));
    // A debit of minus that balance, dated 03/09/06, brings the running balance to zero there. No
    // HesabNo is set.
    f.run(QStringLiteral("insert into ParDar (Datec, DateT, NoPerson, TypePar, Bed, Bes) values "
                         "('03/09/06', '03/09/06', ?, ?, ?, 0)"),
          {f.person, Vocab::TypePar::CashPayment, (-at).toVariant()});
    // Producing again gives 14 rows, the new payment among them.
    QVERIFY(ledger.produce(f.person, QString(), QString(), Statement::Mode::Movements));
    const int zero =
        f.scalar(QStringLiteral("select max(Autoid) from TempTable where m = 0")).toInt();
    QCOMPARE(int(ledger.foldFromLastZero()), int(PersonLedger::FoldResult::Folded));
    // Rows 1 to zero are replaced by one carried row whose balance is zero.
    QCOMPARE(f.rows(), 14 - zero + 1);
    QCOMPARE(Money::fromVariant(f.scalar(QStringLiteral("select m from TempTable where t = 1"))),
             Money());
    // Folding again finds no zero but the carried row itself, which is no place to fold from.
    QCOMPARE(int(ledger.foldFromLastZero()), int(PersonLedger::FoldResult::NoZeroBalance));
}

void TestStatement::markedTotals()
{
    Fixture f;
    PersonLedger ledger(f.db());
    QVERIFY(ledger.produce(f.person, QString(), QString(), Statement::Mode::Movements));
    const int sale =
        f.scalar(QStringLiteral("select Autoid from TempTable where bed = 950")).toInt();
    const int load =
        f.scalar(QStringLiteral("select Autoid from TempTable where Bes = 5000")).toInt();
    // Rows are marked by Autoid and found through their amounts. The remainder is debit minus
    // credit: 950 - 5000 = -4050.
    QVERIFY(ledger.toggleMark(sale));
    QVERIFY(ledger.toggleMark(load));
    QCOMPARE(ledger.markedCount(), 2);
    QCOMPARE(ledger.markedTotals().bed, Money::fromRials(950));
    QCOMPARE(ledger.markedTotals().bes, Money::fromRials(5000));
    QCOMPARE(ledger.markedTotals().remain(), Money::fromRials(-4050));
    // Toggling a marked row unmarks it, so the count falls back to zero.
    QVERIFY(ledger.toggleMark(sale));
    QVERIFY(ledger.toggleMark(load));
    QCOMPARE(ledger.markedCount(), 0);
}

void TestStatement::rowColours_data()
{
    QTest::addColumn<QString>("typePar");
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("bed");
    QTest::addColumn<int>("bes");
    QTest::addColumn<bool>("marked");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("background");
    const QString none;
    // rowStyle depends only on its arguments, and an empty string means no colour. These rows show
    // the order of precedence. A zero balance's colour beats a returned cheque's. A FruitSale with
    // no debit and a LoadReceived with no credit each get their own colour, and one rial of credit
    // changes the load's colour. A mark sets the text colour and a background even on a
    // zero-balance sale.
    QTest::newRow("plain") << Vocab::TypePar::CashPayment << 5 << 5 << 0 << false << none << none;
    QTest::newRow("returned cheque")
        << Vocab::TypePar::ReturnedCheque << 5 << 5 << 0 << false << "#ff0000" << none;
    QTest::newRow("zero balance wins over returned")
        << Vocab::TypePar::ReturnedCheque << 0 << 5 << 0 << false << "#00ff00" << none;
    QTest::newRow("sale without debit")
        << StatementText::FruitSale << 0 << 0 << 0 << false << "#0000ff" << none;
    QTest::newRow("load without credit")
        << StatementText::LoadReceived << 7 << 0 << 0 << false << "#ff8000" << none;
    QTest::newRow("one rial") << StatementText::LoadReceived << 7 << 0 << 1 << false << "#008080"
                              << none;
    QTest::newRow("marked wins") << StatementText::FruitSale << 0 << 0 << 1 << true << "#ff0000"
                                 << "#3cafc4";
}

void TestStatement::rowColours()
{
    QFETCH(QString, typePar);
    QFETCH(int, m);
    QFETCH(int, bed);
    QFETCH(int, bes);
    QFETCH(bool, marked);
    QFETCH(QString, text);
    QFETCH(QString, background);
    const PersonLedger::RowStyle style = PersonLedger::rowStyle(
        typePar, Money::fromRials(m), Money::fromRials(bed), Money::fromRials(bes), marked);
    QCOMPARE(style.text, text);
    QCOMPARE(style.background, background);
}

void TestStatement::loadsPrintFromStatement_data()
{
    QTest::addColumn<bool>("commission");
    QTest::addColumn<bool>("payments");
    QTest::newRow("all") << true << true;
    QTest::newRow("no commission") << false << true;
    QTest::newRow("loads only") << true << false;
}

void TestStatement::loadsPrintFromStatement()
{
    QFETCH(bool, commission);
    QFETCH(bool, payments);
    Fixture f;
    // The second load has no net weight yet: its price is printed blank, not divided by zero.
    QVERIFY(SqlExec(f.db()).run(
        QStringLiteral("update Barnameh set WeighM = 0 where DateR = '03/09/03' and CodeSaheb = ?"),
        {f.person}));
    PersonLedger ledger(f.db());
    QVERIFY(ledger.produce(f.person, QString(), QString(), Statement::Mode::Movements));
    ScriptedPrompter prompter;
    // Answers are used in the order asked: commission first, then payments.
    prompter.queueAnswer(commission ? Prompter::Yes : Prompter::No);
    prompter.queueAnswer(payments ? Prompter::Yes : Prompter::No);
    LoadsOfOwner::StatementRequest request;
    request.db = f.db();
    request.from = QStringLiteral("  /  /  ");
    request.to = QStringLiteral("  /  /  ");
    request.common.name = QStringLiteral("حسن");
    request.common.printDate = QStringLiteral("03/09/15");
    // Reads the statement that produce has just written, so produce must run first.
    const LoadsOfOwner::Printout out = LoadsOfOwner::fromStatement(request, prompter);
    QCOMPARE(prompter.texts(),
             (QStringList{LoadsPrintText::AskCommission, LoadsPrintText::AskPayments}));
    QCOMPARE(prompter.messages().first().title, LoadsPrintText::QuestionTitle);

    const ReportDocument &loads = out.loads;
    QCOMPARE(loads.titleBand.title, LoadsPrintText::ReportTitle);
    QCOMPARE(loads.titleBand.parameters.first(),
             LoadsPrintText::LoadsHeading + QStringLiteral("حسن"));
    // Blank boxes: the first and last load dates.
    QVERIFY(loads.titleBand.parameters.last().contains(QStringLiteral("03/09/02")));
    QVERIFY(loads.titleBand.parameters.last().contains(QStringLiteral("03/09/03")));
    // Both of his loads are listed, the unsettled one included.
    QCOMPARE(loads.rows.count(), 2 + 3); // two loads, three total lines
    QCOMPARE(loads.cellText(0, 1), QStringLiteral("03/09/02"));
    QCOMPARE(loads.cellText(0, 2), QStringLiteral("17"));
    QCOMPARE(loads.cellText(0, 4), QStringLiteral("پرتقال"));
    // 6000 in sales over 1000 kg of net weight.
    QCOMPARE(loads.cellText(0, 7), QStringLiteral("6"));    // 6000 over 1000 kg
    QCOMPARE(loads.cellText(1, 7), QString());
    // 50 for unloading plus 50 in other costs.
    QCOMPARE(loads.cellText(0, 10), QStringLiteral("100")); // labour and other costs
    QCOMPARE(loads.cellText(0, 12), QStringLiteral("5,000"));
    // The unsettled load's null SafiCost prints as 0.
    QCOMPARE(loads.cellText(1, 12), QStringLiteral("0"));
    QCOMPARE(loads.columns.at(9).title, commission ? LoadsPrintText::ColCommission : QString());
    QCOMPARE(loads.cellText(0, 9), commission ? QStringLiteral("600") : QString());
    // Both loads carry 600, so the total is 1,200. When commission is refused, the column's title,
    // cells and total are blank.
    QCOMPARE(loads.totalsText(9), commission ? QStringLiteral("1,200") : QString());
    QCOMPARE(loads.totalsText(12), QStringLiteral("5,000"));
    // Rows 2 to 4 are the total lines. The middle one names the commission sum only when
    // commission was asked for.
    QCOMPARE(loads.rows.at(3).cells.first().toString().contains(LoadsPrintText::SumCommission),
             commission);

    QCOMPARE(out.payments.has_value(), payments);
    if (!payments)
        return;
    const ReportDocument &pay = *out.payments;
    QCOMPARE(pay.titleBand.parameters.first(),
             LoadsPrintText::PaymentsHeading + QStringLiteral("حسن"));
    // The statement's 13 rows, minus the two load rows, plus three total lines.
    QCOMPARE(pay.rows.count(), 13 - 2 + 3);
    // 1210 + 5000 = 6210, the balance with the load's credit taken back out. The remainder is then
    // 5000 - 6210 = -1210.
    const Money sumPar = PersonBalance::of(f.db(), f.person).balance() + Money::fromRials(5000);
    QCOMPARE(pay.rows.at(pay.rows.count() - 2).cells.first().toString(),
             LoadsPrintText::PaymentsSum + sumPar.format());
    QCOMPARE(pay.rows.last().cells.first().toString(),
             LoadsPrintText::PaymentsRemain + (Money::fromRials(5000) - sumPar).format());
}

void TestStatement::loadsPrintFromRegister()
{
    Fixture f;
    ScriptedPrompter prompter;
    LoadsOfOwner::RegisterRequest request;
    request.db = f.db();
    request.filter = QStringLiteral("CodeSaheb = %1").arg(f.person);
    request.ownerCode = f.person;
    request.rangeFrom = request.rangeTo = QStringLiteral("  /  /  ");
    QStringList asked;
    // Records the from and to it is handed, so the test can check the range was asked for.
    request.askRange = [&](QString &from, QString &to) { asked << from << to; };
    // Without the filter row nobody is chosen.
    QVERIFY(!LoadsOfOwner::fromRegister(request, prompter));
    QCOMPARE(prompter.lastText(), LoadsPrintText::NoOwner);

    // Both queued answers are Yes: commission, then payments.
    request.filterRowOn = true;
    prompter.queueAnswer(Prompter::Yes);
    prompter.queueAnswer(Prompter::Yes);
    const auto out = LoadsOfOwner::fromRegister(request, prompter);
    QVERIFY(out && out->payments);
    QCOMPARE(asked.size(), 2);
    // Blank boxes: the statement over every date, with no carried row.
    QCOMPARE(f.rows(), 13);
    QCOMPARE(out->loads.rows.count(), 2 + 3);
    // Blank boxes: the first and last payment rows' dates (the opening row is not moved here).
    QCOMPARE(out->payments->titleBand.parameters.last(),
             ReportPairs::line({{LoadsPrintText::From, QStringLiteral("03/09/01")},
                                {LoadsPrintText::To, QStringLiteral("03/09/14")}}));
}

// "All dates" is the whole year whatever its century, leap day included.
void TestStatement::allDatesTakesEveryDate_data()
{
    QTest::addColumn<QString>("date");
    // Two-digit years: the last row crosses into another century, and the first is a leap day.
    QTest::newRow("leap day 1399/12/30") << "99/12/30";
    QTest::newRow("1400") << "00/01/01";
    QTest::newRow("1404") << "04/05/01";
    QTest::newRow("1479") << "79/12/29";
}

void TestStatement::allDatesTakesEveryDate()
{
    QFETCH(QString, date);
    TestYear year;
    QVERIFY(year.isValid());
    SqlExec sql(year.db());
    // Person 40 is written with an explicit code and no MoFo.
    QVERIFY(sql.run(QStringLiteral("insert into Person (NoPerson, NameFamily) values (40, 'x')")));
    QVERIFY(sql.run(QStringLiteral("insert into ParDar (Datec, DateT, NoPerson, TypePar, Bed, "
                                   "Bes, HesabNo) values (?, ?, 40, ?, 0, 777, 5)"),
                    {date, date, Vocab::TypePar::CashReceipt}));
    PersonLedger ledger(year.db());
    QVERIFY(ledger.produce(40, QStringLiteral("  /  /  "), QStringLiteral("  /  /  "),
                           Statement::Mode::Movements));
    // The receipt must appear exactly once, under its stored date.
    QCOMPARE(sql.scalar(QStringLiteral("select count(*) from TempTable where d = ?"), {date})
                 .toInt(),
             1);
}

QTEST_GUILESS_MAIN(TestStatement)
#include "tst_statement.moc"
