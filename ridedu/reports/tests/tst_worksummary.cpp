// The profit and loss of a period with the partners' shares, and the balance sheet's two sides,
// on a small year worked out by hand.
#include "accountsreport.h"
#include "sqlexec.h"
#include "testyear.h"
#include "vocabulary.h"
#include "worksummary.h"

#include <QtTest>

namespace
{
// Tests WorkSummary's balance sheet, profit and loss, partner share arithmetic and period
// handling. Year wraps a test database with insert helpers that return new ids, and fill writes a
// fixed set of movements, all dated kDate, whose expected figures the data tables spell out.
// balanceSheet and profitAndLoss each build their own TestYear, so no rows carry over between rows
// or tests. shares and period call WorkSummary with values only and no database.
const QString kDate = QStringLiteral("03/06/30");
namespace T = Vocab::TypePar;

struct Year {
    QSqlDatabase db;
    int person(const QString &name, const QString &mofo)
    {
        SqlExec sql(db);
        sql.run(QStringLiteral("insert into Person (NameFamily, MoFo, Fax) values (?,?,?)"),
                {name, mofo, Vocab::Group::Normal});
        return sql.lastInsertId().toInt();
    }
    int account(const QString &name, const QString &type)
    {
        SqlExec sql(db);
        sql.run(QStringLiteral("insert into Hesab (NameHesab, TypeHesab) values (?,?)"),
                {name, type});
        return sql.lastInsertId().toInt();
    }
    // An empty dateCheck is written as a null string, so only rows given a cheque date carry one.
    void ledger(int person, int account, double bed, double bes, const QString &type,
                const QVariant &pass, const QString &dateCheck = QString())
    {
        SqlExec(db).run(
            QStringLiteral("insert into ParDar (NoPerson, NamePerson, HesabNo, Bed, Bes, "
                           "TypePar, Pass, Datec, DateCheck) values (?,?,?,?,?,?,?,?,?)"),
            {person, QStringLiteral("x"), account, bed, bes, type, pass, kDate,
             dateCheck.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : dateCheck});
    }
    // Writes a consignment load and returns its id, which sale then uses as IdKamiun.
    int waybill(int owner, double sumForosh, double safi, double commission)
    {
        SqlExec sql(db);
        sql.run(QStringLiteral("insert into Barnameh (CodeSaheb, NameSaheb, TypeBar, SumForosh, "
                               "SafiCost, KomisiunCost, DateR) values (?,?,?,?,?,?,?)"),
                {owner, QStringLiteral("x"), Vocab::TypeBar::Consignment, sumForosh, safi,
                 commission, kDate});
        return sql.lastInsertId().toInt();
    }
    void sale(int load, int buyer, double cost)
    {
        SqlExec(db).run(QStringLiteral("insert into Mizan (IdKamiun, NoBazar, Cost, T2, DateR) "
                                       "values (?,?,?,0,?)"),
                        {load, buyer, cost, kDate});
    }
};

// Every movement has its two sides in the sheet: opening cash 1000; a settled load sold for 500
// (owner 450, commission 50); a cash receipt of 200 written without a cheque state; an expense
// of 100 and a partner's withdrawal of 50 from the cash box; a received cheque of 100 not yet
// collected; an unsettled load's sale of 300; a fee of 70 booked to an income account.
void fill(Year &y)
{
    const int buyer = y.person(QStringLiteral("Buyer"), Vocab::MoFo::Buyer);
    const int owner = y.person(QStringLiteral("Owner"), Vocab::MoFo::Owner);
    const int owner2 = y.person(QStringLiteral("Owner2"), Vocab::MoFo::Owner);
    const int spender = y.person(QStringLiteral("Spender"), Vocab::MoFo::Expense);
    const int partner = y.person(QStringLiteral("Partner"), Vocab::MoFo::Partner);
    // Has no movements, but still counts as one of the two partners the share is split between.
    y.person(QStringLiteral("Partner2"), Vocab::MoFo::Partner);
    const int fees = y.account(QStringLiteral("Fees"), Vocab::TypeHesab::Income);
    const int box = Vocab::Code::CashBoxAccount;
    y.ledger(Vocab::Code::OpeningPerson, box, 0, 1000, T::AccountOpening, Vocab::Pass::NotCleared);
    // The commission of 50 becomes income; the owner's 450 appears as bes in the balance sheet.
    y.sale(y.waybill(owner, 500, 450, 50), buyer, 500);
    y.ledger(buyer, box, 0, 200, T::CashReceipt, QVariant(QMetaType(QMetaType::QString)));
    y.ledger(spender, box, 100, 0, T::ExpensePayment, Vocab::Pass::NotCleared);
    y.ledger(partner, box, 50, 0, T::CashPayment, Vocab::Pass::NotCleared);
    y.ledger(buyer, box, 0, 100, T::ChequeReceipt, Vocab::Pass::NotCleared, kDate);
    // A load with all-zero amounts; its sale of 300 appears as the bes 300 line at index 9.
    y.sale(y.waybill(owner2, 0, 0, 0), buyer, 300);
    // Charged to the buyer, so the buyer's line reads 500 + 300 − 200 − 100 + 70 = 570.
    y.ledger(buyer, fees, 70, 0, T::IncomeEntry, Vocab::Pass::NotCleared);
}
} // namespace

