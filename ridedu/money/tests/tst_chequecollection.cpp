/*
 * Tests that ChequeCollection lists the cheques due by a date, keeps collection marks in memory,
 * and writes a batch of marks only when no marked row was changed elsewhere. The Year fixture
 * builds a fresh test year, inserts ParDar cheque rows and returns their ids. Its numbers helper
 * runs the collection query and renders each row as "number:account name" for easy comparison. The
 * write test opens a second connection to the same year, acting as another desk that edits rows
 * while marks wait.
 */
#include "boothdata.h"
#include "chequecollection.h"
#include "chequespending.h"
#include "rowset.h"
#include "sqlexec.h"
#include "testyear.h"
#include "vocabulary.h"

#include <QtTest>

// Cheques due by a date, marked collected in memory and written together after a last check.
namespace
{
namespace T = Vocab::TypePar;
using List = ChequeCollection::List;
// Serves both as the due-by date for listing and as the collection date written by marks.
const QString kDay = QStringLiteral("03/09/15");

struct Year {
    TestYear year;
    QSqlDatabase db = year.db();
    // A receipt puts 100 in Bes and a payment puts 300 in Bed, which gives the totals test its
    // figures. The returned id lets a test mark or update that exact row.
    qint64 cheque(const QString &kind, const QString &number, const QString &due, int account = 5,
                  const QString &pass = Vocab::Pass::NotCleared)
    {
        SqlExec sql(db);
        const bool received = kind == T::ChequeReceipt;
        sql.run(QStringLiteral("Insert Into ParDar (Datec, NoPerson, NamePerson, TypePar, Bed, Bes, "
                               "HesabNo, CheckNo, DateCheck, Pass) Values (?, 20, 'x', ?, ?, ?, ?, "
                               "?, ?, ?)"),
                {QStringLiteral("03/08/01"), kind, received ? 0 : 300, received ? 100 : 0, account,
                 number, due, pass});
        return sql.lastInsertId().toLongLong();
    }
    // Goes through prepare and open as the UI would, so ordering and joins come from
    // ChequeCollection itself.
    QStringList numbers(List list, const QString &dueBy)
    {
        RowSet rows(db);
        ChequeCollection::prepare(rows, list, dueBy);
        rows.open();
        QStringList out;
        for (int r = 0; r < rows.count(); ++r)
            out << rows.valueAt(r, QStringLiteral("CheckNo")).toString().trimmed()
                       + QLatin1Char(':') + rows.valueAt(r, QStringLiteral("NameHesab")).toString();
        return out;
    }
};
} // namespace

class TestChequeCollection : public QObject
{
    Q_OBJECT
private slots:
    void listsDueByTheDate();
    void marksToggle();
    void writtenTogetherAfterALastCheck();
};

// With kDay 03/09/15, only cheques 1 and 2 qualify as received. Cheque 3 is due later, 4 is
// returned, 5 has KhCh set, and 6 is issued, so it appears only in the Issued list.
void TestChequeCollection::listsDueByTheDate()
{
    Year y;
    SqlExec(y.db).run(QStringLiteral("Insert Into Hesab (HesabNo, NameHesab, TypeHesab) "
                                     "Values (7, 'ملت', ?)"),
                      {Vocab::TypeHesab::Bank});
    y.cheque(T::ChequeReceipt, QStringLiteral("1"), QStringLiteral("03/09/10"));
    y.cheque(T::ChequeReceipt, QStringLiteral("2"), QStringLiteral("03/09/14"), 7); // at a bank
    y.cheque(T::ChequeReceipt, QStringLiteral("3"), QStringLiteral("03/09/20"));    // not yet due
    y.cheque(T::ChequeReceipt, QStringLiteral("4"), QStringLiteral("03/09/01"), 5,
             Vocab::Pass::Returned);
    const qint64 spent = y.cheque(T::ChequeReceipt, QStringLiteral("5"), QStringLiteral("03/09/01"));
    SqlExec(y.db).run(QStringLiteral("Update ParDar Set KhCh = 99 Where Auto = ?"), {spent});
    y.cheque(T::ChequePayment, QStringLiteral("6"), QStringLiteral("03/09/15"), 7);

    // Account 7 shows the bank name from the Hesab row inserted above. Cheque 2 is expected before
    // cheque 1.
    QCOMPARE(y.numbers(List::Received, kDay),
             (QStringList{QStringLiteral("2:ملت"), QStringLiteral("1:صندوق")}));
    // A later date admits cheque 3, but the returned and passed-on cheques still stay out: 1, 2
    // and 3 give three rows.
    QCOMPARE(y.numbers(List::Received, QStringLiteral("03/09/30")).size(), 3);
    QCOMPARE(y.numbers(List::Issued, kDay), QStringList{QStringLiteral("6:ملت")});
    // Totals sum the listed amounts: two received cheques of 100 each make 200, and the single
    // issued cheque makes 300.
    QCOMPARE(ChequeCollection::total(y.db, List::Received, kDay), Money::fromRials(200));
    QCOMPARE(ChequeCollection::total(y.db, List::Issued, kDay), Money::fromRials(300));
}

