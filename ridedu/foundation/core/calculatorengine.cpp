#include "calculatorengine.h"

void CalculatorEngine::clear()
{
    m_s = State();
    m_s.display = QStringLiteral("0");
}

// The first key of a number after an operator replaces the display and fills the second
// operand. Whether an operator is pending decides it, not whether A is zero: with A zero
// "0 - 7 =" would otherwise give 0 instead of -7.
void CalculatorEngine::startEntry()
{
    if (!m_s.newNumber)
        return;
    m_s.display.clear();
    m_s.newNumber = false;
    if (m_s.op[0] != Op::None) {
        m_s.operand = 2;
        m_s.slot = 2;
    }
}

int CalculatorEngine::typedWholeDigits() const
{
    int n = 0;
    for (QChar c : m_s.display) {
        if (c == QLatin1Char('.'))
            break;
        if (c.isDigit())
            ++n;
    }
    return n;
}

void CalculatorEngine::setTyped(const QString &text)
{
    m_s.display = text;
    m_s.value = DecimalNumber::parse(text).value_or(DecimalNumber());
}

void CalculatorEngine::digit(int d)
{
    if (d <= 0) {
        zeros(1);
        return;
    }
    if (d > 9)
        return;
    startEntry();
    if (typedWholeDigits() >= kMaxWholeDigits)
        return;
    const QChar c(u'0' + d);
    if (m_s.display.isEmpty() || m_s.display == QLatin1String("0"))
        setTyped(QString(c));
    else
        setTyped(m_s.display + c);
}

void CalculatorEngine::zeros(int count)
{
    if (m_s.display == QLatin1String("0"))
        return;
    startEntry();
    if (m_s.display.isEmpty()) {
        // A fresh number starts with one zero, never "00".
        setTyped(QStringLiteral("0"));
        return;
    }
    for (int i = 0; i < count && typedWholeDigits() < kMaxWholeDigits; ++i)
        m_s.display += QLatin1Char('0');
    setTyped(m_s.display);
}

void CalculatorEngine::point()
{
    startEntry();
    if (m_s.display.contains(QLatin1Char('.')))
        return;
    setTyped(m_s.display.isEmpty() ? QStringLiteral("0.") : m_s.display + QLatin1Char('.'));
}

void CalculatorEngine::backspace()
{
    QString text = m_s.display;
    if (!text.isEmpty())
        text.chop(1);
    if (text.isEmpty() || text == QLatin1String("-") || text == QLatin1String("-0"))
        text = QStringLiteral("0");
    setTyped(text);
}

bool CalculatorEngine::paste(const QString &text)
{
    const auto number = DecimalNumber::parse(text);
    if (!number || number->wholeDigits() > kMaxWholeDigits)
        return false;
    startEntry();
    m_s.display = number->toString(kKeptPlaces);
    m_s.value = *number;
    return true;
}

void CalculatorEngine::showResult(const DecimalNumber &result)
{
    m_s.display = result.toString(kShownPlaces);
    m_s.value = result;
}

std::optional<DecimalNumber> CalculatorEngine::apply(const DecimalNumber &a, Op op,
                                                     const DecimalNumber &b)
{
    std::optional<DecimalNumber> r;
    switch (op) {
    case Op::Plus:
        r = a + b;
        break;
    case Op::Minus:
        r = a - b;
        break;
    case Op::Times:
        r = (a * b).rounded(kKeptPlaces);
        break;
    case Op::Divide:
        r = a.divided(b, kKeptPlaces);
        break;
    case Op::None:
        r = b;
        break;
    }
    if (r && r->wholeDigits() > kMaxResultDigits)
        return std::nullopt;
    return r;
}

void CalculatorEngine::operation(Op op)
{
    const State before = m_s;
    (m_s.operand == 1 ? m_s.a : m_s.b) = m_s.value;
    m_s.op[m_s.slot - 1] = op;
    m_s.newNumber = true;
    // A new operation ends the repeat of the previous one: "2 + 3 = + 4 =" adds 4, not 3.
    m_s.constantSet = false;
    if (m_s.operand == 2 && m_s.slot == 2) {
        const auto result = apply(m_s.a, m_s.op[0], m_s.b);
        if (!result) {
            m_s = before; // a failed operation leaves everything as it was
            return;
        }
        m_s.a = *result;
        showResult(m_s.a);
        m_s.b = DecimalNumber();
        m_s.op[0] = m_s.op[1];
        m_s.op[1] = Op::None;
        m_s.slot = 1;
    }
}

void CalculatorEngine::equals()
{
    const State before = m_s;
    (m_s.operand == 1 ? m_s.a : m_s.b) = m_s.value;
    if (m_s.op[0] == Op::None)
        return;
    // Whether a second number was typed decides the constant, not whether it is zero:
    // "5 × 0 =" is 0, while "5 × =" squares.
    if (!m_s.constantSet) {
        m_s.constant = m_s.operand == 2 ? m_s.b : m_s.a;
        m_s.constantSet = true;
    }
    const auto result = apply(m_s.a, m_s.op[0], m_s.constant);
    if (!result) {
        m_s = before;
        return;
    }
    m_s.a = *result;
    showResult(m_s.a);
    // The result is the first operand of what follows, so "=" again repeats the operation
    // on it and an operator continues from it.
    m_s.b = DecimalNumber();
    m_s.operand = 1;
    m_s.slot = 1;
    // Digits typed next extend the result, also when "=" came straight after an operator.
    m_s.newNumber = false;
}
