/*
 * Gives a page window its picker dialogs as functions that open a dialog and return the choice.
 * Each function keeps its own dialog in a QPointer, so the dialog is made on the first call and
 * reused after that; if the dialog has been destroyed, the pointer goes null and the next call
 * makes a new one. Every call creates a GiveBackActivation before it opens the dialog. That object
 * hands window activation back to the page when the call returns.
 */
#include "cashpagepickers.h"

#include "accountswindow.h"
#include "banklistpicker.h"
#include "boothdata.h"
#include "chequepicker.h"
#include "personswindow.h"
#include "rowset.h"

#include <QPointer>

namespace
{
// The page window stays open beside the main window, so the activation a picker takes with it
// must come back to the page, or the page's own keys (F2 above all) would go elsewhere.
struct GiveBackActivation {
    // The window that gets activation back. It can be null; the destructor then does nothing, and
    // it also does nothing when the page is hidden.
    QWidget *page;
    ~GiveBackActivation()
    {
        if (page && page->isVisible()) {
            page->raise();
            page->activateWindow();
        }
    }
};
} // namespace

CashPagePickers CashPagePickers::windows(const WindowContext &context, QWidget *parent)
{
    CashPagePickers p;
    p.person = [context, parent, window = QPointer<PersonsWindow>()]() mutable
        -> std::optional<int> {
        if (!window)
            window = new PersonsWindow(context, parent);
        // This is a local, so its destructor runs after the return value below has been read. The
        // page is raised only after the choice has been taken.
        GiveBackActivation back{parent};
        // Picker mode is switched back to normal whether or not the user picked, so later normal
        // use of the shared persons window is unaffected.
        window->setMode(PersonsWindow::PickerMode);
        window->openNameSearch();
        const bool picked = window->exec() == PersonsWindow::Picked;
        window->setMode(PersonsWindow::NormalMode);
        if (!picked)
            return std::nullopt;
        // The chosen person is read from the current record of the booth's persons row set, not
        // from the window.
        return context.booth->persons->value(QStringLiteral("NoPerson")).toInt();
    };
    p.account = [context, parent, window = QPointer<AccountsWindow>()]() mutable
        -> std::optional<int> {
        if (!window)
            window = new AccountsWindow(context, parent);
        GiveBackActivation back{parent};
        window->setTag(0);
        if (window->exec() != AccountsWindow::Picked)
            return std::nullopt;
        return context.booth->accounts->value(QStringLiteral("HesabNo")).toInt();
    };
    // The list of kinds on offer is set again on every call, so a reused dialog never keeps the
    // previous caller's list.
    p.kind = [parent, window = QPointer<LedgerKindPicker>()](
                 const QList<LedgerKindPicker::Kind> &kinds) mutable -> std::optional<QString> {
        if (!window)
            window = new LedgerKindPicker(parent);
        GiveBackActivation back{parent};
        window->showOnly(kinds);
        if (window->exec() != QDialog::Accepted)
            return std::nullopt;
        return window->chosenText();
    };
    p.bank = [context, parent, window = QPointer<BankListPicker>()]() mutable
        -> std::optional<QPair<QString, QString>> {
        if (!window)
            window = new BankListPicker(context, parent);
        GiveBackActivation back{parent};
        window->prepare(BankListPicker::Show::Banks);
        if (window->exec() != BankListPicker::Picked)
            return std::nullopt;
        return qMakePair(window->currentBank(), window->currentBranch());
    };
    p.cheque = [context, parent, window = QPointer<ChequePicker>()](
                   const QString &dueBy, const QSet<qint64> &taken) mutable -> qint64 {
        if (!window)
            window = new ChequePicker(context, parent);
        GiveBackActivation back{parent};
        // The window's own result is passed straight through; no picker-mode result is checked
        // here.
        return window->pick(dueBy, taken);
    };
    return p;
}
