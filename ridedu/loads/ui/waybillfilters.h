#pragma once

#include "columnfilter.h"
#include "waybillrules.h"

#include <QObject>

class ColumnFilterRow;
class QAbstractButton;
class QTableView;
class RowSet;
class BoothData;

// The filters of the waybill window over the shared register: the base filter (the working
// day or a date range), the settled-state choice appended to it, and the column filter row.
// Every change re-reads the register and rebuilds its totals.
class WaybillFilters : public QObject
{
    Q_OBJECT
public:
    WaybillFilters(BoothData *booth, QTableView *grid, const QList<ColumnFilter::Column> &columns,
                   QAbstractButton *allChoice, QObject *parent);

    QString base() const { return m_base; }
    bool rowOn() const;
    ColumnFilterRow *row() const { return m_row; }

    // A date range becomes the new base; totals over totalsCondition (empty: every load).
    void applyDateRange(const QString &from, const QString &to, bool fromBlank);
    void choose(WaybillRules::Settled choice);
    void workingDateChanged(const QString &date);
    // Shows or removes the filter row; true when it is shown afterwards.
    bool toggleRow();

private:
    void apply(const QString &filter, const QString &totalsCondition);
    void resetChoice();

    BoothData *m_booth;
    RowSet *m_rows;
    ColumnFilterRow *m_row;
    QAbstractButton *m_all;
    QString m_base;
    QString m_savedBase;
};