void TestChequeCollection::marksToggle()
{
    ChequeCollection::Marks marks;
    marks.toggle(1, List::Received, kDay);
    marks.toggle(2, List::Issued, QStringLiteral("03/09/16"));
    marks.toggle(1, List::Received, kDay); // Space twice: outstanding again
    QVERIFY(!marks.isMarked(1));
    // Each mark keeps its own date, not the one used for the other mark.
    QCOMPARE(marks.dateOf(2), QStringLiteral("03/09/16"));
    // Only cheque 2 remains marked after cheque 1 is toggled off.
    QCOMPARE(marks.all().size(), 1);
}

void TestChequeCollection::writtenTogetherAfterALastCheck()
{
    Year y;
    const qint64 a = y.cheque(T::ChequeReceipt, QStringLiteral("11"), QStringLiteral("03/09/10"));
    const qint64 b = y.cheque(T::ChequeReceipt, QStringLiteral("12"), QStringLiteral("03/09/10"));
    const qint64 own = y.cheque(T::ChequePayment, QStringLiteral("13"), QStringLiteral("03/09/10"), 7);
    // Each mark carries its row id, its list and the collection date to be written. Cheque b's
    // date differs from kDay.
    const QList<ChequeCollection::Mark> marks{{a, List::Received, kDay},
                                              {b, List::Received, QStringLiteral("03/09/10")},
                                              {own, List::Issued, kDay}};
    // Another desk passes b on while the marks wait: nothing is written and b is named.
    BoothData other;
    QVERIFY(other.connectTo(y.year.connection()));
    SqlExec(other.db()).run(QStringLiteral("Update ParDar Set KhCh = 5, DateVosol = ? Where Auto = ?"),
                      {Vocab::Dates::SpentCheque, b});
    ChequeCollection::Outcome out = ChequeCollection::write(y.db, marks);
    QVERIFY(!out.written);
    QCOMPARE(out.changed, QStringList{QStringLiteral("12")});
    // The batch is all or nothing, so a and own stay uncleared as well.
    QCOMPARE(SqlExec(y.db).scalar(QStringLiteral("Select Count(*) From ParDar Where Pass = ?"),
                                  {Vocab::Pass::Cleared}).toInt(),
             0);

    // Once b is dropped, the remaining two marks go through. Each row gets Pass Cleared, its
    // mark's date in DateVosol, and ch set to 0.
    out = ChequeCollection::write(y.db, {marks.at(0), marks.at(2)});
    QVERIFY(out.written);
    QCOMPARE(SqlExec(y.db).scalar(QStringLiteral("Select Count(*) From ParDar Where Pass = ? "
                                                 "And DateVosol = ? And ch = 0"),
                                  {Vocab::Pass::Cleared, kDay}).toInt(),
             2);
    // Collected cheques no longer count as outstanding.
    QVERIFY(y.numbers(List::Received, kDay).isEmpty());

    // Both desks collect the same cheque: the later one is refused and writes nothing.
    const qint64 c = y.cheque(T::ChequeReceipt, QStringLiteral("14"), QStringLiteral("03/09/10"));
    QVERIFY(ChequeCollection::write(other.db(), {{c, List::Received, kDay}}).written);
    // Refused because the first desk already collected c. DateVosol keeps that desk's kDay rather
    // than 03/09/12.
    out = ChequeCollection::write(y.db, {{c, List::Received, QStringLiteral("03/09/12")}});
    QVERIFY(!out.written);
    QCOMPARE(out.changed, QStringList{QStringLiteral("14")});
    QCOMPARE(SqlExec(y.db).scalar(QStringLiteral("Select DateVosol From ParDar Where Auto = ?"),
                                  {c}).toString(),
             kDay);
}

QTEST_GUILESS_MAIN(TestChequeCollection)
#include "tst_chequecollection.moc"
