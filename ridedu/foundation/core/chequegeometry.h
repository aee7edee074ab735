#pragma once

#include <QString>

// Where the six texts of a cheque stand on the printout, in report dots (1/96 inch) on the
// landscape A4 page whose printable width is 1047 dots. The cheque lies against the right edge
// of that width; a text's distances are kept in whole millimetres in `CheckPrint`.
namespace ChequeGeometry
{

constexpr int kPrintableWidth = 1047;

enum Text { DateNumber, DateFarsi, CostFarsi, Comment, CostNumber, CostPerferaj, TextCount };

// "DateNumber" ..., the stem of the text's two columns.
QString name(Text text);
QString horizontalField(Text text); // "L" + name
QString topField(Text text);        // "T" + name
// The date and the words are measured from the cheque's right edge, the amounts from its left.
bool measuredFromLeft(Text text);

// Millimetres to dots at 3.85 dots a millimetre, halves to the even neighbour.
int dots(int millimetres);

// Page x of the cheque's left edge.
int chequeLeft(int widthMm);
// Page x of a text's left end; its printed width matters only for right-measured texts.
int textLeft(Text text, int horizontalMm, int chequeWidthMm, int textWidthDots);
// Distance of a text's top below the cheque's top edge.
int textTop(int topMm);

} // namespace ChequeGeometry
