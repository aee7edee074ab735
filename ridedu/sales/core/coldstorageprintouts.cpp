/*
 * Builds the cold-storage printouts as ReportDocuments. The loads printout turns the register's
 * codes into names through ColdStorageNames and takes its totals from the caller. The gardens
 * printout runs GardenReport::of for each Garden row, sums the seven money columns and colours
 * each profit cell. The store report lists incoming and outgoing rows as two parts, each with its
 * sums, then their remainder.
 */
#include "coldstorageprintouts.h"

#include "coldstoragenames.h"
#include "loadreportparts.h"
#include "rowset.h"
#include "sqlexec.h"

namespace ColdStoragePrintouts
{
namespace
{
using K = ReportColumn::Kind;
using N = ColdStorageNames::List;
using LoadReportParts::quantity;
using LoadReportParts::text;

const QString kBlue = QStringLiteral("#0000ff");
const QString kRed = QStringLiteral("#ff0000");

// The title band repeats on every page; the footer carries the print date.
void stampTitle(ReportDocument &doc, const ReportStamp &stamp, const QString &title)
{
    doc.titleBand.heading = stamp.heading;
    doc.titleBand.title = title;
    doc.titleBand.everyPage = true;
    doc.footer.printDate = stamp.printDate;
}

QString dateAndTime(const ReportStamp &stamp)
{
    return LoadReportParts::line(
        {{QStringLiteral(": تاريخ"), stamp.printDate}, {QStringLiteral(": ساعت"), stamp.time}});
}

QVariant number(const QVariant &v)
{
    // A null value stays an empty cell instead of printing as 0.
    return v.isNull() ? QVariant() : QVariant(quantity(v.toDouble()));
}
} // namespace

ReportDocument loads(const RowSet &rows, const ColdStorageNames &names,
                     const ColdStorageRules::Totals &totals, const QString &from, const QString &to,
                     const ReportStamp &stamp)
{
    ReportDocument doc;
    stampTitle(doc, stamp, QStringLiteral("گــــزارش ســردخــانــه هــا"));
    // Only the first row's cold store and garden head the page; with no rows both are null, so
    // name() leaves them empty.
    const QVariant store =
        rows.count() > 0 ? rows.valueAt(0, QStringLiteral("IdSpring")) : QVariant();
    const QVariant garden =
        rows.count() > 0 ? rows.valueAt(0, QStringLiteral("CodeSaheb")) : QVariant();
    doc.titleBand.parameters = {
        dateAndTime(stamp),
        LoadReportParts::line({{QStringLiteral(" : ريـز بـار هـاي دريافتي از/ارسالي به سردخانه  "),
                                names.name(N::ColdStores, store)},
                               {QStringLiteral("از/ به:"), names.name(N::Gardens, garden)}}),
        LoadReportParts::line(
            {{QStringLiteral("از تاريخ : "), from}, {QStringLiteral("تا تاريخ : "), to}})};
    doc.addColumn(QStringLiteral("رديف"), 0.5, K::Number);
    doc.addColumn(QStringLiteral("تاريخ"), 0.9, K::Date);
    doc.addColumn(QStringLiteral("شماره بارنامه"), 1.15, K::Text);
    doc.addColumn(QStringLiteral("شماره ماشين"), 1.1, K::Text);
    doc.addColumn(QStringLiteral("نـوع جـنـس"), 1.3, K::Text);
    doc.addColumn(QStringLiteral("نوع بسته بندي"), 1.2, K::Text);
    doc.addColumn(QStringLiteral("تـعـداد"), 0.7, K::Number);
    doc.addColumn(QStringLiteral("نـاخـالـص"), 0.8, K::Number);
    doc.addColumn(QStringLiteral("خـالـص"), 0.8, K::Number);
    doc.addColumn(QStringLiteral("توضيحات"), 1.2, K::Text);
    for (int r = 0; r < rows.count(); ++r) {
        auto v = [&](const char *field) { return rows.valueAt(r, QString::fromLatin1(field)); };
        // The row number is the position among the shown rows, starting at 1.
        doc.addRow({r + 1, text(v("DateR")), text(v("NoBarname")), text(v("NoMachin")),
                    names.name(N::Produce, v("IdKala")), names.name(N::Packagings, v("IdBaste")),
                    number(v("Tedad")), number(v("WeighC")), number(v("WeighM")),
                    text(v("Comment"))});
    }
    // The totals are the caller's, not summed from these rows, so they follow whatever condition
    // the caller used.
    LoadReportParts::addTotalsLines(doc,
                                    {{{QStringLiteral("جمع تعداد : "), quantity(totals.count)},
                                      {QStringLiteral("جمع وزن ناخالص : "), quantity(totals.gross)},
                                      {QStringLiteral("جمع وزن خالص : "), quantity(totals.net)}}});
    return doc;
}

ReportDocument gardens(const QSqlDatabase &db, const ReportStamp &stamp)
{
    ReportDocument doc;
    doc.page.orientation = ReportDocument::Orientation::Landscape;
    stampTitle(doc, stamp, QStringLiteral("گزارش سود و زيان باغات"));
    doc.titleBand.parameters = {dateAndTime(stamp)};
    doc.addColumn(QStringLiteral("نــام"), 1.4, K::Text);
    doc.addColumn(QStringLiteral("عـنـوان مـخـارج"), 1.4, K::Text);
    doc.addColumn(QStringLiteral("عـنـوان فـروش"), 1.4, K::Text);
    // Seven money columns, in the same order as the values list and the sums below.
    for (const char *title :
         {"فروش", "كرايه", "كميسيون", "تخليه و ساير", "صافي", "مخارج باغ", "سود يا زيان"})
        doc.addColumn(QString::fromUtf8(title), 1.1, K::Money);
    // Left joins keep gardens with no matching person, whose name cells then stay empty. Each
    // garden's NoPerson and CodeSaheb become GardenReport's noPerson and codeSaheb.
    QSqlQuery q = SqlExec(db).select(QStringLiteral(
        "select g.Name, e.NameFamily, o.NameFamily, g.NoPerson, g.CodeSaheb from Garden g "
        "left join Person e on e.NoPerson = g.NoPerson "
        "left join Person o on o.NoPerson = g.CodeSaheb order by g.Code"));
    // One running sum for each of the seven money columns, indexed like values.
    QList<Money> sums(7);
    while (q.next()) {
        const GardenReport::Figures f = GardenReport::of(db, q.value(3), q.value(4));
        const QList<Money> values = {f.forosh, f.keraye, f.komisiun, f.anotherCost,
                                     f.safi,   f.hazine, f.sood};
        QVariantList cells = {text(q.value(0)), text(q.value(1)), text(q.value(2))};
        for (int i = 0; i < values.size(); ++i) {
            cells << QVariant::fromValue(values[i]);
            sums[i] += values[i];
        }
        const int row = doc.addRow(cells);
        // Every cell gets an empty colour except the last, the profit-or-loss cell. A zero sood
        // counts as profitable and prints blue.
        doc.rows[row].colors = QStringList(cells.size(), QString());
        doc.rows[row].colors.last() = f.profitable() ? kBlue : kRed;
    }
    // The totals row puts its label under the name and leaves the two title columns blank before
    // the seven sums.
    QVariantList totals = {QStringLiteral("جمع"), QString(), QString()};
    for (const Money &m : sums)
        totals << QVariant::fromValue(m);
    doc.setTotals(totals);
    return doc;
}

ReportDocument storeReport(const RowSet &in, const RowSet &out, const QString &storeName,
                           const QString &gardenName, const ReportStamp &stamp)
{
    ReportDocument doc;
    stampTitle(doc, stamp, QStringLiteral("گــــزارش ســردخــانــه هــا"));
    doc.titleBand.parameters = {
        dateAndTime(stamp), LoadReportParts::line({{QStringLiteral("سردخانه/ انبار :"), storeName},
                                                   {QStringLiteral("باغ :"), gardenName}})};
    doc.addColumn(QStringLiteral("رديف"), 0.5, K::Number);
    doc.addColumn(QStringLiteral("تاريخ"), 0.9, K::Date);
    doc.addColumn(QStringLiteral("شماره بارنامه"), 0.9, K::Text);
    doc.addColumn(QStringLiteral("شماره ماشين"), 0.9, K::Text);
    doc.addColumn(QStringLiteral("نـوع جـنـس"), 1.3, K::Text);
    doc.addColumn(QStringLiteral("نوع بسته بندي"), 1.2, K::Text);
    doc.addColumn(QStringLiteral("تـعـداد"), 0.7, K::Number);
    doc.addColumn(QStringLiteral("نـاخـالـص"), 0.8, K::Number);
    doc.addColumn(QStringLiteral("خـالـص"), 0.8, K::Number);
    // Each part opens with its group line, numbers its rows from 1 and ends with the sums of its
    // own rows, which it also returns.
    auto part = [&doc](const QString &title, const RowSet &rows) {
        doc.addGroupLine(title);
        for (int r = 0; r < rows.count(); ++r) {
            auto v = [&](const char *field) { return rows.valueAt(r, QString::fromLatin1(field)); };
            doc.addRow({r + 1, text(v("DateR")), text(v("NoBarname")), text(v("NoMachin")),
                        text(v("KalaName")), text(v("BasteName")), number(v("Tedad")),
                        number(v("WeighC")), number(v("WeighM"))});
        }
        const ColdStorageReport::Totals t = ColdStorageReport::totalsOf(rows);
        doc.addSummaryRow({QString(), QString(), QString(), QString(), QStringLiteral("جمع"),
                           QString(), quantity(t.count), quantity(t.gross), quantity(t.net)});
        return t;
    };
    const auto inTotals = part(QStringLiteral("ورودي"), in);
    const auto outTotals = part(QStringLiteral("خروجي"), out);
    // Each measure is in minus out; for example, 100 pieces in and 40 out leave 60.
    const auto left = ColdStorageReport::remaining(inTotals, outTotals);
    doc.addSummaryRow({QString(), QString(), QString(), QString(), QStringLiteral("مانده"),
                       QString(), quantity(left.count), quantity(left.gross), quantity(left.net)});
    return doc;
}
} // namespace ColdStoragePrintouts
