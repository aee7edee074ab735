/*
 * Holds, as C++17 inline constants that give one shared object to every file that includes this
 * header, the captions, hints, messages and column lists of the scale window, so the window code
 * uses names instead of literal text. The constants whose names begin with H end in field names
 * also used in the grid and the settlement form, such as DateR, NoMachin and IdKamiun. The Sum
 * names label the load's totals, ReturnColumns fills the return-column list, StatusParts the
 * status bar, and Columns gives the grid's fields with their titles in standard order.
 */
#pragma once

#include <QString>
#include <QStringList>

// Captions and messages of the scale window, exactly as the booth knows them.
namespace ScaleWindowText
{
inline const QString WindowTitle = QStringLiteral("پنجره پاي باسكول");
inline const QString DateOption = QStringLiteral("نحوه ثبت تاريخ : ");
inline const QString DateByDay = QStringLiteral("براساس تاريخ روز");
inline const QString DateByLoad = QStringLiteral("براساس تاريخ بار");
inline const QString ProduceByLoad = QStringLiteral("ثبت كد ميوه مطابق بار");
inline const QString CheckPrice = QStringLiteral("بررسي في");
inline const QString AutoPrice = QStringLiteral("ثبت خودکار في");
inline const QString ReturnColumn = QStringLiteral("ستون برگشت");
// Leading, trailing and doubled spaces in these captions, as in HLeftGross, HDateR, Filter and
// Refresh, are part of the text shown, so trimming them changes what the window displays.
inline const QString HNoBarname = QStringLiteral(" شماره بارنامه/فاكتور");
inline const QString HNameSaheb = QStringLiteral(" نام صاحب بار");
inline const QString HIdPage = QStringLiteral(" شماره صفحه پاي باسكول");
inline const QString HNoMachin = QStringLiteral(" شماره ماشين");
inline const QString HDateR = QStringLiteral(" تاريخ ");
inline const QString HComment = QStringLiteral(" توضيحات");
inline const QString HTedad = QStringLiteral(" تـعـداد");
inline const QString HWeighC = QStringLiteral(" وزن مركز/ناخالص");
inline const QString HWeighM = QStringLiteral(" وزن ميدان/خالص");
inline const QString HFi = QStringLiteral(" فــي");
inline const QString HTypeKAla = QStringLiteral(" نوع جنس");
inline const QString HIdKamiun = QStringLiteral(" شماره بار");
inline const QString HLeftPieces = QStringLiteral(" تعداد مانده");
inline const QString HLeftGross = QStringLiteral("  مانده ناخالص");
inline const QString HLeftNet = QStringLiteral("  مانده خالص");
// Four load-navigation captions in first, prior, next, last order, the same order as FirstWaybill
// to LastWaybill further down.
inline const QString FirstLoad = QStringLiteral("اولين بار");
inline const QString PriorLoad = QStringLiteral("بار قبلي");
inline const QString NextLoad = QStringLiteral("بار بعدي");
inline const QString LastLoad = QStringLiteral("آخرين بار");
// Nine captions for the load's totals; names such as Sumt, SumT1 and Sumt2 differ only by case and
// digit, so each must be referred to exactly.
inline const QString SumS = QStringLiteral("جمع كل فروش");
inline const QString SumK = QStringLiteral("جمع خالص");
inline const QString SumZ = QStringLiteral("جمع ناخالص");
inline const QString SumN = QStringLiteral("جمع فروش نقدي");
inline const QString Sumg = QStringLiteral("جمع كارگري");
inline const QString Sumt = QStringLiteral("تعداد كل");
inline const QString SumT1 = QStringLiteral("جمع تخفيف");
inline const QString SumSafi = QStringLiteral("جمع فروش صافي");
inline const QString Sumt2 = QStringLiteral("جمع تخفيف بار");
inline const QString Exit = QStringLiteral("خروج");
inline const QString Waybills = QStringLiteral("بارنامه ها");
inline const QString WaybillsHint = QStringLiteral("نمايش پنجره بارنامه ها");
inline const QString Filter = QStringLiteral("فيلتر ");
inline const QString FilterHint = QStringLiteral("فيلتر جاري");
inline const QString FilterOn = QStringLiteral("حذف كليد");
inline const QString OtherDays = QStringLiteral("ساير دفاتر");
inline const QString OtherDaysHint = QStringLiteral("نمايش ساير مقادير دفتر پاي باسكول");
inline const QString Print = QStringLiteral("چــــــاپ");
inline const QString Settle = QStringLiteral(" صـافـي");
inline const QString Move = QStringLiteral("انتقال");
inline const QString MoveHint = QStringLiteral("انتقال رديف مورد نظر به بار نامه اي ديگر");
inline const QString TableSettings = QStringLiteral("تنظيمات جدول");
inline const QString TableSettingsHint = QStringLiteral("تنظيمات جدول پاي باسكول");
inline const QString Statistics = QStringLiteral("آمار فروش");
inline const QString New = QStringLiteral(" جديد");
inline const QString Save = QStringLiteral("ثبت");
inline const QString Cancel = QStringLiteral("انصراف");
inline const QString Edit = QStringLiteral("ويرايش");
inline const QString Refresh = QStringLiteral("بازسازي ");
inline const QString Delete = QStringLiteral("حذف");
inline const QString DeleteAll = QStringLiteral("حذف همه");
inline const QString Receipt = QStringLiteral("ثبت دريافتي");
inline const QString Calculator = QStringLiteral("ماشين حساب");
inline const QString PrintMenu = QStringLiteral("نمايش و چاپ جدول جاري");
inline const QString FirstWaybill = QStringLiteral("اولين بارنامه");
inline const QString PriorWaybill = QStringLiteral("بارنامه قبلي");
inline const QString NextWaybill = QStringLiteral("بارنامه بعدي");
inline const QString LastWaybill = QStringLiteral("آخرين بارنامه");
// The two pieces carry their own spacing, From ending in two spaces and To padded on both sides,
// so a caption put together as From, start date, To, end date reads correctly without adding
// separators.
inline const QString DailyCaptionFrom = QStringLiteral("فروش روزانه از  ");
inline const QString DailyCaptionTo = QStringLiteral(" تا ");
inline const QString PrintQuestion = QStringLiteral("آيا مايل به چاپ به تفکيک في هستيد؟");
inline const QString SaveLineFirst = QStringLiteral("!لطفا ابتدا خريد مورد نظر را ثبت کنيد");
// The return-column list: choice i is grid position i + 5.
inline const QStringList ReturnColumns = {
    QStringLiteral("تعداد"),       QStringLiteral("ناخالص"),   QStringLiteral("خالص"),
    QStringLiteral("في"),          QStringLiteral("مبلغ"),     QStringLiteral("تخفيف"),
    QStringLiteral("نقدي"),        QStringLiteral("توضيحات"),  QStringLiteral("کارگري"),
    QStringLiteral("شماره ماشين"), QStringLiteral("تخفيف بار")};
// Eleven status-bar parts, each pairing a caption with the name of its key (Ins, F2, Ctr+Q,
// Ctr+Del, Ctr+A, F6, F4, F5, F9, PgDn, PgUp); the key names here are only text and set no
// shortcut, so they can drift from the real keys unnoticed.
inline const QStringList StatusParts = {
    QStringLiteral(" جديد  Ins"),         QStringLiteral("ثبت   F2"),
    QStringLiteral("انصراف Ctr+Q"),       QStringLiteral("حذف  Ctr+Del"),
    QStringLiteral("ساير دفاتر  Ctr+A"),  QStringLiteral("فروش الباقي  F6 "),
    QStringLiteral("فيلتر F4"),           QStringLiteral("چاپ جدول  F5"),
    QStringLiteral("  آمار فروش   F9  "), QStringLiteral(" PgDn  بار بعدي"),
    QStringLiteral(" PgUp  بار قبلي")};
// One grid column: field is the data field name, held as a pointer to a string literal that lives
// for the whole program, and title is its heading. Columns below lists seventeen of them; the
// eleven entries from Amount at index 5 to T2 at index 15 are the ones ReturnColumns names in the
// same order, which is why return choice i maps to grid position i + 5. Reordering or inserting
// entries before T2 breaks that mapping. ReturnColumns uses its own shorter captions, not these
// titles, so changing a title here does not change that list.
struct Column {
    const char *field;
    QString title;
};
// The scale grid in its standard order.
inline const Column Columns[] = {
    {"DateR", QStringLiteral("تاريخ")},
    {"NoBazar", QStringLiteral("كــــد")},
    {"NameKharidar", QStringLiteral("نـام خـريـدار")},
    {"CodeKala", QStringLiteral("كد ميوه")},
    {"TypeKala", QStringLiteral("نام ميوه")},
    {"Amount", QStringLiteral("تعداد")},
    {"WeighZ", QStringLiteral("نـاخـالص")},
    {"WeighK", QStringLiteral("خـالـص")},
    {"Fi", QStringLiteral("فــي")},
    {"Cost", QStringLiteral("مـبـلـغ")},
    {"Takhfif", QStringLiteral("تخفيف")},
    {"NaghdPar", QStringLiteral("نــقــدي")},
    {"Comment", QStringLiteral("تـوضـيـحـات")},
    {"KarGar", QStringLiteral("كارگري")},
    {"NoMachin", QStringLiteral("شماره ماشين")},
    {"T2", QStringLiteral("تخفيف بار")},
    {"Auto", QStringLiteral("ش فروش")},
};
} // namespace ScaleWindowText
