/*
 * Tests the data layer against a TestYear database. It covers RowSet's append, edit, cancel,
 * remove, filter, requery, master-detail link and locate, and the SQL round function. It also
 * covers SqlQuote's quoting, TxGuard's rollback and joining of an open transaction, year-name
 * sorting, connection strings and opening a missing year. init sends every database error to
 * m_errors so a test can count them, and cleanup removes the handler again.
 */
#include "connectionstring.h"
#include "dberrors.h"
#include "rowset.h"
#include "sqlexec.h"
#include "sqlquote.h"
#include "testengine.h"
#include "testyear.h"
#include "yeardatabase.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QtTest>

class TestDataLayer : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void appendReadsBackKeyAndDefaults();
    void editCancelAndRemove();
    void filterAndRequeryKeepCurrentRow();
    void detailFollowsMaster();
    void beforePostHookAbandonsSave();
    void tooLongTextReachesErrorHandler();
    void locate_data();
    void locate();
    void sqlRound_data();
    void sqlRound();
    void quoteLiteral_data();
    void quoteLiteral();
    void quotedFilterCannotEscape();
    void txGuardRollsBackUnlessCommitted();
    void txGuardJoinsOpenTransaction();
    void yearNamesOldestFirst();
    void connectionStringKeepsFolder();
    void missingYearIsNotCreated();

private:
    // The errors the program-wide handler received during the current test.
    QList<QSqlError> m_errors;
};

void TestDataLayer::init()
{
    m_errors.clear();
    // The lambda captures this, so cleanup must clear the handler before the test object's errors
    // go out of use.
    DbErrors::setHandler([this](const QSqlError &e, const QString &) { m_errors << e; });
}

void TestDataLayer::cleanup() { DbErrors::setHandler({}); }

void TestDataLayer::appendReadsBackKeyAndDefaults()
{
    TestYear year;
    QVERIFY2(year.isValid(), qPrintable(year.error()));
    // Auto is the key column here, and after post its new value comes back through key().
    RowSet pardar(year.db(), QStringLiteral("ParDar"), QStringLiteral("Auto"));
    QVERIFY(pardar.open());
    QVERIFY(pardar.append());
    QCOMPARE(pardar.state(), RowSet::State::Insert);
    pardar.setValue(QStringLiteral("NoPerson"), 13);
    pardar.setValue(QStringLiteral("Bes"), Money::fromRials(1500).toVariant());
    QVERIFY(pardar.post());
    QCOMPARE(pardar.state(), RowSet::State::Browse);
    QVERIFY(pardar.key().toInt() > 0);
    // What the database filled in comes back without a re-read of the whole set.
    QCOMPARE(pardar.text(QStringLiteral("Pass")), QStringLiteral("نشده"));
    QCOMPARE(pardar.integer(QStringLiteral("ch")), 1);
    QCOMPARE(pardar.money(QStringLiteral("Bes")), Money::fromRials(1500));

    // NoPerson is left unset and the post still yields key 13. Etebar, also unset, reads back as
    // an empty Money.
    RowSet person(year.db(), QStringLiteral("Person"), QStringLiteral("NoPerson"));
    QVERIFY(person.open());
    QVERIFY(person.append());
    person.setValue(QStringLiteral("NameFamily"), QStringLiteral("حسن رضايي"));
    QVERIFY(person.post());
    QCOMPARE(person.key().toInt(), 13);
    QCOMPARE(person.money(QStringLiteral("Etebar")), Money());
}

void TestDataLayer::editCancelAndRemove()
{
    TestYear year;
    RowSet kala(year.db(), QStringLiteral("Kala"), QStringLiteral("CodeKala"));
    QVERIFY(kala.open());
    for (const char *name : {"سيب", "پرتقال"}) {
        kala.append();
        kala.setValue(QStringLiteral("Name"), QString::fromUtf8(name));
        QVERIFY(kala.post());
    }
    // After first(), setValue alone puts the row into Edit; no separate edit call is needed.
    QVERIFY(kala.first());
    kala.setValue(QStringLiteral("Name"), QStringLiteral("گلابي"));
    QCOMPARE(kala.state(), RowSet::State::Edit);
    // cancel brings back the values the row had before editing.
    kala.cancel();
    QCOMPARE(kala.text(QStringLiteral("Name")), QStringLiteral("سيب"));

    kala.setValue(QStringLiteral("Name"), QStringLiteral("گلابي"));
    QVERIFY(kala.next()); // moving on saves the edited row, as in a grid
    SqlExec sql(year.db());
    QCOMPARE(sql.scalar(QStringLiteral("select Name from Kala order by CodeKala limit 1")).toString(),
             QStringLiteral("گلابي"));

    // remove deletes the current row from both the set and the table, so one of the two rows is
    // left in each.
    QVERIFY(kala.remove());
    QCOMPARE(kala.count(), 1);
    QCOMPARE(sql.scalar(QStringLiteral("select count(*) from Kala")).toInt(), 1);

    // A pending new row is simply dropped by cancel.
    kala.append();
    // A pending new row counts at once, before any post.
    QCOMPARE(kala.count(), 2);
    kala.cancel();
    QCOMPARE(kala.count(), 1);
    QCOMPARE(sql.scalar(QStringLiteral("select count(*) from Kala")).toInt(), 1);
}

