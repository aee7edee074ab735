#pragma once

#include "money.h"
#include "personbalance.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The booth's trial list as of one date: every person above the reserved codes, five booth-wide
// income headings and every income and expense account, each with its debit, credit and balance.
// The figures are read once per date into memory (nothing is written to the database, so two desks
// never share them) and then only filtered and ordered.
namespace TotalReport
{

struct Row {
    enum class Source { Person, Heading, Account };
    Source source = Source::Person;
    int code = 0;
    QString name;
    QString kind;  // Person.MoFo, or the kind of the heading or account
    QString group; // Person.Fax; "خاص" for the headings and accounts
    Money limit;   // credit limit, 0 for none
    Money bed;
    Money bes;
    Money balance; // positive: owes the booth
    QString lastDate;
    // A balance above a non-zero credit limit is listed with a star after the name.
    bool starred() const { return !limit.isZero() && balance > limit; }
    QString shownName() const { return starred() ? name + QStringLiteral("*") : name; }
};

// The five headings' codes and names.
enum Heading {
    LoadDiscount = 50001,
    ScaleLabour = 50002,
    Freight = 50003,
    Commission = 50004,
    PurchaseLabour = 50005
};
QString headingName(int code);

// Every row as of the date (rows dated later count nowhere); false on a database error or a sum
// out of range. Persons take the one balance formula of the balances window with the date as its
// cut-off.
bool compute(const QSqlDatabase &db, const QString &date, QList<Row> *rows);
// The statements compute() runs, for measuring them bare.
QList<PersonBalance::Query> queries(const QString &date);

// The choices of the window's lists, by their texts.
QStringList sideTexts(); // "بدهكار", "بستانكار", "صفر", "بدهكار/بستانكار", "هروضعيت"
QStringList kindTexts();    // "مشتريان", …, "همه"
QStringList compareTexts(); // "بيشتر از", "كمتر از", "مساوي با"
inline const QString AllGroups = QStringLiteral("همه");

struct Filter {
    QString side; // one of sideTexts(), empty for none
    QString kind; // one of kindTexts(), empty for none
    QString group = AllGroups;
    QString compare; // the comparison's text as shown; anything else filters nothing
    Money amount;    // zero: no amount filter
    bool overLimit = false;
    bool byLastDate = false; // order by the last purchase, else by the name as listed
};

bool matches(const Row &row, const Filter &filter);
// The rows the list shows, filtered and in its order.
QList<Row> shown(const QList<Row> &rows, const Filter &filter);
// The sum of the listed balances; overflow when out of range.
Money sum(const QList<Row> &listed);

// The monthly shares-and-loans statement of one group: rows of the group with a non-zero credit
// limit, read as the monthly instalment.
struct Share {
    int code = 0;
    QString name;
    Money holding;    // −balance
    Money instalment; // the credit limit
};
struct Loan {
    int code = 0;
    QString name;
    Money amount;     // bed
    Money instalment; // the credit limit
    qint64 instalments = 0;
    Money paid; // bes
    qint64 paidInstalments = 0;
    Money left; // balance
    qint64 leftInstalments = 0;
};
struct SharesAndLoans {
    QList<Share> shares; // balance below zero
    QList<Loan> loans;   // balance zero or above
    Money sharesHolding, sharesMonthly;
    Money loansAmount, loansPaid, loansLeft, loansMonthly;
    Money monthly() const { return sharesMonthly + loansMonthly; }
};
SharesAndLoans sharesAndLoans(const QList<Row> &rows, const QString &group);
// Whole instalments in an amount, rounded half away from zero.
qint64 instalmentsIn(Money amount, Money instalment);

} // namespace TotalReport
