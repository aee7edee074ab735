#pragma once

#include "cashlistwindow.h"

#include <functional>

// The payment list "ثـبـت پـرداخـتـي هـا": every payment of a date range, typed row by row;
// a received cheque passed on is chosen from the box and linked as the row is stored.
class PaymentListWindow : public CashListWindow
{
    Q_OBJECT
public:
    explicit PaymentListWindow(const WindowContext &context, QWidget *parent = nullptr);

    // F5: the cheque of a "پرداخت چك" row to the cheque printing window, with the payee's name
    // and the comment; the button hands it without a payee text.
    void printCheque(bool withPayee = true);
    // Hands a cheque (date, amount, payee text) to the cheque printing window; tests replace it.
    std::function<void(const QString &, Money, const QString &)> printChequeWith;

    QPushButton *m_depositsButton = nullptr;
    QPushButton *m_printButton = nullptr;
};
