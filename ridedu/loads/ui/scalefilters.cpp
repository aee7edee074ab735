/*
 * Manages the filter row of the scale grid: builds a ColumnFilter over table Mizan for every model
 * column but the last, shows it bound to the current waybill's load, and applies each change to
 * the scaleLines row set and the booth's line sums. turnOn must succeed before any choice is made,
 * and turnOff hides the row and clears the filter.
 */
#include "scalefilters.h"

#include "boothdata.h"
#include "columnfilterrow.h"
#include "rowset.h"
#include "scalegridmodel.h"

#include <QTableView>

ScaleFilters::ScaleFilters(BoothData *booth, QTableView *grid, ScaleGridModel *model,
                           QObject *parent)
    : QObject(parent), m_booth(booth)
{
    QList<ColumnFilter::Column> columns;
    QList<int> under;
    // The last model column gets no list; Text and Date columns are the ones flagged true.
    for (int c = 0; c < model->columnCount() - 1; ++c) {
        const RowSetModel::Column &col = model->columns().at(c);
        columns.append(
            {col.field, col.title,
             col.kind == RowSetModel::Kind::Text || col.kind == RowSetModel::Kind::Date});
        under << c;
    }
    m_row = new ColumnFilterRow(grid, ColumnFilter(booth->db(), QStringLiteral("Mizan"), columns),
                                under);
    connect(m_row, &ColumnFilterRow::changed, this, &ScaleFilters::apply);
}

bool ScaleFilters::isOn() const
{
    return m_row->isShown();
}

bool ScaleFilters::turnOn()
{
    RowSet *w = m_booth->waybills;
    // Nothing is shown without an open waybill row holding a non-null IdKamiun.
    if (!w->isOpen() || w->currentIndex() < 0 || w->value(QStringLiteral("IdKamiun")).isNull())
        return false;
    // The load number is the table's own integer key, never typed text.
    const QString base = QStringLiteral("IdKamiun=") +
                         QString::number(w->value(QStringLiteral("IdKamiun")).toLongLong());
    // The base filter keeps every later choice within this load.
    m_row->setBaseFilter(base);
    m_row->show(base);
    return true;
}

void ScaleFilters::turnOff()
{
    if (!m_row->isShown())
        return;
    m_row->hide();
    // An empty filter brings back all lines and their sums.
    apply(QString());
}

void ScaleFilters::apply(const QString &filter)
{
    RowSet *lines = m_booth->scaleLines;
    lines->setFilter(filter);
    lines->requery();
    // Sums get the same filter as the lines, right after the requery.
    m_booth->filterLineSums(filter);
}
