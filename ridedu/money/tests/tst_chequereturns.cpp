/*
 * Tests ChequeReturns and ChequeAssignment directly against a fresh TestYear database, with no
 * windows involved. Year seeds bank account 7 and writes received or issued cheque rows for one
 * person into ParDar. The tests then read the lists as of kDay and mark cheques returned through
 * ChequeReturns::write. Each write must land completely, or not at all when another connection
 * changed any marked cheque first. The same all-or-nothing check covers moving cheques between
 * accounts. The deposit form's layout, order, title band and amount in words are checked too,
 * including its refusal once the sum needs thirteen digits.
 */
#include "boothdata.h"
#include "chequeassignment.h"
#include "chequereturns.h"
#include "persianwords.h"
#include "personbalance.h"
#include "rowset.h"
#include "sqlexec.h"
#include "testyear.h"
#include "vocabulary.h"

#include <QtTest>

// Cheques that came back unpaid and cheques handed to an account: what the lists offer, and the
// writes that happen together, after a last check, or not at all.
namespace
{
namespace T = Vocab::TypePar;
using List = ChequeReturns::List;
using Mark = ChequeCollection::Mark;
// The day passed to ChequeReturns::prepare and depositForm: a received cheque due after it, such
// as number 2 in listsOutstandingCheques, stays off the return list.
const QString kDay = QStringLiteral("85/04/01");
// Every cheque row belongs to this person, so PersonBalance::of(kPerson) reflects each counter-row
// written.
constexpr int kPerson = 20;

// Owns one test year per case; every test builds its own Year, so no rows leak between cases.
struct Year {
    TestYear year;
    // Declared after year on purpose: members initialise in declaration order, and year.db() needs
    // year already built.
    QSqlDatabase db = year.db();
    Year()
    {
        // Account 7 is the only account row seeded. accountName finds it, account 70 stays
        // unknown, and the deposit form reads this row's bank and branch.
        SqlExec(db).run(QStringLiteral("Insert Into Hesab (HesabNo, NameHesab, NameBank, NameSh, "
                                       "TypeHesab) Values (7, 'جاري ملت', 'ملت', 'مركزي', ?)"),
                        {Vocab::TypeHesab::Bank});
    }
    // Writes one cheque row and returns its Auto id, which Marks, selections and direct updates
    // all refer to. A received cheque's amount goes to Bes, any other kind's to Bed.
    qint64 cheque(const QString &kind, const QString &number, const QString &due,
                  qint64 amount = 100, int account = 5)
    {
        SqlExec sql(db);
        // Only ChequeReceipt counts as received; every other kind is written on the Bed side.
        const bool received = kind == T::ChequeReceipt;
        sql.run(
            QStringLiteral("Insert Into ParDar (Datec, NoPerson, NamePerson, TypePar, Bed, Bes, "
                           "HesabNo, CheckNo, DateCheck, TypeBank, NameBank) "
                           "Values ('85/02/10', ?, 'حسن', ?, ?, ?, ?, ?, ?, 'صادرات', 'بازار')"),
            {kPerson, kind, received ? 0 : amount, received ? amount : 0, account, number, due});
        return sql.lastInsertId().toLongLong();
    }
    // The condition is appended after "Where ", and its ? placeholders are bound from params in
    // order.
    int count(const QString &where, const QVariantList &params = {})
    {
        return SqlExec(db)
            .scalar(QStringLiteral("Select Count(*) From ParDar Where ") + where, params)
            .toInt();
    }
    // Runs the same query ChequeReturns::prepare builds for the window and returns the cheque
    // numbers in row order. Each number is trimmed so a padded stored value still compares equal.
    QStringList numbers(List list)
    {
        RowSet rows(db);
        ChequeReturns::prepare(rows, list, kDay);
        rows.open();
        QStringList out;
        for (int r = 0; r < rows.count(); ++r)
            out << rows.valueAt(r, QStringLiteral("CheckNo")).toString().trimmed();
        return out;
    }
};
} // namespace

class TestChequeReturns : public QObject
{
    Q_OBJECT
private slots:
    void listsOutstandingCheques();
    void returnWritesCounterRow();
    void nothingWrittenWhenAChequeChanged_data();
    void nothingWrittenWhenAChequeChanged();
    void assignsAndBringsBack();
    void depositForm_data();
    void depositForm();
};

