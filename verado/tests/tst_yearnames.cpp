/*
 * Data-driven Qt tests for two year-name helpers. YearNames::next picks the name for the coming
 * year from a list of existing names, and YearNames::ofBackup recovers a year name from a backup
 * file path. Each _data method fills a table, and the matching slot reads each row with QFETCH and
 * checks it with one QCOMPARE.
 */
#include "yearnames.h"

#include <QtTest>

class TestYearNames : public QObject
{
    Q_OBJECT
private slots:
    void next_data();
    void next();
    void ofBackup_data();
    void ofBackup();
};

void TestYearNames::next_data()
{
    QTest::addColumn<QStringList>("years");
    QTest::addColumn<QString>("next");
    QTest::newRow("none") << QStringList() << "Ridedu";
    QTest::newRow("first year") << QStringList{"Ridedu"} << "Ridedu_01";
    QTest::newRow("second") << QStringList{"Ridedu", "Ridedu_01"} << "Ridedu_02";
    // The number comes from the highest suffix, not from how many years there are. Ridedu and
    // Ridedu_09 give Ridedu_10, and after 99 the suffix simply grows to three digits.
    QTest::newRow("to ten") << QStringList{"Ridedu", "Ridedu_09"} << "Ridedu_10";
    QTest::newRow("to a hundred") << QStringList{"Ridedu_98", "Ridedu_99"} << "Ridedu_100";
    QTest::newRow("past a hundred") << QStringList{"Ridedu_99", "Ridedu_100"} << "Ridedu_101";
    QTest::newRow("order does not matter") << QStringList{"Ridedu_12", "Ridedu", "Ridedu_03"}
                                           << "Ridedu_13";
    // A longer word or a suffix that is not a number is not a year, so only the bare Ridedu counts
    // and the next year is Ridedu_01.
    QTest::newRow("not a year") << QStringList{"Ridedu", "RideduTest", "Ridedu_old"}
                                << "Ridedu_01";
}

void TestYearNames::next()
{
    QFETCH(QStringList, years);
    QFETCH(QString, next);
    QCOMPARE(YearNames::next(years), next);
}

void TestYearNames::ofBackup_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("year");
    QTest::newRow("first year") << "/b/Ridedu.Bak" << "Ridedu";
    QTest::newRow("numbered") << "/b/Ridedu_01.Bak" << "Ridedu_01";
    // Text after a hyphen is dropped, so the safety copy made before a restore still yields its
    // year, Ridedu_12.
    QTest::newRow("safety copy") << "/b/Ridedu_12-before-restore-20261214-001500.Bak"
                                 << "Ridedu_12";
    QTest::newRow("no extension") << "Ridedu_03" << "Ridedu_03";
    // Only the file's own name is read: a folder shaped like a year gives nothing, nor does a base
    // name that is not a year name.
    QTest::newRow("folder named like a year") << "/Ridedu_05/copy.Bak" << "";
    QTest::newRow("automatic backup") << "/b/BackUp45-10.Bak" << "";
    QTest::newRow("longer word") << "/b/RideduOld.Bak" << "";
}

void TestYearNames::ofBackup()
{
    QFETCH(QString, file);
    QFETCH(QString, year);
    QCOMPARE(YearNames::ofBackup(file), year);
}

QTEST_GUILESS_MAIN(TestYearNames)
#include "tst_yearnames.moc"
