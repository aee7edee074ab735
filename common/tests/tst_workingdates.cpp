/*
 * Tests the Solar-calendar date helpers, which work on two-digit-year "yy/mm/dd" strings. `tNdate`
 * converts a Gregorian QDate, `CheckDate` validates typed text and reports through a Prompter, and
 * `BeforDate` steps one day back. `applyDaysBack` turns a day count typed into the From field into
 * a date counted back from the working date, and `normalizeDigits` maps Persian and Arabic-Indic
 * digits to ASCII. ScriptedPrompter records messages so they can be read back instead of shown.
 * kEmptyDate is the untouched field.
 */
#include "prompter.h"
#include "workingdates.h"

#include <QtTest>

class TestWorkingDates : public QObject
{
    Q_OBJECT

private slots:
    void today_data();
    void today();
    void todayByClock();
    void checkDate_data();
    void checkDate();
    void dayBefore_data();
    void dayBefore();
    void daysBack_data();
    void daysBack();
    void digits();
};

void TestWorkingDates::today_data()
{
    QTest::addColumn<QDate>("gregorian");
    QTest::addColumn<QString>("expected");

    // The year is shown as its last two digits, so 1385 prints as 85.
    QTest::newRow("new year 1385") << QDate(2006, 3, 21) << "85/01/01";
    QTest::newRow("last day 1384") << QDate(2006, 3, 20) << "84/12/29";
    QTest::newRow("january") << QDate(2006, 1, 1) << "84/10/11";
    QTest::newRow("aban") << QDate(2006, 10, 23) << "85/08/01";
    QTest::newRow("dey") << QDate(2006, 12, 22) << "85/10/01";
    // 2024 is a Gregorian leap year: the new Solar year starts on 20 March, not 21.
    QTest::newRow("2024-03-19") << QDate(2024, 3, 19) << "02/12/29";
    QTest::newRow("2024-03-20") << QDate(2024, 3, 20) << "03/01/01";
    QTest::newRow("2024-03-21") << QDate(2024, 3, 21) << "03/01/02";
    // 1403 is a Solar leap year: Esfand has 30 days.
    QTest::newRow("2025-03-20") << QDate(2025, 3, 20) << "03/12/30";
    QTest::newRow("2025-03-21") << QDate(2025, 3, 21) << "04/01/01";
    QTest::newRow("1399 esfand 30") << QDate(2021, 3, 20) << "99/12/30";
    // 1400 prints as 00, the same way 1300 or 1500 would.
    QTest::newRow("year 1400") << QDate(2021, 3, 21) << "00/01/01";
    // An invalid QDate gives the untouched-field text rather than a date.
    QTest::newRow("invalid") << QDate() << kEmptyDate;
}

void TestWorkingDates::today()
{
    QFETCH(QDate, gregorian);
    QFETCH(QString, expected);
    QCOMPARE(tNdate(gregorian), expected);
}

void TestWorkingDates::todayByClock()
{
    ScriptedPrompter prompter;
    // Today's date must pass the check with 4, the result for a valid date.
    QCOMPARE(CheckDate(tNdate(), prompter), 4);
}

