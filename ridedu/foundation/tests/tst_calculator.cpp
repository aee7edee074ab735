/*
 * Tests CalculatorEngine by feeding key strings through press() and comparing the display. It also
 * tests paste() of clipboard text between keys, and checks DecimalNumber arithmetic directly with
 * the engine's kept and shown places. Each data row starts from a fresh engine.
 */
#include "calculatorengine.h"
#include "decimalnumber.h"

#include <QtTest>

namespace {
// One character per key: digits, '.', + - * /, '=', 'C' clear, '<' Backspace,
// 'Z' Ctrl+0 (two zeros), 'Y' Alt+0 (three zeros).
void press(CalculatorEngine &calc, const QString &keys)
{
    using Op = CalculatorEngine::Op;
    // Keys are applied in order. An unknown character fails QVERIFY2, which returns from press,
    // and the row is recorded as failed.
    for (QChar k : keys) {
        switch (k.unicode()) {
        case '+': calc.operation(Op::Plus); break;
        case '-': calc.operation(Op::Minus); break;
        case '*': calc.operation(Op::Times); break;
        case '/': calc.operation(Op::Divide); break;
        case '=': calc.equals(); break;
        case '.': calc.point(); break;
        case 'C': calc.clear(); break;
        case '<': calc.backspace(); break;
        case 'Z': calc.zeros(2); break;
        case 'Y': calc.zeros(3); break;
        default: QVERIFY2(k.isDigit(), "unknown key in the test"); calc.digit(k.digitValue());
        }
    }
}
} // namespace

class TestCalculator : public QObject
{
    Q_OBJECT
private slots:
    void keys_data();
    void keys();
    void paste_data();
    void paste();
    void decimalArithmetic_data();
    void decimalArithmetic();
};

void TestCalculator::keys_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("display");

    // clang-format off
    QTest::newRow("starts at zero")              << "" << "0";
    // Operators chain left to right without precedence: pressing * after 2+3 shows 5, then 5*4
    // gives 20.
    QTest::newRow("chains left to right")        << "2+3*4=" << "20";
    QTest::newRow("chain shows partial result")  << "2+3*" << "5";
    QTest::newRow("division with a fraction")    << "7/2=" << "3.5";
    // Equals with no second operand uses the display: 5*5 is 25, and a second = multiplies by the
    // constant 5 again, giving 125.
    QTest::newRow("equals squares")              << "5*=" << "25";
    QTest::newRow("equals repeats the constant") << "5*==" << "125";
    // The typed operand becomes the repeated constant: 2+3 is 5, and again is 8. After the chain
    // 2+3*4 gives 20, repeating multiplies by 4 to give 80.
    QTest::newRow("repeat keeps typed constant") << "2+3==" << "8";
    QTest::newRow("repeat after a chain")        << "2+3*4==" << "80";
    QTest::newRow("operator after result")       << "2+3=+4=" << "9";
    QTest::newRow("operator replaced")           << "2+*3=" << "6";
    // Digits after a result extend it: 6 followed by 5 is 65, and 65+1 is 66. Likewise 25 followed
    // by 1 is 251, and less 6 is 245.
    QTest::newRow("digits extend a result")      << "2*3=5" << "65";
    QTest::newRow("extended result goes on")     << "2*3=5+1=" << "66";
    QTest::newRow("digits extend a square")      << "5*=1-6=" << "245";
    QTest::newRow("first operand zero")          << "0-7=" << "-7";
    QTest::newRow("second operand zero")         << "5*0=" << "0";
    // Decimal values are exact: 0.1+0.2 shows 0.3, not a binary approximation.
    QTest::newRow("decimal sum is exact")        << ".1+.2=" << "0.3";
    QTest::newRow("decimal product is exact")    << ".1*3=" << "0.3";
    QTest::newRow("amount less a fraction")      << "10-.01=" << "9.99";
    // Quotients show ten places. The test expects 1/3 times 3 to show 1, so the value kept between
    // keys holds more places than the ten shown.
    QTest::newRow("thirds shown to ten places")  << "1/3=" << "0.3333333333";
    QTest::newRow("thirds times three is one")   << "1/3=*3=" << "1";
    // Fourteen nines squared is 10^28 − 2·10^14 + 1, with all 28 digits exact. Squaring it again
    // is refused, and the display keeps that value.
    QTest::newRow("big exact product")           << "99999999999999*99999999999999=" << "9999999999999800000000000001";
    QTest::newRow("too big a result refused")    << "99999999999999*==" << "9999999999999800000000000001";
    // Division by zero shows the typed 0 but keeps 5 and the division, so typing 2 then = gives
    // 2.5. An operator after a failed division also leaves 0.
    QTest::newRow("division by zero keeps")      << "5/0=" << "0";
    QTest::newRow("after a failed division")     << "5/0=2=" << "2.5";
    QTest::newRow("failed chain keeps display")  << "5/0+" << "0";
    // Entry stops at 14 whole digits: the 15th digit is dropped. At that length a point is
    // accepted, but the fraction digit after it is not.
    QTest::newRow("14 whole digits")             << "123456789012345" << "12345678901234";
    QTest::newRow("no fraction past 14 digits")  << "12345678901234.5" << "12345678901234.";
    QTest::newRow("point starts a number")       << "5+.5=" << "5.5";
    // A second point is ignored, so the digits after it join the fraction.
    QTest::newRow("second point ignored")        << "1.2.3" << "1.23";
    QTest::newRow("zero on zero does nothing")   << "0Z" << "0";
    // Ctrl+0 and Alt+0 append two and three zeros within the 14-digit limit: 13 digits followed by
    // Alt+0 gain only one zero.
    QTest::newRow("ctrl zero appends two")       << "12Z" << "1200";
    QTest::newRow("alt zero appends three")      << "12Y" << "12000";
    QTest::newRow("zeros stop at 14 digits")     << "1234567890123Y" << "12345678901230";
    // After an operator, the zeros start a new number 0, so 5+0 gives 5.
    QTest::newRow("zeros start a new number")    << "5+Z=" << "5";
    QTest::newRow("backspace whole number")      << "120<" << "12";
    QTest::newRow("backspace to zero")           << "7<" << "0";
    QTest::newRow("backspace in a fraction")     << "3.25<" << "3.2";
    QTest::newRow("backspace drops the point")   << "3.5<<" << "3";
    // Backspace on the result -3 leaves 0.
    QTest::newRow("backspace negative result")   << "2-5=<" << "0";
    QTest::newRow("clear")                       << "2+3C" << "0";
    // Clear drops the pending operator and the constant.
    QTest::newRow("clear forgets the operator")  << "2+3C4=" << "4";
    QTest::newRow("clear forgets the constant")  << "5*=C2+1=" << "3";
    // clang-format on
}

