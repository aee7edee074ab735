#pragma once

#include <QString>

// Amounts and dates written out in Persian words, as a cheque and a bank deposit form carry them.
namespace PersianWords
{

// A whole number of rials in words: empty for 0, for a negative number and from thirteen digits
// on (twelve digits reach 999 milliard). Pieces are joined with " و "; the thousand, million and
// milliard words carry a blank on either side, as the printed forms always had them.
QString number(qint64 rials);

// The largest amount the words can carry.
constexpr qint64 kLargestInWords = 999999999999LL;

struct DateWords {
    QString text;
    bool badDay = false;   // day outside 1 to 31: its word is left out
    bool badMonth = false; // month outside 1 to 12: its word is left out
};

// A "yy/mm/dd" date: day ordinal, month name and the full Solar year (yy below 50 is 14yy,
// otherwise 13yy), separated by blanks.
DateWords date(const QString &date);

inline const QString BadDay = QStringLiteral("!روز نامعتبر است");
inline const QString BadMonth = QStringLiteral("!ماه نامعتبر است");

} // namespace PersianWords
