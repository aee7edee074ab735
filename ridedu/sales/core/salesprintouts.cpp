/*
 * Builds the ReportDocuments for sales printouts: a buyer's invoice for one day, a stored invoice
 * found by its page number, and a net list over a date range. Both invoices start from
 * invoiceFrame's A5 page with the columns of invoiceColumns. They fill rows from Mizan lines
 * ordered by Auto, add totals read through SaleTotals, and may close with a sentence built from
 * balanceOf. The net list instead takes rows the caller already selected and sums their count and
 * weights itself.
 */
#include "salesprintouts.h"

#include "personbalance.h"
#include "rowset.h"
#include "salestext.h"
#include "vocabulary.h"

namespace SalesPrintouts
{
namespace
{
using K = ReportColumn::Kind;
using LoadReportParts::FieldColumn;

// Built once and shared by both invoice layouts. Its order fixes both the header order given to
// addColumn and the fields addFieldRows reads from each row, so headers and cells must come from
// this same list.
const QList<FieldColumn> &invoiceColumns()
{
    static const QList<FieldColumn> cols = {
        {"", QStringLiteral("رديف"), 0.5, K::Number},
        {"TypeKala", QStringLiteral("نـوع جـنـس"), 1.6, K::Text},
        {"Amount", QStringLiteral("تعداد"), 0.8, K::Number},
        {"WeighZ", QStringLiteral("نـاخالص"), 0.9, K::Number},
        {"WeighK", QStringLiteral("خـالـص"), 0.9, K::Number},
        {"Fi", QStringLiteral("فــــــي"), 1.0, K::Money},
        {"Cost", QStringLiteral("مــبــلــغ"), 1.3, K::Money},
    };
    return cols;
}

// Sets only what both invoices share. Columns are added here, before any rows, and callers then
// set titleBand.parameters and add rows and totals.
ReportDocument invoiceFrame(const ReportStamp &stamp)
{
    ReportDocument doc;
    doc.page.paper = ReportDocument::PaperSize::A5;
    doc.titleBand.heading = stamp.heading;
    doc.titleBand.title = SalesText::InvoiceHeading;
    doc.footer.printDate = stamp.printDate;
    for (const FieldColumn &c : invoiceColumns())
        doc.addColumn(c.title, c.width, c.kind);
    return doc;
}

// Joins start, figure, unit word and side word with no separators of its own, so all spacing comes
// from the SalesText strings. The unit word is Toman when b.toman is set, else Rial.
QString balanceSentence(const QString &start, const Balance &b)
{
    return start + b.amount + (b.toman ? SalesText::Toman : SalesText::Rial) + b.side +
           SalesText::BalanceEnd;
}
} // namespace

// Reads the person's sums once. Both the formatted figure and the side word come from those same
// sums; toman is only carried through for the unit word.
Balance balanceOf(const QSqlDatabase &db, int person, bool toman)
{
    const PersonBalance::Sums s = PersonBalance::of(db, person);
    Balance b;
    // The booth that counts in tomans types tomans: only the word changes.
    const Money monde = PersonBalance::monde(s);
    b.amount = LoadReportParts::amount(monde);
    b.side = PersonBalance::sideWord(s);
    b.toman = toman;
    return b;
}

ReportDocument dayInvoice(const QSqlDatabase &db, int buyer, const QString &date,
                          const ReportStamp &stamp, bool withBalance, bool toman)
{
    ReportDocument doc = invoiceFrame(stamp);
    RowSet lines(db);
    lines.setSelect(QStringLiteral("select * from Mizan where NoBazar = ? and DateR = ? "
                                   "order by Auto"),
                    {buyer, date});
    lines.open();
    // The invoice number and the addressee both come from the first line in Auto order, so the
    // number is the lowest Auto of that buyer's lines that day. With no lines, both stay empty.
    const QString first =
        lines.isEmpty() ? QString() : lines.valueAt(0, QStringLiteral("Auto")).toString();
    const QString name =
        lines.isEmpty() ? QString()
                        : lines.valueAt(0, QStringLiteral("NameKharidar")).toString().trimmed();
    doc.titleBand.parameters = {ReportPairs::pair(QStringLiteral(" : شماره "), first),
                                ReportPairs::pair(QStringLiteral(" : تاريخ"), date),
                                SalesText::DayInvoiceAddressee + name};
    LoadReportParts::addFieldRows(doc, lines, invoiceColumns());
    // The totals are read again from the database with the same buyer and date rather than summed
    // from the rows. The charged line is cost less takhfif plus labour: for example 1,000,000 -
    // 50,000 + 20,000 = 970,000.
    const SaleTotals t = SaleTotals::ofBuyerDay(db, buyer, date);
    LoadReportParts::addTotalsLines(
        doc, {{{QStringLiteral(": جـمـع فـاكــتــور"), LoadReportParts::amount(t.charged())}},
              {{QStringLiteral(": جمع مبلغ"), LoadReportParts::amount(t.cost)},
               {QStringLiteral(": تخفيف"), LoadReportParts::amount(t.takhfif)},
               {QStringLiteral(": کارگري"), LoadReportParts::amount(t.labour)}}});
    if (withBalance)
        doc.addGroupLine(balanceSentence(SalesText::DayBalanceStart, balanceOf(db, buyer, toman)));
    return doc;
}

// Unlike the invoices, the rows come from the caller's RowSet, so they follow whatever filter the
// caller applied. The balance sentence is always added and reads the person's balance, which is
// not limited to the from-to range.
ReportDocument netList(const QSqlDatabase &db, const RowSet &lines, const QString &buyerName,
                       int buyer, const QString &from, const QString &to, const ReportStamp &stamp,
                       bool toman)
{
    ReportDocument doc;
    doc.titleBand.heading = stamp.heading;
    doc.titleBand.title = SalesText::NetListHeading;
    // Only the net list sets everyPage on its title band.
    doc.titleBand.everyPage = true;
    doc.footer.printDate = stamp.printDate;
    doc.titleBand.parameters = {
        LoadReportParts::line({{QStringLiteral("ساعت : "), stamp.time},
                               {QStringLiteral("تاريخ : "), stamp.printDate}}),
        LoadReportParts::line(
            {{QStringLiteral("از تاريخ : "), from}, {QStringLiteral("تا تاريخ : "), to}}),
        SalesText::NetListBuyer + buyerName.trimmed()};
    const QList<FieldColumn> cols = {
        {"", QStringLiteral("رديف"), 0.5, K::Number},
        {"DateR", QStringLiteral("تـاريـخ"), 0.9, K::Date},
        {"TypeKala", QStringLiteral("نـــوع جـنـس"), 1.2, K::Text},
        {"Amount", QStringLiteral("تـعـداد"), 0.7, K::Number},
        {"WeighZ", QStringLiteral("نـاخالـص"), 0.8, K::Number},
        {"WeighK", QStringLiteral("خـالـص"), 0.8, K::Number},
        {"Fi", QStringLiteral("فـــــي"), 0.9, K::Money},
        {"Cost", QStringLiteral("صــافــي"), 1.1, K::Money},
        {"Comment", QStringLiteral("تــوضــيــحــات"), 1.5, K::Text},
    };
    for (const FieldColumn &c : cols)
        doc.addColumn(c.title, c.width, c.kind);
    LoadReportParts::addFieldRows(doc, lines, cols);
    double count = 0, gross = 0, net = 0;
    for (int r = 0; r < lines.count(); ++r) {
        count += lines.valueAt(r, QStringLiteral("Amount")).toDouble();
        gross += lines.valueAt(r, QStringLiteral("WeighZ")).toDouble();
        net += lines.valueAt(r, QStringLiteral("WeighK")).toDouble();
    }
    LoadReportParts::addTotalsLines(
        doc, {{{QStringLiteral(" : تعداد كل "), LoadReportParts::quantity(count)},
               {QStringLiteral(" :جمع  نـاخـالـص"), LoadReportParts::quantity(gross)},
               {QStringLiteral(" :جمع خالص"), LoadReportParts::quantity(net)}}});
    const Balance b = balanceOf(db, buyer, toman);
    // Built inline rather than through balanceSentence because the net list uses its own unit
    // words, NetListRial and NetListToman.
    doc.addGroupLine(SalesText::NetListBalanceStart + b.amount +
                     (toman ? SalesText::NetListToman : SalesText::NetListRial) + b.side +
                     SalesText::BalanceEnd);
    return doc;
}

// A named buyer gets the addressee text plus the remark after InvoiceBy, when there is one. For
// the cash buyer the remark stands where the name would be, with the cash mark. With no remark the
// cash-only line is used. A remark of spaces counts as none.
QString invoiceAddressee(const InvoiceHeader &h)
{
    const QString remark = h.remark.trimmed();
    if (h.buyer != Vocab::Code::CashBuyer)
        return SalesText::InvoiceAddressee + h.buyerName.trimmed() +
               (remark.isEmpty() ? QString() : SalesText::InvoiceBy + remark);
    return remark.isEmpty() ? SalesText::InvoiceCashOnly
                            : SalesText::InvoiceAddressee + remark + SalesText::InvoiceCashMark;
}

ReportDocument invoice(const QSqlDatabase &db, const InvoiceHeader &h, const ReportStamp &stamp,
                       bool toman)
{
    ReportDocument doc = invoiceFrame(stamp);
    doc.titleBand.parameters = {
        LoadReportParts::line({{QStringLiteral("ساعت : "), stamp.time},
                               {QStringLiteral("تاريخ : "), h.date},
                               {QStringLiteral("شماره :"), QString::number(h.number)}}),
        invoiceAddressee(h)};
    RowSet lines(db);
    lines.setSelect(QStringLiteral("select * from Mizan where NoPage = ? order by Auto"),
                    {h.number});
    lines.open();
    LoadReportParts::addFieldRows(doc, lines, invoiceColumns());
    // Summed over every line with this NoPage, the same condition the rows were selected with.
    const SaleTotals t = SaleTotals::ofInvoice(db, h.number);
    LoadReportParts::addTotalsLines(
        doc, {{{QStringLiteral("جـمـع فـاكــتــور : "), LoadReportParts::amount(t.charged())}},
              {{QStringLiteral(": جمع مبلغ"), LoadReportParts::amount(t.cost)},
               {QStringLiteral("تخفيف : "), LoadReportParts::amount(t.takhfif)},
               {QStringLiteral("کارگري : "), LoadReportParts::amount(t.labour)}}});
    // The cash buyer gets no balance sentence; every other buyer gets one on a stored invoice.
    if (h.buyer != Vocab::Code::CashBuyer)
        doc.addGroupLine(
            balanceSentence(SalesText::InvoiceBalanceStart, balanceOf(db, h.buyer, toman)));
    return doc;
}
} // namespace SalesPrintouts
