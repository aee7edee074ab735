/*
 * Tests for the ledger's posting rules, deletion of linked cheque rows, and
 * LedgerQueries/ChequesInBox helpers, all run against a fresh TestYear database per case. Rule
 * cases open a RowSet over ParDar and call LedgerRules::install on it with a ScriptedPrompter. The
 * prompter records every message and hands back queued answers, or the default button when none is
 * queued. Each case drives the RowSet (append, setValue, post, locate, deleteCurrent), then checks
 * both the prompter's messages and the table itself through direct SQL counts. Rows the rules
 * would refuse, or rows already linked to each other, are set up with insertRow, which bypasses
 * the RowSet.
 */
#include "chequesinbox.h"
#include "ledgerqueries.h"
#include "ledgerrules.h"
#include "ledgertext.h"
#include "prompter.h"
#include "rowset.h"
#include "sqlexec.h"
#include "moneytestbooth.h"
#include "testyear.h"
#include "vocabulary.h"

#include <QSqlQuery>
#include <QtTest>

using Fields = QVariantMap;
// Lets the QTest data tables below carry a whole field map as one column.
Q_DECLARE_METATYPE(Fields)

namespace
{
// A ledger row written straight to the table; its Auto.
int insertRow(const QSqlDatabase &db, const Fields &fields)
{
    // Narrowed to int because the tests compare it with Auto values read back as int.
    return int(insertLedgerRow(db, fields));
}

// A row that passes every rule: a cash receipt of 1000 in Bes on account 5, with the settlement
// date equal to the date. Tests copy it and override single keys. The person defaults to 20 and
// can be varied so rows fall inside or outside a NoPerson filter.
Fields cashRow(int person = 20)
{
    return {{QStringLiteral("NoPerson"), person},
            {QStringLiteral("NamePerson"), QStringLiteral("حسن")},
            {QStringLiteral("TypePar"), Vocab::TypePar::CashReceipt},
            {QStringLiteral("Datec"), QStringLiteral("03/09/15")},
            {QStringLiteral("DateT"), QStringLiteral("03/09/15")},
            {QStringLiteral("Bes"), 1000},
            {QStringLiteral("HesabNo"), 5}};
}

// The condition text is appended as is and params bind positionally; "1=1" counts every row.
int count(const QSqlDatabase &db, const QString &where, const QVariantList &params = {})
{
    return SqlExec(db)
        .scalar(QStringLiteral("Select Count(*) From ParDar Where ") + where, params)
        .toInt();
}
} // namespace

class TestLedgerRules : public QObject
{
    Q_OBJECT
private slots:
    void checksBeforeStore_data();
    void checksBeforeStore();
    void emptySettlementDateTakesDate();
    void settlementDateFollowsDate_data();
    void settlementDateFollowsDate();
    void deleteSpentChequeTakesSpendingRow();
    void deleteSpendingRowReturnsCheque();
    void deletePlainRowAsksFirst();
    void editorFilterLeavesOutHiddenKinds_data();
    void editorFilterLeavesOutHiddenKinds();
    void kindForDigit_data();
    void kindForDigit();
    void chequesInBox();
    void statementSummaryLeavesOutLoads();
};

