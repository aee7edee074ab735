// On the generated year, the total report's person balances are the balances window's: the same
// sums for the whole year, and the one formula with its cut-off for a date inside the year.
#include "accountsreport.h"
#include "balanceslist.h"
#include "personbalance.h"
#include "sqlexec.h"
#include "testyear.h"
#include "totalreport.h"
#include "vocabulary.h"
#include "worksummary.h"
#include "yeargenerator.h"

#include <QSqlQuery>
#include <QtTest>

class TestTotalReportFigures : public QObject
{
    Q_OBJECT
private slots:
    void personsAgreeWithTheBalances();
    void bankAndCashAgreeWithTheAccountsReport();
};

void TestTotalReportFigures::personsAgreeWithTheBalances()
{
    TestYear year;
    QSqlDatabase db = year.db();
    YearGenerator::Options options;
    options.size = YearGenerator::Size::Small;
    QString error;
    QVERIFY2(YearGenerator::fill(db, options, &error), qPrintable(error));

    // The balances window's list, whole year.
    const PersonBalance::Query list = BalancesList::query(QStringLiteral("99/99/99"));
    QSqlQuery q = SqlExec(db).select(list.sql, list.params);
    QHash<int, Money> listed;
    while (q.next()) {
        const int code = q.value(0).toInt();
        if (code > Vocab::Code::LastReservedPerson)
            listed.insert(code, Money::fromVariant(q.value(8)) - Money::fromVariant(q.value(9)));
    }
    QList<TotalReport::Row> rows;
    QVERIFY(TotalReport::compute(db, Vocab::Dates::AllTo, &rows));
    int persons = 0;
    int nonZero = 0;
    for (const TotalReport::Row &r : rows) {
        if (r.source != TotalReport::Row::Source::Person)
            continue;
        ++persons;
        nonZero += r.balance.isZero() ? 0 : 1;
        QVERIFY2(listed.contains(r.code), qPrintable(QString::number(r.code)));
        QCOMPARE(r.balance, listed.value(r.code));
    }
    QVERIFY(persons > 20);
    QVERIFY(nonZero > 10);

    // A date inside the year: the formula with that cut-off, and sales after it count nowhere.
    const QString middle =
        SqlExec(db)
            .scalar(QStringLiteral("select DateR from Mizan order by DateR "
                                   "limit 1 offset (select count(*) / 2 from Mizan)"))
            .toString();
    QVERIFY(!middle.isEmpty());
    QVERIFY(TotalReport::compute(db, middle, &rows));
    const QHash<int, PersonBalance::Sums> sums = PersonBalance::all(db, middle);
    int changed = 0;
    for (const TotalReport::Row &r : rows) {
        if (r.source != TotalReport::Row::Source::Person)
            continue;
        const PersonBalance::Sums s = sums.value(r.code);
        QCOMPARE(r.bed, s.bed);
        QCOMPARE(r.bes, s.bes);
        QVERIFY(r.lastDate <= middle || r.lastDate == Vocab::Dates::None);
        changed += r.balance == listed.value(r.code) ? 0 : 1;
    }
    QVERIFY(changed > 0);
}

// The balance sheet's bank and cash line is the money of the bank and cash accounts as the
// accounts report counts it (opening capital only through its collected cheques).
void TestTotalReportFigures::bankAndCashAgreeWithTheAccountsReport()
{
    TestYear year;
    QSqlDatabase db = year.db();
    YearGenerator::Options options;
    options.size = YearGenerator::Size::Small;
    QString error;
    QVERIFY2(YearGenerator::fill(db, options, &error), qPrintable(error));
    QSqlQuery q = SqlExec(db).select(
        QStringLiteral("select HesabNo from Hesab where TypeHesab = ? and HesabNo <> ?"),
        {Vocab::TypeHesab::Bank, Vocab::Code::OpeningCapitalAccount});
    Money accounts;
    int count = 0;
    while (q.next()) {
        accounts += AccountsReport::balance(db, q.value(0).toInt());
        ++count;
    }
    QVERIFY(count > 1);
    accounts += Money::fromVariant(SqlExec(db).scalar(
        QStringLiteral("select coalesce(sum(coalesce(Bes,0) - coalesce(Bed,0)),0) from ParDar "
                       "where HesabNo = ? and Pass = ?"),
        {Vocab::Code::OpeningCapitalAccount, Vocab::Pass::Cleared}));
    QVERIFY(!accounts.isZero());
    QCOMPARE(WorkSummary::figure(db, WorkSummary::BankAndCash, Vocab::Dates::AllTo), accounts);
}

QTEST_GUILESS_MAIN(TestTotalReportFigures)
#include "tst_totalreportfigures.moc"
