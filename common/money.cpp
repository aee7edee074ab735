#include "money.h"

#include "workingdates.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace
{

// Decimal values such as 2.675 or 0.1 * 3 land a few ulps off a half in binary; anything that
// close to a half is taken as the half the user meant.
constexpr long double kNoise = 0x1p-50L;
// Values at or past 2^52 hold no fraction in a double.
constexpr long double kWholeFromHere = 0x1p52L;
constexpr long double kUnitsLimit = 0x1p63L;

// How far from a half still counts as the half. Capped so that large values, where a few ulps
// exceed a whole unit, still round to their nearest.
long double tieWindow(long double y)
{
    return std::min(std::fabs(y) * kNoise, 0.0625L);
}

// y rounded half away from zero, y >= 0.
long double roundHalfUpAbs(long double y)
{
    return std::floor(y + tieWindow(y) + 0.5L);
}

// The count of a value already known to be in range, or the overflow value.
Money inRange(long double units)
{
    if (units >= kUnitsLimit || units <= -kUnitsLimit)
        return Money::overflow();
    return Money::fromUnits(qint64(units));
}

// Rounds to a multiple of `step` units; ties go to even when halfEven, else away from zero.
qint64 roundToStep(qint64 units, qint64 step, bool halfEven)
{
    if (step <= 1)
        return units;
    const bool negative = units < 0;
    const qint64 a = negative ? -units : units;
    qint64 q = a / step;
    const qint64 r = a % step;
    const qint64 rest = step - r;
    if (r > rest || (r == rest && (!halfEven || (q & 1))))
        ++q;
    if (q > Money::kMaxUnits / step)
        return Money::overflow().units();
    const qint64 rounded = q * step;
    return negative ? -rounded : rounded;
}

QString plainDigits(qint64 units, bool grouped)
{
    const bool negative = units < 0;
    const qint64 a = negative ? -units : units;
    QString whole = QString::number(a / Money::kUnitsPerRial);
    if (grouped) {
        for (int i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, QLatin1Char(','));
    }
    QString out = negative ? QStringLiteral("-") + whole : whole;
    // The sign reads on the left of the figure everywhere: the mark makes the minus and the
    // digits one left-to-right run, so a right-to-left cell or sentence never moves it.
    if (negative && grouped)
        out.prepend(Money::kSignMark);
    const qint64 fraction = a % Money::kUnitsPerRial;
    if (fraction != 0) {
        QString decimals = QStringLiteral("%1").arg(fraction, 4, 10, QLatin1Char('0'));
        while (decimals.endsWith(QLatin1Char('0')))
            decimals.chop(1);
        out += QLatin1Char('.') + decimals;
    }
    return out;
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// A number written in a form parse() refuses to read as money: too large for the range (an
// amount that must never count as zero) or written with an exponent. Anything else is not a
// number and counts as zero.
Money numberOutsideParse(const QString &text)
{
    static const QRegularExpression number(
        QStringLiteral("^[+-]?(\\d{1,3}(,\\d{3})+|\\d+)(\\.\\d*)?([eE][+-]?\\d+)?$"));
    QString s = normalizeDigits(text).trimmed();
    s.replace(QChar(0x066C), QLatin1Char(','));
    s.replace(QChar(0x066B), QLatin1Char('.'));
    s.replace(QChar(0x2212), QLatin1Char('-'));
    if (!number.match(s).hasMatch())
        return Money();
    s.remove(QLatin1Char(','));
    bool ok = false;
    const double rials = QLocale::c().toDouble(s, &ok);
    // Past even a double's range is past the money range.
    if (!ok || !std::isfinite(rials))
        return Money::overflow();
    return Money::fromDouble(rials);
}
} // namespace

double roundHalfAwayFromZero(double x, int places)
{
    if (!std::isfinite(x) || x == 0.0)
        return x;
    // Past 400 places every double is either untouched or rounds to zero.
    const int n = qMin(places < 0 ? (places < -400 ? 400 : -places) : places, 400);
    const long double scale = std::pow(10.0L, n);
    const long double y =
        places >= 0 ? std::fabs((long double)x) * scale : std::fabs((long double)x) / scale;
    // Nothing left to round at that scale.
    if ((places >= 0 && y >= kWholeFromHere) || y >= 0x1p62L)
        return x;
    const long double r = roundHalfUpAbs(y);
    if (r == 0)
        return 0.0;
    double result;
    if (n <= 22) {
        // Powers of ten up to 1e22 are exact doubles, so one correctly rounded step gives the
        // double nearest the decimal result.
        const double s = double(scale);
        result = places >= 0 ? double(r) / s : double(r) * s;
    } else {
        result = double(places >= 0 ? r / scale : r * scale);
    }
    return std::copysign(result, x);
}

Money Money::fromRials(qint64 rials)
{
    if (rials > kMaxUnits / kUnitsPerRial || rials < kMinUnits / kUnitsPerRial)
        return overflow();
    return Money(rials * kUnitsPerRial);
}

Money Money::fromDouble(double rials)
{
    if (std::isnan(rials))
        return Money();
    const long double y = std::fabs((long double)rials) * kUnitsPerRial;
    const Money m = inRange(roundHalfUpAbs(y));
    return rials < 0 ? -m : m;
}

QString Money::withoutDirectionMarks(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool mark = u == 0x200E || u == 0x200F || u == 0x061C ||
                          (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
        if (!mark)
            out += c;
    }
    return out;
}

std::optional<Money> Money::parse(const QString &text)
{
    QString s = normalizeDigits(withoutDirectionMarks(text)).trimmed();
    s.replace(QChar(0x066C), QLatin1Char(',')); // Arabic thousands separator
    s.replace(QChar(0x066B), QLatin1Char('.')); // Arabic decimal separator
    s.replace(QChar(0x2212), QLatin1Char('-')); // minus sign

    int i = 0;
    bool negative = false;
    if (i < s.size() && (s.at(i) == QLatin1Char('-') || s.at(i) == QLatin1Char('+'))) {
        negative = s.at(i) == QLatin1Char('-');
        ++i;
    }

    qint64 whole = 0;
    int digits = 0;
    int groupDigits = 0;
    bool grouped = false;
    for (; i < s.size() && s.at(i) != QLatin1Char('.'); ++i) {
        const QChar c = s.at(i);
        if (c == QLatin1Char(',')) {
            // Groups of three only, so a decimal comma ("1,23") is refused, not misread.
            if (groupDigits == 0 || groupDigits > 3 || (grouped && groupDigits != 3))
                return std::nullopt;
            grouped = true;
            groupDigits = 0;
            continue;
        }
        if (!isAsciiDigit(c))
            return std::nullopt;
        if (whole > kMaxUnits / kUnitsPerRial / 10)
            return std::nullopt;
        whole = whole * 10 + (c.unicode() - '0');
        ++digits;
        ++groupDigits;
    }
    if (grouped && groupDigits != 3)
        return std::nullopt;

    qint64 fraction = 0;
    bool roundUp = false;
    if (i < s.size()) {
        ++i; // the decimal point
        int place = 0;
        for (; i < s.size(); ++i, ++place) {
            const QChar c = s.at(i);
            if (!isAsciiDigit(c))
                return std::nullopt;
            const int d = c.unicode() - '0';
            if (place < 4)
                fraction = fraction * 10 + d;
            else if (place == 4)
                roundUp = d >= 5;
            ++digits;
        }
        for (; place < 4; ++place)
            fraction *= 10;
    }
    if (digits == 0 || whole > kMaxUnits / kUnitsPerRial)
        return std::nullopt;

    const qint64 wholeUnits = whole * kUnitsPerRial;
    if (fraction + (roundUp ? 1 : 0) > kMaxUnits - wholeUnits)
        return std::nullopt;
    const qint64 units = wholeUnits + fraction;
    const qint64 rounded = units + (roundUp ? 1 : 0);
    return Money(negative ? -rounded : rounded);
}

Money Money::fromVariant(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return Money();
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
        return fromRials(value.toLongLong());
    case QMetaType::ULongLong: {
        const quint64 rials = value.toULongLong();
        return rials > quint64(kMaxUnits) ? overflow() : fromRials(qint64(rials));
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return fromDouble(value.toDouble());
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        const QString text = value.toString();
        if (const std::optional<Money> m = parse(text))
            return *m;
        return numberOutsideParse(text);
    }
    default: {
        bool ok = false;
        const double rials = value.toDouble(&ok);
        return ok ? fromDouble(rials) : Money();
    }
    }
}