void TestWorkingDates::checkDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("message");

    const QString invalid = QStringLiteral("!تاريخ نامعتبر وارد شده");
    const QString badDay = QStringLiteral("!روز تاريخ نامعتبر است");
    const QString badMonth = QStringLiteral("!ماه تاريخ نامعتبر است");

    // No month-length check and no year check.
    QTest::newRow("esfand 31") << "85/12/31" << 4 << QString();
    QTest::newRow("mehr 31") << "85/07/31" << 4 << QString();
    QTest::newRow("year not read") << "xx/01/01" << 4 << QString();
    // Digits are normalised before checking, so Persian digits behave like ASCII ones.
    QTest::newRow("persian digits") << "۸۵/۱۲/۳۱" << 4 << QString();
    QTest::newRow("untouched") << kEmptyDate << 1 << invalid;
    QTest::newRow("blank in month") << "85/ 1/01" << 1 << invalid;
    QTest::newRow("blank in year") << "8 /01/01" << 1 << invalid;
    // A single-digit month makes the text the wrong shape, which is the malformed case (1), not a
    // bad month.
    QTest::newRow("short") << "85/1/01" << 1 << invalid;
    QTest::newRow("empty") << "" << 1 << invalid;
    QTest::newRow("day 00") << "85/12/00" << 2 << badDay;
    QTest::newRow("day 32") << "85/12/32" << 2 << badDay;
    QTest::newRow("day letters") << "85/12/ab" << 2 << badDay;
    // The day is checked before the month, so a date wrong in both reports the day.
    QTest::newRow("day before month") << "85/00/00" << 2 << badDay;
    QTest::newRow("month 00") << "85/00/10" << 3 << badMonth;
    QTest::newRow("month 13") << "85/13/01" << 3 << badMonth;
}

void TestWorkingDates::checkDate()
{
    QFETCH(QString, text);
    QFETCH(int, result);
    QFETCH(QString, message);

    ScriptedPrompter prompter;
    QCOMPARE(CheckDate(text, prompter), result);
    if (message.isEmpty()) {
        // A valid date shows no message at all.
        QVERIFY(prompter.messages().isEmpty());
    } else {
        QCOMPARE(prompter.texts(), QStringList{message});
        // Each refusal shows exactly one message, with the information icon.
        QCOMPARE(prompter.messages().first().icon, Prompter::Icon::Information);
    }
}

void TestWorkingDates::dayBefore_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("expected");

    // Stepping back from the 1st gives 30 days for months 7 to 12 (Mehr 1 becomes 06/30) and 31
    // for months 1 to 6 (Shahrivar 1 becomes 05/31).
    QTest::newRow("mehr 1") << "85/07/01"
                            << "85/06/30";
    QTest::newRow("dey 1") << "85/10/01"
                           << "85/09/30";
    QTest::newRow("esfand 1") << "85/12/01"
                              << "85/11/30";
    QTest::newRow("shahrivar 1") << "85/06/01"
                                 << "85/05/31";
    // From month 01 the step goes to month 00 with day 31, not to the previous year.
    QTest::newRow("farvardin 1") << "85/01/01"
                                 << "85/00/31";
    // Only from month 00 does it cross into the previous year, landing on month 12 day 30.
    QTest::newRow("past month 00") << "85/00/01"
                                   << "84/12/30";
    // Year 00 steps back to 99.
    QTest::newRow("past year 00") << "00/00/01"
                                  << "99/12/30";
    QTest::newRow("day 20") << "85/03/20"
                            << "85/03/19";
    QTest::newRow("day 11") << "85/03/11"
                            << "85/03/10";
    // The day keeps its leading zero: 10 steps back to 09.
    QTest::newRow("day 10") << "85/03/10"
                            << "85/03/09";
    QTest::newRow("day 30") << "85/05/30"
                            << "85/05/29";
    QTest::newRow("day 31") << "85/05/31"
                            << "85/05/30";
    QTest::newRow("persian digits") << "۸۵/۰۷/۰۱"
                                    << "85/06/30";
    // Text that is not a date, the untouched field and day 00 all come back unchanged.
    QTest::newRow("garbage") << "garbage!"
                             << "garbage!";
    QTest::newRow("untouched") << kEmptyDate << kEmptyDate;
    QTest::newRow("day 00") << "85/12/00"
                            << "85/12/00";
}

void TestWorkingDates::dayBefore()
{
    QFETCH(QString, date);
    QFETCH(QString, expected);
    QCOMPARE(BeforDate(date), expected);
}

