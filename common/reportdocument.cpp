/*
 * Holds the printable content of one report and turns its cells into text. Columns and rows are
 * appended in order and addressed by the index each add method returns. The totals band is either
 * set directly or built by summing the detail rows of chosen columns. Sums go through readAmount,
 * which refuses any text that is not an amount, so one bad cell leaves that total blank.
 * formatCell prints rows and totals alike by the column's kind, and ReportPairs joins captions to
 * values with no-break spaces for heading and closing lines.
 */
#include "reportdocument.h"

#include <QLocale>

Qt::Alignment ReportColumn::effectiveAlignment() const
{
    // Keeps only the horizontal bits and AlignAbsolute, so a vertical-only alignment such as
    // AlignTop falls through to the kind's default.
    const Qt::Alignment horizontal = alignment & (Qt::AlignHorizontal_Mask | Qt::AlignAbsolute);
    // AlignAbsolute on its own chooses no side, so it also falls through.
    if (horizontal & Qt::AlignHorizontal_Mask)
        return horizontal;
    switch (kind) {
    case Kind::Number:
    case Kind::Money:
        // AlignAbsolute keeps figures on the right on a right-to-left page, where plain AlignRight
        // would be mirrored to the left.
        return Qt::AlignRight | Qt::AlignAbsolute;
    case Kind::Date:
        return Qt::AlignHCenter;
    case Kind::Text:
        break;
    }
    // Text takes the reading side: left on a left-to-right page, right on a right-to-left one.
    return Qt::AlignLeading;
}

int ReportDocument::addColumn(const ReportColumn &column)
{
    columns.append(column);
    return int(columns.size()) - 1;
}

int ReportDocument::addColumn(const QString &title, qreal width, ReportColumn::Kind kind)
{
    ReportColumn column;
    column.title = title;
    column.width = width;
    column.kind = kind;
    return addColumn(column);
}

int ReportDocument::addRow(const QVariantList &cells, const QString &background, bool bold)
{
    // Detail rows are the only ones columnSum adds. The empty colour list makes every cell use its
    // column's colour.
    rows.append({cells, ReportRow::Kind::Detail, background, bold, {}});
    return int(rows.size()) - 1;
}

int ReportDocument::addGroupLine(const QString &text, const QString &background)
{
    // Only cells[0] is filled, and the line is always bold.
    rows.append({QVariantList{text}, ReportRow::Kind::Group, background, true, {}});
    return int(rows.size()) - 1;
}

int ReportDocument::addSummaryRow(const QVariantList &cells, const QString &background)
{
    rows.append({cells, ReportRow::Kind::Summary, background, true, {}});
    return int(rows.size()) - 1;
}

void ReportDocument::setTotals(const QVariantList &cells)
{
    m_totals = cells;
    m_hasTotals = true;
}

void ReportDocument::setTotalsFromSums(const QList<int> &sumColumns, int labelColumn,
                                       const QString &label)
{
    QVariantList cells;
    // One empty cell per column keeps the band as wide as the table, even where a column has no
    // sum and no label.
    for (int i = 0; i < columns.size(); ++i)
        cells.append(QVariant());
    // With sums on columns 0 and 2 of four, the label goes to column 1. If every column is summed,
    // no column gets the label.
    if (labelColumn < 0) {
        for (int i = 0; i < columns.size() && labelColumn < 0; ++i)
            if (!sumColumns.contains(i))
                labelColumn = i;
    }
    if (labelColumn >= 0 && labelColumn < cells.size())
        cells[labelColumn] = label;
    // A summed column that is also the label column shows its sum, because the sum is written
    // after the label. If the sum fails, it keeps the label.
    for (int column : sumColumns) {
        if (column < 0 || column >= cells.size())
            continue;
        bool ok = false;
        const Money sum = columnSum(column, &ok);
        // A wrong total on paper is worse than a blank one.
        if (ok)
            cells[column] = QVariant::fromValue(sum);
    }
    setTotals(cells);
}

void ReportDocument::clearTotals()
{
    m_totals.clear();
    m_hasTotals = false;
}

