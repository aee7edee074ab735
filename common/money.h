#pragma once

#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <limits>
#include <optional>
#include <type_traits>

// An amount of rials with four decimal places, like the server's money type, held as a count of
// ten-thousandths of a rial. The range is ±922,337,203,685,477.5807 rials (about ±9.2e14).
// An operation whose result leaves the range gives the overflow value, never a capped amount:
// it stays overflow through every later sum or product, so a rule checks once before saving.
class Money
{
public:
    static constexpr qint64 kUnitsPerRial = 10000;
    static constexpr qint64 kMaxUnits = std::numeric_limits<qint64>::max();
    // Symmetric, so negating never overflows.
    static constexpr qint64 kMinUnits = -kMaxUnits;

    constexpr Money() = default;

    static constexpr Money fromUnits(qint64 units) { return Money(units); }
    // The result of arithmetic that left the range.
    static constexpr Money overflow() { return Money(kOverflowUnits); }
    static Money fromRials(qint64 rials);
    // Rounded to the nearest ten-thousandth, half away from zero; NaN gives zero.
    static Money fromDouble(double rials);
    // Accepts "1234", "-1,234.5", "۱۲۳۴٫۵", surrounding blanks. Thousands separators must
    // group by three. More than four decimals are rounded half away from zero, as the server
    // does. No value for empty, malformed or out-of-range text.
    static std::optional<Money> parse(const QString &text);
    // Null and unreadable text count as zero; integers are exact; doubles are rounded to four
    // places; text is parsed, and a number in text past the range (or in exponent form, as
    // other programs write it) is taken as that number: overflow, never zero.
    static Money fromVariant(const QVariant &value);

    constexpr qint64 units() const { return m_units; }
    constexpr bool isOverflow() const { return m_units == kOverflowUnits; }
    double toDouble() const;
    // Whole rials as qlonglong, otherwise a double; null for overflow.
    QVariant toVariant() const;
    // Plain "1234.5": minimal decimals, for storage and SQL text.
    QString toString() const;
    // "1,234,567" or "-1,234.5": thousands grouped, decimals only when there are any. A negative
    // amount starts with kSignMark, so its minus stays on the left of the figure in
    // right-to-left text as in left-to-right text (the program's one sign rule).
    QString format() const;
    static constexpr QChar kSignMark{0x200E};
    // The text without bidirectional marks (LRM, RLM, ALM, embeddings, isolates).
    static QString withoutDirectionMarks(const QString &text);

    constexpr bool isZero() const { return m_units == 0; }
    constexpr bool isNegative() const { return m_units < 0; }
    constexpr Money abs() const { return Money(m_units < 0 && !isOverflow() ? -m_units : m_units); }

    // Client rounding: to a multiple of `step` rials (1, 100, 1000), half to even at that scale.
    Money roundedHalfEven(qint64 step = 1) const;
    // Rounding as SQL's Round(x, places): places may be negative (-2 rounds to hundreds).
    Money roundedHalfAwayFromZero(int places) const;

    Money operator-() const { return isOverflow() ? *this : Money(-m_units); }
    Money &operator+=(Money other);
    Money &operator-=(Money other);
    Money operator+(Money other) const { return Money(*this) += other; }
    Money operator-(Money other) const { return Money(*this) -= other; }
    // One template for every integer type, so that `m * 3` is not ambiguous with the double.
    template <typename T, std::enable_if_t<std::is_integral_v<T>, int> = 0>
    Money operator*(T factor) const
    {
        if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(qint64)) {
            if (factor > T(kMaxUnits))
                return isZero() ? Money() : overflow();
        }
        return multiplied(qint64(factor));
    }
    // Weights and percentages are doubles; the product is rounded half to even to four places.
    Money operator*(double factor) const;

    constexpr bool operator==(Money o) const { return m_units == o.m_units; }
    constexpr bool operator!=(Money o) const { return m_units != o.m_units; }
    constexpr bool operator<(Money o) const { return m_units < o.m_units; }
    constexpr bool operator<=(Money o) const { return m_units <= o.m_units; }
    constexpr bool operator>(Money o) const { return m_units > o.m_units; }
    constexpr bool operator>=(Money o) const { return m_units >= o.m_units; }

private:
    // Outside the symmetric range, so no amount can be mistaken for it.
    static constexpr qint64 kOverflowUnits = std::numeric_limits<qint64>::min();
    Money multiplied(qint64 factor) const;
    constexpr explicit Money(qint64 units) : m_units(units) {}
    qint64 m_units = 0;
};

template <typename T, std::enable_if_t<std::is_integral_v<T>, int> = 0>
inline Money operator*(T factor, Money m)
{
    return m * factor;
}
inline Money operator*(double factor, Money m)
{
    return m * factor;
}

// SQL's Round(x, places), half away from zero, with negative places allowed. Exact on decimal
// inputs: 2.675 at 2 gives 2.68 and 1.005 gives 1.01, though neither is exact in binary.
double roundHalfAwayFromZero(double x, int places);
