#pragma once

#include "cashlists.h"

class Prompter;
class RowSet;

// Deleting the current row of the receipt or payment list, after the question its links call
// for. Linked rows change together in one transaction: a spent cheque goes with its payment, a
// payment that passed a cheque on puts it back in the box, a returned cheque takes its counter-row
// with it, and a cheque collected in the range only returns to the box. True when anything changed.
namespace CashListDeletes
{
bool deleteCurrent(RowSet &rows, CashLists::Side side, const QString &from, const QString &to,
                   Prompter &prompter);
} // namespace CashListDeletes
