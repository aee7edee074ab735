/*
 * Checks Money, a fixed-point amount counted in units of one ten-thousandth of a rial: "1234"
 * parses to 12340000 units and "0.0001" to 1. Data rows cover parsing of Western, Persian and
 * Arabic-Indic digits with strict three-digit grouping, plain and formatted text, rounding to a
 * step half to even and to decimal places half away from zero, and the free roundHalfAwayFromZero
 * on doubles. Further rows cover conversion from double and QVariant, the type toVariant picks,
 * multiplication by doubles, and an overflow state that stays put through later arithmetic. Most
 * checks turn results into units or text and compare those.
 */
#include "money.h"

#include <QtTest>

#include <cmath>

// Lets QCOMPARE print amounts on failure.
char *toString(const Money &m)
{
    return qstrdup(qPrintable(m.toString()));
}

// Calls value() on the parse result, which throws std::bad_optional_access if the text does not
// parse, so it is only given valid text.
static Money amount(const char *text)
{
    return Money::parse(QString::fromUtf8(text)).value();
}

class TestMoney : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void text_data();
    void text();
    void halfEven_data();
    void halfEven();
    void halfAwayFromZero_data();
    void halfAwayFromZero();
    void sqlRound_data();
    void sqlRound();
    void fromDouble_data();
    void fromDouble();
    void fromVariant_data();
    void fromVariant();
    void toVariant_data();
    void toVariant();
    void multiplyByDouble_data();
    void multiplyByDouble();
    void overflow_data();
    void overflow();
    void inRangeArithmetic();
};

// units counts ten-thousandths of a rial. A fifth decimal rounds half away from zero: 1.00005 is
// 10000.5 units, which becomes 10001, and -1.00005 becomes -10001. 1.000049 is 10000.49 units and
// stays 10000. The top text, 922337203685477.5807, is 9223372036854775807 units, the largest
// qint64. One unit more is rejected.
void TestMoney::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<qint64>("units");

    QTest::newRow("whole") << "1234" << true << Q_INT64_C(12340000);
    QTest::newRow("grouped negative") << "-1,234.5" << true << Q_INT64_C(-12345000);
    QTest::newRow("persian") << "۱٬۲۳۴٫۵" << true << Q_INT64_C(12345000);
    QTest::newRow("arabic-indic") << "٩٩" << true << Q_INT64_C(990000);
    QTest::newRow("blanks and plus") << "  +42 " << true << Q_INT64_C(420000);
    QTest::newRow("one unit") << "0.0001" << true << Q_INT64_C(1);
    QTest::newRow("leading point") << ".5" << true << Q_INT64_C(5000);
    QTest::newRow("fifth decimal half") << "1.00005" << true << Q_INT64_C(10001);
    QTest::newRow("fifth decimal half neg") << "-1.00005" << true << Q_INT64_C(-10001);
    QTest::newRow("fifth decimal below") << "1.000049" << true << Q_INT64_C(10000);
    QTest::newRow("millions") << "1,234,567" << true << Q_INT64_C(12345670000);
    QTest::newRow("maximum") << "922337203685477.5807" << true << Money::kMaxUnits;
    QTest::newRow("past maximum") << "922337203685477.5808" << false << Q_INT64_C(0);
    QTest::newRow("far past maximum") << "922,337,203,685,478" << false << Q_INT64_C(0);
    QTest::newRow("empty") << "" << false << Q_INT64_C(0);
    QTest::newRow("sign only") << "-" << false << Q_INT64_C(0);
    QTest::newRow("point only") << "." << false << Q_INT64_C(0);
    // A comma is only a thousands separator: a group after it must be exactly three digits, so
    // "1,23" and "12,34,567" fail, and no comma may follow the point.
    QTest::newRow("decimal comma") << "1,23" << false << Q_INT64_C(0);
    QTest::newRow("bad grouping") << "12,34,567" << false << Q_INT64_C(0);
    QTest::newRow("leading comma") << ",123" << false << Q_INT64_C(0);
    QTest::newRow("trailing comma") << "1," << false << Q_INT64_C(0);
    QTest::newRow("two points") << "1.2.3" << false << Q_INT64_C(0);
    QTest::newRow("comma in decimals") << "1.234,5" << false << Q_INT64_C(0);
    QTest::newRow("inner blank") << "1 234" << false << Q_INT64_C(0);
    QTest::newRow("exponent") << "1e5" << false << Q_INT64_C(0);
}

void TestMoney::parse()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(qint64, units);

    const std::optional<Money> m = Money::parse(text);
    // Only a valid parse has units to compare; an invalid one must simply be empty.
    QCOMPARE(m.has_value(), valid);
    if (valid)
        QCOMPARE(m->units(), units);
}

