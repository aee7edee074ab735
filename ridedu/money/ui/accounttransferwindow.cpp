/*
 * Builds the form for moving an amount out of one money account and into another, on top of
 * TransferWindow's date and amount boxes. The constructor adds a comment box, an outgoing and an
 * incoming voucher box and two three-digit account code boxes, lays them out in labelled rows, and
 * sets the order the cursor visits them. The overridden hooks all work from typed(), which reads
 * the boxes afresh into an AccountTransfer. check() and write() hand that transfer to Transfers
 * with the booth's database.
 */
#include "accounttransferwindow.h"

#include "boothdata.h"
#include "dateedit.h"
#include "leavewatcher.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace
{
// Both account code boxes take codes of this many digits.
constexpr int kAccountDigits = 3;
}

AccountTransferWindow::AccountTransferWindow(const WindowContext &context, QWidget *parent)
    : TransferWindow(context, QStringLiteral("فرم انتقال حساب ( واريز و برداشت از حساب)"), parent)
{
    setObjectName(QStringLiteral("AccountTransferWindow"));
    const QSqlDatabase db = context.booth->db();
    // The lambda captures the database handle by value, so both code boxes share one name lookup
    // that needs nothing from this window.
    auto accountName = [db](int account) { return Transfers::accountName(db, account); };
    m_commentBox = addTextBox(50);
    m_outVoucherBox = addTextBox(15);
    // On leaving the outgoing voucher box, its text is replaced by whatever Transfers::voucher
    // returns for it, before typed() can read it.
    LeaveWatcher::watch(m_outVoucherBox, [this] {
        m_outVoucherBox->setText(Transfers::voucher(m_outVoucherBox->text()));
    });
    // Both account boxes share the name lookup and the account picker, and both report a bad code
    // as Transfers::BadAccount.
    m_from = addCodeBox(
        kAccountDigits, accountName, [this] { return pickers.account(); }, Transfers::BadAccount,
        true);
    m_to = addCodeBox(
        kAccountDigits, accountName, [this] { return pickers.account(); }, Transfers::BadAccount,
        true);
    m_inVoucherBox = addTextBox(15);

    auto *boxes = new QGridLayout;
    addRow(boxes, QStringLiteral("تاريخ"), m_dateBox);
    addRow(boxes, QStringLiteral("مبلغ انتقالي"), m_amountBox);
    addRow(boxes, QStringLiteral("توضيحات"), m_commentBox);
    addRow(boxes, QStringLiteral("شماره فيش/سند برداشتي"), m_outVoucherBox,
           new QLabel(QStringLiteral("فيش نقدي   1      کارت خوان   2"), this));
    addRow(boxes, QStringLiteral("از حساب "), m_from.code, m_from.name);
    addRow(boxes, QStringLiteral("به حساب"), m_to.code, m_to.name);
    addRow(boxes, QStringLiteral("شماره فيش/سند پرداختي"), m_inVoucherBox);
    // Only the third grid column takes the spare width when the window grows.
    boxes->setColumnStretch(2, 1);
    finish(boxes);
    // The name boxes are left out, so the cursor goes from code box to code box and never lands on
    // a name.
    setEntryOrder({m_dateBox, m_amountBox, m_commentBox, m_outVoucherBox, m_from.code, m_to.code,
                   m_inVoucherBox});
}

void AccountTransferWindow::clearBoxes()
{
    // The name boxes are cleared along with the codes, so a previous account's name is not left
    // beside an empty code.
    for (QLineEdit *box : {m_commentBox, m_outVoucherBox, m_from.code, m_from.name, m_to.code,
                           m_to.name, m_inVoucherBox})
        box->clear();
}

Transfers::AccountTransfer AccountTransferWindow::typed() const
{
    Transfers::AccountTransfer t;
    t.date = date();
    t.amount = amount();
    t.comment = m_commentBox->text();
    t.outVoucher = m_outVoucherBox->text();
    t.from = m_from.value();
    t.to = m_to.value();
    t.inVoucher = m_inVoucherBox->text();
    return t;
}

Transfers::Refusal AccountTransferWindow::check() const
{
    return Transfers::check(m_context.booth->db(), typed());
}

bool AccountTransferWindow::write()
{
    return Transfers::write(m_context.booth->db(), typed());
}

QWidget *AccountTransferWindow::codeBoxFor(Transfers::Box box) const
{
    // Any box other than From or To has no widget here and gives nullptr.
    return box == Transfers::Box::From ? m_from.code
           : box == Transfers::Box::To ? m_to.code
                                       : nullptr;
}
