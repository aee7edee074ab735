#pragma once

#include <QString>

// Words stored in the year database and compared in SQL. They are spelled exactly so: Arabic
// yeh and kaf, except the Persian keheh of "شرکا". Use these constants, never retyped text.
namespace Vocab {

// Person.MoFo, in the order the persons window offers them.
namespace MoFo {
inline const QString Buyer = QStringLiteral("مشتري");
inline const QString Owner = QStringLiteral("صاحب بار");
inline const QString Other = QStringLiteral("غيره");
inline const QString Expense = QStringLiteral("هزينه اي");
inline const QString Income = QStringLiteral("درآمدي");
inline const QString Partner = QStringLiteral("شرکا");
} // namespace MoFo

// Person.Fax (the person's group).
namespace Group {
inline const QString Normal = QStringLiteral("معمولي");
inline const QString Special = QStringLiteral("خاص");
inline const QString Soz = QStringLiteral("سوز");
} // namespace Group

// Barnameh.TypeBar, Bar.TypeBar.
namespace TypeBar {
inline const QString Consignment = QStringLiteral("اماني");
inline const QString Bought = QStringLiteral("خريداري");
inline const QString Partnership = QStringLiteral("شراكت");
} // namespace TypeBar

// Hesab.TypeHesab.
namespace TypeHesab {
inline const QString Bank = QStringLiteral("حساب بانكي");
inline const QString Expense = QStringLiteral("هزينه");
inline const QString Income = QStringLiteral("درآمد");
} // namespace TypeHesab

// ParDar.Pass (cheque state).
namespace Pass {
inline const QString NotCleared = QStringLiteral("نشده");
inline const QString Cleared = QStringLiteral("شده");
inline const QString Returned = QStringLiteral("برگشت");
} // namespace Pass

// ParDar.TypePar (kind of document).
namespace TypePar {
inline const QString CashReceipt = QStringLiteral("دريافت نقد");
inline const QString ChequeReceipt = QStringLiteral("دريافت چك");
inline const QString TransferReceipt = QStringLiteral("دريافت حواله");
inline const QString IncomeReceipt = QStringLiteral("دريافت درآمد");
inline const QString IncomeEntry = QStringLiteral("ثبت درآمد");
inline const QString ExpensePayment = QStringLiteral("پرداخت هزينه");
inline const QString ExpenseWithdrawal = QStringLiteral("برداشت هزينه");
inline const QString Sundry = QStringLiteral("متفرقه");
inline const QString CashPayment = QStringLiteral("پرداخت نقد");
inline const QString ChequePayment = QStringLiteral("پرداخت چك");
inline const QString TransferPayment = QStringLiteral("پرداخت حواله");
inline const QString ChequeSpent = QStringLiteral("خرج چك");
inline const QString ScaleCash = QStringLiteral("نقدي پاي باسكول");
inline const QString PersonOpening = QStringLiteral("اول دوره اشخاص");
inline const QString AccountOpening = QStringLiteral("اول دوره حساب ها");
inline const QString AccountTransferOut = QStringLiteral("برداشت انتقال حساب ها");
inline const QString AccountTransferIn = QStringLiteral("پرداخت انتقال حساب ها");
inline const QString ReturnedCheque = QStringLiteral("چك برگشتي");
} // namespace TypePar

// Reserved codes.
namespace Code {
constexpr int LastReservedPerson = 12;
constexpr int OpeningPerson = 10;
constexpr int TransferPerson = 11;
constexpr int CashBuyer = 12;
constexpr int LoadFreightPerson = -5;
constexpr int SentLoadFreightPerson = -8;
constexpr int OpeningCapitalAccount = 1;
constexpr int CashBoxAccount = 5;
constexpr int PersonOpeningPage = -1;
constexpr int AccountOpeningPage = 0;
constexpr int AccountTransferPage = -2;
constexpr int PersonTransferPage = -18;
} // namespace Code

// Date markers.
namespace Dates {
inline const QString Empty = QStringLiteral("  /  /  ");
inline const QString SpentCheque = QStringLiteral("00/00/00");
inline const QString None = QStringLiteral("99/99/99");
// "All dates": a year database holds one fiscal year, so this range is exactly everything,
// whatever century its two-digit years fall in and with every leap day (1399/12/30 too).
inline const QString AllFrom = QStringLiteral("00/00/00");
inline const QString AllTo = QStringLiteral("99/99/99");
} // namespace Dates

} // namespace Vocab