static bool isIntegerType(int typeId)
{
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

static bool isFloatType(int typeId)
{
    return typeId == QMetaType::Double || typeId == QMetaType::Float;
}

static bool isMoney(const QVariant &value)
{
    return value.typeId() == QMetaType::fromType<Money>().id();
}

// Unlike Money::fromVariant, text that is not an amount is an error here, not a zero.
static bool readAmount(const QVariant &value, Money *amount)
{
    *amount = Money();
    // Empty and null cells read as zero and are still accepted.
    if (!value.isValid() || value.isNull())
        return true;
    if (isMoney(value)) {
        *amount = value.value<Money>();
        return true;
    }
    if (isIntegerType(value.typeId()) || isFloatType(value.typeId())) {
        *amount = Money::fromVariant(value);
        return true;
    }
    const QString text = value.toString().trimmed();
    // Text that is only spaces reads as zero, like an empty cell.
    if (text.isEmpty())
        return true;
    const std::optional<Money> parsed = Money::parse(text);
    if (parsed)
        *amount = *parsed;
    // A failed parse leaves the amount at zero and returns false, which stops columnSum.
    return parsed.has_value();
}

Money ReportDocument::columnSum(int column, bool *ok) const
{
    Money sum;
    bool allOk = true;
    for (const ReportRow &row : rows) {
        if (row.kind != ReportRow::Kind::Detail)
            continue;
        Money amount;
        // A column past the end of a row's cells gives an invalid value, which reads as zero.
        if (!readAmount(row.cells.value(column), &amount)) {
            allOk = false;
            break;
        }
        sum += amount;
    }
    // A sum that ran out of range is reported the same way as an unreadable cell.
    if (sum.isOverflow())
        allOk = false;
    if (ok)
        *ok = allOk;
    // On failure the caller gets a zero Money, never a partial sum.
    return allOk ? sum : Money();
}

QString ReportDocument::pageText(int page, int pageCount)
{
    return QStringLiteral("صفحه %1 از %2").arg(page).arg(pageCount);
}

QString ReportDocument::formatCell(const QVariant &value, int column) const
{
    if (!value.isValid() || value.isNull())
        return QString();
    if (isMoney(value))
        return value.value<Money>().format();
    const int type = value.typeId();
    // A column index outside the table is formatted as Text.
    const ReportColumn::Kind kind =
        column >= 0 && column < columns.size() ? columns.at(column).kind : ReportColumn::Kind::Text;
    // Integers and doubles in a Money column print as money, while text in such a column prints as
    // it is.
    if (kind == ReportColumn::Kind::Money && (isIntegerType(type) || isFloatType(type)))
        return Money::fromVariant(value).format();
    if (kind == ReportColumn::Kind::Number && isFloatType(type)) {
        const int decimals = columns.at(column).decimals;
        // With decimals 2, 3.14159 prints as 3.14. With -1, the shortest text that reads back as
        // the same double is used, so 0.1 stays 0.1.
        return decimals >= 0
                   ? QString::number(value.toDouble(), 'f', decimals)
                   : QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    }
    return value.toString();
}

QString ReportDocument::cellText(int row, int column) const
{
    if (row < 0 || row >= rows.size())
        return QString();
    // A row out of range and a missing cell both give empty text.
    return formatCell(rows.at(row).cells.value(column), column);
}

QString ReportDocument::totalsText(int column) const
{
    // With no totals set, m_totals is empty and every column gives empty text.
    return formatCell(m_totals.value(column), column);
}

namespace ReportPairs
{

QString pair(const QString &caption, const QString &value)
{
    QString bare = caption;
    static const QString kEdges = QStringLiteral(" :\u00A0\uFF1A");
    // Both ": Date :" and "Date:" become "Date".
    while (!bare.isEmpty() && kEdges.contains(bare.front()))
        bare.remove(0, 1);
    while (!bare.isEmpty() && kEdges.contains(bare.back()))
        bare.chop(1);
    // No-break spaces hold the caption, its colon and its value on one line.
    const QChar keep(0x00A0);
    // Inner spaces also become no-break spaces, so a caption of several words stays on one line.
    bare.replace(QLatin1Char(' '), keep);
    // The value is only trimmed. Plain spaces inside it remain, so a long value can still break.
    return bare + keep + QLatin1Char(':') + keep + value.trimmed();
}

QString line(const QList<QPair<QString, QString>> &pairs)
{
    QStringList parts;
    for (const auto &p : pairs)
        parts << pair(p.first, p.second);
    return parts.join(gap());
}

QString gap()
{
    // These are plain spaces, so a wrapping line breaks between pairs and never inside a pair.
    return QStringLiteral("      ");
}

} // namespace ReportPairs
