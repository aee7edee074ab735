#include "reportrenderer.h"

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
constexpr qreal kLinePaddingMm = 0.6; // added to the font's own line height
constexpr qreal kGridWidthMm = 0.2;
constexpr qreal kBandGapMm = 2.0;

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
    static const QRegularExpression figures(QStringLiteral(
        "[0-9\\x{06F0}-\\x{06F9}\\x{0660}-\\x{0669}]+"
        "(?:[ \\-/.,:\\x{066B}\\x{066C}][0-9\\x{06F0}-\\x{06F9}\\x{0660}-\\x{0669}]+)*"));
    QString result;
    qsizetype done = 0;
    for (auto it = figures.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        result += QStringView(text).mid(done, match.capturedStart() - done);
        result += QChar(0x2066) + match.captured() + QChar(0x2069);
        done = match.capturedEnd();
    }
    result += QStringView(text).mid(done);
    return result;
}
} // namespace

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

QString ReportRenderer::fontFamily(const QString &wanted)
{
    if (!wanted.isEmpty() && QFontDatabase::families().contains(wanted, Qt::CaseInsensitive))
        return wanted;
    return QGuiApplication::font().family();
}

ReportRenderer::Fonts ReportRenderer::fonts() const
{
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

QFont ReportRenderer::cellFont(int column, bool bold) const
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
    QFont font(wanted.family == m_document.font.family ? m_family : fontFamily(wanted.family));
    font.setPointSizeF(wanted.pointSize > 0 ? wanted.pointSize : 10);
    font.setBold(wanted.bold || bold);
    return font;
}

qreal ReportRenderer::mm(const QPaintDevice *device, qreal millimetres) const
{
    return millimetres * device->logicalDpiY() / 25.4;
}

qreal ReportRenderer::titleHeight(QPaintDevice *device) const
{
    const ReportDocument::TitleBand &band = m_document.titleBand;
    if (band.isEmpty())
        return 0;
    const Fonts f = fonts();
    qreal height = 0;
    for (int i = 0; i < band.heading.size(); ++i)
        height += QFontMetricsF(i == 0 ? f.headingFirst : f.heading, device).height();
    if (!band.title.isEmpty())
        height += QFontMetricsF(f.title, device).height() + mm(device, 1);
    height += band.parameters.size() * QFontMetricsF(f.parameter, device).height();
    return height + mm(device, kBandGapMm);
}

qreal ReportRenderer::lineHeight(QPaintDevice *device) const
{
    // One height for every line keeps columns of figures level across the page.
    qreal text = QFontMetricsF(fonts().columnTitle, device).height();
    for (int c = 0; c < m_document.columns.size(); ++c)
        text = qMax(text, QFontMetricsF(cellFont(c, true), device).height());
    return text + mm(device, kLinePaddingMm);
}

void ReportRenderer::applyPageSetup(QPagedPaintDevice *device) const
{
    const ReportDocument::PageSetup &setup = m_document.page;
    const QPageSize size(setup.paper == ReportDocument::PaperSize::A5 ? QPageSize::A5
                                                                      : QPageSize::A4);
    const QPageLayout::Orientation orientation =
        setup.orientation == ReportDocument::Orientation::Landscape ? QPageLayout::Landscape
                                                                    : QPageLayout::Portrait;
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

    const qreal footerHeight = QFontMetricsF(fonts().footer, device).height() + mm(device, 1);
    result.bodyBottom = result.pageHeight - footerHeight;

    const bool rtl = m_document.rightToLeft;
    const int lanes = qMax(1, m_document.lanes);
    const qreal gap = lanes > 1 ? mm(device, 4) : 0;
    result.laneWidth = (result.pageWidth - gap * (lanes - 1)) / lanes;
    result.laneLeft = rtl ? result.pageWidth - result.laneWidth : 0;
    result.laneStep = (rtl ? -1 : 1) * (result.laneWidth + gap);

    qreal totalWidth = 0;
    for (const ReportColumn &column : m_document.columns)
        totalWidth += qMax<qreal>(column.width, 0);
    qreal used = 0;
    for (const ReportColumn &column : m_document.columns) {
        const qreal share = totalWidth > 0 ? qMax<qreal>(column.width, 0) / totalWidth : 0;
        const qreal width = share * result.laneWidth;
        result.columnLeft.append(result.laneLeft + (rtl ? result.laneWidth - used - width : used));
        result.columnWidth.append(width);
        used += width;
    }

    const qreal title = titleHeight(device);
    const qreal line = lineHeight(device);
    const qreal totalsHeight = line;

    ReportPageLayout page;
    qreal y = 0;
    qreal rowsTop = 0;
    int lane = 0;
    auto startLane = [&](int which) {
        lane = which;
        y = rowsTop;
        if (!m_document.columns.isEmpty())
            page.bands.append({ReportBand::Kind::ColumnTitles, -1, y - line, line, lane});
    };
    auto startPage = [&](bool first) {
        page = ReportPageLayout();
        rowsTop = 0;
        if (title > 0 && (first || m_document.titleBand.everyPage)) {
            page.bands.append({ReportBand::Kind::Title, -1, rowsTop, title});
            rowsTop += title;
        }
        if (!m_document.columns.isEmpty())
            rowsTop += line;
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
        qreal needed = line;
        // A group heading never stays alone at the foot of a page.
        if (m_document.rows.at(i).kind == ReportRow::Kind::Group && i + 1 < rowCount)
            needed += line;
        if (y + needed > result.bodyBottom && laneHasContent())
            moveOn();
        page.bands.append({ReportBand::Kind::Row, i, y, line, lane});
        y += line;
    }
    if (m_document.hasTotals()) {
        if (y + totalsHeight > result.bodyBottom && laneHasContent())
            moveOn();
        page.bands.append({ReportBand::Kind::Totals, -1, y, totalsHeight, lane});
    }
    finishPage();
    return result;
}

