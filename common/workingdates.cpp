/*
 * Works on "yy/mm/dd" date text. Digits are first normalized to ASCII, today's date comes from
 * Qt's Jalali calendar, and typed dates get a shape check that shows one message for each fault.
 * BeforDate steps back one string at a time, daysBefore repeats it, and applyDaysBack uses
 * daysBefore to turn a bare count of days into a range ending at the working date.
 */
#include "workingdates.h"

#include "prompter.h"

#include <QCalendar>

namespace
{

const QString kInvalidDateMessage = QStringLiteral("!تاريخ نامعتبر وارد شده");
const QString kInvalidDayMessage = QStringLiteral("!روز تاريخ نامعتبر است");
const QString kInvalidMonthMessage = QStringLiteral("!ماه تاريخ نامعتبر است");

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// The number in text[pos], text[pos+1], or -1 unless both are digits (after normalizing).
int twoDigitNumber(const QString &text, int pos)
{
    // This keeps the read inside the text: a 7-character string read at position 6 gives -1.
    if (pos + 1 >= text.size())
        return -1;
    const QChar hi = text.at(pos);
    const QChar lo = text.at(pos + 1);
    if (hi < QLatin1Char('0') || hi > QLatin1Char('9') || lo < QLatin1Char('0') ||
        lo > QLatin1Char('9'))
        return -1;
    return (hi.unicode() - '0') * 10 + (lo.unicode() - '0');
}

} // namespace

QString normalizeDigits(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        const char16_t u = c.unicode();
        if (u >= 0x06F0 && u <= 0x06F9)
            c = QChar(u - 0x06F0 + '0');
        else if (u >= 0x0660 && u <= 0x0669)
            c = QChar(u - 0x0660 + '0');
    }
    return out;
}

bool isEmptyDate(const QString &text)
{
    for (const QChar c : text) {
        if (c != QLatin1Char('/') && !c.isSpace())
            return false;
    }
    return true;
}

QString tNdate(const QDate &gregorian)
{
    const QCalendar jalali(QCalendar::System::Jalali);
    const QCalendar::YearMonthDay ymd = jalali.partsFromDate(gregorian);
    if (!ymd.isValid())
        return kEmptyDate;
    // The double modulo keeps the result in 0..99 even for a negative year, so -1 gives 99; the
    // year 1403 gives 03.
    const int year = ((ymd.year % 100) + 100) % 100;
    return twoDigits(year) + QLatin1Char('/') + twoDigits(ymd.month) + QLatin1Char('/') +
           twoDigits(ymd.day);
}

QString tNdate()
{
    return tNdate(QDate::currentDate());
}

int CheckDate(const QString &text, Prompter &prompter)
{
    const QString date = normalizeDigits(text);
    // Any space makes the date blank, so a partly typed "03/  /10" is rejected with code 1 before
    // its day is read.
    bool blank = date.size() != 8;
    for (const QChar c : date)
        blank = blank || c.isSpace();
    if (blank) {
        prompter.inform(kInvalidDateMessage);
        return 1;
    }
    // The day is tested before the month, so a date that is bad in both gives 2. Non-digits in
    // those places give -1 and fail the range test.
    const int day = twoDigitNumber(date, 6);
    if (day < 1 || day > 31) {
        prompter.inform(kInvalidDayMessage);
        return 2;
    }
    const int month = twoDigitNumber(date, 3);
    if (month < 1 || month > 12) {
        prompter.inform(kInvalidMonthMessage);
        return 3;
    }
    return 4;
}

QString BeforDate(const QString &date)
{
    const QString d = normalizeDigits(date);
    if (d.size() != 8)
        return date;
    const int year = twoDigitNumber(d, 0);
    const int month = twoDigitNumber(d, 3);
    const int day = twoDigitNumber(d, 6);
    // Day 0 is refused, but month 0 is allowed, so stepping back from "85/00/01" reaches
    // "84/12/30".
    if (year < 0 || month < 0 || day < 1)
        return date;

    QString out = d;
    if (day == 1) {
        if (month == 0) {
            // Only reached by stepping back past "yy/00/01"; carry on into the previous year's
            // last month so the result still sorts before the input.
            out.replace(0, 2, twoDigits((year + 99) % 100));
            out.replace(3, 2, QStringLiteral("12"));
            out.replace(6, 2, QStringLiteral("30"));
            return out;
        }
        // The day is chosen by the month being left, not the month reached: 85/07/01 -> 85/06/30.
        out.replace(3, 2, twoDigits(month - 1));
        out.replace(6, 2, month <= 6 ? QStringLiteral("31") : QStringLiteral("30"));
        return out;
    }
    out.replace(6, 2, twoDigits(day - 1));
    return out;
}

QString daysBefore(const QString &date, int days)
{
    QString out = date;
    // Each pass is one BeforDate: 3 days back from "85/01/02" gives 85/01/01, then 85/00/31, then
    // 85/00/30.
    for (int i = 0; i < days; ++i)
        out = BeforDate(out);
    return out;
}

bool applyDaysBack(QString &fromText, QString &toText, const QString &workingDate)
{
    const QString typed = normalizeDigits(fromText);
    const int n = twoDigitNumber(typed, 0);
    if (n < 0)
        return false;
    // Only a bare count ("07/  /  ") is a number of days: the two-digit years of this century
    // are below 90, so a full date such as "03/05/10" is a real date and stays as typed.
    bool bare = true;
    // Separators and blanks are ignored here; any digit after the first two places makes the text
    // a full date.
    for (int i = 2; i < typed.size(); ++i) {
        if (typed.at(i).isDigit())
            bare = false;
    }

    bool changed = false;
    // A bare count of 90 or more is left as typed, though the end of the range may still be filled
    // below.
    if (n < 90 && bare) {
        const QString from = daysBefore(workingDate, n);
        changed = from != fromText;
        fromText = from;
    }
    // The end of the range is filled whenever the start holds something and the end is blank, even
    // when no count of days was typed.
    if (!isEmptyDate(fromText) && isEmptyDate(toText)) {
        toText = workingDate;
        changed = true;
    }
    return changed;
}
