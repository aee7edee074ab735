/*
 * Table-driven tests of PersianWords: number turns rials into words and date turns a yy/mm/dd text
 * into words with flags for a bad day or month. Each data function lists inputs beside the exact
 * expected text, spaces included, and the matching test function compares one call's result
 * against it.
 */
#include "persianwords.h"

#include <QtTest>

// Amounts and dates in words, as printed on cheques and deposit forms.
class TestPersianWords : public QObject
{
    Q_OBJECT
private slots:
    void number_data();
    void number();
    void date_data();
    void date();
};

void TestPersianWords::number_data()
{
    QTest::addColumn<qint64>("rials");
    QTest::addColumn<QString>("words");
    // Zero and negative amounts give an empty string, not a word for zero.
    QTest::newRow("0") << qint64(0) << QString();
    QTest::newRow("negative") << qint64(-5) << QString();
    QTest::newRow("21") << qint64(21) << QStringLiteral("بيست و يک");
    QTest::newRow("100") << qint64(100) << QStringLiteral("يکصد");
    QTest::newRow("105") << qint64(105) << QStringLiteral("يکصد و پنج");
    QTest::newRow("110") << qint64(110) << QStringLiteral("يکصد و ده");
    // A thousands group ends with a trailing space. When more follows, a space and the joining
    // word are added, so 1001 has two spaces after the thousands word.
    QTest::newRow("1000") << qint64(1000) << QStringLiteral("يک هزار ");
    QTest::newRow("1001") << qint64(1001) << QStringLiteral("يک هزار  و يک");
    QTest::newRow("12345") << qint64(12345)
                           << QStringLiteral("دوازده هزار  و سيصد و چهل و پنج");
    // A group count above nine is itself written in words, so 101000 is written as the words for
    // 101 followed by the thousands word.
    QTest::newRow("101000") << qint64(101000) << QStringLiteral("يکصد و يک هزار ");
    QTest::newRow("1,000,000") << qint64(1000000) << QStringLiteral("يک ميليون ");
    // Groups that are zero are skipped, so 1,000,005 goes straight from the millions to the last
    // part.
    QTest::newRow("1,000,005") << qint64(1000005) << QStringLiteral("يک ميليون  و پنج");
    QTest::newRow("1,001,000") << qint64(1001000) << QStringLiteral("يک ميليون  و يک هزار ");
    QTest::newRow("2,500,000") << qint64(2500000) << QStringLiteral("دو ميليون  و پانصد هزار ");
    QTest::newRow("999,999,999")
        << qint64(999999999)
        << QStringLiteral("نهصد و نود و نه ميليون  و نهصد و نود و نه هزار  و نهصد و نود و نه");
    // Ordinary cheques of today pass a milliard rials.
    QTest::newRow("1,500,000,000") << qint64(1500000000)
                                   << QStringLiteral("يک ميليارد  و پانصد ميليون ");
    // Even with two empty groups in the middle, 12,000,000,007 writes only the milliards and the
    // final 7.
    QTest::newRow("12,000,000,007") << qint64(12000000007)
                                    << QStringLiteral("دوازده ميليارد  و هفت");
    // Thirteen digits are past the largest group the function writes, and the result is empty.
    QTest::newRow("thirteen digits") << qint64(1000000000000) << QString();
}

void TestPersianWords::number()
{
    QFETCH(qint64, rials);
    QFETCH(QString, words);
    QCOMPARE(PersianWords::number(rials), words);
}

void TestPersianWords::date_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("words");
    QTest::addColumn<bool>("badDay");
    QTest::addColumn<bool>("badMonth");
    // Two-digit years are read into the full year, as the rows show: 85 becomes 1385, while 04 and
    // 00 become 1404 and 1400.
    QTest::newRow("85/03/15") << "85/03/15"
                              << QStringLiteral("پانزدهم خرداد يک هزار  و سيصد و هشتاد و پنج")
                              << false << false;
    // The years of this century are written whole, not "four".
    QTest::newRow("04/12/17") << "04/12/17"
                              << QStringLiteral("هفدهم اسفند يک هزار  و چهارصد و چهار") << false
                              << false;
    QTest::newRow("00/01/30") << "00/01/30" << QStringLiteral("سي ام فروردين يک هزار  و چهارصد")
                              << false << false;
    // Month 13 and day 32 both set their flags and leave their words empty, so the text starts
    // with two spaces. The year 03 is still written as 1403.
    QTest::newRow("bad day and month") << "03/13/32"
                                       << QStringLiteral("  يک هزار  و چهارصد و سه") << true
                                       << true;
}

void TestPersianWords::date()
{
    QFETCH(QString, date);
    QFETCH(QString, words);
    QFETCH(bool, badDay);
    QFETCH(bool, badMonth);
    // The result carries the text together with both flags, so a caller can print the words and
    // still tell that a part was invalid.
    const PersianWords::DateWords d = PersianWords::date(date);
    QCOMPARE(d.text, words);
    QCOMPARE(d.badDay, badDay);
    QCOMPARE(d.badMonth, badMonth);
}

QTEST_GUILESS_MAIN(TestPersianWords)
#include "tst_persianwords.moc"
