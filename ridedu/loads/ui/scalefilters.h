#pragma once

#include <QObject>

class ColumnFilterRow;
class ScaleGridModel;
class QTableView;
class BoothData;

// The filter row of the scale window (F4): a list over every column but the last, holding
// "همه" and the values the load's lines have; each choice narrows the lines and their sums.
class ScaleFilters : public QObject
{
    Q_OBJECT
public:
    ScaleFilters(BoothData *booth, QTableView *grid, ScaleGridModel *model, QObject *parent);

    bool isOn() const;
    // Shows the lists over the current load's lines; false when there is no load.
    bool turnOn();
    // Back to all the load's lines and their sums.
    void turnOff();

private:
    void apply(const QString &filter);

    BoothData *m_booth;
    ColumnFilterRow *m_row;
};