// toString gives digits without grouping and drops trailing decimal zeros, so -12345000 units
// reads "-1234.5". format adds comma groups. kMinUnits is the negation of kMaxUnits, so the range
// is symmetric.
void TestMoney::text_data()
{
    QTest::addColumn<qint64>("units");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("formatted");

    QTest::newRow("zero") << Q_INT64_C(0) << "0"
                          << "0";
    QTest::newRow("hundreds") << Q_INT64_C(9990000) << "999"
                              << "999";
    QTest::newRow("thousand") << Q_INT64_C(10000000) << "1000"
                              << "1,000";
    QTest::newRow("millions") << Q_INT64_C(12345670000) << "1234567"
                              << "1,234,567";
    // A shown negative carries the left-to-right mark that keeps its minus on the left.
    QTest::newRow("negative half") << Q_INT64_C(-12345000) << "-1234.5"
                                   << QStringLiteral("\u200E-1,234.5");
    QTest::newRow("one unit") << Q_INT64_C(1) << "0.0001"
                              << "0.0001";
    QTest::newRow("minus one unit") << Q_INT64_C(-1) << "-0.0001"
                                    << QStringLiteral("\u200E-0.0001");
    QTest::newRow("maximum") << Money::kMaxUnits << "922337203685477.5807"
                             << "922,337,203,685,477.5807";
    QTest::newRow("minimum") << Money::kMinUnits << "-922337203685477.5807"
                             << QStringLiteral("\u200E-922,337,203,685,477.5807");
}

void TestMoney::text()
{
    QFETCH(qint64, units);
    QFETCH(QString, plain);
    QFETCH(QString, formatted);

    const Money m = Money::fromUnits(units);
    QCOMPARE(m.toString(), plain);
    QCOMPARE(m.format(), formatted);
    // Both texts must parse back to the same amount, so parse accepts commas and the left-to-right
    // mark ahead of the minus.
    QCOMPARE(Money::parse(plain), std::optional<Money>(m));
    QCOMPARE(Money::parse(formatted), std::optional<Money>(m));
}

void TestMoney::halfEven_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<qint64>("step");
    QTest::addColumn<QString>("expected");

    QTest::newRow("1234.5") << "1234.5" << Q_INT64_C(1) << "1234";
    QTest::newRow("1235.5") << "1235.5" << Q_INT64_C(1) << "1236";
    QTest::newRow("just past half") << "1234.5001" << Q_INT64_C(1) << "1235";
    QTest::newRow("just below half") << "1235.4999" << Q_INT64_C(1) << "1235";
    QTest::newRow("0.5") << "0.5" << Q_INT64_C(1) << "0";
    QTest::newRow("-1234.5") << "-1234.5" << Q_INT64_C(1) << "-1234";
    QTest::newRow("-1235.5") << "-1235.5" << Q_INT64_C(1) << "-1236";
    QTest::newRow("1250 to 100") << "1250" << Q_INT64_C(100) << "1200";
    QTest::newRow("1350 to 100") << "1350" << Q_INT64_C(100) << "1400";
    QTest::newRow("1250.01 to 100") << "1250.01" << Q_INT64_C(100) << "1300";
    QTest::newRow("-1350 to 100") << "-1350" << Q_INT64_C(100) << "-1400";
    QTest::newRow("2500 to 1000") << "2500" << Q_INT64_C(1000) << "2000";
    QTest::newRow("3500 to 1000") << "3500" << Q_INT64_C(1000) << "4000";
    QTest::newRow("-2500 to 1000") << "-2500" << Q_INT64_C(1000) << "-2000";
    QTest::newRow("at the top") << "922337203685477.5807" << Q_INT64_C(1000) << "922337203685000";
}

void TestMoney::halfEven()
{
    QFETCH(QString, value);
    QFETCH(qint64, step);
    QFETCH(QString, expected);
    QCOMPARE(Money::parse(value)->roundedHalfEven(step).toString(), expected);
}

