/*
 * Decides what leaving each cell of a receipt-list or payment-list row does. leave() dispatches on
 * the field name to one handler per cell. Each handler reads and writes the current row through
 * RowSet, may warn through Prompter, query the Person or Hesab table, or call one of the optional
 * pickers, and returns a Step that tells the window where the cursor goes. The side fixed at
 * construction chooses the amount field, the CashEntryCells grid, and which kinds need a bank or
 * lead to spending a cheque. Spending a cheque also records that cheque's Auto in CashListRules.
 */
#include "cashlistcells.h"

#include "cashdesktext.h"
#include "cashlistrules.h"
#include "chequespending.h"
#include "prompter.h"
#include "rowset.h"
#include "sqlexec.h"
#include "vocabulary.h"
#include "workingdates.h"

#include <QSqlQuery>

namespace
{
namespace T = Vocab::TypePar;
const QString kTypePar = QStringLiteral("TypePar");
const QString kNoPerson = QStringLiteral("NoPerson");
const QString kNamePerson = QStringLiteral("NamePerson");
const QString kComment = QStringLiteral("Comment");
const QString kHesabNo = QStringLiteral("HesabNo");
const QString kTypeBank = QStringLiteral("TypeBank");
const QString kNameBank = QStringLiteral("NameBank");
const QString kCheckNo = QStringLiteral("CheckNo");
const QString kDateT = QStringLiteral("DateT");
// Every branch name written by this class is cut to this many characters, whether it comes from
// the bank picker or from the Hesab table.
const int kBranchWidth = 15; // ParDar.NameBank; an account's branch may be longer

using Step = CashListCells::Step;

// Small Step builders. onward() is a default-constructed Step, whose kind is Onward.
Step skip(int columns)
{
    return {Step::Skip, columns, {}};
}
Step toField(const QString &field)
{
    return {Step::ToField, 0, field};
}
Step onward()
{
    return {};
}
Step back()
{
    return {Step::Back, 0, {}};
}
} // namespace

CashListCells::CashListCells(RowSet *rows, CashLists::Side side, CashListRules *rules,
                             Prompter &prompter, std::function<QString()> workingDate,
                             Pickers pickers)
    : m_rows(rows), m_side(side), m_rules(rules), m_prompter(prompter),
      m_workingDate(std::move(workingDate)), m_pickers(std::move(pickers))
{
}

// Receipts keep their amount in Bes and payments in Bed, so leave() compares against this value
// rather than against a fixed name.
QString CashListCells::amountField() const
{
    return receipts() ? QStringLiteral("Bes") : QStringLiteral("Bed");
}

CashEntryCells::Grid CashListCells::grid() const
{
    return receipts() ? CashEntryCells::Grid::ReceiptList : CashEntryCells::Grid::PaymentList;
}

// A field with no handler, including the other side's amount field, just moves on.
CashListCells::Step CashListCells::leave(const QString &field)
{
    if (field == QLatin1String("Datec") || field == kDateT || field == QLatin1String("DateCheck"))
        return leaveDate(field);
    if (field == kTypeBank)
        return leaveBank();
    if (field == kTypePar)
        return leaveKind();
    if (field == kNoPerson)
        return leavePerson();
    if (field == kNamePerson)
        return leaveName();
    if (field == amountField())
        return leaveAmount();
    if (field == kHesabNo)
        return leaveAccount();
    if (field == kComment)
        return leaveComment();
    return onward();
}

// Warns, empties the refused cell and sends the cursor back to it.
CashListCells::Step CashListCells::refuse(const QString &field, const QString &message)
{
    m_prompter.warn(message);
    m_rows->setValue(field, QVariant());
    return back();
}

// An empty date takes the working date before it is checked. Any CheckDate result other than 4
// empties the cell and sends the cursor back.
CashListCells::Step CashListCells::leaveDate(const QString &field)
{
    if (isEmptyDate(m_rows->text(field)))
        m_rows->setValue(field, m_workingDate());
    if (CheckDate(m_rows->text(field), m_prompter) != 4) {
        m_rows->setValue(field, QVariant());
        return back();
    }
    // The payment list's settlement date is followed by the columns only "ستون برگشت" reaches.
    if (field == kDateT && !receipts())
        return skip(2);
    return onward();
}