// messages is how many prompts the post raised, and last is the text of the final one.
void TestLedgerRules::checksBeforeStore_data()
{
    QTest::addColumn<Fields>("changes");
    QTest::addColumn<int>("messages");
    QTest::addColumn<QString>("last"); // empty: stored

    const QString vosol = QStringLiteral("DateVosol");
    // Only one message appears although the date is also bad, so the check stops at the missing
    // person.
    QTest::newRow("no person, even with a bad date")
        << Fields{{QStringLiteral("NoPerson"), QVariant()},
                  {QStringLiteral("Datec"), QStringLiteral("03/13/01")}}
        << 1 << LedgerRules::missingPersonMessage();
    QTest::newRow("bad date: its own message, then the ledger's")
        << Fields{{QStringLiteral("Datec"), QStringLiteral("03/13/01")},
                  {QStringLiteral("DateT"), QStringLiteral("03/09/15")}}
        << 2 << LedgerRules::badDateMessage();
    QTest::newRow("bad cheque date")
        << Fields{{QStringLiteral("DateCheck"), QStringLiteral("03/02/40")}} << 2
        << LedgerRules::badChequeDateMessage();
    // Vocab::Dates::Empty in DateCheck counts as no cheque date, not as a bad one.
    QTest::newRow("blank cheque date passes")
        << Fields{{QStringLiteral("DateCheck"), Vocab::Dates::Empty}} << 0 << QString();
    // cashRow's kind is a cash receipt, so the spent-cheque marker in DateVosol is refused for it.
    QTest::newRow("cash row with 00/00/00 collection date refused")
        << Fields{{vosol, Vocab::Dates::SpentCheque}} << 2
        << LedgerRules::badCollectionDateMessage();
    QTest::newRow("received cheque with 00/00/00 passes")
        << Fields{{vosol, Vocab::Dates::SpentCheque},
                  {QStringLiteral("TypePar"), Vocab::TypePar::ChequeReceipt}}
        << 0 << QString();
    // The year's table starts empty, so no row 3 exists; a negative KhCh alone lets the spending
    // row pass both the collection date and the needs-a-cheque check.
    QTest::newRow("linked row exempt from the collection date")
        << Fields{{vosol, Vocab::Dates::SpentCheque},
                  {QStringLiteral("TypePar"), Vocab::TypePar::ChequeSpent},
                  {QStringLiteral("KhCh"), -3}}
        << 0 << QString();
    // Money would leave while the cheque stayed in the box, free to be spent again.
    QTest::newRow("spending row without its cheque refused")
        << Fields{{QStringLiteral("TypePar"), Vocab::TypePar::ChequeSpent}} << 1
        << LedgerText::ChequeSpentNeedsCheque;
    // Both fields are bad, but the last of the two messages is the cheque-date one, so posting
    // stops there and the collection date is never reported.
    QTest::newRow("cheque date checked before collection date")
        << Fields{{vosol, QStringLiteral("xx")}, {QStringLiteral("DateCheck"), QStringLiteral("1")}}
        << 2 << LedgerRules::badChequeDateMessage();
    // Day 99 cannot exist, so the settlement date is refused.
    QTest::newRow("bad settlement date")
        << Fields{{QStringLiteral("DateT"), QStringLiteral("03/09/99")}} << 2
        << LedgerRules::badSettlementDateMessage();
}

// Builds a new row from cashRow plus the case's changes, posts it, and checks the outcome against
// the table above.
void TestLedgerRules::checksBeforeStore()
{
    QFETCH(Fields, changes);
    QFETCH(int, messages);
    QFETCH(QString, last);
    TestYear year;
    QVERIFY2(year.isValid(), qPrintable(year.error()));
    RowSet rows(year.db(), QStringLiteral("ParDar"), QStringLiteral("Auto"));
    ScriptedPrompter prompter;
    LedgerRules::install(&rows, prompter);
    QVERIFY(rows.open());
    QVERIFY(rows.append());
    // Changes are applied after the base so they overwrite it; a null QVariant clears NoPerson
    // this way.
    const Fields base = cashRow();
    for (auto it = base.begin(); it != base.end(); ++it)
        rows.setValue(it.key(), it.value());
    for (auto it = changes.begin(); it != changes.end(); ++it)
        rows.setValue(it.key(), it.value());

    const bool stored = rows.post();
    QCOMPARE(stored, last.isEmpty());
    QCOMPARE(prompter.messages().size(), messages);
    if (!stored) {
        QCOMPARE(prompter.lastText(), last);
        // A refused post keeps the row in edit mode so the user can correct it, and nothing
        // reaches the table.
        QVERIFY(rows.isEditing());
        QCOMPARE(count(year.db(), QStringLiteral("1=1")), 0);
    }
}

