// A year end on the generated year: every carried person's and every account's balance is the
// same in the new year as in the closing one, and the closing year keeps what is dated up to D.
#include "accountbalance.h"
#include "personbalance.h"
#include "sqlexec.h"
#include "testengine.h"
#include "testyear.h"
#include "vocabulary.h"
#include "workingdates.h"
#include "yearcreation.h"
#include "yeardatabase.h"
#include "yeargenerator.h"

#include <QtTest>

namespace
{
// The generated year starts on this day; the early case's D is a later day written the same way,
// and dates are compared as text throughout.
const QString kFirst = QStringLiteral("03/01/01");

// Collects every balance under a label such as "person 15" or "account 3", so person and account
// codes cannot collide in one map. Values are kept as text so the comparison is exact. Persons
// come from three MoFo kinds above code 12; one with no sums gets the balance of a default Sums.
QMap<QString, QString> balances(const QSqlDatabase &db)
{
    QMap<QString, QString> out;
    const auto persons = PersonBalance::all(db);
    QSqlQuery q = SqlExec(db).select(
        QStringLiteral("select NoPerson from Person where NoPerson > 12 and MoFo in (?, ?, ?)"),
        {Vocab::MoFo::Buyer, Vocab::MoFo::Owner, Vocab::MoFo::Other});
    while (q.next())
        out.insert(QStringLiteral("person %1").arg(q.value(0).toInt()),
                   persons.value(q.value(0).toInt()).balance().toString());
    const auto accounts = AccountBalance::all(db);
    QSqlQuery h = SqlExec(db).select(QStringLiteral("select HesabNo from Hesab"));
    while (h.next())
        out.insert(QStringLiteral("account %1").arg(h.value(0).toInt()),
                   accounts.value(h.value(0).toInt()).toString());
    return out;
}

// Rows dated up to D, table by table.
QList<int> upToD(const QSqlDatabase &db, const QString &D)
{
    // The counts come in a fixed order (Mizan, Kharid, ParDar), so comparing two lists compares
    // table by table. `<=` compares the date text.
    QList<int> out;
    for (const auto &[table, column] :
         {std::pair{"Mizan", "DateR"}, {"Kharid", "DateR"}, {"ParDar", "Datec"}}) {
        out << SqlExec(db)
                   .scalar(QStringLiteral("select count(*) from %1 where %2 <= ?")
                               .arg(QLatin1String(table), QLatin1String(column)),
                           {D})
                   .toInt();
    }
    return out;
}
} // namespace

class TestYearEnd : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void generatedYearKeepsEveryBalance_data();
    void generatedYearKeepsEveryBalance();
};

// On PostgreSQL the new year is a server database, dropped after each row so the next row can make
// it again.
void TestYearEnd::cleanup()
{
    if (TestEngine::isPostgres())
        YearDatabase::dropPostgresYear(TestEngine::server(), QStringLiteral("Ridedu_01"));
}

// Two rows: a fixed early D and the last sale day.
void TestYearEnd::generatedYearKeepsEveryBalance_data()
{
    // Early, much of the year travels; on its last day nearly all of it stays behind, and the
    // copy is emptied around the little that travels.
    QTest::addColumn<bool>("lastDay");
    QTest::newRow("early in the year") << false;
    QTest::newRow("on its last day") << true;
}

void TestYearEnd::generatedYearKeepsEveryBalance()
{
    QFETCH(bool, lastDay);
    TestYear year;
    QVERIFY2(year.isValid(), qPrintable(year.error()));
    YearGenerator::Options options;
    options.size = YearGenerator::Size::Small;
    options.firstDate = kFirst;
    QString error;
    QVERIFY2(YearGenerator::fill(year.db(), options, &error), qPrintable(error));
    // On the last day D is the latest sale date, so no Mizan row lies after it.
    const QString D =
        lastDay
            ? SqlExec(year.db()).scalar(QStringLiteral("select max(DateR) from Mizan")).toString()
            : QStringLiteral("03/01/15");
    // Taken before the year end, which changes the closing year: afterwards no Mizan row lies
    // after D.
    const QMap<QString, QString> before = balances(year.db());
    const QList<int> kept = upToD(year.db(), D);
    // Keeps the comparison below from passing on a nearly empty map.
    QVERIFY(before.size() > 500);
    // The test's own connection is closed, not reopened, before the year end runs on the same
    // year.
    QSqlDatabase::database(year.connectionName(), false).close();

    YearCreation creation(year.connection());
    YearCreation::Options run;
    run.date = D;
    const YearCreation::Result r = creation.run(run);
    QVERIFY2(r.ok(), qPrintable(r.message + QLatin1Char(' ') + r.detail));

    {
        const QString conn = QStringLiteral("new-year");
        {
            QSqlDatabase db = YearDatabase::open(r.newYear, conn);
            QVERIFY(db.isOpen());
            const QMap<QString, QString> after = balances(db);
            // Only keys present before are checked; an extra person or account in the new year
            // does not fail the test.
            for (auto it = before.begin(); it != before.end(); ++it)
                QCOMPARE(after.value(it.key()), it.value());
        }
        YearDatabase::close(conn);
    }
    const QString conn = QStringLiteral("closing-year");
    {
        QSqlDatabase db = YearDatabase::open(year.connection(), conn);
        QVERIFY(db.isOpen());
        // The closing year still holds exactly the rows dated up to D in each table.
        QCOMPARE(upToD(db, D), kept);
        QCOMPARE(SqlExec(db)
                     .scalar(QStringLiteral("select count(*) from Mizan where DateR > ?"), {D})
                     .toInt(),
                 0);
    }
    YearDatabase::close(conn);
}

QTEST_GUILESS_MAIN(TestYearEnd)
#include "tst_yearend.moc"