class TestWorkSummary : public QObject
{
    Q_OBJECT
private slots:
    void balanceSheet_data();
    void balanceSheet();
    void profitAndLoss();
    void shares_data();
    void shares();
    void period_data();
    void period();
};

void TestWorkSummary::balanceSheet_data()
{
    QTest::addColumn<bool>("postDated");
    QTest::addColumn<QList<int>>("bed"); // by sort -1, 2, 3, …, 11
    QTest::addColumn<QList<int>>("bes");
    // Both sides add up to 1870: bed 100+570+100+50+1050 and bes 1000+450+120+300. The cash line
    // of 1050 is 1000 + 200 − 100 − 50, and the 120 is the commission of 50 plus the fee of 70.
    QTest::newRow("balanced") << false << QList<int>{0, 0, 100, 0, 570, 100, 0, 50, 1050, 0, 0}
                              << QList<int>{1000, 0, 0, 450, 0, 0, 120, 0, 0, 300, 0};
    // A cheque of 40 to a partner due after the date: the issued cheques and the correction
    // line both carry it, as the booth's sheet always has.
    QTest::newRow("post-dated partner cheque")
        << true << QList<int>{0, 0, 100, 0, 570, 100, 0, 50, 1050, 0, 0}
        << QList<int>{1000, 40, 0, 450, 0, 0, 120, 0, 0, 300, 40};
}

void TestWorkSummary::balanceSheet()
{
    QFETCH(bool, postDated);
    QFETCH(QList<int>, bed);
    QFETCH(QList<int>, bes);
    TestYear year;
    Year y{year.db()};
    fill(y);
    // The cheque's 40 is dated after kDate, so the cash line stays at 1050 in both rows.
    if (postDated)
        y.ledger(y.person(QStringLiteral("Partner3"), Vocab::MoFo::Partner),
                 Vocab::Code::CashBoxAccount, 40, 0, T::ChequePayment, Vocab::Pass::NotCleared,
                 QStringLiteral("03/08/01"));
    WorkSummary::BalanceSheet sheet;
    QVERIFY(WorkSummary::balanceSheet(year.db(), kDate, &sheet));
    QCOMPARE(sheet.lines.size(), 11);
    Money bedTotal, besTotal;
    for (int i = 0; i < sheet.lines.size(); ++i) {
        const WorkSummary::SheetLine &l = sheet.lines.at(i);
        QVERIFY2(l.bed == Money::fromRials(bed.at(i)), qPrintable(l.name + " " + l.bed.format()));
        QVERIFY2(l.bes == Money::fromRials(bes.at(i)), qPrintable(l.name + " " + l.bes.format()));
        bedTotal += l.bed;
        besTotal += l.bes;
    }
    QCOMPARE(sheet.bedTotal, bedTotal);
    QCOMPARE(sheet.besTotal, besTotal);
    // With the post-dated cheque the bes side reaches 1870 + 40 + 40 = 1950 while bed stays at
    // 1870, so the totals match only without it.
    QCOMPARE(sheet.bedTotal == sheet.besTotal, !postDated);
    // The cash line is the accounts report's money of the cash box.
    QCOMPARE(sheet.lines.at(8).bed,
             AccountsReport::balance(year.db(), Vocab::Code::CashBoxAccount));
}

