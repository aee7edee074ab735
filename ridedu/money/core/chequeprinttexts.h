#pragma once

#include "money.h"
#include "reportdocument.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class RowSet;

// What a printed cheque carries: the six texts composed from the date, the amount and the payee,
// and where each stands on the page. A cheque is refused rather than printed with a missing or
// disagreeing amount, so the words and both digit texts come from one rounded value.
namespace ChequePrintTexts
{

inline const QString EnterDate = QStringLiteral("!لطفا تاريخ چك را وارد كنيد");
inline const QString EnterAmount = QStringLiteral("!لطفا مبلغ چك را وارد كنيد");
inline const QString EnterPayee = QStringLiteral("!لطفا متن مورد نظر را وارد كنيد");
inline const QString WrongAmount = QStringLiteral("!لطفا مبلغ صحيح وارد كنيد");
inline const QString TooManyDigits = QStringLiteral("!حداكثر تا 12 رقم ميتوانيد وارد كنيد");
inline const QString Rial = QStringLiteral(" ريال");
inline const QString Title = QStringLiteral("چــــاپ چـــك ");

enum class Box { None, Date, Amount, Payee };

struct Composed {
    QStringList texts; // in ChequeGeometry order; empty when refused
    QString refusal;   // the message, empty when the cheque may be printed
    Box box = Box::None; // the box at fault
    Money amount;      // whole rials, as printed
};

// The amount box's value is absent when the box is empty. The checks run in the order date,
// amount, payee; the first failure is the refusal.
Composed compose(const QString &date, std::optional<Money> amount, const QString &payee);
// The amount in words as the window's label shows it, empty when it has none.
QString amountWords(Money amount);

// What leaving the amount box finds: a refusal, or the words for the label.
struct AmountCheck {
    QString refusal;
    QString words;
};
AmountCheck checkAmount(const QString &typed);
// Leaving the payee box: the three boxes must hold something, in the order date, amount, payee.
Composed checkFilled(const QString &date, const QString &amount, const QString &payee);

struct Placed {
    QString text;
    int x = 0; // page dots from the printable area's left edge
    int y = 0; // dots below the cheque's top edge
};

struct Printout {
    ReportDocument document; // title and page; the texts are placed below
    int chequeTop = 0;       // the blank band above the cheque
    int chequeWidth = 0;
    int chequeHeight = 0;
    QList<Placed> texts;
};

// Places the texts on the cheque book that is the current row of `layouts`; `widths` are the
// printed widths of the texts in dots (only the right-measured ones use them).
Printout place(const RowSet &layouts, const QStringList &texts, const QList<int> &widths);

} // namespace ChequePrintTexts
