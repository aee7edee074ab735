#pragma once

#include "ledgerkindpicker.h"
#include "windowcontext.h"

#include <QPair>
#include <QSet>
#include <functional>
#include <optional>

class QWidget;

// The pickers a page window opens from its cells and boxes. Each returns the choice, or nothing
// when the user closed it without choosing; tests put prepared answers in their place.
struct CashPagePickers {
    std::function<std::optional<int>()> person;  // the person's code
    std::function<std::optional<int>()> account; // the account's HesabNo
    std::function<std::optional<QString>(const QList<LedgerKindPicker::Kind> &)> kind;
    std::function<std::optional<QPair<QString, QString>>()> bank; // bank name, branch name
    // A received cheque in the box (its Auto), or 0; cheques in `taken` cannot be chosen.
    std::function<qint64(const QString &dueBy, const QSet<qint64> &taken)> cheque;

    // The booth's own picker windows, made on first use as children of `parent`.
    static CashPagePickers windows(const WindowContext &context, QWidget *parent);
};