int ReportRenderer::pageCount(QPagedPaintDevice &device, PageSetup setup) const
{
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
    auto line = [&](const QString &text, const QFont &font, qreal extra) {
        painter.setFont(font);
        const qreal h = QFontMetricsF(font, device).height();
        QTextOption option(Qt::AlignHCenter | Qt::AlignVCenter);
        const bool rtl = text.isRightToLeft();
        option.setTextDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
        option.setWrapMode(QTextOption::NoWrap);
        painter.drawText(QRectF(0, y, layout.pageWidth, h), rtl ? isolateFigures(text) : text,
                         option);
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
    const QFont font = fonts().columnTitle;
    QPen grid(kGrid, mm(painter.device(), kGridWidthMm));
    for (int c = 0; c < m_document.columns.size(); ++c) {
        const QRectF cell(layout.columnLeft.at(c), band.top, layout.columnWidth.at(c), band.height);
        painter.fillRect(cell, kColumnTitleBackground);
        painter.setPen(grid);
        painter.drawRect(cell);
        painter.setPen(Qt::black);
        painter.setFont(font);
        paintText(painter, cell, m_document.columns.at(c).title, Qt::AlignHCenter, false);
    }
}

void ReportRenderer::paintCells(QPainter &painter, const ReportLayout &layout,
                                const ReportBand &band, const ReportRow &row, bool isTotals) const
{
    const QRectF whole(layout.laneLeft, band.top, layout.laneWidth, band.height);
    QColor background = colorOr(row.background, QColor());
    if (!background.isValid() && (isTotals || row.kind == ReportRow::Kind::Summary))
        background = kTotalsBackground;
    if (background.isValid())
        painter.fillRect(whole, background);

    QPen grid(kGrid, mm(painter.device(), kGridWidthMm));
    const int count = m_document.columns.size();
    auto columnRect = [&](int c) {
        return QRectF(layout.columnLeft.at(c), band.top, layout.columnWidth.at(c), band.height);
    };
    for (int c = 0, next = 1; c < count; c = next, next = c + 1) {
        const ReportColumn &column = m_document.columns.at(c);
        const QString text = m_document.formatCell(row.cells.value(c), c);
        // A summary line's text runs on over the empty cells after it (words, signatures).
        if (row.kind == ReportRow::Kind::Summary && !isTotals && !text.isEmpty())
            while (next < count && m_document.formatCell(row.cells.value(next), next).isEmpty())
                ++next;
        const QRectF cell = columnRect(c).united(columnRect(next - 1));
        painter.setPen(grid);
        painter.drawRect(cell);
        if (text.isEmpty())
            continue;
        painter.setPen(colorOr(row.colors.value(c), colorOr(column.color, Qt::black)));
        painter.setFont(cellFont(c, row.bold));
        paintText(painter, cell, text,
                  absolute(column.effectiveAlignment(), m_document.rightToLeft),
                  isNumeric(column.kind));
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
    painter.setFont(cellFont(-1, true));
    paintText(painter, cell, row.cells.value(0).toString(),
              absolute(Qt::AlignLeading, m_document.rightToLeft), false);
}

void ReportRenderer::paintFooter(QPainter &painter, const ReportLayout &layout,
                                 const ReportBand &band, int pageIndex) const
{
    const ReportDocument::Footer &footer = m_document.footer;
    QPaintDevice *device = painter.device();
    painter.setPen(QPen(kGrid, mm(device, kGridWidthMm)));
    painter.drawLine(QPointF(0, band.top + mm(device, 0.5)),
                     QPointF(layout.pageWidth, band.top + mm(device, 0.5)));
    painter.setPen(Qt::black);
    painter.setFont(fonts().footer);
    const QRectF area(0, band.top + mm(device, 0.5), layout.pageWidth,
                      band.height - mm(device, 0.5));
    const bool rtl = m_document.rightToLeft;
    if (footer.pageNumbers)
        paintText(painter, area, ReportDocument::pageText(pageIndex + 1, layout.pageCount()),
                  absolute(Qt::AlignTrailing, rtl), false);
    if (!footer.printDate.isEmpty())
        paintText(painter, area, QStringLiteral("تاریخ چاپ: ") + footer.printDate,
                  absolute(Qt::AlignLeading, rtl), false);
}

void ReportRenderer::paintText(QPainter &painter, const QRectF &cell, const QString &text,
                               Qt::Alignment alignment, bool numeric) const
{
    const qreal padding = mm(painter.device(), kCellPaddingMm);
    const QRectF inner = cell.adjusted(padding, 0, -padding, 0);
    // Figures, and text with no Persian letter in it (telephone numbers, codes), read left to
    // right; otherwise "0912 345 6789" would come out with its groups reversed.
    const bool rtl = !numeric && text.isRightToLeft();
    QTextOption option(alignment | Qt::AlignVCenter);
    option.setTextDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    option.setWrapMode(QTextOption::NoWrap);
    const QString shown =
        QFontMetricsF(painter.font(), painter.device())
            .elidedText(rtl ? isolateFigures(text) : text, Qt::ElideRight, inner.width());
    painter.drawText(inner, shown, option);
}