void TestChequeReturns::listsOutstandingCheques()
{
    Year y;
    y.cheque(T::ChequeReceipt, QStringLiteral("1"), QStringLiteral("85/03/15"));
    y.cheque(T::ChequeReceipt, QStringLiteral("2"), QStringLiteral("85/05/01")); // not yet due
    const qint64 spent =
        y.cheque(T::ChequeReceipt, QStringLiteral("3"), QStringLiteral("85/03/01"));
    const qint64 collected =
        y.cheque(T::ChequeReceipt, QStringLiteral("4"), QStringLiteral("85/03/01"));
    // Kept on the received list although it sits at bank account 7 rather than account 5.
    y.cheque(T::ChequeReceipt, QStringLiteral("5"), QStringLiteral("85/03/20"), 100,
             7); // at a bank
    y.cheque(T::ChequePayment, QStringLiteral("6"), QStringLiteral("86/01/01"), 100, 7);
    // KhCh together with the spent-cheque date marks cheque 3 as passed on; the next update marks
    // cheque 4 as cleared. Both must drop off every list.
    SqlExec(y.db).run(QStringLiteral("Update ParDar Set KhCh = 99, DateVosol = ? Where Auto = ?"),
                      {Vocab::Dates::SpentCheque, spent});
    SqlExec(y.db).run(QStringLiteral("Update ParDar Set Pass = ? Where Auto = ?"),
                      {Vocab::Pass::Cleared, collected});

    // Of the five received cheques, 2 is due after kDay, 3 was passed on and 4 was cleared, which
    // leaves 1 and 5.
    QCOMPARE(y.numbers(List::Received), (QStringList{QStringLiteral("1"), QStringLiteral("5")}));
    QCOMPARE(y.numbers(List::Issued), QStringList{QStringLiteral("6")});
    RowSet toAssign(y.db);
    ChequeAssignment::prepare(toAssign);
    toAssign.open();
    // The three candidates are received cheques 1, 2 and 5. The issued cheque 6 is not among them.
    QCOMPARE(toAssign.count(), 3); // whatever the due date; spent and collected ones never
    // Row 0 is cheque 2, whose due date is the latest of the three.
    QCOMPARE(toAssign.valueAt(0, QStringLiteral("CheckNo")).toString().trimmed(),
             QStringLiteral("2"));
}

void TestChequeReturns::returnWritesCounterRow()
{
    Year y;
    const qint64 received =
        y.cheque(T::ChequeReceipt, QStringLiteral("771"), QStringLiteral("85/03/15"), 1000000, 7);
    const qint64 issued =
        y.cheque(T::ChequePayment, QStringLiteral("772"), QStringLiteral("85/03/01"), 400);
    const Money before = PersonBalance::of(y.db, kPerson).balance();

    // The empty third field of each Mark is left default. The received cheque and the issued
    // cheque go in one write.
    const auto out = ChequeReturns::write(
        y.db, {Mark{received, List::Received, {}}, Mark{issued, List::Issued, {}}});
    QVERIFY(out.written);
    // Both cheques now carry the returned Pass with ch = 0.
    QCOMPARE(y.count(QStringLiteral("Pass = ? And ch = 0 And TypePar In (?, ?)"),
                     {Vocab::Pass::Returned, T::ChequeReceipt, T::ChequePayment}),
             2);
    // One counter-row, for the received cheque only: the person owes its amount again.
    QCOMPARE(y.count(QStringLiteral("TypePar = ?"), {T::ReturnedCheque}), 1);
    // The counter-row puts the received amount on the Bed side and takes its dates from the
    // cheque's due date. It copies the cheque's person, number, account and bank, and is left
    // unlinked: IdPage and KhCh are null.
    QCOMPARE(y.count(QStringLiteral("TypePar = ? And Bed = 1000000 And Bes = 0 And Datec = "
                                    "'85/03/15' And DateT = '85/03/15' And NoPerson = ? And "
                                    "CheckNo = '771' And HesabNo = 7 And TypeBank = 'صادرات' And "
                                    "Pass = ? And IdPage Is Null And KhCh Is Null"),
                     {T::ReturnedCheque, kPerson, Vocab::Pass::Returned}),
             1);
    // The balance rises by exactly the received cheque's 1000000 rials. The issued 400 adds
    // nothing, since it gets no counter-row.
    QCOMPARE(PersonBalance::of(y.db, kPerson).balance() - before, Money::fromRials(1000000));
    // Returned cheques leave both lists, so a second return of the same cheques cannot be offered.
    QVERIFY(y.numbers(List::Received).isEmpty());
    QVERIFY(y.numbers(List::Issued).isEmpty());
}

