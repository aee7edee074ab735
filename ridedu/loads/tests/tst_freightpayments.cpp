/*
 * Tests FreightPayments, the set of payment rows kept for one load, against a fresh test year.
 * Each test builds a Freight fixture. The fixture inserts one Barnameh row, takes that row's
 * IdKamiun as the load, and opens the payments for that load and its date. The tests check three
 * things: the first row offered from the freight amount, the columns filled in when a row is
 * posted, and how a blank date is replaced when the date field is left. Saved rows are read
 * straight from ParDar, where the tests expect NoPerson to be -5.
 */
#include "freightpayments.h"
#include "rowset.h"
#include "sqlexec.h"
#include "testyear.h"
#include "vocabulary.h"

#include <QtTest>

namespace
{
// The load's date is also the value the tests expect in Datec and DateT whenever a saved row had
// no usable date.
const QString kLoadDate = QStringLiteral("03/09/10");

// Gives each test a new year with one load and its payments already opened, so no test sees
// another test's rows.
struct Freight {
    TestYear year;
    FreightPayments payments{year.db()};
    int load = 0;
    Freight()
    {
        SqlExec(year.db()).run(
            QStringLiteral("insert into Barnameh (DateR, Keraye) values (?, 2500000)"),
            {kLoadDate});
        // The highest IdKamiun is taken as the row just inserted, so the insert must run first;
        // openFor then needs this id to pick the load's payments.
        load =
            SqlExec(year.db()).scalar(QStringLiteral("select max(IdKamiun) from Barnameh")).toInt();
        payments.openFor(load, kLoadDate);
    }
    RowSet &rows() { return *payments.rows(); }
    // Positions the query on the first ParDar row with NoPerson -5. If there is no such row,
    // next() fails and every value read from the query is invalid.
    QSqlQuery stored()
    {
        QSqlQuery q = SqlExec(year.db()).select(QStringLiteral(
            "select NoPerson, IdPage, NamePerson, TypePar, HesabNo, Datec, DateT, Bed "
            "from ParDar where NoPerson = -5"));
        q.next();
        return q;
    }
};
} // namespace

class TestFreightPayments : public QObject
{
    Q_OBJECT
private slots:
    void firstRowIsTheFreight();
    void savedRowIsALoadPayment_data();
    void savedRowIsALoadPayment();
    void blankDateTakesWorkingDateOnLeave();
};

void TestFreightPayments::firstRowIsTheFreight()
{
    Freight f;
    // A default Money is refused, so no row is started without a freight amount.
    QVERIFY(!f.payments.startFirstRow(Money()));
    // Accepting the freight puts the set in Insert with Bed, HesabNo and Datec prefilled; nothing
    // is stored until post().
    QVERIFY(f.payments.startFirstRow(Money::fromRials(2500000)));
    QCOMPARE(f.rows().state(), RowSet::State::Insert);
    QCOMPARE(f.rows().money(QStringLiteral("Bed")), Money::fromRials(2500000));
    QCOMPARE(f.rows().integer(QStringLiteral("HesabNo")), 5);
    QCOMPARE(f.rows().text(QStringLiteral("Datec")), kLoadDate);
    QVERIFY(f.rows().post());
    // Once the load has a payment no second row is started.
    QVERIFY(!f.payments.startFirstRow(Money::fromRials(2500000)));
    QCOMPARE(f.rows().count(), 1);
    // Rows of another load or of another person are not this load's.
    SqlExec(f.year.db())
        .run(QStringLiteral(
                 "insert into ParDar (IdPage, NoPerson, Bed) values (?, 25, 10), (?, -5, 10)"),
             {f.load, f.load + 1});
    // Still one row after requery: one inserted row has the right IdPage but NoPerson 25, and the
    // other has NoPerson -5 but IdPage load + 1. So a row needs both values to count as this
    // load's.
    QVERIFY(f.payments.requery());
    QCOMPARE(f.rows().count(), 1);
}

// Each row gives the Datec and HesabNo typed by the clerk, then the date and account expected in
// ParDar. A typed value is kept; an unset one falls back to the load date and account 5.
void TestFreightPayments::savedRowIsALoadPayment_data()
{
    QTest::addColumn<QVariant>("datec");
    QTest::addColumn<QVariant>("hesabNo");
    QTest::addColumn<QString>("savedDate");
    QTest::addColumn<int>("savedHesab");
    QTest::newRow("typed") << QVariant(QStringLiteral("03/09/12")) << QVariant(7)
                           << QStringLiteral("03/09/12") << 7;
    QTest::newRow("null date, no account") << QVariant() << QVariant() << kLoadDate << 5;
    // The blank date mask and an empty account string are treated like the nulls in the row above.
    QTest::newRow("blank mask") << QVariant(Vocab::Dates::Empty) << QVariant(QString()) << kLoadDate
                                << 5;
}

void TestFreightPayments::savedRowIsALoadPayment()
{
    QFETCH(QVariant, datec);
    QFETCH(QVariant, hesabNo);
    QFETCH(QString, savedDate);
    QFETCH(int, savedHesab);
    Freight f;
    QVERIFY(f.rows().append());
    f.rows().setValue(QStringLiteral("Datec"), datec);
    f.rows().setValue(QStringLiteral("HesabNo"), hesabNo);
    // Bed is never set, so the last check can see that an unset amount is stored as null.
    f.rows().setValue(QStringLiteral("Comment"), QStringLiteral("x"));
    QVERIFY(f.rows().post());
    // Values are read by position, in the order of the select list in stored().
    QSqlQuery q = f.stored();
    QCOMPARE(q.value(0).toInt(), -5);
    QCOMPARE(q.value(1).toInt(), f.load);
    QCOMPARE(q.value(2).toString(), FreightPayments::namePerson());
    QCOMPARE(q.value(3).toString(), Vocab::TypePar::CashPayment);
    QCOMPARE(q.value(4).toInt(), savedHesab);
    QCOMPARE(q.value(5).toString(), savedDate);
    // DateT is saved with the same value as Datec.
    QCOMPARE(q.value(6).toString(), savedDate);
    QVERIFY(q.value(7).isNull()); // an amount left empty stays empty
}

void TestFreightPayments::blankDateTakesWorkingDateOnLeave()
{
    Freight f;
    // With no row being edited, leaving the date changes nothing and the set stays in Browse.
    f.payments.dateLeft(QStringLiteral("03/09/15"));
    QCOMPARE(f.rows().state(), RowSet::State::Browse);
    f.rows().append();
    f.rows().setValue(QStringLiteral("Datec"), Vocab::Dates::Empty);
    // Only now, with an appended row whose Datec is the blank mask, does leaving the date copy the
    // given working date into it.
    f.payments.dateLeft(QStringLiteral("03/09/15"));
    QCOMPARE(f.rows().text(QStringLiteral("Datec")), QStringLiteral("03/09/15"));
}

QTEST_GUILESS_MAIN(TestFreightPayments)
#include "tst_freightpayments.moc"
