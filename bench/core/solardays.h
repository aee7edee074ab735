#pragma once

#include <QString>

// A day of the generated years: two-digit Solar Hijri year and day of the year (0-based). The
// generator's calendar has no leap day (six months of 31 days, five of 30, Esfand of 29), so a
// year is 365 days and every generated date is one the date check accepts.
struct SolarDay {
    int yy = 3;
    int doy = 0;

    static constexpr int kDaysInYear = 365;

    static SolarDay parse(const QString &date); // "yy/mm/dd"; day 0 of year 03 when unreadable
    QString text() const;                       // "yy/mm/dd"
    SolarDay plus(int days) const;              // days may be negative
    int serial() const { return yy * kDaysInYear + doy; } // for comparisons and distances
    bool operator<(const SolarDay &o) const { return serial() < o.serial(); }
    bool operator<=(const SolarDay &o) const { return serial() <= o.serial(); }
};