// Both a null DateT and Vocab::Dates::Empty count as blank and are filled from Datec at post.
void TestLedgerRules::emptySettlementDateTakesDate()
{
    TestYear year;
    QVERIFY(year.isValid());
    RowSet rows(year.db(), QStringLiteral("ParDar"), QStringLiteral("Auto"));
    ScriptedPrompter prompter;
    LedgerRules::install(&rows, prompter);
    QVERIFY(rows.open());
    for (const QVariant &blank : {QVariant(), QVariant(Vocab::Dates::Empty)}) {
        QVERIFY(rows.append());
        Fields f = cashRow();
        f[QStringLiteral("DateT")] = blank;
        for (auto it = f.begin(); it != f.end(); ++it)
            rows.setValue(it.key(), it.value());
        QVERIFY(rows.post());
        QCOMPARE(rows.text(QStringLiteral("DateT")), QStringLiteral("03/09/15"));
    }
    // Both posted rows end up with 03/09/15, the date from cashRow.
    QCOMPARE(count(year.db(), QStringLiteral("DateT = '03/09/15'")), 2);
}

// A settlement date equal to the old date moves with it: 03/09/15 becomes 03/09/20. One that
// differs, 03/10/01, is kept.
void TestLedgerRules::settlementDateFollowsDate_data()
{
    QTest::addColumn<QString>("dateT");
    QTest::addColumn<QString>("expected");
    QTest::newRow("equal: follows") << QStringLiteral("03/09/15") << QStringLiteral("03/09/20");
    QTest::newRow("set apart: kept") << QStringLiteral("03/10/01") << QStringLiteral("03/10/01");
}

void TestLedgerRules::settlementDateFollowsDate()
{
    QFETCH(QString, dateT);
    QFETCH(QString, expected);
    TestYear year;
    QVERIFY(year.isValid());
    Fields f = cashRow();
    f[QStringLiteral("DateT")] = dateT;
    // Inserted directly, so the row starts with the chosen DateT untouched by the rules.
    const int id = insertRow(year.db(), f);
    RowSet rows(year.db(), QStringLiteral("ParDar"), QStringLiteral("Auto"));
    ScriptedPrompter prompter;
    LedgerRules::install(&rows, prompter);
    QVERIFY(rows.open());
    QVERIFY(rows.locate(QStringLiteral("Auto"), id));
    QVERIFY(rows.setValue(QStringLiteral("Datec"), QStringLiteral("03/09/20")));
    QVERIFY(rows.post());
    QCOMPARE(SqlExec(year.db())
                 .scalar(QStringLiteral("Select DateT From ParDar Where Auto=?"), {id})
                 .toString(),
             expected);
}

// Deleting a received cheque that was passed on must also delete its spending row, even when that
// row lies outside the RowSet's filter.
void TestLedgerRules::deleteSpentChequeTakesSpendingRow()
{
    TestYear year;
    QVERIFY(year.isValid());
    Fields cheque = cashRow();
    cheque[QStringLiteral("TypePar")] = Vocab::TypePar::ChequeReceipt;
    const int chequeId = insertRow(year.db(), cheque);
    Fields spend = cashRow(21);
    spend[QStringLiteral("TypePar")] = Vocab::TypePar::ChequeSpent;
    spend[QStringLiteral("KhCh")] = -chequeId;
    const int spendId = insertRow(year.db(), spend);
    // Completes the two-way link: the spending row holds the negated cheque Auto, and the cheque
    // holds the spending row's Auto plus the spent marker in DateVosol.
    SqlExec(year.db()).run(QStringLiteral("Update ParDar Set KhCh=?, DateVosol=? Where Auto=?"),
                           {spendId, Vocab::Dates::SpentCheque, chequeId});
    // A third row, used to prove the delete removes only the two linked rows.
    const int other = insertRow(year.db(), cashRow(22));

    RowSet rows(year.db(), QStringLiteral("ParDar"), QStringLiteral("Auto"));
    rows.setFilter(QStringLiteral("NoPerson = 20")); // the spending row is outside the filter
    ScriptedPrompter prompter;
    LedgerRules *rules = LedgerRules::install(&rows, prompter);
    QVERIFY(rows.open());
    QVERIFY(rows.locate(QStringLiteral("Auto"), chequeId));
    // The question defaults to No, so Yes is queued to let the delete go ahead.
    prompter.queueAnswer(Prompter::Yes);
    QVERIFY(rules->deleteCurrent());
    QCOMPARE(prompter.messages().first().text, LedgerRules::deleteSpentChequeQuestion());
    QCOMPARE(prompter.messages().first().defaultButton, Prompter::No);
    QCOMPARE(prompter.lastText(), LedgerRules::bothDeletedMessage());
    QCOMPARE(count(year.db(), QStringLiteral("Auto In (?, ?)"), {chequeId, spendId}), 0);
    QCOMPARE(count(year.db(), QStringLiteral("Auto = ?"), {other}), 1);
    // Removing the row outside the filter must leave the filter as the caller set it.
    QCOMPARE(rows.filter(), QStringLiteral("NoPerson = 20"));
}

