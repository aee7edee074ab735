/*
 * Checks number-box text one character at a time against a Rule. Persian and Arabic digits are
 * normalized, and the Arabic decimal and group separators and the Unicode minus are mapped to
 * their ASCII forms. Whole and decimal digits are counted against the rule's limits. accepts runs
 * the same check on a finished text and treats Intermediate as allowed.
 */
#include "numbervalidator.h"

#include "money.h"
#include "workingdates.h"

NumberValidator::NumberValidator(Rule rule, QObject *parent) : QValidator(parent), m_rule(rule) {}

QValidator::State NumberValidator::validate(QString &input, int &) const
{
    QString s = normalizeDigits(Money::withoutDirectionMarks(input).trimmed());
    s.replace(QChar(0x066B), QLatin1Char('.'));
    s.replace(QChar(0x066C), QLatin1Char(','));
    s.replace(QChar(0x2212), QLatin1Char('-'));
    if (s.isEmpty())
        return Intermediate;
    int i = 0;
    if (s.at(0) == QLatin1Char('-')) {
        if (!m_rule.negative)
            return Invalid;
        ++i;
    }
    int whole = 0, decimals = 0;
    bool point = false;
    for (; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c == QLatin1Char('.')) {
            if (point || m_rule.decimals == 0)
                return Invalid;
            point = true;
        } else if (c == QLatin1Char(',')) {
            // A comma may only group whole digits; once a point has been typed, a comma makes the
            // text Invalid.
            if (point)
                return Invalid;
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            // Digits before the point count toward wholeDigits and digits after it toward
            // decimals. E.g. with decimals 2, "1.234" turns Invalid at its third decimal digit.
            if (point ? ++decimals > m_rule.decimals : ++whole > m_rule.wholeDigits)
                return Invalid;
        } else {
            return Invalid;
        }
    }
    // A lone "-", "," or "." has no digits yet, so it stays Intermediate and typing may go on.
    if (whole + decimals == 0)
        return Intermediate;
    // The largest amounts of fifteen digits lie past the money range.
    if (m_rule.amount && whole >= 15 && !Money::parse(QString(s).remove(QLatin1Char(','))))
        return Invalid;
    return Acceptable;
}

bool NumberValidator::accepts(const QString &text) const
{
    QString s = text;
    int pos = 0;
    return validate(s, pos) != Invalid;
}
