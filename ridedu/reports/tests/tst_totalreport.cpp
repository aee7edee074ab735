// The trial list as of a date on a small year with every kind of person, heading and account,
// against figures worked out by hand; its filters, orders, sum and printouts.
#include "personbalance.h"
#include "sqlexec.h"
#include "testyear.h"
#include "totalreport.h"
#include "totalreportprint.h"
#include "vocabulary.h"

#include <QtTest>

using TotalReport::Row;

namespace
{
// The cut-off date for compute; rows on this date count, as the 300 Buyer paid on kCut shows in
// its figures.
const QString kCut = QStringLiteral("03/06/30");
// A date after the cut-off; fill gives every kind of row an entry on it whose amounts would change
// the figures if counted.
const QString kLater = QStringLiteral("03/07/05");

// Thin insert helpers over the test year's database; person and account return the new row's id
// from lastInsertId.
struct Year {
    QSqlDatabase db;
    // The group goes into Fax and the credit limit into Etebar, next to the kind in MoFo.
    int person(const QString &name, const QString &mofo, const QString &group, double limit)
    {
        SqlExec sql(db);
        sql.run(
            QStringLiteral("insert into Person (NameFamily, MoFo, Fax, Etebar) values (?,?,?,?)"),
            {name, mofo, group, limit});
        return sql.lastInsertId().toInt();
    }
    int account(const QString &name, const QString &type)
    {
        SqlExec sql(db);
        sql.run(QStringLiteral("insert into Hesab (NameHesab, TypeHesab) values (?,?)"),
                {name, type});
        return sql.lastInsertId().toInt();
    }
    // Every ledger entry is an IncomeEntry marked Cleared and dated kCut unless a date is given.
    void ledger(int person, int account, double bed, double bes, const QString &date = kCut)
    {
        SqlExec(db).run(QStringLiteral("insert into ParDar (NoPerson, NamePerson, HesabNo, Bed, "
                                       "Bes, TypePar, Pass, Datec) values (?,?,?,?,?,?,?,?)"),
                        {person, QStringLiteral("x"), account, bed, bes,
                         Vocab::TypePar::IncomeEntry, Vocab::Pass::Cleared, date});
    }
    void sale(int buyer, double cost, double takhfif, double t2, double kargar, const QString &date)
    {
        SqlExec(db).run(QStringLiteral("insert into Mizan (NoBazar, NameKharidar, Cost, Takhfif, "
                                       "T2, KarGar, DateR) values (?,?,?,?,?,?,?)"),
                        {buyer, QStringLiteral("x"), cost, takhfif, t2, kargar, date});
    }
    // The table name is spliced into the statement, so one helper fills both Barnameh and Bar;
    // loads default to a date well before kCut.
    void load(const QString &table, int owner, const QString &type, double safi, double sumForosh,
              double keraye, double another, double takhliye, double commission,
              const QString &date = QStringLiteral("03/06/05"))
    {
        SqlExec(db).run(QStringLiteral("insert into %1 (CodeSaheb, NameSaheb, TypeBar, SafiCost, "
                                       "SumForosh, Keraye, AnotherCost, Takhliye, KomisiunCost, "
                                       "DateR) values (?,?,?,?,?,?,?,?,?,?)")
                            .arg(table),
                        {owner, QStringLiteral("x"), type, safi, sumForosh, keraye, another,
                         takhliye, commission, date});
    }
    // Takhfif is fixed at 0; a nonzero tagPar marks the item that fill notes is owed to nobody.
    void purchase(int seller, double cost, double kargar, int tagPar, const QString &date = kCut)
    {
        SqlExec(db).run(
            QStringLiteral("insert into Kharid (NoBazar, Cost, Takhfif, KarGar, TagPar, "
                           "DateR) values (?,?,0,?,?,?)"),
            {seller, cost, kargar, tagPar, date});
    }
};

// Buyer 850 over a limit of 500; Owner −1500; Other 1100 (group سوز); Seller −600; Zero 0;
// Partner 250 over a limit of 100 (group خاص); Spender 80 (an expense person). Every kind of row
// also has one dated after the cut-off, which must count nowhere.
void fill(Year &y)
{
    const int buyer =
        y.person(QStringLiteral("Buyer"), Vocab::MoFo::Buyer, Vocab::Group::Normal, 500);
    const int owner =
        y.person(QStringLiteral("Owner"), Vocab::MoFo::Owner, Vocab::Group::Normal, 0);
    const int other = y.person(QStringLiteral("Other"), Vocab::MoFo::Other, Vocab::Group::Soz, 0);
    const int seller =
        y.person(QStringLiteral("Seller"), Vocab::MoFo::Owner, Vocab::Group::Normal, 0);
    y.person(QStringLiteral("Zero"), Vocab::MoFo::Buyer, Vocab::Group::Normal, 0);
    const int partner =
        y.person(QStringLiteral("Partner"), Vocab::MoFo::Partner, Vocab::Group::Special, 100);
    const int spender =
        y.person(QStringLiteral("Spender"), Vocab::MoFo::Expense, Vocab::Group::Normal, 0);
    const int income = y.account(QStringLiteral("Rent in"), Vocab::TypeHesab::Income);
    const int expense = y.account(QStringLiteral("Power"), Vocab::TypeHesab::Expense);
    const int box = Vocab::Code::CashBoxAccount;

    // Buyer's third sale and second payment fall on kLater, so only the two earlier sales and the
    // 300 paid count.
    y.sale(buyer, 1000, 100, 150, 0, QStringLiteral("03/06/10"));
    y.sale(buyer, 200, 0, 0, -50, QStringLiteral("03/06/20"));
    y.sale(buyer, 5000, 0, 700, -9, kLater);
    y.ledger(buyer, box, 0, 300);
    y.ledger(buyer, box, 0, 7000, kLater);
    // The late waybill has 9 in every amount; a 9 turning up in any figure would mean a late row
    // was counted.
    y.load(QStringLiteral("Barnameh"), owner, Vocab::TypeBar::Consignment, 2000, 2500, 100, 20, 30,
           1000);
    y.load(QStringLiteral("Barnameh"), owner, Vocab::TypeBar::Consignment, 9, 9, 9, 9, 9, 9,
           kLater);
    y.ledger(owner, box, 500, 0);
    y.load(QStringLiteral("Bar"), other, Vocab::TypeBar::Bought, 700, 0, 10, 0, 0, -300);
    y.load(QStringLiteral("Bar"), other, Vocab::TypeBar::Consignment, 0, 400, 0, 0, 0, 0);
    y.load(QStringLiteral("Bar"), other, Vocab::TypeBar::Bought, 9, 0, 9, 0, 0, 9, kLater);
    // Seller's 600 purchase carries 25 of labour, the amount the purchase labour heading shows.
    y.purchase(seller, 600, 25, 0);
    y.purchase(seller, 50, 0, 7); // an item of an incoming bought load: owed to nobody
    y.purchase(seller, 9, 9, 0, kLater);
    y.ledger(partner, box, 250, 0);
    y.ledger(spender, box, 80, 0);
    // The freight pseudo-person's 90 appears only as the freight heading's debit, never as a
    // person row.
    y.ledger(Vocab::Code::LoadFreightPerson, box, 90, 0);
    y.ledger(Vocab::Code::LoadFreightPerson, box, 9, 0, kLater);
    // Person 3 only tags these entries; their figures come out on the accounts Rent in and Power.
    y.ledger(3, income, 0, 400);
    y.ledger(3, expense, 120, 0);
    y.ledger(3, expense, 999, 0, kLater);
}

// A later row with the same name replaces an earlier one; names in this year are all distinct.
QHash<QString, Row> byName(const QList<Row> &rows)
{
    QHash<QString, Row> out;
    for (const Row &r : rows)
        out.insert(r.name, r);
    return out;
}

// shownName carries a star for Buyer and Partner, the two over their limits (850 > 500 and 250 >
// 100).
QStringList names(const QList<Row> &rows)
{
    QStringList out;
    for (const Row &r : rows)
        out << r.shownName();
    return out;
}
} // namespace

