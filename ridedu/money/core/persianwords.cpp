/*
 * Turns a rial amount or a "yy/mm/dd" date into Persian words. number() checks the range and
 * passes the decimal digits to whole(), which splits off the leading digits under a thousand,
 * million or milliard word and then handles the remainder recursively. group() spells out one to
 * three digits from the word tables. date() reads day, month and year from fixed character
 * positions and writes the year through number().
 */
#include "persianwords.h"

#include "workingdates.h"

#include <QStringList>

namespace PersianWords
{
namespace
{
const QString kAnd = QStringLiteral(" و ");
const QString kThousand = QStringLiteral(" هزار ");
const QString kMillion = QStringLiteral(" ميليون ");
const QString kMilliard = QStringLiteral(" ميليارد ");

// Index 0 is empty, so a zero digit produces no word.
const QStringList kOnes = {QString(), QStringLiteral("يک"), QStringLiteral("دو"),
                           QStringLiteral("سه"), QStringLiteral("چهار"), QStringLiteral("پنج"),
                           QStringLiteral("شش"), QStringLiteral("هفت"), QStringLiteral("هشت"),
                           QStringLiteral("نه")};
// Indices 0 and 1 are empty because a leading "1" in two digits is handled through kTeens.
const QStringList kTens = {QString(), QString(), QStringLiteral("بيست"), QStringLiteral("سي"),
                           QStringLiteral("چهل"), QStringLiteral("پنجاه"), QStringLiteral("شصت"),
                           QStringLiteral("هفتاد"), QStringLiteral("هشتاد"), QStringLiteral("نود")};
const QStringList kHundreds = {QString(), QStringLiteral("يکصد"), QStringLiteral("دويست"),
                               QStringLiteral("سيصد"), QStringLiteral("چهارصد"),
                               QStringLiteral("پانصد"), QStringLiteral("ششصد"),
                               QStringLiteral("هفتصد"), QStringLiteral("هشتصد"),
                               QStringLiteral("نهصد")};
// Indexed by the second digit of a "1x" pair: "13" gives entry 3.
const QStringList kTeens = {QStringLiteral("ده"),     QStringLiteral("يازده"),
                            QStringLiteral("دوازده"), QStringLiteral("سيزده"),
                            QStringLiteral("چهارده"), QStringLiteral("پانزده"),
                            QStringLiteral("شانزده"), QStringLiteral("هفده"),
                            QStringLiteral("هجده"),   QStringLiteral("نوزده")};
// Indexed by day minus 1, covering days 1 to 31.
const QStringList kDays = {
    QStringLiteral("يكم"),        QStringLiteral("دوم"),         QStringLiteral("سوم"),
    QStringLiteral("چهارم"),      QStringLiteral("پنجم"),        QStringLiteral("ششم"),
    QStringLiteral("هفتم"),       QStringLiteral("هشتم"),        QStringLiteral("نهم"),
    QStringLiteral("دهم"),        QStringLiteral("يازدهم"),      QStringLiteral("دوازدهم"),
    QStringLiteral("سيزدهم"),     QStringLiteral("چهاردهم"),     QStringLiteral("پانزدهم"),
    QStringLiteral("شانزدهم"),    QStringLiteral("هفدهم"),       QStringLiteral("هجدهم"),
    QStringLiteral("نوزدهم"),     QStringLiteral("بيستم"),       QStringLiteral("بيست و يكم"),
    QStringLiteral("بيست و دوم"), QStringLiteral("بيست و سوم"), QStringLiteral("بيست و چهارم"),
    QStringLiteral("بيست و پنجم"), QStringLiteral("بيست و ششم"), QStringLiteral("بيست و هفتم"),
    QStringLiteral("بيست و هشتم"), QStringLiteral("بيست و نهم"), QStringLiteral("سي ام"),
    QStringLiteral("سي و يكم")};
const QStringList kMonths = {QStringLiteral("فروردين"), QStringLiteral("ارديبهشت"),
                             QStringLiteral("خرداد"),   QStringLiteral("تير"),
                             QStringLiteral("مرداد"),   QStringLiteral("شهريور"),
                             QStringLiteral("مهر"),     QStringLiteral("آبان"),
                             QStringLiteral("آذر"),     QStringLiteral("دي"),
                             QStringLiteral("بهمن"),    QStringLiteral("اسفند")};

// This assumes ASCII digits, which QString::number and the two-digit slices of date() supply.
int digit(QChar c) { return c.unicode() - '0'; }

// One to three digits.
QString group(const QString &d)
{
    // For "105", h is the word for 100 and rest is group("05"), the word for 5, and they are
    // joined with kAnd. For "100", rest is empty and no kAnd is added. For "012", h is empty and
    // only group("12") remains.
    if (d.size() == 3) {
        const QString h = kHundreds.at(digit(d.at(0)));
        const QString rest = group(d.mid(1));
        return d.mid(1) != QLatin1String("00") && !h.isEmpty() ? h + kAnd + rest : h + rest;
    }
    if (d.size() == 2) {
        if (d.at(0) == QLatin1Char('1'))
            return kTeens.at(digit(d.at(1)));
        // "0x" gives the ones word alone, and "00" gives an empty string.
        if (d.at(0) == QLatin1Char('0'))
            return kOnes.at(digit(d.at(1)));
        const QString t = kTens.at(digit(d.at(0)));
        return d.at(1) == QLatin1Char('0') ? t : t + kAnd + kOnes.at(digit(d.at(1)));
    }
    return d.size() == 1 ? kOnes.at(digit(d.at(0))) : QString();
}

QString stripped(const QString &d)
{
    int i = 0;
    // At least one character is always kept, so "000" becomes "0".
    while (i < d.size() - 1 && d.at(i) == QLatin1Char('0'))
        ++i;
    return d.mid(i);
}

// Digits without leading zeros: the leading group with its scale word, then what follows it
// written the same way, unless it is all zeros.
QString whole(const QString &d)
{
    const int n = d.size();
    if (n <= 3)
        return group(d);
    const QString scale = n <= 6 ? kThousand : n <= 9 ? kMillion : kMilliard;
    // lead is the number of digits in front of the last 3, 6 or 9. For "1250000" (n=7), lead is 1,
    // giving the word for 1 plus kMillion. The rest, "250000", recurses with lead 3 under
    // kThousand and leaves "000", whose stripped form "0" ends the recursion without kAnd.
    const int lead = n - (n <= 6 ? 3 : n <= 9 ? 6 : 9);
    const QString head = group(d.left(lead)) + scale;
    const QString rest = stripped(d.mid(lead));
    return rest == QLatin1String("0") ? head : head + kAnd + whole(rest);
}
} // namespace

QString number(qint64 rials)
{
    // The cap of twelve digits keeps lead at three digits or fewer under the milliard word.
    if (rials <= 0 || rials > kLargestInWords)
        return {};
    return whole(QString::number(rials));
}

DateWords date(const QString &text)
{
    const QString d = normalizeDigits(text);
    DateWords out;
    // Positions are fixed at yy 0-1, mm 3-4 and dd 6-7. Missing or non-numeric characters read as
    // 0, so they are flagged bad and their word is left out.
    const int day = d.mid(6, 2).toInt();
    const int month = d.mid(3, 2).toInt();
    bool yearRead = false;
    const int yy = d.left(2).toInt(&yearRead);
    out.badDay = day < 1 || day > 31;
    out.badMonth = month < 1 || month > 12;
    const QString dayWord = out.badDay ? QString() : kDays.at(day - 1);
    const QString monthWord = out.badMonth ? QString() : kMonths.at(month - 1);
    // "03" gives 1403 and "99" gives 1399. When the first two characters are not a number, the
    // year is left empty.
    const QString year = yearRead ? number((yy < 50 ? 1400 : 1300) + yy) : QString();
    // Both blanks are always written, even when a word around them is empty.
    out.text = dayWord + QLatin1Char(' ') + monthWord + QLatin1Char(' ') + year;
    return out;
}

} // namespace PersianWords