// places counts decimal digits kept; negative places round to tens, hundreds and so on, so -2
// means hundreds. A tie moves away from zero: 2500 to -3 gives 3000, where half to even gave 2000.
// 2.675 is exact in units, so it reaches 2.68 with no binary error. At -16, 922337203685477 is
// under half of 10^16 and becomes 0.
void TestMoney::halfAwayFromZero_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("places");
    QTest::addColumn<QString>("expected");

    QTest::newRow("1250 to -2") << "1250" << -2 << "1300";
    QTest::newRow("-1250 to -2") << "-1250" << -2 << "-1300";
    QTest::newRow("1249 to -2") << "1249" << -2 << "1200";
    QTest::newRow("1500 to -3") << "1500" << -3 << "2000";
    QTest::newRow("2500 to -3") << "2500" << -3 << "3000";
    QTest::newRow("1234.5 to 0") << "1234.5" << 0 << "1235";
    QTest::newRow("-1234.5 to 0") << "-1234.5" << 0 << "-1235";
    QTest::newRow("2.675 to 2") << "2.675" << 2 << "2.68";
    QTest::newRow("1.2345 to 3") << "1.2345" << 3 << "1.235";
    QTest::newRow("four places kept") << "1.2345" << 4 << "1.2345";
    QTest::newRow("all digits gone") << "922337203685477" << -16 << "0";
    // Rounding up to 10^15 rials leaves the range: overflow (no text), never the top amount.
    QTest::newRow("top rounds up past the range") << "922337203685477" << -15 << "";
}

void TestMoney::halfAwayFromZero()
{
    QFETCH(QString, value);
    QFETCH(int, places);
    QFETCH(QString, expected);
    QCOMPARE(Money::parse(value)->roundedHalfAwayFromZero(places).toString(), expected);
}

void TestMoney::sqlRound_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("places");
    QTest::addColumn<double>("expected");

    // 2.675, 1.005 and 0.285 lie just below the half in binary.
    QTest::newRow("2.675") << 2.675 << 2 << 2.68;
    QTest::newRow("1.005") << 1.005 << 2 << 1.01;
    QTest::newRow("0.285") << 0.285 << 2 << 0.29;
    QTest::newRow("-1.005") << -1.005 << 2 << -1.01;
    QTest::newRow("0.5") << 0.5 << 0 << 1.0;
    QTest::newRow("-0.5") << -0.5 << 0 << -1.0;
    QTest::newRow("0.49") << 0.49 << 0 << 0.0;
    QTest::newRow("1.4999") << 1.4999 << 0 << 1.0;
    QTest::newRow("sum noise") << 0.1 + 0.2 << 1 << 0.3;
    QTest::newRow("1234.5 to -2") << 1234.5 << -2 << 1200.0;
    QTest::newRow("1250 to -2") << 1250.0 << -2 << 1300.0;
    QTest::newRow("-1250 to -2") << -1250.0 << -2 << -1300.0;
    QTest::newRow("1249.99 to -2") << 1249.99 << -2 << 1200.0;
    QTest::newRow("large") << 123456789.125 << 2 << 123456789.13;
    QTest::newRow("no fraction left") << 1e20 << 2 << 1e20;
}

void TestMoney::sqlRound()
{
    QFETCH(double, x);
    QFETCH(int, places);
    QFETCH(double, expected);

    const double r = roundHalfAwayFromZero(x, places);
    // On failure, the message prints the result to 17 significant digits so its exact binary value
    // can be seen.
    QVERIFY2(r == expected, qPrintable(QString::number(r, 'g', 17)));
    // A zero result must be positive zero, never -0.0.
    QVERIFY(!std::signbit(r) || r != 0.0);
}

// Rials given as a double become units rounded half away from zero, as in parse. 0.1 + 0.2 becomes
// exactly 3000 units, and 123456789012.3456 must keep every digit. Values beyond either end of the
// range become the overflow state, but NaN becomes zero units.
void TestMoney::fromDouble_data()
{
    QTest::addColumn<double>("rials");
    QTest::addColumn<qint64>("units");

    QTest::newRow("half unit") << 1.00005 << Q_INT64_C(10001);
    QTest::newRow("half unit negative") << -1.00005 << Q_INT64_C(-10001);
    QTest::newRow("sum noise") << 0.1 + 0.2 << Q_INT64_C(3000);
    QTest::newRow("large fractional") << 123456789012.3456 << Q_INT64_C(1234567890123456);
    QTest::newRow("past the top") << 1e30 << Money::overflow().units();
    QTest::newRow("past the bottom") << -1e30 << Money::overflow().units();
    QTest::newRow("nan") << std::nan("") << Q_INT64_C(0);
}

void TestMoney::fromDouble()
{
    QFETCH(double, rials);
    QFETCH(qint64, units);
    QCOMPARE(Money::fromDouble(rials).units(), units);
}

