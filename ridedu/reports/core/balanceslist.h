#pragma once

#include "money.h"
#include "personbalance.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The balances list: every person with the balance sums, the uncleared cheques and the values
// the list shows derived from them, then the freight pseudo-person. One statement of grouped
// sums, so a busy year opens at once.
namespace BalancesList
{

// The pseudo-person row added under the persons.
inline const QString FreightName = QStringLiteral("كرايه هزينه  كارگري ");

// Columns NoPerson, Tel, Mobile, Address, NameFamily, MoFo, Fax, Etebar, Bed, Bes, CountDar,
// SumDar, CountPar, SumPar, Monde, V, MondeV, VMondeV. No date limit; nowDate decides which
// spent received cheques still count as uncleared.
PersonBalance::Query query(const QString &nowDate);
// The nowDate of the list: BeforDate twice applied to the working date.
QString nowDateFor(const QString &workingDate);

enum class RowColour { Normal, Red, Fuchsia };
// A debtor load owner is red; a debtor beyond a non-zero credit limit is fuchsia, whatever
// his kind.
RowColour colourOf(const PersonBalance::Sums &sums, const QString &mofo, Money etebar);

// The groups offered by the persons window, in their listed order, and the one after
// `current` there (the first after the last, or when `current` is not listed).
QStringList groups(const QSqlDatabase &db);
QString nextGroup(const QStringList &groups, const QString &current);

} // namespace BalancesList
