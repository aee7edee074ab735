/*
 * Holds the fixed texts of the person statement, its window and printouts, and of the loads
 * printout. They are grouped in namespaces by where they appear, so names such as ColRadif or
 * PrintDate can repeat across groups with different spelling and spacing. Each is an inline const
 * QString, so every translation unit that includes the header shares one object per text. Leading
 * and trailing blanks, doubled spaces and stretched letters are part of each text and are kept
 * exactly as they stand.
 */
#pragma once

#include <QString>

// Texts of the person statement, its window and printouts, and of the loads-of-one-owner
// printout, exactly as the clerks know them.
namespace StatementText
{
// These first texts name the statement's columns and row kinds. The three Side texts give the
// short side names for debit, credit and zero.
inline const QString Caption = QStringLiteral("گزارش وضعيت حساب اشخاص");
inline const QString TitleType = QStringLiteral("نوع");
inline const QString TitleText = QStringLiteral("شـــ…ـرح");
inline const QString TitleBed = QStringLiteral("بدهكار");
inline const QString TitleBes = QStringLiteral("بستانكار");
inline const QString TitleState = QStringLiteral("وضعيت");
// These three short texts differ from the full debit and credit column titles above, TitleBed and
// TitleBes.
inline const QString SideDebtor = QStringLiteral("بد");
inline const QString SideCreditor = QStringLiteral("بس");
inline const QString SideZero = QStringLiteral("صفر");
inline const QString TitleMonde = QStringLiteral("مانده");
inline const QString LoadReceived = QStringLiteral("دريافت بار");
inline const QString LoadSent = QStringLiteral("ارسال بار");
inline const QString FruitSale = QStringLiteral("فروش ميوه");
inline const QString LoadSale = QStringLiteral("فروش بار");
inline const QString FruitPurchase = QStringLiteral("خريد ميوه");
// Carried and CarriedText are two separate texts, and they are not interchangeable.
inline const QString Carried = QStringLiteral("مانده قبلي");
inline const QString CarriedText = QStringLiteral("مانده از قبل");
// OpeningComment ends in a blank.
inline const QString OpeningComment = QStringLiteral("مانده قبل از ");
inline const QString Sale = QStringLiteral("فروش");
inline const QString NoZeroBalance = QStringLiteral("!اين شخص هيچ مانده صفري ندارد");
// Kinds of rows only this statement writes (wording ours).
inline const QString DailyTotal = QStringLiteral("جمع روز");
inline const QString LoadDetail = QStringLiteral("ريز بار");
inline const QString Freight = QStringLiteral("كرايه بار");
} // namespace StatementText

namespace LedgerWindowText
{
// Texts of the ledger window: its header, the date labels, the sums panel, the option boxes, the
// buttons and the status line. The button and status texts carry their function keys within the
// text itself.
inline const QString HeaderName = QStringLiteral("گردش حساب ");
inline const QString HeaderBalance = QStringLiteral("با مانده حساب");
inline const QString HeaderReal = QStringLiteral("مانده واقعي");
inline const QString FromLabel = QStringLiteral("از تاريخ :");
inline const QString ToLabel = QStringLiteral("تا تاريخ : ");
inline const QString TodayButton = QStringLiteral("تاريخ روز (F1)");
// SumBed, SumBes and Remain end in blanks after their colons.
inline const QString SumBed = QStringLiteral("جمع بدهكاري  : ");
inline const QString SumBes = QStringLiteral("جمع بستانكاري : ");
inline const QString Remain = QStringLiteral("الـبـاقـي : ");
inline const QString MarkedPanel = QStringLiteral("جـمـع مـوارد انـتـخـابـي -----»»»");
inline const QString DailyOption = QStringLiteral("نمايش جمع روزانه (F11)");
inline const QString DetailOption = QStringLiteral("نمايش ريز خريد بار (F12)");
inline const QString BtnHorizontal = QStringLiteral("چـاپ افقي(F5)");
inline const QString BtnClose = QStringLiteral("خروح");
inline const QString BtnFilter = QStringLiteral("فيلتر(F4)");
inline const QString BtnColumnar = QStringLiteral("چاپ ستوني(F6)");
inline const QString BtnFoldRow = QStringLiteral("نمايش از رديف مورد نظر به بعد(F8)");
inline const QString BtnFoldZero = QStringLiteral("نمايش از آخرين مانده صفر به بعد(F9)");
inline const QString BtnLoads = QStringLiteral("چاپ بارها ");
// Unfilter labels the action that takes a filter off again. It sits beside BtnFilter and
// StatusFilter, which name F4.
inline const QString Unfilter = QStringLiteral("حذف كليد");
inline const QString StatusFilter = QStringLiteral("فيلتر F4");
inline const QString StatusHorizontal = QStringLiteral("چاپ افقي F5");
inline const QString StatusColumnar = QStringLiteral("چاپ ستوني F6");
inline const QString StatusCalculator = QStringLiteral("ماشين حساب F7");
inline const QString StatusMark = QStringLiteral("علامت گذاري رديف ها Spase");
inline const QString StatusToday = QStringLiteral("تاريخ روز   F1 ");
inline const QString StatusDirect = QStringLiteral("چاپ مستقيم افقي - ستوني  Ctrl+F5  يا Ctrl+F6");
} // namespace LedgerWindowText