class TestTotalReport : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void figures_data();
    void figures();
    void personsAreTheBalanceFormula();
    void filters_data();
    void filters();
    void orders_data();
    void orders();
    void instalments_data();
    void instalments();
    void sharesAndLoans();
    void listPrintout_data();
    void listPrintout();
    void weekday_data();
    void weekday();

private:
    // One year and one computed list serve every test; the year lives as long as the test object.
    std::unique_ptr<TestYear> m_year;
    QList<Row> m_rows;
};

void TestTotalReport::initTestCase()
{
    m_year = std::make_unique<TestYear>();
    QVERIFY(m_year->isValid());
    Year y{m_year->db()};
    fill(y);
    // compute fills m_rows with the figures as of kCut, and every later test filters or reads this
    // list.
    QVERIFY(TotalReport::compute(m_year->db(), kCut, &m_rows));
}

void TestTotalReport::figures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("bed");
    QTest::addColumn<int>("bes");
    QTest::addColumn<int>("balance");
    QTest::addColumn<QString>("lastDate");
    const QString none = Vocab::Dates::None;
    const QString inc = Vocab::MoFo::Income;
    const QString sp = Vocab::Group::Special;
    const QString normal = Vocab::Group::Normal;
    // 900 + (200 + 50 labour) bought, 300 paid.
    QTest::newRow("buyer") << "Buyer" << Vocab::MoFo::Buyer << normal << 1150 << 300 << 850
                           << "03/06/20";
    // Owner is owed the 2000 net of his consigned waybill and was paid 500: 500 − 2000 = −1500.
    QTest::newRow("owner") << "Owner" << Vocab::MoFo::Owner << normal << 500 << 2000 << -1500
                           << none;
    // A bought sent load counts its net, a consigned one its sales.
    QTest::newRow("other") << "Other" << Vocab::MoFo::Other << Vocab::Group::Soz << 1100 << 0
                           << 1100 << none;
    // Seller's 600 counts; the 50 item tagged 7 does not.
    QTest::newRow("seller") << "Seller" << Vocab::MoFo::Owner << normal << 0 << 600 << -600 << none;
    QTest::newRow("zero") << "Zero" << Vocab::MoFo::Buyer << normal << 0 << 0 << 0 << none;
    QTest::newRow("partner") << "Partner" << Vocab::MoFo::Partner << sp << 250 << 0 << 250 << none;
    // Headings are found by headingName of their codes 50001 to 50005, and each falls under the
    // income kind and the Special group.
    QTest::newRow("load discount")
        << TotalReport::headingName(50001) << inc << sp << 0 << 50 << -50 << none;
    QTest::newRow("scale labour") << TotalReport::headingName(50002) << inc << sp << 0 << 50 << -50
                                  << none;
    // Freight paid 90; charged 100 + 20 + 30 on the waybill and 10 on the sent load.
    QTest::newRow("freight") << TotalReport::headingName(50003) << inc << sp << 90 << 160 << -70
                             << none;
    QTest::newRow("commission") << TotalReport::headingName(50004) << inc << sp << 1000 << 300
                                << -700 << none;
    QTest::newRow("purchase labour")
        << TotalReport::headingName(50005) << inc << sp << 0 << 25 << -25 << none;
    // An account's debit is the money it received.
    QTest::newRow("income account") << "Rent in" << inc << sp << 400 << 0 << 400 << none;
    QTest::newRow("expense account")
        << "Power" << Vocab::MoFo::Expense << sp << 0 << 120 << -120 << none;
}

