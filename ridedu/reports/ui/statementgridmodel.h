#pragma once

#include "rowsetmodel.h"

// The person ledger's grid: the row number of the shown list and the colours of the statement
// rows on top of the plain row set columns.
class StatementGridModel : public RowSetModel
{
    Q_OBJECT
public:
    explicit StatementGridModel(RowSet *rows, QObject *parent = nullptr);
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
};
