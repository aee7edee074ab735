/*
 * Decides what each receipt and payment grid cell does when it is left, with every rule switching
 * on the grid. leaveKind turns a digit into an entry of kindList, or checks typed text against the
 * kinds the grid lets pass. commentShortcut expands a one-letter comment. leaveBank maps a digit
 * onto bankList. nextChequeNumber and nextOwnChequeNumber propose the next cheque number from the
 * newest ParDar row. Only firstExpenseAccount, discountAccount and nextOwnChequeNumber read the
 * database.
 */
#include "cashentrycells.h"

#include "sqlexec.h"
#include "vocabulary.h"
#include "workingdates.h"

#include <QSqlQuery>

namespace CashEntryCells
{
namespace
{
namespace T = Vocab::TypePar;

// These texts serve both as entries offered in the payment list's picker and as comment prefixes.
// leaveKind matches them exactly.
const QString kInvoiceTotal = QStringLiteral("جمع فاكتور فروش");
const QString kInvoiceRemainder = QStringLiteral("الباقي فاكتور فروش");

bool isPayment(Grid grid) { return grid == Grid::PaymentPage || grid == Grid::PaymentList; }
} // namespace

QStringList kindList(Grid grid)
{
    switch (grid) {
    case Grid::ReceiptPage:
    case Grid::ReceiptList:
        // The empty fourth entry keeps 5 pointing at Sundry. On the receipt page, digit 4 yields
        // an empty kind that fails the final check and becomes InvalidKind.
        return {T::CashReceipt, T::ChequeReceipt, T::TransferReceipt, QString(), T::Sundry};
    case Grid::PaymentPage:
        return {T::CashPayment, T::ChequePayment, T::TransferPayment, T::ChequeSpent, T::Sundry};
    case Grid::PaymentList:
        // Entries 6 and 7 are also Sundry; leaveKind tells them apart by the comment prefix it
        // adds.
        return {T::CashPayment, T::ChequePayment, T::TransferPayment, T::ChequeSpent,
                T::Sundry,      T::Sundry,        T::Sundry};
    }
    return {};
}

QStringList storableKinds(Grid grid)
{
    switch (grid) {
    case Grid::ReceiptPage:
        // These lists are checked for membership, not indexed by digit, so their order differs
        // from kindList without any effect.
        return {T::CashReceipt, T::ChequeReceipt, T::TransferReceipt, T::Sundry};
    case Grid::ReceiptList:
        return {T::ChequeReceipt, T::CashReceipt,    T::TransferReceipt,
                T::IncomeEntry,   T::ExpensePayment, T::Sundry};
    case Grid::PaymentPage:
        return {T::ChequePayment, T::CashPayment, T::TransferPayment, T::ChequeSpent, T::Sundry};
    case Grid::PaymentList:
        return {T::ChequePayment, T::CashPayment,       T::TransferPayment, T::ChequeSpent,
                T::IncomeReceipt, T::ExpenseWithdrawal, T::Sundry};
    }
    return {};
}

// The kinds the kind column lets pass; the receipt list's differ from what it stores.
static QStringList passingKinds(Grid grid)
{
    if (grid == Grid::ReceiptList)
        return {T::ChequeReceipt,  T::CashReceipt,    T::TransferReceipt,
                T::IncomeReceipt,  T::ExpensePayment, T::Sundry};
    // Every grid other than the receipt list passes exactly the kinds it stores.
    return storableKinds(grid);
}

KindCell leaveKind(Grid grid, const QString &typed)
{
    const QString text = normalizeDigits(typed.trimmed());
    KindCell cell;
    // An empty cell asks for the picker and leaves kind empty.
    if (text.isEmpty()) {
        cell.outcome = KindCell::Outcome::Pick;
        return cell;
    }
    bool isNumber = false;
    const int digit = text.toInt(&isNumber);
    // Digits count from 1. For example, on the payment list "6" gives Sundry with the
    // invoice-total prefix, while "8" or "0" gives InvalidValue.
    if (isNumber) {
        const QStringList list = kindList(grid);
        const bool allowed = digit >= 1 && digit <= list.size()
                             && !(grid == Grid::ReceiptList && digit == 4);
        if (!allowed) {
            cell.outcome = KindCell::Outcome::InvalidValue;
            return cell;
        }
        cell.kind = list.at(digit - 1);
        if (grid == Grid::PaymentList && digit == 6)
            cell.commentPrefix = kInvoiceTotal + QLatin1Char(' ');
        if (grid == Grid::PaymentList && digit == 7)
            cell.commentPrefix = kInvoiceRemainder + QLatin1Char(' ');
    } else {
        // Text that is not a number is taken as the kind itself and checked below.
        cell.kind = text;
        // The payment list's picker offers the two invoice texts; they are stored as sundries.
        if (grid == Grid::PaymentList && (text == kInvoiceTotal || text == kInvoiceRemainder)) {
            cell.kind = T::Sundry;
            cell.commentPrefix = text + QLatin1Char(' ');
        }
    }
    // Both paths end in this membership test, so a digit pointing at an entry the grid does not
    // pass still becomes InvalidKind.
    cell.outcome = passingKinds(grid).contains(cell.kind) ? KindCell::Outcome::Chosen
                                                          : KindCell::Outcome::InvalidKind;
    return cell;
}

std::optional<Shortcut> commentShortcut(Grid grid, const QString &typed)
{
    // The text is trimmed but not normalized, and must match one letter exactly. Any other text
    // returns nothing and keeps the typed comment.
    const QString text = typed.trimmed();
    const QString handTyped = QStringLiteral("دسـتـي");
    const QString cardReader = QStringLiteral("کـارتـخـوان");
    const QString cardToCard = QStringLiteral("کـارت بـه کـارت");
    const QString labour = QStringLiteral("كارگري بار و تخفيف");
    const QString keheh = QStringLiteral("ک");
    const QString kehehAlef = QStringLiteral("کا");
    // A card shortcut sets the transfer kind of the grid's own side.
    const QString transfer = isPayment(grid) ? T::TransferPayment : T::TransferReceipt;
    switch (grid) {
    case Grid::ReceiptPage:
        if (text == QStringLiteral("ت"))
            return Shortcut{QStringLiteral("تخفيف"), T::Sundry, true, 2};
        break;
    case Grid::ReceiptList:
        // This shortcut only rewrites the comment: the kind stays and the cursor does not move.
        if (text == QStringLiteral("د"))
            return Shortcut{handTyped, QString(), false, 0};
        if (text == keheh)
            return Shortcut{cardReader, transfer, false, 2};
        if (text == kehehAlef)
            return Shortcut{cardToCard, transfer, false, 2};
        if (text == QStringLiteral("ت"))
            return Shortcut{QStringLiteral("تـخـفـيـف"), T::Sundry, true, 2};
        break;
    case Grid::PaymentList:
        if (text == keheh)
            return Shortcut{cardReader, transfer, false, 2};
        if (text == kehehAlef)
            return Shortcut{cardToCard, transfer, false, 2};
        if (text == QStringLiteral("د"))
            return Shortcut{handTyped, QString(), false, 0};
        if (text == QStringLiteral("ح"))
            return Shortcut{QStringLiteral("حـضـوري"), QString(), false, 0};
        // After its own letters, the payment list also takes the payment page's letters.
        [[fallthrough]];
    case Grid::PaymentPage:
        if (text == QStringLiteral("ا"))
            return Shortcut{kInvoiceRemainder, T::Sundry, false, 2};
        if (text == QStringLiteral("ج"))
            return Shortcut{kInvoiceTotal, T::Sundry, false, 2};
        // This ك is a different character from keheh, so on payment grids it selects labour rather
        // than the card reader.
        if (text == QStringLiteral("ك") || text == QStringLiteral("ت"))
            return Shortcut{labour, T::Sundry, true, 2};
        break;
    }
    return std::nullopt;
}

std::optional<int> firstExpenseAccount(const QSqlDatabase &db)
{
    const QVariant v = SqlExec(db).scalar(
        QStringLiteral("Select Min(HesabNo) From Hesab Where TypeHesab = ?"),
        {Vocab::TypeHesab::Expense});
    // Min over no rows returns a null, so a year without an expense heading yields nothing.
    if (v.isNull())
        return std::nullopt;
    return v.toInt();
}

int discountAccount(Grid grid, const QSqlDatabase &db, int current)
{
    if (const std::optional<int> expense = firstExpenseAccount(db))
        return *expense;
    // For example, with no expense heading the receipt page keeps current, and every other grid
    // takes OpeningCapitalAccount.
    return grid == Grid::ReceiptPage ? current : Vocab::Code::OpeningCapitalAccount;
}

QStringList bankList(Grid grid)
{
    // The two lists swap their second and third entries, so the digit 2 names a different bank on
    // payment grids than on receipt grids.
    if (isPayment(grid))
        return {QStringLiteral("ملي"), QStringLiteral("صادرات"), QStringLiteral("سپه"),
                QStringLiteral("تجارت"), QStringLiteral("كشاورزي"), QStringLiteral("رفاه")};
    return {QStringLiteral("ملي"), QStringLiteral("صادرات"), QStringLiteral("تجارت"),
            QStringLiteral("سپه"), QStringLiteral("كشاورزي"), QStringLiteral("رفاه")};
}

BankCell leaveBank(Grid grid, const QString &typed)
{
    BankCell cell;
    // toInt also fills isNumber. A number outside 0..5 sets isNumber but gives no bank, and text
    // leaves both unset.
    const int digit = normalizeDigits(typed.trimmed()).toInt(&cell.isNumber);
    const QStringList list = bankList(grid);
    if (cell.isNumber && digit >= 0 && digit < list.size())
        cell.bank = list.at(digit);
    return cell;
}

std::optional<QString> nextChequeNumber(const QString &latest)
{
    QString digits = normalizeDigits(latest.trimmed());
    if (digits.isEmpty())
        return std::nullopt;
    // A single character that is not a digit returns nothing, so no number is proposed.
    for (const QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    // Decimal increment on the text itself: cheque ids may be longer than any integer.
    int i = digits.size() - 1;
    // Nines turn into zeros and carry left. For example, "0199" becomes "0200", and only an
    // all-nines number such as "999" grows, to "1000".
    while (i >= 0 && digits.at(i) == QLatin1Char('9'))
        digits[i--] = QLatin1Char('0');
    if (i < 0)
        digits.prepend(QLatin1Char('1'));
    else
        digits[i] = QChar(digits.at(i).unicode() + 1);
    return digits;
}

std::optional<QString> nextOwnChequeNumber(const QSqlDatabase &db, Grid grid)
{
    // Grids other than the payment page bind ChequePayment twice, so the query always has its two
    // parameters.
    const QString withdrawal = grid == Grid::PaymentPage ? T::AccountTransferOut : T::ChequePayment;
    QSqlQuery q = SqlExec(db).select(
        QStringLiteral("Select CheckNo From ParDar Where TypePar = ? Or TypePar = ? "
                       "Order By Auto Desc Limit 1"),
        {T::ChequePayment, withdrawal});
    // With no matching row, nothing is proposed. The newest row is chosen by Auto, not by the
    // largest number.
    if (!q.next())
        return std::nullopt;
    return nextChequeNumber(q.value(0).toString());
}

} // namespace CashEntryCells