void TestCalculator::keys()
{
    QFETCH(QString, keys);
    QFETCH(QString, display);
    CalculatorEngine calc;
    press(calc, keys);
    QCOMPARE(calc.display(), display);
}

void TestCalculator::paste_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("display");

    // clang-format off
    QTest::newRow("grouped amount")       << "" << "1,234,567" << true << "" << "1234567";
    QTest::newRow("persian digits")       << "" << QString::fromUtf8("۱۲٫۵") << true << "" << "12.5";
    QTest::newRow("second operand")       << "2+" << " 3 " << true << "=" << "5";
    QTest::newRow("negative amount")      << "10+" << "-4" << true << "=" << "6";
    // Refused text and 15-digit numbers return false and keep the display.
    QTest::newRow("text is refused")      << "7" << "abc" << false << "" << "7";
    QTest::newRow("15 digits refused")    << "7" << "123456789012345" << false << "" << "7";
    // clang-format on
}

void TestCalculator::paste()
{
    QFETCH(QString, before);
    QFETCH(QString, clipboard);
    QFETCH(bool, taken);
    QFETCH(QString, after);
    QFETCH(QString, display);
    CalculatorEngine calc;
    press(calc, before);
    QCOMPARE(calc.paste(clipboard), taken);
    press(calc, after);
    QCOMPARE(calc.display(), display);
}

void TestCalculator::decimalArithmetic_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("result");

    // clang-format off
    QTest::newRow("carry across the point") << "0.95" << "+" << "0.05" << "1";
    QTest::newRow("smaller minus larger")   << "1.5" << "-" << "12.25" << "-10.75";
    QTest::newRow("negative times negative") << "-1.5" << "*" << "-2" << "3";
    // Division keeps kKeptPlaces and is shown to kShownPlaces, rounding half away from zero: 2/3
    // ends in 7.
    QTest::newRow("rounds half away")       << "2" << "/" << "3" << "0.6666666667";
    QTest::newRow("negative quotient")      << "-1" << "/" << "8" << "-0.125";
    QTest::newRow("divide by a fraction")   << "1" << "/" << "0.004" << "250";
    // 1/30000000000 is about 3.3·10^-11, smaller than the last shown place, so it shows 0.
    QTest::newRow("tiny quotient")          << "1" << "/" << "30000000000" << "0";
    // clang-format on
}

void TestCalculator::decimalArithmetic()
{
    QFETCH(QString, a);
    QFETCH(QString, op);
    QFETCH(QString, b);
    QFETCH(QString, result);
    // Every operand in the rows parses, so the optional is dereferenced directly.
    const DecimalNumber x = *DecimalNumber::parse(a);
    const DecimalNumber y = *DecimalNumber::parse(b);
    DecimalNumber r;
    if (op == QLatin1String("+"))
        r = x + y;
    else if (op == QLatin1String("-"))
        r = x - y;
    else if (op == QLatin1String("*"))
        r = x * y;
    else
        r = *x.divided(y, CalculatorEngine::kKeptPlaces);
    QCOMPARE(r.toString(CalculatorEngine::kShownPlaces), result);
}

QTEST_GUILESS_MAIN(TestCalculator)
#include "tst_calculator.moc"
