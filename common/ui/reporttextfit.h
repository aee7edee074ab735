#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <Qt>

class QPaintDevice;
class QPainter;
class QRectF;

// How printed text is broken into lines so that nothing a reader must read whole is ever cut:
// figures, dates and codes break only at their separators; free text wraps at words and only
// its last allowed line may end in an ellipsis.
namespace ReportTextFit
{
// A cell with no letter in it (an amount, a date, a code, a telephone number) is a figure.
bool isFigure(const QString &text);

// The figure as lines no wider than width, broken after "," "/" or a space; one line when it
// fits. A piece with no separator that is still too wide stays whole on its line.
QStringList figureLines(const QString &text, const QFont &font, qreal width,
                        const QPaintDevice *device);

// The narrowest width at which figureLines gives at most two lines.
qreal twoLineWidth(const QString &text, const QFont &font, const QPaintDevice *device);

// The width of the widest word, so a title wrapped at words never cuts one.
qreal widestWord(const QString &text, const QFont &font, const QPaintDevice *device);

// How many lines the text takes wrapped at words (or inside a word wider than the width).
int wrappedLineCount(const QString &text, const QFont &font, qreal width,
                     const QPaintDevice *device, Qt::LayoutDirection direction);

// Draws the text wrapped into the rectangle, centred vertically; at most maxLines lines (0 for
// no limit), the last of them elided when the text runs on.
void drawWrapped(QPainter &painter, const QRectF &rect, const QString &text,
                 Qt::Alignment alignment, Qt::LayoutDirection direction, int maxLines);

// Draws a figure's lines (see figureLines) one under another, centred vertically.
void drawFigure(QPainter &painter, const QRectF &rect, const QString &text,
                Qt::Alignment alignment);
} // namespace ReportTextFit
