/*
 * Keeps the waybill table's filter in three layers. A base filter is set by a date range or the
 * working day, a settled choice is applied over a saved base, and a column filter row sits under
 * the grid. Every change goes through apply, which sets the table filter, requeries and rebuilds
 * the data module's sum bar. resetChoice checks the "all" choice again.
 */
#include "barnamehfilters.h"

#include "columnfilterrow.h"
#include "rowset.h"
#include "tdm.h"

#include <QAbstractButton>
#include <QTableView>

BarnamehFilters::BarnamehFilters(TDm *dm, QTableView *grid,
                                 const QList<ColumnFilter::Column> &columns,
                                 QAbstractButton *allChoice, QObject *parent)
    : QObject(parent), m_dm(dm), m_rows(dm->ADOTbBarnameh), m_all(allChoice),
      m_base(dm->ADOTbBarnameh->filter())
{
    QList<int> under;
    for (int c = 0; c < columns.size(); ++c)
        under << c;
    m_row = new ColumnFilterRow(grid, ColumnFilter(dm->db(), QStringLiteral("Barnameh"), columns),
                                under);
    connect(m_row, &ColumnFilterRow::changed, this,
            [this](const QString &filter) { apply(filter, filter); });
}

bool BarnamehFilters::rowOn() const
{
    return m_row->isShown();
}

// The sum bar can receive a different condition from the rows, as applyDateRange does when the
// start date is blank.
void BarnamehFilters::apply(const QString &filter, const QString &totalsCondition)
{
    m_rows->setFilter(filter);
    m_rows->requery();
    m_dm->rebuildSumBar(totalsCondition);
}

void BarnamehFilters::resetChoice()
{
    m_savedBase.clear();
    m_all->setChecked(true);
}

void BarnamehFilters::applyDateRange(const QString &from, const QString &to, bool fromBlank)
{
    m_base = WaybillRules::dateRangeFilter(from, to);
    // With a blank start date, the rows use the range but the totals get an empty condition.
    apply(m_base, fromBlank ? QString() : m_base);
    resetChoice();
}

void BarnamehFilters::choose(WaybillRules::Settled choice)
{
    // The filter in force before the first choice is saved, so later choices replace one another
    // instead of stacking.
    if (m_savedBase.isEmpty())
        m_savedBase = m_rows->filter();
    const QString filter = WaybillRules::settledFilter(m_savedBase, choice);
    apply(filter, filter);
}

void BarnamehFilters::workingDateChanged(const QString &date)
{
    // The data module re-reads the day's loads; the window's filters start again from it.
    m_row->hide();
    m_base = TDm::dayFilter(date);
    resetChoice();
}

bool BarnamehFilters::toggleRow()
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
