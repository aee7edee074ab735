/*
 * Drives the scale window's column filter row. The constructor offers every grid column but the
 * last, and turnOn() pins the row to the current load's lines. Each change in the row refilters
 * and requeries the lines on the data module, and refilters their sums the same way.
 */
#include "mizanfilters.h"

#include "columnfilterrow.h"
#include "mizangridmodel.h"
#include "rowset.h"
#include "tdm.h"

#include <QTableView>

MizanFilters::MizanFilters(TDm *dm, QTableView *grid, MizanGridModel *model, QObject *parent)
    : QObject(parent), m_dm(dm)
{
    QList<ColumnFilter::Column> columns;
    QList<int> under;
    // Stopping at columnCount() - 1 leaves the last column out; under maps each filter to the grid
    // column of the same index, so a five-column grid gets filters over columns 0 to 3.
    for (int c = 0; c < model->columnCount() - 1; ++c) {
        const RowSetModel::Column &col = model->columns().at(c);
        columns.append(
            {col.field, col.title,
             col.kind == RowSetModel::Kind::Text || col.kind == RowSetModel::Kind::Date});
        under << c;
    }
    m_row =
        new ColumnFilterRow(grid, ColumnFilter(dm->db(), QStringLiteral("Mizan"), columns), under);
    connect(m_row, &ColumnFilterRow::changed, this, &MizanFilters::apply);
}

bool MizanFilters::isOn() const
{
    return m_row->isShown();
}

bool MizanFilters::turnOn()
{
    RowSet *w = m_dm->ADOTbBarnameh;
    if (!w->isOpen() || w->currentIndex() < 0 || w->value(QStringLiteral("IdKamiun")).isNull())
        return false;
    // The load number is the table's own integer key, never typed text.
    const QString base = QStringLiteral("IdKamiun=") +
                         QString::number(w->value(QStringLiteral("IdKamiun")).toLongLong());
    // The load's key becomes the base filter before the row is shown, and the row starts from it.
    m_row->setBaseFilter(base);
    m_row->show(base);
    return true;
}

void MizanFilters::turnOff()
{
    if (!m_row->isShown())
        return;
    m_row->hide();
    // An empty filter brings back all the load's lines and the sums over them.
    apply(QString());
}

void MizanFilters::apply(const QString &filter)
{
    RowSet *lines = m_dm->ADOTbMizan;
    // The lines are filtered and requeried, then the sums get the same filter text so they match
    // the lines shown.
    lines->setFilter(filter);
    lines->requery();
    m_dm->filterLineSums(filter);
}
