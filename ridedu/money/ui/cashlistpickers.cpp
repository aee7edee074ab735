/*
 * Builds the callbacks the cash list cells call to choose a kind, person, account, bank and
 * branch, or cheque. Each callback opens a modal window and returns the choice, or std::nullopt
 * when the window closes without one. The person and account callbacks read their answer from the
 * booth's shared row sets once the window reports Picked, so they depend on that window leaving
 * the chosen row current.
 */
#include "cashlistpickers.h"

#include "accountswindow.h"
#include "banklistpicker.h"
#include "boothdata.h"
#include "chequepicker.h"
#include "ledgerkindpicker.h"
#include "personswindow.h"
#include "rowset.h"

namespace CashListPickers
{

// kindPicker is called each time a kind is asked for, so the caller decides whether one picker
// window is reused and how it is narrowed.
CashListCells::Pickers windows(const WindowContext &context, QWidget *parent,
                               std::function<LedgerKindPicker *()> kindPicker)
{
    CashListCells::Pickers pickers;
    pickers.kind = [kindPicker]() -> std::optional<QString> {
        LedgerKindPicker *picker = kindPicker();
        if (picker->exec() != QDialog::Accepted)
            return std::nullopt;
        return picker->chosenText();
    };
    pickers.person = [context, parent]() -> std::optional<CashListCells::Person> {
        PersonsWindow persons(context, parent);
        persons.setMode(PersonsWindow::PickerMode);
        persons.selectListFilter(PersonSearch::ListFilter::All);
        persons.openNameSearch();
        const bool picked = persons.exec() == PersonsWindow::Picked;
        // Normal mode is restored whether or not a person was picked, before the result is used.
        persons.setMode(PersonsWindow::NormalMode);
        if (!picked)
            return std::nullopt;
        const RowSet *chosen = context.booth->persons;
        // The code and trimmed family name come from the row the persons window left current in
        // the booth's persons row set.
        return CashListCells::Person{chosen->integer(QStringLiteral("NoPerson")),
                                     chosen->text(QStringLiteral("NameFamily")).trimmed()};
    };
    pickers.account = [context, parent]() -> std::optional<int> {
        AccountsWindow accounts(context, parent);
        accounts.setTag(0);
        if (accounts.exec() != AccountsWindow::Picked)
            return std::nullopt;
        return context.booth->accounts->integer(QStringLiteral("HesabNo"));
    };
    pickers.bank = [context, parent]() -> std::optional<CashListCells::Bank> {
        BankListPicker banks(context, parent);
        banks.prepare(BankListPicker::Show::Banks);
        if (banks.exec() != BankListPicker::Picked)
            return std::nullopt;
        // Bank and branch come from the picker's current selection as it stood when Picked was
        // returned.
        return CashListCells::Bank{banks.currentBank(), banks.currentBranch()};
    };
    pickers.cheque = [context, parent](const QString &dueBy) {
        ChequePicker cheques(context, parent);
        return cheques.pick(dueBy);
    };
    return pickers;
}

} // namespace CashListPickers
