/*
 * Builds two A5 portrait report documents for one waybill. The scale sheet lists each scale line
 * under the waybill header, with totals below. The second sheet groups the load's lines by produce
 * and rounded price. Both read header fields from the waybill row set and totals from a sums row
 * set, through helpers that give empty values when a row set is closed or has no current row. The
 * grouped sheet fetches its rows with its own query on Mizan rather than reading a lines row set.
 */
#include "scalesheetreport.h"

#include "rowset.h"
#include "sqlexec.h"

namespace
{
using namespace LoadReportParts;
using K = ReportColumn::Kind;

// A closed row set, or one with no current row, gives a null value, so a report can be built
// before any waybill is chosen.
QVariant field(const RowSet &rows, const QString &name)
{
    return rows.isOpen() && rows.currentIndex() >= 0 ? rows.value(name) : QVariant();
}

QString fieldText(const RowSet &rows, const char *name)
{
    return text(field(rows, QString::fromLatin1(name)));
}

QString fieldQuantity(const RowSet &rows, const char *name)
{
    const QVariant v = field(rows, QString::fromLatin1(name));
    // A null quantity prints as empty text rather than 0.
    return v.isNull() ? QString() : quantity(v.toDouble());
}

QString fieldAmount(const RowSet &rows, const char *name)
{
    return amount(field(rows, QString::fromLatin1(name)));
}

QString sumQuantity(const RowSet &sums, const char *name)
{
    // Unlike fieldQuantity, a missing total prints as quantity(0), because a null converts to 0.
    return quantity(field(sums, QString::fromLatin1(name)).toDouble());
}

// Joins the waybill's comment and driver with a space; the trim drops that space when either part
// is empty.
LabelledValue comment(const char *label, const RowSet &waybill)
{
    return {QString::fromUtf8(label),
            (fieldText(waybill, "Comment") + QLatin1Char(' ') + fieldText(waybill, "Driver"))
                .trimmed()};
}

// A decimals value of -1 is passed on unchanged for columns that do not set it.
void addColumn(ReportDocument &doc, const QString &title, qreal width, K kind, int decimals = -1)
{
    ReportColumn c;
    c.title = title;
    c.width = width;
    c.kind = kind;
    c.decimals = decimals;
    doc.addColumn(c);
}

// Both reports share the paper, the 8-point font, and the heading and print date taken from the
// stamp.
ReportDocument a5(const ReportStamp &stamp)
{
    ReportDocument doc;
    doc.page.paper = ReportDocument::PaperSize::A5;
    doc.page.orientation = ReportDocument::Orientation::Portrait;
    doc.font.pointSize = 8;
    doc.titleBand.heading = stamp.heading;
    doc.footer.printDate = stamp.printDate;
    return doc;
}
} // namespace

