/*
 * Implements CashPageWindow's rules for leaving a cell. leaveCell dispatches on the field just
 * left to a handler that may rewrite values in that row, and returns a Move (default, Stay, or a
 * Column with a target). Reading the typed comment, kind and bank text is done by CashEntryCells
 * with the window's grid setup. These handlers apply the outcome, open a picker when a cell is
 * blank or asks for one, and warn through the prompter.
 */
#include "cashpagewindow.h"

#include "boothdata.h"
#include "cashdesktext.h"
#include "prompter.h"
#include "sqlexec.h"
#include "vocabulary.h"
#include "workingdates.h"

// What leaving each cell of a row being typed does; the window moves as the rule says.

namespace
{
const QString kComment = QStringLiteral("Comment");
const QString kTypePar = QStringLiteral("TypePar");
const QString kDateCheck = QStringLiteral("DateCheck");
const QString kTypeBank = QStringLiteral("TypeBank");
const QString kNameBank = QStringLiteral("NameBank");
const QString kHesabNo = QStringLiteral("HesabNo");
const int kBranchLength = 15; // ParDar.NameBank
} // namespace

// The amount field is whichever field m_setup names. Any field without a rule returns a default
// Move.
CashPageWindow::Move CashPageWindow::leaveCell(int row, const QString &field)
{
    if (field == kComment)
        return leaveComment(row);
    if (field == kTypePar)
        return leaveKind(row);
    if (field == m_setup.amountField)
        return leaveAmount(row);
    if (field == kDateCheck)
        return leaveChequeDate(row);
    if (field == kHesabNo)
        return leaveAccount(row);
    if (field == kTypeBank)
        return leaveBank(row);
    return {};
}

CashPageWindow::Move CashPageWindow::leaveComment(int row)
{
    // Without a recognised shortcut, the comment stays as typed.
    const auto shortcut = CashEntryCells::commentShortcut(m_setup.grid, m_rows->text(row, kComment));
    if (!shortcut)
        return {};
    m_rows->setValue(row, kComment, shortcut->comment);
    if (!shortcut->kind.isEmpty())
        m_rows->setValue(row, kTypePar, shortcut->kind);
    // For expense shortcuts, the account becomes the discount account derived from the current
    // one, but only when that lookup returns a positive code.
    if (shortcut->expenseAccount) {
        const int account = CashEntryCells::discountAccount(
            m_setup.grid, m_context.booth->db(), m_rows->value(row, kHesabNo).toInt());
        if (account > 0)
            m_rows->setValue(row, kHesabNo, account);
    }
    // The target is counted from the comment column: a comment at column 3 with columnsRight 2
    // goes to column 5.
    return {Move::Column, commentColumn() + shortcut->columnsRight};
}

CashPageWindow::Move CashPageWindow::leaveKind(int row)
{
    using Outcome = CashEntryCells::KindCell::Outcome;
    const CashEntryCells::KindCell cell =
        CashEntryCells::leaveKind(m_setup.grid, m_rows->text(row, kTypePar));
    switch (cell.outcome) {
    case Outcome::Pick: {
        const std::optional<QString> chosen =
            pickers.kind ? pickers.kind(m_setup.pickerKinds) : std::nullopt;
        if (!chosen)
            return {Move::Column, columnOf(kTypePar) - 1};
        m_rows->setValue(row, kTypePar, *chosen);
        return kindTaken(row);
    }
    case Outcome::InvalidValue:
        m_context.prompter->warn(CashDeskText::InvalidValue);
        // An invalid entry is warned about and cleared, so the user retypes it in place.
        m_rows->setValue(row, kTypePar, QVariant());
        return {Move::Stay};
    case Outcome::InvalidKind:
        m_context.prompter->warn(m_setup.invalidKind);
        m_rows->setValue(row, kTypePar, QVariant());
        return {Move::Stay};
    case Outcome::Chosen:
        m_rows->setValue(row, kTypePar, cell.kind);
        return kindTaken(row);
    case Outcome::Keep:
        break;
    }
    return {};
}

CashPageWindow::Move CashPageWindow::leaveChequeDate(int row)
{
    // chequeDateLeft runs first, whatever the date holds.
    chequeDateLeft(row);
    const QString date = m_rows->text(row, kDateCheck);
    // A blank or empty-pattern date passes. A typed date is kept only when CheckDate returns 4;
    // otherwise it is cleared.
    if (date.isEmpty() || isEmptyDate(date) || CheckDate(date, *m_context.prompter) == 4)
        return {};
    m_rows->setValue(row, kDateCheck, QVariant());
    return {Move::Stay};
}

CashPageWindow::Move CashPageWindow::leaveAccount(int row)
{
    // A blank account opens the account picker; a cancel keeps the cursor on the cell.
    if (m_rows->isBlank(row, kHesabNo)) {
        const std::optional<int> chosen = pickers.account ? pickers.account() : std::nullopt;
        if (!chosen)
            return {Move::Stay};
        m_rows->setValue(row, kHesabNo, *chosen);
        accountTaken(row, *chosen);
        return {};
    }
    bool ok = false;
    // Digits are normalised before parsing. Text that doesn't parse counts as not found without
    // any query, since && skips the count.
    const int code = normalizeDigits(m_rows->text(row, kHesabNo)).toInt(&ok);
    const bool found = ok && SqlExec(m_context.booth->db())
                                     .scalar(QStringLiteral("Select Count(*) From Hesab Where HesabNo = ?"),
                                             {code}, 0)
                                     .toInt() > 0;
    if (!found) {
        m_context.prompter->warn(CashDeskText::InvalidAccount);
        return {Move::Stay};
    }
    // The parsed number replaces the typed text.
    m_rows->setValue(row, kHesabNo, code);
    accountTaken(row, code);
    return {};
}

CashPageWindow::Move CashPageWindow::leaveBank(int row)
{
    const QString typed = m_rows->text(row, kTypeBank);
    const CashEntryCells::BankCell cell = CashEntryCells::leaveBank(m_setup.grid, typed);
    if (cell.bank) {
        m_rows->setValue(row, kTypeBank, *cell.bank);
        return {};
    }
    // A number that matches no bank is warned about and cleared.
    if (cell.isNumber) {
        m_context.prompter->warn(CashDeskText::InvalidValue);
        m_rows->setValue(row, kTypeBank, QVariant());
        return {Move::Stay};
    }
    const QString kind = m_rows->text(row, kTypePar);
    const bool needsBank =
        kind == Vocab::TypePar::ChequeReceipt || kind == Vocab::TypePar::TransferReceipt;
    // The bank list opens only for an empty cell, when the setup allows it, the kind is a cheque
    // or transfer receipt, and a picker is set.
    if (typed.isEmpty() && m_setup.bankListWhenEmpty && needsBank && pickers.bank) {
        if (const auto chosen = pickers.bank()) {
            m_rows->setValue(row, kTypeBank, chosen->first.trimmed());
            // The branch is trimmed and then cut to kBranchLength, so a 20-character branch keeps
            // its first 15.
            m_rows->setValue(row, kNameBank, chosen->second.trimmed().left(kBranchLength));
        }
    }
    return {};
}
