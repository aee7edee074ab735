/*
 * Builds the trial list for one date entirely in memory. Three reads run in order: persons with
 * their debit and credit summed up to the date and their last Mizan date, five heading rows from
 * booth-wide sums, and income and expense accounts summed from ParDar. compute() throws away the
 * whole list on a database failure or on any money value out of range. shown() filters with
 * matches() and sorts. sum() totals the listed balances. sharesAndLoans() splits one group's rows
 * with a credit limit into shares and loans, counting instalments with instalmentsIn(). The texts
 * given for the window's lists are the same constants the matchers compare against, so a chosen
 * text always matches its test.
 */
#include "totalreport.h"

#include "personbalance.h"
#include "sqlexec.h"
#include "vocabulary.h"

#include <QSqlQuery>
#include <algorithm>

namespace TotalReport
{

namespace
{

const QString kDebtor = QStringLiteral("بدهكار");
const QString kCreditor = QStringLiteral("بستانكار");
const QString kZero = QStringLiteral("صفر");
const QString kNonZero = QStringLiteral("بدهكار/بستانكار");
const QString kAnySide = QStringLiteral("هروضعيت");

const QString kBuyers = QStringLiteral("مشتريان");
const QString kOwners = QStringLiteral("صاحب باران");
const QString kOthers = QStringLiteral("غيره");
const QString kExpenses = QStringLiteral("هزينه اي");
const QString kIncomes = QStringLiteral("درآمدي");
const QString kPartners = QStringLiteral("شرکا");
const QString kAllKinds = QStringLiteral("همه");

const QString kGreater = QStringLiteral("بيشتر از");
const QString kLess = QStringLiteral("كمتر از");
const QString kEqual = QStringLiteral("مساوي با");

// A heading row has kind Income, group Special and no last date. kindMatches() therefore treats
// headings like income accounts.
Row heading(int code, Money bed, Money bes, Money balance)
{
    Row r;
    r.source = Row::Source::Heading;
    r.code = code;
    r.name = headingName(code);
    r.kind = Vocab::MoFo::Income;
    r.group = Vocab::Group::Special;
    r.bed = bed;
    r.bes = bes;
    r.balance = balance;
    r.lastDate = Vocab::Dates::None;
    return r;
}

// This also tests limit, which headings and accounts leave at its default.
bool inRange(const Row &r)
{
    return !r.bed.isOverflow() && !r.bes.isOverflow() && !r.balance.isOverflow() &&
           !r.limit.isOverflow();
}

// The sums statement is embedded as a subquery, so its placeholders come first. The Mizan date and
// the reserved-code bound follow, in the order they appear in the text. The left joins keep
// persons with no sums, which get 0 through coalesce, and persons with no Mizan row, whose
// LastDate is null.
PersonBalance::Query personsQuery(const QString &date)
{
    const PersonBalance::Query sums = PersonBalance::sumsQuery(date);
    PersonBalance::Query out;
    out.sql =
        QStringLiteral("select p.NoPerson, p.NameFamily, p.MoFo, p.Fax, coalesce(p.Etebar,0), "
                       "coalesce(s.Bed,0), coalesce(s.Bes,0), l.LastDate "
                       "from Person p left join (%1) s on s.NoPerson = p.NoPerson "
                       "left join (select NoBazar, max(DateR) as LastDate from Mizan "
                       "where DateR <= ? group by NoBazar) l on l.NoBazar = p.NoPerson "
                       "where p.NoPerson > ? order by p.NoPerson")
            .arg(sums.sql);
    out.params = sums.params;
    out.params << date << Vocab::Code::LastReservedPerson;
    return out;
}

bool readPersons(const QSqlDatabase &db, const QString &date, QList<Row> *rows)
{
    const PersonBalance::Query query = personsQuery(date);
    bool ok = false;
    QSqlQuery q = SqlExec(db).select(query.sql, query.params, &ok);
    if (!ok)
        return false;
    while (q.next()) {
        Row r;
        r.code = q.value(0).toInt();
        r.name = q.value(1).toString().trimmed();
        r.kind = q.value(2).toString().trimmed();
        r.group = q.value(3).toString().trimmed();
        r.limit = Money::fromVariant(q.value(4));
        r.bed = Money::fromVariant(q.value(5));
        r.bes = Money::fromVariant(q.value(6));
        // For example, a debit of 500 and a credit of 800 give a balance of -300, which means the
        // booth owes that person.
        r.balance = r.bed - r.bes;
        r.lastDate = q.value(7).isNull() ? Vocab::Dates::None : q.value(7).toString();
        rows->append(r);
    }
    return true;
}

PersonBalance::Query headingsQuery(const QString &date)
{
    // The commissions text is substituted twice, once for positive sums and once for negative
    // ones. It brings two date placeholders each time, so together with the three other selects
    // the statement needs seven dates.
    const QString commissions =
        QStringLiteral("(select KomisiunCost from Barnameh where DateR <= ? union all "
                       "select KomisiunCost from Bar where DateR <= ?) as k");
    const QString sql =
        QStringLiteral(
            "select (select coalesce(sum(coalesce(T2,0) - coalesce(Takhfif,0)),0) from Mizan "
            "where DateR <= ?), "
            "(select coalesce(sum(case when KarGar < 0 then KarGar else 0 end),0) from Mizan "
            "where DateR <= ?), "
            "(select coalesce(sum(case when KomisiunCost > 0 then KomisiunCost else 0 end),0) "
            "from %1), "
            "(select coalesce(sum(case when KomisiunCost < 0 then KomisiunCost else 0 end),0) "
            "from %1), "
            "(select coalesce(sum(coalesce(KarGar,0)),0) from Kharid where DateR <= ?)")
            .arg(commissions);
    return {sql, {date, date, date, date, date, date, date}};
}

bool readHeadings(const QSqlDatabase &db, const QString &date, QList<Row> *rows)
{
    const PersonBalance::Query query = headingsQuery(date);
    bool ok = false;
    QSqlQuery q = SqlExec(db).select(query.sql, query.params, &ok);
    // No result row counts as a failure, just like a query error.
    if (!ok || !q.next())
        return false;
    const Money discount = Money::fromVariant(q.value(0));
    // The sums of negative KarGar and KomisiunCost are negated, so labour and minus are positive
    // credits.
    const Money labour = -Money::fromVariant(q.value(1));
    const Money plus = Money::fromVariant(q.value(2));
    const Money minus = -Money::fromVariant(q.value(3));
    const Money purchaseLabour = Money::fromVariant(q.value(4));
    // Freight comes from a separate PersonBalance call, which is why queries() lists freightQuery
    // on its own.
    const PersonBalance::Sums freight = PersonBalance::freight(db, date);
    // For example, a discount of 1000 gives a debit of 0, a credit of 1000 and a balance of -1000.
    // Scale labour and purchase labour follow the same pattern.
    rows->append(heading(LoadDiscount, Money(), discount, -discount));
    rows->append(heading(ScaleLabour, Money(), labour, -labour));
    rows->append(heading(Freight, freight.bed, freight.bes, freight.balance()));
    // The one heading whose balance is credit less debit: commission earned is income.
    rows->append(heading(Commission, plus, minus, minus - plus));
    rows->append(heading(PurchaseLabour, Money(), purchaseLabour, -purchaseLabour));
    return true;
}

PersonBalance::Query accountsQuery(const QString &date)
{
    // The third column sums ParDar's Bes and the fourth sums its Bed. readAccounts() reads them
    // into the row's bed and bes in that column order.
    const QString sql = QStringLiteral(
        "select h.HesabNo, h.NameHesab, h.TypeHesab, "
        "(select coalesce(sum(coalesce(p.Bes,0)),0) from ParDar p "
        " where p.HesabNo = h.HesabNo and p.Datec <= ?), "
        "(select coalesce(sum(coalesce(p.Bed,0)),0) from ParDar p "
        " where p.HesabNo = h.HesabNo and p.Datec <= ?) "
        "from Hesab h where h.HesabNo > ? and h.TypeHesab in (?, ?) order by h.HesabNo");
    // The parameters are the two cut-off dates, then the code above which accounts are listed,
    // then the two account types the list admits.
    return {sql,
            {date, date, Vocab::Code::OpeningCapitalAccount, Vocab::TypeHesab::Income,
             Vocab::TypeHesab::Expense}};
}

bool readAccounts(const QSqlDatabase &db, const QString &date, QList<Row> *rows)
{
    const PersonBalance::Query query = accountsQuery(date);
    bool ok = false;
    QSqlQuery q = SqlExec(db).select(query.sql, query.params, &ok);
    if (!ok)
        return false;
    while (q.next()) {
        Row r;
        r.source = Row::Source::Account;
        r.code = q.value(0).toInt();
        r.name = q.value(1).toString().trimmed();
        // Any type other than Income becomes Expense, though the query already admits only those
        // two.
        r.kind = q.value(2).toString().trimmed() == Vocab::TypeHesab::Income ? Vocab::MoFo::Income
                                                                             : Vocab::MoFo::Expense;
        r.group = Vocab::Group::Special;
        r.bed = Money::fromVariant(q.value(3));
        r.bes = Money::fromVariant(q.value(4));
        r.balance = r.bed - r.bes;
        r.lastDate = Vocab::Dates::None;
        rows->append(r);
    }
    return true;
}

// Debtor means strictly positive and creditor strictly negative. Any other text, including
// kAnySide and an empty one, accepts every balance.
bool sideMatches(Money m, const QString &side)
{
    if (side == kDebtor)
        return m > Money();
    if (side == kCreditor)
        return m < Money();
    if (side == kZero)
        return m.isZero();
    if (side == kNonZero)
        return !m.isZero();
    return true;
}

// "All" leaves out expense, income and partner kinds, and so it also leaves out every heading and
// account row. An empty or unknown choice accepts every kind.
bool kindMatches(const QString &kind, const QString &chosen)
{
    if (chosen == kBuyers)
        return kind == Vocab::MoFo::Buyer;
    if (chosen == kOwners)
        return kind == Vocab::MoFo::Owner;
    if (chosen == kOthers)
        return kind == Vocab::MoFo::Other;
    if (chosen == kExpenses)
        return kind == Vocab::MoFo::Expense;
    if (chosen == kIncomes)
        return kind == Vocab::MoFo::Income;
    if (chosen == kPartners)
        return kind == Vocab::MoFo::Partner;
    if (chosen == kAllKinds)
        return kind != Vocab::MoFo::Expense && kind != Vocab::MoFo::Income &&
               kind != Vocab::MoFo::Partner;
    return true;
}

// The comparison uses the signed balance. For example, "less than" 1000 accepts a balance of
// -5000, so every creditor passes.
bool amountMatches(Money m, const QString &compare, Money amount)
{
    if (amount.isZero())
        return true;
    // The list's first text carries a trailing blank when the window opens.
    const QString c = compare.trimmed();
    if (c == kGreater)
        return m > amount;
    if (c == kLess)
        return m < amount;
    if (c == kEqual)
        return m == amount;
    return true;
}

} // namespace

// These are the same builders compute() uses, so measuring them times the same SQL.
QList<PersonBalance::Query> queries(const QString &date)
{
    return {personsQuery(date), headingsQuery(date), PersonBalance::freightQuery(date),
            accountsQuery(date)};
}

QString headingName(int code)
{
    // An unknown code gives an empty name.
    switch (code) {
    case LoadDiscount:
        return QStringLiteral("تخفيف بار");
    case ScaleLabour:
        return QStringLiteral("كارگري پاي باسكول");
    case Freight:
        return QStringLiteral("کرايه کارگري ساير هزينه");
    case Commission:
        return QStringLiteral("كميسيون سود زيان");
    case PurchaseLabour:
        return QStringLiteral("اضافه فروش بار بارکني");
    }
    return QString();
}

bool compute(const QSqlDatabase &db, const QString &date, QList<Row> *rows)
{
    // The list is cleared first so the result never mixes with earlier rows. The || stops at the
    // first failing read.
    rows->clear();
    if (!readPersons(db, date, rows) || !readHeadings(db, date, rows) ||
        !readAccounts(db, date, rows)) {
        rows->clear();
        return false;
    }
    // A single row out of range empties the whole list.
    if (!std::all_of(rows->cbegin(), rows->cend(), inRange)) {
        rows->clear();
        return false;
    }
    return true;
}

QStringList sideTexts()
{
    return {kDebtor, kCreditor, kZero, kNonZero, kAnySide};
}

QStringList kindTexts()
{
    return {kBuyers, kOwners, kOthers, kExpenses, kIncomes, kPartners, kAllKinds};
}

QStringList compareTexts()
{
    return {kGreater, kLess, kEqual};
}

bool matches(const Row &row, const Filter &filter)
{
    if (!sideMatches(row.balance, filter.side) || !kindMatches(row.kind, filter.kind))
        return false;
    // Only the filter's group is trimmed here; row groups were already trimmed when they were
    // read.
    if (filter.group.trimmed() != AllGroups && row.group != filter.group.trimmed())
        return false;
    if (!amountMatches(row.balance, filter.compare, filter.amount))
        return false;
    // The balance > 0 test keeps out negative balances above a negative limit. For example, a
    // limit of 1000 with a balance of 1500 passes, and a balance of 900 does not.
    if (filter.overLimit && !(row.balance > Money() && row.starred()))
        return false;
    return true;
}

QList<Row> shown(const QList<Row> &rows, const Filter &filter)
{
    QList<Row> out;
    for (const Row &r : rows) {
        if (matches(r, filter))
            out.append(r);
    }
    // The name with its star takes part in the order; the code keeps equal names steady.
    std::stable_sort(out.begin(), out.end(), [&](const Row &a, const Row &b) {
        // Last dates are compared as plain text, and rows with no date compare by
        // Vocab::Dates::None's text.
        const int c = filter.byLastDate ? QString::compare(a.lastDate, b.lastDate)
                                        : QString::compare(a.shownName(), b.shownName());
        return c != 0 ? c < 0 : a.code < b.code;
    });
    return out;
}

Money sum(const QList<Row> &listed)
{
    Money total;
    for (const Row &r : listed)
        total += r.balance;
    return total;
}

// A zero instalment or an overflowing value gives 0. Otherwise the count is computed on absolute
// units and takes the sign of amount × instalment.
qint64 instalmentsIn(Money amount, Money instalment)
{
    if (instalment.isZero() || amount.isOverflow() || instalment.isOverflow())
        return 0;
    const qint64 a = amount.abs().units();
    const qint64 b = instalment.abs().units();
    qint64 q = a / b;
    const qint64 r = a % b;
    // This test rounds up when the remainder is at least half. For example, 2500 / 1000 gives 2
    // remainder 500, and since 500 >= 500 the result is 3. For 2400, the remainder 400 is less
    // than 600, so the result is 2.
    if (r >= b - r)
        ++q;
    return (amount.isNegative() != instalment.isNegative()) ? -q : q;
}

// Rows with no credit limit are skipped, and each remaining row of the group becomes exactly one
// share or one loan. For example, a loan of 12000 with 4500 paid and 1000 a month gives 12, 5 and
// 8 instalments. Each count is rounded on its own, so paid plus left instalments need not equal
// the total.
SharesAndLoans sharesAndLoans(const QList<Row> &rows, const QString &group)
{
    SharesAndLoans out;
    for (const Row &r : rows) {
        if (r.group != group.trimmed() || r.limit.isZero())
            continue;
        if (r.balance < Money()) {
            // A share's holding is the balance negated, so it is always positive.
            out.shares.append({r.code, r.name, -r.balance, r.limit});
            out.sharesHolding += -r.balance;
            out.sharesMonthly += r.limit;
        } else {
            Loan l;
            l.code = r.code;
            l.name = r.name;
            l.amount = r.bed;
            l.instalment = r.limit;
            l.instalments = instalmentsIn(r.bed, r.limit);
            l.paid = r.bes;
            l.paidInstalments = instalmentsIn(r.bes, r.limit);
            l.left = r.balance;
            l.leftInstalments = instalmentsIn(r.balance, r.limit);
            out.loans.append(l);
            out.loansAmount += r.bed;
            out.loansPaid += r.bes;
            out.loansLeft += r.balance;
            out.loansMonthly += r.limit;
        }
    }
    return out;
}

} // namespace TotalReport