namespace ScaleSheetReport
{

ReportDocument build(const RowSet &waybill, const RowSet &lines, const RowSet &sums,
                     const ReportStamp &stamp)
{
    ReportDocument doc = a5(stamp);
    doc.name = QStringLiteral("گزارش دفتر پاي باسكول");
    doc.titleBand.title =
        QStringLiteral(" گزارش فروش بار جناب آقاي ") + fieldText(waybill, "NameSaheb");
    doc.titleBand.parameters
        << line({{QStringLiteral(" ساعت: "), stamp.time},
                 {QStringLiteral(" تاريخ چاپ  :"), stamp.printDate}})
        << line({{QStringLiteral(" شماره بارنامه : "), fieldText(waybill, "NoBarname")},
                 {QStringLiteral("تاريخ بار :"), fieldText(waybill, "DateR")},
                 {QStringLiteral("شماره ماشين : "), fieldText(waybill, "NoMachin")}})
        << line({{QStringLiteral("تـعداد : "), fieldQuantity(waybill, "Tedad")},
                 {QStringLiteral("وزن مركز/ناخالص : "), fieldQuantity(waybill, "WeighC")},
                 {QStringLiteral("وزن ميدان/خالص : "), fieldQuantity(waybill, "WeighM")}});

    addColumn(doc, QStringLiteral("رديف"), 0.55, K::Number);
    addColumn(doc, QStringLiteral("تاريخ"), 1.1, K::Date);
    addColumn(doc, QStringLiteral("نام مـيـوه"), 1.1, K::Text);
    addColumn(doc, QStringLiteral("تعداد"), 0.7, K::Number);
    addColumn(doc, QStringLiteral("ناخالص"), 0.9, K::Number);
    addColumn(doc, QStringLiteral("خـالص"), 0.9, K::Number);
    addColumn(doc, QStringLiteral("فـي"), 0.9, K::Money);
    addColumn(doc, QStringLiteral("مــبــلــغ"), 1.2, K::Money);
    addColumn(doc, QStringLiteral("تخفيف"), 0.9, K::Money);
    // Rows are read by position from the lines row set and numbered from 1. The discount column
    // shows T2, which checkLine fills from Takhfif.
    for (int r = 0; r < lines.count(); ++r) {
        auto v = [&](const char *f) {
            return lines.valueAt(r, lines.fieldIndex(QString::fromLatin1(f)));
        };
        auto q = [&](const char *f) {
            const QVariant x = v(f);
            return x.isNull() ? QVariant() : QVariant(quantity(x.toDouble()));
        };
        auto m = [&](const char *f) { return QVariant::fromValue(Money::fromVariant(v(f))); };
        // Null quantities stay null, leaving the cell empty; money cells go through
        // Money::fromVariant.
        doc.addRow({r + 1, text(v("DateR")), text(v("TypeKala")), q("Amount"), q("WeighZ"),
                    q("WeighK"), m("Fi"), m("Cost"), m("T2")});
    }
    // Piece and weight totals come from the sums row set's t, Z and K. Costs, sales, commission
    // and net come from the waybill row.
    addTotalsLines(doc, {{{QStringLiteral(" : تعداد كل"), sumQuantity(sums, "t")},
                          {QStringLiteral(" : جمع ناخالص"), sumQuantity(sums, "Z")},
                          {QStringLiteral(" : جمع خالص"), sumQuantity(sums, "K")}},
                         {{QStringLiteral(" : كرايه"), fieldAmount(waybill, "Keraye")},
                          {QStringLiteral(" : ساير هزينه "), fieldAmount(waybill, "AnotherCost")},
                          {QStringLiteral(" : كارگري"), fieldAmount(waybill, "Takhliye")}},
                         {{QStringLiteral(": جمع فروش"), fieldAmount(waybill, "SumForosh")},
                          {QStringLiteral(" : كميسيون"), fieldAmount(waybill, "KomisiunCost")},
                          {QStringLiteral(" : صافي"), fieldAmount(waybill, "SafiCost")}},
                         {comment(" : توضيحات", waybill)}});
    return doc;
}

} // namespace ScaleSheetReport

