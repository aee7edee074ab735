/*
 * Fixed right-to-left texts printed on the single-load settlement sheet and on the combined sheet
 * of several loads, kept as inline constants so every file that includes the header shares one
 * object per name. The colons and spaces inside each string are part of the printed text, so
 * changing them changes how labels line up on the sheet.
 */
#pragma once

#include <QString>

// Texts of the two settlement sheets.
namespace SettlementSheetText {
// Headings and waybill labels of the single-load sheet, placed around the values of a Load.
inline const QString SheetTitle = QStringLiteral("بـرگـه اعـلـام صـافـي بـار");
inline const QString PrintDate = QStringLiteral(": تاريخ چاپ");
inline const QString Time = QStringLiteral(": ساعت");
inline const QString OwnerLine = QStringLiteral("صافي بار جناب آقاي ");
inline const QString LoadDate = QStringLiteral(": تاريخ بار");
inline const QString Machine = QStringLiteral(": شماره ماشين");
inline const QString Waybill = QStringLiteral(": شماره بارنامه");
inline const QString WeighC = QStringLiteral(":  وزن مركز/ ناخالص");
inline const QString WeighM = QStringLiteral(": وزن ميدان / خالص");
inline const QString Tedad = QStringLiteral(" : تعداد");
// Column headings named after the Column enum's entries Radif to Safi; the combined sheet's extra
// FiSafi heading is KolColFiSafi.
inline const QString ColRadif = QStringLiteral("رديف");
inline const QString ColKala = QStringLiteral("نـوع جـنـس");
inline const QString ColAmount = QStringLiteral("تعداد");
inline const QString ColWeighz = QStringLiteral("نـاخـالـص");
inline const QString ColWeighk = QStringLiteral("خـالـص");
inline const QString ColFi = QStringLiteral("في فروش");
inline const QString ColCost = QStringLiteral("جمع فروش");
inline const QString ColKomisiun = QStringLiteral("كمـيسيون");
inline const QString ColKeraye = QStringLiteral("كرايه-هزينه-كارگري");
inline const QString ColSafi = QStringLiteral("صــــافــــي");
// Labels of the totals block under the single sheet's rows.
inline const QString TotT = QStringLiteral(" :تعداد كل");
inline const QString TotKeraye = QStringLiteral(": كرايه");
inline const QString TotS = QStringLiteral(": جمع كل فروش");
inline const QString TotZ = QStringLiteral(" :جمع وزن فروش ناخالص");
inline const QString TotTakhliye = QStringLiteral(" : (تخليه (كارگري");
inline const QString TotK = QStringLiteral(" :جمع وزن فروش خالص");
inline const QString TotAnother = QStringLiteral(": ساير هزينه ها");
inline const QString TotSafi = QStringLiteral(": صـافـي");
inline const QString TotComment = QStringLiteral(": توضيحات");
// Texts prefixed Kol belong to the combined sheet only; it shares the column headings above.
inline const QString KolTitle = QStringLiteral("بـرگـه اعـلـام صـافـي بـار هـا");
inline const QString KolFrom = QStringLiteral("از تاريخ : ");
inline const QString KolTo = QStringLiteral("تا تاريخ :");
inline const QString KolPrintDate = QStringLiteral("تاريخ چاپ : ");
inline const QString KolOwnerLine = QStringLiteral("صافي بار هاي جناب آقاي ");
inline const QString KolColFiSafi = QStringLiteral("في صافي");
inline const QString KolTotT = QStringLiteral(" :تعداد كل فروش ");
inline const QString KolTotZ = QStringLiteral(" :جمع كل وزن فروش ناخالص");
inline const QString KolTotKomisiun = QStringLiteral(": كميسيون");
inline const QString KolTotK = QStringLiteral(" :جمع كل وزن فروش خالص");
} // namespace SettlementSheetText
