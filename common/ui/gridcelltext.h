#pragma once

#include <QString>

// Messages of the grid cell editors.
namespace GridCellText
{
inline const QString PasteNotNumber = QStringLiteral("!در اين ستون فقط عدد وارد كنيد");
inline const QString NoNegative = QStringLiteral("!در اين ستون عدد منفي وارد نمي شود");
} // namespace GridCellText
