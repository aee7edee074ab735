/*
 * Converts between "yy/mm/dd" text and SolarDay's year and day of year. monthStart gives one month
 * table to both directions, so text() gives back the parsed text for any day within its month's
 * length.
 */
#include "solardays.h"

#include <QStringList>

namespace
{
int monthStart(int month)
{
    // Month 7 starts at 186 and month 12 at 336; with 29 days in month 12 the year ends at 365.
    return month <= 6 ? (month - 1) * 31 : 186 + (month - 7) * 30;
}
} // namespace

SolarDay SolarDay::parse(const QString &date)
{
    const QStringList parts = date.trimmed().split(QLatin1Char('/'));
    SolarDay d;
    if (parts.size() != 3)
        return d;
    bool okY = false, okM = false, okD = false;
    const int y = parts.at(0).toInt(&okY);
    const int m = parts.at(1).toInt(&okM);
    const int day = parts.at(2).toInt(&okD);
    if (!okY || !okM || !okD || m < 0 || m > 12 || day < 1)
        return d;
    d.yy = y % 100;
    // Month 00 is what BeforDate makes of a year's first day: the day before it.
    if (m == 0)
        return d.plus(-1);
    const int length = m <= 6 ? 31 : (m <= 11 ? 30 : 29);
    // A day past the month's end is clamped: "03/12/30" gives 336 + 29 - 1 = 364, the year's last
    // day.
    d.doy = monthStart(m) + qMin(day, length) - 1;
    return d;
}

QString SolarDay::text() const
{
    int month = 12;
    for (int m = 1; m <= 12; ++m) {
        if (doy < monthStart(m + 1) || m == 12) {
            month = m;
            break;
        }
    }
    const int day = doy - monthStart(month) + 1;
    return QStringLiteral("%1/%2/%3")
        .arg(yy, 2, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'));
}

SolarDay SolarDay::plus(int days) const
{
    int s = serial() + days;
    const int span = 100 * kDaysInYear;
    // Serials wrap over 100 two-digit years: 99/12/29 plus 1 gives 00/01/01, and 00/01/01 minus 1
    // gives 99/12/29.
    s = ((s % span) + span) % span;
    SolarDay d;
    d.yy = s / kDaysInYear;
    d.doy = s % kDaysInYear;
    return d;
}
