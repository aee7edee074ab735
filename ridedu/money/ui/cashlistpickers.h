#pragma once

#include "cashlistcells.h"
#include "windowcontext.h"

#include <functional>

class LedgerKindPicker;
class QWidget;

// The windows the cells of the receipt and payment lists open to choose a kind, a person, an
// account, a bank and branch, or a cheque in the box.
namespace CashListPickers
{
CashListCells::Pickers windows(const WindowContext &context, QWidget *parent,
                               std::function<LedgerKindPicker *()> kindPicker);
} // namespace CashListPickers
