/*
 * Tests how ReportDocument formats cells and sums columns, how layoutOf splits a document into
 * pages of bands and side-by-side lanes, and how ReportRenderer and ReportPreview write PDF or
 * print. Helpers in the anonymous namespace build a sample four-column document with a money
 * total, measure how many rows fit on the first page and on a later page, and count pages in a
 * written PDF by scanning its raw text. The pagination tests derive their row counts from that
 * measured capacity, so they hold for any page metrics. The output tests write into a temporary
 * directory and read the file back.
 */
#include "prompter.h"
#include "reportdocument.h"
#include "reportpreview.h"
#include "reportlayoutof.h"
#include "reportrenderer.h"

#include <QBuffer>
#include <QFile>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
using Kind = ReportColumn::Kind;

// The relative column widths are 1, 3, 2 and 2, which sum to 8 as columnOrder relies on. Row i
// holds code 1000+i and a money value of i*1000. Only column 3, the money column, is totalled.
ReportDocument personsDocument(int rowCount, bool titleEveryPage = false)
{
    ReportDocument doc;
    doc.titleBand.heading = {QStringLiteral("غرفه نمونه"),
                             QStringLiteral("میدان میوه و تره‌بار")};
    doc.titleBand.title = QStringLiteral("ليست اشخاص");
    doc.titleBand.parameters = {QStringLiteral("از تاریخ 03/01/01 تا 03/12/29")};
    doc.titleBand.everyPage = titleEveryPage;
    doc.footer.printDate = QStringLiteral("03/05/12");
    doc.addColumn(QStringLiteral("کد"), 1, Kind::Number);
    doc.addColumn(QStringLiteral("نام"), 3);
    doc.addColumn(QStringLiteral("تلفن"), 2);
    doc.addColumn(QStringLiteral("مانده"), 2, Kind::Money);
    for (int i = 0; i < rowCount; ++i)
        doc.addRow({1000 + i, QStringLiteral("شخص %1").arg(i), QStringLiteral("0912 345 %1").arg(i),
                    qint64(i) * 1000});
    // The totals are computed from the rows present at this point, so any later change to the rows
    // needs another call, as pdfOutput makes.
    doc.setTotalsFromSums({3});
    return doc;
}


// Holds how many rows fit on page 1 and on a full later page, for one setting of the title band.
struct Capacity {
    int firstPage;
    int laterPage;
};

Capacity capacity(bool titleEveryPage)
{
    // 400 rows must run past page 2 so that pages 0 and 1 are both full, and their row counts then
    // give the capacity.
    const ReportLayout layout = layoutOf(personsDocument(400, titleEveryPage));
    return {int(layout.pages.at(0).rows().size()), int(layout.pages.at(1).rows().size())};
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened yields an empty array, so the checks that follow fail instead
    // of crashing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int pdfPageCount(const QByteArray &pdf)
{
    // Counts page objects by their type entry. The lookahead excludes the "/Pages" tree node and
    // longer names that begin with "/Page". fromLatin1 maps each byte to one character, so binary
    // data cannot break the scan.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![s\\w])"));
    int count = 0;
    for (auto it = page.globalMatch(QString::fromLatin1(pdf)); it.hasNext(); it.next())
        ++count;
    return count;
}
} // namespace

class TestReport : public QObject
{
    Q_OBJECT

private slots:
    void cellText_data();
    void cellText();
    void columnSum_data();
    void columnSum();
    void totalsLeaveOutGroupAndSummaryLines();

    void pagination_data();
    void pagination();
    void groupHeadingKeepsWithNextRow();
    void rowsRunInLanes();
    void columnOrder_data();
    void columnOrder();

    void pdfOutput_data();
    void pdfOutput();
    void previewUsesDocumentPaper();
    void directPrintWithoutPrinterSaysSo();
};

