#pragma once

#include "rowset.h" // rowsetmodel.h wants it whole
#include "rowsetmodel.h"

#include <QAbstractTableModel>
#include <QPointer>

class StatementRows;

// The person ledger's grid: the row number of the shown list, the statement's columns and the
// colours of its rows. It asks the statement only for the rows the grid paints, so a long
// statement costs no more than a short one until it is scrolled.
class StatementGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit StatementGridModel(StatementRows *rows, QObject *parent = nullptr);

    void setColumns(const QList<RowSetModel::Column> &columns);
    const QList<RowSetModel::Column> &columns() const { return m_columns; }
    StatementRows *statementRows() const { return m_rows; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QPointer<StatementRows> m_rows;
    QList<RowSetModel::Column> m_columns;
};
