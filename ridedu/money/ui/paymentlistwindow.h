#pragma once

#include "cashlistwindow.h"

// The payment list "ثـبـت پـرداخـتـي هـا": every payment of a date range, typed row by row;
// a received cheque passed on is chosen from the box and linked as the row is stored.
class PaymentListWindow : public CashListWindow
{
    Q_OBJECT
public:
    explicit PaymentListWindow(const WindowContext &context, QWidget *parent = nullptr);

    // F5: the cheque of a "پرداخت چك" row to the cheque printing window.
    void printCheque();

    QPushButton *m_depositsButton = nullptr;
    QPushButton *m_printButton = nullptr;
};
