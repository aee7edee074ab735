/*
 * Helpers shared by load printouts: the booth heading lines, number and money formatting, numbered
 * detail rows built from a row set, and closing totals lines. Totals lines are added as group
 * lines with a white background. totalsLines reads back exactly the group rows with that
 * background, so the two functions depend on the same constant.
 */
#include "loadreportparts.h"

#include "rowset.h"

#include "boothsettings.h"

namespace LoadReportParts
{

namespace
{
// A blank background marks the totals lines apart from group headings.
const QString kTotalsBackground = QStringLiteral("#ffffff");
} // namespace

QStringList heading(const BoothSettings &settings)
{
    QStringList lines;
    // Title and address are trimmed and blank ones dropped; both phone pairs share one line, which
    // is left out when both numbers are blank.
    for (const QString &line : {settings.title, settings.address})
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    QStringList phones;
    if (!settings.tel.trimmed().isEmpty())
        phones << ReportPairs::pair(QStringLiteral("تلفن"), settings.tel);
    if (!settings.mobile.trimmed().isEmpty())
        phones << ReportPairs::pair(QStringLiteral("همراه"), settings.mobile);
    if (!phones.isEmpty())
        lines << phones.join(ReportPairs::gap());
    return lines;
}

ReportStamp stamp(const BoothSettings &settings, const QString &printDate, const QString &time)
{
    return {heading(settings), printDate, time};
}

QString quantity(double value)
{
    // Rounds to hundredths first: 12.5 gives "12.50", whose trailing zero is chopped to "12.5",
    // and 2.999 rounds to 3 and prints bare as "3". The chop never reaches the decimal point,
    // because whole values have already returned.
    const double rounded = qRound64(value * 100) / 100.0;
    if (rounded == qRound64(rounded))
        return QString::number(qRound64(rounded));
    QString s = QString::number(rounded, 'f', 2);
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    return s;
}

QString amount(const Money &value)
{
    return value.format();
}

QString amount(const QVariant &value)
{
    return Money::fromVariant(value).format();
}

QString text(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString().trimmed();
}

QString line(const QList<LabelledValue> &values)
{
    QStringList parts;
    for (const LabelledValue &v : values)
        parts << v.text();
    return parts.join(ReportPairs::gap());
}

void addTotalsLines(ReportDocument &doc, const QList<QList<LabelledValue>> &lines)
{
    for (const QList<LabelledValue> &values : lines)
        doc.addGroupLine(line(values), kTotalsBackground);
}

QStringList totalsLines(const ReportDocument &doc)
{
    QStringList lines;
    for (const ReportRow &row : doc.rows)
        if (row.kind == ReportRow::Kind::Group && row.background == kTotalsBackground)
            lines << row.cells.value(0).toString();
    return lines;
}

void addFieldRows(ReportDocument &doc, const RowSet &rows, const QList<FieldColumn> &columns)
{
    using K = ReportColumn::Kind;
    for (int r = 0; r < rows.count(); ++r) {
        // Cell 0 is always the 1-based line number, so the loop starts at column 1 and never reads
        // columns[0].field; a null number stays an empty cell, not 0.
        QVariantList cells{r + 1};
        for (int c = 1; c < columns.size(); ++c) {
            const QVariant v =
                rows.valueAt(r, rows.fieldIndex(QString::fromLatin1(columns[c].field)));
            if (columns[c].kind == K::Money)
                cells << QVariant::fromValue(Money::fromVariant(v));
            else if (columns[c].kind == K::Number)
                cells << (v.isNull() ? QVariant() : QVariant(quantity(v.toDouble())));
            else
                cells << text(v);
        }
        doc.addRow(cells);
    }
}

} // namespace LoadReportParts
