// The money of every account on the generated year is the same number in the account list, in
// the account's own rule and at the end of its all-dates statement.
#include "accountsreport.h"
#include "cashbook.h"
#include "rowset.h"
#include "sqlexec.h"
#include "testyear.h"
#include "workingdates.h"
#include "yeargenerator.h"

#include <QtTest>

class TestAccountFigures : public QObject
{
    Q_OBJECT
private slots:
    void statementEndsOnTheAccountsMoney();
};

// Fills a small generated year, then checks every row of the account list against three other
// readings of that account, and finally checks the cash book against account 5's statement at a
// few cut-off days.
void TestAccountFigures::statementEndsOnTheAccountsMoney()
{
    TestYear year;
    QSqlDatabase db = year.db();
    YearGenerator::Options options;
    options.size = YearGenerator::Size::Small;
    QString error;
    QVERIFY2(YearGenerator::fill(db, options, &error), qPrintable(error));

    RowSet accounts(db);
    AccountsReport::prepareAccounts(accounts);
    QVERIFY(accounts.open());
    // More than five accounts here, and more than three with non-zero money below, keep the
    // equality checks from passing on an empty or all-zero list.
    QVERIFY(accounts.count() > 5);
    int withMoney = 0;
    for (int r = 0; r < accounts.count(); ++r) {
        const int account = accounts.valueAt(r, QStringLiteral("HesabNo")).toInt();
        const Money listed = Money::fromVariant(accounts.valueAt(r, QStringLiteral("monde")));
        QCOMPARE(AccountsReport::balance(db, account), listed);
        // The bounds 00/00/00 and 99/99/99 are used as the widest range, so the statement takes in
        // every dated row of the account.
        QVERIFY(AccountsReport::build(db, account, QStringLiteral("00/00/00"),
                                      QStringLiteral("99/99/99"), AccountsReport::View::Actual));
        // build leaves the statement in TempTableHesab; the row with the largest Radif is the
        // last, and its m column is the money at the statement's end.
        const Money last = Money::fromVariant(SqlExec(db).scalar(
            QStringLiteral("Select m From TempTableHesab Order By Radif Desc Limit 1"), {}, 0));
        QCOMPARE(last, listed);
        QCOMPARE(AccountsReport::totals(db).balance(), listed);
        withMoney += listed.isZero() ? 0 : 1;
    }
    QVERIFY(withMoney > 3);

    // The cash box in the cash book: its balance after a range is the statement's through the
    // range's last day, and the balance before the next range.
    const QString first =
        SqlExec(db)
            .scalar(QStringLiteral("Select min(Datec) From ParDar Where Datec > '00'"))
            .toString();
    const QString last =
        SqlExec(db).scalar(QStringLiteral("Select max(Datec) From ParDar")).toString();
    // The earliest and latest ParDar days strictly between the first and last dated days are
    // joined with a comma and split, giving the middle cut-offs.
    const QStringList days =
        SqlExec(db)
            .scalar(QStringLiteral("Select min(Datec) || ',' || max(Datec) From ParDar Where "
                                   "Datec > ? And Datec < ?"),
                    {first, last})
            .toString()
            .split(QLatin1Char(','));
    // Each range starts at 00/00/00 and ends on one middle day or on the last day.
    for (const QString &end : days + QStringList{last}) {
        const CashBook::Book book = CashBook::read(db, QStringLiteral("00/00/00"), end);
        QVERIFY(AccountsReport::build(db, 5, QStringLiteral("00/00/00"), end,
                                      AccountsReport::View::Actual));
        const Money statement = Money::fromVariant(SqlExec(db).scalar(
            QStringLiteral("Select m From TempTableHesab Order By Radif Desc Limit 1"), {}, 0));
        // book.after() is the cash book's money at the end of the range.
        QCOMPARE(book.after(), statement);
        const QString next = SqlExec(db)
                                 .scalar(QStringLiteral("Select min(Datec) From ParDar Where "
                                                        "Datec > ?"),
                                         {end})
                                 .toString();
        // When next exists and BeforDate(next) is not earlier than end, the next range's opening
        // money, read from next to 99/99/99, must equal account 5's balance through
        // BeforDate(next).
        if (!next.isEmpty() && BeforDate(next) >= end)
            QCOMPARE(CashBook::read(db, next, QStringLiteral("99/99/99")).before,
                     AccountsReport::balanceThrough(db, 5, BeforDate(next)));
    }
}

QTEST_GUILESS_MAIN(TestAccountFigures)
#include "tst_accountfigures.moc"
