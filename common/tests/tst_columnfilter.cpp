/*
 * Tests ColumnFilter, which turns per-column choices into a condition text and lists a column's
 * distinct values. The buildFilter cases only compare text. The other two tests run the built text
 * against a TestYear database. They show that typed input matches only literally and that the
 * distinct values obey the condition passed in.
 */
#include "columnfilter.h"
#include "sqlexec.h"
#include "testyear.h"

#include <QtTest>

namespace {
// Four ParDar columns, each given as name, title and a flag. The expected filters show that
// columns flagged true are compared as quoted text and columns flagged false as bare numbers.
QList<ColumnFilter::Column> ledgerColumns()
{
    return {{QStringLiteral("Datec"), QStringLiteral("تاريخ"), true},
            {QStringLiteral("TypePar"), QStringLiteral("نوع"), true},
            {QStringLiteral("NoPerson"), QStringLiteral("كد"), false},
            {QStringLiteral("Bed"), QStringLiteral("بدهكار"), false}};
}
} // namespace

class TestColumnFilter : public QObject
{
    Q_OBJECT
private slots:
    void buildFilter_data();
    void buildFilter();
    void quotedValueCannotBreakOut();
    void distinctValuesFollowCurrentFilter();
};

void TestColumnFilter::buildFilter_data()
{
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("expected");

    const QString all = ColumnFilter::allItem();
    const QString base = QStringLiteral("Noperson<>-8");
    // Choices line up with columns by position. An empty string, the all item or the column's own
    // title adds no condition, so the base comes back unchanged.
    QTest::newRow("nothing chosen keeps the base")
        << QStringList{QString(), all, QStringLiteral("كد"), QString()} << base << base;
    QTest::newRow("nothing chosen, no base") << QStringList{all, all} << QString() << QString();
    QTest::newRow("text column quoted")
        << QStringList{QStringLiteral("03/09/15")} << base
        << QStringLiteral("Datec = '03/09/15' And Noperson<>-8");
    // Conditions are joined with And in column order. A non-empty base comes last.
    QTest::newRow("number column bare, joined")
        << QStringList{QString(), QStringLiteral("دريافت نقد"), QStringLiteral("25"),
                       QStringLiteral("1200.5")}
        << QString()
        << QStringLiteral("TypePar = 'دريافت نقد' And NoPerson = 25 And Bed = 1200.5");
    QTest::newRow("title and all add nothing")
        << QStringList{QStringLiteral("تاريخ"), all, QStringLiteral("-5")} << base
        << QStringLiteral("NoPerson = -5 And Noperson<>-8");
    // A value that does not read as a number is quoted even in a number column, so it compares as
    // text and its Or never becomes part of the condition.
    QTest::newRow("non-number in a number column is quoted")
        << QStringList{QString(), QString(), QStringLiteral("1 or 1=1")} << QString()
        << QStringLiteral("NoPerson = '1 or 1=1'");
    // A fifth choice for four columns is ignored.
    QTest::newRow("extra choices ignored")
        << QStringList{all, all, all, all, QStringLiteral("x")} << QString() << QString();
}

void TestColumnFilter::buildFilter()
{
    QFETCH(QStringList, choices);
    QFETCH(QString, base);
    QFETCH(QString, expected);
    // A default QSqlDatabase is passed because this test compares only the built text.
    ColumnFilter f(QSqlDatabase(), QStringLiteral("ParDar"), ledgerColumns());
    QCOMPARE(f.buildFilter(choices, base), expected);
}

void TestColumnFilter::quotedValueCannotBreakOut()
{
    TestYear year;
    QVERIFY2(year.isValid(), qPrintable(year.error()));
    SqlExec sql(year.db());
    const QString evil = QStringLiteral("x' Or '1'='1");
    QVERIFY(sql.run(QStringLiteral("Insert Into ParDar (NoPerson, TypePar) Values (?, ?)"),
                    {20, evil}));
    QVERIFY(sql.run(QStringLiteral("Insert Into ParDar (NoPerson, TypePar) Values (?, ?)"),
                    {21, QStringLiteral("دريافت نقد")}));
    ColumnFilter f(year.db(), QStringLiteral("ParDar"), ledgerColumns());
    // The typed quote is doubled, so the condition matches only the row holding that exact text.
    // The count is 1 of the 2 rows, not both.
    const QString where = f.buildFilter({QString(), evil}, QString());
    QCOMPARE(sql.scalar(QStringLiteral("Select Count(*) From ParDar Where ") + where).toInt(), 1);
    // Quoted as text, this value equals no NoPerson, so the count is 0. Left bare, its Or 1=1
    // would have counted every row.
    const QString numeric = f.buildFilter({QString(), QString(), QStringLiteral("20 Or 1=1")},
                                          QString());
    QCOMPARE(sql.scalar(QStringLiteral("Select Count(*) From ParDar Where ") + numeric).toInt(),
             0);
}

void TestColumnFilter::distinctValuesFollowCurrentFilter()
{
    TestYear year;
    QVERIFY2(year.isValid(), qPrintable(year.error()));
    SqlExec sql(year.db());
    for (int p : {30, 31, 31, 32})
        QVERIFY(sql.run(QStringLiteral("Insert Into ParDar (NoPerson, Datec) Values (?, ?)"),
                        {p, p == 32 ? QStringLiteral("03/09/16") : QStringLiteral("03/09/15")}));
    ColumnFilter f(year.db(), QStringLiteral("ParDar"), ledgerColumns());
    // Column 2 is NoPerson. The given condition goes after Where, and the values come highest
    // first.
    QCOMPARE(f.distinctStatement(2, QStringLiteral("NoPerson>29")),
             QStringLiteral("Select Distinct NoPerson As N From ParDar Where NoPerson>29 "
                            "Order By NoPerson Desc"));
    QCOMPARE(f.distinctValues(2, QStringLiteral("NoPerson>29")),
             (QStringList{QStringLiteral("32"), QStringLiteral("31"), QStringLiteral("30")}));
    // The Datec condition drops 32, whose row has the other date, and the two rows with 31 give a
    // single 31.
    QCOMPARE(f.distinctValues(2, QStringLiteral("Datec = '03/09/15' And NoPerson>29")),
             (QStringList{QStringLiteral("31"), QStringLiteral("30")}));
}

QTEST_GUILESS_MAIN(TestColumnFilter)
#include "tst_columnfilter.moc"
