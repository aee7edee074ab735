/*
 * Holds the fixed captions, window titles and prompt texts of the waybill register and its window
 * as one set of QString constants in a namespace. Windows pass these to the prompter, and tests
 * compare the prompter's recorded texts with the same constants character for character. Any edit
 * to a literal therefore changes both what the booth shows and what those comparisons expect.
 * Literals keep their punctuation and letter spacing exactly as written, so they must be copied,
 * not retyped.
 */
#pragma once

#include <QString>

// Captions and messages of the waybill register and its window, exactly as the booth knows them.
namespace WaybillText
{
// Each constant is a C++17 inline variable, so every file that includes this header shares one
// object rather than getting a private copy. OwnerNameMismatch is the text the commission test
// expects when a combined settlement stops at a load whose owner name no longer agrees with its
// code.
inline const QString OwnerNameMismatch = QStringLiteral("!نام صاحب بار با كد آن هماهنگ نيست");
inline const QString EnterOwnerCode = QStringLiteral("!لطفا كد صاحب بار را وارد كنيد");
inline const QString CannotDelete = QStringLiteral("امكان حذف وجود ندارد");
inline const QString Deleted = QStringLiteral("!بار مورد نظر حذف شد");
inline const QString TryAgain = QStringLiteral(".دوباره سعي كنيد");
inline const QString InvalidCode = QStringLiteral("!كد نامعتبر است");
inline const QString NetAboveGross =
    QStringLiteral("!دقت كنيد وزن خالص بار از وزن ناخالص آن بيشتر است");
inline const QString NegativeWeight = QStringLiteral("!وزن نمي تواند منفي باشد");
inline const QString NegativeCount = QStringLiteral("!تعداد نمي تواند منفي باشد");
inline const QString AmountTooLarge =
    QStringLiteral("!مبلغ از حد مجاز بيشتر است، في يا وزن را اصلاح كنيد");
inline const QString NetAboveGrossTitle = QStringLiteral("ثبت بارنامه ها");
inline const QString ChooseWaybillFirst =
    QStringLiteral("!لطفا ابتدا بارنامه مورد نظر را انتخاب كنيد");
inline const QString DriverPickerTitle = QStringLiteral("انتخاب نام راننده ها");
inline const QString WindowTitle = QStringLiteral("نمايش بارنامه ها");
inline const QString ColumnNotFound = QStringLiteral(".ستون مورد نظر پيدا نميشود");
inline const QString DeleteTitle = QStringLiteral("حذف بارنامه ها");
inline const QString DeleteQuestion = QStringLiteral("!آيا براي حذف اطمينان كامل داريد");
inline const QString SetType = QStringLiteral(".نوع بار را مشخص كنيد");
inline const QString PiecesDiffer =
    QStringLiteral("!دقـت كـنـيـد تـعـداد فـروش بـار بـا تـعـداد بـار برابر نـيـسـت");
inline const QString ZeroLines = QStringLiteral(
    "! وزن يا مبلغ بعضي از فروش ها صفر مي باشد و نمي توانيد صافي يا سودوزيان اين بار راحساب كنيد");
inline const QString AlreadySettled =
    QStringLiteral("صافي يا سود وزيان اين بار قبلا حساب شده آيا مايل به نمايش يا ويرايش آن هستيد؟");
inline const QString EnterPurchaseTotal = QStringLiteral("!مبلغ خريد بار راوارد كنيد");
inline const QString EnterWaybillFirst = QStringLiteral("!لطفا ابتدا بارنامه وارد كنيد");
inline const QString SaveWaybillFirst = QStringLiteral("!لطفا ابتدا بارنامه مورد نظر را ثبت كنيد");
inline const QString ChooseLoadFirst = QStringLiteral(".ابتدا يک بار مشخص نماييد");
inline const QString ReconcileTitle = QStringLiteral("ثـبـت تـعـداد و وزن خـريـد در فـروش");
inline const QString ReconcileQuestion =
    QStringLiteral("آيا بـراي ثـبـت تـعـداد و وزن فـروش در خـريـد اطـمـيـنـان داريـد؟");
inline const QString RevertTitle = QStringLiteral("برگشت صافي بار");
inline const QString RevertQuestion =
    QStringLiteral("آيا براي برگرداندن صافي بار به حالت اوليه اطمينان كامل داريد؟");
inline const QString SettledBoxTitle = QStringLiteral("طرز نمايش بارنامه ها");
inline const QString ChoiceSettled = QStringLiteral("صافي حساب شده");
inline const QString ChoiceAll = QStringLiteral("همه");
// The key name F12 is part of this caption's own text, so it shows with the choice and needs no
// separate label.
inline const QString ChoiceUnsettled = QStringLiteral("صافي حساب نشدهF12");
// A settlement saved after another desk changed a line of the load.
inline const QString LinesChangedElsewhere = QStringLiteral(
    "!رديف هاي اين بار در ميز ديگري تغيير كرده است و صافي ثبت نشد؛ صافي را دوباره باز كنيد");
} // namespace WaybillText
