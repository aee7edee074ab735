#pragma once

#include "reportdocument.h"

#include <QSqlDatabase>

struct BoothSettings;

// The printed list of persons: code, name, telephones, group and kind, under the booth heading.
namespace PersonsListReport {
// The booth heading lines every printout starts with.
QStringList boothHeading(const BoothSettings &settings);
ReportDocument build(const QSqlDatabase &db, const BoothSettings &settings, const QString &printDate);
} // namespace PersonsListReport