void TestTotalReport::figures()
{
    QFETCH(QString, name);
    const QHash<QString, Row> rows = byName(m_rows);
    QVERIFY(rows.contains(name));
    const Row r = rows.value(name);
    QTEST(r.kind, "kind");
    QTEST(r.group, "group");
    QFETCH(int, bed);
    QFETCH(int, bes);
    QFETCH(int, balance);
    QCOMPARE(r.bed, Money::fromRials(bed));
    QCOMPARE(r.bes, Money::fromRials(bes));
    QCOMPARE(r.balance, Money::fromRials(balance));
    QTEST(r.lastDate, "lastDate");
}

void TestTotalReport::personsAreTheBalanceFormula()
{
    // Reserved persons are not listed; every other person is, with the balances window's sums.
    QSet<int> codes;
    for (const Row &r : m_rows) {
        if (r.source != Row::Source::Person)
            continue;
        // Only persons above the last reserved code are listed, so the freight pseudo-person never
        // appears as a person.
        QVERIFY(r.code > Vocab::Code::LastReservedPerson);
        const PersonBalance::Sums s = PersonBalance::of(m_year->db(), r.code, kCut);
        QCOMPARE(r.bed, s.bed);
        QCOMPARE(r.bes, s.bes);
        codes.insert(r.code);
    }
    // Seven persons, Buyer, Owner, Other, Seller, Zero, Partner and Spender; the list adds five
    // headings and two accounts, 14 rows in all.
    QCOMPARE(codes.size(), 7);
    QCOMPARE(m_rows.size(), 7 + 5 + 2);
}

