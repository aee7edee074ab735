#pragma once

#include "rowset.h"
#include "rowsetmodel.h"

// The balances grid: the list's columns, with debtor load owners in red and debtors beyond
// their credit limit in fuchsia.
class BalancesGridModel : public RowSetModel
{
    Q_OBJECT
public:
    explicit BalancesGridModel(RowSet *rows, QObject *parent = nullptr);
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
};
