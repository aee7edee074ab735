/*
 * Checks that crowded reports keep amounts readable. `crowded` builds a statement-shaped
 * ReportDocument, and `layoutOf` turns it into column widths, a lane width and a font scale.
 * `ReportTextFit::figureLines` measures how many lines each figure needs at that scale, and
 * ReportRenderer writes a PDF whose text PdfText extracts and searches for whole or cut figures.
 * Other cases check where the minus of a formatted amount is drawn in bidirectional text, and how
 * ReportPairs joins captions and values. Widths are measured through a 600 dpi QPdfWriter, so they
 * come out in 600 dpi dots, the unit the cell padding is converted into below.
 */
#include "money.h"
#include "pdftext.h"
#include "reportdocument.h"
#include "reportlayoutof.h"
#include "reportrenderer.h"
#include "reporttextfit.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QtTest>

namespace
{
using Kind = ReportColumn::Kind;

// A long multi-word name that gives the wide name column text it can wrap, so that column has
// width to give up to the figures.
const QString kLongName =
    QStringLiteral("محمدحسين عبدالرحيمي فراهاني نژاد بازرگاني ميوه و تره بار شمال");


// A statement-like page: a wide name column beside narrow amount columns that are given far
// less than a 15-digit amount needs.
ReportDocument crowded(int amountColumns, ReportDocument::PaperSize paper)
{
    ReportDocument doc;
    doc.page.paper = paper;
    doc.titleBand.title = QStringLiteral("صورتحساب");
    doc.addColumn(QStringLiteral("رديف"), 0.4, Kind::Number);
    doc.addColumn(QStringLiteral("نام طرف حساب و شرح كامل عمليات"), 4);
    doc.addColumn(QStringLiteral("تاريخ"), 0.5, Kind::Date);
    for (int c = 0; c < amountColumns; ++c)
        doc.addColumn(QStringLiteral("مانده پس از عمليات روز"), 0.6, Kind::Money);
    // Four amounts, two of them fifteen digits long with either sign. Row r, column c takes
    // amounts[(r + c) % 4], so each amount column shows a different rotation: row 0 gets
    // amounts[0] in the first amount column and amounts[1] in the second.
    const qint64 amounts[] = {922337203685477LL, -922337203685477LL, 1234567890123LL,
                              -45678901234567LL};
    for (int r = 0; r < 8; ++r) {
        // Cells follow the column order of `addColumn` above: row number, name, date, then one
        // amount per amount column.
        QVariantList cells{r + 1, kLongName, QStringLiteral("05/09/22")};
        for (int c = 0; c < amountColumns; ++c)
            cells << QVariant::fromValue(Money::fromRials(amounts[(r + c) % 4]));
        doc.addRow(cells);
    }
    return doc;
}

qreal textWidth(const ReportDocument &doc, const QString &text, qreal scale)
{
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    QPdfWriter writer(&sink);
    // Measuring at the same 600 dpi used elsewhere in this file keeps these widths comparable with
    // padding converted from millimetres at 600 / 25.4 dots per mm.
    writer.setResolution(600);
    QFont font(ReportRenderer::fontFamily(doc.font.family));
    font.setPointSizeF(doc.font.pointSize * scale);
    // The advance is in the writer's device units, not points, because the metrics are bound to
    // the writer.
    return QFontMetricsF(font, &writer).horizontalAdvance(text);
}
} // namespace

class TestReportFit : public QObject
{
    Q_OBJECT

private slots:
    void signReadsOnTheLeft_data();
    void signReadsOnTheLeft();
    void pairs_data();
    void pairs();
    void figuresGetTheirRoom_data();
    void figuresGetTheirRoom();
    void columnTitlesWrapWhole();
    void printedFiguresAreWhole();
};

void TestReportFit::signReadsOnTheLeft_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("direction");

    QTest::newRow("alone, right-to-left cell") << QString() << int(Qt::RightToLeft);
    QTest::newRow("alone, left-to-right cell") << QString() << int(Qt::LeftToRight);
    QTest::newRow("after a Persian caption") << QStringLiteral("مانده : ") << int(Qt::RightToLeft);
    QTest::newRow("after a Persian word, no gap") << QStringLiteral("بدهكار") << int(Qt::RightToLeft);
}

