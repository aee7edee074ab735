/*
 * Builds the sales printout from a caller's scale lines and sums. totalsFrom reads the four sums
 * from the current row of a sums row set; build lays out the title band, nine columns, one row per
 * line and a totals block. The Totals passed to build may come from totalsFrom or be filled in by
 * the caller.
 */
#include "salesreport.h"

#include "rowset.h"

namespace SalesReport
{

Totals totalsFrom(const RowSet &sums)
{
    Totals t;
    // A closed set, or one with no current row (index below zero), gives all-zero totals and reads
    // nothing.
    if (!sums.isOpen() || sums.currentIndex() < 0)
        return t;
    t.t = sums.number(QStringLiteral("t"));
    t.z = sums.number(QStringLiteral("Z"));
    t.k = sums.number(QStringLiteral("K"));
    t.s = sums.money(QStringLiteral("S"));
    return t;
}

ReportDocument build(const RowSet &lines, const Totals &totals, const ReportStamp &stamp)
{
    using namespace LoadReportParts;
    using K = ReportColumn::Kind;
    ReportDocument doc;
    doc.titleBand.heading = stamp.heading;
    doc.titleBand.title = QStringLiteral("گــــزارش فـــروش");
    // The report's name and the column titles head every page; the page number is in the foot.
    doc.titleBand.everyPage = true;
    doc.footer.printDate = stamp.printDate;
    // Each entry gives the field, title, width and kind. The same list adds the header columns and
    // tells addFieldRows which fields to read, so headers and cells keep one order.
    const QList<FieldColumn> cols = {
        {"", QStringLiteral("رديف"), 0.5, K::Number},
        {"DateR", QStringLiteral("تاريخ"), 0.9, K::Date},
        {"NameKharidar", QStringLiteral("خـريـدار"), 1.8, K::Text},
        {"TypeKala", QStringLiteral("نام مـيـوه"), 1.1, K::Text},
        {"Amount", QStringLiteral("تعداد"), 0.7, K::Number},
        {"WeighZ", QStringLiteral("ناخالص"), 0.9, K::Number},
        {"WeighK", QStringLiteral("خـالص"), 0.9, K::Number},
        {"Fi", QStringLiteral("فـــي"), 0.9, K::Money},
        {"Cost", QStringLiteral("مــبــلــغ"), 1.2, K::Money},
    };
    for (const auto &c : cols)
        doc.addColumn(c.title, c.width, c.kind);
    addFieldRows(doc, lines, cols);
    // Pieces and weights print as quantities; only the sales sum uses the money format.
    addTotalsLines(doc, {{{QStringLiteral(" : تـعـداد كـل"), quantity(totals.t)},
                          {QStringLiteral(" : جـمـع نـاخـالـص"), quantity(totals.z)},
                          {QStringLiteral(" : جـمـع خـالـص"), quantity(totals.k)},
                          {QStringLiteral(" : جـمـع فـروش"), amount(totals.s)}}});
    return doc;
}

} // namespace SalesReport
