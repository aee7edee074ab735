#pragma once

#include <QString>

class QFontMetrics;

// Amounts, dates, numbers and codes shown in a narrow place: cut, "1,304,645,..." reads as
// another amount, so such a text is shown whole or not at all. Only free text (names,
// comments) may be shortened with an ellipsis.
namespace FigureText
{
// A text with no letter in it: a figure, a date, a code. Empty text is none.
bool isFigure(const QString &text);
// What fits in width pixels: the text itself when it fits; a figure that does not is drawn as
// a row of '#' (it reads as "too wide", never as a smaller number); free text is elided at its end.
QString shown(const QString &text, const QFontMetrics &metrics, int width);
// The widest amount the booth keeps: fifteen digits with their separators and a sign.
QString widestAmount();
} // namespace FigureText
