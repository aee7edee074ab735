#pragma once

#include <QString>

// Messages, questions and captions of the receipt and payment windows, as the booth reads them.
namespace CashDeskText
{
inline const QString InvalidCode = QStringLiteral("كد نامعتبر است");
inline const QString InvalidCodeList = QStringLiteral("!كد نامعتبر است");
inline const QString InvalidValue = QStringLiteral("!مقدار نامعتبر وارد كرده ايد");
inline const QString InvalidReceiptKind = QStringLiteral("!نوع دريافتي نامعتبر است");
inline const QString InvalidReceiptKindOnStore = QStringLiteral("!نـوع دريـافـتـي نـامـتـبـر اسـت");
inline const QString InvalidPaymentKind = QStringLiteral("!نوع پرداختي نامعتبر است");
inline const QString InvalidAccount = QStringLiteral("!كد حساب نامعتبر است");
inline const QString ReceiptsTitle = QStringLiteral("ثـبـت دريـافـتـي هـا");
inline const QString BadDate = QStringLiteral("!تاريخ به صورت نامعتبر وارد شده");
inline const QString BadChequeDate = QStringLiteral("!تاريخ چك به صورت نامعتبر وارد شده");
inline const QString BadSettlementDate = QStringLiteral("!تاريخ تسويه به صورت نامعتبر وارد شده");
inline const QString StorePageQuestion = QStringLiteral("آيا مايليد اطلاعات اضافه شده ثبت گردد؟");
inline const QString ContinueReceipts =
    QStringLiteral("اطـلـاعـات ثـبـت شـد.آيـا مـايـل بـه ادامـه ثـبـت دريـافـتـي هـا هـسـتـيـد؟");
inline const QString ContinueReceiptsTitle = QStringLiteral("ثـبـت دريـافـتـي");
inline const QString ContinuePayments =
    QStringLiteral("اطـلـاعـات ثـبـت شـد.آيـا مـايـل بـه ادامـه ثـبـت پـرداخـتـي هـا هـسـتـيـد؟");
inline const QString ContinuePaymentsTitle = QStringLiteral("ثـبـت پـرداختـي");
inline const QString PageStoreFailed = QStringLiteral("!ثبت اطلاعات ناموفق بود لطفا دوباره سعي كنيد");
inline const QString EnterDate = QStringLiteral("!!تاريخ را وارد كنيد");
inline const QString EnterAmount = QStringLiteral("!مبلغ را وارد كنيد");
inline const QString NameMismatch = QStringLiteral("!نـام شـخـص با كد آن هماهنگ نيست");
inline const QString EnterChequeDate = QStringLiteral("!!!تـاريـخ چـك را وارد كـنـيـد");
inline const QString CashBuyerRefused = QStringLiteral("!!!!!.امکان ثبت براي کد 12 وجود ندارد");
inline const QString RowLocked = QStringLiteral("!!!!!!!!اجازه تغيير اطلاعات اين رديف را نداريد");
inline const QString ChequeFromCashBox = QStringLiteral(
    "!!! پرداخت چک از کد 5 (صندوق) امکان پذير نمي باشد. لطفا کد حساب را صحيح وارد کنيد");
inline const QString ReturnChequeQuestion =
    QStringLiteral("آيا براي برگرداندن چك  به حالت اول اطمينان كامل داريد؟");
inline const QString DeleteSpentChequeQuestion =
    QStringLiteral("اين چك خرج شده !!!!!!! آيا مايليد هر دو سند حذف شود؟");
inline const QString DeleteQuestion = QStringLiteral("!آيا براي حذف اطمينان كامل داريد");
inline const QString BothDeleted = QStringLiteral(".هر دو سند حذف شد");
inline const QString SpendingDeleted = QStringLiteral("!رديف مورد نظر حذف گرديد");
inline const QString Deleted = QStringLiteral(".رديف مورد نظر حذف شد");
inline const QString StoreRowQuestion = QStringLiteral("آيا مايليد اطلاعات اين رديف ثبت شود؟");
inline const QString FreightPersonName = QStringLiteral("كرايه و هزينه بار");
// Pages belong to a person chosen on the page itself; nothing is stored for nobody.
inline const QString ChoosePerson = QStringLiteral("!لطفا كد شخص را وارد كنيد");
// A load's freight belongs to its load: the page window leaves it to the freight window.
inline const QString FreightNotOnPage = QStringLiteral(
    "!كرايه بار از پنجره كرايه بارنامه (F8 در بارنامه ها) يا از ثبت پرداختي ها ثبت مي شود");
// Another row of this page, another desk or an earlier page already passed the cheque on.
inline const QString ChequeTaken = QStringLiteral("!اين چك قبلا خرج شده و در صندوق نيست");
// A returned cheque's counter-row goes with it.
inline const QString DeleteReturnedChequeQuestion = QStringLiteral(
    "اين چك برگشت خورده است. آيا مايليد چك و سند برگشت آن هر دو حذف شود؟");
// Another desk took the page number shown while this page was typed: the question after the
// store begins with the number it was stored under.
inline const QString PageStoredUnder = QStringLiteral("اين سند با شماره %1 ثبت شد\n");
} // namespace CashDeskText
