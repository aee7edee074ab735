/*
 * Builds an A5 report of one sent load's purchases. The header comes from its `Bar` row, there is
 * one row per `Kharid` line in `Auto` order, and six summary figures follow. A line's printed
 * amount is `Cost` minus `Takhfif` plus `KarGar`, and its price is that amount over the net
 * weight. The last figure adds the load's `Keraye`, `AnotherCost` and `Takhliye` to the bought
 * total.
 */
#include "purchasereport.h"

#include "loadreportparts.h"
#include "money.h"
#include "sqlexec.h"

namespace PurchaseReport
{
ReportDocument build(const QSqlDatabase &db, const QVariant &idKamiun, const ReportStamp &stamp)
{
    ReportDocument doc;
    doc.page.paper = ReportDocument::PaperSize::A5;
    SqlExec sql(db);
    QString noMachin, dateR, receiver;
    Money costs;
    QSqlQuery load = sql.select(QStringLiteral("select NoMachin, DateR, NameSaheb, Keraye, "
                                               "AnotherCost, Takhliye from Bar where IdKamiun = ?"),
                                {idKamiun});
    // With no matching `Bar` row the header texts stay empty and the costs keep their default.
    if (load.next()) {
        noMachin = load.value(0).toString().trimmed();
        dateR = load.value(1).toString();
        receiver = load.value(2).toString().trimmed();
        costs = Money::fromVariant(load.value(3)) + Money::fromVariant(load.value(4)) +
                Money::fromVariant(load.value(5));
    }
    doc.titleBand.heading = stamp.heading;
    doc.titleBand.title = QStringLiteral("گزارش خريد بار");
    doc.titleBand.parameters = {
        ReportPairs::pair(QStringLiteral(" تاريخ چاپ : "), stamp.printDate),
        ReportPairs::line({{QStringLiteral("شماره ماشين :"), noMachin},
                           {QStringLiteral("تاريخ بار :"), dateR}}),
        QStringLiteral(" گـزارش ريـز خـريـد بـار") + QLatin1Char(' ') + receiver};
    doc.footer.printDate = stamp.printDate;
    using K = ReportColumn::Kind;
    // Seven columns; each addRow and addSummaryRow gives seven cells in this order.
    doc.addColumn(QStringLiteral("رديف"), 0.7, K::Number);
    doc.addColumn(QStringLiteral("نـوع جـنـس"), 2.6, K::Text);
    doc.addColumn(QStringLiteral("تـعداد"), 0.8, K::Number);
    doc.addColumn(QStringLiteral("نـاخالص"), 1, K::Number);
    doc.addColumn(QStringLiteral("خـالـص"), 1, K::Number);
    doc.addColumn(QStringLiteral("فـــي"), 1, K::Money);
    doc.addColumn(QStringLiteral("مـــبـــلـــغ"), 1.4, K::Money);

    QSqlQuery q = sql.select(QStringLiteral("select TypeKala, Amount, WeighZ, WeighK, Cost, "
                                            "Takhfif, KarGar from Kharid where IdKamiun = ? "
                                            "order by Auto"),
                             {idKamiun});
    double count = 0, gross = 0, net = 0;
    Money bought;
    int n = 0;
    while (q.next()) {
        // E.g. cost 1,000,000, `Takhfif` 50,000 and `KarGar` 20,000 give 970,000, and over 250 kg
        // a price of 3880.
        const Money amount = Money::fromVariant(q.value(4)) - Money::fromVariant(q.value(5)) +
                             Money::fromVariant(q.value(6));
        const double weight = q.value(3).toDouble();
        // No price for a line without net weight, rather than the amount over a tiny number.
        const QVariant price =
            weight == 0
                ? QVariant()
                : Money::fromDouble(amount.toDouble() / weight).roundedHalfEven().toVariant();
        // Rows are numbered from 1. Count, gross and net print as read, while price and amount
        // print as derived here.
        doc.addRow({++n, q.value(0).toString().trimmed(), q.value(1), q.value(2), q.value(3), price,
                    amount.toVariant()});
        // Totals add the raw column values, a null reading as 0.
        count += q.value(1).toDouble();
        gross += q.value(2).toDouble();
        net += weight;
        bought += amount;
    }
    using LoadReportParts::amount;
    using LoadReportParts::quantity;
    // One figure a line: its label across the name column, the figure under the amounts.
    const QList<QPair<QString, QString>> figures = {
        {QStringLiteral("تـعـداد كـل : "), quantity(count)},
        {QStringLiteral("جـمـع نـاخـالـص : "), quantity(gross)},
        {QStringLiteral("جـمـع خـالـص : "), quantity(net)},
        {QStringLiteral("جـمـع خـريـد: "), amount(bought)},
        {QStringLiteral("كرايه/كارگري/ساير هزينه ها : "), amount(costs)},
        {QStringLiteral("جـمـع كـل خـريـد بار: "), amount(bought + costs)}};
    // Each figure fills the second and last of the seven cells and leaves the rest blank.
    for (const auto &f : figures)
        doc.addSummaryRow(
            {QString(), f.first, QString(), QString(), QString(), QString(), f.second});
    return doc;
}
} // namespace PurchaseReport
