/*
 * Holds the fixed message texts of the scale register as shared constants, so every warning,
 * question and title in the scale window uses the same wording. Each is an inline const QString,
 * so one object is shared by every file that includes the header. Nothing here formats text:
 * callers show these as they are or join them with other text.
 */
#pragma once

#include <QString>

// Messages of the scale register, exactly as the booth knows them.
namespace ScaleText
{
// Has no closing punctuation, unlike most messages here, so it reads as a piece shown next to
// other text rather than a full sentence.
inline const QString ToTruck = QStringLiteral("به ماشين");
inline const QString SettledWarning = QStringLiteral("!دقت كنيد صافي اين بار حساب شده");
inline const QString EnterWaybillFirst =
    QStringLiteral("!لطفا ابتدا اطلاعات بارنامه يا فاكتور مورد نظر را وارد كنيد");
inline const QString EnterProduceCode = QStringLiteral("!كد كالاي مورد نظر را وارد كنيد");
inline const QString ProduceNameMismatch = QStringLiteral("!نام كالا با كد آن هماهنگ نيست");
inline const QString BuyerNameMismatch = QStringLiteral("!نام خريدار با كد آن هماهنگ نيست");
inline const QString NoCashOnSentLoad =
    QStringLiteral("امكان ثبت نقدي براي بار هاي ارسالي وجود ندارد");
inline const QString InvalidLoad = QStringLiteral("!شماره بار نامعتبر مي باشد");
// Same text as SentLoadText::InvalidCode but a separate constant, so changing one leaves the other
// as it is.
inline const QString InvalidCode = QStringLiteral("!كد نامعتبر است");
// Ends with an opening parenthesis, so it is a prefix and the matching closing parenthesis has to
// come from the text joined after it.
inline const QString FromBooth = QStringLiteral("از حجره(");
inline const QString DeleteThenRetype =
    QStringLiteral("!لطفا ابتدا اطلاعات اين رديف را حذف و سپس دوباره اطلاعات جديد را وارد كنيد");
inline const QString ReceiptMissing =
    QStringLiteral("!سيستم قادر به ثبت نقدي پاي باسكول نيست لطفا مبلغ آن را صفر كنيد");
inline const QString PiecesOver =
    QStringLiteral("!!!!دقت كنيد تعداد فروش از تعداد خريد (بار) بيشتر است");
// Same wording as SentLoadText::ConfirmDelete, kept apart so the two windows can be reworded
// independently.
inline const QString DeleteQuestion = QStringLiteral("آيا براي حذف اطمينان كامل داريد؟");
inline const QString LineDeleted = QStringLiteral("!اطلاعات اين رديف حذف شد");
inline const QString LineAndCashDeleted =
    QStringLiteral("!اطلاعات اين رديف و به همراه پرداخت نقدي آن حذف شد");
inline const QString EditThenDelete = QStringLiteral("!اطلاعات اين رديف را ويرايش سپس حذف كنيد");
inline const QString DeleteSentLoadLineQuestion =
    QStringLiteral("اين رديف مربوط به بار هاي ارسالي است آيا براي حذف اطمينان كامل داريد؟");
inline const QString DeleteTitle = QStringLiteral("حـذف اطـلـاعـات پـاي بـاسـكـول");
inline const QString LineAndSentLoadDeleted =
    QStringLiteral(".اطلاعات اين رديف به همراه رديف بار ارسالي حذف شد");
inline const QString DeleteAllQuestion =
    QStringLiteral("آيـا بـراي حـذف تـمـام ايـن صـورت اطـمـيـنـان كـامـل داريـد؟");
inline const QString MoveTitle = QStringLiteral("انتقال فروش به بار ديگر");
inline const QString MovePrompt = QStringLiteral(":لطفا شماره بار مورد نظر را وارد نماييد ");
inline const QString MoveInvalid = QStringLiteral("!!مقدار نامعتبر وارد كرديد");
inline const QString MoveNoSuchLoad = QStringLiteral("!چنين شماره باري وجود ندارد");
// MoveQuestionStart, MoveQuestionDate and MoveQuestionEnd are pieces meant to be joined around
// other text; the spaces inside them are part of that spacing, so trimming them would run the
// words together.
inline const QString MoveQuestionStart = QStringLiteral("آيا مايل به انتقال اين رديف به بار آقاي ");
inline const QString MoveQuestionDate = QStringLiteral(" در تاريخ ");
inline const QString MoveQuestionEnd = QStringLiteral("هستيد؟");
// Added for values no booth would mean: shown both while typing and on saving.
inline const QString NegativeWeight = QStringLiteral("!وزن نمي تواند منفي باشد");
inline const QString NegativeCount = QStringLiteral("!تعداد نمي تواند منفي باشد");
inline const QString AmountTooLarge =
    QStringLiteral("!مبلغ اين رديف از حد مجاز بيشتر است، في يا وزن را اصلاح كنيد");
} // namespace ScaleText
