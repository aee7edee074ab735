#pragma once

#include <QColor>
#include <functional>
#include <optional>

class QWidget;

// Asks the clerk for a colour, preset to the one in use; nothing when the dialog was cancelled.
// Windows hold one of these so that tests can answer in place of the colour dialog.
using ColorChooser = std::function<std::optional<QColor>(const QColor &initial, QWidget *parent)>;

ColorChooser colorDialogChooser();