void TestReport::cellText_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");

    // Money is grouped by thousands with commas: 1234567 prints as "1,234,567".
    QTest::newRow("money grouped") << int(Kind::Money) << QVariant(qint64(1234567)) << "1,234,567";
    // A negative amount is prefixed with U+200E, the left-to-right mark, which keeps the minus
    // sign beside the digits in right-to-left text.
    QTest::newRow("money negative") << int(Kind::Money) << QVariant(qint64(-150000))
                                    << QStringLiteral("\u200E-150,000");
    // A whole double prints without a fraction: 2500.0 becomes "2,500".
    QTest::newRow("money as double") << int(Kind::Money) << QVariant(2500.0) << "2,500";
    QTest::newRow("money under a thousand") << int(Kind::Money) << QVariant(-999)
                                            << QStringLiteral("\u200E-999");
    QTest::newRow("money zero") << int(Kind::Money) << QVariant(0) << "0";
    // A Money value is formatted as money even in a Text column, so the value's type outweighs the
    // column's kind.
    QTest::newRow("money value") << int(Kind::Text)
                                 << QVariant::fromValue(*Money::parse(QStringLiteral("-1234.5")))
                                 << QStringLiteral("\u200E-1,234.5");
    // An already grouped string passes through unchanged.
    QTest::newRow("money preformatted") << int(Kind::Money) << QVariant("12,000") << "12,000";
    // A null LongLong prints as empty, not as "0".
    QTest::newRow("money null") << int(Kind::Money) << QVariant(QMetaType(QMetaType::LongLong))
                                << "";
    // Number columns are not grouped, and a fraction such as 12.5 is kept.
    QTest::newRow("number not grouped") << int(Kind::Number) << QVariant(123456) << "123456";
    QTest::newRow("weight") << int(Kind::Number) << QVariant(12.5) << "12.5";
    QTest::newRow("date as stored") << int(Kind::Date) << QVariant("03/05/12") << "03/05/12";
    QTest::newRow("text") << int(Kind::Text) << QVariant(QStringLiteral("علی")) << "علی";
}

void TestReport::cellText()
{
    QFETCH(int, kind);
    QFETCH(QVariant, value);
    QFETCH(QString, expected);

    ReportDocument doc;
    doc.addColumn(QStringLiteral("a"), 1, Kind(kind));
    // The second column takes the default kind and width. The row supplies only one value, so cell
    // (0,1) has no value.
    doc.addColumn(QStringLiteral("b"));
    doc.addRow({value});
    QCOMPARE(doc.cellText(0, 0), expected);
    QCOMPARE(doc.cellText(0, 1), QString()); // a short row leaves later cells empty
}

void TestReport::columnSum_data()
{
    QTest::addColumn<QVariantList>("cells");
    QTest::addColumn<QString>("sum");
    QTest::addColumn<bool>("ok");

    // This is the largest representable Money, so adding 1 to it must be refused.
    const QVariant max = QVariant::fromValue(Money::fromUnits(Money::kMaxUnits));
    // 2500000000 exceeds a 32-bit int, hence the qint64. The sum is 1000 + 2500000000 − 500 =
    // 2500000500.
    QTest::newRow("whole rials") << QVariantList{1000, qint64(2500000000LL), -500} << "2500000500"
                                 << true;
    QTest::newRow("printed amounts")
        << QVariantList{"1,250,000", " 750 ", "-1,000.25"} << "1249749.75" << true;
    QTest::newRow("persian digits and separators")
        << QVariantList{QStringLiteral("۱٬۲۳۴٫۵"), QStringLiteral("٥")} << "1239.5" << true;
    QTest::newRow("money values") << QVariantList{QVariant::fromValue(Money::fromUnits(7500)), 1}
                                  << "1.75" << true;
    QTest::newRow("empty cells count zero")
        << QVariantList{QVariant(), "", QVariant(QMetaType(QMetaType::LongLong)), 7} << "7" << true;
    // One cell of words fails the whole sum, which then reads 0 with ok false.
    QTest::newRow("text refused") << QVariantList{100, QStringLiteral("نقد")} << "0" << false;
    // A comma is not taken as a decimal point, so "12,5" is refused instead of being read as 12.5
    // or 125.
    QTest::newRow("decimal comma refused") << QVariantList{100, "12,5"} << "0" << false;
    QTest::newRow("out of range refused") << QVariantList{max, 1} << "0" << false;
}

