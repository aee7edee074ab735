/*
 * Binds four window-wide keys to whole-row moves of a RowSet. Each key first commits any cell
 * editor open in the grid, so the typed value is written back before the current row changes.
 */
#include "rowmovekeys.h"

#include "gridcelldelegate.h"
#include "rowset.h"
#include "windowkeys.h"

#include <QTableView>

void addRowMoveKeys(QWidget *window, QTableView *grid, RowSet *rows)
{
    const struct {
        const char *name;
        QKeySequence key;
        bool (*move)(RowSet *);
    } moves[] = {
        {"ActFirst", QKeySequence(Qt::CTRL | Qt::Key_Home), [](RowSet *r) { return r->first(); }},
        {"ActLast", QKeySequence(Qt::CTRL | Qt::Key_End), [](RowSet *r) { return r->last(); }},
        {"ActPrior", QKeySequence(Qt::Key_PageUp), [](RowSet *r) { return r->prior(); }},
        {"ActNext", QKeySequence(Qt::Key_PageDown), [](RowSet *r) { return r->next(); }},
    };
    for (const auto &m : moves) {
        // The function pointer is copied into the closure because the table of moves is local and
        // is gone once this function returns.
        addWindowKey(window, m.name, m.key, [grid, rows, move = m.move] {
            GridCellDelegate::commitOpenEditor(grid);
            move(rows);
        });
    }
}
