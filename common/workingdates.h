#pragma once

#include <QDate>
#include <QString>

class Prompter;

// Dates are 8-character Solar Hijri strings "yy/mm/dd" (year modulo 100), stored and compared
// as text. These routines are the only date logic of the system.

// What an untouched "##/##/##" box reads (the other stored markers are in Vocab::Dates).
inline const QString kEmptyDate = QStringLiteral("  /  /  ");

// Persian (U+06F0..) and Arabic-Indic (U+0660..) digits become ASCII; everything else is kept.
QString normalizeDigits(const QString &text);

// True for a box with no digit typed: "  /  /  ", "//" or "".
bool isEmptyDate(const QString &text);

// The true Solar Hijri date of a Gregorian day; kEmptyDate for an invalid QDate.
QString tNdate(const QDate &gregorian);
// Today by the computer's clock.
QString tNdate();

// Tests a typed date: 1 blank or not 8 characters, 2 bad day, 3 bad month, 4 accepted.
// A rejection is shown with prompter.inform(). The year and the month's length are not examined.
int CheckDate(const QString &text, Prompter &prompter);

// The string that sorts immediately before a date, so opening-balance rows sort first. It is not
// calendar subtraction: the day before 85/01/01 is 85/00/31. Unreadable input comes back unchanged.
QString BeforDate(const QString &date);

// BeforDate applied `days` times.
QString daysBefore(const QString &date, int days);

// Days-back shortcut of the first box of a date range, run when the box is left: "07" in the
// year places means the last seven days up to the working date. A full date is kept as typed.
// Returns true when it changed anything.
bool applyDaysBack(QString &fromText, QString &toText, const QString &workingDate);