// Invalid and null variants, empty text and unreadable text all give zero. Integers are rials:
// 1234 gives 12340000 units, and 500000000000000 gives 5000000000000000000, still inside qint64.
// Text may use comma grouping and, unlike parse, an exponent: "1.5e3" is 1500 rials. Text that is
// a number but lies outside the range gives overflow rather than zero.
void TestMoney::fromVariant_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<qint64>("units");

    QTest::newRow("invalid") << QVariant() << Q_INT64_C(0);
    QTest::newRow("sql null") << QVariant(QMetaType::fromType<double>()) << Q_INT64_C(0);
    QTest::newRow("int") << QVariant(1234) << Q_INT64_C(12340000);
    QTest::newRow("longlong") << QVariant(qlonglong(500000000000000))
                              << Q_INT64_C(5000000000000000000);
    QTest::newRow("huge ulonglong") << QVariant(qulonglong(1) << 63) << Money::overflow().units();
    QTest::newRow("double") << QVariant(-1234.5) << Q_INT64_C(-12345000);
    QTest::newRow("double half unit") << QVariant(2.00005) << Q_INT64_C(20001);
    QTest::newRow("numeric text") << QVariant(QStringLiteral("1234.5000")) << Q_INT64_C(12345000);
    QTest::newRow("grouped text") << QVariant(QStringLiteral("-1,234.5")) << Q_INT64_C(-12345000);
    QTest::newRow("empty text") << QVariant(QString()) << Q_INT64_C(0);
    QTest::newRow("bad text") << QVariant(QStringLiteral("abc")) << Q_INT64_C(0);
    // A number in text past the range is that number, never zero.
    QTest::newRow("text one past the range")
        << QVariant(QStringLiteral("922,337,203,685,478")) << Money::overflow().units();
    QTest::newRow("text past a double") << QVariant(QStringLiteral("1e400"))
                                        << Money::overflow().units();
    QTest::newRow("negative text past the range")
        << QVariant(QStringLiteral("-1e16")) << Money::overflow().units();
    QTest::newRow("exponent text in range") << QVariant(QStringLiteral("1.5e3"))
                                            << Q_INT64_C(15000000);
    QTest::newRow("badly grouped text") << QVariant(QStringLiteral("1,23")) << Q_INT64_C(0);
}

void TestMoney::fromVariant()
{
    QFETCH(QVariant, value);
    QFETCH(qint64, units);
    QCOMPARE(Money::fromVariant(value).units(), units);
}

// Amounts in whole rials, with units a multiple of 10000, come out as LongLong; any fraction gives
// Double. 9223372036854770000 is the largest multiple of 10000 not above kMaxUnits.
void TestMoney::toVariant_data()
{
    QTest::addColumn<qint64>("units");
    QTest::addColumn<int>("type");

    QTest::newRow("zero") << Q_INT64_C(0) << int(QMetaType::LongLong);
    QTest::newRow("whole") << Q_INT64_C(-12340000) << int(QMetaType::LongLong);
    QTest::newRow("whole maximum") << Q_INT64_C(9223372036854770000) << int(QMetaType::LongLong);
    QTest::newRow("half") << Q_INT64_C(-12345000) << int(QMetaType::Double);
    QTest::newRow("one unit") << Q_INT64_C(1) << int(QMetaType::Double);
    QTest::newRow("large fractional") << Q_INT64_C(1234567890123456) << int(QMetaType::Double);
}

void TestMoney::toVariant()
{
    QFETCH(qint64, units);
    QFETCH(int, type);

    const Money m = Money::fromUnits(units);
    const QVariant v = m.toVariant();
    QCOMPARE(v.typeId(), type);
    // Whatever type toVariant picks, fromVariant must rebuild the same amount; for
    // 1234567890123456 units that means the double keeps every digit.
    QCOMPARE(Money::fromVariant(v), m);
}

// Units times the factor are rounded half to even at the unit: 3 × 0.5 = 1.5 becomes 2, and 5 ×
// 0.5 = 2.5 becomes 2. 12345 × 0.1 must tie to 1234, and 12355 × 0.1 to 1236. 10000000 × 0.03 is
// exactly 300000 units.
void TestMoney::multiplyByDouble_data()
{
    QTest::addColumn<qint64>("units");
    QTest::addColumn<double>("factor");
    QTest::addColumn<qint64>("expected");

    QTest::newRow("1.5 to even") << Q_INT64_C(3) << 0.5 << Q_INT64_C(2);
    QTest::newRow("2.5 to even") << Q_INT64_C(5) << 0.5 << Q_INT64_C(2);
    QTest::newRow("-2.5 to even") << Q_INT64_C(-5) << 0.5 << Q_INT64_C(-2);
    // 0.1 is slightly above a tenth in binary; the product is still the half it means.
    QTest::newRow("tenth of 12345") << Q_INT64_C(12345) << 0.1 << Q_INT64_C(1234);
    QTest::newRow("tenth of 12355") << Q_INT64_C(12355) << 0.1 << Q_INT64_C(1236);
    QTest::newRow("three percent") << Q_INT64_C(10000000) << 0.03 << Q_INT64_C(300000);
    QTest::newRow("past the top") << Q_INT64_C(10000) << 1e300 << Money::overflow().units();
    QTest::newRow("past the bottom") << Q_INT64_C(10000) << -1e300 << Money::overflow().units();
    // A price of 99,999,999,999,999 on 490 kg is about 4.9e16 rials, far past the range.
    QTest::newRow("price on a load")
        << Q_INT64_C(999999999999990000) << 490.0 << Money::overflow().units();
}

