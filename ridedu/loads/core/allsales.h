#pragma once

#include "columnfilter.h"

#include <QString>

class RowSet;

// The statements of the all-sales view: every scale line of the waybills in the register's
// filter F, and one row of their sums. A line condition from the view's filter row narrows
// both; the register totals are not touched.
namespace AllSales
{
// "IdKamiun in (select IdKamiun from Barnameh where F)"; an empty F means every waybill.
QString registerCondition(const QString &registerFilter);
QString linesSelect(const QString &registerFilter);
QString sumsSelect(const QString &registerFilter, const QString &lineCondition);
// The fields of the filter row's lists, in grid order after the row number.
QList<ColumnFilter::Column> filterColumns();
// Opens the lines (by date, no line condition) and their sums.
bool open(RowSet &lines, RowSet &sums, const QString &registerFilter);
// A new line condition (empty: none) filters the lines and re-runs the sums.
bool applyCondition(RowSet &lines, RowSet &sums, const QString &registerFilter,
                    const QString &lineCondition);
} // namespace AllSales
