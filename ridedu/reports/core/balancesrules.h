#pragma once

#include "money.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

// What the balances list does beyond showing: the password guard of protected persons and
// moving every record of one person to another.
namespace BalancesRules
{

// A credit limit of exactly one rial marks a person whose ledger needs the user's password.
bool needsPassword(Money etebar);
// The whole password typed, checked against the logged-in user's stored hash.
bool passwordAccepted(const QSqlDatabase &db, int userId, const QString &typed);

// The target code typed in the input box: a person of the year (the freight pseudo-person is
// not one). Not a number or no such person gives nothing.
std::optional<int> targetCode(const QSqlDatabase &db, const QString &typed);
// Moves the ledger rows (all but the opening row), waybills, sale lines, sent loads and
// purchase lines of `from` to `to`, with `to`'s name, in one transaction; false when
// nothing was moved.
bool moveRecords(const QSqlDatabase &db, int from, int to, const QString &name);

} // namespace BalancesRules