void TestTotalReport::filters_data()
{
    QTest::addColumn<QString>("side");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("compare");
    QTest::addColumn<int>("amount");
    QTest::addColumn<bool>("overLimit");
    QTest::addColumn<QStringList>("expected"); // by name as listed
    QTest::addColumn<int>("sum");

    // The filter values are the literal strings Filter compares against, kept exactly as written.
    const QString any = QStringLiteral("هروضعيت");
    const QString all = QStringLiteral("همه");
    const QString more = QStringLiteral("بيشتر از ");
    const QString less = QStringLiteral("كمتر از");
    const QString equal = QStringLiteral("مساوي با");
    // The default kind leaves out income, expense and partner rows, so five persons remain,
    // summing to 850 + 1100 − 1500 − 600 + 0 = −150.
    const QStringList persons = {"Buyer*", "Other", "Owner", "Seller", "Zero"};
    QStringList incomes;
    // The five headings plus Rent in, sorted so they can be compared with the sorted result.
    for (int code = 50001; code <= 50005; ++code)
        incomes << TotalReport::headingName(code);
    incomes << "Rent in";
    incomes.sort();

    QTest::newRow("all persons but income, expense and partners")
        << any << all << all << more << 0 << false << persons << -150;
    QTest::newRow("debtor buyers") << QStringLiteral("بدهكار") << QStringLiteral("مشتريان") << all
                                   << more << 0 << false << QStringList{"Buyer*"} << 850;
    // Owner and Seller together: −1500 − 600 = −2100.
    QTest::newRow("creditor owners")
        << QStringLiteral("بستانكار") << QStringLiteral("صاحب باران") << all << more << 0 << false
        << QStringList{"Owner", "Seller"} << -2100;
    QTest::newRow("zero") << QStringLiteral("صفر") << all << all << more << 0 << false
                          << QStringList{"Zero"} << 0;
    QTest::newRow("debtor or creditor")
        << QStringLiteral("بدهكار/بستانكار") << all << all << more << 0 << false
        << QStringList{"Buyer*", "Other", "Owner", "Seller"} << -150;
    QTest::newRow("no side chosen") << QString() << QStringLiteral("غيره") << all << more << 0
                                    << false << QStringList{"Other"} << 1100;
    // The headings give −50 − 50 − 70 − 700 − 25 = −895, and Rent in's 400 makes −495.
    QTest::newRow("income: headings and accounts")
        << any << QStringLiteral("درآمدي") << all << more << 0 << false << incomes << -495;
    // Power's −120 and Spender's 80 make −40.
    QTest::newRow("expense kind") << any << QStringLiteral("هزينه اي") << all << more << 0 << false
                                  << QStringList{"Power", "Spender"} << -40;
    QTest::newRow("partners") << any << QStringLiteral("شرکا") << all << more << 0 << false
                              << QStringList{"Partner*"} << 250;
    QTest::newRow("group soz") << any << all << QStringLiteral("سوز") << more << 0 << false
                               << QStringList{"Other"} << 1100;
    // An empty kind with the Special group lists Partner, Power and the income rows: 250 − 120 −
    // 495 = −365.
    QTest::newRow("group khas lists headings and accounts")
        << any << QString() << QStringLiteral("خاص") << more << 0 << false
        << (QStringList{"Partner*", "Power"} + incomes) << -365;
    // The comparison uses the signed balance: 850, −1500, −600 and 0 are below 1000 while Other's
    // 1100 is not, summing to −1250.
    QTest::newRow("less than, negatives included")
        << any << all << all << less << 1000 << false
        << QStringList{"Buyer*", "Owner", "Seller", "Zero"} << -1250;
    // Only Other's 1100 exceeds 900; Buyer's 850 does not.
    QTest::newRow("more than") << any << all << all << more << 900 << false << QStringList{"Other"}
                               << 1100;
    QTest::newRow("equal") << any << all << all << equal << 850 << false << QStringList{"Buyer*"}
                           << 850;
    // An amount of 0 or an unknown comparison string leaves the list as the other filters made it:
    // the same five persons and −150.
    QTest::newRow("zero amount filters nothing")
        << any << all << all << equal << 0 << false << persons << -150;
    QTest::newRow("typed comparison filters nothing")
        << any << all << all << QStringLiteral("xyz") << 5 << false << persons << -150;
    // Among the default persons only Buyer is over its limit; Partner appears over its limit once
    // the partner kind is chosen.
    QTest::newRow("over the credit limit")
        << any << all << all << more << 0 << true << QStringList{"Buyer*"} << 850;
    QTest::newRow("partner over the limit") << any << QStringLiteral("شرکا") << all << more << 0
                                            << true << QStringList{"Partner*"} << 250;
}

