#pragma once

#include <functional>
#include <optional>
#include <qnamespace.h>

class ColumnSearch;
class GridCellDelegate;
class QString;
class Prompter;
class QKeyEvent;
class QTableView;
class RowSet;
class RowSetModel;

// What the typing grids over ledger rows do alike: the column-title search, the keys that move
// along a row, and the question when the window closes on a row being typed.
namespace LedgerGrid
{
// A typing grid: the delegate's editors, typing opens a cell, one cell at a time, no row
// numbers at the side.
void prepare(QTableView *grid, GridCellDelegate *delegate, Prompter *prompter);
// The grid's layout from its file, its columns fitted, saved again when the program closes.
void loadLayout(QTableView *grid, const QString &layoutFile);

// A click on a column title (or F3) sorts the rows by that column; what is typed in the box
// goes to the first row beginning with it. Neither happens while a row is being typed.
ColumnSearch *installSearch(QTableView *grid, RowSetModel *model, RowSet *rows);

// Enter, Tab and Shift+Tab pressed on the grid: the modifiers of the move they make (Tab as
// Enter, Shift+Tab as Ctrl+Enter); nothing for other keys.
std::optional<Qt::KeyboardModifiers> moveKey(const QKeyEvent *key);

// "آيا مايليد اطلاعات اين رديف ثبت شود؟" when a row is being typed: Yes stores it, No drops
// it, Cancel keeps the window open. True when the window may close.
bool settleRow(QTableView *grid, RowSet &rows, Prompter &prompter,
               const std::function<bool()> &store);
} // namespace LedgerGrid
