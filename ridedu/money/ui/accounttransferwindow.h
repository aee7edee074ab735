#pragma once

#include "transferwindow.h"

class QLineEdit;

// Money taken out of one money account and put into another: the cash box to a bank, a bank
// to the cash box, a card reader's settlement.
class AccountTransferWindow : public TransferWindow
{
    Q_OBJECT
public:
    explicit AccountTransferWindow(const WindowContext &context, QWidget *parent = nullptr);

    QLineEdit *m_commentBox = nullptr;
    QLineEdit *m_outVoucherBox = nullptr;
    CodeBox m_from;
    CodeBox m_to;
    QLineEdit *m_inVoucherBox = nullptr;

protected:
    void clearBoxes() override;
    Transfers::Refusal check() const override;
    bool write() override;
    QString questionTitle() const override { return Transfers::AccountQuestionTitle; }
    QWidget *codeBoxFor(Transfers::Box box) const override;

private:
    Transfers::AccountTransfer typed() const;
};
