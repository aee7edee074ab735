/*
 * Builds a transfer form with a date, an amount and two person code boxes, each followed by a
 * voucher box and a comment box: the creditor section comes first and the debtor section second.
 * typed gathers the boxes into one PersonTransfer, which check and write pass to Transfers
 * together with the booth's database. clearBoxes empties the person boxes between transfers.
 */
#include "persontransferwindow.h"

#include "boothdata.h"
#include "dateedit.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace
{
constexpr int kPersonDigits = 9;
}

PersonTransferWindow::PersonTransferWindow(const WindowContext &context, QWidget *parent)
    : TransferWindow(context, QStringLiteral("انتقال اشخاص"), parent)
{
    setObjectName(QStringLiteral("PersonTransferWindow"));
    const QSqlDatabase db = context.booth->db();
    // Both code boxes share one name lookup, which captures its own copy of the database handle.
    auto personName = [db](int person) { return Transfers::personName(db, person); };
    m_creditor = addCodeBox(
        kPersonDigits, personName, [this] { return pickers.person(); }, Transfers::BadPerson,
        false);
    m_creditorVoucherBox = addTextBox(15);
    m_creditorCommentBox = addTextBox(50);
    m_debtor = addCodeBox(
        kPersonDigits, personName, [this] { return pickers.person(); }, Transfers::BadPerson,
        false);
    m_debtorVoucherBox = addTextBox(15);
    m_debtorCommentBox = addTextBox(50);

    auto *boxes = new QGridLayout;
    // Each heading is a bold label spanning three columns at the next free grid row, so it falls
    // between the rows added before and after it.
    auto heading = [&](const QString &caption) {
        auto *label = new QLabel(caption, this);
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        boxes->addWidget(label, boxes->rowCount(), 0, 1, 3);
    };
    addRow(boxes, QStringLiteral("تاريخ"), m_dateBox);
    addRow(boxes, QStringLiteral("مبلغ"), m_amountBox);
    heading(QStringLiteral("دريافت از : "));
    addRow(boxes, QStringLiteral("كد"), m_creditor.code, m_creditor.name);
    addRow(boxes, QStringLiteral("شماره فيش/سند"), m_creditorVoucherBox);
    addRow(boxes, QStringLiteral("توضيحات"), m_creditorCommentBox);
    heading(QStringLiteral("پرداخت به : "));
    addRow(boxes, QStringLiteral("كد"), m_debtor.code, m_debtor.name);
    addRow(boxes, QStringLiteral("شماره فيش/سند"), m_debtorVoucherBox);
    addRow(boxes, QStringLiteral("توضيحات"), m_debtorCommentBox);
    // Column 2 takes the spare width.
    boxes->setColumnStretch(2, 1);
    finish(boxes);
    // The name boxes are not in this list; only the boxes that are typed into are listed.
    setEntryOrder({m_dateBox, m_amountBox, m_creditor.code, m_creditorVoucherBox,
                   m_creditorCommentBox, m_debtor.code, m_debtorVoucherBox, m_debtorCommentBox});
}

void PersonTransferWindow::clearBoxes()
{
    // The date, the amount and the debtor's comment are not cleared here, so they carry over to
    // the next transfer.
    for (QLineEdit *box : {m_creditor.code, m_creditor.name, m_creditorVoucherBox,
                           m_creditorCommentBox, m_debtor.code, m_debtor.name, m_debtorVoucherBox})
        box->clear();
}

Transfers::PersonTransfer PersonTransferWindow::typed() const
{
    Transfers::PersonTransfer t;
    t.date = date();
    t.amount = amount();
    // A creditor counts only when its name is shown, as the store's first check asks.
    t.creditor = m_creditor.name->text().isEmpty() ? 0 : m_creditor.value();
    t.creditorVoucher = m_creditorVoucherBox->text();
    t.creditorComment = m_creditorCommentBox->text();
    // The debtor's code is sent as read, whatever its name box shows.
    t.debtor = m_debtor.value();
    t.debtorVoucher = m_debtorVoucherBox->text();
    t.debtorComment = m_debtorCommentBox->text();
    return t;
}

Transfers::Refusal PersonTransferWindow::check() const
{
    return Transfers::check(m_context.booth->db(), typed());
}

bool PersonTransferWindow::write()
{
    return Transfers::write(m_context.booth->db(), typed());
}

QWidget *PersonTransferWindow::codeBoxFor(Transfers::Box box) const
{
    // Any box other than the two person codes maps to nullptr.
    return box == Transfers::Box::Creditor ? m_creditor.code
           : box == Transfers::Box::Debtor ? m_debtor.code
                                           : nullptr;
}