double Money::toDouble() const
{
    return double(m_units) / double(kUnitsPerRial);
}

QVariant Money::toVariant() const
{
    if (isOverflow())
        return QVariant(QMetaType::fromType<qlonglong>());
    if (m_units % kUnitsPerRial == 0)
        return QVariant(qlonglong(m_units / kUnitsPerRial));
    return QVariant(toDouble());
}

QString Money::toString() const
{
    return isOverflow() ? QString() : plainDigits(m_units, false);
}

QString Money::format() const
{
    // Never a wrong figure: a reader sees at once that the amount is out of range.
    return isOverflow() ? QStringLiteral("######") : plainDigits(m_units, true);
}

Money Money::roundedHalfEven(qint64 step) const
{
    if (step <= 0 || isOverflow())
        return *this;
    if (step > kMaxUnits / kUnitsPerRial)
        return Money(); // every amount is below half such a step
    return Money(roundToStep(m_units, step * kUnitsPerRial, true));
}

Money Money::roundedHalfAwayFromZero(int places) const
{
    if (places >= 4 || isOverflow())
        return *this;
    // 10^18 units is the largest power of ten that fits in the count; a step of 10^19 rounds
    // everything from 5e18 units up past the range, and larger steps round everything to zero.
    if (places < -14) {
        const qint64 a = m_units < 0 ? -m_units : m_units;
        if (places < -15 || a < 5'000'000'000'000'000'000LL)
            return Money();
        return overflow();
    }
    qint64 step = 1;
    for (int i = places; i < 4; ++i)
        step *= 10;
    return Money(roundToStep(m_units, step, false));
}