void TestDataLayer::filterAndRequeryKeepCurrentRow()
{
    TestYear year;
    SqlExec sql(year.db());
    for (const char *d : {"03/01/01", "03/01/02", "03/01/02", "03/01/03"})
        sql.run(QStringLiteral("insert into Barnameh (DateR, CodeSaheb) values (?, 13)"),
                {QString::fromLatin1(d)});
    RowSet bar(year.db(), QStringLiteral("Barnameh"), QStringLiteral("IdKamiun"));
    // The filter is SQL text, so the date goes in through SqlQuote::text.
    bar.setFilter(QStringLiteral("DateR=") + SqlQuote::text(QStringLiteral("03/01/02")));
    QVERIFY(bar.open());
    QCOMPARE(bar.count(), 2);
    // last() picks the second matching row. Its key must be current again after requery.
    QVERIFY(bar.last());
    const QVariant key = bar.key();
    // A third matching row is inserted without the RowSet's knowledge. requery reads it in and
    // moves back to the remembered key, not to the first row.
    sql.run(QStringLiteral("insert into Barnameh (DateR) values ('03/01/02')"));
    QVERIFY(bar.requery());
    QCOMPARE(bar.count(), 3);
    QCOMPARE(bar.key(), key);
}

void TestDataLayer::detailFollowsMaster()
{
    TestYear year;
    SqlExec sql(year.db());
    sql.run(QStringLiteral("insert into Barnameh (DateR) values ('03/01/01')"));
    sql.run(QStringLiteral("insert into Barnameh (DateR) values ('03/01/01')"));
    // The two Barnameh rows get IdKamiun 1 and 2, so the first has two Mizan lines and the second
    // has one.
    sql.run(QStringLiteral("insert into Mizan (IdKamiun, Cost) values (1, 100)"));
    sql.run(QStringLiteral("insert into Mizan (IdKamiun, Cost) values (1, 200)"));
    sql.run(QStringLiteral("insert into Mizan (IdKamiun, Cost) values (2, 300)"));
    RowSet bar(year.db(), QStringLiteral("Barnameh"), QStringLiteral("IdKamiun"));
    RowSet mizan(year.db(), QStringLiteral("Mizan"), QStringLiteral("Auto"));
    // mizan holds only the lines whose IdKamiun equals bar's current IdKamiun, and it reloads when
    // bar moves.
    mizan.setMaster(&bar, QStringLiteral("IdKamiun"), QStringLiteral("IdKamiun"));
    QVERIFY(bar.open());
    QVERIFY(mizan.open());
    QCOMPARE(mizan.count(), 2);
    QVERIFY(bar.next());
    QCOMPARE(mizan.count(), 1);
    // A new line belongs to the current load.
    mizan.append();
    mizan.setValue(QStringLiteral("Cost"), 50);
    QVERIFY(mizan.post());
    // IdKamiun was never set on the new line, yet it reads 2, taken from the master's current row.
    QCOMPARE(mizan.integer(QStringLiteral("IdKamiun")), 2);
}

void TestDataLayer::beforePostHookAbandonsSave()
{
    TestYear year;
    RowSet kala(year.db(), QStringLiteral("Kala"), QStringLiteral("CodeKala"));
    int ran = 0;
    // The hook returns false to stop the save, which it does while Name is empty.
    kala.addBeforePost([&ran](RowSet &r) {
        ++ran;
        return !r.text(QStringLiteral("Name")).isEmpty();
    });
    QVERIFY(kala.open());
    kala.append();
    // The refused post keeps the row in Insert so it can still be finished. The hook runs once per
    // post, twice in all.
    QVERIFY(!kala.post());
    QCOMPARE(kala.state(), RowSet::State::Insert);
    kala.setValue(QStringLiteral("Name"), QStringLiteral("موز"));
    QVERIFY(kala.post());
    QCOMPARE(ran, 2);
}

void TestDataLayer::tooLongTextReachesErrorHandler()
{
    TestYear year;
    RowSet person(year.db(), QStringLiteral("Person"), QStringLiteral("NoPerson"));
    QVERIFY(person.open());
    person.append();
    // The table refuses 51 letters in NameFamily, so post fails and the error reaches the handler
    // exactly once.
    person.setValue(QStringLiteral("NameFamily"), QString(51, QChar(0x0628)));
    QVERIFY(!person.post());
    QCOMPARE(m_errors.size(), 1);
    QCOMPARE(person.state(), RowSet::State::Insert); // the user can shorten it or cancel
}