void TestChequeReturns::nothingWrittenWhenAChequeChanged_data()
{
    // Each row alters cheque 12 through a second connection after both cheques were marked. The
    // deleted case expects one reported entry whose number is empty.
    QTest::addColumn<QString>("change"); // done at another desk after the mark
    QTest::addColumn<QString>("named");  // in changed, or in badDate for "no due date"
    QTest::newRow("passed on") << "Update ParDar Set KhCh = 99 Where CheckNo = '12'"
                               << "12";
    QTest::newRow("collected") << "Update ParDar Set Pass = 'شده' Where CheckNo = '12'"
                               << "12";
    QTest::newRow("returned") << "Update ParDar Set Pass = 'برگشت' Where CheckNo = '12'"
                              << "12";
    QTest::newRow("deleted") << "Delete From ParDar Where CheckNo = '12'"
                             << "";
    QTest::newRow("no due date") << "Update ParDar Set DateCheck = '' Where CheckNo = '12'"
                                 << "bad:12";
}

void TestChequeReturns::nothingWrittenWhenAChequeChanged()
{
    QFETCH(QString, change);
    QFETCH(QString, named);
    Year y;
    const qint64 a = y.cheque(T::ChequeReceipt, QStringLiteral("11"), QStringLiteral("85/03/10"));
    const qint64 b = y.cheque(T::ChequeReceipt, QStringLiteral("12"), QStringLiteral("85/03/10"));
    BoothData other;
    // A second BoothData on the same year stands for another desk writing between the mark and the
    // write.
    QVERIFY(other.connectTo(y.year.connection()));
    QVERIFY(SqlExec(other.db()).run(change));

    const auto out =
        ChequeReturns::write(y.db, {Mark{a, List::Received, {}}, Mark{b, List::Received, {}}});
    // Cheque 11 is untouched, yet nothing is written for it either: a single changed cheque
    // refuses the whole write.
    QVERIFY(!out.written);
    if (named.startsWith(QStringLiteral("bad:")))
        QCOMPARE(out.badDate, QStringList{named.mid(4)});
    else
        QCOMPARE(out.changed, QStringList{named});
    // Only the "returned" case finds one row, the one the other desk changed itself; no case gains
    // a counter-row.
    QCOMPARE(y.count(QStringLiteral("Pass = ? Or TypePar = ?"),
                     {Vocab::Pass::Returned, T::ReturnedCheque}),
             change.contains(QStringLiteral("برگشت")) ? 1 : 0);
}

void TestChequeReturns::assignsAndBringsBack()
{
    Year y;
    const qint64 a =
        y.cheque(T::ChequeReceipt, QStringLiteral("21"), QStringLiteral("85/03/10"), 300);
    const qint64 b =
        y.cheque(T::ChequeReceipt, QStringLiteral("22"), QStringLiteral("85/06/10"), 500);
    const qint64 c =
        y.cheque(T::ChequeReceipt, QStringLiteral("23"), QStringLiteral("85/06/10"), 900);
    // The name comes from the Hesab row seeded in Year(); account 70 has no row and gives nullopt.
    QCOMPARE(ChequeAssignment::accountName(y.db, 7),
             std::optional<QString>(QStringLiteral("جاري ملت")));
    QCOMPARE(ChequeAssignment::accountName(y.db, 70), std::nullopt);

    // 300 + 500 = 800 rials over the two cheques. Cheque c is left out of this selection.
    const ChequeAssignment::Selection sel = ChequeAssignment::total(y.db, {a, b});
    QCOMPARE(sel.sum, Money::fromRials(800));
    QCOMPARE(sel.count, 2);
    QVERIFY(ChequeAssignment::assign(y.db, {a, b}, 7).written);
    QCOMPARE(y.count(QStringLiteral("HesabNo = 7")), 2);

    // Back to the cash box; another desk passes c on meanwhile, so nothing moves.
    QVERIFY(SqlExec(y.db).run(QStringLiteral("Update ParDar Set KhCh = 5 Where Auto = ?"), {c}));
    // Account 5 takes cheques back out of bank 7. The whole move is refused because c changed, and
    // a stays at 7.
    const auto refused = ChequeAssignment::assign(y.db, {a, c}, 5);
    QVERIFY(!refused.written);
    // The refusal names cheque c by its number, 23.
    QCOMPARE(refused.changed, QStringList{QStringLiteral("23")});
    // Once passed on, c no longer counts toward a selection's total.
    QCOMPARE(ChequeAssignment::total(y.db, {a, c}).count, 1);
    QVERIFY(ChequeAssignment::assign(y.db, {a}, 5).written);
    QCOMPARE(y.count(QStringLiteral("HesabNo = 5 And Auto = ?"), {a}), 1);
}

