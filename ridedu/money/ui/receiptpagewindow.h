#pragma once

#include "cashpagewindow.h"

// "دريافت نقد و اسناد": a page of receipts from one person, stored together.
class ReceiptPageWindow : public CashPageWindow
{
    Q_OBJECT
public:
    static inline const char *kLayoutFile = "Dar1.Dbg";

    explicit ReceiptPageWindow(const WindowContext &context, QWidget *parent = nullptr);

    // The main window's command: a new page, shown modally until the window closes.
    void openFromMenu();
    // The scale's receipt key: a new page for the buyer of the current line.
    void openFor(int person);

protected:
    Move leaveAmount(int row) override;
};