void TestMoney::multiplyByDouble()
{
    QFETCH(qint64, units);
    QFETCH(double, factor);
    QFETCH(qint64, expected);
    QCOMPARE((Money::fromUnits(units) * factor).units(), expected);
}

// Each row keeps only the units of its result. The test rebuilds a Money from those units, so the
// overflow state must survive a trip through fromUnits. kMaxUnits / 10000 is 922337203685477
// rials, so one rial more is out of range. The many-lines sum reaches 10000 × 10^11 = 10^15 rials,
// or 10^19 units, past the qint64 limit of about 9.22 × 10^18.
void TestMoney::overflow_data()
{
    QTest::addColumn<qint64>("units");

    const Money top = Money::fromUnits(Money::kMaxUnits);
    const Money bottom = Money::fromUnits(Money::kMinUnits);
    const Money unit = Money::fromUnits(1);
    QTest::newRow("add past the top") << (top + unit).units();
    QTest::newRow("subtract past the bottom") << (bottom - unit).units();
    QTest::newRow("multiply past the top") << (top * 2).units();
    QTest::newRow("multiply past the bottom") << (top * -2).units();
    QTest::newRow("multiply by the smallest integer")
        << (Money::fromRials(1) * std::numeric_limits<qint64>::min()).units();
    QTest::newRow("unsigned factor past the range") << (Money::fromRials(1) * (quint64(1) << 63)).units();
    QTest::newRow("rials past the top") << (Money::fromRials(Money::kMaxUnits / 10000 + 1)).units();
    QTest::newRow("rials past the bottom") << (Money::fromRials(-Money::kMaxUnits / 10000 - 1)).units();
    QTest::newRow("units below the range")
        << (Money::fromUnits(std::numeric_limits<qint64>::min())).units();
    // Ten thousand lines of 100,000,000,000 rials each: a sum that would wrap or stick.
    Money sum;
    for (int i = 0; i < 10000; ++i)
        sum += Money::fromRials(100'000'000'000LL);
    QTest::newRow("sum of many large amounts") << (sum).units();
    // Once out of range, nothing brings the amount back into it.
    QTest::newRow("overflow then subtract") << ((top + unit) - top).units();
    // Multiplying by zero or negating must also keep the overflow state rather than yield zero or
    // a valid amount.
    QTest::newRow("overflow then multiply by zero") << ((top + unit) * 0).units();
    QTest::newRow("overflow negated") << (-(top + unit)).units();
    QTest::newRow("overflow rounded") << ((top + unit).roundedHalfEven(1000)).units();
}

// An overflowed amount must report isOverflow, give a null variant and give empty text.
void TestMoney::overflow()
{
    QFETCH(qint64, units);
    const Money result = Money::fromUnits(units);
    QVERIFY(result.isOverflow());
    QVERIFY(result.toVariant().isNull());
    QVERIFY(result.toString().isEmpty());
}

// Operations here stay in range at every step. top + (-1) + 1 evaluates left to right, so it never
// passes the top, and top - top is a plain zero. 3u * amount checks an unsigned factor on the
// left. 1,000,000 rials × 490.0 must give exactly 490,000,000 rials.
void TestMoney::inRangeArithmetic()
{
    const Money top = Money::fromUnits(Money::kMaxUnits);
    const Money bottom = Money::fromUnits(Money::kMinUnits);
    QCOMPARE(-bottom, top);
    QCOMPARE(top + Money::fromUnits(-1) + Money::fromUnits(1), top);
    QVERIFY(!(top - top).isOverflow());
    QCOMPARE(Money::fromRials(1000) * 3, Money::fromRials(3000));
    QCOMPARE(3u * Money::fromRials(-1000), Money::fromRials(-3000));
    QCOMPARE(amount("1,000.25") - amount("0.25"), Money::fromRials(1000));
    QCOMPARE(Money::fromRials(1'000'000) * 490.0, Money::fromRials(490'000'000));
}

QTEST_GUILESS_MAIN(TestMoney)
#include "tst_money.moc"
