// The statement read a page at a time must show exactly what the statement written whole into
// TempTable shows: the same rows under the same Autoid, the same texts and the same running
// balance, before and after folds and marks, and after it is written itself.
#include "personbalance.h"
#include "personledger.h"
#include "sqlexec.h"
#include "statementrows.h"
#include "testyear.h"
#include "vocabulary.h"

#include <QtTest>

namespace
{

using Shown = QList<PersonLedger::ShownRow>;

// A person whose days each hold a movement of every source, several on the same day, with
// fractions of a rial, rows without a date, an opening row; the freight pseudo-person with
// loads' freight and rows of his own; and a stranger whose rows must never appear.
struct Fixture {
    // Each Fixture builds its own test year, so every data row of pagedAsWritten starts from the
    // same untouched database.
    TestYear year;
    // NoPerson of the owner inserted first, read back as the largest NoPerson right after that
    // insert.
    int person = 0;
    QSqlDatabase db() const { return year.db(); }
    // QVERIFY inside run returns from run alone when a statement fails, so QtTest records the
    // failure and the constructor goes on inserting.
    void run(const QString &sql, const QVariantList &p = {}) { QVERIFY(SqlExec(db()).run(sql, p)); }

    Fixture()
    {
        run(QStringLiteral("insert into Person (NameFamily, MoFo) values (?, ?)"),
            {QStringLiteral("حسن"), Vocab::MoFo::Owner});
        person = SqlExec(db()).scalar(QStringLiteral("select max(NoPerson) from Person")).toInt();
        // The stranger's code appears only in movement rows and differs from person; none of its
        // rows may reach the person's statement.
        const int other = person + 100;
        const int freight = Vocab::Code::LoadFreightPerson;
        // Datec and DateT both take the given date, and account, cheque and comment are fixed, so
        // only date, kind, amounts and owner vary between ledger rows.
        auto ledger = [&](const QVariant &date, const QString &kind, double bed, double bes,
                          int who) {
            run(QStringLiteral("insert into ParDar (Datec, DateT, NoPerson, TypePar, Bed, Bes, "
                               "HesabNo, CheckNo, Comment) values (?, ?, ?, ?, ?, ?, 5, '77', "
                               "'x')"),
                {date, date, who, kind, bed, bes});
        };
        ledger(QStringLiteral("03/09/04"), Vocab::TypePar::PersonOpening, 500, 0, person);
        // Nine days, each with a receipt of 200.25 × day (600.75 on day 3), a payment with four
        // decimals, a payment of 99 to the stranger and one of 10 × day to the freight
        // pseudo-person.
        for (int day = 1; day <= 9; ++day) {
            const QString date = QStringLiteral("03/09/0%1").arg(day);
            ledger(date, Vocab::TypePar::CashReceipt, 0, 200.25 * day, person);
            ledger(date, Vocab::TypePar::CashPayment, 1234.5678, 0, person);
            ledger(date, Vocab::TypePar::CashPayment, 99, 0, other);
            ledger(date, Vocab::TypePar::CashPayment, 10 * day, 0, freight);
            // The sale's KarGar is −50 on odd days and 30 on even ones, and its NoMachin is filled
            // only on days 3, 6 and 9.
            run(QStringLiteral("insert into Mizan (DateR, NoBazar, TypeKala, Amount, WeighZ, WeighK, "
                               "Fi, Cost, Takhfif, KarGar, NoMachin) values (?, ?, ?, 10, 110.5, "
                               "100, 12.5, ?, 0.5, ?, ?)"),
                {date, person, QStringLiteral("سيب"), 1000.25 * day,
                 day % 2 ? QVariant(-50) : QVariant(30),
                 day % 3 ? QString() : QStringLiteral("12ب345")});
            run(QStringLiteral("insert into Mizan (DateR, NoBazar, Cost) values (?, ?, 999)"),
                {date, other});
            // On days 4 and 8 (day % 4 == 0) the waybill belongs to the stranger; Keraye is 300
            // and NoMachin is filled on odd days only.
            run(QStringLiteral("insert into Barnameh (DateR, CodeSaheb, NameSaheb, TypeBar, "
                               "TypeKAla, SafiCost, Keraye, Takhliye, AnotherCost, NoMachin) "
                               "values (?, ?, 'حسن', ?, 'پرتقال', ?, ?, 50, 0, ?)"),
                {date, day % 4 ? person : other, Vocab::TypeBar::Consignment, 3000 * day,
                 day % 2 ? 300 : 0, day % 2 ? QStringLiteral("ماشين") : QString()});
            // Bar rows are Bought on odd days and Consignment on even ones, with Keraye 120 only
            // on days 3, 6 and 9.
            run(QStringLiteral("insert into Bar (DateR, CodeSaheb, TypeBar, SafiCost, SumForosh, "
                               "Keraye) values (?, ?, ?, 700, 800, ?)"),
                {date, person, day % 2 ? Vocab::TypeBar::Bought : Vocab::TypeBar::Consignment,
                 day % 3 ? 0 : 120});
            // TagPar is 7 on days 3, 6 and 9 and 0 on the other days, so purchases of both kinds
            // appear.
            run(QStringLiteral("insert into Kharid (DateR, NoBazar, TypeKala, Cost, Takhfif, "
                               "TagPar) values (?, ?, 'انار', ?, 10, ?)"),
                {date, person, 300 + day, day % 3 ? QVariant(0) : QVariant(7)});
        }
        // Rows without a date count before any range.
        ledger(QVariant(), Vocab::TypePar::CashPayment, 11, 0, person);
        run(QStringLiteral("insert into Mizan (NoBazar, Cost) values (?, 22)"), {person});
    }
};

// Joins the ten shown fields with '|' so a failed list comparison prints the whole differing row;
// amounts go through units() so they compare exactly, and TypePar is trimmed so padding does not
// count.
QString describe(const PersonLedger::ShownRow &r)
{
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9|%10")
        .arg(r.autoId)
        .arg(r.autoRef)
        .arg(r.date, r.typePar.trimmed(), r.text, QString::number(r.bed.units()),
             QString::number(r.bes.units()), QString::number(r.m.units()))
        .arg(r.marked)
        .arg(r.carried);
}

QStringList described(const Shown &rows)
{
    QStringList out;
    for (const PersonLedger::ShownRow &r : rows)
        out << describe(r);
    return out;
}

// Every row as the window reads it, a page of pageSize rows at a time.
QStringList throughPages(PersonLedger &ledger, int pageSize)
{
    // The page size is set before reload, so the count and every page are read at that size.
    StatementRows rows(ledger);
    rows.setPageSize(pageSize);
    rows.reload();
    QStringList out;
    // Asking rowAt for each index in turn makes the model fetch every page, first to last.
    for (int i = 0; i < rows.count(); ++i)
        out << describe(*rows.rowAt(i));
    return out;
}

QStringList written(PersonLedger &ledger)
{
    // shownRows over 0..shownCount() reads every shown row of a ledger, whichever way that ledger
    // holds them.
    return described(ledger.shownRows(0, ledger.shownCount()));
}

} // namespace

