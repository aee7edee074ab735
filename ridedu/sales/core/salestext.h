#pragma once

#include <QString>

// Captions and messages of the daily-sales and sales-invoice windows, as the booth knows them.
// Messages shared with the scale register are in ScaleText.
namespace SalesText
{
inline const QString DailyCaption = QStringLiteral("فروش روزانه");
inline const QString DailyCaptionDay = QStringLiteral("فروش روزانه ");
inline const QString DailyCaptionFrom = QStringLiteral("فروش روزانه از  ");
inline const QString DailyCaptionTo = QStringLiteral(" تا ");
inline const QString DailyTitle = QStringLiteral("ثبت  فروش روزانه");
inline const QString DailyWeightTitle = QStringLiteral("ثبت فروش روزانه");
inline const QString InvoiceTitle = QStringLiteral("ثبت  فاکتور فروش");
inline const QString InvoiceCaption = QStringLiteral("ثبت فاکتور فروش");
inline const QString NetOverGross =
    QStringLiteral("!دقت كنيد وزن خالص بار از وزن ناخالص آن بيشتر است");
inline const QString PriceUnusual = QStringLiteral("!دقت كنيد في فروش متعارف نيست");
inline const QString ChooseBuyerFirst = QStringLiteral("!ابتدا شخص مورد نظر را تعيين كنيد");
inline const QString SaveRowQuestion = QStringLiteral("آيا مايل به ذخيره اطلاعات اين رديف هستيد؟");
inline const QString InvoiceNumberInvalid = QStringLiteral("!!!!!!!!شماره فاکتور نامعتبر است");
// Added: a line of a recalled invoice was deleted at another desk while it was shown.
inline const QString InvoiceLineGone =
    QStringLiteral("!اين رديف فاکتور در ايستگاه ديگري حذف شده است");
inline const QString InvoiceNotFound = QStringLiteral("!!!!!!!!!فاکتوري با اين شماره ثبت نشده");

// Printouts.
inline const QString InvoiceHeading = QStringLiteral("فـــــاكتـــــور فـــــروش");
inline const QString InvoiceReportTitle = QStringLiteral("فاكتور فروش");
inline const QString LoadStatisticsKey = QStringLiteral("بار(F9)");
// F5 on an invoice without lines.
inline const QString NothingToPrint = QStringLiteral("!فاكتوري براي چاپ وجود ندارد");
inline const QString DayInvoiceAddressee = QStringLiteral("صـورت حـسـاب جـنـاب آقـاي ");
inline const QString InvoiceAddressee = QStringLiteral("صورت حساب جناب آقاي ");
inline const QString InvoiceBy = QStringLiteral(" توسط  ");
inline const QString InvoiceCashMark = QStringLiteral("   **نقدي** ");
inline const QString InvoiceCashOnly = QStringLiteral("صورت حساب فاکتور فروش نقدي ");
inline const QString DayBalanceStart = QStringLiteral(".مانده حساب نهايي شما مبلغ");
inline const QString InvoiceBalanceStart =
    QStringLiteral(".مانده حساب نهايي شما با احتساب اين فاکتور مبلغ");
inline const QString Rial = QStringLiteral("ريال ");
inline const QString Toman = QStringLiteral("تومان ");
inline const QString BalanceEnd = QStringLiteral(" مي باشد");
inline const QString NetListHeading = QStringLiteral("لــيـــــســـت صــــافــــي");
inline const QString NetListBuyer = QStringLiteral("ريـز خـريـد هـاي جـنـاب آقـاي ");
inline const QString NetListBalanceStart =
    QStringLiteral(". ضمناً آخرين مانده حساب ايشان در سيستم حسابداري اين دفتر مبلغ  ");
inline const QString NetListRial = QStringLiteral(" ريال ");
inline const QString NetListToman = QStringLiteral(" تومان ");
// Another desk took the number shown while this invoice was typed.
inline const QString InvoiceStoredUnder = QStringLiteral("اين فاكتور با شماره %1 ثبت شد");
} // namespace SalesText
