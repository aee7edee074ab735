#pragma once

#include <QString>

// The text of a PDF as a reader would copy it, page after page, through poppler's pdftotext.
// Bidirectional marks are dropped and no-break spaces become spaces, so a test can look for
// an amount or a caption as it is typed.
namespace PdfText
{
// Empty with *error set when the tool is missing or the file cannot be read.
QString extract(const QString &pdfPath, QString *error = nullptr);
// Every amount-like run of the text that ends in an ellipsis or starts after one ("1,234,…").
QStringList cutFigures(const QString &text);
} // namespace PdfText
