/*
 * Lays out and paints a ReportDocument onto paged devices. layout first fits column widths to a
 * lane: it shrinks the cell font down to a floor and, at the floor, narrows padding and lets
 * amounts wrap. It then measures every row and cuts the rows into pages of bands: a title, column
 * titles for each lane, rows, totals and a footer. renderTo applies the document's page setup when
 * asked, lays out against the device and paints each page's bands shifted into their lane.
 * Measuring and painting share cellFont, cellSpans and textHeight, so measured sizes match painted
 * ones.
 */
#include "reportrenderer.h"

#include "reporttextfit.h"

#include <QColor>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextOption>

namespace
{
const QColor kGrid(QStringLiteral("#606060"));
const QColor kColumnTitleBackground(QStringLiteral("#e4e4e4"));
const QColor kTotalsBackground(QStringLiteral("#eeeeee"));
const QColor kGroupBackground(QStringLiteral("#f4f4f4"));
constexpr qreal kCellPaddingMm = 1.0; // beside the text in a cell
constexpr qreal kTightPaddingMm = 0.5; // on a page too dense for its figures at the floor
constexpr qreal kLinePaddingMm = 0.6; // added to the font's own line height
constexpr qreal kGridWidthMm = 0.2;
constexpr qreal kBandGapMm = 2.0;
// How far the cells' font may shrink before a figure takes a second line: a dense register
// already set small still steps down to the smallest size that reads on paper.
constexpr qreal kFontFloorPoints = 6.0;
// The font may shrink to no less than 70% of the document size, one step of 0.05 per fitting
// round.
constexpr qreal kFontFloorShare = 0.7;
constexpr qreal kFontStep = 0.05;
// Free text keeps at least this much of its column when figures need the room.
constexpr qreal kTextColumnFloorMm = 12.0;

QColor colorOr(const QString &name, const QColor &fallback)
{
    const QColor color(name);
    return color.isValid() ? color : fallback;
}

bool isNumeric(ReportColumn::Kind kind)
{
    return kind == ReportColumn::Kind::Number || kind == ReportColumn::Kind::Money ||
           kind == ReportColumn::Kind::Date;
}

// Leading/trailing become a fixed side, so the painter never mirrors them a second time.
Qt::Alignment absolute(Qt::Alignment alignment, bool rightToLeft)
{
    // Centre and justify both become plain centre. A side already marked absolute keeps that side.
    // E.g. AlignLeading in a right-to-left document gives right false, which differs from rtl
    // true, so the result is AlignRight; AlignTrailing gives AlignLeft.
    const Qt::Alignment h = alignment & Qt::AlignHorizontal_Mask;
    if (h & (Qt::AlignHCenter | Qt::AlignJustify))
        return Qt::AlignHCenter;
    const bool right = (h & Qt::AlignRight) != 0;
    if (alignment & Qt::AlignAbsolute)
        return (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute;
    return ((right != rightToLeft) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute;
}
// After Persian letters the bidi rules read digits as Arabic numbers, and a space or hyphen
// between two of them does not join them: "0912 345 6789" would print as "6789 345 0912".
// Each run of figures is isolated left to right so telephone numbers and codes read as typed.
QString isolateFigures(const QString &text)
{
    // A negative amount keeps its mark and minus inside the run, so the sign stays on its left.
    static const QRegularExpression figures(QStringLiteral(
        "(?:\\x{200E}?-)?[0-9\\x{06F0}-\\x{06F9}\\x{0660}-\\x{0669}]+"
        "(?:[ \\-/.,:\\x{066B}\\x{066C}][0-9\\x{06F0}-\\x{06F9}\\x{0660}-\\x{0669}]+)*"));
    // Text between matches is copied unchanged, and each match is wrapped in U+2066 (left-to-right
    // isolate) and U+2069 (pop directional isolate). E.g. "0912 345 6789" is one match, because a
    // single space between digit groups stays inside it.
    QString result;
    qsizetype done = 0;
    for (auto it = figures.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        result += QStringView(text).mid(done, match.capturedStart() - done);
        result += QChar(0x2066) + match.captured() + QChar(0x2069);
        done = match.capturedEnd();
    }
    // The tail after the last match is appended too, so text with no figures comes back unchanged.
    result += QStringView(text).mid(done);
    return result;
}
} // namespace

// Row indexes in band order, leaving out titles, totals and the footer.
QList<int> ReportPageLayout::rows() const
{
    QList<int> result;
    for (const ReportBand &band : bands)
        if (band.kind == ReportBand::Kind::Row)
            result.append(band.row);
    return result;
}

bool ReportPageLayout::has(ReportBand::Kind kind) const
{
    for (const ReportBand &band : bands)
        if (band.kind == kind)
            return true;
    return false;
}

ReportRenderer::ReportRenderer(const ReportDocument &document)
    : m_document(document), m_family(fontFamily(document.font.family))
{
}

// Falls back to the application font's family when the wanted family is empty or not installed.
// The match ignores case.
QString ReportRenderer::fontFamily(const QString &wanted)
{
    if (!wanted.isEmpty() && QFontDatabase::families().contains(wanted, Qt::CaseInsensitive))
        return wanted;
    return QGuiApplication::font().family();
}

ReportRenderer::Fonts ReportRenderer::fonts() const
{
    // A size of zero or less means 10 points. The first heading line is 4 points larger and the
    // title 3 points larger. The footer is one point smaller but never under 6.
    const qreal size = m_document.font.pointSize > 0 ? m_document.font.pointSize : 10;
    auto make = [this](qreal points, bool bold) {
        QFont font(m_family);
        font.setPointSizeF(points);
        font.setBold(bold);
        return font;
    };
    Fonts f;
    f.headingFirst = make(size + 4, true);
    f.heading = make(size, m_document.font.bold);
    f.title = make(size + 3, true);
    f.parameter = make(size, m_document.font.bold);
    f.columnTitle = make(size, true);
    f.footer = make(qMax<qreal>(size - 1, 6), false);
    return f;
}

QFont ReportRenderer::columnTitleFont(qreal scale) const
{
    QFont font = fonts().columnTitle;
    font.setPointSizeF(font.pointSizeF() * scale);
    return font;
}

// Column -1 (group headings) and any index out of range take the document font alone. A column's
// own family and size replace the document's only when they are set. Bold is on if the document,
// the column or the caller's flag asks for it, and scale multiplies the final size.
QFont ReportRenderer::cellFont(int column, bool bold, qreal scale) const
{
    ReportFont wanted = m_document.font;
    if (column >= 0 && column < m_document.columns.size()) {
        const ReportFont &own = m_document.columns.at(column).font;
        if (!own.family.isEmpty())
            wanted.family = own.family;
        if (own.pointSize > 0)
            wanted.pointSize = own.pointSize;
        wanted.bold = wanted.bold || own.bold;
    }
    // The family resolved in the constructor is reused when unchanged, which avoids another font
    // database look-up.
    QFont font(wanted.family == m_document.font.family ? m_family : fontFamily(wanted.family));
    font.setPointSizeF((wanted.pointSize > 0 ? wanted.pointSize : 10) * scale);
    font.setBold(wanted.bold || bold);
    return font;
}

qreal ReportRenderer::mm(const QPaintDevice *device, qreal millimetres) const
{
    // Converts millimetres to device units by the vertical logical DPI. E.g. 2 mm at 600 dpi is
    // 2*600/25.4 ≈ 47.2.
    return millimetres * device->logicalDpiY() / 25.4;
}

qreal ReportRenderer::titleHeight(QPaintDevice *device, qreal width) const
{
    const ReportDocument::TitleBand &band = m_document.titleBand;
    if (band.isEmpty())
        return 0;
    const Fonts f = fonts();
    // A heading or parameter line wider than the page runs onto a next line, never cut.
    auto height = [&](const QString &text, const QFont &font) {
        const Qt::LayoutDirection direction =
            text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
        return QFontMetricsF(font, device).height() *
               ReportTextFit::wrappedLineCount(text, font, width, device, direction);
    };
    qreal total = 0;
    for (int i = 0; i < band.heading.size(); ++i)
        total += height(band.heading.at(i), i == 0 ? f.headingFirst : f.heading);
    // The title line has 1 mm under it, as paintTitle draws it.
    if (!band.title.isEmpty())
        total += height(band.title, f.title) + mm(device, 1);
    for (const QString &parameter : band.parameters)
        total += height(parameter, f.parameter);
    // The band gap below the whole title band is part of its height.
    return total + mm(device, kBandGapMm);
}

qreal ReportRenderer::textHeight(QPaintDevice *device, qreal scale) const
{
    // One height for every line keeps columns of figures level across the page.
    qreal text = QFontMetricsF(columnTitleFont(scale), device).height();
    // Each column is measured bold, since any row may be bold, so a bold row never needs more
    // height than a plain one.
    for (int c = 0; c < m_document.columns.size(); ++c)
        text = qMax(text, QFontMetricsF(cellFont(c, true, scale), device).height());
    return text;
}

// Returns (first, last) column pairs that cover every column exactly once. E.g. a summary row with
// cells "Total", "", "", "12" gives (0,2) and (3,3). Plain rows and the totals row give one pair
// per column.
QList<QPair<int, int>> ReportRenderer::cellSpans(const ReportRow &row, bool isTotals) const
{
    // A summary line's text runs on over the empty cells after it (words, signatures).
    QList<QPair<int, int>> spans;
    const int count = int(m_document.columns.size());
    for (int c = 0, next = 1; c < count; c = next, next = c + 1) {
        const QString text = m_document.formatCell(row.cells.value(c), c);
        if (row.kind == ReportRow::Kind::Summary && !isTotals && !text.isEmpty())
            while (next < count && m_document.formatCell(row.cells.value(next), next).isEmpty())
                ++next;
        spans.append({c, next - 1});
    }
    return spans;
}

QList<ReportRenderer::ColumnNeed> ReportRenderer::columnNeeds(QPaintDevice *device, qreal scale,
                                                              qreal paddingMm) const
{
    const int count = int(m_document.columns.size());
    // Padding on both sides plus the width of one grid line.
    const qreal padding = 2 * mm(device, paddingMm) + mm(device, kGridWidthMm);
    QList<ColumnNeed> needs(count);
    const QFont titleFont = columnTitleFont(scale);
    for (int c = 0; c < count; ++c) {
        needs[c].figureColumn = isNumeric(m_document.columns.at(c).kind);
        // A title's need is its widest word, since titles wrap between words.
        needs[c].title = ReportTextFit::widestWord(m_document.columns.at(c).title, titleFont,
                                                   device) +
                         padding;
    }
    auto measure = [&](const ReportRow &row, bool isTotals) {
        // Group headings span the whole lane and are measured separately in rowHeightOf.
        if (row.kind == ReportRow::Kind::Group)
            return;
        for (const QPair<int, int> &span : cellSpans(row, isTotals)) {
            const int c = span.first;
            const QString text = m_document.formatCell(row.cells.value(c), c);
            if (text.isEmpty())
                continue;
            // A caption standing in a figure column (a closing line's "جمع كل ... :") is words:
            // it runs over the empty cells beside it and never sets the column's width.
            const bool figure = ReportTextFit::isFigure(text);
            // Words that run over several cells are measured against them all when painted.
            if (span.second != span.first && !figure)
                continue;
            const QFont font = cellFont(c, row.bold || isTotals, scale);
            const qreal width = QFontMetricsF(font, device).horizontalAdvance(text) + padding;
            // Figures and words are tracked apart: figures set what a column cannot give up, and
            // words only what it would like.
            qreal &need = figure ? needs[c].figure : needs[c].text;
            need = qMax(need, width);
            // Only an amount may take a second line; a date or a code stays whole on one.
            if (figure)
                needs[c].figureTwoLines = qMax(
                    needs[c].figureTwoLines,
                    m_document.columns.at(c).kind == ReportColumn::Kind::Money
                        ? ReportTextFit::twoLineWidth(text, font, device) + padding
                        : width);
        }
    };
    for (const ReportRow &row : m_document.rows)
        measure(row, false);
    // The totals line is measured as a totals row, so its bold font counts.
    if (m_document.hasTotals()) {
        ReportRow totals;
        totals.cells = m_document.totals();
        measure(totals, true);
    }
    return needs;
}

// Tries scales from 1 down by kFontStep to the floor and stops at the first scale whose least
// widths fit the lane. It starts each column from its share of the lane and raises short columns
// to their least width. That deficit is taken back from other columns in three passes. Spare room
// in figure columns then goes to text that would wrap. The scale and padding are returned through
// the pointers.
QList<qreal> ReportRenderer::fitColumns(QPaintDevice *device, qreal laneWidth, qreal *scale,
                                        qreal *paddingMm) const
{
    const int count = int(m_document.columns.size());
    qreal totalShare = 0;
    for (const ReportColumn &column : m_document.columns)
        totalShare += qMax<qreal>(column.width, 0);
    QList<qreal> shares(count);
    for (int c = 0; c < count; ++c)
        shares[c] = totalShare > 0 ? qMax<qreal>(m_document.columns.at(c).width, 0) / totalShare
                                   : 1.0 / qMax(1, count);

    const qreal size = m_document.font.pointSize > 0 ? m_document.font.pointSize : 10;
    // E.g. for a 10-point document, 6/10 = 0.6 is raised to 0.7, so cells go no smaller than 7
    // points. At 8 points the floor is 0.75, or 6 points. Below 6 points the floor is 1 and
    // nothing shrinks.
    const qreal floorScale = qMin<qreal>(1, qMax<qreal>(kFontFloorPoints / size, kFontFloorShare));
    const qreal textFloor = mm(device, kTextColumnFloorMm);
    QList<qreal> widths(count);
    *paddingMm = kCellPaddingMm;
    // The only exit is the return below. At the floor `last` is true, so the continue cannot fire
    // again.
    for (qreal s = 1;; s = qMax(floorScale, s - kFontStep)) {
        QList<ColumnNeed> needs = columnNeeds(device, s, *paddingMm);
        const bool last = s <= floorScale;
        // What a column cannot give up: its figures whole, its title's widest word, and some
        // room for free text. At the floor a figure may take two lines.
        QList<qreal> least(count);
        qreal leastSum = 0;
        QList<bool> wraps(count, false);
        auto findLeast = [&]() {
            leastSum = 0;
            for (int c = 0; c < count; ++c) {
                const ColumnNeed &n = needs.at(c);
                const qreal figure = wraps.at(c) ? n.figureTwoLines : n.figure;
                least[c] = qMax(n.title, figure);
                if (n.text > 0 && !n.figureColumn)
                    least[c] = qMax(least[c], qMin(n.text, textFloor));
                leastSum += least[c];
            }
        };
        findLeast();
        if (last && leastSum > laneWidth) {
            // At the floor the cells' margins narrow before any figure takes a second line.
            *paddingMm = kTightPaddingMm;
            needs = columnNeeds(device, s, *paddingMm);
            findLeast();
        }
        // At the floor only the columns that must, widest gain first, take a second line.
        while (last && leastSum > laneWidth) {
            int best = -1;
            for (int c = 0; c < count; ++c) {
                // Gain is what one column saves by wrapping its figure. E.g. 30 mm on one line and
                // 18 mm on two lines saves 12.
                const qreal gain = needs.at(c).figure - needs.at(c).figureTwoLines;
                if (!wraps.at(c) && gain > 0 &&
                    (best < 0 || gain > needs.at(best).figure - needs.at(best).figureTwoLines))
                    best = c;
            }
            // When no column can gain more, wrapping stops with the lane still overfull, and the
            // squeeze below deals with it.
            if (best < 0)
                break;
            wraps[best] = true;
            findLeast();
        }
        if (leastSum > laneWidth && !last)
            continue;
        *scale = s;
        for (int c = 0; c < count; ++c)
            widths[c] = shares.at(c) * laneWidth;
        // Columns short of what they need take it from the others: first from free text down
        // to two lines of it, then down to its floor, then from figures' spare room.
        qreal deficit = 0;
        // The deficit is the sum by which short columns had to be raised.
        for (int c = 0; c < count; ++c)
            if (widths.at(c) < least.at(c)) {
                deficit += least.at(c) - widths.at(c);
                widths[c] = least.at(c);
            }
        // Each pass takes, from each column, its width above max(least, floor), by the same
        // fraction for all and in total no more than the deficit. E.g. a deficit of 10 against 40
        // of room cuts every column's room by a quarter.
        auto give = [&](auto floorOf) {
            qreal spare = 0;
            QList<qreal> room(count);
            for (int c = 0; c < count; ++c) {
                room[c] = qMax<qreal>(0, widths.at(c) - qMax(least.at(c), floorOf(c)));
                spare += room.at(c);
            }
            if (deficit <= 0 || spare <= 0)
                return;
            const qreal part = qMin<qreal>(1, deficit / spare);
            for (int c = 0; c < count; ++c)
                widths[c] -= room.at(c) * part;
            deficit -= spare * part;
        };
        // First pass: only text columns give, down to their figure need or to half their text
        // width (about two lines of text).
        give([&](int c) {
            const ColumnNeed &n = needs.at(c);
            return n.figureColumn ? widths.at(c) : qMax(n.figure, n.text / 2);
        });
        // Second pass: text columns give down to their least width. Third pass: every column,
        // figure columns included, gives down to its least width.
        give([&](int c) { return needs.at(c).figureColumn ? widths.at(c) : least.at(c); });
        give([&](int c) { return least.at(c); });
        // Free text that would wrap or be cut takes what figure columns hold beyond their need.
        QList<qreal> wants(count, 0), room(count, 0);
        qreal wanted = 0, spare = 0;
        for (int c = 0; c < count; ++c) {
            const ColumnNeed &n = needs.at(c);
            if (n.figureColumn)
                room[c] = qMax<qreal>(0, widths.at(c) - least.at(c));
            else
                wants[c] = qMax<qreal>(0, n.text - widths.at(c));
            wanted += wants.at(c);
            spare += room.at(c);
        }
        // This happens only once the deficit is gone to within half a unit. Width leaves figure
        // columns in proportion to their room and reaches text columns in proportion to their
        // want, so the total is unchanged.
        if (deficit <= 0.5 && wanted > 0 && spare > 0) {
            const qreal moved = qMin(wanted, spare);
            for (int c = 0; c < count; ++c)
                widths[c] += wants.at(c) / wanted * moved - room.at(c) / spare * moved;
        }
        if (deficit > 0.5) {
            // Only at the floor: squeeze everything in proportion to what it must keep.
            const qreal factor = laneWidth / (laneWidth + deficit);
            for (qreal &w : widths)
                w *= factor;
        }
        return widths;
    }
}

qreal ReportRenderer::rowHeightOf(QPaintDevice *device, const ReportLayout &layout,
                                  const ReportRow &row, bool isTotals) const
{
    const qreal scale = layout.fontScale;
    const qreal line = textHeight(device, scale);
    const qreal padding = mm(device, kLinePaddingMm);
    const qreal cellPadding = 2 * mm(device, layout.cellPaddingMm);
    // A group heading wraps over the whole lane width with no line limit.
    if (row.kind == ReportRow::Kind::Group && !isTotals) {
        const QString text = row.cells.value(0).toString();
        const int lines = ReportTextFit::wrappedLineCount(
            text, cellFont(-1, true, scale), layout.laneWidth - cellPadding, device,
            text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
        return lines * line + padding;
    }
    int lines = 1;
    for (const QPair<int, int> &span : cellSpans(row, isTotals)) {
        const int c = span.first;
        const QString text = m_document.formatCell(row.cells.value(c), c);
        if (text.isEmpty())
            continue;
        qreal width = -cellPadding;
        for (int k = span.first; k <= span.second; ++k)
            width += layout.columnWidth.at(k);
        const QFont font = cellFont(c, row.bold || isTotals, scale);
        // Figures take as many lines as figureLines breaks them into. Words count for at most two
        // lines.
        if (isNumeric(m_document.columns.at(c).kind) || ReportTextFit::isFigure(text))
            lines = qMax(lines, int(ReportTextFit::figureLines(text, font, width, device).size()));
        else
            lines = qMax(lines, qMin(2, ReportTextFit::wrappedLineCount(
                                            text, font, width, device,
                                            text.isRightToLeft() ? Qt::RightToLeft
                                                                 : Qt::LeftToRight)));
    }
    return lines * line + padding;
}

void ReportRenderer::applyPageSetup(QPagedPaintDevice *device) const
{
    const ReportDocument::PageSetup &setup = m_document.page;
    const QPageSize size(setup.paper == ReportDocument::PaperSize::A5 ? QPageSize::A5
                                                                      : QPageSize::A4);
    const QPageLayout::Orientation orientation =
        setup.orientation == ReportDocument::Orientation::Landscape ? QPageLayout::Landscape
                                                                    : QPageLayout::Portrait;
    // QMarginsF takes left, top, right and bottom, here in millimetres.
    const QMarginsF margins(setup.marginLeft, setup.marginTop, setup.marginRight,
                            setup.marginBottom);
    if (!device->setPageLayout(QPageLayout(size, orientation, margins, QPageLayout::Millimeter))) {
        // A printer may refuse margins below its own minimum; paper and orientation still hold.
        device->setPageSize(size);
        device->setPageOrientation(orientation);
    }
}

ReportLayout ReportRenderer::layout(QPaintDevice *device) const
{
    ReportLayout result;
    result.pageWidth = device->width();
    result.pageHeight = device->height();

    // The body ends above a footer one text line plus 1 mm tall.
    const qreal footerHeight = QFontMetricsF(fonts().footer, device).height() + mm(device, 1);
    result.bodyBottom = result.pageHeight - footerHeight;

    const bool rtl = m_document.rightToLeft;
    // Lanes put copies of the columns side by side, 4 mm apart. E.g. a 2000-unit page with two
    // lanes and a 94-unit gap gives lanes of (2000-94)/2 = 953.
    const int lanes = qMax(1, m_document.lanes);
    const qreal gap = lanes > 1 ? mm(device, 4) : 0;
    result.laneWidth = (result.pageWidth - gap * (lanes - 1)) / lanes;
    // In right-to-left documents the first lane sits at the right edge, and later lanes step left
    // through a negative laneStep.
    result.laneLeft = rtl ? result.pageWidth - result.laneWidth : 0;
    result.laneStep = (rtl ? -1 : 1) * (result.laneWidth + gap);

    result.columnWidth =
        fitColumns(device, result.laneWidth, &result.fontScale, &result.cellPaddingMm);
    qreal used = 0;
    for (const qreal width : std::as_const(result.columnWidth)) {
        // Right to left, column 0 sits at the lane's right edge. E.g. a lane of 900 and a first
        // width of 200 put it at 700 within the lane.
        result.columnLeft.append(result.laneLeft + (rtl ? result.laneWidth - used - width : used));
        used += width;
    }

    // The title is measured at the full page width, as paintTitle draws it.
    const qreal title = titleHeight(device, result.pageWidth);
    const qreal titleLine = QFontMetricsF(columnTitleFont(result.fontScale), device).height();
    int titleLines = 1;
    for (int c = 0; c < m_document.columns.size(); ++c)
        titleLines = qMax(titleLines,
                          ReportTextFit::wrappedLineCount(
                              m_document.columns.at(c).title, columnTitleFont(result.fontScale),
                              result.columnWidth.at(c) - 2 * mm(device, result.cellPaddingMm), device,
                              rtl ? Qt::RightToLeft : Qt::LeftToRight));
    const qreal padding = mm(device, kLinePaddingMm);
    const qreal singleLine = textHeight(device, result.fontScale) + padding;
    // A one-line title row is as tall as a body line, so both use the same line height. A wrapped
    // title row uses the title font's own height per line.
    result.columnTitleHeight =
        titleLines == 1 ? singleLine : titleLines * titleLine + padding;
    for (const ReportRow &row : m_document.rows)
        result.rowHeight.append(rowHeightOf(device, result, row, false));
    if (m_document.hasTotals()) {
        ReportRow totals;
        totals.cells = m_document.totals();
        result.totalsHeight = rowHeightOf(device, result, totals, true);
    }
    // With no columns there is no title row.
    const qreal titles = m_document.columns.isEmpty() ? 0 : result.columnTitleHeight;

    ReportPageLayout page;
    qreal y = 0;
    qreal rowsTop = 0;
    int lane = 0;
    // Column titles sit just above rowsTop, so each new lane repeats them at the same height.
    auto startLane = [&](int which) {
        lane = which;
        y = rowsTop;
        if (!m_document.columns.isEmpty())
            page.bands.append({ReportBand::Kind::ColumnTitles, -1, y - titles, titles, lane});
    };
    auto startPage = [&](bool first) {
        page = ReportPageLayout();
        rowsTop = 0;
        // The title band heads the first page, and every page when everyPage is set.
        if (title > 0 && (first || m_document.titleBand.everyPage)) {
            page.bands.append({ReportBand::Kind::Title, -1, rowsTop, title});
            rowsTop += title;
        }
        rowsTop += titles;
        startLane(0);
    };
    auto finishPage = [&]() {
        page.bands.append({ReportBand::Kind::Footer, -1, result.bodyBottom, footerHeight});
        result.pages.append(page);
    };
    auto laneHasContent = [&]() {
        for (const ReportBand &band : std::as_const(page.bands))
            if (band.lane == lane &&
                (band.kind == ReportBand::Kind::Row || band.kind == ReportBand::Kind::Totals))
                return true;
        return false;
    };
    // The next lane of the page, or a new page when the last lane is full.
    auto moveOn = [&]() {
        if (lane + 1 < lanes) {
            startLane(lane + 1);
            return;
        }
        finishPage();
        startPage(false);
    };

    startPage(true);
    const int rowCount = int(m_document.rows.size());
    for (int i = 0; i < rowCount; ++i) {
        const qreal height = result.rowHeight.at(i);
        qreal needed = height;
        // A group heading never stays alone at the foot of a page.
        if (m_document.rows.at(i).kind == ReportRow::Kind::Group && i + 1 < rowCount)
            needed += result.rowHeight.at(i + 1);
        // laneHasContent places a row taller than a whole lane anyway on an empty lane, where it
        // runs past the bottom, instead of moving on without end. For a group heading, `needed`
        // includes the next row.
        if (y + needed > result.bodyBottom && laneHasContent())
            moveOn();
        page.bands.append({ReportBand::Kind::Row, i, y, height, lane});
        y += height;
    }
    if (m_document.hasTotals()) {
        // The totals follow the last row in the same lane, or start the next lane or page when
        // they would not fit.
        if (y + result.totalsHeight > result.bodyBottom && laneHasContent())
            moveOn();
        page.bands.append({ReportBand::Kind::Totals, -1, y, result.totalsHeight, lane});
    }
    // The last page is always finished, so a document with no rows still gives one page.
    finishPage();
    return result;
}

int ReportRenderer::pageCount(QPagedPaintDevice &device, PageSetup setup) const
{
    // Counting pages needs the same page setup as rendering, or the count would not match.
    if (setup == PageSetup::FromDocument)
        applyPageSetup(&device);
    return layout(&device).pageCount();
}

bool ReportRenderer::renderTo(QPagedPaintDevice *device, PageSetup setup) const
{
    if (!device)
        return false;
    if (setup == PageSetup::FromDocument)
        applyPageSetup(device);
    const ReportLayout pages = layout(device);

    QPainter painter;
    if (!painter.begin(device))
        return false;
    painter.setLayoutDirection(m_document.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    for (int i = 0; i < pages.pageCount(); ++i) {
        // newPage is called only between pages. When it fails, the painter is ended and false
        // returned.
        if (i > 0 && !device->newPage()) {
            painter.end();
            return false;
        }
        paintPage(painter, pages, i);
    }
    return painter.end();
}

bool ReportRenderer::writePdf(const QString &path) const
{
    // At 600 dpi, layout measures in 600ths of an inch. The PDF's title is the report title.
    QPdfWriter writer(path);
    writer.setCreator(QStringLiteral("Ridedu"));
    writer.setTitle(m_document.titleBand.title);
    writer.setResolution(600);
    return renderTo(&writer);
}

void ReportRenderer::paintPage(QPainter &painter, const ReportLayout &layout, int pageIndex) const
{
    for (const ReportBand &band : layout.pages.at(pageIndex).bands) {
        painter.save();
        // Each band is painted in its lane's coordinates. The shift comes from band.lane and is
        // undone by restore.
        painter.translate(layout.laneShift(band.lane), 0);
        switch (band.kind) {
        case ReportBand::Kind::Title:
            paintTitle(painter, layout, band);
            break;
        case ReportBand::Kind::ColumnTitles:
            paintColumnTitles(painter, layout, band);
            break;
        case ReportBand::Kind::Row: {
            const ReportRow &row = m_document.rows.at(band.row);
            if (row.kind == ReportRow::Kind::Group)
                paintGroup(painter, layout, band, row);
            else
                paintCells(painter, layout, band, row, false);
            break;
        }
        case ReportBand::Kind::Totals: {
            ReportRow totals;
            totals.cells = m_document.totals();
            // The totals row is always bold, which matches how rowHeightOf measured it.
            totals.bold = true;
            paintCells(painter, layout, band, totals, true);
            break;
        }
        case ReportBand::Kind::Footer:
            paintFooter(painter, layout, band, pageIndex);
            break;
        }
        painter.restore();
    }
}

void ReportRenderer::paintTitle(QPainter &painter, const ReportLayout &layout,
                                const ReportBand &band) const
{
    const ReportDocument::TitleBand &title = m_document.titleBand;
    const Fonts f = fonts();
    QPaintDevice *device = painter.device();
    qreal y = band.top;
    // Each title line is centred over the full page width and wraps as many times as titleHeight
    // counted.
    auto line = [&](const QString &text, const QFont &font, qreal extra) {
        painter.setFont(font);
        const bool rtl = text.isRightToLeft();
        const Qt::LayoutDirection direction = rtl ? Qt::RightToLeft : Qt::LeftToRight;
        const qreal h = QFontMetricsF(font, device).height() *
                        ReportTextFit::wrappedLineCount(text, font, layout.pageWidth, device,
                                                        direction);
        ReportTextFit::drawWrapped(painter, QRectF(0, y, layout.pageWidth, h),
                                   rtl ? isolateFigures(text) : text, Qt::AlignHCenter, direction,
                                   0);
        y += h + extra;
    };
    painter.setPen(Qt::black);
    for (int i = 0; i < title.heading.size(); ++i)
        line(title.heading.at(i), i == 0 ? f.headingFirst : f.heading, 0);
    if (!title.title.isEmpty())
        line(title.title, f.title, mm(device, 1));
    for (const QString &parameter : title.parameters)
        line(parameter, f.parameter, 0);
}

void ReportRenderer::paintColumnTitles(QPainter &painter, const ReportLayout &layout,
                                       const ReportBand &band) const
{
    const QFont font = columnTitleFont(layout.fontScale);
    QPen grid(kGrid, mm(painter.device(), kGridWidthMm));
    for (int c = 0; c < m_document.columns.size(); ++c) {
        const QRectF cell(layout.columnLeft.at(c), band.top, layout.columnWidth.at(c), band.height);
        painter.fillRect(cell, kColumnTitleBackground);
        painter.setPen(grid);
        painter.drawRect(cell);
        painter.setPen(Qt::black);
        painter.setFont(font);
        // A title is never cut: it takes as many lines as the band was made for.
        paintText(painter, cell, m_document.columns.at(c).title, Qt::AlignHCenter, false,
                  layout.cellPaddingMm, 0);
    }
}

void ReportRenderer::paintCells(QPainter &painter, const ReportLayout &layout,
                                const ReportBand &band, const ReportRow &row, bool isTotals) const
{
    const QRectF whole(layout.laneLeft, band.top, layout.laneWidth, band.height);
    // A row's own background wins. Otherwise totals and summary rows get the light totals shade,
    // and plain rows stay unfilled.
    QColor background = colorOr(row.background, QColor());
    if (!background.isValid() && (isTotals || row.kind == ReportRow::Kind::Summary))
        background = kTotalsBackground;
    if (background.isValid())
        painter.fillRect(whole, background);

    QPen grid(kGrid, mm(painter.device(), kGridWidthMm));
    auto columnRect = [&](int c) {
        return QRectF(layout.columnLeft.at(c), band.top, layout.columnWidth.at(c), band.height);
    };
    for (const QPair<int, int> &span : cellSpans(row, isTotals)) {
        const int c = span.first;
        const ReportColumn &column = m_document.columns.at(c);
        const QString text = m_document.formatCell(row.cells.value(c), c);
        // A spanned cell is the union of its first and last columns' rectangles, so a single frame
        // covers it.
        const QRectF cell = columnRect(c).united(columnRect(span.second));
        painter.setPen(grid);
        painter.drawRect(cell);
        if (text.isEmpty())
            continue;
        // Pen colour is the row's colour for this cell, else the column's colour, else black. An
        // invalid name falls through to the next choice.
        painter.setPen(colorOr(row.colors.value(c), colorOr(column.color, Qt::black)));
        painter.setFont(cellFont(c, row.bold, layout.fontScale));
        paintText(painter, cell, text,
                  absolute(column.effectiveAlignment(), m_document.rightToLeft),
                  isNumeric(column.kind), layout.cellPaddingMm);
    }
    if (isTotals) {
        // A second rule above the totals, as on ledger paper.
        const qreal gap = mm(painter.device(), 0.6);
        painter.setPen(grid);
        painter.drawLine(QPointF(whole.left(), band.top + gap),
                         QPointF(whole.right(), band.top + gap));
    }
}

void ReportRenderer::paintGroup(QPainter &painter, const ReportLayout &layout,
                                const ReportBand &band, const ReportRow &row) const
{
    const QRectF cell(layout.laneLeft, band.top, layout.laneWidth, band.height);
    painter.fillRect(cell, colorOr(row.background, kGroupBackground));
    painter.setPen(QPen(kGrid, mm(painter.device(), kGridWidthMm)));
    painter.drawRect(cell);
    painter.setPen(Qt::black);
    painter.setFont(cellFont(-1, true, layout.fontScale));
    paintText(painter, cell, row.cells.value(0).toString(),
              absolute(Qt::AlignLeading, m_document.rightToLeft), false, layout.cellPaddingMm, 0);
}

void ReportRenderer::paintFooter(QPainter &painter, const ReportLayout &layout,
                                 const ReportBand &band, int pageIndex) const
{
    const ReportDocument::Footer &footer = m_document.footer;
    QPaintDevice *device = painter.device();
    painter.setPen(QPen(kGrid, mm(device, kGridWidthMm)));
    // The footer rule lies 0.5 mm below the band top across the page width, and the text fills the
    // area under it.
    painter.drawLine(QPointF(0, band.top + mm(device, 0.5)),
                     QPointF(layout.pageWidth, band.top + mm(device, 0.5)));
    painter.setPen(Qt::black);
    painter.setFont(fonts().footer);
    const QRectF area(0, band.top + mm(device, 0.5), layout.pageWidth,
                      band.height - mm(device, 0.5));
    const bool rtl = m_document.rightToLeft;
    // The page number goes to the trailing side and the print date to the leading side of the same
    // area.
    if (footer.pageNumbers)
        paintText(painter, area, ReportDocument::pageText(pageIndex + 1, layout.pageCount()),
                  absolute(Qt::AlignTrailing, rtl), false, kCellPaddingMm);
    if (!footer.printDate.isEmpty())
        paintText(painter, area, ReportPairs::pair(QStringLiteral("تاریخ چاپ"), footer.printDate),
                  absolute(Qt::AlignLeading, rtl), false, kCellPaddingMm);
}

void ReportRenderer::paintText(QPainter &painter, const QRectF &cell, const QString &text,
                               Qt::Alignment alignment, bool numeric, qreal paddingMm,
                               int maxLines) const
{
    const qreal padding = mm(painter.device(), paddingMm);
    const QRectF inner = cell.adjusted(padding, 0, -padding, 0);
    // Figures, and text with no Persian letter in it (telephone numbers, codes), read left to
    // right and break only at their separators; otherwise "0912 345 6789" would come out with
    // its groups reversed, and an amount could lose digits.
    if (numeric || ReportTextFit::isFigure(text)) {
        ReportTextFit::drawFigure(painter, inner, text, alignment);
        return;
    }
    const bool rtl = text.isRightToLeft();
    ReportTextFit::drawWrapped(painter, inner, rtl ? isolateFigures(text) : text, alignment,
                               rtl ? Qt::RightToLeft : Qt::LeftToRight, maxLines);
}