Money &Money::operator+=(Money other)
{
    if (isOverflow() || other.isOverflow() ||
        (other.m_units > 0 && m_units > kMaxUnits - other.m_units) ||
        (other.m_units < 0 && m_units < kMinUnits - other.m_units))
        m_units = kOverflowUnits;
    else
        m_units += other.m_units;
    return *this;
}

Money &Money::operator-=(Money other)
{
    return *this += -other;
}

Money Money::multiplied(qint64 factor) const
{
    if (isOverflow())
        return *this;
    if (m_units == 0 || factor == 0)
        return Money();
    const bool negative = (m_units < 0) != (factor < 0);
    const quint64 a = m_units < 0 ? quint64(-m_units) : quint64(m_units);
    const quint64 b = factor < 0 ? quint64(0) - quint64(factor) : quint64(factor);
    if (a > quint64(kMaxUnits) / b)
        return overflow();
    const qint64 product = qint64(a * b);
    return Money(negative ? -product : product);
}

Money Money::operator*(double factor) const
{
    if (isOverflow())
        return *this;
    if (std::isnan(factor))
        return Money();
    const long double y = (long double)m_units * factor;
    if (std::fabs(y) >= kUnitsLimit)
        return overflow();
    const long double below = std::floor(y);
    const long double fraction = y - below;
    long double rounded;
    if (std::fabs(fraction - 0.5L) <= tieWindow(y))
        rounded = std::fmod(below, 2.0L) == 0 ? below : below + 1;
    else
        rounded = std::floor(y + 0.5L);
    return inRange(rounded);
}
