/*
 * Builds the waybill register. Each waybill in the given row set becomes one row across thirteen
 * columns, and three lines of totals follow, read from the first row of a separate totals row set.
 * Number columns print two decimals. When the totals set is closed or empty, every total is built
 * from a null value.
 */
#include "registerreport.h"

#include "rowset.h"

namespace RegisterReport
{

ReportDocument build(const RowSet &waybills, const RowSet &totals, const ReportStamp &stamp)
{
    using K = ReportColumn::Kind;
    using namespace LoadReportParts;
    ReportDocument doc;
    // Thirteen columns across a portrait page.
    doc.font.pointSize = 7;
    doc.titleBand.heading = stamp.heading;
    doc.titleBand.title = QStringLiteral("گـزارش بـارنـامـه هـا");
    doc.titleBand.parameters << line(
        {{QStringLiteral(": ساعت"), stamp.time}, {QStringLiteral(": تاريخ"), stamp.printDate}});
    doc.footer.printDate = stamp.printDate;

    // Each entry pairs a field of the waybill row set with its heading, width and kind; the same
    // list sets up the columns and feeds addFieldRows.
    const QList<FieldColumn> cols = {
        {"", QStringLiteral("رديف"), 0.5, K::Number},
        {"NoBarname", QStringLiteral("ش بارنامه"), 0.85, K::Number},
        {"NoMachin", QStringLiteral("ش ماشين"), 0.9, K::Text},
        {"DateR", QStringLiteral("تاريخ"), 0.95, K::Date},
        {"NameSaheb", QStringLiteral("صاحب بار"), 1.3, K::Text},
        {"TypeKAla", QStringLiteral("نوع جـنـس"), 0.9, K::Text},
        {"Tedad", QStringLiteral("تعداد"), 0.55, K::Number},
        {"WeighC", QStringLiteral("وزن") + QLatin1Char(' ') + QStringLiteral("مركز/ناخالص"), 1.2,
         K::Number},
        {"WeighM", QStringLiteral("وزن") + QLatin1Char(' ') + QStringLiteral("ميدان/خالص"), 1.15,
         K::Number},
        {"Keraye", QStringLiteral("كــرايــه"), 1, K::Money},
        {"KomisiunCost", QStringLiteral("كميسيون"), 1.1, K::Money},
        {"SumForosh", QStringLiteral("جمع فروش"), 1.25, K::Money},
        {"SafiCost", QStringLiteral("صـافي/جمع خريد"), 1.25, K::Money},
    };
    for (const FieldColumn &c : cols) {
        ReportColumn column;
        column.title = c.title;
        column.width = c.width;
        column.kind = c.kind;
        // Only number columns get two decimals; money, text and date columns keep the column
        // default.
        if (c.kind == K::Number)
            column.decimals = 2;
        doc.addColumn(column);
    }
    addFieldRows(doc, waybills, cols);
    // Reads one total by field name from row 0 of the totals set, or null when that set is closed
    // or empty.
    auto sum = [&totals](const char *field) {
        return totals.isOpen() && totals.count() > 0
                   ? totals.valueAt(0, totals.fieldIndex(QString::fromLatin1(field)))
                   : QVariant();
    };
    auto qty = [&sum](const char *f) { return quantity(sum(f).toDouble()); };
    auto money = [&sum](const char *f) { return amount(sum(f)); };
    // Three groups of three figures: count and weights, then freight, labour and other costs, then
    // sales, commission and net.
    addTotalsLines(doc, {{{QStringLiteral("جمع تعداد : "), qty("Tedad")},
                          {QStringLiteral("جمع وزن مركز/ناخالص: "), qty("weighc")},
                          {QStringLiteral("جمع وزن ميدان/خالص : "), qty("weighm")}},
                         {{QStringLiteral("جمع كرايه ها : "), money("keraye")},
                          {QStringLiteral("جمع كارگري ها : "), money("Takhliye")},
                          {QStringLiteral("جمع ساير هزينه ها : "), money("anotherCost")}},
                         {{QStringLiteral("جمع فروش ها : "), money("SumForosh")},
                          {QStringLiteral("جمع كميسيون ها : "), money("Komisiun")},
                          {QStringLiteral("جمع صافي/خريد : "), money("Safi")}}});
    return doc;
}

} // namespace RegisterReport
