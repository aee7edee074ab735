#pragma once

#include <QString>

// Texts of the return and assignment windows that tests compare.
namespace ChequeText
{
inline const QString NotFound = QStringLiteral("!پيدا نشد");
inline const QString SaveQuestion = QStringLiteral("آيا مايليد تغييرات ثبت گردد؟");
inline const QString BadAccount = QStringLiteral("!!!شماره حساب نامعتبر است");
// Another desk changed a cheque after it was marked: nothing was written.
inline const QString ChangedMeanwhile =
    QStringLiteral("اين چك ها در فاصله در ميز ديگري تغيير كرده اند و هيچ تغييري ثبت نشد: ");
// A cheque's due date cannot be its counter-row's date: nothing was written.
inline const QString BadDueDate =
    QStringLiteral("تاريخ چك اين چك ها نامعتبر است و هيچ تغييري ثبت نشد: ");
// The selection's total has no words: no deposit form.
inline const QString NoWords = QStringLiteral("!جمع چك هاي انتخابي را نمي توان به حروف نوشت");
// The deposit form lists the chosen cheques; with none chosen there is nothing to print.
inline const QString NoneSelected = QStringLiteral("!هيچ چكي انتخاب نشده است");
} // namespace ChequeText