void TestChequeReturns::depositForm_data()
{
    QTest::addColumn<qint64>("first");
    QTest::addColumn<qint64>("second");
    QTest::addColumn<bool>("refused");
    // The deposit form refuses only when the sum needs more than twelve digits. 999999999000 + 999
    // = 999999999999 still has twelve; 999999999999 + 1 = 1000000000000 has thirteen.
    QTest::newRow("words") << qint64(1250000) << qint64(750000) << false;
    QTest::newRow("twelve digits still in words") << qint64(999999999000LL) << qint64(999) << false;
    QTest::newRow("beyond words") << qint64(999999999999LL) << qint64(1) << true;
}

void TestChequeReturns::depositForm()
{
    QFETCH(qint64, first);
    QFETCH(qint64, second);
    QFETCH(bool, refused);
    Year y;
    // The first cheque sits at account 5, which has no Hesab row; the second sits at account 7.
    const qint64 a =
        y.cheque(T::ChequeReceipt, QStringLiteral("31"), QStringLiteral("85/03/10"), first, 5);
    const qint64 b =
        y.cheque(T::ChequeReceipt, QStringLiteral("32"), QStringLiteral("85/05/10"), second, 7);
    y.cheque(T::ChequeReceipt, QStringLiteral("33"), QStringLiteral("85/05/20"), 5); // not selected

    const auto form = ChequeAssignment::depositForm(y.db, {a, b}, kDay);
    QCOMPARE(form.refused, refused);
    if (refused)
        return;
    const ReportDocument &doc = form.document;
    QCOMPARE(doc.columns.size(), 7);
    // Cheque 32 is due later than 31, so it takes row 0. Being at account 7, it supplies the
    // title's bank and branch checked below.
    QCOMPARE(doc.cellText(0, 2), QStringLiteral("32")); // latest due date first
    // Column 6 holds the amounts; the unselected cheque 33 is not included.
    QCOMPARE(doc.columnSum(6), Money::fromRials(first + second));
    // The bank, branch and account name come from the first cheque's account.
    QCOMPARE(doc.titleBand.parameters.mid(1, 3),
             (QStringList{ReportPairs::pair(QStringLiteral("تاريخ"), kDay), QStringLiteral("بانک ملت"),
                          QStringLiteral("شعبه مركزي")}));
    QVERIFY(doc.titleBand.parameters.last().contains(QStringLiteral("حسـاب جاري ملت منظور")));
    // The count in the letter is 2, the number of selected cheques.
    QVERIFY(doc.titleBand.parameters.last().startsWith(QStringLiteral("احتراما به پيوست 2 ")));
    // Rows 0 and 1 are the two cheques; row 2 is the summary carrying the total in words.
    const ReportRow &words = doc.rows.at(2);
    QCOMPARE(words.kind, ReportRow::Kind::Summary);
    QCOMPARE(words.cells.at(0).toString(), QStringLiteral("جمع مبلغ به حروف : ") +
                                               PersianWords::number(first + second) +
                                               QStringLiteral(" ريال"));
    // The summary also carries the total as a Money value in the amount column.
    QCOMPARE(words.cells.at(6).value<Money>(), Money::fromRials(first + second));
}

// No widgets are created here, so the GUI-less test main is enough.
QTEST_GUILESS_MAIN(TestChequeReturns)
#include "tst_chequereturns.moc"
