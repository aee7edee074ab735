#pragma once

#include <QObject>
#include <QPointer>

class QTableView;
class RowSet;

// Keeps a grid's current row and its row set's current row the same, both ways. Moving in the
// grid moves the row set, which posts a pending edit; when the post is refused the grid goes
// back to the row being edited.
class GridRowSync : public QObject
{
    Q_OBJECT
public:
    GridRowSync(QTableView *view, RowSet *rows);
    // Puts the grid on the row set's current row, keeping the grid's column.
    void showCurrent();

private:
    void gridMoved(int row);

    QPointer<QTableView> m_view;
    QPointer<RowSet> m_rows;
    bool m_busy = false;
};
