/*
 * Adds the receipt side of the cash list window: a fixed shape from receiptShape, two extra
 * buttons and a Ctrl+F12 key. Both commands follow the same order. They first store the row being
 * edited through storeRow and act on m_rows' database. They warn through the context's prompter on
 * failure and then reread, so the grid shows the database's state whether the write worked or not.
 */
#include "receiptlistwindow.h"

#include "cashdesktext.h"
#include "cashlistmodel.h"
#include "cashlisttext.h"
#include "prompter.h"
#include "receiptcommands.h"
#include "rowset.h"
#include "windowkeys.h"

#include <QPushButton>

namespace
{
// The values fill CashListWindow::Shape by position, so a field added to Shape needs its value
// added here at the same place; the kind picker is limited to the four receipt kinds listed.
CashListWindow::Shape receiptShape()
{
    using P = LedgerKindPicker;
    return {
        CashListText::ReceiptsTitle,
        QStringLiteral("dar2.Dbg"),
        CashListText::ReceiptsTotal,
        CashListText::OtherReceipts + QStringLiteral(" (Ctrl+A)"),
        CashListModel::listColumns(QStringLiteral("نـوع دريافـتـي"), QStringLiteral("Bes"), false),
        QStringLiteral("HesabNo"),
        {P::CashReceipt, P::TransferReceipt, P::ChequeReceipt, P::Sundry},
        CashListText::ReceiptStatus};
}
} // namespace

ReceiptListWindow::ReceiptListWindow(const WindowContext &context, QWidget *parent)
    : CashListWindow(context, CashLists::Side::Receipts, receiptShape(), parent)
{
    setObjectName(QStringLiteral("ReceiptListWindow"));
    m_collectButton =
        addButton("collectButton", CashListText::CollectByHand, [this] { collectChequeByHand(); });
    m_collectButton->setToolTip(CashListText::CollectByHandHint);
    m_fromBankButton =
        addButton("fromBankButton", CashListText::FromBank, [this] { openTransfers(); });
    addWindowKey(this, "ActGroupReceipts", QKeySequence(Qt::CTRL | Qt::Key_F12),
                 [this] { groupReceipts(); });
}

void ReceiptListWindow::collectChequeByHand()
{
    if (!storeRow())
        return;
    const QString day = m_context.workingDateText();
    const qint64 cheque = pickers.cheque(day);
    // A code of zero or less means no cheque was picked; nothing is collected and the list is not
    // reread.
    if (cheque <= 0)
        return;
    // A false result is reported as the cheque already taken; the reread below runs either way.
    if (!ReceiptCommands::collectByHand(m_rows->database(), cheque, day))
        m_context.prompter->warn(CashDeskText::ChequeTaken);
    reread();
}

void ReceiptListWindow::groupReceipts()
{
    // The person and comment of the current row drive the group receipts, so an empty selection or
    // a row that can't be stored stops here.
    if (!storeRow() || m_rows->currentIndex() < 0)
        return;
    const std::optional<int> written = ReceiptCommands::groupReceipts(
        m_rows->database(), m_rows->integer(QStringLiteral("NoPerson")),
        m_rows->text(QStringLiteral("Comment")).trimmed(), m_context.workingDateText());
    // Only an empty optional is a failure; a count of zero written is not warned about.
    if (!written)
        m_context.prompter->warn(CashDeskText::PageStoreFailed);
    reread();
}
