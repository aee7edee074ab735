/*
 * Holds the fixed captions of the waybill window as C++17 inline constants, so every file that
 * includes the header shares one copy. There is one table pairing each data field with its column
 * title, single captions and hints for buttons and actions, the status-bar parts, and one table
 * pairing each total's field with its label. The arrays keep the order they are written in, so
 * anything that walks them sees the columns and totals in that order.
 */
#pragma once

#include <QString>
#include <QStringList>

// Captions of the waybill window, exactly as the booth knows them.
namespace WaybillWindowText
{
// Links one query field name to the title its column shows. field points at a string literal and
// needs no freeing.
struct Column {
    const char *field;
    QString title;
};
// Holds 28 columns in display order. The field names must match the data's column names exactly,
// including odd casing such as TypeKAla and WZ.
inline const Column kColumns[] = {
    {"IdKamiun", QStringLiteral("ش بار")},
    {"IdPage", QStringLiteral("ش صفحه")},
    {"TypeBar", QStringLiteral("نوع بار")},
    {"NoMachin", QStringLiteral("ش ماشين")},
    {"NoBarname", QStringLiteral("ش بارنامه")},
    {"DateR", QStringLiteral("تاريخ")},
    {"CodeSaheb", QStringLiteral("كد صاحب")},
    {"NameSaheb", QStringLiteral("نام صاحب بار")},
    {"TypeKAla", QStringLiteral("نام ميوه")},
    {"Tedad", QStringLiteral("تعداد")},
    {"WeighC", QStringLiteral("مركز/ناخالص")},
    {"WeighM", QStringLiteral("ميدان/خالص")},
    {"Keraye", QStringLiteral("كــــرايــه")},
    {"AnotherCost", QStringLiteral("ساير هزينه ها")},
    {"Takhliye", QStringLiteral("كارگري")},
    {"Fi", QStringLiteral("فـــــي")},
    {"SafiCost", QStringLiteral("صـافي/جمع خريد")},
    {"IdSpring", QStringLiteral("كد سردخانه")},
    {"SpringName", QStringLiteral("نام سردخانه")},
    {"IdBaste", QStringLiteral("كد بسته بندي")},
    {"NameBaste", QStringLiteral("بسته بندي")},
    {"Comment", QStringLiteral("توضيحات")},
    {"TagKar", QStringLiteral("پرداخت")},
    {"MondeTedadeBar", QStringLiteral("تعداد مانده")},
    {"MondeWeighZ", QStringLiteral("مانده ناخالص")},
    {"MondeWeighKh", QStringLiteral("مانده خالص")},
    {"WZ", QStringLiteral("وزن ظرف")},
    {"Driver", QStringLiteral("راننده")},
};
// Button and action captions follow. Settle, PrintSettlement and New include spaces inside their
// literals, and trimming them changes the text that is shown.
inline const QString Exit = QStringLiteral("خروج");
inline const QString Filter = QStringLiteral("فيلتر");
inline const QString Scale = QStringLiteral("پاي باسكول");
inline const QString Settle = QStringLiteral(" صافي");
inline const QString OtherLoads = QStringLiteral("ساير بار ها");
inline const QString Revert = QStringLiteral("برگشت صافي");
inline const QString PrintLoads = QStringLiteral("چاپ بارها");
inline const QString PrintSettlement = QStringLiteral(" چاپ صافي ");
inline const QString AllSales = QStringLiteral("تمام فروش");
inline const QString Reconcile = QStringLiteral("تطبيق وزن");
inline const QString TableSettings = QStringLiteral("تنظيم جدول");
inline const QString PurchaseItems = QStringLiteral("ريز خريد بار");
inline const QString Delete = QStringLiteral("حذف");
inline const QString Cancel = QStringLiteral("انصراف");
inline const QString Refresh = QStringLiteral("بازسازي");
inline const QString New = QStringLiteral(" جديد");
inline const QString Edit = QStringLiteral("ويرايش");
inline const QString Save = QStringLiteral("ثبت");
inline const QString PrintRegister = QStringLiteral("نمايش و چاپ بارنامه هاي جدول");
inline const QString Freight = QStringLiteral("پرداخت کرايه");
inline const QString Totals = QStringLiteral("نمايش جمع ها");
inline const QString First = QStringLiteral("اولين رديف");
inline const QString Prior = QStringLiteral("رديف قبلي");
inline const QString Next = QStringLiteral("رديف بعدي");
inline const QString Last = QStringLiteral("آخرين رديف");
// The Hint strings are longer tooltips for the buttons captioned above.
inline const QString SettleHint = QStringLiteral("محاسبه صافي / سود و زيان");
inline const QString RevertHint = QStringLiteral("برگشت بار صافي زده شده به حالت اوليه");
inline const QString PrintLoadsHint = QStringLiteral("چاپ بار هاي يك شخص (F5)");
inline const QString PurchaseItemsHint = QStringLiteral("ثبت ريز اقلام(فاکتور) خريد بار");
inline const QString FilterOn = QStringLiteral("حذف كليد");
// Holds ten status-bar parts, each a caption followed by its shortcut key. These texts are written
// separately from the button captions, so changing Filter or Scale above does not change them.
inline const QStringList StatusParts = {
    QStringLiteral("حذف  Ctr+Del"),       QStringLiteral("صافي  Ctr+S"),
    QStringLiteral("ساير بار ها  Ctr+A"), QStringLiteral("پاي باسكول  F6"),
    QStringLiteral("فيلتر F4"),           QStringLiteral("چاپ صافي  Alt+S"),
    QStringLiteral("چاپ ريز بار ها  F5"), QStringLiteral("نمايش مانده  F10"),
    QStringLiteral("پرداخت کرايه    F8"), QStringLiteral("نمايش جمع ها F9")};
// Links the field a total is read from to the label printed before its value. Each label ends in a
// colon and a space so the number can be appended.
struct Total {
    const char *field;
    QString label;
};
// Holds nine totals, displayed in this order. Their field names are spelled independently of
// kColumns, for example weighc against WeighC and lowercase keraye.
inline const Total kTotals[] = {
    {"weighc", QStringLiteral("جمع وزن مركز/ناخالص : ")},
    {"weighm", QStringLiteral("جمع وزن ميدان/خالص : ")},
    {"keraye", QStringLiteral("جمع كرايه ها : ")},
    {"anotherCost", QStringLiteral("جمع ساير هزينه ها : ")},
    {"SumForosh", QStringLiteral("جمع فروش ها : ")},
    {"Komisiun", QStringLiteral("جمع كميسيون و سودها : ")},
    {"Safi", QStringLiteral("جمع صافي و خريد ها : ")},
    {"Tedad", QStringLiteral("جمع تعداد : ")},
    {"Takhliye", QStringLiteral("جمع كارگري (تخليه) : ")},
};
// The caption of the option that shows the totals; it holds the same text as the Totals caption.
inline const QString ShowTotalsOption = QStringLiteral("نمايش جمع ها");
} // namespace WaybillWindowText