void TestTotalReport::filters()
{
    QFETCH(QString, compare);
    QFETCH(int, amount);
    QFETCH(QStringList, expected);
    TotalReport::Filter f;
    QFETCH(QString, side);
    QFETCH(QString, kind);
    QFETCH(QString, group);
    QFETCH(bool, overLimit);
    f.side = side;
    f.kind = kind;
    f.group = group;
    f.compare = compare;
    f.amount = Money::fromRials(amount);
    f.overLimit = overLimit;
    // Both lists are sorted before comparing, so this test checks membership and the sum, not
    // order.
    const QList<Row> listed = TotalReport::shown(m_rows, f);
    QStringList got = names(listed);
    got.sort();
    expected.sort();
    QCOMPARE(got, expected);
    QFETCH(int, sum);
    QCOMPARE(TotalReport::sum(listed), Money::fromRials(sum));
}

void TestTotalReport::orders_data()
{
    QTest::addColumn<bool>("byLastDate");
    QTest::addColumn<QStringList>("expected");
    // The star takes part in the order by name.
    QTest::newRow("by name") << false << QStringList{"Buyer*", "Other",   "Owner",  "Partner*",
                                                     "Power",  "Rent in", "Seller", "Spender"};
    // Those who never bought come last, in code order.
    QTest::newRow("by last purchase") << true << QStringList{"Buyer*"};
}

void TestTotalReport::orders()
{
    QFETCH(bool, byLastDate);
    TotalReport::Filter f;
    // Only rows with a debit or credit balance take part, so Zero falls out.
    f.side = QStringLiteral("بدهكار/بستانكار");
    f.byLastDate = byLastDate;
    QList<Row> listed = TotalReport::shown(m_rows, f);
    QStringList got;
    for (const Row &r : listed) {
        // Codes of 50000 and above are headings; they are dropped so the expected names hold
        // persons and accounts only.
        if (r.code < 50000)
            got << r.shownName();
    }
    QFETCH(QStringList, expected);
    if (!byLastDate) {
        QCOMPARE(got, expected);
        return;
    }
    // Headings (codes 5000x) sort with the accounts after the persons that bought.
    QCOMPARE(listed.first().name, QStringLiteral("Buyer"));
    for (int i = 1; i < listed.size(); ++i)
        QCOMPARE(listed.at(i).lastDate, Vocab::Dates::None);
    QCOMPARE(got.first(), expected.first());
}

void TestTotalReport::instalments_data()
{
    QTest::addColumn<int>("amount");
    QTest::addColumn<int>("instalment");
    QTest::addColumn<qlonglong>("count");
    // 250 / 100 = 2.5 rounds to 3 and −2.5 rounds to −3; a zero instalment gives 0 rather than
    // dividing.
    QTest::newRow("half rounds away from zero") << 250 << 100 << 3LL;
    QTest::newRow("below half") << 249 << 100 << 2LL;
    QTest::newRow("exact") << 300 << 100 << 3LL;
    QTest::newRow("nothing") << 0 << 100 << 0LL;
    QTest::newRow("negative") << -250 << 100 << -3LL;
    QTest::newRow("no instalment") << 100 << 0 << 0LL;
}

void TestTotalReport::instalments()
{
    QFETCH(int, amount);
    QFETCH(int, instalment);
    QTEST(qlonglong(
              TotalReport::instalmentsIn(Money::fromRials(amount), Money::fromRials(instalment))),
          "count");
}

