#pragma once

#include "rowset.h"
#include "rowsetmodel.h"

#include <QColor>

// The daily-sales grid: nineteen columns of a sale line; lines without a load in purple, lines
// without an amount or a net weight in blue, complete cash sales in the cash-sale colour.
class SalesGridModel : public RowSetModel
{
    Q_OBJECT
public:
    explicit SalesGridModel(RowSet *rows, QObject *parent = nullptr);
    static QStringList fields();
    // The colour a line is drawn in, invalid for the normal colour.
    static QColor lineColor(const QVariant &load, const QVariant &cost, const QVariant &net,
                            const QVariant &buyer, const QColor &cashColor);

    void setCashColor(const QColor &color) { m_cashColor = color; }
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QColor m_cashColor = Qt::darkGreen;
};
