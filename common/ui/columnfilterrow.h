#pragma once

#include "columnfilter.h"

#include <QList>
#include <QObject>
#include <QPointer>

class QComboBox;
class QTableView;

// The drop-down boxes of the column filter (F4), laid over the titles of the first columns of
// a grid. Each box shows its column title until a value is chosen and lists "همه" followed by
// the column's distinct values; every choice emits the whole filter, base filter included.
class ColumnFilterRow : public QObject
{
    Q_OBJECT
public:
    // viewColumns: the grid column under each filter column; empty means 0, 1, 2, ...
    ColumnFilterRow(QTableView *view, const ColumnFilter &filter,
                    const QList<int> &viewColumns = {});

    void setBaseFilter(const QString &base) { m_base = base; }
    QString baseFilter() const { return m_base; }

    // Fills the boxes with the values seen under currentFilter and lays them over the grid.
    void show(const QString &currentFilter);
    void hide();
    bool isShown() const { return m_shown; }

    int count() const { return m_boxes.size(); }
    QComboBox *box(int i) const { return m_boxes.value(i); }
    QStringList choices() const;
    QString filter() const { return m_filter.buildFilter(choices(), m_base); }
    const ColumnFilter &columnFilter() const { return m_filter; }

signals:
    void changed(const QString &filter);

private:
    void place();

    QPointer<QTableView> m_view;
    ColumnFilter m_filter;
    QList<int> m_viewColumns;
    QList<QComboBox *> m_boxes;
    QString m_base;
    bool m_shown = false;
};
