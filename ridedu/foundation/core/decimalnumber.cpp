/*
 * Implements exact signed decimal arithmetic on strings of digits. The unnamed helpers work on
 * magnitudes: add, subtract, multiply and long-divide them digit by digit. A DecimalNumber is a
 * sign, a magnitude and a scale. The constructor trims leading zeros, and normalize drops trailing
 * fraction zeros and the sign of zero, so equal values have equal members and operator== compares
 * values. Arithmetic aligns scales before calling the helpers. divided works in integers with one
 * extra place that rounded then uses.
 */
#include "decimalnumber.h"

#include <algorithm>
#include <vector>

namespace {

// Magnitudes are strings of decimal digits without leading zeros ("" is zero).
std::string trimLeading(std::string s)
{
    // All zeros or empty gives "", so "000" becomes zero.
    const auto first = s.find_first_not_of('0');
    return first == std::string::npos ? std::string() : s.substr(first);
}

int compareMag(const std::string &a, const std::string &b)
{
    // Without leading zeros a longer magnitude is larger, and at equal length the text order is
    // the numeric order.
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

std::string addMag(const std::string &a, const std::string &b)
{
    std::string out;
    int carry = 0;
    // The loop runs on while a carry is left: "95" + "7" gives 2 carry 1, then 0 carry 1, then 1,
    // reversed to "102".
    for (size_t i = 0; i < std::max(a.size(), b.size()) || carry; ++i) {
        int d = carry;
        if (i < a.size())
            d += a[a.size() - 1 - i] - '0';
        if (i < b.size())
            d += b[b.size() - 1 - i] - '0';
        out.push_back(char('0' + d % 10));
        carry = d / 10;
    }
    std::reverse(out.begin(), out.end());
    return trimLeading(out);
}

// a - b with a >= b.
std::string subMag(const std::string &a, const std::string &b)
{
    std::string out;
    int borrow = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        int d = (a[a.size() - 1 - i] - '0') - borrow;
        if (i < b.size())
            d -= b[b.size() - 1 - i] - '0';
        // A negative digit borrows ten from the next one: "100" - "1" gives 9, 9, 0, reversed
        // "099", trimmed to "99".
        borrow = d < 0 ? 1 : 0;
        out.push_back(char('0' + d + borrow * 10));
    }
    std::reverse(out.begin(), out.end());
    return trimLeading(out);
}

std::string mulMag(const std::string &a, const std::string &b)
{
    if (a.empty() || b.empty())
        return std::string();
    // Position i+j+1 leaves acc[0] free for the last carry; n by m digits never need more than
    // n+m.
    std::vector<int> acc(a.size() + b.size(), 0);
    for (size_t i = 0; i < a.size(); ++i) {
        for (size_t j = 0; j < b.size(); ++j)
            acc[i + j + 1] += (a[i] - '0') * (b[j] - '0');
    }
    // Carries go from the least significant place up: "12" × "34" gives acc [0,3,10,8], then
    // [0,4,0,8], so "408".
    for (size_t k = acc.size() - 1; k > 0; --k) {
        acc[k - 1] += acc[k] / 10;
        acc[k] %= 10;
    }
    std::string out;
    for (int d : acc)
        out.push_back(char('0' + d));
    return trimLeading(out);
}

// Integer quotient a / b, b not zero: long division, one digit at a time.
std::string divMag(const std::string &a, const std::string &b)
{
    std::string quotient, rest;
    for (char c : a) {
        rest = trimLeading(rest + c);
        int q = 0;
        // Before this loop rest is below ten times b, so at most nine subtractions happen and each
        // quotient digit is one character.
        while (compareMag(rest, b) >= 0) {
            rest = subMag(rest, b);
            ++q;
        }
        quotient.push_back(char('0' + q));
    }
    return trimLeading(quotient);
}

int digitOf(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    // Each script's zero maps to 0, so U+06F5 reads as 5.
    if (u >= 0x06F0 && u <= 0x06F9) // Persian digits
        return u - 0x06F0;
    if (u >= 0x0660 && u <= 0x0669) // Arabic-Indic digits
        return u - 0x0660;
    return -1;
}

} // namespace

DecimalNumber::DecimalNumber(bool negative, std::string digits, int scale)
    : m_negative(negative), m_digits(trimLeading(std::move(digits))), m_scale(scale)
{
    normalize();
}

void DecimalNumber::normalize()
{
    // 15.00 is stored as "1500" with scale 2 and becomes "15" with scale 1 (1.5).
    while (m_scale > 0 && !m_digits.empty() && m_digits.back() == '0') {
        m_digits.pop_back();
        --m_scale;
    }
    if (m_digits.empty()) {
        m_negative = false;
        m_scale = 0;
    }
}

DecimalNumber DecimalNumber::fromInt(qint64 value)
{
    const bool negative = value < 0;
    // The negation is done unsigned, so the lowest qint64 gets its magnitude without signed
    // overflow.
    const quint64 magnitude = negative ? quint64(0) - quint64(value) : quint64(value);
    return DecimalNumber(negative, std::to_string(magnitude), 0);
}

