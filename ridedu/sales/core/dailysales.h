#pragma once

#include "columnfilter.h"

#include <QSqlDatabase>
#include <QString>
#include <functional>

class Prompter;
class RowSet;
class ScaleRules;

// The daily sales: the sale lines of a date range, each naming its load, saved through the
// scale register's rules so that a line sold here and one sold at the scale are the same.
namespace DailySales
{
// The lines of the range, in the order they were typed.
void showRange(RowSet &lines, const QString &from, const QString &to);
// Hangs the scale register's save rules on the window's own lines.
ScaleRules *installRules(RowSet *lines, const QSqlDatabase &db, Prompter *prompter,
                         std::function<QString()> workingDate, RowSet *ledger,
                         RowSet *purchases = nullptr);
// The columns the filter (F4) offers, the first twelve of the grid.
QList<ColumnFilter::Column> filterColumns();
// The range condition every filter keeps, its dates quoted.
QString rangeCondition(const QString &from, const QString &to);
} // namespace DailySales
