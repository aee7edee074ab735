/*
 * Holds the fixed Persian captions, hints and status-bar key lists of the receipt and payment list
 * windows. They are inline constants, so every file that includes this header shares one
 * definition of each.
 */
#pragma once

#include <QString>
#include <QStringList>

// Captions and hints of the receipt and payment list windows (their messages are in
// CashDeskText).
namespace CashListText
{
// Dialog titles.
inline const QString ReceiptsTitle = QStringLiteral("ثـبـت دريــافـتـي هـا");
inline const QString PaymentsTitle = QStringLiteral("ثـبـت پـرداخـتـي هـا");
// Total captions end in a colon and a space so that a formatted amount can be appended directly.
inline const QString ReceiptsTotal = QStringLiteral("جمع دريافتي ها : ");
inline const QString PaymentsTotal = QStringLiteral("جمع پرداختي ها : ");
// Caption of the check box that shows the history grid; its F9 matches the key bound to
// actToggleHistory.
inline const QString ShowHistory = QStringLiteral("نمايش ريز حساب (F9)");
// Caption of the check box that, while ticked, stops the completing field from storing the row.
inline const QString ReturnColumn = QStringLiteral("ستون برگشت");
// Caption of the delete button, which runs the same action as Ctrl+Delete.
inline const QString Delete = QStringLiteral("حذف");
inline const QString OtherReceipts = QStringLiteral("ساير دريافتي ها");
inline const QString OtherPayments = QStringLiteral("ساير پرداختي ها");
// Caption and hint for entering cheques collected by hand.
inline const QString CollectByHand = QStringLiteral("وصول دستي چك");
inline const QString CollectByHandHint = QStringLiteral("ثبت چك هاي كه به صورت دستي وصول شده اند");
inline const QString FromBank = QStringLiteral("از بانك");
// Caption and hint for entering deposit slips.
inline const QString Deposits = QStringLiteral("واريزي");
inline const QString DepositsHint = QStringLiteral("ثبت فيش هاي واريزي به بانك ها");
inline const QString PrintCheque = QStringLiteral("چاپ چك");

// The receipt list names its keys in the words of the payment list.
inline const QStringList ReceiptStatus = {QStringLiteral("ثبت   F2"),
                                          QStringLiteral("حذف  Ctrl+Del"),
                                          QStringLiteral("ساير دريافتي ها (Ctrl+A)"),
                                          QStringLiteral("دريافت مانده (F8)"),
                                          QStringLiteral("تخفيف  (ت)"),
                                          QStringLiteral("دستي   (د)"),
                                          QStringLiteral("نمايش مانده  F10")};
// Each entry becomes one label in the window's status bar, in list order, when it is used as a
// Shape's status. F2, Ctrl+Del, Ctrl+A, F8 and F10 here match keys bound in
// CashListWindow::buildKeys. The payment list has 11 entries and the receipt list has 7.
inline const QStringList PaymentStatus = {QStringLiteral("ثبت   F2"),
                                          QStringLiteral("حذف  Ctrl+Del"),
                                          QStringLiteral("ساير پرداختي ها (Ctrl+A)"),
                                          QStringLiteral("چاپ چك  F5"),
                                          QStringLiteral("پرداخت مانده (F8)"),
                                          QStringLiteral("پرداخت كرايه  5-"),
                                          QStringLiteral("الباقي فاكتور (آ) (7)"),
                                          QStringLiteral("جمع فاكتور (ج) (6)"),
                                          QStringLiteral("تخفيف  (ت)"),
                                          QStringLiteral("دستي   (د)"),
                                          QStringLiteral("نمايش مانده  F10")};

// The cheque printing window comes with cheque printing; until then F5 says so.
} // namespace CashListText