void TestWorkSummary::profitAndLoss()
{
    TestYear year;
    Year y{year.db()};
    fill(y);
    WorkSummary::ProfitAndLoss pl;
    QVERIFY(WorkSummary::profitAndLoss(year.db(), QStringLiteral("03/06/01"), kDate, &pl));
    QCOMPARE(pl.incomeTotal, Money::fromRials(120)); // commission 50, fee 70
    QCOMPARE(pl.expenseTotal, Money::fromRials(100));
    QCOMPARE(pl.partnerTotal, Money::fromRials(50));
    QCOMPARE(pl.partners.size(), 2);
    // Net is 120 − 100 = 20 and the share is 20 / 2 = 10; the partner's withdrawal of 50 is
    // reported but not taken from the net.
    QCOMPARE(pl.net(), Money::fromRials(20));
    QCOMPARE(pl.share().value(), Money::fromRials(10));
    QStringList incomes;
    for (const WorkSummary::Line &l : pl.incomes)
        incomes << QString::number(l.sort);
    // Eight fixed income lines sorted −8 to −1 come first, then the Fees account with whatever
    // sort it was given.
    QCOMPARE(incomes.join(','),
             QStringLiteral("-8,-7,-6,-5,-4,-3,-2,-1,%1").arg(pl.incomes.last().sort));
    QCOMPARE(pl.incomes.first().name, QStringLiteral("كميسيون بارهاي اماني"));
    QCOMPARE(pl.incomes.first().cost, Money::fromRials(50));
    QCOMPARE(pl.incomes.last().name, QStringLiteral("Fees"));

    // A period before anything happened shows nothing.
    QVERIFY(WorkSummary::profitAndLoss(year.db(), QStringLiteral("03/01/01"),
                                       QStringLiteral("03/05/31"), &pl));
    QCOMPARE(pl.incomeTotal, Money());
    QCOMPARE(pl.expenseTotal, Money());
    QCOMPARE(pl.share().value(), Money());
}

void TestWorkSummary::shares_data()
{
    QTest::addColumn<int>("income");
    QTest::addColumn<int>("expense");
    QTest::addColumn<int>("partners");
    QTest::addColumn<int>("share");
    // The share is (income − expense) / partners with halves rounded to even: 25/2 = 12.5 gives
    // 12, 35/2 = 17.5 gives 18, −12.5 gives −12, and 10/3 gives 3.
    QTest::newRow("profit") << 9000000 << 3000000 << 2 << 3000000;
    QTest::newRow("a loss is a negative share") << 1000 << 3000 << 2 << -1000;
    QTest::newRow("half to even, down") << 25 << 0 << 2 << 12;
    QTest::newRow("half to even, up") << 35 << 0 << 2 << 18;
    QTest::newRow("negative half") << 0 << 25 << 2 << -12;
    QTest::newRow("thirds") << 10 << 0 << 3 << 3;
}

void TestWorkSummary::shares()
{
    QFETCH(int, income);
    QFETCH(int, expense);
    QFETCH(int, partners);
    WorkSummary::ProfitAndLoss pl;
    pl.incomeTotal = Money::fromRials(income);
    pl.expenseTotal = Money::fromRials(expense);
    for (int i = 0; i < partners; ++i)
        pl.partners.append(WorkSummary::Line());
    QFETCH(int, share);
    QCOMPARE(pl.share().value(), Money::fromRials(share));
    pl.partners.clear();
    // With no partners there is no share at all rather than a division by zero.
    QVERIFY(!pl.share().has_value());
}

void TestWorkSummary::period_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("wantFrom");
    QTest::addColumn<QString>("wantTo");
    const QString empty = QStringLiteral("  /  /  ");
    // "  /  /  " is an empty date box. When both are empty, from becomes 00/00/00 and to becomes
    // the third argument. When only from is empty, from becomes the empty string instead.
    QTest::newRow("both empty") << empty << empty << "00/00/00"
                                << "03/09/22";
    QTest::newRow("as typed") << "03/01/01"
                              << "03/02/01"
                              << "03/01/01"
                              << "03/02/01";
    QTest::newRow("empty from admits every date") << empty << "03/02/01"
                                                  << ""
                                                  << "03/02/01";
}

void TestWorkSummary::period()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    const auto p = WorkSummary::period(from, to, QStringLiteral("03/09/22"));
    QTEST(p.first, "wantFrom");
    QTEST(p.second, "wantTo");
}

QTEST_GUILESS_MAIN(TestWorkSummary)
#include "tst_worksummary.moc"
