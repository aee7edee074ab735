#pragma once

#include "reportdocument.h"

#include <QSqlDatabase>
#include <QVariant>

struct ReportStamp;

// "گزارش خريد بار": the purchase lines of one sent load, their totals, the load's costs and
// its whole cost. A line without net weight prints no price.
namespace PurchaseReport
{
ReportDocument build(const QSqlDatabase &db, const QVariant &idKamiun, const ReportStamp &stamp);
}
