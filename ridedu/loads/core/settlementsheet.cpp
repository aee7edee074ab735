/*
 * Builds the printable settlement sheet as a ReportDocument, either for one load or for the
 * combined loads of a filter. The single sheet draws on a Load snapshot of the waybill and its
 * LoadSums. Both sheets take the SettlementRow breakdown, fill the title band from the Stamp, and
 * add the produce columns and rows. They then append one summary row per total, with its figure
 * under the column it belongs to. The combined sheet adds a per-kilogram net column and takes its
 * money totals from the register totals.
 */
#include "settlementsheet.h"

#include "rowset.h"
#include "settlementsheettext.h"
#include "settlementtext.h"
#include "vocabulary.h"

#include <QRegularExpression>

namespace SettlementSheet
{

namespace T = SettlementSheetText;

namespace
{
QString pair(const QString &label, const QString &value)
{
    return ReportPairs::pair(label, value);
}

QString number(double v)
{
    // Prints two decimals, then removes trailing zeros and a lone point: 12.50 prints as 12.5, and
    // 40.00 as 40.
    return QString::number(v, 'f', 2).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

void addColumns(ReportDocument &doc, bool withFiSafi)
{
    using K = ReportColumn::Kind;
    // The column order must match the column indexes (Kala, Amount, Weighz and the rest) that
    // addFigure's callers pass.
    doc.addColumn(T::ColRadif, 0.8, K::Number);
    doc.addColumn(T::ColKala, 2.6);
    doc.addColumn(T::ColAmount, 0.8, K::Number);
    doc.addColumn(T::ColWeighz, 1.15, K::Number);
    doc.addColumn(T::ColWeighk, 1.0, K::Number);
    doc.addColumn(T::ColFi, 1.15, K::Money);
    doc.addColumn(T::ColCost, 1.5, K::Money);
    doc.addColumn(T::ColKomisiun, 1.3, K::Money);
    doc.addColumn(T::ColKeraye, 2.0, K::Money);
    doc.addColumn(T::ColSafi, 1.5, K::Money);
    if (withFiSafi)
        doc.addColumn(T::KolColFiSafi, 1.1, K::Money);
}

void addRows(ReportDocument &doc, const QList<SettlementRow> &rows, bool withFiSafi)
{
    for (const SettlementRow &r : rows) {
        QVariantList cells{r.radif,
                           r.kalaName,
                           r.amount,
                           r.weighz,
                           r.weighk,
                           QVariant::fromValue(Money::fromDouble(r.fi).roundedHalfEven()),
                           QVariant::fromValue(r.cost),
                           QVariant::fromValue(r.komisiun),
                           QVariant::fromValue(r.keraye),
                           QVariant::fromValue(r.safi)};
        if (withFiSafi)
            cells << QVariant::fromValue(Money::fromDouble(r.fiSafi).roundedHalfEven());
        doc.addRow(cells);
    }
}

// One labelled figure per line, the label in the produce column and the figure under the
// column it belongs to.
void addFigure(ReportDocument &doc, const QString &label, int column, const QVariant &value,
               const QString &color = QString())
{
    QVariantList cells;
    // Every cell starts empty, so only the label and the one figure print.
    for (int c = 0; c < doc.columns.size(); ++c)
        cells << QVariant();
    cells[Kala] = label;
    cells[column] = value;
    const int row = doc.addSummaryRow(cells);
    // The colour list is sized to the row, so only the figure's cell gets a colour.
    if (!color.isEmpty()) {
        doc.rows[row].colors = QStringList(cells.size(), QString());
        doc.rows[row].colors[column] = color;
    }
}

QVariant money(Money m)
{
    return QVariant::fromValue(m);
}
} // namespace

// Takes a snapshot of the current record's text, number and money fields, with texts trimmed, for
// the sheet to print from.
Load Load::of(const RowSet &w)
{
    Load l;
    l.typeBar = w.text(QStringLiteral("TypeBar")).trimmed();
    l.nameSaheb = w.text(QStringLiteral("NameSaheb")).trimmed();
    l.dateR = w.text(QStringLiteral("DateR")).trimmed();
    l.noMachin = w.text(QStringLiteral("NoMachin")).trimmed();
    l.noBarname = w.text(QStringLiteral("NoBarname")).trimmed();
    l.weighC = w.number(QStringLiteral("WeighC"));
    l.weighM = w.number(QStringLiteral("WeighM"));
    l.tedad = w.number(QStringLiteral("Tedad"));
    l.keraye = w.money(QStringLiteral("Keraye"));
    l.takhliye = w.money(QStringLiteral("Takhliye"));
    l.anotherCost = w.money(QStringLiteral("AnotherCost"));
    l.komisiun = w.money(QStringLiteral("KomisiunCost"));
    l.safi = w.money(QStringLiteral("SafiCost"));
    l.comment = w.text(QStringLiteral("Comment")).trimmed();
    l.driver = w.text(QStringLiteral("Driver")).trimmed();
    return l;
}

QString shareLabel(const QString &typeBar)
{
    // Consignment loads show the commission label, and every other type shows the profit label.
    return typeBar.trimmed() == Vocab::TypeBar::Consignment ? SettlementText::ShareCommission
                                                            : SettlementText::ShareProfit;
}

QString commissionColor(Money komisiun)
{
    // A positive commission prints blue; zero or negative prints red.
    return komisiun > Money() ? Blue : Red;
}

ReportDocument single(const Load &load, const LoadSums &sums, const QList<SettlementRow> &rows,
                      const Stamp &stamp)
{
    ReportDocument doc;
    doc.titleBand.heading = stamp.boothHeading;
    doc.titleBand.title = T::SheetTitle;
    const QString gap = ReportPairs::gap();
    doc.titleBand.parameters = {
        pair(T::PrintDate, stamp.printDate) + gap + pair(T::Time, stamp.time),
        T::OwnerLine + load.nameSaheb,
        pair(T::LoadDate, load.dateR) + gap + pair(T::Machine, load.noMachin) + gap +
            pair(T::Waybill, load.noBarname),
        pair(T::WeighC, number(load.weighC)) + gap + pair(T::WeighM, number(load.weighM)) + gap +
            pair(T::Tedad, number(load.tedad)),
    };
    doc.footer.printDate = stamp.printDate;
    addColumns(doc, false);
    addRows(doc, rows, false);
    // Quantities and sales come from the line sums, but freight, costs, commission and net come
    // from the waybill. The three charges all sit under the Keraye column.
    addFigure(doc, T::TotT, Amount, sums.t);
    addFigure(doc, T::TotZ, Weighz, sums.z);
    addFigure(doc, T::TotK, Weighk, sums.k);
    addFigure(doc, T::TotS, Cost, money(sums.s));
    addFigure(doc, T::TotKeraye, Keraye, money(load.keraye));
    addFigure(doc, T::TotTakhliye, Keraye, money(load.takhliye));
    addFigure(doc, T::TotAnother, Keraye, money(load.anotherCost));
    addFigure(doc, shareLabel(load.typeBar), Komisiun, money(load.komisiun),
              commissionColor(load.komisiun));
    addFigure(doc, T::TotSafi, Safi, money(load.safi));
    // The comment and the driver share one group line after the totals.
    doc.addGroupLine(pair(T::TotComment, load.comment) + gap + load.driver);
    return doc;
}

ReportDocument combined(const Combined &data, const QList<SettlementRow> &rows, const Stamp &stamp)
{
    ReportDocument doc;
    doc.titleBand.heading = stamp.boothHeading;
    doc.titleBand.title = T::KolTitle;
    const QString gap = ReportPairs::gap();
    doc.titleBand.parameters = {
        pair(T::KolFrom, data.from) + gap + pair(T::KolTo, data.to),
        pair(T::KolPrintDate, stamp.printDate) + gap + pair(T::Time, stamp.time),
        T::KolOwnerLine + data.nameSaheb,
    };
    doc.footer.printDate = stamp.printDate;
    // Eleven columns on a portrait page: a size smaller, the labels column wider.
    doc.font.pointSize = 9;
    addColumns(doc, true);
    // This is set after addColumns, which creates the column at its own width.
    doc.columns[Kala].width = 3.0;
    addRows(doc, rows, true);
    addFigure(doc, T::KolTotT, Amount, data.sums.t);
    addFigure(doc, T::KolTotZ, Weighz, data.sums.z);
    addFigure(doc, T::KolTotK, Weighk, data.sums.k);
    // Unlike the single sheet, sales here are the stored SumForosh total of the waybills, not the
    // line sums.
    addFigure(doc, T::TotS, Cost, money(data.totals.sumForosh));
    addFigure(doc, T::TotKeraye, Keraye, money(data.totals.keraye));
    addFigure(doc, T::TotTakhliye, Keraye, money(data.totals.takhliye));
    addFigure(doc, T::TotAnother, Keraye, money(data.totals.anotherCost));
    addFigure(doc, T::KolTotKomisiun, Komisiun, money(data.totals.komisiun),
              commissionColor(data.totals.komisiun));
    addFigure(doc, T::TotSafi, Safi, money(data.totals.safi));
    // The combined comment line carries only its label.
    doc.addGroupLine(T::TotComment);
    return doc;
}

} // namespace SettlementSheet
