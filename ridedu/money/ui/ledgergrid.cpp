/*
 * Holds grid helpers shared by ledger windows: preparing the view and its delegate, loading and
 * registering the saved column layout, wiring a ColumnSearch to sort and locate in a row set,
 * mapping movement keys, and settling an edited row before a window closes.
 */
#include "ledgergrid.h"

#include "cashdesktext.h"
#include "columnfit.h"
#include "columnsearch.h"
#include "gridcelldelegate.h"
#include "gridlayoutstore.h"
#include "paths.h"
#include "prompter.h"
#include "rowset.h"
#include "rowsetmodel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>

namespace LedgerGrid
{

void prepare(QTableView *grid, GridCellDelegate *delegate, Prompter *prompter)
{
    delegate->setPrompter(prompter);
    grid->setItemDelegate(delegate);
    // Any keypress or a double click opens an editor, so typing in a cell starts editing it.
    grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
}

void loadLayout(QTableView *grid, const QString &layoutFile)
{
    GridLayoutStore::load(grid, Paths::dbgFolder(), layoutFile);
    ColumnFit::install(grid);
    GridLayoutStore::registerGrid(grid, layoutFile);
}

ColumnSearch *installSearch(QTableView *grid, RowSetModel *model, RowSet *rows)
{
    auto *search = new ColumnSearch(grid);
    QObject::connect(search, &ColumnSearch::opened, grid, [model, rows](int column) {
        const QString field = model->columns().value(column).field;
        // Opening the search sorts by its column and requeries, but never during an edit and never
        // for a column without a field.
        if (field.isEmpty() || rows->isEditing())
            return;
        rows->setOrderBy(field);
        rows->requery();
    });
    QObject::connect(search, &ColumnSearch::searched, grid,
                     [model, rows](int column, const QString &text) {
                         const QString field = model->columns().value(column).field;
                         // Each search text locates a row by prefix in that column's field; empty
                         // text and edits are skipped.
                         if (!field.isEmpty() && !text.isEmpty() && !rows->isEditing())
                             rows->locate(field, text, RowSet::Prefix);
                     });
    return search;
}

std::optional<Qt::KeyboardModifiers> moveKey(const QKeyEvent *key)
{
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return key->modifiers();
    case Qt::Key_Tab:
        // Tab moves forward with no modifier, and Backtab is reported as Control, which
        // LedgerCorrectionWindow::moveColumn treats as a step back.
        return Qt::NoModifier;
    case Qt::Key_Backtab:
        return Qt::ControlModifier;
    default:
        return std::nullopt;
    }
}

bool settleRow(QTableView *grid, RowSet &rows, Prompter &prompter,
               const std::function<bool()> &store)
{
    if (!rows.isEditing())
        return true;
    GridCellDelegate::commitOpenEditor(grid);
    const Prompter::Button answer = prompter.show(
        {Prompter::Icon::Question, Prompter::defaultTitle(), CashDeskText::StoreRowQuestion,
         Prompter::Yes | Prompter::No | Prompter::Cancel, Prompter::Yes});
    // Cancel keeps the caller's window open, Yes returns whatever store reports, and No discards
    // the row's changes.
    if (answer == Prompter::Cancel)
        return false;
    if (answer == Prompter::Yes)
        return store();
    rows.cancel();
    return true;
}

} // namespace LedgerGrid