// The bank picker opens only when the bank cell is empty, the row's kind needs a bank on this side
// and a picker was supplied. If nothing is chosen in it, the cell stays empty and the cursor still
// moves on.
CashListCells::Step CashListCells::leaveBank()
{
    const QString kind = m_rows->text(kTypePar).trimmed();
    const bool needsBank = receipts() ? kind == T::ChequeReceipt || kind == T::TransferReceipt
                                      : kind == T::ChequePayment || kind == T::TransferPayment;
    if (!m_rows->text(kTypeBank).trimmed().isEmpty() || !needsBank || !m_pickers.bank)
        return onward();
    if (const std::optional<Bank> chosen = m_pickers.bank()) {
        m_rows->setValue(kTypeBank, chosen->bank);
        m_rows->setValue(kNameBank, chosen->branch.left(kBranchWidth));
    }
    return onward();
}

// A typed kind is judged at once. An empty cell asks the kind picker, and a missing picker or no
// choice sends the cursor back.
CashListCells::Step CashListCells::leaveKind()
{
    const QString typed = m_rows->text(kTypePar).trimmed();
    if (!typed.isEmpty())
        return takeKind(typed);
    const std::optional<QString> chosen = m_pickers.kind ? m_pickers.kind() : std::nullopt;
    if (!chosen)
        return back();
    return takeKind(*chosen);
}

// Pick and Keep leave the row untouched. Only Chosen writes the kind and goes on to the comment
// and cheque steps.
CashListCells::Step CashListCells::takeKind(const QString &typed)
{
    using O = CashEntryCells::KindCell::Outcome;
    const CashEntryCells::KindCell cell = CashEntryCells::leaveKind(grid(), typed);
    switch (cell.outcome) {
    case O::Pick:
    case O::Keep:
        return onward();
    case O::InvalidValue:
        return refuse(kTypePar, CashDeskText::InvalidValue);
    case O::InvalidKind:
        return refuse(kTypePar, receipts() ? CashDeskText::InvalidReceiptKind
                                           : CashDeskText::InvalidPaymentKind);
    case O::Chosen:
        break;
    }
    m_rows->setValue(kTypePar, cell.kind);
    if (!cell.commentPrefix.isEmpty())
        m_rows->setValue(kComment, (cell.commentPrefix + m_rows->text(kComment)).left(50));
    // A cheque is picked only for a new row on the payment list. Changing the kind of a row that
    // already exists never asks for one.
    if (!receipts() && cell.kind == T::ChequeSpent && m_rows->state() == RowSet::State::Insert)
        return spendCheque();
    return onward();
}

CashListCells::Step CashListCells::spendCheque()
{
    // A missing cheque picker or a result of 0 or less empties the kind cell, so the row cannot
    // keep the kind without a cheque.
    const qint64 cheque = m_pickers.cheque ? m_pickers.cheque(Vocab::Dates::None) : 0;
    if (cheque <= 0) {
        m_rows->setValue(kTypePar, QVariant());
        return back();
    }
    // Every field that ChequeSpending supplies for the cheque is copied into the row. The cheque
    // is then recorded, and the cursor jumps to the settlement date.
    const QVariantMap fields = ChequeSpending::paymentFields(m_rows->database(), cheque);
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        m_rows->setValue(it.key(), it.value());
    m_rules->setSpentCheque(cheque);
    return toField(kDateT);
}

CashListCells::Step CashListCells::leavePerson()
{
    // Digits are normalised before the code is parsed, and an empty cell asks the person picker
    // instead.
    const QString typed = normalizeDigits(m_rows->value(kNoPerson).toString().trimmed());
    if (typed.isEmpty()) {
        const std::optional<Person> chosen = m_pickers.person ? m_pickers.person() : std::nullopt;
        if (!chosen)
            return back();
        m_rows->setValue(kNoPerson, chosen->code);
        m_rows->setValue(kNamePerson, chosen->name);
        return skip(2);
    }
    bool isNumber = false;
    const int code = typed.toInt(&isNumber);
    // The cash buyer's code is refused on both lists.
    if (isNumber && code == Vocab::Code::CashBuyer)
        return refuse(kNoPerson, CashDeskText::CashBuyerRefused);
    // On the payment list only, the freight person is taken without a lookup, with a fixed name,
    // and the step is skip(1) rather than skip(2).
    if (!receipts() && isNumber && code == Vocab::Code::LoadFreightPerson) {
        m_rows->setValue(kNoPerson, code);
        m_rows->setValue(kNamePerson, CashDeskText::FreightPersonName);
        return skip(1);
    }
    QSqlQuery q =
        SqlExec(m_rows->database())
            .select(QStringLiteral("Select NameFamily From Person Where NoPerson = ?"), {code});
    // A code that is not a number, or that has no Person row, warns with InvalidCodeList, empties
    // the code cell and sends the cursor back.
    if (!isNumber || !q.next()) {
        m_prompter.show({Prompter::Icon::Warning, Prompter::defaultTitle(),
                         CashDeskText::InvalidCodeList, Prompter::Ok, Prompter::Ok});
        m_rows->setValue(kNoPerson, QVariant());
        return back();
    }
    m_rows->setValue(kNoPerson, code);
    m_rows->setValue(kNamePerson, q.value(0).toString().trimmed());
    return skip(2);
}

