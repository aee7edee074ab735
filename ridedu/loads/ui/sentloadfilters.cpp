/*
 * Keeps the sent-load rows' condition in two parts: m_base, the date condition, and m_applied, the
 * full condition this object last set. Each change the column filter row reports goes through
 * apply, which sets the filter and requeries. follow compares the rows' filter with m_applied to
 * notice a condition set from elsewhere.
 */
#include "sentloadfilters.h"

#include "columnfilterrow.h"
#include "rowset.h"

#include <QTableView>

SentLoadFilters::SentLoadFilters(RowSet *loads, QTableView *grid,
                                 const QList<ColumnFilter::Column> &columns, QObject *parent)
    : QObject(parent), m_loads(loads), m_base(loads->filter()), m_applied(loads->filter())
{
    m_row = new ColumnFilterRow(grid, ColumnFilter(loads->database(), loads->table(), columns));
    connect(m_row, &ColumnFilterRow::changed, this, &SentLoadFilters::apply);
}

bool SentLoadFilters::rowShown() const
{
    return m_row->isShown();
}

void SentLoadFilters::apply(const QString &filter)
{
    m_applied = filter;
    m_loads->setFilter(filter);
    m_loads->requery();
}

bool SentLoadFilters::toggleRow()
{
    if (m_row->isShown()) {
        m_row->hide();
        return false;
    }
    m_row->setBaseFilter(m_base);
    m_row->show(m_base);
    return true;
}

void SentLoadFilters::applyRange(const QString &condition)
{
    m_base = condition;
    if (m_row->isShown()) {
        m_row->setBaseFilter(m_base);
        m_row->show(m_base);
    }
    apply(m_base);
}

bool SentLoadFilters::follow()
{
    if (m_loads->filter() == m_applied)
        return false;
    // Both fields take the new filter, so later calls to follow return false until someone else
    // changes it again.
    m_base = m_applied = m_loads->filter();
    m_row->hide();
    return true;
}
