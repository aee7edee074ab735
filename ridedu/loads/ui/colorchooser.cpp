/*
 * Builds the ColorChooser that opens the colour dialog and treats an invalid result, which a
 * cancel gives, as no colour.
 */
#include "colorchooser.h"

#include <QColorDialog>

ColorChooser colorDialogChooser()
{
    return [](const QColor &initial, QWidget *parent) -> std::optional<QColor> {
        const QColor color = QColorDialog::getColor(initial, parent);
        if (!color.isValid())
            return std::nullopt;
        return color;
    };
}