void TestDataLayer::locate_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("options");
    QTest::addColumn<int>("expectedKey");
    // Each row holds the field, the value, the option flags and the key expected afterwards; -1
    // means nothing is found.
    QTest::newRow("number") << "NoPerson" << QVariant(12) << 0 << 12;
    // The trailing space does not stop the full name from finding key 10.
    QTest::newRow("name trimmed") << "NameFamily" << QVariant(QStringLiteral("شخص اول دوره ")) << 0
                                  << 10;
    // With Prefix, a leading part of the name is enough.
    QTest::newRow("prefix") << "NameFamily" << QVariant(QStringLiteral("شخص اول")) << int(RowSet::Prefix)
                            << 10;
    QTest::newRow("missing") << "NameFamily" << QVariant(QStringLiteral("نيست")) << 0 << -1;
}

void TestDataLayer::locate()
{
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    QFETCH(int, options);
    QFETCH(int, expectedKey);
    TestYear year;
    RowSet person(year.db(), QStringLiteral("Person"), QStringLiteral("NoPerson"));
    QVERIFY(person.open());
    QVERIFY(person.first());
    const bool found = person.locate(field, value, options);
    QCOMPARE(found, expectedKey > 0);
    // When nothing is found the row stays where first() put it, at key 1.
    QCOMPARE(person.key().toInt(), found ? expectedKey : 1);
}

void TestDataLayer::sqlRound_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("expected");
    // Halves round away from zero, and a negative digit count rounds to tens, hundreds or
    // thousands: 1250 at -2 gives 1300, and -1250 gives -1300.
    QTest::newRow("hundreds up at half") << "round(1250, -2)" << "1300";
    QTest::newRow("hundreds down") << "round(1249, -2)" << "1200";
    QTest::newRow("negative half away") << "round(-1250, -2)" << "-1300";
    QTest::newRow("thousands") << "round(12500.0, -3)" << "13000";
    QTest::newRow("whole half away") << "round(2.5)" << "3";
    // 2.675 is held as a double slightly below 2.675, yet the expected result is 2.68.
    QTest::newRow("decimal") << "round(2.675, 2)" << "2.68";
    // A null input gives a null result, which is compared here as an empty string.
    QTest::newRow("null") << "round(null, -2)" << "";
}

void TestDataLayer::sqlRound()
{
    QFETCH(QString, expression);
    QFETCH(QString, expected);
    TestYear year;
    const QVariant v = SqlExec(year.db()).scalar(QStringLiteral("select ") + expression);
    QCOMPARE(v.isNull() ? QString() : v.toString(), expected);
}

void TestDataLayer::quoteLiteral_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("text") << QVariant(QStringLiteral("علي")) << "'علي'";
    QTest::newRow("quote doubled") << QVariant(QStringLiteral("O'Neil")) << "'O''Neil'";
    QTest::newRow("number") << QVariant(42) << "42";
    QTest::newRow("null") << QVariant() << "NULL";
}

void TestDataLayer::quoteLiteral()
{
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    QCOMPARE(SqlQuote::literal(value), expected);
}

void TestDataLayer::quotedFilterCannotEscape()
{
    TestYear year;
    RowSet person(year.db(), QStringLiteral("Person"), QStringLiteral("NoPerson"));
    // Quoted, the typed text is one literal. No name equals it, so no rows come back.
    const QString typed = QStringLiteral("x' or '1'='1");
    person.setFilter(QStringLiteral("NameFamily=") + SqlQuote::text(typed));
    QVERIFY(person.open());
    QCOMPARE(person.count(), 0);
    // containsPattern escapes the typed %, and likeEscape names backslash as the escape character,
    // so the pattern looks for an actual percent sign.
    person.setFilter(QStringLiteral("NameFamily like ") + SqlQuote::containsPattern(QStringLiteral("%")) +
                     SqlQuote::likeEscape());
    QVERIFY(person.open());
    QCOMPARE(person.count(), 0); // a typed % is a percent sign, not "everything"
}

void TestDataLayer::txGuardRollsBackUnlessCommitted()
{
    TestYear year;
    QSqlDatabase db = year.db();
    SqlExec sql(db);
    {
        // This guard ends without commit, so its insert is undone when it leaves scope.
        TxGuard tx(db);
        QVERIFY(tx.isActive());
        sql.run(QStringLiteral("insert into Kala (Name) values ('الف')"));
    }
    QCOMPARE(sql.scalar(QStringLiteral("select count(*) from Kala")).toInt(), 0);
    {
        TxGuard tx(db);
        sql.run(QStringLiteral("insert into Kala (Name) values ('ب')"));
        QVERIFY(tx.commit());
    }
    QCOMPARE(sql.scalar(QStringLiteral("select count(*) from Kala")).toInt(), 1);
    // After the committed guard, no transaction is left open on the connection.
    QVERIFY(!Transactions::isOpen(db));
}