void TestWorkingDates::daysBack_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("working");
    QTest::addColumn<QString>("expectedFrom");
    QTest::addColumn<QString>("expectedTo");
    QTest::addColumn<bool>("changed");

    const QString empty = kEmptyDate;
    // A two-digit From with blank month and day is a day count. 85/03/20 minus 7 is 85/03/13, and
    // the empty To is filled with the working date.
    QTest::newRow("seven days") << "07/  /  " << empty << "85/03/20"
                                << "85/03/13"
                                << "85/03/20" << true;
    // Twelve days from 85/03/05: four steps reach 03/01, the fifth reaches 02/31, and seven more
    // reach 02/24. A To that is already filled is kept.
    QTest::newRow("twelve across month, to kept") << "12/  /  "
                                                  << "85/04/30"
                                                  << "85/03/05"
                                                  << "85/02/24"
                                                  << "85/04/30" << true;
    // A count of 00 gives the working date itself.
    QTest::newRow("zero is working date") << "00/  /  " << empty << "85/03/05"
                                          << "85/03/05"
                                          << "85/03/05" << true;
    QTest::newRow("persian digits") << "۰۷/  /  " << empty << "85/03/20"
                                    << "85/03/13"
                                    << "85/03/20" << true;
    // Forty days from 85/01/05: five steps reach 00/31, thirty more reach 00/01, the next reaches
    // 84/12/30, and four more reach 84/12/26.
    QTest::newRow("through month 00") << "40/  /  " << empty << "85/01/05"
                                      << "84/12/26"
                                      << "85/01/05" << true;
    // A full From date is kept as typed, but the empty To is still filled, so the result is true.
    QTest::newRow("year 95 kept") << "95/01/01" << empty << "85/03/20"
                                  << "95/01/01"
                                  << "85/03/20" << true;
    // With both fields already full nothing changes, and the call returns false.
    QTest::newRow("year 90 kept, to kept") << "90/01/01"
                                           << "96/01/01"
                                           << "85/03/20"
                                           << "90/01/01"
                                           << "96/01/01" << false;
    // 89 with blank month and day is a count, not a year. Stepping back 89 days from 85/03/20
    // stops inside month 00, at 85/00/24.
    QTest::newRow("89 days back") << "89/  /  "
                                  << "85/03/20"
                                  << "85/03/20"
                                  << "85/00/24"
                                  << "85/03/20" << true;
    QTest::newRow("full date of this century kept") << "03/05/10" << empty << "03/09/20"
                                                    << "03/05/10"
                                                    << "03/09/20" << true;
    QTest::newRow("untouched") << empty << empty << "85/03/20" << empty << empty << false;
    // A digit followed by a blank is not a count, so both fields stay as they are.
    QTest::newRow("digit then blank") << "0 /  /  " << empty << "85/03/20"
                                      << "0 /  /  " << empty << false;
}

void TestWorkingDates::daysBack()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, working);
    QFETCH(QString, expectedFrom);
    QFETCH(QString, expectedTo);
    QFETCH(bool, changed);

    // The fields are changed in place, and the return value says whether either one changed.
    QCOMPARE(applyDaysBack(from, to, working), changed);
    QCOMPARE(from, expectedFrom);
    QCOMPARE(to, expectedTo);
}

void TestWorkingDates::digits()
{
    // Both digit sets map to ASCII, while the slash, the space and letters pass through untouched.
    QCOMPARE(normalizeDigits(QStringLiteral("۰۱۲۳۴۵۶۷۸۹/٠١٢٣٤٥٦٧٨٩ x")),
             QStringLiteral("0123456789/0123456789 x"));
    QVERIFY(isEmptyDate(kEmptyDate));
    // A bare "//" also counts as empty, but a typed digit does not.
    QVERIFY(isEmptyDate(QStringLiteral("//")));
    QVERIFY(!isEmptyDate(QStringLiteral("0 /  /  ")));
}

QTEST_GUILESS_MAIN(TestWorkingDates)
#include "tst_workingdates.moc"
