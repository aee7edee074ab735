/*
 * Checks ChequeGeometry's millimetre-to-dot conversion and the left edge it computes for each
 * cheque text, as data-driven tables. The dot rows encode 3.85 dots per millimetre with exact
 * halves rounded to even. The placement rows also check that each text's horizontal field name is
 * 'L' plus its name.
 */
#include "chequegeometry.h"

#include <QtTest>

using namespace ChequeGeometry;

class TestChequeGeometry : public QObject
{
    Q_OBJECT
private slots:
    void dotsRoundHalvesToEven_data();
    void dotsRoundHalvesToEven();
    void textPlaces_data();
    void textPlaces();
};

// Two rows separate round-half-to-even from rounding half up: 10 mm is 38.5 dots and goes to 38,
// while 30 mm is 115.5 and goes to 116. Under half-up, 38.5 would give 39.
void TestChequeGeometry::dotsRoundHalvesToEven_data()
{
    QTest::addColumn<int>("mm");
    QTest::addColumn<int>("dots");
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("1 mm, 3.85") << 1 << 4;
    QTest::newRow("10 mm, 38.5 to even 38") << 10 << 38;
    QTest::newRow("30 mm, 115.5 to even 116") << 30 << 116;
    QTest::newRow("170 mm, 654.5 to even 654") << 170 << 654;
    QTest::newRow("3 mm, 11.55") << 3 << 12;
    QTest::newRow("80 mm exact") << 80 << 308;
}

void TestChequeGeometry::dotsRoundHalvesToEven()
{
    QFETCH(int, mm);
    QFETCH(int, dots);
    QCOMPARE(ChequeGeometry::dots(mm), dots);
}

// Expected lefts are written out in dots, with the cheque's right edge at 1047 and a 170 mm width
// being 654 dots. For example, the amount in digits at 20 mm (77 dots) is expected at 77 − 654 +
// 1047 = 470.
void TestChequeGeometry::textPlaces_data()
{
    QTest::addColumn<int>("text");
    QTest::addColumn<int>("horizontalMm");
    QTest::addColumn<int>("widthMm");
    QTest::addColumn<int>("textWidth");
    QTest::addColumn<int>("left");
    // The amounts start L mm right of the cheque's left edge, which lies 170 mm left of 1047.
    QTest::newRow("amount in digits") << int(CostNumber) << 20 << 170 << 120 << 77 - 654 + 1047;
    QTest::newRow("perforated amount") << int(CostPerferaj) << 10 << 170 << 300 << 38 - 654 + 1047;
    // The others end L mm left of the right edge, whatever their own width.
    QTest::newRow("payee") << int(Comment) << 10 << 170 << 100 << 1047 - 38 - 100;
    // widthMm enters only the expected values of the left-measured rows. This 200 mm row and the
    // 100 mm row below show that a right-measured text ignores the width: 30 mm gives 1047 − 116 −
    // 60 = 871.
    QTest::newRow("date in digits") << int(DateNumber) << 30 << 200 << 60 << 1047 - 116 - 60;
    QTest::newRow("date in words") << int(DateFarsi) << 0 << 170 << 0 << 1047;
    // 1 mm is 3.85 dots, which rounds to 4, so the expected left is 1047 − 4 − 5 = 1038.
    QTest::newRow("amount in words") << int(CostFarsi) << 1 << 100 << 5 << 1047 - 4 - 5;
}

void TestChequeGeometry::textPlaces()
{
    QFETCH(int, text);
    QFETCH(int, horizontalMm);
    QFETCH(int, widthMm);
    QFETCH(int, textWidth);
    QFETCH(int, left);
    QCOMPARE(textLeft(Text(text), horizontalMm, widthMm, textWidth), left);
    // The field name pairs each Text with its column, such as LComment in the CheckPrint rows used
    // elsewhere.
    QCOMPARE(horizontalField(Text(text)), QLatin1Char('L') + name(Text(text)));
}

QTEST_GUILESS_MAIN(TestChequeGeometry)
#include "tst_chequegeometry.moc"
