#pragma once

#include "cashpagewindow.h"

#include <functional>

// "پرداخت نقد و اسناد": a page of payments to one person, stored together; it stays open beside
// the main window. Received cheques passed on are chosen from the box and linked when stored.
class PaymentPageWindow : public CashPageWindow
{
    Q_OBJECT
public:
    static inline const char *kLayoutFile = "par1.Dbg";

    explicit PaymentPageWindow(const WindowContext &context, QWidget *parent = nullptr);

    // The main window's command: a new page shown beside the main window; a page still open
    // keeps its rows and is only brought to the front.
    void openFromMenu();

    QPushButton *m_printChequeButton = nullptr;
    // Hands a cheque (date, amount, payee text) to the cheque printing window; tests replace it.
    std::function<void(const QString &, Money, const QString &)> printChequeWith;

protected:
    Move leaveAmount(int row) override;
    Move kindTaken(int row) override;
    void chequeDateLeft(int row) override;
    void accountTaken(int row, int account) override;
    QString refusedPerson(int code) const override;

private:
    void ActPrintCheque();
};