// Deleting the spending row instead deletes only that row and puts the cheque back in the box.
void TestLedgerRules::deleteSpendingRowReturnsCheque()
{
    TestYear year;
    QVERIFY(year.isValid());
    Fields cheque = cashRow();
    cheque[QStringLiteral("TypePar")] = Vocab::TypePar::ChequeReceipt;
    cheque[QStringLiteral("DateCheck")] = QStringLiteral("03/09/10");
    const int chequeId = insertRow(year.db(), cheque);
    Fields spend = cashRow(21);
    spend[QStringLiteral("TypePar")] = Vocab::TypePar::ChequeSpent;
    spend[QStringLiteral("KhCh")] = -chequeId;
    const int spendId = insertRow(year.db(), spend);
    SqlExec(year.db()).run(QStringLiteral("Update ParDar Set KhCh=?, DateVosol=? Where Auto=?"),
                           {spendId, Vocab::Dates::SpentCheque, chequeId});

    RowSet box(year.db());
    // Dates::None lists every cheque in the box; the spent cheque must not be among them yet.
    ChequesInBox::prepare(box, Vocab::Dates::None);
    QVERIFY(box.open());
    QCOMPARE(box.count(), 0);

    RowSet rows(year.db(), QStringLiteral("ParDar"), QStringLiteral("Auto"));
    rows.setFilter(QStringLiteral("NoPerson = 21"));
    ScriptedPrompter prompter;
    LedgerRules *rules = LedgerRules::install(&rows, prompter);
    QVERIFY(rows.open());
    QVERIFY(rows.locate(QStringLiteral("Auto"), spendId));
    prompter.queueAnswer(Prompter::Yes);
    QVERIFY(rules->deleteCurrent());
    QCOMPARE(prompter.messages().first().text, LedgerRules::deleteQuestion());
    QCOMPARE(prompter.lastText(), LedgerRules::spendingDeletedMessage());
    QCOMPARE(count(year.db(), QStringLiteral("Auto = ?"), {spendId}), 0);
    // Returning the cheque resets KhCh to 0 and DateVosol to Empty, which is what lets
    // ChequesInBox list it again.
    QCOMPARE(count(year.db(), QStringLiteral("Auto = ? And KhCh = 0 And DateVosol = ?"),
                   {chequeId, Vocab::Dates::Empty}),
             1);
    QVERIFY(box.requery());
    QCOMPARE(box.count(), 1);
    QCOMPARE(box.integer(QStringLiteral("Auto")), chequeId);
}