class TestStatementPages : public QObject
{
    Q_OBJECT
private slots:
    void pagedAsWritten_data();
    void pagedAsWritten();
    void readsOnlyTheRowsInSight();
};

void TestStatementPages::pagedAsWritten_data()
{
    QTest::addColumn<bool>("freight");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("pageSize");
    QTest::addColumn<int>("foldAt"); // shown row to fold from; -1 for none
    QTest::addColumn<QList<int>>("marks"); // shown rows marked, after the fold
    // Page sizes run from 1, a page for each row, up to 100; marks index the rows shown after the
    // fold, so mark 20 in the unfolded range row needs at least 21 shown rows.
    QTest::newRow("all dates, one row a page") << false << QString() << QString() << 1 << -1
                                               << QList<int>{};
    QTest::newRow("all dates, fold and marks")
        << false << QString() << QString() << 4 << 10 << QList<int>{0, 3, 4};
    QTest::newRow("range, carried row marked")
        << false << QStringLiteral("03/09/03") << QStringLiteral("03/09/07") << 5 << -1
        << QList<int>{0, 1, 20};
    QTest::newRow("range, folded twice") << false << QStringLiteral("03/09/03")
                                         << QStringLiteral("03/09/07") << 100 << 6
                                         << QList<int>{0, 2};
    // With foldAt 0 the statement is folded once only, because the second fold is taken only when
    // foldAt > 0.
    QTest::newRow("range, fold on the carried row")
        << false << QStringLiteral("03/09/03") << QStringLiteral("03/09/07") << 3 << 0
        << QList<int>{0};
    QTest::newRow("freight pseudo-person") << true << QString() << QString() << 3 << 5
                                           << QList<int>{1};
}