// Whatever surrounds it, the minus of a shown amount is painted to the left of its digits.
void TestReportFit::signReadsOnTheLeft()
{
    QFETCH(QString, before);
    QFETCH(int, direction);

    const QString amount = Money::fromRials(-1234567).format();
    const QString text = before + amount;
    QTextLayout layout(text, QFont(ReportRenderer::fontFamily(QStringLiteral("Noto Naskh Arabic"))));
    QTextOption option;
    option.setTextDirection(Qt::LayoutDirection(direction));
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(10000);
    layout.endLayout();

    // Indexes are logical positions in the string. The last digit is taken as the last character,
    // since the amount ends the text.
    const int minus = int(text.indexOf(QLatin1Char('-')));
    const int firstDigit = minus + 1;
    const int lastDigit = int(text.size()) - 1;
    // The left edge of the minus lies left of the left edges of the first and the last digit.
    auto leftOf = [&](int index) {
        // The two cursor positions around a character are its two edges. In right-to-left runs the
        // trailing edge is the left one, so taking the minimum gives the left edge whichever way
        // the run goes.
        const qreal a = line.cursorToX(index);
        const qreal b = line.cursorToX(index + 1);
        return qMin(a, b);
    };
    QVERIFY2(leftOf(minus) < leftOf(firstDigit) && leftOf(minus) < leftOf(lastDigit),
             qPrintable(text));
    // The plain form for storage and CSV has no mark in it.
    QCOMPARE(Money::fromRials(-1234567).toString(), QStringLiteral("-1234567"));
    // The displayed form, marks and all, must parse back to the same amount, so a figure copied
    // from a cell can be read again.
    QCOMPARE(Money::parse(amount), std::optional<Money>(Money::fromRials(-1234567)));
}

void TestReportFit::pairs_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("colon before the caption") << QStringLiteral(": ساعت") << "22:17:40"
                                              << QStringLiteral("ساعت : 22:17:40");
    QTest::newRow("colon after, spaces around") << QStringLiteral(" تاريخ چاپ : ") << "05/09/22"
                                                << QStringLiteral("تاريخ چاپ : 05/09/22");
    QTest::newRow("no colon") << QStringLiteral("شماره") << "2559"
                              << QStringLiteral("شماره : 2559");
    QTest::newRow("colon glued") << QStringLiteral(":فروش") << Money::fromRials(-12).format()
                                 << QStringLiteral("فروش : ") + Money::fromRials(-12).format();
}

void TestReportFit::pairs()
{
    QFETCH(QString, caption);
    QFETCH(QString, value);
    QFETCH(QString, expected);

    // `pair` normalises the colon whether it comes before, after or glued to the caption, and
    // trims the spaces around it. The rows of the data table cover each of these cases.
    QString pair = ReportPairs::pair(caption, value);
    // No-break spaces keep a pair on one line; they read as spaces.
    QVERIFY(!pair.contains(QLatin1Char(' ')));
    // `replace` changes `pair` in place, which is why the comparison below calls
    // `ReportPairs::pair` again instead of reusing this variable.
    QCOMPARE(pair.replace(QChar(0x00A0), QLatin1Char(' ')), expected);
    // A line of pairs is the pairs concatenated with `ReportPairs::gap()` between them, with
    // nothing added at either end.
    const QString line = ReportPairs::line({{caption, value}, {caption, value}});
    QCOMPARE(line, ReportPairs::pair(caption, value) + ReportPairs::gap() +
                       ReportPairs::pair(caption, value));
}

void TestReportFit::figuresGetTheirRoom_data()
{
    QTest::addColumn<int>("amountColumns");
    QTest::addColumn<int>("paper");
    QTest::addColumn<bool>("sameFont");

    QTest::newRow("one amount column, A4: the name gives way") << 1 << int(ReportDocument::PaperSize::A4) << true;
    QTest::newRow("four amount columns, A4") << 4 << int(ReportDocument::PaperSize::A4) << true;
    QTest::newRow("five amount columns, A4: the font steps down")
        << 5 << int(ReportDocument::PaperSize::A4) << false;
    QTest::newRow("six amount columns, A5: at the floor amounts take two lines")
        << 6 << int(ReportDocument::PaperSize::A5) << false;
}