// Nothing is queued at first, so the prompter gives the default No and the first delete returns
// false with the row kept.
void TestLedgerRules::deletePlainRowAsksFirst()
{
    TestYear year;
    QVERIFY(year.isValid());
    const int id = insertRow(year.db(), cashRow());
    RowSet rows(year.db(), QStringLiteral("ParDar"), QStringLiteral("Auto"));
    ScriptedPrompter prompter;
    LedgerRules *rules = LedgerRules::install(&rows, prompter);
    QVERIFY(rows.open());
    QVERIFY(rows.locate(QStringLiteral("Auto"), id));
    QVERIFY(!rules->deleteCurrent()); // No is the default answer
    QCOMPARE(count(year.db(), QStringLiteral("Auto = ?"), {id}), 1);
    prompter.queueAnswer(Prompter::Yes);
    QVERIFY(rules->deleteCurrent());
    QCOMPARE(prompter.lastText(), LedgerRules::deletedMessage());
    QCOMPARE(count(year.db(), QStringLiteral("Auto = ?"), {id}), 0);
}

// Six rows are inserted: two plain cash rows on 03/09/15 and 03/09/16, three rows of hidden kinds,
// and one row for the sent-load freight person. shown is how many of them pass editorFilter.
void TestLedgerRules::editorFilterLeavesOutHiddenKinds_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("shown");
    QTest::newRow("no dates") << Vocab::Dates::Empty << QString() << 2;
    QTest::newRow("one day") << QStringLiteral("03/09/15") << QStringLiteral("03/09/15") << 1;
    // The quote must not widen the filter; no row matches the date range, so zero rows show.
    QTest::newRow("quote in a date cannot escape")
        << QStringLiteral("99' Or '1'='1") << QStringLiteral("99/99/99") << 0;
}

void TestLedgerRules::editorFilterLeavesOutHiddenKinds()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, shown);
    TestYear year;
    QVERIFY(year.isValid());
    insertRow(year.db(), cashRow());
    Fields later = cashRow();
    later[QStringLiteral("Datec")] = QStringLiteral("03/09/16");
    insertRow(year.db(), later);
    for (const QString &kind : {Vocab::TypePar::ScaleCash, Vocab::TypePar::PersonOpening,
                                Vocab::TypePar::AccountOpening}) {
        Fields f = cashRow();
        f[QStringLiteral("TypePar")] = kind;
        insertRow(year.db(), f);
    }
    // This row is a cash receipt like the visible ones and is left out only because of its person
    // code.
    insertRow(year.db(), cashRow(Vocab::Code::SentLoadFreightPerson));
    QCOMPARE(count(year.db(), LedgerQueries::editorFilter(from, to)), shown);
}

// Single digits map to row kinds, and a Persian digit counts the same as its Latin form. 0, 9 and
// two-digit input are refused.
void TestLedgerRules::kindForDigit_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kind"); // empty: refused
    QTest::newRow("1") << QStringLiteral("1") << Vocab::TypePar::CashReceipt;
    QTest::newRow("3") << QStringLiteral("3") << Vocab::TypePar::ChequeReceipt;
    QTest::newRow("6") << QStringLiteral("6") << Vocab::TypePar::TransferPayment;
    QTest::newRow("7") << QStringLiteral("7") << Vocab::TypePar::ChequeSpent;
    QTest::newRow("Persian 8") << QStringLiteral("۸") << Vocab::TypePar::Sundry;
    QTest::newRow("9") << QStringLiteral("9") << QString();
    QTest::newRow("0") << QStringLiteral("0") << QString();
    QTest::newRow("12") << QStringLiteral("12") << QString();
}

void TestLedgerRules::kindForDigit()
{
    QFETCH(QString, typed);
    QFETCH(QString, kind);
    // A refused digit gives an empty optional, which becomes an empty string to match the refused
    // rows.
    QCOMPARE(LedgerQueries::kindForDigit(typed).value_or(QString()), kind);
}