CashListCells::Step CashListCells::leaveName()
{
    // The person picker opens only for an empty name cell. The cursor moves on whether or not
    // anyone is chosen.
    if (!m_rows->text(kNamePerson).trimmed().isEmpty() || !m_pickers.person)
        return onward();
    if (const std::optional<Person> chosen = m_pickers.person()) {
        m_rows->setValue(kNoPerson, chosen->code);
        m_rows->setValue(kNamePerson, chosen->name);
    }
    return onward();
}

// A zero amount decides nothing. Otherwise the kind decides the next step: cash and sundry rows
// complete at once on either list, a spent cheque jumps to its settlement date, and an own cheque
// with no number gets the next one.
CashListCells::Step CashListCells::leaveAmount()
{
    if (m_rows->money(amountField()).isZero())
        return onward();
    const QString kind = m_rows->text(kTypePar).trimmed();
    if (receipts())
        return kind == T::CashReceipt || kind == T::Sundry ? Step{Step::Complete, 0, {}} : onward();
    if (kind == T::ChequeSpent)
        return toField(kDateT);
    if (kind == T::CashPayment || kind == T::Sundry)
        return {Step::Complete, 0, {}};
    if (kind == T::ChequePayment && m_rows->text(kCheckNo).trimmed().isEmpty()) {
        // A latest number that is not all digits leaves the cell as it was.
        if (const std::optional<QString> next =
                CashEntryCells::nextOwnChequeNumber(m_rows->database(), grid()))
            m_rows->setValue(kCheckNo, *next);
    }
    return onward();
}

// Fills the bank and branch from the account's Hesab row. An account with no row leaves both cells
// as they were.
void CashListCells::copyAccountBank(int account)
{
    QSqlQuery q =
        SqlExec(m_rows->database())
            .select(QStringLiteral("Select NameBank, NameSh From Hesab Where HesabNo = ?"),
                    {account});
    if (!q.next())
        return;
    m_rows->setValue(kTypeBank, q.value(0).toString().trimmed());
    m_rows->setValue(kNameBank, q.value(1).toString().trimmed().left(kBranchWidth));
}

CashListCells::Step CashListCells::leaveAccount()
{
    const QString typed = normalizeDigits(m_rows->value(kHesabNo).toString().trimmed());
    // A passed-on cheque keeps the bank and branch it was drawn on.
    const bool copyBank = !receipts() && m_rows->text(kTypePar).trimmed() != T::ChequeSpent;
    if (typed.isEmpty()) {
        const std::optional<int> chosen = m_pickers.account ? m_pickers.account() : std::nullopt;
        if (!chosen)
            return back();
        m_rows->setValue(kHesabNo, *chosen);
        if (!receipts())
            copyAccountBank(*chosen);
        return onward();
    }
    bool isNumber = false;
    const int account = typed.toInt(&isNumber);
    // An account is known only when the text parses as a number and at least one Hesab row has it.
    const bool known =
        isNumber && SqlExec(m_rows->database())
                            .scalar(QStringLiteral("Select Count(*) From Hesab Where HesabNo = ?"),
                                    {account}, 0)
                            .toInt() > 0;
    if (!known)
        return refuse(kHesabNo, CashDeskText::InvalidCodeList);
    m_rows->setValue(kHesabNo, account);
    if (copyBank)
        copyAccountBank(account);
    return onward();
}

// A recognised shortcut replaces the comment and may set the kind. It may also swap the account
// for the one discountAccount gives for the current account. A positive columnsRight skips that
// many columns further.
CashListCells::Step CashListCells::leaveComment()
{
    const std::optional<CashEntryCells::Shortcut> shortcut =
        CashEntryCells::commentShortcut(grid(), m_rows->text(kComment));
    if (!shortcut)
        return onward();
    m_rows->setValue(kComment, shortcut->comment);
    if (!shortcut->kind.isEmpty())
        m_rows->setValue(kTypePar, shortcut->kind);
    if (shortcut->expenseAccount)
        m_rows->setValue(kHesabNo, CashEntryCells::discountAccount(grid(), m_rows->database(),
                                                                   m_rows->integer(kHesabNo)));
    return shortcut->columnsRight > 0 ? skip(shortcut->columnsRight) : onward();
}
