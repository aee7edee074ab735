/*
 * Links a table view's current row to a row set's current row. A current-row change or reset in
 * the row set moves the grid, and a move in the grid asks the row set to follow. When the row set
 * refuses, the grid is put back.
 */
#include "gridrowsync.h"

#include "rowset.h"

#include <QItemSelectionModel>
#include <QTableView>

GridRowSync::GridRowSync(QTableView *view, RowSet *rows) : QObject(view), m_view(view), m_rows(rows)
{
    connect(rows, &RowSet::currentChanged, this, [this] { showCurrent(); });
    connect(rows, &RowSet::reset, this, [this] { showCurrent(); });
    // The view's model is set before the link is made.
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { gridMoved(current.row()); });
    showCurrent();
}

void GridRowSync::gridMoved(int row)
{
    // m_busy stops the grid's own currentRowChanged, raised while showCurrent moves it, from being
    // fed back into the row set.
    if (m_busy || !m_rows || row < 0 || row == m_rows->currentIndex())
        return;
    if (!m_rows->setCurrentIndex(row))
        showCurrent();
}

void GridRowSync::showCurrent()
{
    if (!m_view || !m_rows || !m_view->model() || m_busy)
        return;
    m_busy = true;
    const int row = m_rows->currentIndex();
    const QModelIndex at = m_view->currentIndex();
    const int column = at.isValid() ? at.column() : 0;
    // No current row (-1), or a row the model lacks, leaves the grid with no current index.
    if (row >= 0 && row < m_view->model()->rowCount()) {
        const QModelIndex target = m_view->model()->index(row, qMax(0, column));
        m_view->selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect |
                                                              QItemSelectionModel::Rows);
        m_view->scrollTo(target);
    } else {
        m_view->selectionModel()->clearCurrentIndex();
    }
    m_busy = false;
}
