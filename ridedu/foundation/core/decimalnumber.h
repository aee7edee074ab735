#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>
#include <string>

// A signed decimal number of any length. Sums, differences and products are exact and a
// quotient keeps a fixed number of places, so 0.1 + 0.2 is 0.3 and amounts stay right to the
// rial, which binary floating point cannot promise.
class DecimalNumber
{
public:
    DecimalNumber() = default;
    static DecimalNumber fromInt(qint64 value);
    // "-12.5", "0.", "7", "1,234"; Persian and Arabic-Indic digits and the Persian decimal and
    // thousands separators are read too. No value for anything else.
    static std::optional<DecimalNumber> parse(const QString &text);

    bool isZero() const { return m_digits.empty(); }
    bool isNegative() const { return m_negative; }
    // Digits before the point; 0 when the number is below one.
    int wholeDigits() const;

    DecimalNumber operator+(const DecimalNumber &other) const;
    DecimalNumber operator-(const DecimalNumber &other) const;
    DecimalNumber operator*(const DecimalNumber &other) const;
    DecimalNumber operator-() const;
    // No value when dividing by zero; the quotient is rounded to `places` decimals.
    std::optional<DecimalNumber> divided(const DecimalNumber &by, int places) const;
    // Half away from zero, as a calculator display rounds.
    DecimalNumber rounded(int places) const;

    // Plain text, rounded to at most maxPlaces decimals, no trailing zeros: "3.5", "-20".
    QString toString(int maxPlaces) const;

    bool operator==(const DecimalNumber &other) const
    {
        return m_negative == other.m_negative && m_digits == other.m_digits &&
               m_scale == other.m_scale;
    }
    bool operator!=(const DecimalNumber &other) const { return !(*this == other); }

private:
    DecimalNumber(bool negative, std::string digits, int scale);
    void normalize();
    std::string alignedDigits(int scale) const;

    bool m_negative = false;
    std::string m_digits; // magnitude, most significant first, no leading zeros; empty for zero
    int m_scale = 0;      // how many of the digits lie after the point
};