void TestReport::columnSum()
{
    QFETCH(QVariantList, cells);
    QFETCH(QString, sum);
    QFETCH(bool, ok);

    ReportDocument doc;
    doc.addColumn(QStringLiteral("مبلغ"), 1, Kind::Money);
    for (const QVariant &cell : cells)
        doc.addRow({cell});
    // The flag starts opposite to the expected value, which proves that columnSum writes it in
    // both the success and the failure case.
    bool summed = !ok;
    QCOMPARE(doc.columnSum(0, &summed).toString(), sum);
    QCOMPARE(summed, ok);
}

void TestReport::totalsLeaveOutGroupAndSummaryLines()
{
    ReportDocument doc;
    doc.addColumn(QStringLiteral("شرح"), 3);
    doc.addColumn(QStringLiteral("تعداد"), 1, Kind::Number);
    doc.addColumn(QStringLiteral("مبلغ"), 2, Kind::Money);
    // The group line and the summary row are left out of the sums. Counts give 10 + 5 = 15, and
    // money gives 1500000 + 500000 = 2000000, so the summary row's own 15 and 2000000 are not
    // added a second time.
    doc.addGroupLine(QStringLiteral("گروه ۱"));
    doc.addRow({QStringLiteral("سیب"), 10, qint64(1500000)});
    doc.addRow({QStringLiteral("پرتقال"), 5, "500,000"});
    doc.addSummaryRow({QStringLiteral("جمع گروه"), 15, qint64(2000000)});

    doc.setTotalsFromSums({1, 2});
    QVERIFY(doc.hasTotals());
    // Column 0 is not summed and instead carries a fixed label in the totals line.
    QCOMPARE(doc.totalsText(0), QStringLiteral("جمع"));
    QCOMPARE(doc.totalsText(1), QStringLiteral("15"));
    QCOMPARE(doc.totalsText(2), QStringLiteral("2,000,000"));

    // A column whose sum cannot be trusted is left blank rather than printed wrong.
    doc.addRow({QStringLiteral("ناقص"), 1, QStringLiteral("نسیه")});
    doc.setTotalsFromSums({1, 2});
    QCOMPARE(doc.totalsText(1), QStringLiteral("16"));
    QCOMPARE(doc.totalsText(2), QString());
}

void TestReport::pagination_data()
{
    // Row count = fullFirst pages' worth + fullLater pages' worth + extra rows.
    QTest::addColumn<bool>("everyPage");
    // The number of pages that are filled to capacity, the first page counted apart from the later
    // ones.
    QTest::addColumn<int>("fullFirst");
    QTest::addColumn<int>("fullLater");
    QTest::addColumn<int>("extra");
    // The expected page count, including the page that carries the totals.
    QTest::addColumn<int>("pages");

    // Even an empty document yields one page.
    QTest::newRow("no rows") << false << 0 << 0 << 0 << 1;
    QTest::newRow("a few rows") << false << 0 << 0 << 3 << 1;
    // Exactly one full first page leaves no room for the totals, so they move to a second page.
    QTest::newRow("full first page sends totals on") << false << 1 << 0 << 0 << 2;
    // firstPage + laterPage + 1 rows leaves one row for page 3.
    QTest::newRow("three pages") << false << 1 << 1 << 1 << 3;
    QTest::newRow("three pages, title on each") << true << 1 << 1 << 1 << 3;
}

