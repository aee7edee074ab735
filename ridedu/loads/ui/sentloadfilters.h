#pragma once

#include "columnfilter.h"

#include <QObject>

class ColumnFilterRow;
class QTableView;
class RowSet;

// The conditions on the shared sent loads: the date condition (the working day, or the range
// last chosen) and the column filter's choices joined to it. The rows keep the last filter
// after the lists are removed, until a range is chosen or the working date changes.
class SentLoadFilters : public QObject
{
    Q_OBJECT
public:
    SentLoadFilters(RowSet *loads, QTableView *grid, const QList<ColumnFilter::Column> &columns,
                    QObject *parent);

    QString dateCondition() const { return m_base; }
    bool rowShown() const;
    ColumnFilterRow *row() const { return m_row; }

    // Shows or removes the lists; true when they are shown afterwards.
    bool toggleRow();
    // A chosen range becomes the date condition; lists on stay on, their choices cleared.
    void applyRange(const QString &condition);
    // Another hand set the rows' condition (a new working date, the purchase lines' range):
    // it becomes the date condition and the lists go. True when that happened.
    bool follow();

private:
    void apply(const QString &filter);

    RowSet *m_loads;
    ColumnFilterRow *m_row;
    QString m_base;
    QString m_applied;
};
