/*
 * Finds the first column of the view's model whose field name, as GridLayoutStore reads it, equals
 * the field; it returns -1 when there is no view, no model or no match.
 */
#include "gridcolumns.h"

#include <QTableView>

int GridColumns::columnOf(const QTableView *view, const QString &field)
{
    const QAbstractItemModel *model = view ? view->model() : nullptr;
    if (!model)
        return -1;
    for (int col = 0; col < model->columnCount(); ++col) {
        if (GridLayoutStore::fieldName(model, col) == field)
            return col;
    }
    return -1;
}