// Of five received cheques, only a and b are in the box. The others are on account 7, spent, or
// cleared, and the plain cash row is no cheque at all.
void TestLedgerRules::chequesInBox()
{
    TestYear year;
    QVERIFY(year.isValid());
    auto cheque = [&](const QString &due, int account, const QVariant &vosol, const QString &pass) {
        Fields f = cashRow();
        f[QStringLiteral("TypePar")] = Vocab::TypePar::ChequeReceipt;
        f[QStringLiteral("DateCheck")] = due;
        f[QStringLiteral("HesabNo")] = account;
        f[QStringLiteral("DateVosol")] = vosol;
        f[QStringLiteral("Pass")] = pass;
        return insertRow(year.db(), f);
    };
    const QString open = Vocab::Pass::NotCleared;
    const int a = cheque(QStringLiteral("03/09/10"), 5, QVariant(), open);
    const int b = cheque(QStringLiteral("03/09/20"), 5, Vocab::Dates::Empty, open);
    cheque(QStringLiteral("03/09/10"), 7, QVariant(), open);                // at a bank
    cheque(QStringLiteral("03/09/10"), 5, Vocab::Dates::SpentCheque, open); // spent
    cheque(QStringLiteral("03/09/10"), 5, QStringLiteral("03/09/12"), Vocab::Pass::Cleared);
    insertRow(year.db(), cashRow());

    RowSet q(year.db());
    // With a due-by date of 03/09/15, b, due 03/09/20, is left out and only a remains.
    ChequesInBox::prepare(q, QStringLiteral("03/09/15"));
    QVERIFY(q.open());
    QCOMPARE(q.count(), 1);
    QCOMPARE(q.integer(QStringLiteral("Auto")), a);
    // Re-preparing the same RowSet and calling requery lists the box with no date limit: a then b.
    ChequesInBox::prepare(q, Vocab::Dates::None);
    QVERIFY(q.requery());
    QCOMPARE(q.count(), 2);
    QCOMPARE(q.valueAt(1, QStringLiteral("Auto")).toInt(), b);
    // Radif numbers the listed rows from 1, so b, the second row, gets 2.
    QCOMPARE(q.valueAt(1, QStringLiteral("Radif")).toInt(), 2);
}

// TempTable holds a payment of 5000 in bed, a receipt of 1200.5 in Bes, and a load receipt of
// 90000. The load row must not count, so the sum is 5000 − 1200.5 = 3799.5.
void TestLedgerRules::statementSummaryLeavesOutLoads()
{
    TestYear year;
    QVERIFY(year.isValid());
    SqlExec sql(year.db());
    const QString insert = QStringLiteral(
        "Insert Into TempTable (d, TypePar, text1, bed, Bes) Values (?, ?, ?, ?, ?)");
    QVERIFY(sql.run(insert, {QStringLiteral("03/09/01"), Vocab::TypePar::CashPayment,
                             QStringLiteral("x"), 5000, QVariant()}));
    QVERIFY(sql.run(
        insert, {QStringLiteral("03/09/02"), Vocab::TypePar::CashReceipt, QVariant(), 0, 1200.5}));
    QVERIFY(sql.run(insert, {QStringLiteral("03/09/03"), QStringLiteral("دريافت بار"),
                             QStringLiteral("y"), 0, 90000}));
    QCOMPARE(LedgerQueries::statementSum(year.db()), Money::fromDouble(3799.5));
    // The load label is passed as the parameter to exclude; the two remaining lines follow, the
    // first being the payment, with comment "kind text1".
    QSqlQuery q = sql.select(LedgerQueries::statementLinesSql(), {QStringLiteral("دريافت بار")});
    QVERIFY(q.next());
    QCOMPARE(q.value(QStringLiteral("comment")).toString(),
             Vocab::TypePar::CashPayment + QStringLiteral(" x"));
    QCOMPARE(Money::fromVariant(q.value(QStringLiteral("mablagh"))), Money::fromRials(5000));
    QVERIFY(q.next());
    QVERIFY(!q.next());
    // The balance is the opening amount less the sum: 10000 − 3799.5 = 6200.5.
    QCOMPARE(LedgerQueries::statementMonde(Money::fromRials(10000), Money::fromDouble(3799.5)),
             Money::fromDouble(6200.5));
}

// No widgets are created, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestLedgerRules)
#include "tst_ledgerrules.moc"
