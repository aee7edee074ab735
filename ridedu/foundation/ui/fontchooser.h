#pragma once

#include <QFont>
#include <functional>
#include <optional>

class QWidget;

// Asks the clerk for a font, preset to the one in use; nothing when the dialog was cancelled.
// Windows hold one of these so that tests can answer in place of the font dialog.
using FontChooser = std::function<std::optional<QFont>(const QFont &initial, QWidget *parent)>;

FontChooser fontDialogChooser();
