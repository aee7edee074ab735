/*
 * Works out the booth's profit and loss over a period and its balance sheet as of a date, by
 * summing ledger (ParDar), sale (Mizan), load (Bar, Barnameh), purchase (Kharid) and account
 * (Hesab) rows in SQL, and lays the sheet out as a report document. Per-person debit and credit
 * sums come from grouped queries keyed by code, and single figures come from scalar queries.
 * profitAndLoss and balanceSheet merge these with fixed heading lines, total them and check the
 * totals for overflow. Each threads one bool through its reads, so any failed read makes the
 * result false, though lines already built stay in the output.
 */
#include "worksummary.h"

#include "personbalance.h"
#include "sqlexec.h"
#include "vocabulary.h"
#include "workingdates.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>

namespace WorkSummary
{

namespace
{

using PersonBalance::Sums;
namespace T = Vocab::TypePar;

// The ledger date a row counts on: a cheque on its due date, everything else on its own date.
const QString kChequeDated =
    QStringLiteral("case when coalesce(TypePar,'') in (?, ?) then DateCheck else Datec end");
// Bound to the two placeholders of kChequeDated, so any query that embeds that expression must
// supply these two where it appears in the SQL text, ahead of the placeholders that follow it.
QVariantList chequeTypes()
{
    return {T::ChequePayment, T::ChequeReceipt};
}

// Buyers, owners and the other kind: the persons whose standard balance the sheet takes as it is
// and splits into receivable and payable. Every other kind is re-dated by cheque and counted under
// its own heading.
bool isStandardKind(const QString &kind)
{
    return kind == Vocab::MoFo::Buyer || kind == Vocab::MoFo::Owner || kind == Vocab::MoFo::Other;
}

// Name and kind are trimmed on reading so that exact comparisons with the vocabulary words are not
// spoiled by surrounding spaces.
struct Person {
    int code;
    QString name;
    QString kind;
};

// Every person in code order; ok reports whether the select ran.
QList<Person> persons(const QSqlDatabase &db, bool *ok)
{
    QList<Person> out;
    QSqlQuery q = SqlExec(db).select(
        QStringLiteral("select NoPerson, NameFamily, MoFo from Person order by NoPerson"), {}, ok);
    while (q.next())
        out.append(
            {q.value(0).toInt(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed()});
    return out;
}

// Sums column 1 as debit and column 2 as credit under the integer key in column 0. A key seen
// twice adds up, which is how the union-all queries merge several sources for one person: a sale
// of 1000 and a load of 200 for code 7 give bed 1200.
QHash<int, Sums> grouped(const QSqlDatabase &db, const QString &sql, const QVariantList &params,
                         bool *ok)
{
    QHash<int, Sums> out;
    QSqlQuery q = SqlExec(db).select(sql, params, ok);
    while (q.next()) {
        Sums &s = out[q.value(0).toInt()];
        s.bed += Money::fromVariant(q.value(1));
        s.bes += Money::fromVariant(q.value(2));
    }
    return out;
}

// Ledger sums per person counted by the cheque-dated day, on or before `to` (and from `from`
// when given).
QHash<int, Sums> ledgerChequeDated(const QSqlDatabase &db, const QString &from, const QString &to,
                                   bool *ok)
{
    // Parameter order follows the SQL text: first the two cheque types inside the subquery, then
    // the upper bound, then the lower bound if there is one.
    QVariantList params = chequeTypes();
    params << to;
    QString where = QStringLiteral("D <= ?");
    // Only a null from drops the lower bound, and the balance sheet passes QString(). period()
    // hands over an empty but non-null string for an empty box, which still adds D >= '', and
    // every non-null date passes that.
    if (!from.isNull()) {
        where += QStringLiteral(" and D >= ?");
        params << from;
    }
    return grouped(db,
                   QStringLiteral("select NoPerson, sum(coalesce(Bed,0)), sum(coalesce(Bes,0)) "
                                  "from (select NoPerson, Bed, Bes, %1 as D from ParDar) as l "
                                  "where %2 group by NoPerson")
                       .arg(kChequeDated, where),
                   params, ok);
}

// The standard balance's parts over a period, the ledger cheque-dated.
QHash<int, Sums> periodSums(const QSqlDatabase &db, const QString &from, const QString &to,
                            bool *ok)
{
    // Starts from the cheque-dated ledger and returns at once if that query failed, so the second
    // query is skipped after a failure.
    QHash<int, Sums> out = ledgerChequeDated(db, from, to, ok);
    if (!*ok)
        return out;
    // Spaces on both sides because the SQL below splices it in as where%1group, with no spaces of
    // its own.
    const QString range = QStringLiteral(" DateR >= ? and DateR <= ? ");
    const QVariantList r{from, to};
    // Four sources, each as debit or credit per person. A sale debits the buyer cost less
    // discount, plus any negative KarGar taken as positive (1000, 0, -50 gives 1050). A bought
    // load debits its owner its SafiCost, and a consignment debits its SumForosh. A waybill
    // credits its owner the SafiCost. A purchase with TagPar zero or null debits cost less
    // discount.
    const QString sql =
        QStringLiteral(
            "select NoBazar, sum(coalesce(Cost,0) - coalesce(Takhfif,0) - case when "
            "coalesce(KarGar,0) < 0 then KarGar else 0 end), 0 from Mizan where%1group by NoBazar "
            "union all select CodeSaheb, sum(case when TypeBar = ? then coalesce(SafiCost,0) else "
            "coalesce(SumForosh,0) end), 0 from Bar where TypeBar in (?, ?) and%1group by "
            "CodeSaheb "
            "union all select CodeSaheb, 0, sum(coalesce(SafiCost,0)) from Barnameh where%1"
            "group by CodeSaheb "
            "union all select NoBazar, 0, sum(coalesce(Cost,0) - coalesce(Takhfif,0)) from Kharid "
            "where coalesce(TagPar,0) = 0 and%1group by NoBazar")
            .arg(range);
    // Placeholders in text order: the Mizan range; then Bought for the case and Bought and
    // Consignment for the in list; then the ranges of Bar, Barnameh and Kharid. Appending a list
    // with << adds its elements, not a nested list.
    QVariantList params = r;
    params << Vocab::TypeBar::Bought << Vocab::TypeBar::Bought << Vocab::TypeBar::Consignment;
    params << r << r << r;
    const QHash<int, Sums> rest = grouped(db, sql, params, ok);
    // Merged by key, so a person with only load or sale rows, and none in the ledger, still gets
    // an entry.
    for (auto it = rest.cbegin(); it != rest.cend(); ++it) {
        out[it.key()].bed += it.value().bed;
        out[it.key()].bes += it.value().bes;
    }
    return out;
}

// Sets *ok to false when the query fails or returns no row, and then returns a default Money. It
// never sets *ok to true, so callers can run many scalars against one flag and test it once.
Money scalar(const QSqlDatabase &db, const QString &sql, const QVariantList &params, bool *ok)
{
    bool ran = false;
    QSqlQuery q = SqlExec(db).select(sql, params, &ran);
    if (!ran || !q.next()) {
        *ok = false;
        return Money();
    }
    return Money::fromVariant(q.value(0));
}

bool inRange(Money m)
{
    return !m.isOverflow();
}

} // namespace

// Rounds |total| / n to whole rials, half to even, then restores the sign. An n of zero or less,
// or an overflowed total, gives a default Money.
Money divided(Money total, int n)
{
    if (n <= 0 || total.isOverflow())
        return Money();
    // Working in Money's units keeps the remainder exact: step is n rials in units, q is the
    // whole-rial quotient and r is what is left over.
    const qint64 step = qint64(n) * Money::kUnitsPerRial;
    const qint64 a = total.abs().units();
    qint64 q = a / step;
    const qint64 r = a % step;
    // Rounds up past the half, and at exactly half only when q is odd. 5 rials among 2 gives q 2
    // and a tie with q even, so 2; 7 among 2 gives q 3 and a tie with q odd, so 4.
    if (r > step - r || (r == step - r && q % 2 == 1))
        ++q;
    const Money out = Money::fromRials(q);
    // Rounding the magnitude makes -7 among 2 give -4, the mirror of 7.
    return total.isNegative() ? -out : out;
}

// Splits net() by the number of partner lines, and profitAndLoss appends one such line per partner
// person.
std::optional<Money> ProfitAndLoss::share() const
{
    if (partners.isEmpty())
        return std::nullopt;
    return divided(net(), int(partners.size()));
}

std::pair<QString, QString> period(const QString &fromTyped, const QString &toTyped,
                                   const QString &workingDate)
{
    // Both boxes empty means everything from the start up to the working date; an empty to box
    // with a filled from box is passed on as typed.
    if (isEmptyDate(fromTyped) && isEmptyDate(toTyped))
        return {Vocab::Dates::AllFrom, workingDate};
    // An empty from box admits every date.
    return {isEmptyDate(fromTyped) ? QString(QLatin1String("")) : fromTyped, toTyped};
}

// Clears *out, then builds the person lines, the fixed heading lines and the account lines, sorts
// them and totals them. A false return can leave partial lines in *out.
bool profitAndLoss(const QSqlDatabase &db, const QString &from, const QString &to,
                   ProfitAndLoss *out)
{
    *out = ProfitAndLoss();
    bool ok = true;
    const QList<Person> people = persons(db, &ok);
    // The period sums run only if the persons were read, so ok holds the first failure.
    const QHash<int, Sums> sums = ok ? periodSums(db, from, to, &ok) : QHash<int, Sums>();
    if (!ok)
        return false;
    // Codes at or below LastReservedPerson are skipped. A person with no rows in the period gets
    // zero sums from value().
    for (const Person &p : people) {
        if (p.code <= Vocab::Code::LastReservedPerson)
            continue;
        const Sums s = sums.value(p.code);
        // Incomes take the negated balance, so their sign runs opposite to expenses and partners.
        // Kinds other than these three are left out.
        if (p.kind == Vocab::MoFo::Partner)
            out->partners.append({p.code, p.kind, p.name, s.balance()});
        else if (p.kind == Vocab::MoFo::Expense)
            out->expenses.append({p.code, p.kind, p.name, s.balance()});
        else if (p.kind == Vocab::MoFo::Income)
            out->incomes.append({p.code, p.kind, p.name, -s.balance()});
    }

    const QString mizan = QStringLiteral(" from Mizan where DateR >= ? and DateR <= ?");
    // Waybills (Sent 0) and sent loads from Bar (Sent 1) in one derived table; its four
    // placeholders take rr, the range twice.
    const QString loads = QStringLiteral(
        " from (select TypeBar, KomisiunCost, Keraye, Takhliye, AnotherCost, 0 as Sent from "
        "Barnameh where DateR >= ? and DateR <= ? union all select TypeBar, KomisiunCost, Keraye, "
        "Takhliye, AnotherCost, 1 from Bar where DateR >= ? and DateR <= ?) as k");
    const QVariantList r{from, to};
    const QVariantList rr = r + r;
    const QString income = Vocab::MoFo::Income;
    const QString expense = Vocab::MoFo::Expense;
    // Appends one heading computed by scalar. A failed query adds a zero line and clears ok, which
    // is checked once after the account query. The negative sort keys fix the headings' order
    // among themselves, -8 first.
    auto fixed = [&](QList<Line> &list, int sort, const QString &type, const QString &name,
                     const QString &sql, const QVariantList &params) {
        list.append({sort, type, name, scalar(db, sql, params, &ok)});
    };
    fixed(out->incomes, -4, income, QStringLiteral("تخفيف بار"),
          QStringLiteral("select coalesce(sum(coalesce(T2,0) - coalesce(Takhfif,0)),0)") + mizan,
          r);
    fixed(out->incomes, -3, income, QStringLiteral("كارگري پاي باسكول"),
          QStringLiteral("select -coalesce(sum(case when KarGar < 0 then KarGar else 0 end),0)") +
              mizan,
          r);
    // rr for the two halves of loads, then the cheque types for kChequeDated, then the freight
    // person's code and the range, in the order the placeholders appear.
    QVariantList freight = rr;
    freight << chequeTypes() << Vocab::Code::LoadFreightPerson << from << to;
    // The period's load charges (Keraye, Takhliye, AnotherCost) less the cheque-dated ledger
    // debits paid to the freight person; the difference is shown as income.
    fixed(out->incomes, -2, income, QStringLiteral("تفاوت پرداختي کرايه هزينه کارگري"),
          QStringLiteral("select coalesce((select sum(coalesce(Keraye,0) + coalesce(Takhliye,0) + "
                         "coalesce(AnotherCost,0))%1),0) - coalesce((select sum(coalesce(Bed,0)) "
                         "from (select NoPerson, Bed, %2 as D from ParDar) as f "
                         "where NoPerson = ? and D >= ? and D <= ?),0)")
              .arg(loads, kChequeDated),
          freight);
    fixed(out->incomes, -1, income, QStringLiteral("اضافه فروش بار بار کني"),
          QStringLiteral("select coalesce(sum(coalesce(KarGar,0)),0) from Kharid where DateR >= ? "
                         "and DateR <= ?"),
          r);
    // Commission: a gain is income, a loss an expense, by the kind of load.
    const QString gain = QStringLiteral("select coalesce(sum(case when KomisiunCost > 0 then "
                                        "KomisiunCost else 0 end),0)") +
                         loads;
    // Negative commissions are summed and negated, so a loss shows as a positive expense.
    const QString loss = QStringLiteral("select -coalesce(sum(case when KomisiunCost < 0 then "
                                        "KomisiunCost else 0 end),0)") +
                         loads;
    // sent picks the Bar rows. typed picks waybills of one TypeBar. others picks waybills that are
    // neither consignment nor partnership, with a null type counting as ''.
    const QString sent = QStringLiteral(" where Sent = 1");
    const QString typed = QStringLiteral(" where Sent = 0 and coalesce(TypeBar,'') = ?");
    const QString others = QStringLiteral(" where Sent = 0 and coalesce(TypeBar,'') not in (?, ?)");
    // Each list starts with rr for loads, because its placeholders come before those of the where
    // clause appended after it.
    const QVariantList consigned = rr + QVariantList{Vocab::TypeBar::Consignment};
    const QVariantList partnered = rr + QVariantList{Vocab::TypeBar::Partnership};
    const QVariantList rest =
        rr + QVariantList{Vocab::TypeBar::Consignment, Vocab::TypeBar::Partnership};
    fixed(out->incomes, -5, income, QStringLiteral("سود بار بارکني"), gain + sent, rr);
    fixed(out->incomes, -8, income, QStringLiteral("كميسيون بارهاي اماني"), gain + typed,
          consigned);
    fixed(out->incomes, -6, income, QStringLiteral("سود بارهاي شراکت"), gain + typed, partnered);
    fixed(out->incomes, -7, income, QStringLiteral("سود بارهاي خريداري"), gain + others, rest);
    fixed(out->expenses, -5, expense, QStringLiteral("ضرر بار بارکني"), loss + sent, rr);
    fixed(out->expenses, -8, expense, QStringLiteral("ضرر بارهاي اماني"), loss + typed, consigned);
    fixed(out->expenses, -6, expense, QStringLiteral("ضرر بارهاي شراکت"), loss + typed, partnered);
    fixed(out->expenses, -7, expense, QStringLiteral("ضرر بارهاي خريداري"), loss + others, rest);

    // Accounts with rows in the period.
    QVariantList params = chequeTypes();
    params << from << to << Vocab::Code::OpeningCapitalAccount << Vocab::TypeHesab::Income
           << Vocab::TypeHesab::Expense;
    bool ran = false;
    // The inner join keeps only accounts with ledger rows in the period, dated by cheque. Accounts
    // numbered up to OpeningCapitalAccount, and types other than income and expense, are excluded.
    QSqlQuery q = SqlExec(db).select(
        QStringLiteral(
            "select h.HesabNo, h.NameHesab, h.TypeHesab, sum(coalesce(l.Bed,0)), "
            "sum(coalesce(l.Bes,0)) from Hesab h join (select HesabNo, Bed, Bes, %1 as D "
            "from ParDar) as l on l.HesabNo = h.HesabNo where l.D >= ? and l.D <= ? "
            "and h.HesabNo > ? and h.TypeHesab in (?, ?) "
            "group by h.HesabNo, h.NameHesab, h.TypeHesab order by h.HesabNo")
            .arg(kChequeDated),
        params, &ran);
    // The select's outcome is held in ran and combined with ok, so a success here does not hide an
    // earlier scalar failure.
    ok = ok && ran;
    while (q.next()) {
        const Money bed = Money::fromVariant(q.value(3));
        const Money bes = Money::fromVariant(q.value(4));
        const QString name = q.value(1).toString().trimmed();
        // Income accounts take debit less credit and expense accounts credit less debit; the
        // balance sheet below uses the same signs.
        if (q.value(2).toString().trimmed() == Vocab::TypeHesab::Income)
            out->incomes.append({q.value(0).toInt(), income, name, bed - bes});
        else
            out->expenses.append({q.value(0).toInt(), expense, name, bes - bed});
    }
    if (!ok)
        return false;
    // Stable, so lines that share a key keep the order they were appended in.
    auto bySort = [](const Line &a, const Line &b) { return a.sort < b.sort; };
    std::stable_sort(out->incomes.begin(), out->incomes.end(), bySort);
    std::stable_sort(out->expenses.begin(), out->expenses.end(), bySort);
    for (const Line &l : out->incomes)
        out->incomeTotal += l.cost;
    for (const Line &l : out->expenses)
        out->expenseTotal += l.cost;
    for (const Line &l : out->partners)
        out->partnerTotal += l.cost;
    // net() is checked as well, because incomeTotal less expenseTotal can leave the range even
    // when both totals are within it.
    return inRange(out->incomeTotal) && inRange(out->expenseTotal) && inRange(out->partnerTotal) &&
           inRange(out->net());
}

// Each case returns one scalar as of d. Its ok flag is not passed out, so a failed query reads as
// a default Money.
Money figure(const QSqlDatabase &db, Figure which, const QString &d)
{
    bool ok = true;
    switch (which) {
    case OpeningCapital:
        // Credits less debits on the opening capital account, by entry date.
        return scalar(db,
                      QStringLiteral("select coalesce(sum(coalesce(Bes,0) - coalesce(Bed,0)),0) "
                                     "from ParDar where HesabNo = ? and Datec <= ?"),
                      {Vocab::Code::OpeningCapitalAccount, d}, &ok);
    // Debit less credit of cheques due after d whose person is of a kind other than the standard
    // three. The inner join drops ledger rows whose code matches no Person.
    case PostDatedCheques:
        // Only cheques written by the date: a sheet as of a date sees nothing written later.
        return scalar(
            db,
            QStringLiteral("select coalesce(sum(coalesce(p.Bed,0) - coalesce(p.Bes,0)),0) "
                           "from ParDar p join Person s on s.NoPerson = p.NoPerson "
                           "where p.TypePar in (?, ?) and p.DateCheck > ? and p.Datec <= ? "
                           "and coalesce(s.MoFo,'') not in (?, ?, ?)"),
            {T::ChequePayment, T::ChequeReceipt, d, d, Vocab::MoFo::Buyer, Vocab::MoFo::Owner,
             Vocab::MoFo::Other},
            &ok);
    // Received cheques written by d, still not cleared and with KhCh zero or null, at their credit
    // amount.
    case ChequesReceived:
        return scalar(db,
                      QStringLiteral("select coalesce(sum(coalesce(Bes,0)),0) from ParDar where "
                                     "TypePar = ? and Datec <= ? and Pass = ? and "
                                     "coalesce(KhCh,0) = 0"),
                      {T::ChequeReceipt, d, Vocab::Pass::NotCleared}, &ok);
    // Paid cheques written by d and not cleared, at their debit amount; unlike received cheques,
    // no KhCh condition applies.
    case ChequesIssued:
        return scalar(db,
                      QStringLiteral("select coalesce(sum(coalesce(Bed,0)),0) from ParDar where "
                                     "TypePar = ? and Datec <= ? and Pass = ?"),
                      {T::ChequePayment, d, Vocab::Pass::NotCleared}, &ok);
    case BankAndCash:
        // The accounts report's rule (a cheque once collected; never a returned cheque or a row
        // passing a cheque on), a missing state or kind counting as none; opening capital only
        // through its collected cheques.
        return scalar(
            db,
            QStringLiteral(
                "select coalesce(sum(coalesce(p.Bes,0) - coalesce(p.Bed,0)),0) from ParDar p "
                "join Hesab h on h.HesabNo = p.HesabNo where h.TypeHesab = ? and p.Datec <= ? "
                "and ((coalesce(p.TypePar,'') not in (?, ?, ?) and coalesce(p.Pass,'') <> ? "
                "and p.HesabNo <> ?) or p.Pass = ?)"),
            {Vocab::TypeHesab::Bank, d, T::ChequeReceipt, T::ChequePayment, T::ChequeSpent,
             Vocab::Pass::Returned, Vocab::Code::OpeningCapitalAccount, Vocab::Pass::Cleared},
            &ok);
    // Three terms over waybills with no SumForosh. First, for those without SafiCost received by
    // d, their sale lines' Cost less T2 up to d. Second, for those with SafiCost, all their sale
    // lines less SafiCost and charges. Third, subtracted, the charges of those without SafiCost.
    case UnsettledLoads: {
        const QString lines = QStringLiteral(
            "coalesce((select sum(coalesce(m.Cost,0) - coalesce(m.T2,0)) from Mizan m where "
            "m.IdKamiun = b.IdKamiun%1),0)");
        const QString charges = QStringLiteral(
            "coalesce(b.Keraye,0) + coalesce(b.Takhliye,0) + coalesce(b.AnotherCost,0)");
        const QString unsettled =
            QStringLiteral(" from Barnameh b where coalesce(b.SumForosh,0) = 0");
        // lines has its own %1 filled before it is spliced in, so the four-argument arg sees only
        // %1 to %4. The two d values go to the dated sale lines and to the waybill date, the only
        // placeholders, in that order.
        return scalar(
            db,
            QStringLiteral("select coalesce((select sum(%1)%3 and coalesce(b.SafiCost,0) = 0 and "
                           "b.DateR <= ?),0) + coalesce((select sum(%2 - coalesce(b.SafiCost,0) - "
                           "(%4))%3 and coalesce(b.SafiCost,0) <> 0),0) - coalesce((select "
                           "sum(%4)%3 and coalesce(b.SafiCost,0) = 0),0)")
                .arg(lines.arg(QStringLiteral(" and m.DateR <= ?")), lines.arg(QString()),
                     unsettled, charges),
            {d, d}, &ok);
    }
    }
    // Reached only for a value outside the enum.
    return Money();
}

// Reads the persons, three per-person sums as of d and the scalar figures, and turns them into
// eleven fixed lines. A failed persons or ledger read returns false before any line is built.
bool balanceSheet(const QSqlDatabase &db, const QString &d, BalanceSheet *out)
{
    *out = BalanceSheet();
    bool ok = true;
    const QList<Person> people = persons(db, &ok);
    if (!ok)
        return false;
    const QHash<int, Sums> standard = PersonBalance::all(db, d);
    const QHash<int, Sums> plainLedger =
        grouped(db,
                QStringLiteral("select NoPerson, sum(coalesce(Bed,0)), sum(coalesce(Bes,0)) from "
                               "ParDar where Datec <= ? group by NoPerson"),
                {d}, &ok);
    const QHash<int, Sums> chequeLedger =
        ok ? ledgerChequeDated(db, QString(), d, &ok) : QHash<int, Sums>();
    if (!ok)
        return false;

    Money receivable, payable, expenses, incomes, partners, openingPerson;
    for (const Person &p : people) {
        // For kinds outside the standard three, the balance loses the entry-dated ledger sums and
        // gains the cheque-dated ones. A cheque written by d but due after it is in only the first
        // set, so it drops out.
        Money m = standard.value(p.code).balance();
        if (!isStandardKind(p.kind))
            m = m - plainLedger.value(p.code).balance() + chequeLedger.value(p.code).balance();
        // The opening person's adjusted balance feeds the capital line, whatever its kind.
        if (p.code == Vocab::Code::OpeningPerson)
            openingPerson = m;
        if (isStandardKind(p.kind)) {
            // The transfer person, the cash buyer and persons at or below OpeningPerson stay off
            // these two lines. A balance of 600 adds 600 to receivable; a balance of -300 adds 300
            // to payable.
            if (p.code > Vocab::Code::OpeningPerson && p.code != Vocab::Code::TransferPerson &&
                p.code != Vocab::Code::CashBuyer) {
                if (m > Money())
                    receivable += m;
                else
                    payable -= m;
            }
            // Standard kinds never reach the heading sums below.
            continue;
        }
        // Non-standard persons with codes from OpeningPerson through CashBuyer are left out of
        // every heading.
        if (p.code >= Vocab::Code::OpeningPerson && p.code <= Vocab::Code::CashBuyer)
            continue;
        if (p.kind == Vocab::MoFo::Expense)
            expenses += m;
        else if (p.kind == Vocab::MoFo::Income)
            incomes -= m;
        else if (p.kind == Vocab::MoFo::Partner)
            partners += m;
    }

    // The booth-wide income headings as of the date.
    const QString upTo = QStringLiteral(" where DateR <= ?");
    // headings collects booth-wide figures with income negative, and subtracting it from incomes
    // then adds each as income: T2 less discount, negative KarGar as positive, purchase KarGar,
    // the freight person's balance negated, and commission of either sign. These scalars share ok,
    // which is tested after the account query.
    Money headings;
    headings -= scalar(
        db,
        QStringLiteral("select coalesce(sum(coalesce(T2,0) - coalesce(Takhfif,0)),0) from Mizan") +
            upTo,
        {d}, &ok);
    headings += scalar(
        db,
        QStringLiteral(
            "select coalesce(sum(case when KarGar < 0 then KarGar else 0 end),0) from Mizan") +
            upTo,
        {d}, &ok);
    headings -=
        scalar(db, QStringLiteral("select coalesce(sum(coalesce(KarGar,0)),0) from Kharid") + upTo,
               {d}, &ok);
    headings += PersonBalance::freight(db, d).balance();
    headings -= scalar(db,
                       QStringLiteral("select coalesce(sum(coalesce(KomisiunCost,0)),0) from "
                                      "(select KomisiunCost from Barnameh where DateR <= ? union "
                                      "all select KomisiunCost from Bar where DateR <= ?) as k"),
                       {d, d}, &ok);
    incomes -= headings;

    // Income and expense accounts: money in less money out of their rows.
    QSqlQuery q = SqlExec(db).select(
        QStringLiteral("select h.TypeHesab, (select coalesce(sum(coalesce(p.Bes,0) - "
                       "coalesce(p.Bed,0)),0) from ParDar p where p.HesabNo = h.HesabNo and "
                       "p.Datec <= ?) from Hesab h where h.HesabNo > ? and h.TypeHesab in (?, ?)"),
        {d, Vocab::Code::OpeningCapitalAccount, Vocab::TypeHesab::Income,
         Vocab::TypeHesab::Expense},
        &ok);
    // m is credit less debit for accounts numbered above OpeningCapitalAccount, so incomes gains
    // debit less credit and expenses gains credit less debit, matching the profit and loss signs.
    while (q.next()) {
        const Money m = Money::fromVariant(q.value(1));
        if (q.value(0).toString().trimmed() == Vocab::TypeHesab::Income)
            incomes -= m;
        else
            expenses += m;
    }
    if (!ok)
        return false;

    // Capital is the negated sum of the opening capital account and the opening person's balance,
    // shown on the credit side.
    const Money capital = -(figure(db, OpeningCapital, d) + openingPerson);
    // Each line puts its figure in either the debit or the credit column, with a default Money in
    // the other, so both totals below come from one loop.
    out->lines = {
        {-1, QStringLiteral("سرمايه اوليه"), Money(), capital},
        {2, QStringLiteral("چك هاي پرداختي"), Money(), figure(db, ChequesIssued, d)},
        {3, QStringLiteral("چكهاي دريافتي"), figure(db, ChequesReceived, d), Money()},
        {4, QStringLiteral("جمع كل بدهي"), Money(), payable},
        {5, QStringLiteral("جمع كل طلب"), receivable, Money()},
        {6, QStringLiteral("جمع هزينه ها"), expenses, Money()},
        {7, QStringLiteral("جمع درآمد ها"), Money(), incomes},
        {8, QStringLiteral("جمع برداشتي شركا"), partners, Money()},
        {9, QStringLiteral("جمع موجودي حساب هاي بانكي و صندوق"), figure(db, BankAndCash, d),
         Money()},
        {10, QStringLiteral("فروش  و کرايه بار هاي بدون صافي"), Money(),
         figure(db, UnsettledLoads, d)},
        {11, QStringLiteral("چک هاي مدت دار شرکا و هزينه ها"), Money(),
         figure(db, PostDatedCheques, d)},
    };
    for (const SheetLine &l : out->lines) {
        out->bedTotal += l.bed;
        out->besTotal += l.bes;
    }
    // The figure() calls report failures as zero, so after the reads only overflow of a total
    // makes this false.
    return inRange(out->bedTotal) && inRange(out->besTotal);
}

// Builds an A5 landscape page whose title repeats on every page, with four columns in width ratio
// 0.6:4:2:2. It adds one row per sheet line, numbered from 1, then one summary row per total; with
// no lines only the summaries print.
ReportDocument sheetPrintout(const BalanceSheet &sheet, const QString &date, const QString &time)
{
    ReportDocument doc;
    doc.page.paper = ReportDocument::PaperSize::A5;
    doc.page.orientation = ReportDocument::Orientation::Landscape;
    doc.titleBand.title = ReportPairs::pair(QStringLiteral("کارکرد کلي تا تاريخ: "), date);
    doc.titleBand.parameters << ReportPairs::pair(QStringLiteral("ساعت : "), time);
    doc.titleBand.everyPage = true;
    doc.addColumn(QStringLiteral("رديف"), 0.6, ReportColumn::Kind::Number);
    doc.addColumn(QStringLiteral("عـــنـــوان"), 4, ReportColumn::Kind::Text);
    doc.addColumn(QStringLiteral("بــــدهــكــار"), 2, ReportColumn::Kind::Money);
    doc.addColumn(QStringLiteral("بـــســـتــانــكــار"), 2, ReportColumn::Kind::Money);
    int n = 0;
    for (const SheetLine &l : sheet.lines)
        doc.addRow({++n, l.name, QVariant::fromValue(l.bed), QVariant::fromValue(l.bes)});
    doc.addSummaryRow({QVariant(), QStringLiteral("جمع بــــدهــكــار"),
                       QVariant::fromValue(sheet.bedTotal), QVariant()});
    doc.addSummaryRow({QVariant(), QStringLiteral("جمع بـــســـتــانــكــار"), QVariant(),
                       QVariant::fromValue(sheet.besTotal)});
    return doc;
}
} // namespace WorkSummary
