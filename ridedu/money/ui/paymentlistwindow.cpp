/*
 * Sets up the payments side of the cash list. paymentShape supplies the titles, the layout file,
 * the columns and the kinds offered, and the constructor adds the deposits and cheque printing
 * buttons with their keys. printCheque reads the current row and passes its date, amount and payee
 * to printChequeWith, which the constructor sets to open the cheque printing window.
 */
#include "paymentlistwindow.h"

#include "chequeprintwindow.h"

#include "cashlistmodel.h"
#include "cashlisttext.h"
#include "prompter.h"
#include "rowset.h"
#include "vocabulary.h"
#include "windowkeys.h"

#include <QPushButton>

namespace
{
CashListWindow::Shape paymentShape()
{
    using P = LedgerKindPicker;
    return {
        CashListText::PaymentsTitle,
        QStringLiteral("par2.Dbg"),
        CashListText::PaymentsTotal,
        CashListText::OtherPayments + QStringLiteral(" (Ctrl+A)"),
        CashListModel::listColumns(QStringLiteral("نـوع پـرداخـتـي"), QStringLiteral("Bed"), true),
        QStringLiteral("TypeBank"),
        {P::CashPayment, P::TransferPayment, P::ChequePayment, P::ChequeSpent, P::Sundry,
         P::InvoiceTotal, P::InvoiceRemainder},
        CashListText::PaymentStatus};
}
} // namespace

PaymentListWindow::PaymentListWindow(const WindowContext &context, QWidget *parent)
    : CashListWindow(context, CashLists::Side::Payments, paymentShape(), parent)
{
    setObjectName(QStringLiteral("PaymentListWindow"));
    m_depositsButton =
        addButton("depositsButton", CashListText::Deposits + QStringLiteral(" (Ctrl+N)"),
                  [this] { openTransfers(); });
    m_depositsButton->setToolTip(CashListText::DepositsHint);
    m_printButton = addButton("printButton", CashListText::PrintCheque + QStringLiteral("(F5)"),
                              [this] { printCheque(false); });
    // Ctrl+N and F4 both open the transfers, just as the deposits button does.
    addWindowKey(this, "ActDeposits", QKeySequence(Qt::CTRL | Qt::Key_N),
                 [this] { openTransfers(); });
    addWindowKey(this, "ActDepositsF4", QKeySequence(Qt::Key_F4), [this] { openTransfers(); });
    addWindowKey(this, "ActPrintCheque", QKeySequence(Qt::Key_F5), [this] { printCheque(); });
    // The print window is a local object, so it is destroyed when the lambda returns.
    printChequeWith = [this](const QString &date, Money amount, const QString &payee) {
        ChequePrintWindow print(m_context, this);
        print.openForPayment(date, amount, payee);
    };
}

void PaymentListWindow::printCheque(bool withPayee)
{
    // Only a current row whose kind is a cheque payment is printed. With no current row, no
    // printing function or another kind, nothing happens.
    if (m_rows->currentIndex() < 0 || !printChequeWith ||
        m_rows->text(QStringLiteral("TypePar")).trimmed() != Vocab::TypePar::ChequePayment)
        return;
    // An empty comment leaves a trailing space after the name, which the later trim removes.
    const QString payee = m_rows->text(QStringLiteral("NamePerson")).trimmed() + QLatin1Char(' ') +
                          m_rows->text(QStringLiteral("Comment")).trimmed();
    printChequeWith(m_rows->text(QStringLiteral("DateCheck")), m_rows->money(QStringLiteral("Bed")),
                    withPayee ? payee.trimmed() : QString());
}