void TestDataLayer::txGuardJoinsOpenTransaction()
{
    TestYear year;
    QSqlDatabase db = year.db();
    SqlExec sql(db);
    // With a transaction already open, the inner guard works as a savepoint. Its commit keeps the
    // insert only as part of the outer transaction.
    QVERIFY(Transactions::begin(db));
    {
        TxGuard inner(db);
        sql.run(QStringLiteral("insert into Kala (Name) values ('ج')"));
        QVERIFY(inner.commit());
    }
    QVERIFY(Transactions::isOpen(db)); // the window's transaction is still its own to end
    // Rolling back the outer transaction also undoes the insert the inner guard committed, leaving
    // Kala empty.
    QVERIFY(Transactions::rollback(db));
    QCOMPARE(sql.scalar(QStringLiteral("select count(*) from Kala")).toInt(), 0);
}

void TestDataLayer::yearNamesOldestFirst()
{
    // Names sort by their number suffix, not as text: the bare name comes first, then _01, _2 and
    // _10. Sorted as text, _10 would come before _2.
    QCOMPARE(YearDatabase::sortYearNames({QStringLiteral("Ridedu_10"), QStringLiteral("Ridedu_2"),
                                          QStringLiteral("Ridedu"), QStringLiteral("Ridedu_01")}),
             QStringList({QStringLiteral("Ridedu"), QStringLiteral("Ridedu_01"),
                          QStringLiteral("Ridedu_2"), QStringLiteral("Ridedu_10")}));
    TestYear year;
    TestYear next(QStringLiteral("Ridedu_01"));
    // On PostgreSQL both years are listed through the first year's connection. On SQLite the
    // second year is created as a file in the same folder and listed through a connection pointed
    // at it.
    const ConnectionString cs =
        TestEngine::isPostgres() ? year.connection() : year.connection().withDatabase(
                                                           QStringLiteral("Ridedu_01"));
    if (!TestEngine::isPostgres())
        QVERIFY(YearDatabase::createSqliteYear(year.folder(), QStringLiteral("Ridedu_01")));
    // The server holds other tests' years too: only ours are compared.
    QStringList listed = YearDatabase::listYears(cs);
    const QStringList ours{year.name(), TestEngine::isPostgres() ? next.name()
                                                                 : QStringLiteral("Ridedu_01")};
    // Only our two names are kept, and they must already be in sortYearNames order.
    listed.removeIf([&](const QString &n) { return !ours.contains(n); });
    QCOMPARE(listed, YearDatabase::sortYearNames(ours));
}

void TestDataLayer::connectionStringKeepsFolder()
{
    const ConnectionString cs = ConnectionString::parse(
        QStringLiteral("Provider=SQLite;Data Source=/home/Ridedu/RideduData/Ridedu.sqlite"));
    // The database name is the file name without its folder or extension.
    QCOMPARE(cs.databaseName(), QStringLiteral("Ridedu"));
    // withDatabase keeps the folder and the extension and changes only the file name. For
    // PostgreSQL it replaces Initial Catalog instead.
    const ConnectionString next = cs.withDatabase(QStringLiteral("Ridedu_01"));
    QCOMPARE(next.value(QStringLiteral("Data Source")),
             QStringLiteral("/home/Ridedu/RideduData/Ridedu_01.sqlite"));
    QCOMPARE(next.toString(),
             QStringLiteral("Provider=SQLite;Data Source=/home/Ridedu/RideduData/Ridedu_01.sqlite"));
    const ConnectionString pg = ConnectionString::parse(
        QStringLiteral("Provider=PostgreSQL;Host=srv;Initial Catalog=Ridedu;User ID=booth"));
    QCOMPARE(pg.withDatabase(QStringLiteral("Ridedu_02")).value(QStringLiteral("Initial Catalog")),
             QStringLiteral("Ridedu_02"));
}

void TestDataLayer::missingYearIsNotCreated()
{
    // The temporary folder holds no year file, so the open has nothing to find.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Ridedu.sqlite"));
    QString error;
    const QSqlDatabase db =
        YearDatabase::open(ConnectionString::forSqliteFile(file), QStringLiteral("missing"), &error);
    QVERIFY(!db.isOpen());
    QVERIFY(!error.isEmpty());
    // The open must fail with a message and must not leave a new file behind.
    QVERIFY(!QFile::exists(file));
    YearDatabase::close(QStringLiteral("missing"));
}

QTEST_GUILESS_MAIN(TestDataLayer)
#include "tst_datalayer.moc"