void TestStatementPages::pagedAsWritten()
{
    QFETCH(bool, freight);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, pageSize);
    QFETCH(int, foldAt);
    QFETCH(QList<int>, marks);
    Fixture f;
    // The freight row reads the freight pseudo-person's statement instead of the owner's.
    const int who = freight ? Vocab::Code::LoadFreightPerson : f.person;
    PersonLedger paged(f.db()), whole(f.db());
    // Both work on the connection's one TempTable: the paged one leaves it alone until written.
    QVERIFY(paged.open(who, from, to, Statement::Mode::Movements));
    QVERIFY(paged.isPaged());
    QVERIFY(whole.produce(who, from, to, Statement::Mode::Movements));
    // expected is read from whole while paged has written nothing, so TempTable holds whole's rows
    // alone.
    const QStringList expected = written(whole);
    // More than 20 rows gives several pages at the small page sizes and makes mark index 20 valid
    // for the unfolded range row.
    QVERIFY(expected.size() > 20);
    QCOMPARE(throughPages(paged, pageSize), expected);
    // With no from date and the real owner, the last running balance must equal the person's
    // balance as PersonBalance sums it, rows without a date included.
    if (from.isEmpty() && !freight)
        QCOMPARE(whole.shownRows(expected.size() - 1, 1).first().m,
                 PersonBalance::of(f.db(), who).balance());

    // Applies the same folds and marks to either ledger; rows are found by position and acted on
    // by Autoid, so both ledgers must list identical rows beforehand, which the comparison above
    // checked.
    auto act = [&](PersonLedger &ledger) {
        QList<int> ids;
        const Shown before = ledger.shownRows(0, ledger.shownCount());
        if (foldAt >= 0) {
            QVERIFY(ledger.foldFrom(before.at(foldAt).autoId));
            // Folding again from a later row folds the earlier fold in.
            if (foldAt > 0)
                QVERIFY(ledger.foldFrom(before.at(foldAt + 2).autoId));
        }
        // Rows are read again because a fold puts a carried row in place of the rows above it,
        // shifting the positions that marks refer to.
        const Shown after = ledger.shownRows(0, ledger.shownCount());
        for (int row : marks)
            QVERIFY(ledger.toggleMark(after.at(row).autoId));
        // Toggling the last row twice leaves its mark as it was while still exercising a mark on
        // the last row of the last page.
        QVERIFY(ledger.toggleMark(after.last().autoId));
        QVERIFY(ledger.toggleMark(after.last().autoId));
    };
    // whole acts first and its result becomes the expectation before paged repeats the same steps.
    act(whole);
    const QStringList expectedAfter = written(whole);
    act(paged);
    QCOMPARE(throughPages(paged, pageSize), expectedAfter);
    QCOMPARE(paged.periodTotals().bed, whole.periodTotals().bed);
    QCOMPARE(paged.periodTotals().bes, whole.periodTotals().bes);
    QCOMPARE(paged.markedTotals().bed, whole.markedTotals().bed);
    QCOMPARE(paged.markedTotals().bes, whole.markedTotals().bes);
    QCOMPARE(paged.markedCount(), whole.markedCount());
    QCOMPARE(paged.hasFold(), whole.hasFold());
    // A braced list evaluates its elements left to right, so whole folds at its last zero before
    // paged does; the two results must agree.
    const QList<PersonLedger::FoldResult> zeroFolds{whole.foldFromLastZero(),
                                                    paged.foldFromLastZero()};
    QCOMPARE(zeroFolds.at(1), zeroFolds.at(0));
    // Read again, since the zero fold may have changed what both ledgers show.
    const QStringList expectedLast = written(whole);
    QCOMPARE(throughPages(paged, pageSize), expectedLast);

    // Written for a printout, the statement is the one shown, folds and marks included.
    QVERIFY(paged.write());
    QVERIFY(!paged.isPaged());
    QCOMPARE(written(paged), expectedLast);
}

void TestStatementPages::readsOnlyTheRowsInSight()
{
    Fixture f;
    PersonLedger ledger(f.db());
    QVERIFY(ledger.open(f.person, QString(), QString(), Statement::Mode::Movements));
    StatementRows rows(ledger);
    rows.setPageSize(10);
    rows.reload();
    // The count is known before any page is read: loadedCount stays 0 until a row is asked for.
    const int all = rows.count();
    QVERIFY(all > 30);
    QCOMPARE(rows.loadedCount(), 0);
    // last() loads only the page holding the final row, whose running balance m must equal the
    // person's balance.
    QVERIFY(rows.last());
    QCOMPARE(Money::fromVariant(rows.value(QStringLiteral("m"))),
             PersonBalance::of(f.db(), f.person).balance());
    // The last page only, and nothing written whole.
    const int lastPage = rows.loadedCount();
    QVERIFY(lastPage > 0 && lastPage <= 10);
    // TempTable stays empty, so reading by pages never wrote the statement.
    QCOMPARE(SqlExec(f.db()).scalar(QStringLiteral("select count(*) from TempTable")).toInt(), 0);
    // Reading row 0 loads the first page, a full 10 rows that cannot overlap the last page because
    // the statement has more than 30 rows.
    rows.valueAt(0, QStringLiteral("text1"));
    QCOMPARE(rows.loadedCount(), lastPage + 10);
    QCOMPARE(rows.count(), all);
}

QTEST_GUILESS_MAIN(TestStatementPages)
#include "tst_statementpages.moc"
