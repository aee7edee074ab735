#pragma once

#include "reportdocument.h"
#include "totalreport.h"

#include <QDate>
#include <QString>

// The total report's two printouts as plain report documents.
namespace TotalReportPrint
{

struct Options {
    QString dateLabel;   // the page header's date: for the preview, weekday and date
    QString time;        // "hh:mm"
    bool showSum = true; // "نمايش جمع در چاپ"
    bool showLastDate = false;
    ReportFont font; // of the code, name and balance columns
};

ReportDocument list(const QList<TotalReport::Row> &listed, const Options &options);

// The weekday name the preview puts before the date; empty for a date that is not one.
QString weekdayOf(const QString &solarDate);
// The Gregorian day of a Solar Hijri "yy/mm/dd" (00-79 read as 14xx, 80-99 as 13xx).
QDate gregorianOf(const QString &solarDate);

ReportDocument sharesAndLoans(const TotalReport::SharesAndLoans &figures,
                              const QString &workingDate);

} // namespace TotalReportPrint
