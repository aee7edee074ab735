/*
 * Lays out TotalReport results as ReportDocument pages and converts the yy/mm/dd solar date text
 * to a Gregorian QDate and a weekday name. list() prints the filtered trial list in two lanes,
 * with an optional last-date column and sum line. sharesAndLoans() prints its two sections on one
 * ten-column landscape table whose columns have no titles, with each section's titles given as a
 * bold row. gregorianOf() estimates a day and then confirms it by converting back with tNdate.
 */
#include "totalreportprint.h"

#include "workingdates.h"

#include <QRegularExpression>

namespace TotalReportPrint
{

using TotalReport::Row;

// Each row gets the last-date cell only when that column was added, so every row has as many cells
// as the document has columns.
ReportDocument list(const QList<Row> &listed, const Options &options)
{
    ReportDocument doc;
    doc.page.paper = ReportDocument::PaperSize::A4;
    doc.page.orientation = ReportDocument::Orientation::Portrait;
    doc.lanes = 2; // short lines: two lists side by side fill the page
    doc.titleBand.title =
        ReportPairs::pair(QStringLiteral("گزارش كلي حساب هاي اشخاص تا تاريخ : "),
                          options.dateLabel);
    doc.titleBand.parameters << ReportPairs::pair(QStringLiteral("ساعت : "), options.time);
    doc.titleBand.everyPage = true;
    auto column = [](const QString &title, qreal width, ReportColumn::Kind kind) {
        ReportColumn c;
        c.title = title;
        c.width = width;
        c.kind = kind;
        return c;
    };
    ReportColumn code = column(QStringLiteral("كـــد"), 1, ReportColumn::Kind::Number);
    ReportColumn name = column(QStringLiteral("نــــــــام"), 4, ReportColumn::Kind::Text);
    ReportColumn balance = column(QStringLiteral("مـانـده حـسـاب"), 2.2, ReportColumn::Kind::Money);
    code.font = name.font = balance.font = options.font;
    doc.addColumn(code);
    doc.addColumn(name);
    doc.addColumn(balance);
    if (options.showLastDate)
        doc.addColumn(QStringLiteral("آخرين بردگي"), 1.4, ReportColumn::Kind::Date);
    for (const Row &r : listed) {
        // shownName() prints a starred name for a balance above its credit limit.
        QVariantList cells{r.code, r.shownName(), QVariant::fromValue(r.balance)};
        if (options.showLastDate)
            cells << r.lastDate;
        doc.addRow(cells);
    }
    if (options.showSum) {
        QVariantList cells{QVariant(), QStringLiteral("جـمــــع : "),
                           QVariant::fromValue(TotalReport::sum(listed))};
        if (options.showLastDate)
            cells << QVariant();
        doc.setTotals(cells);
    }
    return doc;
}

QDate gregorianOf(const QString &solarDate)
{
    static const QRegularExpression form(QStringLiteral("^(\\d\\d)/(\\d\\d)/(\\d\\d)$"));
    // Only exactly two digits in each of the three parts match; anything else gives an invalid
    // QDate.
    const auto m = form.match(normalizeDigits(solarDate));
    if (!m.hasMatch())
        return {};
    const int yy = m.captured(1).toInt();
    const int month = m.captured(2).toInt();
    const int day = m.captured(3).toInt();
    // This is only a coarse check. A day the month lacks, such as 31 in a 30-day month, fails the
    // round trip below instead.
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return {};
    // Two-digit years below 80 fall in the 1400s, and the rest in the 1300s. For example, 03 gives
    // 1403 and 99 gives 1399.
    const int year = (yy < 80 ? 1400 : 1300) + yy;
    // The first six months have 31 days and the rest 30. For example, month 8, day 10 gives 186 +
    // 30 + 9 = 225 days into the year.
    const int offset = (month <= 6 ? (month - 1) * 31 : 186 + (month - 7) * 30) + day - 1;
    // The solar year plus 621 gives the Gregorian year of its new year, for example 1403 + 621 =
    // 2024, counted from 21 March.
    const QDate guess = QDate(year + 621, 3, 21).addDays(offset);
    // The new year falls on 20, 21 or 22 March: look a few days around the guess.
    for (int d = -3; d <= 3; ++d) {
        // A day is returned only if tNdate gives back the input text exactly. If no day within
        // three of the guess matches, the result is an invalid date.
        if (tNdate(guess.addDays(d)) == solarDate)
            return guess.addDays(d);
    }
    return {};
}

QString weekdayOf(const QString &solarDate)
{
    const QDate g = gregorianOf(solarDate);
    if (!g.isValid())
        return QString();
    // Qt numbers Monday as 1 through Sunday as 7. The default therefore takes 6, Saturday, the
    // only value left.
    switch (g.dayOfWeek()) {
    case 7:
        return QStringLiteral("يـکـشـنـبـه");
    case 1:
        return QStringLiteral("دوشـنـبـه");
    case 2:
        return QStringLiteral("سـه شـنـبـه");
    case 3:
        return QStringLiteral("چـهـار شـنـبـه");
    case 4:
        return QStringLiteral("پـنـج شـنـبـه");
    case 5:
        return QStringLiteral("جمعه");
    default:
        return QStringLiteral("شـنـبـه");
    }
}

// Share rows have five cells and loan rows ten. pad() fills short rows with empty cells up to the
// ten columns.
ReportDocument sharesAndLoans(const TotalReport::SharesAndLoans &f, const QString &workingDate)
{
    using K = ReportColumn::Kind;
    ReportDocument doc;
    doc.page.paper = ReportDocument::PaperSize::A4;
    doc.page.orientation = ReportDocument::Orientation::Landscape;
    doc.titleBand.title = QStringLiteral("گزارش ماهيانه وضعيت سهام و وام اشخاص");
    doc.titleBand.parameters << ReportPairs::pair(QStringLiteral("تاريخ چاپ : "), workingDate);
    // Two sections with their own column titles: the columns carry no titles of their own and
    // each section prints its titles as a bold line under its heading.
    const QList<std::pair<qreal, K>> widths = {
        {0.7, K::Number}, {1, K::Number}, {3, K::Text},  {2, K::Money},  {1.6, K::Number},
        {2, K::Money},    {1, K::Number}, {2, K::Money}, {1, K::Number}, {2, K::Money}};
    for (const auto &[w, kind] : widths)
        doc.addColumn(QString(), w, kind);
    auto money = [](Money m) { return QVariant::fromValue(m); };
    auto pad = [](QVariantList cells) {
        while (cells.size() < 10)
            cells << QVariant();
        return cells;
    };

    doc.addGroupLine(QStringLiteral("گــــزارش وضــعــيــت ســــهــــام"));
    // addRow returns the new row's index, which is used to make the section's title row bold.
    doc.rows[doc.addRow(pad({QStringLiteral("رديــف"), QStringLiteral("کــد ســهــم"),
                             QStringLiteral("عــنــوان ســهــم مــاهــيــانــه"),
                             QStringLiteral("مــــوجــــودي کــــل"),
                             QStringLiteral("مــبــلــغ قــســط هــر مــاه")}))]
        .bold = true;
    // Numbering starts at 1 in each section, so n is reset before the loans.
    int n = 0;
    for (const TotalReport::Share &s : f.shares)
        doc.addRow(pad({++n, s.code, s.name, money(s.holding), money(s.instalment)}));
    // Summary lines put their label in the third column and the value in the fourth.
    doc.addSummaryRow(
        pad({QVariant(), QVariant(), QStringLiteral("تعداد سهام:"), f.shares.size()}));
    doc.addSummaryRow(
        pad({QVariant(), QVariant(), QStringLiteral("موجودي کل سهام :"), money(f.sharesHolding)}));
    doc.addSummaryRow(pad(
        {QVariant(), QVariant(), QStringLiteral("جمع پرداختي سهام : "), money(f.sharesMonthly)}));

    doc.addGroupLine(QStringLiteral("گــــزارش وضــعــيــت وام هــا"));
    doc.rows[doc.addRow({QStringLiteral("رديـف"), QStringLiteral("کــد وام"),
                         QStringLiteral("عــنــوان وام"), QStringLiteral("مــبــلـغ کــل"),
                         QStringLiteral("کل اقساط"), QStringLiteral("مـبـلـغ پـرداخـتـي"),
                         QStringLiteral("اقساط پرداختي"), QStringLiteral("مـــانـــده وام"),
                         QStringLiteral("اقساط مانده"), QStringLiteral("مبلغ هر قسط")})]
        .bold = true;
    n = 0;
    for (const TotalReport::Loan &l : f.loans)
        doc.addRow({++n, l.code, l.name, money(l.amount), l.instalments, money(l.paid),
                    l.paidInstalments, money(l.left), l.leftInstalments, money(l.instalment)});
    const QList<std::pair<QString, Money>> footer = {
        {QStringLiteral("مبلغ کل وام ها:"), f.loansAmount},
        {QStringLiteral("جمع مبلغ پرداختي:"), f.loansPaid},
        {QStringLiteral("مانده وام ها: "), f.loansLeft},
        {QStringLiteral("پرداختي سهام:"), f.sharesMonthly},
        {QStringLiteral("پرداختي اقساط وام:"), f.loansMonthly},
        {QStringLiteral("کل پرداخت ماهانه:"), f.monthly()}};
    for (const auto &[label, amount] : footer)
        doc.addSummaryRow(pad({QVariant(), QVariant(), label, money(amount)}));
    return doc;
}

} // namespace TotalReportPrint
