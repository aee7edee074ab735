/*
 * Turns the whole-millimetre distances kept for each cheque text into report dots, rounding half
 * to even. The cheque sits flush against the right end of the printable width. A text is placed
 * either from the cheque's left edge or back from its right edge. name supplies the column stems
 * that the two field helpers prefix.
 */
#include "chequegeometry.h"

#include <QStringList>

namespace ChequeGeometry
{

QString name(Text text)
{
    static const QStringList names = {
        QStringLiteral("DateNumber"), QStringLiteral("DateFarsi"),  QStringLiteral("CostFarsi"),
        QStringLiteral("Comment"),    QStringLiteral("CostNumber"), QStringLiteral("CostPerferaj"),
    };
    // QStringList::value gives an empty string for TextCount or any index outside the six names.
    return names.value(text);
}

QString horizontalField(Text text)
{
    return QLatin1Char('L') + name(text);
}
QString topField(Text text)
{
    return QLatin1Char('T') + name(text);
}

bool measuredFromLeft(Text text)
{
    return text == CostNumber || text == CostPerferaj;
}

int dots(int millimetres)
{
    // In hundredths of a dot, so that 10 mm (38.5 dots) rounds exactly, to 38.
    const qint64 hundredths = qint64(millimetres) * 385;
    qint64 whole = hundredths / 100;
    qint64 rest = hundredths % 100;
    // Integer division truncates toward zero, so a negative remainder is moved down one: -10 mm is
    // -3850, whole -38 and rest -50, which becomes -39 and 50 and then rounds to even at -38.
    if (rest < 0) {
        --whole;
        rest += 100;
    }
    // 10 mm: 3850 hundredths, whole 38, rest 50, 38 is even, so 38. 11 mm: 4235, rest 35, so 42.
    if (rest > 50 || (rest == 50 && (whole % 2) != 0))
        ++whole;
    return int(whole);
}

int chequeLeft(int widthMm)
{
    return kPrintableWidth - dots(widthMm);
}

int textLeft(Text text, int horizontalMm, int chequeWidthMm, int textWidthDots)
{
    if (measuredFromLeft(text))
        return dots(horizontalMm) - dots(chequeWidthMm) + kPrintableWidth;
    // The distance runs from the right end of the printable width to the text's right end, so the
    // text's width is taken off to get its left end.
    return kPrintableWidth - dots(horizontalMm) - textWidthDots;
}

int textTop(int topMm)
{
    return dots(topMm);
}

} // namespace ChequeGeometry
