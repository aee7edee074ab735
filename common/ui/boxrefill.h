#pragma once

#include <QLineEdit>
#include <QString>

// Refilling a box from its row. Rows hand text back without trailing blanks, so a box whose
// text differs from the row's value only by them keeps it: rewriting it would erase the space
// the clerk has just typed between two words. Blanks are trimmed when the value is saved.
namespace BoxRefill
{
inline QString withoutTrailingBlanks(QString s)
{
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}

inline bool sameText(const QString &shown, const QString &stored)
{
    return withoutTrailingBlanks(shown) == withoutTrailingBlanks(stored);
}

inline void refill(QLineEdit *box, const QString &value)
{
    if (!sameText(box->text(), value))
        box->setText(value);
}
} // namespace BoxRefill