void TestReport::pagination()
{
    QFETCH(bool, everyPage);
    QFETCH(int, fullFirst);
    QFETCH(int, fullLater);
    QFETCH(int, extra);
    QFETCH(int, pages);

    const Capacity cap = capacity(everyPage);
    // This sanity bound ensures the measured capacity is a real page of rows.
    QVERIFY(cap.firstPage > 5);
    if (everyPage)
        QCOMPARE(cap.firstPage, cap.laterPage);
    else
        QVERIFY(cap.firstPage < cap.laterPage); // the title band takes room on page 1 only

    // For example, "three pages" gives firstPage + laterPage + 1 rows.
    const int rowCount = fullFirst * cap.firstPage + fullLater * cap.laterPage + extra;
    const ReportLayout layout = layoutOf(personsDocument(rowCount, everyPage));
    QCOMPARE(layout.pageCount(), pages);

    QList<int> printed;
    for (int p = 0; p < layout.pageCount(); ++p) {
        const QList<ReportBand> &bands = layout.pages.at(p).bands;
        const bool last = p == layout.pageCount() - 1;
        int b = 0;
        // The band order on each page is: the title (on page 1, or on every page when asked), then
        // the column titles, then the body, then the totals on the last page only, then the
        // footer.
        if (p == 0 || everyPage)
            QCOMPARE(bands.at(b++).kind, ReportBand::Kind::Title);
        QCOMPARE(bands.at(b++).kind, ReportBand::Kind::ColumnTitles);
        QCOMPARE(bands.constLast().kind, ReportBand::Kind::Footer);
        QCOMPARE(bands.at(bands.size() - 2).kind == ReportBand::Kind::Totals, last);

        // The footer is left out of the stacking check, while every band before it must start
        // where the previous one ends.
        for (int i = 1; i < bands.size() - 1; ++i) {
            QCOMPARE(bands.at(i).top, bands.at(i - 1).bottom()); // no gaps, no overlaps
            QVERIFY(bands.at(i).bottom() <= layout.bodyBottom);
        }
        if (!last) // a page breaks only when the next line would not fit
            QVERIFY(bands.at(bands.size() - 2).bottom() + bands.at(b).height > layout.bodyBottom);
        // Joined across pages, the row indices must read 0 to rowCount−1 in order, so no row is
        // lost, repeated or reordered.
        printed += layout.pages.at(p).rows();
    }
    QList<int> all;
    for (int i = 0; i < rowCount; ++i)
        all.append(i);
    QCOMPARE(printed, all);
}

void TestReport::groupHeadingKeepsWithNextRow()
{
    const Capacity cap = capacity(false);
    // firstPage−1 rows leave room for one more line. The heading would fit there but its row would
    // not, so both must move to page 2. addGroupLine returns the index that rows() reports for the
    // heading.
    ReportDocument doc = personsDocument(cap.firstPage - 1);
    const int group = doc.addGroupLine(QStringLiteral("بدهکاران"));
    doc.addRow({1, QStringLiteral("رضا"), QString(), 5});

    const ReportLayout layout = layoutOf(doc);
    QCOMPARE(layout.pageCount(), 2);
    QCOMPARE(layout.pages.at(0).rows().size(), cap.firstPage - 1);
    QCOMPARE(layout.pages.at(1).rows().constFirst(), group);
}

