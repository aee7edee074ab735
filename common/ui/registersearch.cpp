/*
 * Connects a ColumnSearch to a register grid. Opening a column's search orders and re-queries the
 * rows by that column's field. Each search text locates the first row whose field starts with it,
 * and closing restores the register's order and gives the grid the focus. The blocked check is
 * shared by the handlers and combines the row set's editing state with the caller's own predicate.
 */
#include "registersearch.h"

#include "columnsearch.h"
#include "rowset.h"
#include "rowsetmodel.h"

#include <QTableView>

namespace RegisterSearch
{

ColumnSearch *attach(QTableView *grid, RowSet *rows, const RowSetModel *model,
                     const Options &options)
{
    auto *search = new ColumnSearch(grid);
    auto blocked = [rows, b = options.blocked] { return rows->isEditing() || (b && b()); };
    QObject::connect(search, &ColumnSearch::opened, grid, [=](int column) {
        const QString field = model->columns().value(column).field;
        // While blocked, the box is closed at once instead of re-ordering rows under an edit.
        if (blocked())
            return search->close();
        // A column with no field leaves the order as it is.
        if (field.isEmpty())
            return;
        rows->setOrderBy(field);
        rows->requery();
    });
    QObject::connect(search, &ColumnSearch::searched, grid,
                     [=, flags = options.locate](int column, const QString &text) {
                         const QString field = model->columns().value(column).field;
                         if (!text.isEmpty() && rows->hasField(field))
                             rows->locate(field, text, RowSet::Prefix | flags);
                     });
    QObject::connect(search, &ColumnSearch::closed, grid, [=, order = options.orderAfterClose] {
        // Back to the register's order, on the row the search found.
        if (!order.isEmpty() && !rows->isEditing()) {
            // The order is not restored while a row is being edited, since requery would reload
            // the rows under the edit.
            rows->setOrderBy(order);
            rows->requery();
        }
        if (grid->window()->isVisible())
            grid->setFocus(Qt::OtherFocusReason);
    });
    // Header clicks follow every state change of the rows, so they turn off as soon as editing
    // starts.
    QObject::connect(rows, &RowSet::stateChanged, search,
                     [=] { search->setHeaderClicksEnabled(!blocked()); });
    return search;
}

} // namespace RegisterSearch