std::optional<DecimalNumber> DecimalNumber::parse(const QString &text)
{
    const QString t = text.trimmed();
    bool negative = false;
    bool point = false;
    std::string digits;
    int scale = 0;
    int i = 0;
    // A minus, ASCII or U+2212, is accepted only before the first digit; the text has already been
    // trimmed.
    if (i < t.size() && (t.at(i) == QLatin1Char('-') || t.at(i) == QChar(0x2212))) {
        negative = true;
        ++i;
    }
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        const int d = digitOf(c);
        if (d >= 0) {
            digits.push_back(char('0' + d));
            if (point)
                ++scale;
        } else if ((c == QLatin1Char('.') || c == QChar(0x066B)) && !point) {
            point = true;
        } else if ((c == QLatin1Char(',') || c == QChar(0x066C)) && !point) {
            // thousands separators of a copied amount carry no value
        } else {
            return std::nullopt;
        }
    }
    // "-" or "." alone has no digits and no value; "0." is zero.
    if (digits.empty())
        return std::nullopt;
    return DecimalNumber(negative, digits, scale);
}

int DecimalNumber::wholeDigits() const
{
    // 0.05 is "5" with scale 2; 1 - 2 is negative and clamps to 0.
    return std::max(0, int(m_digits.size()) - m_scale);
}

std::string DecimalNumber::alignedDigits(int scale) const
{
    // Pads with zeros on the right; the scale asked for must not be below m_scale. 1.5 ("15",
    // scale 1) at scale 3 gives "1500", and zero stays "".
    return m_digits.empty() ? std::string() : m_digits + std::string(size_t(scale - m_scale), '0');
}

DecimalNumber DecimalNumber::operator+(const DecimalNumber &other) const
{
    const int scale = std::max(m_scale, other.m_scale);
    const std::string a = alignedDigits(scale);
    const std::string b = other.alignedDigits(scale);
    // Equal signs add. Otherwise the smaller magnitude comes off the larger, whose sign the result
    // takes.
    if (m_negative == other.m_negative)
        return DecimalNumber(m_negative, addMag(a, b), scale);
    if (compareMag(a, b) >= 0)
        return DecimalNumber(m_negative, subMag(a, b), scale);
    return DecimalNumber(other.m_negative, subMag(b, a), scale);
}

DecimalNumber DecimalNumber::operator-() const
{
    DecimalNumber n = *this;
    n.m_negative = !n.m_negative;
    // normalize keeps negated zero non-negative.
    n.normalize();
    return n;
}

DecimalNumber DecimalNumber::operator-(const DecimalNumber &other) const { return *this + -other; }

DecimalNumber DecimalNumber::operator*(const DecimalNumber &other) const
{
    // Scales add: 1.5 × 0.2 is 15 × 2 = 30 at scale 2, normalized to 0.3.
    return DecimalNumber(m_negative != other.m_negative, mulMag(m_digits, other.m_digits),
                         m_scale + other.m_scale);
}

std::optional<DecimalNumber> DecimalNumber::divided(const DecimalNumber &by, int places) const
{
    if (by.isZero())
        return std::nullopt;
    // (a / 10^sa) / (b / 10^sb) with places + 1 decimals: the extra one decides the rounding.
    const int extra = places + 1;
    // 1.5 / 0.2 with places 0: extra 1, numerator "15" + "00" = "1500", denominator "2" + "0" =
    // "20", quotient 75 at scale 1, so 7.5, rounded to 8.
    const std::string numerator = m_digits + std::string(size_t(extra + by.m_scale), '0');
    const std::string denominator = by.m_digits + std::string(size_t(m_scale), '0');
    const DecimalNumber q(m_negative != by.m_negative, divMag(numerator, denominator), extra);
    // divMag truncates, so the extra digit is the true next digit of the quotient and rounding on
    // it is correct.
    return q.rounded(places);
}

DecimalNumber DecimalNumber::rounded(int places) const
{
    if (m_scale <= places)
        return *this;
    const int cut = m_scale - places;
    std::string padded = m_digits;
    // Padding keeps a digit before the point: 0.005 is "5" at scale 3; to 2 places it is padded to
    // "0005", keeps "000" and drops '5', so it becomes 0.01.
    if (int(padded.size()) < m_scale + 1)
        padded.insert(0, size_t(m_scale + 1 - int(padded.size())), '0');
    std::string kept = padded.substr(0, padded.size() - size_t(cut));
    const char first = padded[padded.size() - size_t(cut)];
    // Only the first dropped digit decides, and the sign is left alone, so halves round away from
    // zero.
    if (first >= '5')
        kept = addMag(trimLeading(kept), "1");
    return DecimalNumber(m_negative, kept, places);
}

QString DecimalNumber::toString(int maxPlaces) const
{
    const DecimalNumber r = rounded(maxPlaces);
    // A value that rounds to zero prints as "0", without a sign.
    if (r.isZero())
        return QStringLiteral("0");
    std::string digits = r.m_digits;
    // 0.05 ("5", scale 2) is padded to "005" and printed as "0.05".
    if (int(digits.size()) < r.m_scale + 1)
        digits.insert(0, size_t(r.m_scale + 1 - int(digits.size())), '0');
    if (r.m_scale > 0)
        digits.insert(digits.size() - size_t(r.m_scale), 1, '.');
    QString out = QString::fromLatin1(digits.c_str());
    if (r.m_negative)
        out.prepend(QLatin1Char('-'));
    return out;
}