void TestReport::rowsRunInLanes()
{
    const Capacity cap = capacity(false);
    // 2*firstPage + 3 rows fill both lanes of page 1 and spill 3 rows onto page 2.
    ReportDocument doc = personsDocument(2 * cap.firstPage + 3);
    doc.lanes = 2;
    const ReportLayout layout = layoutOf(doc);

    // The first lane fills down the page, then the second beside it, then the next page.
    QCOMPARE(layout.pageCount(), 2);
    QList<int> printed;
    QList<qreal> firstLaneTops;
    for (const ReportBand &band : layout.pages.at(0).bands) {
        if (band.kind != ReportBand::Kind::Row)
            continue;
        // Row r goes to lane 0 while r < firstPage. Each lane-1 row sits at the same height as the
        // lane-0 row firstPage places above it.
        QCOMPARE(band.lane, band.row < cap.firstPage ? 0 : 1);
        if (band.lane == 0)
            firstLaneTops << band.top;
        else
            QCOMPARE(band.top, firstLaneTops.at(band.row - cap.firstPage));
        printed << band.row;
    }
    QCOMPARE(printed.size(), 2 * cap.firstPage);
    QCOMPARE(printed.constLast(), 2 * cap.firstPage - 1);
    int titles = 0;
    for (const ReportBand &band : layout.pages.at(0).bands)
        titles += band.kind == ReportBand::Kind::ColumnTitles;
    // Each lane gets its own column titles.
    QCOMPARE(titles, 2);
    // The totals follow the last row in its lane.
    const QList<ReportBand> &last = layout.pages.at(1).bands;
    QCOMPARE(last.at(last.size() - 2).kind, ReportBand::Kind::Totals);
    // The 3 spilled rows occupy lane 0 of page 2, and the totals follow them in that lane.
    QCOMPARE(last.at(last.size() - 2).lane, 0);

    // The first lane sits on the reading side, the second beside it, neither past the page.
    QVERIFY(layout.laneWidth < layout.pageWidth / 2);
    // With the default right-to-left order, the first lane ends at the page's right edge.
    QVERIFY(qAbs(layout.laneLeft + layout.laneWidth - layout.pageWidth) < 0.01);
    const qreal secondLeft = layout.laneLeft + layout.laneShift(1);
    // laneShift(1) moves the second lane left. It must stay on the page and end before the first
    // lane begins.
    QVERIFY(secondLeft >= -0.01 && secondLeft + layout.laneWidth < layout.laneLeft);
    for (int c = 0; c < doc.columns.size(); ++c)
        QVERIFY(layout.columnLeft.at(c) >= layout.laneLeft - 0.01);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lanes.pdf"));
    QVERIFY(ReportRenderer(doc).writePdf(path));
    // The written PDF must have the same 2 pages that the layout computed.
    QCOMPARE(pdfPageCount(readFile(path)), 2);
}

void TestReport::columnOrder_data()
{
    QTest::addColumn<bool>("rightToLeft");
    QTest::newRow("right to left") << true;
    QTest::newRow("left to right") << false;
}

void TestReport::columnOrder()
{
    QFETCH(bool, rightToLeft);
    ReportDocument doc = personsDocument(3);
    doc.rightToLeft = rightToLeft;
    const ReportLayout layout = layoutOf(doc);
    // Each column width is pageWidth × w / 8, so the name column takes 3/8 of the page.
    const qreal total = 1 + 3 + 2 + 2;

    // Column 0 sits at the reading side's edge and each next one follows it without a gap.
    qreal edge = rightToLeft ? layout.pageWidth : 0;
    for (int c = 0; c < doc.columns.size(); ++c) {
        const qreal left = layout.columnLeft.at(c);
        const qreal width = layout.columnWidth.at(c);
        QVERIFY(qAbs(width - layout.pageWidth * doc.columns.at(c).width / total) < 0.01);
        QVERIFY(qAbs((rightToLeft ? left + width : left) - edge) < 0.01);
        edge = rightToLeft ? left : left + width;
    }
    // The columns must end exactly at the far edge, with nothing left over or overflowing.
    QVERIFY(qAbs(edge - (rightToLeft ? 0 : layout.pageWidth)) < 0.01);
}