void TestTotalReport::sharesAndLoans()
{
    auto row = [](int code, const QString &group, int limit, int bed, int bes) {
        Row r;
        r.code = code;
        r.name = QString::number(code);
        r.group = group;
        r.limit = Money::fromRials(limit);
        r.bed = Money::fromRials(bed);
        r.bes = Money::fromRials(bes);
        // Rows are built by hand with balance = bed − bes.
        r.balance = r.bed - r.bes;
        return r;
    };
    const QString g = Vocab::Group::Special;
    // Row 20 is a share of 1000 held in credit with an instalment of 200; row 21 is a loan of 1000
    // repaid 250 at 100 an instalment: 10 in all, 2.5 paid rounding to 3, and 750 left as 7.5
    // rounding to 8.
    const QList<Row> rows = {row(20, g, 200, 0, 1000), row(21, g, 100, 1000, 250),
                             row(22, g, 0, 0, 500),                      // no instalment: left out
                             row(23, Vocab::Group::Normal, 100, 0, 700), // another group
                             row(24, g, 50, 300, 300)}; // paid off: a loan with nothing left
    const TotalReport::SharesAndLoans f = TotalReport::sharesAndLoans(rows, g);
    QCOMPARE(f.shares.size(), 1);
    QCOMPARE(f.shares.first().holding, Money::fromRials(1000));
    QCOMPARE(f.shares.first().instalment, Money::fromRials(200));
    QCOMPARE(f.loans.size(), 2);
    const TotalReport::Loan l = f.loans.first();
    QCOMPARE(l.instalments, 10);
    QCOMPARE(l.paidInstalments, 3); // 2.5
    QCOMPARE(l.left, Money::fromRials(750));
    QCOMPARE(l.leftInstalments, 8); // 7.5
    // Loans 21 and 24: amount 1000 + 300 = 1300, paid 250 + 300 = 550, left 750 + 0 = 750; the
    // monthly 350 matches the instalments 200 + 100 + 50.
    QCOMPARE(f.loansAmount, Money::fromRials(1300));
    QCOMPARE(f.loansPaid, Money::fromRials(550));
    QCOMPARE(f.loansLeft, Money::fromRials(750));
    QCOMPARE(f.monthly(), Money::fromRials(350));

    const ReportDocument doc = TotalReportPrint::sharesAndLoans(f, QStringLiteral("03/06/30"));
    QVERIFY(doc.titleBand.parameters.join(' ').contains(QStringLiteral("03/06/30")));
    // Cells are joined row by row with '|', so the expected label cell and the amount cell after
    // it must sit side by side in one row.
    QString all;
    for (int r = 0; r < doc.rows.size(); ++r)
        for (int c = 0; c < doc.columns.size(); ++c)
            all += doc.cellText(r, c) + '|';
    QVERIFY(all.contains(QStringLiteral("کل پرداخت ماهانه:|350")));
}

void TestTotalReport::listPrintout_data()
{
    QTest::addColumn<bool>("showSum");
    QTest::addColumn<bool>("showLastDate");
    QTest::newRow("sum, no last purchase") << true << false;
    QTest::newRow("no sum, last purchase") << false << true;
}

void TestTotalReport::listPrintout()
{
    QFETCH(bool, showSum);
    QFETCH(bool, showLastDate);
    TotalReport::Filter f;
    f.side = QStringLiteral("هروضعيت");
    f.kind = QStringLiteral("همه");
    const QList<Row> listed = TotalReport::shown(m_rows, f);
    TotalReportPrint::Options o;
    o.dateLabel = kCut;
    o.showSum = showSum;
    o.showLastDate = showLastDate;
    const ReportDocument doc = TotalReportPrint::list(listed, o);
    // A fourth column holds the last purchase date when asked for; the list prints in two lanes
    // with one row for each listed row.
    QCOMPARE(doc.columns.size(), showLastDate ? 4 : 3);
    QCOMPARE(doc.lanes, 2);
    QCOMPARE(doc.rows.size(), listed.size());
    // Row 0, column 1 is Buyer*, the first name of the filtered list.
    QCOMPARE(doc.cellText(0, 1), QStringLiteral("Buyer*"));
    QCOMPARE(doc.hasTotals(), showSum);
    if (showSum)
        QCOMPARE(doc.totalsText(2), Money::fromRials(-150).format());
    // Buyer's last date is that of its second sale before the cut; the sale after kCut does not
    // move it.
    if (showLastDate)
        QCOMPARE(doc.cellText(0, 3), QStringLiteral("03/06/20"));
    QVERIFY(doc.titleBand.title.endsWith(kCut));
}

void TestTotalReport::weekday_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("weekday");
    QTest::newRow("1403") << "03/09/22" << QStringLiteral("پـنـج شـنـبـه");           // 12 Dec 2024
    QTest::newRow("new year 1403") << "03/01/01" << QStringLiteral("چـهـار شـنـبـه"); // 20 Mar 2024
    QTest::newRow("leap day 1399") << "99/12/30" << QStringLiteral("شـنـبـه");        // 20 Mar 2021
    QTest::newRow("friday") << "04/05/17" << QStringLiteral("جمعه");                  // 8 Aug 2025
    // A month past 12 or a blank date gives an empty weekday.
    QTest::newRow("no such month") << "03/13/01" << QString();
    QTest::newRow("empty") << "  /  /  " << QString();
}

void TestTotalReport::weekday()
{
    QFETCH(QString, date);
    QTEST(TotalReportPrint::weekdayOf(date), "weekday");
}

QTEST_GUILESS_MAIN(TestTotalReport)
#include "tst_totalreport.moc"
