#pragma once

#include <QString>

// Texts of the sent-load and purchase-line windows and their rules, shown exactly so.
namespace SentLoadText
{
inline const QString LoadsCaption = QStringLiteral("نمايش بارهاي ارسالي --- صورت خريد");
inline const QString LinesCaption = QStringLiteral("نمايش ريز خريد بار هاي ارسالي");
inline const QString InvalidCode = QStringLiteral("!كد نامعتبر است");
inline const QString ConfirmDelete = QStringLiteral("آيا براي حذف اطمينان كامل داريد؟");
inline const QString CannotDelete = QStringLiteral("!امكان حذف وجود ندارد");
inline const QString EnterLoadFirst =
    QStringLiteral("!لطفا ابتدا اطلاعات بار ارسالي مورد نظر را وارد كنيد");
inline const QString ZeroCostTitle = QStringLiteral("ثبت كميسون بار");
inline const QString ZeroCost =
    QStringLiteral("!مبلغ خريد بعضي از بار ها صفر است و نمي توانيد سود بار را ثبت كنيد");
inline const QString NoEditScaleLine = QStringLiteral(
    "!اجازه تغيير اين رديف را  نداريد لطفا در قسمت پاي باسكول تغييرات را انجام دهيد");
inline const QString NoDeleteScaleLine =
    QStringLiteral("!اجازه حذف اين رديف را  نداريد لطفا در قسمت پاي باسكول حذف را انجام دهيد");
inline const QString SaveRowQuestion = QStringLiteral("آيا مايل به ذخيره اطلاعات اين رديف هستيد؟");
// Our own: a load type other than the two the balances count.
inline const QString InvalidLoadType = QStringLiteral("!نوع بار بايد اماني يا خريداري باشد");
// Our own: a seller code below zero is kept for lines the scale makes.
inline const QString SellerNotPerson = QStringLiteral("!كد نامعتبر است");
// A settlement figure, or the total it makes, past the money range.
inline const QString AmountTooLarge = QStringLiteral("مبلغ بيش از حد مجاز است");
} // namespace SentLoadText