void TestReportFit::figuresGetTheirRoom()
{
    QFETCH(int, amountColumns);
    QFETCH(int, paper);
    QFETCH(bool, sameFont);

    const ReportDocument doc = crowded(amountColumns, ReportDocument::PaperSize(paper));
    const ReportLayout layout = layoutOf(doc);
    // A scale of exactly 1 means the layout found room by taking width from the name column,
    // without shrinking the font.
    QCOMPARE(layout.fontScale == 1, sameFont);
    // The font never shrinks below this floor, even with six amount columns on A5.
    QVERIFY(layout.fontScale >= 0.69);
    qreal total = 0;
    for (const qreal w : layout.columnWidth)
        total += w;
    // The column widths share out the whole lane, to within one unit of rounding.
    QVERIFY(qAbs(total - layout.laneWidth) < 1);
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    QPdfWriter writer(&sink);
    writer.setResolution(600);
    QFont font(ReportRenderer::fontFamily(doc.font.family));
    font.setPointSizeF(doc.font.pointSize * layout.fontScale);
    // The cells' margins on either side of the text, narrowed on the densest pages.
    const qreal padding = 2 * layout.cellPaddingMm * 600 / 25.4;
    // Columns from index 2 on are the date and the amounts. The row number and the name column are
    // not checked.
    for (int r = 0; r < doc.rows.size(); ++r)
        for (int c = 2; c < doc.columns.size(); ++c) {
            const QString figure = doc.cellText(r, c);
            const int lines = int(ReportTextFit::figureLines(
                figure, font, layout.columnWidth.at(c) - padding, &writer).size());
            // Whole on one line, or at the font's floor an amount on two, never more.
            QVERIFY2(lines == 1 || (c > 2 && lines == 2 && layout.fontScale < 0.71),
                     qPrintable(figure));
        }
}

void TestReportFit::columnTitlesWrapWhole()
{
    ReportDocument doc;
    // A long title over a narrow date column (weight 0.3 against 5), so the title cannot fit on
    // one line.
    doc.addColumn(QStringLiteral("آخرين بار خريد از غرفه"), 0.3, Kind::Date);
    doc.addColumn(QStringLiteral("نام"), 5);
    doc.addRow({QStringLiteral("05/09/22"), kLongName});
    const ReportLayout layout = layoutOf(doc);
    // The title's words each fit their column, on more than one line.
    QVERIFY(layout.columnTitleHeight > layout.rowHeight.at(0));
    // The column is wider than a single word of its title, so the title breaks between words
    // rather than inside one.
    QVERIFY(layout.columnWidth.at(0) > textWidth(doc, QStringLiteral("آخرين"), 1));
}

// The printed text holds every figure whole: no ellipsis, no figure cut in two.
void TestReportFit::printedFiguresAreWhole()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("crowded.pdf"));
    // Five amount columns on A4 is the case where the font steps down, the densest case that is
    // still printed here.
    ReportDocument doc = crowded(5, ReportDocument::PaperSize::A4);
    // A parameter line holding two date pairs. Both dates must survive into the extracted text.
    doc.titleBand.parameters = {ReportPairs::line(
        {{QStringLiteral("از تاريخ : "), QStringLiteral("05/01/01")},
         {QStringLiteral("تا تاريخ : "), QStringLiteral("05/12/29")}})};
    // Totals follow column order. The fourth entry lands in the first amount column and holds the
    // largest negative amount, whose grouped form is searched for below.
    doc.setTotals({QVariant(), QStringLiteral("جمع"), QVariant(),
                   QVariant::fromValue(Money::fromRials(-922337203685477LL))});
    QVERIFY(ReportRenderer(doc).writePdf(path));
    // When the environment variable is set, a copy of the PDF is kept at that path for inspection.
    // The temporary directory removes its own copy.
    if (qEnvironmentVariableIsSet("RIDEDU_KEEP_PDF"))
        QFile::copy(path, qEnvironmentVariable("RIDEDU_KEEP_PDF"));
    QString error;
    const QString text = PdfText::extract(path, &error);
    QVERIFY2(!text.isEmpty(), qPrintable(error));
    for (int r = 0; r < doc.rows.size(); ++r)
        for (int c = 2; c < doc.columns.size(); ++c) {
            // Direction marks are taken out of the expected figure before it is searched for in
            // the extracted text.
            const QString figure = Money::withoutDirectionMarks(doc.cellText(r, c));
            QVERIFY2(text.contains(figure), qPrintable(figure));
        }
    QVERIFY(text.contains(QStringLiteral("05/01/01")));
    QVERIFY(text.contains(QStringLiteral("05/12/29")));
    QVERIFY(text.contains(QStringLiteral("-922,337,203,685,477")));
    // `cutFigures` lists figures found broken across the text. An empty list means none were
    // split.
    QCOMPARE(PdfText::cutFigures(text), QStringList());
}

QTEST_MAIN(TestReportFit)
#include "tst_reportfit.moc"
