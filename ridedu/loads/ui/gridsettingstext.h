/*
 * Holds the captions and messages of the waybill and scale grid settings windows, plus the two
 * lists of column boxes that GridSettingsWindow turns into check boxes.
 */
#pragma once

#include <QString>

// Captions and messages of the two grid settings windows, exactly as the booth knows them.
namespace GridSettingsText
{
// One column box. field is the model field the box shows or hides; the window reads it with
// QString::fromLatin1 and names the box "Check" followed by the field.
struct Box {
    const char *field;
    QString caption;
    bool standard; // ticked by the standard layout button
};

// The window lays the boxes out row by row in this order, four to a row, so these 28 fill seven
// rows. Fields must be unique within a list, because the window keys its boxes by field and a
// repeat would replace the earlier box. The first 17 are ticked by the standard layout.
inline const Box kWaybillBoxes[] = {
    {"IdPage", QStringLiteral("شماره صفحه"), true},
    {"TypeBar", QStringLiteral("نوع بارنامه"), true},
    {"NoBarname", QStringLiteral("شماره بارنامه"), true},
    {"NoMachin", QStringLiteral("شماره ماشين"), true},
    {"DateR", QStringLiteral("تاريخ"), true},
    {"CodeSaheb", QStringLiteral("كد صاحب بار"), true},
    {"NameSaheb", QStringLiteral("نام صاحب بار"), true},
    {"Tedad", QStringLiteral("تعداد"), true},
    {"WeighC", QStringLiteral("وزن مركز/ناخالص"), true},
    {"WeighM", QStringLiteral("وزن مشهد/خالص"), true},
    {"Keraye", QStringLiteral("كرايه"), true},
    {"AnotherCost", QStringLiteral("ساير هزينه ها"), true},
    {"SafiCost", QStringLiteral("صافي/جمع خريد"), true},
    {"Takhliye", QStringLiteral("تخليه(كارگري)"), true},
    {"TypeKAla", QStringLiteral("نام ميوه"), true},
    {"Fi", QStringLiteral("في"), true},
    {"Comment", QStringLiteral("توضيحات"), true},
    {"IdSpring", QStringLiteral("كد سردخانه"), false},
    {"SpringName", QStringLiteral("نام سردخانه"), false},
    {"IdBaste", QStringLiteral("كد بسته بندي"), false},
    {"NameBaste", QStringLiteral("نام بسته بندي"), false},
    {"IdKamiun", QStringLiteral("شماره بار"), false},
    {"TagKar", QStringLiteral("پرداخت"), false},
    {"MondeTedadeBar", QStringLiteral("تعداد مانده"), false},
    {"MondeWeighZ", QStringLiteral("مانده ناخالص"), false},
    {"MondeWeighKh", QStringLiteral("مانده خالص"), false},
    {"WZ", QStringLiteral("وزن ظرف"), false},
    {"Driver", QStringLiteral("راننده"), false},
};
// 17 boxes, which fill five rows with one box on the last. All are standard except Cost, Takhfif
// and Auto.
inline const Box kScaleBoxes[] = {
    {"DateR", QStringLiteral("تاريخ"), true},
    {"NoBazar", QStringLiteral("كد خريدار"), true},
    {"NameKharidar", QStringLiteral("نام خريدار"), true},
    {"CodeKala", QStringLiteral("كد ميوه"), true},
    {"TypeKala", QStringLiteral("نام ميوه"), true},
    {"Amount", QStringLiteral("تعداد"), true},
    {"WeighZ", QStringLiteral("ناخالص"), true},
    {"WeighK", QStringLiteral("خالص"), true},
    {"Fi", QStringLiteral("في"), true},
    {"Cost", QStringLiteral("مبلغ"), false},
    {"Takhfif", QStringLiteral("تخفيف"), false},
    {"T2", QStringLiteral("تخفيف بار"), true},
    {"NaghdPar", QStringLiteral("نقدي"), true},
    {"KarGar", QStringLiteral("كارگري"), true},
    {"Comment", QStringLiteral("توضيحات"), true},
    {"NoMachin", QStringLiteral("شماره ماشين"), true},
    {"Auto", QStringLiteral("شماره فروش"), false},
};
// One title for each of the two settings windows.
inline const QString WaybillTitle = QStringLiteral("تنظيمات جدول بارنامه ها");
inline const QString ScaleTitle = QStringLiteral("تنظيمات جدول پاي باسكول");
// Caption of the group that holds the boxes; the next three caption the colour, font and standard
// layout buttons.
inline const QString Columns = QStringLiteral("تعيين ستون هاي فعال");
inline const QString Color = QStringLiteral("تعيين رنگ");
inline const QString Font = QStringLiteral("تعيين فونت ");
inline const QString Standard = QStringLiteral("حالت اوليه");
// Save and cancel captions of the waybill window; the scale window has its own pair below.
inline const QString WaybillSave = QStringLiteral("ذخيره");
inline const QString WaybillCancel = QStringLiteral("انصراف");
inline const QString Totals = QStringLiteral("نمايش جمع ها");
inline const QString ScaleSave = QStringLiteral("ذخــــيـــــره");
inline const QString ScaleCancel = QStringLiteral("انـــصــــراف");
inline const QString CashColor = QStringLiteral("تعيين رنگ فروش نقدي ها");
inline const QString Saved = QStringLiteral("!تنظيمات ثبت شد");
inline const QString NotSaved = QStringLiteral("عدم ثبت تنظيمات");
// Warned when a box names a field that the settings grid has no column for, both when the window
// is shown and when a box is clicked.
inline const QString NoColumn = QStringLiteral(".ستون مورد نظر پيدا نميشود");
// Our own words for the file layer's failures, which the booth's texts leave to the program.
inline const QString FileNotRead = QStringLiteral("فايل %1 خوانده نشد");
// %1 takes the full file path, as standardLayout fills it for FileNotRead.
inline const QString FileNotWritten = QStringLiteral("فايل %1 نوشته نشد");
} // namespace GridSettingsText
