/*
 * Keeps the waybill window's filters over the shared register: a base filter for the working day
 * or a date range, a settled-state choice built on top of it, and a column filter row. Each
 * applied change sets the filter, re-queries the register and rebuilds the booth's totals.
 */
#include "waybillfilters.h"

#include "boothdata.h"
#include "columnfilterrow.h"
#include "rowset.h"

#include <QAbstractButton>
#include <QTableView>

WaybillFilters::WaybillFilters(BoothData *booth, QTableView *grid,
                               const QList<ColumnFilter::Column> &columns,
                               QAbstractButton *allChoice, QObject *parent)
    : QObject(parent), m_booth(booth), m_rows(booth->waybills), m_all(allChoice),
      m_base(booth->waybills->filter())
{
    // The filter row covers every column, indexes 0 through columns.size() - 1.
    QList<int> under;
    for (int c = 0; c < columns.size(); ++c)
        under << c;
    m_row = new ColumnFilterRow(
        grid, ColumnFilter(booth->db(), QStringLiteral("Barnameh"), columns), under);
    connect(m_row, &ColumnFilterRow::changed, this,
            [this](const QString &filter) { apply(filter, filter); });
}

bool WaybillFilters::rowOn() const
{
    return m_row->isShown();
}

void WaybillFilters::apply(const QString &filter, const QString &totalsCondition)
{
    m_rows->setFilter(filter);
    m_rows->requery();
    m_booth->rebuildWaybillTotals(totalsCondition);
}

void WaybillFilters::resetChoice()
{
    m_savedBase.clear();
    m_all->setChecked(true);
}

void WaybillFilters::applyDateRange(const QString &from, const QString &to, bool fromBlank)
{
    m_base = WaybillRules::dateRangeFilter(from, to);
    // With fromBlank the totals condition is empty, so totals cover every load whatever range is
    // shown.
    apply(m_base, fromBlank ? QString() : m_base);
    resetChoice();
}

void WaybillFilters::choose(WaybillRules::Settled choice)
{
    // The filter in force at the first choice is kept, so later choices build on it rather than on
    // each other. resetChoice clears it, so the next choice starts from the filter then current.
    if (m_savedBase.isEmpty())
        m_savedBase = m_rows->filter();
    const QString filter = WaybillRules::settledFilter(m_savedBase, choice);
    apply(filter, filter);
}

void WaybillFilters::workingDateChanged(const QString &date)
{
    // The data module re-reads the day's loads; the window's filters start again from it.
    m_row->hide();
    m_base = BoothData::dayFilter(date);
    resetChoice();
}

bool WaybillFilters::toggleRow()
{
    if (m_row->isShown()) {
        m_row->hide();
        apply(m_base, m_base);
    } else {
        m_row->setBaseFilter(m_base);
        m_row->show(m_rows->filter());
    }
    resetChoice();
    return m_row->isShown();
}
