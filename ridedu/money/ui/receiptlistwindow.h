#pragma once

#include "cashlistwindow.h"

// The receipt list "ثـبـت دريــافـتـي هـا": every receipt of a date range and every cheque
// collected into the cash box in it, typed row by row.
class ReceiptListWindow : public CashListWindow
{
    Q_OBJECT
public:
    explicit ReceiptListWindow(const WindowContext &context, QWidget *parent = nullptr);

    // "وصول دستي چك": a cheque in the box due by the working date, collected by hand today.
    void collectChequeByHand();
    // Ctrl+F12: a cash receipt of his credit amount for every member of the current person's
    // group who has none today, with the current row's comment.
    void groupReceipts();

    QPushButton *m_collectButton = nullptr;
    QPushButton *m_fromBankButton = nullptr;
};
