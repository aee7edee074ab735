/*
 * Sets up the shared cash page for receipts. receiptColumns gives the grid's columns. The
 * constructor passes the receipt texts, the Bes and Bed columns, the allowed kinds and the layout
 * file to CashPageWindow. leaveAmount shortens entry for cash rows. Both open methods start a
 * fresh page before exec shows it modally; openFor chooses the person in between, so the page
 * opens already set to him.
 */
#include "receiptpagewindow.h"

#include "cashdesktext.h"
#include "cashpagetext.h"
#include "money.h"
#include "vocabulary.h"

namespace
{
using Kind = CashPageRows::Kind;
namespace T = Vocab::TypePar;

// The first column has no field name and counts rows; each other column is bound to the named
// field with the Kind given beside it.
QList<CashPageRows::Column> receiptColumns()
{
    return {{QString(), QStringLiteral("رديف"), Kind::Number},
            {QStringLiteral("Comment"), QStringLiteral("شــــرح ( توضيحات)"), Kind::Text},
            {QStringLiteral("TypePar"), QStringLiteral("نوع دريافتي"), Kind::Text},
            {QStringLiteral("Bes"), QStringLiteral("مبلغ دريافتي"), Kind::Money},
            {QStringLiteral("DateCheck"), QStringLiteral("تاريخ چك/سند"), Kind::Date},
            {QStringLiteral("CheckNo"), QStringLiteral("شماره چك/سند"), Kind::Text},
            {QStringLiteral("TypeBank"), QStringLiteral("نام بانك"), Kind::Text},
            {QStringLiteral("NameBank"), QStringLiteral("نام شعبه"), Kind::Text},
            {QStringLiteral("HesabNo"), QStringLiteral("كد حساب"), Kind::Number},
            {QStringLiteral("DateT"), QStringLiteral("تاريخ تسويه"), Kind::Date}};
}
} // namespace

// The brace list fills CashPageWindow's settings in their declared order; the two bare booleans
// and kLayoutFile sit at fixed positions, so reordering that settings type needs the same change
// here.
ReceiptPageWindow::ReceiptPageWindow(const WindowContext &context, QWidget *parent)
    : CashPageWindow(context,
                     {CashEntryCells::Grid::ReceiptPage,
                      CashPageText::ReceiptTitle,
                      QStringLiteral("Bes"),
                      QStringLiteral("Bed"),
                      receiptColumns(),
                      CashPageText::ReceiptStatus,
                      {LedgerKindPicker::CashReceipt, LedgerKindPicker::TransferReceipt,
                       LedgerKindPicker::ChequeReceipt, LedgerKindPicker::Sundry},
                      CashDeskText::InvalidReceiptKind,
                      CashDeskText::InvalidReceiptKindOnStore,
                      CashDeskText::ReceiptsTitle,
                      false,
                      true,
                      CashDeskText::ContinueReceipts,
                      CashDeskText::ContinueReceiptsTitle,
                      QString::fromLatin1(kLayoutFile)},
                     parent)
{
    setObjectName(QStringLiteral("ReceiptPageWindow"));
}

void ReceiptPageWindow::openFromMenu()
{
    startPage();
    exec();
}

void ReceiptPageWindow::openFor(int person)
{
    startPage();
    choosePerson(person);
    exec();
}

// Runs when the cursor leaves the amount cell of row. Example: a row of the cash receipt kind with
// Bes 500 jumps to the comment column of the next row. A zero amount, or any other kind, returns a
// default-built Move and leaves the base's usual path.
CashPageWindow::Move ReceiptPageWindow::leaveAmount(int row)
{
    // A cash receipt needs nothing more: the next row begins at its comment.
    if (rows()->text(row, QStringLiteral("TypePar")) == T::CashReceipt &&
        !Money::fromVariant(rows()->value(row, QStringLiteral("Bes"))).isZero())
        return {Move::NextRow, commentColumn()};
    return {};
}
