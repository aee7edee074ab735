#pragma once

#include "money.h"

#include <QHash>
#include <QSqlDatabase>

// A money account's balance is never stored: it is what came into the account (Bes) less what
// went out (Bed) over its ledger rows. Received and issued cheques count only once collected; a
// returned row never counts. Rows without a state or a kind are ordinary rows, not returned ones.
namespace AccountBalance
{
// Every account's balance, keyed by HesabNo; accounts without rows are absent (zero).
QHash<int, Money> all(const QSqlDatabase &db);
Money of(const QSqlDatabase &db, int account);
} // namespace AccountBalance
