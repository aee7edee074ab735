#include "salescharts.h"

#include <QtTest>

using SalesCharts::Slice;

namespace
{
QList<Slice> slicesOf(const QList<qint64> &values)
{
    QList<Slice> out;
    for (int i = 0; i < values.size(); ++i)
        out << Slice{QStringLiteral("k%1").arg(i), Money::fromRials(values.at(i))};
    return out;
}
} // namespace

// The pie by produce of a busy booth has thirty kinds; only what can be read is drawn apart.
class TestPieGathering : public QObject
{
    Q_OBJECT
private slots:
    void gathering_data();
    void gathering();
};

void TestPieGathering::gathering_data()
{
    QTest::addColumn<QList<qint64>>("values");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<qint64>("others");

    QTest::newRow("few large kept in order")
        << QList<qint64>{1400, 300, 2050} << QStringList{"k0", "k1", "k2"} << qint64(-1);
    QTest::newRow("one small slice kept as it is")
        << QList<qint64>{5000, 4000, 10} << QStringList{"k0", "k1", "k2"} << qint64(-1);
    QTest::newRow("small ones gathered")
        << QList<qint64>{10, 5000, 20, 4000, 30} << QStringList{"k1", "k3"} << qint64(60);
    // Thirty equal kinds: nine apart, the other twenty-one in one slice.
    QList<qint64> thirty(30, 1000);
    QStringList nine;
    for (int i = 0; i < 9; ++i)
        nine << QStringLiteral("k%1").arg(i);
    QTest::newRow("thirty kinds") << thirty << nine << qint64(21000);
    // Eleven legible kinds are one more than the pie holds: the two smallest go together.
    QTest::newRow("past the count")
        << QList<qint64>{100, 100, 100, 100, 100, 100, 100, 100, 100, 90, 80}
        << QStringList{"k0", "k1", "k2", "k3", "k4", "k5", "k6", "k7", "k8"} << qint64(170);
    // Figures of a real booth, past what a double holds exactly: the sum stays exact.
    QTest::newRow("exact sum")
        << QList<qint64>{900000000000000, 7777777777777, 1, 3, 5}
        << QStringList{"k0"} << qint64(7777777777786);
    QTest::newRow("nothing sold") << QList<qint64>{0, 0, 0} << QStringList{"k0", "k1", "k2"}
                                  << qint64(-1);
}

void TestPieGathering::gathering()
{
    QFETCH(QList<qint64>, values);
    QFETCH(QStringList, labels);
    QFETCH(qint64, others);
    const QList<Slice> shown = SalesCharts::gathered(slicesOf(values));
    QStringList got;
    Money total;
    for (const Slice &s : shown) {
        got << s.label;
        total += s.value;
    }
    if (others >= 0) {
        labels << SalesCharts::OthersLabel;
        QCOMPARE(shown.last().value, Money::fromRials(others));
    }
    QCOMPARE(got, labels);
    QVERIFY(shown.size() <= 10);
    Money whole;
    for (qint64 v : values)
        whole += Money::fromRials(v);
    QCOMPARE(total, whole);
}

QTEST_GUILESS_MAIN(TestPieGathering)
#include "tst_piegathering.moc"
