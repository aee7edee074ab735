#pragma once

#include "rowsetmodel.h"

#include <QColor>

class ReportFonts;

// The scale grid's model: the seventeen columns of a sale line, lines without an amount or a
// net weight in blue and complete cash sales in the cash-sale colour of the table settings.
class ScaleGridModel : public RowSetModel
{
    Q_OBJECT
public:
    explicit ScaleGridModel(RowSet *rows, QObject *parent = nullptr);

    // The one colour of cash sales in every sales grid: the table settings' choice, dark green
    // while none was chosen (the settings' untouched black would hide them among the others).
    static QColor cashSaleColor(const ReportFonts &fonts);
    // The same, from the settings saved in the layout folder.
    static QColor cashSaleColor();

    void setCashColor(const QColor &color);
    QColor cashColor() const { return m_cashColor; }

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QColor m_cashColor = Qt::darkGreen;
};