namespace LedgerPrintText
{
// Texts of the printed statement. The F6-prefixed ones belong to the columnar print, whose button
// and status texts name F6. The others belong to the horizontal print, named with F5.
inline const QString PersonLine = QStringLiteral("گردش حساب جناب آقاي ");
inline const QString PrintDate = QStringLiteral(" تاريخ چاپ : ");
inline const QString PrintTime = QStringLiteral("ساعت : ");
inline const QString PrintFrom = QStringLiteral("از تاريخ : ");
inline const QString PrintTo = QStringLiteral(" تا  تاريخ : ");
inline const QString PrintPage = QStringLiteral("برگه:");
inline const QString ColRadif = QStringLiteral("رديف");
inline const QString ColDate = QStringLiteral("تـاريـخ");
inline const QString ColKind = QStringLiteral("نوع عمل");
inline const QString ColBed = QStringLiteral("بــدهــكــار");
inline const QString ColBes = QStringLiteral("بـسـتـانـكـار");
inline const QString ColMonde = QStringLiteral("مــــانــــده");
inline const QString SumAllBed = QStringLiteral(" جمع كل بدهكاري : ");
inline const QString SumAllBes = QStringLiteral("جمع كل بستانكاري : ");
inline const QString RemainAll = QStringLiteral("الباقي كل حساب:");
// F6PrintDate is spaced differently from PrintDate above, so the two are not interchangeable.
inline const QString F6PrintDate = QStringLiteral(" تاريخ چاپ: ");
inline const QString F6ColDate = QStringLiteral("تاريخ");
inline const QString F6ColText = QStringLiteral("شـــــــــرح / نوع جنس");
inline const QString F6ColCount = QStringLiteral("تعداد");
inline const QString F6ColGross = QStringLiteral("ناخالص");
inline const QString F6ColNet = QStringLiteral("خـالص");
inline const QString F6ColFi = QStringLiteral("فــــي");
inline const QString F6ColBed = QStringLiteral("بـدهـكـار");
inline const QString F6ColMonde = QStringLiteral("مــانــده");
inline const QString F6SumLabel = QStringLiteral("جــمـع هـا :");
inline const QString F6Count = QStringLiteral("تـعـداد : ");
inline const QString F6Gross = QStringLiteral("نـاخالص : ");
inline const QString F6Net = QStringLiteral("خـالـص : ");
inline const QString F6Bed = QStringLiteral("بدهكار : ");
inline const QString F6Bes = QStringLiteral("بستانكار : ");
inline const QString F6Remain = QStringLiteral("الباقي كل حساب :");
inline const QString F6Comment = QStringLiteral("توضيحات : ");
} // namespace LedgerPrintText

namespace LoadsPrintText
{
// Texts of the loads-of-one-owner printout: its two questions, the two list headings, the column
// titles of the loads list and of the payments list, and the sum labels.
inline const QString QuestionTitle = QStringLiteral("چـــاب ريــــز بــار");
inline const QString AskCommission = QStringLiteral("كـــمــيـــســـيــون چــاپ شـــود؟");
inline const QString AskPayments = QStringLiteral("آيا مايليد ليست پرداختي ها هم چاپ شود؟");
inline const QString ReportTitle = QStringLiteral("چاپ ريز بار");
inline const QString LoadsHeading = QStringLiteral("لـيـسـت بـار هـاي دريـافـتـي از جناب آقاي  ");
inline const QString PaymentsHeading = QStringLiteral("ليست پرداختي ها به جناب آقاي  ");
inline const QString PaymentsSum = QStringLiteral("جمع پرداختي ها : ");
inline const QString PaymentsRemain = QStringLiteral("الباقي حساب : ");
// NoOwner is the message for when no owner person has been chosen yet.
inline const QString NoOwner =
    QStringLiteral("!لـطفـا ابـتـدا شـخـص مـورد نـظـر را مـشـخـص كـنـيـد");
inline const QString From = QStringLiteral("از تاريخ : ");
inline const QString To = QStringLiteral("تا تاريخ : ");
// The colons in PrintDate and PrintTime sit at the start of the text, unlike the other groups'
// labels of the same names.
inline const QString PrintDate = QStringLiteral(": تاريخ چاپ");
inline const QString PrintTime = QStringLiteral(": ساعت");
inline const QString ColRadif = QStringLiteral("رديف");
inline const QString ColDate = QStringLiteral("تـاريـخ");
inline const QString ColWaybill = QStringLiteral("ش بارنامه");
inline const QString ColCar = QStringLiteral("ش ماشين");
inline const QString ColKind = QStringLiteral("نوع جنس");
inline const QString ColCount = QStringLiteral("تعداد");
inline const QString ColWeight = QStringLiteral("وزن");
inline const QString ColFi = QStringLiteral("فــــي");
inline const QString ColSales = QStringLiteral("جمع فروش");
inline const QString ColCommission = QStringLiteral("كميسيون");
inline const QString ColCosts = QStringLiteral("هزينه و كارگري");
inline const QString ColFreight = QStringLiteral("كـــرايـــه");
inline const QString ColSafi = QStringLiteral("صــــافـــي");
inline const QString SumCount = QStringLiteral("تعداد كل: ");
inline const QString SumGross = QStringLiteral("جمع ناخالص: ");
inline const QString SumNet = QStringLiteral("جمع خالص: ");
inline const QString SumSales = QStringLiteral("جمع فروش:");
inline const QString SumCommission = QStringLiteral("جمع كميسيون:");
inline const QString SumFreight = QStringLiteral("جمع كرايه ها:");
inline const QString SumCosts = QStringLiteral("جمع هزينه و كارگري:");
inline const QString SumSafi = QStringLiteral("جمع صافي:");
inline const QString PayRadif = QStringLiteral("رديـف");
inline const QString PayDate = QStringLiteral("تــاريــخ");
// PayComment's long run of stretched letters widens the column title as printed.
inline const QString PayComment =
    QStringLiteral("شـــــــــــــــــــــــــــــــــــــــــــــــــــــــــــــرح");
inline const QString PayAmount = QStringLiteral("مـــــبـــــلـــــغ");
inline const QString Comment = QStringLiteral("توضيحات : ");
} // namespace LoadsPrintText
