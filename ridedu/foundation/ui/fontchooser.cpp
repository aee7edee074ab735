/*
 * Wraps the standard font dialog as a FontChooser, turning a cancelled dialog into an empty
 * result.
 */
#include "fontchooser.h"

#include <QFontDialog>

FontChooser fontDialogChooser()
{
    return [](const QFont &initial, QWidget *parent) -> std::optional<QFont> {
        bool ok = false;
        const QFont font = QFontDialog::getFont(&ok, initial, parent);
        if (!ok)
            return std::nullopt;
        return font;
    };
}