void TestReport::pdfOutput_data()
{
    QTest::addColumn<bool>("throughPrinter");
    QTest::addColumn<int>("paper");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QSizeF>("points");

    QTest::newRow("pdf, A4 portrait")
        << false << int(ReportDocument::PaperSize::A4) << int(ReportDocument::Orientation::Portrait)
        << QSizeF(595, 842);
    QTest::newRow("pdf, A5 landscape")
        << false << int(ReportDocument::PaperSize::A5)
        << int(ReportDocument::Orientation::Landscape) << QSizeF(595, 420);
    QTest::newRow("printer, A5 landscape")
        << true << int(ReportDocument::PaperSize::A5) << int(ReportDocument::Orientation::Landscape)
        << QSizeF(595, 420);
}

void TestReport::pdfOutput()
{
    QFETCH(bool, throughPrinter);
    QFETCH(int, paper);
    QFETCH(int, orientation);
    QFETCH(QSizeF, points);

    ReportDocument doc = personsDocument(400);
    doc.page.paper = ReportDocument::PaperSize(paper);
    doc.page.orientation = ReportDocument::Orientation(orientation);
    // Half way into the third page, so that the printer's resolution cannot move a page break.
    const ReportLayout probe = layoutOf(doc);
    // The row count comes from the probe layout, so the result is three pages at whatever metrics
    // the layout uses. The totals are then recomputed, since the old ones summed all 400 rows.
    doc.rows.resize(probe.pages.at(0).rows().size() + probe.pages.at(1).rows().size() +
                    probe.pages.at(2).rows().size() / 2);
    doc.setTotalsFromSums({3});
    QCOMPARE(layoutOf(doc).pageCount(), 3);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    if (throughPrinter) {
        // A printer set to PdfFormat with a file name runs the print path without a physical
        // printer and leaves a PDF to inspect.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        QVERIFY(ReportPreview::print(doc, &printer));
    } else {
        QVERIFY(ReportRenderer(doc).writePdf(path));
    }

    const QByteArray pdf = readFile(path);
    QVERIFY(pdf.startsWith("%PDF"));
    QCOMPARE(pdfPageCount(pdf), 3);
    static const QRegularExpression mediaBox(
        QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([\\d.]+)\\s+([\\d.]+)"));
    // Only the first MediaBox is read, and its width and height come from the two captures.
    const QRegularExpressionMatch box = mediaBox.match(QString::fromLatin1(pdf));
    QVERIFY(box.hasMatch());
    QVERIFY(qAbs(box.captured(1).toDouble() - points.width()) < 1.5);
    QVERIFY(qAbs(box.captured(2).toDouble() - points.height()) < 1.5);
}

void TestReport::previewUsesDocumentPaper()
{
    ReportDocument doc = personsDocument(3);
    doc.page.paper = ReportDocument::PaperSize::A5;
    doc.page.orientation = ReportDocument::Orientation::Landscape;
    // The dialog is never shown, and unique_ptr deletes it at the end of the test.
    std::unique_ptr<QPrintPreviewDialog> dialog(ReportPreview::createDialog(doc));

    const QPageLayout page = dialog->printer()->pageLayout();
    QCOMPARE(page.pageSize().id(), QPageSize::A5);
    QCOMPARE(page.orientation(), QPageLayout::Landscape);
    // The test expects the dialog to run right to left for the sample document.
    QCOMPARE(dialog->layoutDirection(), Qt::RightToLeft);
}

void TestReport::directPrintWithoutPrinterSaysSo()
{
    // With a default printer present, printDirect would really print, so the test is skipped.
    if (!QPrinterInfo::defaultPrinter().isNull())
        QSKIP("this machine has a default printer");
    ScriptedPrompter prompter;
    // The ScriptedPrompter records messages instead of showing dialogs. Direct printing must fail
    // and report exactly one message.
    QVERIFY(!ReportPreview::printDirect(personsDocument(3), &prompter));
    QCOMPARE(prompter.messages().size(), 1);
    QCOMPARE(prompter.lastText(), QStringLiteral("!چاپگري براي چاپ مستقيم تعريف نشده است"));
}

QTEST_MAIN(TestReport)
#include "tst_report.moc"
