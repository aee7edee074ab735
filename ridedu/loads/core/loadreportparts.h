#pragma once

#include "money.h"
#include "reportdocument.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

struct BoothSettings;
class RowSet;

// What every load printout starts with and how its labelled figures are written.
struct ReportStamp {
    QStringList heading; // booth title, address, telephone and mobile
    QString printDate;   // the working date
    QString time;        // the clock when the report is produced
};

// One printed figure after its label, e.g. "جمع تعداد : " 12.
struct LabelledValue {
    QString label;
    QString value;
    QString text() const { return ReportPairs::pair(label, value); }
};

namespace LoadReportParts
{
// The booth heading with the numbers after "تلفن : " and "همراه :".
QStringList heading(const BoothSettings &settings);
ReportStamp stamp(const BoothSettings &settings, const QString &printDate, const QString &time);

// Weights and pieces: whole numbers bare, otherwise up to two decimals.
QString quantity(double value);
QString amount(const Money &value);
QString amount(const QVariant &value);
QString text(const QVariant &value);

// A printed column over a row set's field; an empty field is the line number.
struct FieldColumn {
    const char *field;
    QString title;
    qreal width;
    ReportColumn::Kind kind;
};
// One numbered line per row of the row set, each cell formatted by its column's kind.
void addFieldRows(ReportDocument &doc, const RowSet &rows, const QList<FieldColumn> &columns);

// A line of labelled figures, for the title parameters.
QString line(const QList<LabelledValue> &values);
// Lines of labelled figures under the detail lines, as the report's closing totals.
void addTotalsLines(ReportDocument &doc, const QList<QList<LabelledValue>> &lines);
// The labelled lines, as added above, in order.
QStringList totalsLines(const ReportDocument &doc);
} // namespace LoadReportParts