namespace PriceGroupReport
{

// Example: a group with sales of 1,234,000 over 100 net gives 12,340. A net weight of 0 makes
// nullif give null, so FI is null and that group sorts last.
QList<PriceGroup> groups(const QSqlDatabase &db, const QVariant &idKamiun)
{
    // Lines are grouped by their own price rounded to thousands (away from zero, as the
    // server's round); a group's price is its sales over its net weight, rounded to tens.
    // Missing discounts count as 0, so no line drops out of a group's sales.
    const QString sql = QStringLiteral(
        "select TypeKala as KALA, round(coalesce(sum(coalesce(Amount,0)),0),2) as ST, "
        "round(coalesce(sum(coalesce(WeighZ,0)),0),2) as SWZ, "
        "round(coalesce(sum(coalesce(WeighK,0)),0),2) as SWK, "
        "round(sum(coalesce(Cost,0)-coalesce(T2,0)) * 1.0 / "
        "nullif(round(coalesce(sum(coalesce(WeighK,0)),0),2),0) + 0.0000000001, -1) as FI, "
        "sum(coalesce(Cost,0)-coalesce(T2,0)) as SC from Mizan where IdKamiun = ? "
        "group by TypeKala, round(coalesce(Fi,0),-3) order by FI desc nulls last");
    QList<PriceGroup> result;
    QSqlQuery q = SqlExec(db).select(sql, {idKamiun});
    while (q.next()) {
        PriceGroup g;
        g.kala = q.value(0).toString().trimmed();
        g.st = q.value(1).toDouble();
        g.swz = q.value(2).toDouble();
        g.swk = q.value(3).toDouble();
        // A null FI, which a zero net weight produces, stays null so the price cell is empty.
        g.fi =
            q.value(4).isNull() ? QVariant() : QVariant::fromValue(Money::fromVariant(q.value(4)));
        g.sc = Money::fromVariant(q.value(5));
        result << g;
    }
    return result;
}

ReportDocument build(const QSqlDatabase &db, const RowSet &waybill, const RowSet &sums,
                     const ReportStamp &stamp)
{
    ReportDocument doc = a5(stamp);
    doc.titleBand.title = QStringLiteral("بـرگـه اعـلـام صـافـي بـار بـه تـفـکـيـک فـي فـروش");
    doc.titleBand.parameters
        << QStringLiteral("صافي بار جناب آقاي ") + fieldText(waybill, "NameSaheb")
        << line({{QStringLiteral(": شماره ماشين"), fieldText(waybill, "NoMachin")},
                 {QStringLiteral(": شماره بارنامه"), fieldText(waybill, "NoBarname")},
                 {QStringLiteral(": تاريخ بار"), fieldText(waybill, "DateR")}})
        << line({{QStringLiteral(": خالص"), fieldQuantity(waybill, "WeighM")},
                 {QStringLiteral(": ناخالص"), fieldQuantity(waybill, "WeighC")},
                 {QStringLiteral(" : تعداد"), fieldQuantity(waybill, "Tedad")}});

    addColumn(doc, QStringLiteral("رديف"), 0.5, K::Number);
    addColumn(doc, QStringLiteral("نـوع جـنـس"), 1.4, K::Text);
    addColumn(doc, QStringLiteral("تعداد"), 0.8, K::Number);
    addColumn(doc, QStringLiteral("نـاخـالـص"), 1, K::Number);
    addColumn(doc, QStringLiteral("خـالـص"), 1, K::Number);
    addColumn(doc, QStringLiteral("في فروش"), 1, K::Money);
    addColumn(doc, QStringLiteral("جمع فروش"), 1.3, K::Money);
    // Grouping uses the waybill's IdKamiun. Without a current waybill the null id matches no
    // lines, and the sheet has no rows.
    const QList<PriceGroup> list = groups(db, field(waybill, QStringLiteral("IdKamiun")));
    for (int i = 0; i < list.size(); ++i) {
        const PriceGroup &g = list.at(i);
        doc.addRow({i + 1, g.kala, quantity(g.st), quantity(g.swz), quantity(g.swk), g.fi,
                    QVariant::fromValue(g.sc)});
    }
    // The sales total here is the sums row set's SumSafi, whereas the scale sheet shows the
    // waybill's SumForosh.
    addTotalsLines(doc, {{{QStringLiteral(" :تعداد كل"), sumQuantity(sums, "t")},
                          {QStringLiteral(" :جمع ناخالص"), sumQuantity(sums, "Z")},
                          {QStringLiteral(" :جمع خالص"), sumQuantity(sums, "K")}},
                         {{QStringLiteral(": كرايه"), fieldAmount(waybill, "Keraye")},
                          {QStringLiteral(" : كارگري"), fieldAmount(waybill, "Takhliye")},
                          {QStringLiteral(": ساير هزينه ها"), fieldAmount(waybill, "AnotherCost")}},
                         {{QStringLiteral(":فروش"), fieldAmount(sums, "SumSafi")},
                          {QStringLiteral(": كميسيون"), fieldAmount(waybill, "KomisiunCost")},
                          {QStringLiteral(": صـافـي"), fieldAmount(waybill, "SafiCost")}},
                         {comment(": توضيحات", waybill)}});
    return doc;
}

} // namespace PriceGroupReport
