/*
 * Builds the single SQL statement of the balances list and the small rules around it. query
 * left-joins every person to PersonBalance's grouped sums and cheques queries. It appends one
 * freight row from the freight query with union all and derives the balance, side word and
 * real-balance columns over the union. Placeholders are positional, so params are appended in the
 * order the ? marks appear in the final text.
 */
#include "balanceslist.h"

#include "personrules.h"
#include "vocabulary.h"
#include "workingdates.h"

namespace BalancesList
{

namespace
{
// Sums are rounded to the four places of the money columns before anything is compared, so
// "equal" means equal to the ten-thousandth of a rial.
QString rounded(const QString &column)
{
    // Example: s.Bed becomes round(coalesce(s.Bed,0),4), so a person with no rows has sums of 0.
    return QStringLiteral("round(coalesce(%1,0),4)").arg(column);
}

QString sideCase(const QString &bed, const QString &bes)
{
    // Gives three placeholders: the first word when bes < bed, the second when equal, the third
    // otherwise; each use needs the three words bound in that order.
    return QStringLiteral("case when %2 < %1 then ? when %2 = %1 then ? else ? end").arg(bed, bes);
}
} // namespace

PersonBalance::Query query(const QString &nowDate)
{
    const PersonBalance::Query sums = PersonBalance::sumsQuery();
    const PersonBalance::Query cheques = PersonBalance::chequesQuery(nowDate);
    const PersonBalance::Query freight = PersonBalance::freightQuery();

    PersonBalance::Query out;
    const QString persons =
        QStringLiteral(
            "select p.NoPerson as NoPerson, p.Tel as Tel, p.Mobile as Mobile, "
            "p.Address as Address, p.NameFamily as NameFamily, p.MoFo as MoFo, p.Fax as Fax, "
            "coalesce(p.Etebar,0) as Etebar, %1 as Bed, %2 as Bes, "
            "coalesce(c.CountDar,0) as CountDar, %3 as SumDar, "
            "coalesce(c.CountPar,0) as CountPar, %4 as SumPar "
            "from Person p left join (%5) s on s.NoPerson = p.NoPerson "
            "left join (%6) c on c.NoPerson = p.NoPerson")
            .arg(rounded(QStringLiteral("s.Bed")), rounded(QStringLiteral("s.Bes")),
                 rounded(QStringLiteral("c.SumDar")), rounded(QStringLiteral("c.SumPar")), sums.sql,
                 cheques.sql);
    // Fourteen columns match the persons select one for one, since union all pairs columns by
    // position; its four ? marks take the code, name, MoFo and group values bound below.
    const QString pseudo =
        QStringLiteral("select ?, null, null, null, ?, ?, ?, 0, %1, %2, 0, 0, 0, 0 from (%3) f")
            .arg(rounded(QStringLiteral("f.Bed")), rounded(QStringLiteral("f.Bes")), freight.sql);
    // Example: Bed 1000, SumPar 300, Bes 200 and SumDar 0 give real sides 700 and 200, so MondeV
    // is 500 and VMondeV takes the first word.
    const QString realBed = QStringLiteral("round(Bed - SumPar,4)");
    const QString realBes = QStringLiteral("round(Bes - SumDar,4)");
    out.sql = QStringLiteral("select L.*, abs(round(Bed - Bes,4)) as Monde, %1 as V, "
                             "abs(round(%2 - %3,4)) as MondeV, %4 as VMondeV "
                             "from (%5 union all %6) L")
                  .arg(sideCase(QStringLiteral("Bed"), QStringLiteral("Bes")), realBed, realBes,
                       sideCase(realBed, realBes), persons, pseudo);
    const QVariantList words{PersonBalance::DebtorWord, PersonBalance::ZeroWord,
                             PersonBalance::CreditorWord};
    // Text order: three words for V, three for VMondeV, the sums then cheques subqueries inside
    // persons, the four freight-row values, then the freight subquery's own.
    out.params << words << words << sums.params << cheques.params << Vocab::Code::LoadFreightPerson
               << FreightName << Vocab::MoFo::Income << Vocab::Group::Normal << freight.params;
    return out;
}

QString nowDateFor(const QString &workingDate)
{
    // The list's nowDate is the working date moved back by daysBefore with 2.
    return daysBefore(workingDate, 2);
}

RowColour colourOf(const PersonBalance::Sums &sums, const QString &mofo, Money etebar)
{
    // Only debtors are coloured; when bes is not below bed the row stays Normal.
    if (!(sums.bes < sums.bed))
        return RowColour::Normal;
    // The limit check comes first, so a debtor whose balance passes a non-zero limit, e.g. 1500
    // against 1000, is Fuchsia whatever his MoFo.
    if (!etebar.isZero() && sums.balance() > etebar)
        return RowColour::Fuchsia;
    return mofo.trimmed() == Vocab::MoFo::Owner ? RowColour::Red : RowColour::Normal;
}

QStringList groups(const QSqlDatabase &db)
{
    return PersonRules::groupList(db);
}

QString nextGroup(const QStringList &groups, const QString &current)
{
    if (groups.isEmpty())
        return QString();
    // Example: with A, B, C, current B gives C, C wraps to A, and a blank or unlisted current
    // gives A; an empty list gives an empty string.
    const int at = groups.indexOf(current.trimmed());
    return at < 0 || at + 1 >= groups.size() ? groups.first() : groups.at(at + 1);
}

} // namespace BalancesList
