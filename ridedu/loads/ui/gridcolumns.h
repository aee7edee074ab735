#pragma once

#include "gridlayoutstore.h"

#include <QList>

class QTableView;

// A grid's columns held in memory in the layout file's records, so that one grid can take the
// arrangement of another (the settings grid and the grid it arranges) without a file between.
class GridColumns
{
public:
    static QList<GridColumnRecord> capture(const QTableView *view)
    {
        return GridLayoutStore::capture(view);
    }
    // Columns are matched by field; those the records do not name keep their state.
    static void apply(QTableView *view, const QList<GridColumnRecord> &columns)
    {
        GridLayoutStore::apply(view, columns);
    }
    static void copy(const QTableView *from, QTableView *to) { apply(to, capture(from)); }
    // The column showing the field, or -1.
    static int columnOf(const QTableView *view, const QString &field);
};
