#pragma once

#include <QString>
#include <QStringList>

// Captions, labels and status-bar texts of the receipt and payment page windows.
namespace CashPageText
{
inline const QString ReceiptTitle = QStringLiteral("دريافت نقد و اسناد");
inline const QString PaymentTitle = QStringLiteral("پرداخت نقد و اسناد");
inline const QString CodeLabel = QStringLiteral("كد");
inline const QString NameLabel = QStringLiteral("نام و نوع : ");
inline const QString DateLabel = QStringLiteral("تاريخ");
inline const QString PageLabel = QStringLiteral("شماره برگه");
inline const QString StoreButton = QStringLiteral("ثبت (F2)");
inline const QString CancelButton = QStringLiteral("انصراف");
inline const QString PrintChequeButton = QStringLiteral("چاپ چك(F5)");
inline const QString DebitTotal = QStringLiteral("جمع بدهكار");
inline const QString CreditTotal = QStringLiteral("جمع بستانكار");
inline const QString Balance = QStringLiteral("مانده");
// The cheque printing window comes with the cheque printouts; until then F5 says so.

inline const QStringList ReceiptStatus = {
    QStringLiteral("ثبت    (F2)"),         QStringLiteral("خروج    (Esc)"),
    QStringLiteral("حذف يك رديف    (Ctrl + Del)"), QStringLiteral("ماشين حساب(F7)"),
    QStringLiteral("دريافت مانده(F8)"),    QStringLiteral("تخفيف  (ت)")};
inline const QStringList PaymentStatus = {
    QStringLiteral("ثبت    (F2)"),       QStringLiteral("خروج    (Esc)"),
    QStringLiteral("حذف رديف   (Ctr+Del)"), QStringLiteral("ماشين حساب (F7)"),
    // No freight offer: a load's freight is paid in the freight window, never on a page.
    QStringLiteral("پرداخت مانده (F8)"),
    QStringLiteral("الباقي فاكتور (آ)"), QStringLiteral("جمع فاكتور (ج)"),
    QStringLiteral("تخفيف   (ت)")};
} // namespace CashPageText
