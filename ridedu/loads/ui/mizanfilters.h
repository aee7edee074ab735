#pragma once

#include <QObject>

class ColumnFilterRow;
class MizanGridModel;
class QTableView;
class TDm;

// The filter row of the scale window (F4): a list over every column but the last, holding
// "همه" and the values the load's lines have; each choice narrows the lines and their sums.
class MizanFilters : public QObject
{
    Q_OBJECT
public:
    MizanFilters(TDm *dm, QTableView *grid, MizanGridModel *model, QObject *parent);

    bool isOn() const;
    // Shows the lists over the current load's lines; false when there is no load.
    bool turnOn();
    // Back to all the load's lines and their sums.
    void turnOff();

private:
    void apply(const QString &filter);

    TDm *m_dm;
    ColumnFilterRow *m_row;
};
