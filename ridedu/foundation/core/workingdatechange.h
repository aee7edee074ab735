#pragma once

#include <QString>

class Prompter;

// F12: a new working date is taken only when the box is filled and the date check accepts it.
namespace WorkingDateChange {
bool accepts(const QString &dateText, Prompter &prompter);
// Texts of the shared small date dialog while it asks for the working date, and its own.
inline const QString kCaption = QStringLiteral("تغيير تاريخ جاري");
inline const QString kLabel = QStringLiteral("تاريخ جديد را وارد كنيد : ");
inline const QString kChequeCaption = QStringLiteral("تعيين تاريخ وصول چك");
inline const QString kChequeLabel = QStringLiteral("تاريخ وصول چك را وارد كنيد : ");
} // namespace WorkingDateChange
