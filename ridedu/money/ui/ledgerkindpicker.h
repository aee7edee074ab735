#pragma once

#include <QDialog>
#include <QList>

class QRadioButton;

// The kind picker "انتخاب نوع دريافتي - پرداخت": radio buttons moved with Up and Down, Enter
// chooses the selected kind, Esc cancels. Each caller shows only the kinds that suit it.
class LedgerKindPicker : public QDialog
{
    Q_OBJECT
public:
    // Button positions, in the order they are listed.
    enum Kind {
        CashReceipt,
        CashPayment,
        TransferReceipt,
        TransferPayment,
        ChequeReceipt,
        ChequePayment,
        ChequeSpent,
        Sundry,
        InvoiceTotal,
        InvoiceRemainder,
        Sundry2,
        KindCount
    };

    explicit LedgerKindPicker(QWidget *parent = nullptr);

    // Shows only the listed buttons and selects the first of them.
    void showOnly(const QList<Kind> &kinds);
    // The kinds that the ledger grids offer (no invoice buttons).
    static QList<Kind> ledgerKinds();

    // After a "chosen" end: the text of the selected button and its position.
    QString chosenText() const;
    int selected() const;
    QRadioButton *button(Kind kind) const { return m_buttons.value(kind); }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void move(int step);

    QList<QRadioButton *> m_buttons;
};
