#pragma once

#include "money.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

// The year's sales for the pie charts: by produce and by month, read from the sale lines only.
namespace SalesCharts
{

struct Slice {
    QString label; // the produce name, or the month's name (empty for a month that is none)
    Money value;   // sales less discounts
};

// The whole year: a year database holds one fiscal year.
QList<Slice> byProduce(const QSqlDatabase &db);
QList<Slice> byMonth(const QSqlDatabase &db);
// What a pie shows legibly: the largest slices, at most maxSlices of them and none below
// minShare of the whole; the rest are gathered into one last slice "ساير" (a lone small slice
// is kept as it is when there is room for it). The kept slices stay in their order.
QList<Slice> gathered(const QList<Slice> &slices, int maxSlices = 10, double minShare = 0.03);
inline const QString OthersLabel = QStringLiteral("ساير");
// "فروردين" … "اسفند" for 1 to 12, empty otherwise.
QString monthName(int month);

} // namespace SalesCharts
