/*
 * Measures and draws report cell text in two ways. Figures such as amounts, dates and codes break
 * only after a separator and are drawn left to right. Free text wraps at word boundaries and, past
 * a line limit, ends in an ellipsis that never sits beside a figure. The measuring functions use
 * the same font, device and break rules as the drawing ones, so widths the layout computes match
 * what is painted. drawWrapped and drawFigure centre their lines vertically in the given
 * rectangle.
 */
#include "reporttextfit.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRectF>
#include <QTextLayout>
#include <QTextOption>

namespace ReportTextFit
{

namespace
{
// The break character stays at the end of the earlier piece, so "12/05" splits as "12/" and "05".
bool isBreakAfter(QChar c)
{
    return c == QLatin1Char(',') || c == QLatin1Char('/') || c == QLatin1Char(' ') ||
           c == QChar(0x066C);
}

QTextOption wrapOption(Qt::Alignment alignment, Qt::LayoutDirection direction)
{
    QTextOption option(alignment);
    option.setTextDirection(direction);
    // A word wider than the line is split mid-word rather than running past the cell.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

struct Line {
    int start;
    int length;
};

// Lines are returned as offsets into text, so callers can cut the same string with mid.
QList<Line> wrap(const QString &text, const QFont &font, qreal width, const QPaintDevice *device,
                 const QTextOption &option)
{
    QTextLayout layout(text, font, device);
    layout.setTextOption(option);
    QList<Line> lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines.append({line.textStart(), line.textLength()});
    }
    layout.endLayout();
    return lines;
}
bool isFigurePart(QChar c)
{
    // Digits, these separators, and the left-to-right mark and isolates that wrap figures all
    // count as one figure.
    static const QString separators = QStringLiteral(",./:-\u066B\u066C\u200E\u2066\u2069");
    return c.isDigit() || separators.contains(c);
}

// Free text cut with an ellipsis, where a number at the cut goes with the rest: "چك 10…" would
// read as a cheque numbered 10.
QString elided(const QString &text, const QFontMetricsF &metrics, qreal width)
{
    QString cut = metrics.elidedText(text, Qt::ElideRight, width);
    // Qt keeps the isolates of the figures it dropped after its ellipsis.
    while (!cut.isEmpty() && (cut.back() == QChar(0x2066) || cut.back() == QChar(0x2069) ||
                              cut.back() == QChar(0x200E)))
        cut.chop(1);
    // Qt writes three dots when the font has no ellipsis of its own.
    const QString ellipsis =
        cut.endsWith(QChar(0x2026)) ? QString(QChar(0x2026)) : QStringLiteral("...");
    const qsizetype mark = cut.size() - ellipsis.size();
    // Qt's own cut is used when nothing was cut, the ellipsis is not recognised, or the cut point
    // lies beyond the text.
    if (cut == text || !cut.endsWith(ellipsis) || mark >= text.size())
        return metrics.elidedText(text, Qt::ElideRight, width);
    // No figure touches the ellipsis: a cut one, or a whole one beside it, would read as a
    // number with digits missing.
    qsizetype keep = mark;
    // Example: "چك 1024 …" drops the space, then walks back over "1024" and sets digits, leaving
    // "چك…".
    while (keep > 0 && cut.at(keep - 1).isSpace())
        --keep;
    const qsizetype words = keep;
    bool digits = false;
    while (keep > 0 && isFigurePart(cut.at(keep - 1))) {
        digits = digits || cut.at(keep - 1).isDigit();
        --keep;
    }
    // Without a digit, only trailing spaces go: a lone "/" before the ellipsis stays.
    QString head = cut.left(digits ? keep : words).trimmed();
    // A figure isolated left to right was opened before the cut: close it.
    for (qsizetype open = head.count(QChar(0x2066)) - head.count(QChar(0x2069)); open > 0; --open)
        head += QChar(0x2069);
    return head + ellipsis;
}
} // namespace

// Empty text has no letters, so it counts as a figure.
bool isFigure(const QString &text)
{
    for (const QChar c : text)
        if (c.isLetter())
            return false;
    return true;
}

QStringList figureLines(const QString &text, const QFont &font, qreal width,
                        const QPaintDevice *device)
{
    const QFontMetricsF metrics(font, const_cast<QPaintDevice *>(device));
    // Text that fits is returned as one line, unsplit.
    if (metrics.horizontalAdvance(text) <= width)
        return {text};
    QStringList pieces;
    QString piece;
    for (const QChar c : text) {
        piece += c;
        if (isBreakAfter(c)) {
            pieces << piece;
            piece.clear();
        }
    }
    if (!piece.isEmpty())
        pieces << piece;
    QStringList lines;
    QString line;
    for (const QString &p : std::as_const(pieces)) {
        // Greedy packing: a piece wider than the width still gets a line of its own and overflows.
        if (!line.isEmpty() && metrics.horizontalAdvance(line + p) > width) {
            lines << line;
            line.clear();
        }
        line += p;
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

// Example: "12/05/2024" tries "12/" against "05/2024" and "12/05/" against "2024", keeping the
// smaller maximum.
qreal twoLineWidth(const QString &text, const QFont &font, const QPaintDevice *device)
{
    const QFontMetricsF metrics(font, const_cast<QPaintDevice *>(device));
    qreal best = metrics.horizontalAdvance(text);
    // Stopping before the last character means no split leaves an empty second line.
    for (int i = 0; i + 1 < text.size(); ++i)
        if (isBreakAfter(text.at(i)))
            best = qMin(best, qMax(metrics.horizontalAdvance(text.left(i + 1)),
                                   metrics.horizontalAdvance(text.mid(i + 1))));
    // A hair more, so that the measured split is the one figureLines finds.
    return best + 1;
}

qreal widestWord(const QString &text, const QFont &font, const QPaintDevice *device)
{
    const QFontMetricsF metrics(font, const_cast<QPaintDevice *>(device));
    qreal widest = 0;
    // Only spaces separate words, so a slash-joined title counts as one word.
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        widest = qMax(widest, metrics.horizontalAdvance(word));
    return widest;
}

int wrappedLineCount(const QString &text, const QFont &font, qreal width,
                     const QPaintDevice *device, Qt::LayoutDirection direction)
{
    // Empty text still takes one line, so its row keeps a line's height.
    if (text.isEmpty())
        return 1;
    return qMax(1, int(wrap(text, font, width, device, wrapOption(Qt::AlignLeft, direction)).size()));
}

void drawWrapped(QPainter &painter, const QRectF &rect, const QString &text,
                 Qt::Alignment alignment, Qt::LayoutDirection direction, int maxLines)
{
    const QFont font = painter.font();
    const QPaintDevice *device = painter.device();
    const QTextOption option = wrapOption(alignment, direction);
    QString shown = text;
    QList<Line> lines = wrap(shown, font, rect.width(), device, option);
    // A maxLines of zero or less means no limit.
    if (maxLines > 0 && lines.size() > maxLines) {
        // Free text only: the last line that fits says, with its ellipsis, that more was typed.
        const Line last = lines.at(maxLines - 1);
        const QFontMetricsF metrics(font, painter.device());
        // Lines before the last kept one stay whole; everything from its start is elided to one
        // width.
        shown = text.left(last.start) + elided(text.mid(last.start), metrics, rect.width());
        // The elided text can wrap differently, so it is laid out again and any surplus lines
        // dropped.
        lines = wrap(shown, font, rect.width(), device, option);
        while (lines.size() > maxLines)
            lines.removeLast();
    }
    const qreal lineHeight = QFontMetricsF(font, painter.device()).height();
    // With more lines than the cell holds, y starts above its top and the text overflows both
    // edges evenly.
    qreal y = rect.top() + (rect.height() - lineHeight * lines.size()) / 2;
    QTextOption single(alignment);
    single.setTextDirection(direction);
    single.setWrapMode(QTextOption::NoWrap);
    for (const Line &line : std::as_const(lines)) {
        painter.drawText(QRectF(rect.left(), y, rect.width(), lineHeight),
                         shown.mid(line.start, line.length).trimmed(), single);
        y += lineHeight;
    }
}

void drawFigure(QPainter &painter, const QRectF &rect, const QString &text,
                Qt::Alignment alignment)
{
    const QStringList lines = figureLines(text, painter.font(), rect.width(), painter.device());
    const qreal lineHeight = QFontMetricsF(painter.font(), painter.device()).height();
    qreal y = rect.top() + (rect.height() - lineHeight * lines.size()) / 2;
    QTextOption option(alignment | Qt::AlignVCenter);
    // Left to right even in a right-to-left report, so digits and separators keep their order.
    option.setTextDirection(Qt::LeftToRight);
    option.setWrapMode(QTextOption::NoWrap);
    for (const QString &line : lines) {
        painter.drawText(QRectF(rect.left(), y, rect.width(), lineHeight), line, option);
        y += lineHeight;
    }
}

} // namespace ReportTextFit
