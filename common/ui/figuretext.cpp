#include "figuretext.h"

#include "money.h"

#include <QFontMetrics>

namespace FigureText
{

bool isFigure(const QString &text)
{
    bool any = false;
    for (const QChar c : text) {
        if (c.isLetter())
            return false;
        any = any || !c.isSpace();
    }
    return any;
}

QString shown(const QString &text, const QFontMetrics &metrics, int width)
{
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    if (!isFigure(text))
        return metrics.elidedText(text, Qt::ElideRight, width);
    const int hashes = qMax(1, width / qMax(1, metrics.horizontalAdvance(QLatin1Char('#'))));
    return QString(hashes, QLatin1Char('#'));
}

QString widestAmount()
{
    // Eight is the widest digit in most faces; the sign and separators come from the one
    // formatting function, so the room matches what is shown.
    return Money::fromRials(-888888888888888LL).format();
}

} // namespace FigureText
