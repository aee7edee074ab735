#pragma once

#include "transferwindow.h"

class QLineEdit;

// An amount credited to one person and debited to another, as when a load owner takes over a
// buyer's debt.
class PersonTransferWindow : public TransferWindow
{
    Q_OBJECT
public:
    explicit PersonTransferWindow(const WindowContext &context, QWidget *parent = nullptr);

    CodeBox m_creditor;
    QLineEdit *m_creditorVoucherBox = nullptr;
    QLineEdit *m_creditorCommentBox = nullptr;
    CodeBox m_debtor;
    QLineEdit *m_debtorVoucherBox = nullptr;
    QLineEdit *m_debtorCommentBox = nullptr; // kept from one transfer to the next

protected:
    void clearBoxes() override;
    Transfers::Refusal check() const override;
    bool write() override;
    QString questionTitle() const override { return Transfers::PersonQuestionTitle; }
    QWidget *codeBoxFor(Transfers::Box box) const override;

private:
    Transfers::PersonTransfer typed() const;
};
