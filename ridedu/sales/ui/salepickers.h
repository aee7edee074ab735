#pragma once

#include "windowcontext.h"

#include <QString>
#include <QVariant>
#include <utility>

class QWidget;

// The persons and produce pickers as the sales grids open them: code and name of the choice,
// or a null code when nothing was chosen.
namespace SalePickers
{
std::pair<QVariant, QString> buyer(const WindowContext &context, QWidget *parent);
std::pair<QVariant, QString> produce(const WindowContext &context, const QString &typed,
                                     QWidget *parent);
} // namespace SalePickers
