#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

// What the cells of the receipt and payment grids do when they are left: the kind a digit
// stands for, the kinds each grid accepts, the comment shortcuts, the bank a digit names. The
// four grids differ in small ways, so each rule takes the grid it serves.
namespace CashEntryCells
{

enum class Grid { ReceiptPage, ReceiptList, PaymentPage, PaymentList };

// The kinds of the grid's drop-down list, in the order digits choose them.
QStringList kindList(Grid grid);

// What leaving the kind column does with its text.
struct KindCell {
    enum class Outcome { Keep, Chosen, InvalidValue, InvalidKind, Pick };
    Outcome outcome = Outcome::Keep;
    QString kind;          // the kind stored, for Chosen
    QString commentPrefix; // put in front of the comment (the payment list's 6 and 7)
};
KindCell leaveKind(Grid grid, const QString &typed);

// The kinds a row of the grid may be stored with.
QStringList storableKinds(Grid grid);

// A comment typed as a single shortcut letter.
struct Shortcut {
    QString comment;
    QString kind;              // empty: the kind stays
    bool expenseAccount = false;
    int columnsRight = 0;      // further columns the cursor skips
};
std::optional<Shortcut> commentShortcut(Grid grid, const QString &typed);

// The account of a discount row: the lowest expense heading; none when the year has no expense
// heading (the receipt page then keeps the row's account, the other grids take 1).
std::optional<int> firstExpenseAccount(const QSqlDatabase &db);
int discountAccount(Grid grid, const QSqlDatabase &db, int current);

// The bank list of the page grids, and the bank a digit 0 to 5 names.
QStringList bankList(Grid grid);
struct BankCell {
    bool isNumber = false; // the cell held a number
    std::optional<QString> bank;
};
BankCell leaveBank(Grid grid, const QString &typed);

// The cheque number after the latest: one more, keeping its width, when it is all digits of any
// length ("0123" -> "0124", 16-digit ids too); otherwise nothing.
std::optional<QString> nextChequeNumber(const QString &latest);
// The next number of the booth's own cheques, from the latest one written (the page window
// also counts withdrawals between accounts).
std::optional<QString> nextOwnChequeNumber(const QSqlDatabase &db, Grid grid);

} // namespace CashEntryCells
