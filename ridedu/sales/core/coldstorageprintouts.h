#pragma once

#include "coldstorage.h"
#include "coldstoragereport.h"
#include "reportdocument.h"

#include <QSqlDatabase>

class ColdStorageNames;
class RowSet;
struct ReportStamp;

// The printouts of the cold-storage windows, as plain documents.
namespace ColdStoragePrintouts
{
// "گــــزارش ســردخــانــه هــا": one line per shown row of the register, the first row's cold
// store and garden, the range last asked for and the register's totals.
ReportDocument loads(const RowSet &rows, const ColdStorageNames &names,
                     const ColdStorageRules::Totals &totals, const QString &from, const QString &to,
                     const ReportStamp &stamp);

// Every garden's sales set against its expenses, one line a garden, with their sums.
ReportDocument gardens(const QSqlDatabase &db, const ReportStamp &stamp);

// What went into and came out of a cold store (or all of them), for one garden or all.
ReportDocument storeReport(const RowSet &in, const RowSet &out, const QString &storeName,
                           const QString &gardenName, const ReportStamp &stamp);
} // namespace ColdStoragePrintouts
