/*
 * Tests the person rules installed on a persons row set over a test year database. The rules are
 * exercised through plain RowSet calls (append, setValue, post, edit, remove). Results are checked
 * with direct SQL, with the scripted prompter's recorded messages, and by confirming that no
 * transaction is left open. Each test builds a fresh Booth, which installs the rules with the
 * prompter, a fixed working date and a reopen counter, and then opens the row set. The covered
 * areas are duplicate names, opening balances and the opening ledger row kept with each person,
 * renames copied to other tables, refused deletes and edits, groups, and the search-step logic.
 * Any prompter answer must be queued before the call that asks the question.
 */
#include "personrules.h"
#include "personsearch.h"
#include "prompter.h"
#include "rowset.h"
#include "sqlexec.h"
#include "sqlquote.h"
#include "testengine.h"
#include "testyear.h"
#include "vocabulary.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

namespace
{
// Returned by the rules' date callback; the opening-row comment built by the rules ends with this
// text.
const QString kWorkingDate = QStringLiteral("03/09/15");
// Date that addPerson writes on its opening rows, and also the date the test expects the rules to
// stamp as Datec and DateT on the opening row of a new person.
const QString kDayBefore = QStringLiteral("03/09/14");

// A year with the persons row set and its rules, as the data module sets them up.
struct Booth {
    TestYear year;
    ScriptedPrompter prompter;
    // The rows are keyed by NoPerson; tests locate persons by that column.
    RowSet persons{year.db(), QStringLiteral("Person"), QStringLiteral("NoPerson")};
    // Set by the constructor from install(); tests use it to read lastRefusal(), switch picker
    // mode and spy on focusField.
    PersonRules *rules = nullptr;
    // Counts calls of the fourth install callback; renameReachesEveryCopy expects one call per
    // save that changes the name and none for other saves.
    int reopened = 0;

    Booth()
    {
        // Rules go in before open(), so the first read of the row set already has them attached.
        rules = PersonRules::install(
            persons, {year.db(), &prompter, [] { return kWorkingDate; }, [this] { ++reopened; }});
        persons.open();
    }
    SqlExec sql() const { return SqlExec(year.db()); }
    QVariant scalar(const QString &query, const QVariantList &params = {}) const
    {
        return sql().scalar(query, params);
    }
    // A person written straight to the table, with an opening row linked both ways.
    int addPerson(const QString &name, const QString &group = Vocab::Group::Normal)
    {
        // Writes go straight through SQL, bypassing the rules, so setup never meets a prompt or a
        // refusal.
        SqlExec s = sql();
        s.run(QStringLiteral("insert into Person (NameFamily, MoFo, Fax, FirstCostBed, "
                             "FirstCostBes) values (?, ?, ?, 0, 0)"),
              {name, Vocab::MoFo::Buyer, group});
        const int code = s.lastInsertId().toInt();
        // IdPage -1 and HesabNo 1 match what openingRowWithRealCode expects the rules themselves
        // to write, so both kinds of setup look alike.
        s.run(QStringLiteral("insert into ParDar (IdPage, NoPerson, NamePerson, TypePar, Bed, Bes, "
                             "HesabNo, Datec, DateT) values (-1, ?, ?, ?, 0, 0, 1, ?, ?)"),
              {code, name, Vocab::TypePar::PersonOpening, kDayBefore, kDayBefore});
        // Here lastInsertId() is the new ParDar row's id, so TagPar points at the opening row and
        // the link runs both ways.
        s.run(QStringLiteral("update Person set TagPar=? where NoPerson=?"),
              {s.lastInsertId(), code});
        // Rows written outside the row set are only seen after a requery.
        persons.requery();
        return code;
    }
    // Goes through the rules and returns post()'s result; on a refusal the row set can still be in
    // Insert, which several tests inspect.
    bool newPerson(const QString &name, const QVariant &bed = 0, const QVariant &bes = 0,
                   const QString &hesab2 = QString())
    {
        persons.append();
        persons.setValue(QStringLiteral("NameFamily"), name);
        persons.setValue(QStringLiteral("FirstCostBed"), bed);
        persons.setValue(QStringLiteral("FirstCostBes"), bes);
        // An empty hesab2 leaves Hesab2 unset, so the row keeps whatever the row set defaults it
        // to.
        if (!hesab2.isEmpty())
            persons.setValue(QStringLiteral("Hesab2"), hesab2);
        return persons.post();
    }
    int personCount() const
    {
        return scalar(QStringLiteral("select count(*) from Person")).toInt();
    }
};
} // namespace

class TestPersonRules : public QObject
{
    Q_OBJECT
private slots:
    void duplicateName_data();
    void duplicateName();
    void openingSidesBothGivenAreRefused();
    void openingRowWithRealCode_data();
    void openingRowWithRealCode();
    void openingRowFollowsEdits();
    void failedOpeningRowTakesThePersonBack();
    void renameReachesEveryCopy();
    void failedSaveUndoesTheRename();
    void deleteRefused_data();
    void deleteRefused();
    void deleteTakesTheOpeningRow();
    void reservedAndPickerRefuseEditing();
    void groups_data();
    void groups();
    void searchSteps_data();
    void searchSteps();
    void nameConditionTakesWildcardsLiterally();
};

// Columns: stored name, typed name, queued answer, whether the duplicate question is expected,
// whether the row is saved, and whether the row set stays in Insert afterwards.
void TestPersonRules::duplicateName_data()
{
    QTest::addColumn<QString>("existing");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("stillEditing");

    const QString ali = QStringLiteral("علي رضايي");
    // clang-format off
    QTest::newRow("contained, Yes saves")     << ali << QStringLiteral("رضايي") << int(Prompter::Yes) << true << true << false;
    // Padded with blanks, the typed name still counts as contained, so the check ignores the
    // surrounding blanks.
    QTest::newRow("contained, No abandons")   << ali << QStringLiteral(" رضايي ") << int(Prompter::No) << true << false << false;
    QTest::newRow("contained, Cancel edits")  << ali << QStringLiteral("علي") << int(Prompter::Cancel) << true << false << true;
    // Only the typed name inside a stored one counts; a stored name inside the typed one asks
    // nothing.
    QTest::newRow("containing is no double")  << QStringLiteral("رضا") << QStringLiteral("رضا كريمي") << int(Prompter::Cancel) << false << true << false;
    // Percent and underscore must match only as literal characters, never as LIKE patterns.
    QTest::newRow("wildcard is a character")  << ali << QStringLiteral("%") << int(Prompter::Cancel) << false << true << false;
    QTest::newRow("underscore too")           << ali << QStringLiteral("علي_رضايي") << int(Prompter::Cancel) << false << true << false;
    // Typed with the Persian keyboard's yeh and keheh, stored with the Arabic letters.
    QTest::newRow("Persian yeh finds Arabic") << ali << QStringLiteral("علی رضایی") << int(Prompter::Cancel) << true << false << true;
    QTest::newRow("keheh finds kaf")          << QStringLiteral("كريم") << QStringLiteral("کریم") << int(Prompter::Cancel) << true << false << true;
    // clang-format on
}

void TestPersonRules::duplicateName()
{
    QFETCH(QString, existing);
    QFETCH(QString, typed);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, saved);
    QFETCH(bool, stillEditing);

    Booth b;
    QVERIFY(b.year.isValid());
    b.addPerson(existing);
    const int before = b.personCount();
    // The answer is consumed by the first question; where no question is expected it stays unused.
    b.prompter.queueAnswer(Prompter::Button(answer));
    QCOMPARE(b.newPerson(typed), saved);
    QCOMPARE(b.personCount(), before + (saved ? 1 : 0));
    // Cancel keeps the insert open for correction, No abandons it, and Yes saves it, so only
    // Cancel rows expect Insert.
    QCOMPARE(b.persons.state() == RowSet::State::Insert, stillEditing);
    if (asked) {
        QCOMPARE(b.prompter.messages().size(), 1);
        const Prompter::Message m = b.prompter.messages().first();
        // The expected question wraps the stored (not typed) name between two fixed texts.
        QCOMPARE(m.text, PersonRules::kDuplicateBefore + existing + PersonRules::kDuplicateAfter);
        QCOMPARE(m.buttons, Prompter::Yes | Prompter::No | Prompter::Cancel);
    } else {
        QVERIFY(b.prompter.messages().isEmpty());
    }
}

void TestPersonRules::openingSidesBothGivenAreRefused()
{
    Booth b;
    // The spy records which field the rules ask the view to focus after a refusal.
    QSignalSpy focus(b.rules, &PersonRules::focusField);
    const int before = b.personCount();
    // A debit of 1000 and a credit of 500 together are refused before anything is written.
    QVERIFY(!b.newPerson(QStringLiteral("كريم"), 1000, 500));
    QCOMPARE(b.prompter.lastText(), PersonRules::kBothSides);
    QCOMPARE(focus.size(), 1);
    QCOMPARE(focus.first().first().toString(), QStringLiteral("FirstCostBed"));
    QCOMPARE(b.persons.state(), RowSet::State::Insert);
    QCOMPARE(b.personCount(), before);
    // A refusal must not leave a transaction behind.
    QVERIFY(!Transactions::isOpen(b.year.db()));

    // One side cleared, the same row saves.
    b.persons.setValue(QStringLiteral("FirstCostBes"), 0);
    QVERIFY(b.persons.post());
    QCOMPARE(b.personCount(), before + 1);
}

void TestPersonRules::openingRowWithRealCode_data()
{
    QTest::addColumn<QVariant>("bed");
    QTest::addColumn<QVariant>("bes");
    QTest::addColumn<QString>("hesab2");
    QTest::addColumn<QString>("comment");

    const QString start = QStringLiteral("مانده قبل از ");
    // 50 characters, the Comment column length the last row relies on.
    const QString long2 = QString(50, QChar(u'ب'));
    // clang-format off
    QTest::newRow("zeros")          << QVariant(0) << QVariant(0) << QString() << start + kWorkingDate;
    QTest::newRow("empty amounts")  << QVariant() << QVariant() << QStringLiteral("ملت") << start + kWorkingDate + QStringLiteral("ملت");
    QTest::newRow("debit")          << QVariant(1500) << QVariant(0) << QString() << start + kWorkingDate;
    QTest::newRow("credit decimals")<< QVariant(0) << QVariant(2500.5) << QString() << start + kWorkingDate;
    // Prefix plus date plus 50 characters is longer than 50, so only the first 50 characters of
    // the joined text are kept.
    QTest::newRow("long details cut to the column") << QVariant(0) << QVariant(0) << long2 << (start + kWorkingDate + long2).left(50);
    // clang-format on
}

void TestPersonRules::openingRowWithRealCode()
{
    QFETCH(QVariant, bed);
    QFETCH(QVariant, bes);
    QFETCH(QString, hesab2);
    QFETCH(QString, comment);

    Booth b;
    // The highest person is gone, so the maximum plus one is not the code the row gets.
    const int dropped = b.addPerson(QStringLiteral("موقت"));
    // If the dropped person had code N, the highest code is now N-1, and max plus one would give
    // N; the test expects N+1.
    b.sql().run(QStringLiteral("delete from Person where NoPerson=?"), {dropped});
    b.persons.requery();

    QVERIFY(b.newPerson(QStringLiteral("نادر"), bed, bes, hesab2));
    // After post() the row set holds the code the database assigned, and the opening row must
    // carry that same code.
    const int code = b.persons.integer(QStringLiteral("NoPerson"));
    QCOMPARE(code, dropped + 1);
    QCOMPARE(b.persons.text(QStringLiteral("NameFamily")), QStringLiteral("نادر"));
    const int tagPar = b.persons.integer(QStringLiteral("TagPar"));
    QVERIFY(tagPar > 0);
    // Fax holds the group; a new person gets the normal group when none is given.
    QCOMPARE(b.persons.text(QStringLiteral("Fax")), Vocab::Group::Normal);

    // Auto is the ParDar id that TagPar refers to.
    QSqlQuery q = b.sql().select(
        QStringLiteral("select NoPerson, NamePerson, TypePar, IdPage, HesabNo, Datec, DateT, Bed, "
                       "Bes, Comment from ParDar where Auto=?"),
        {tagPar});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), code);
    QCOMPARE(q.value(1).toString(), QStringLiteral("نادر"));
    QCOMPARE(q.value(2).toString(), Vocab::TypePar::PersonOpening);
    QCOMPARE(q.value(3).toInt(), -1);
    QCOMPARE(q.value(4).toInt(), 1);
    QCOMPARE(q.value(5).toString(), kDayBefore);
    QCOMPARE(q.value(6).toString(), kDayBefore);
    // Amounts are compared through Money so that decimals such as 2500.5 and empty amounts are
    // compared by value.
    QCOMPARE(Money::fromVariant(q.value(7)), Money::fromVariant(bed));
    QCOMPARE(Money::fromVariant(q.value(8)), Money::fromVariant(bes));
    QCOMPARE(q.value(9).toString(), comment);
    // A new person gets exactly one ParDar row.
    QCOMPARE(
        b.scalar(QStringLiteral("select count(*) from ParDar where NoPerson=?"), {code}).toInt(),
        1);
    QVERIFY(!Transactions::isOpen(b.year.db()));
}

void TestPersonRules::openingRowFollowsEdits()
{
    Booth b;
    // Saved with debit 100, then switched to credit 750; the same opening row must be updated in
    // place, keeping TagPar and a single row.
    QVERIFY(b.newPerson(QStringLiteral("ساسان"), 100, 0));
    const int code = b.persons.integer(QStringLiteral("NoPerson"));
    const int tagPar = b.persons.integer(QStringLiteral("TagPar"));
    QVERIFY(b.persons.edit());
    b.persons.setValue(QStringLiteral("FirstCostBed"), 0);
    b.persons.setValue(QStringLiteral("FirstCostBes"), 750);
    QVERIFY(b.persons.post());
    QCOMPARE(b.persons.integer(QStringLiteral("TagPar")), tagPar);
    QCOMPARE(
        b.scalar(QStringLiteral("select count(*) from ParDar where NoPerson=?"), {code}).toInt(),
        1);
    QCOMPARE(Money::fromVariant(
                 b.scalar(QStringLiteral("select Bes from ParDar where Auto=?"), {tagPar})),
             Money::fromRials(750));

    // A person whose opening row was lost gets a new one.
    b.sql().run(QStringLiteral("delete from ParDar where Auto=?"), {tagPar});
    // The next save finds no row at TagPar, inserts a fresh opening row and relinks TagPar to it.
    QVERIFY(b.persons.edit());
    b.persons.setValue(QStringLiteral("FirstCostBes"), 800);
    QVERIFY(b.persons.post());
    const int relinked = b.persons.integer(QStringLiteral("TagPar"));
    QVERIFY(relinked > 0 && relinked != tagPar);
    QCOMPARE(
        b.scalar(QStringLiteral("select NoPerson from ParDar where Auto=?"), {relinked}).toInt(),
        code);
}

void TestPersonRules::failedOpeningRowTakesThePersonBack()
{
    Booth b;
    const int before = b.personCount();
    // The ledger table is out of reach, so the opening row cannot be written.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(TestEngine::missingTablePattern()));
    // With ParDar renamed, every write to it fails while Person stays writable.
    b.sql().run(QStringLiteral("alter table ParDar rename to ParDarAway"));
    b.newPerson(QStringLiteral("بي دفتر"));
    // The count is unchanged, so the person's insert was undone together with the failed ledger
    // write.
    QCOMPARE(b.personCount(), before);
    QVERIFY(!Transactions::isOpen(b.year.db()));
    QCOMPARE(b.rules->lastRefusal(), PersonRules::Refusal::Failed);
    // The person stays on screen as typed, not saved, to be corrected or abandoned.
    QVERIFY(b.persons.isEditing());
    QCOMPARE(b.persons.text(QStringLiteral("NameFamily")), QStringLiteral("بي دفتر"));
    // After cancel(), locate must fail, which proves nothing reached the table.
    b.persons.cancel();
    QVERIFY(!b.persons.locate(QStringLiteral("NameFamily"), QStringLiteral("بي دفتر")));
}

void TestPersonRules::renameReachesEveryCopy()
{
    Booth b;
    const int code = b.addPerson(QStringLiteral("اكبر"));
    const int other = b.addPerson(QStringLiteral("اصغر"));
    SqlExec s = b.sql();
    // Each of five tables gets one row for the renamed person and one for another person, so the
    // test can check that copies touch only the right code.
    for (int who : {code, other}) {
        const QString name = who == code ? QStringLiteral("اكبر") : QStringLiteral("اصغر");
        s.run(QStringLiteral("insert into Barnameh (CodeSaheb, NameSaheb) values (?, ?)"),
              {who, name});
        s.run(QStringLiteral("insert into Mizan (NoBazar, NameKharidar) values (?, ?)"),
              {who, name});
        // These ParDar rows have a null TypePar, unlike the opening row addPerson writes, so both
        // kinds are checked.
        s.run(QStringLiteral("insert into ParDar (NoPerson, NamePerson) values (?, ?)"),
              {who, name});
        s.run(QStringLiteral("insert into Bar (CodeSaheb, NameSaheb) values (?, ?)"), {who, name});
        s.run(QStringLiteral("insert into Kharid (NoBazar, NameKharidar) values (?, ?)"),
              {who, name});
    }
    // Longer than the sent-load columns, which keep their first 30 characters.
    const QString renamed = QStringLiteral("اكبر ") + QString(35, QChar(u'ن'));
    QVERIFY(b.persons.locate(QStringLiteral("NoPerson"), code));
    QVERIFY(b.persons.edit());
    b.persons.setValue(QStringLiteral("NameFamily"), renamed);
    QVERIFY(b.persons.post());
    // A rename that changes the name calls the reopen callback once.
    QCOMPARE(b.reopened, 1);

    // Each query is paired with the expected name: Bar and Kharid keep the first 30 characters,
    // the rest keep the full name.
    const struct {
        const char *sql;
        QString expected;
    } copies[] = {
        {"select NameSaheb from Barnameh where CodeSaheb=?", renamed},
        {"select NameKharidar from Mizan where NoBazar=?", renamed},
        {"select NamePerson from ParDar where NoPerson=? and TypePar is null", renamed},
        {"select NamePerson from ParDar where NoPerson=? and TypePar is not null", renamed},
        {"select NameSaheb from Bar where CodeSaheb=?", renamed.left(30)},
        {"select NameKharidar from Kharid where NoBazar=?", renamed.left(30)},
    };
    for (const auto &c : copies) {
        QCOMPARE(b.scalar(QString::fromLatin1(c.sql), {code}).toString(), c.expected);
        // The other person's copies keep their old name.
        QCOMPARE(b.scalar(QString::fromLatin1(c.sql), {other}).toString(), QStringLiteral("اصغر"));
    }

    // Saving without a change of name copies nothing.
    QVERIFY(b.persons.edit());
    // Only Tel changes, so there is no rename to copy and no reopen call.
    b.persons.setValue(QStringLiteral("Tel"), QStringLiteral("0912"));
    QVERIFY(b.persons.post());
    QCOMPARE(b.reopened, 1);
}

void TestPersonRules::failedSaveUndoesTheRename()
{
    Booth b;
    const int code = b.addPerson(QStringLiteral("بهرام"));
    b.sql().run(QStringLiteral("insert into Barnameh (CodeSaheb, NameSaheb) values (?, ?)"),
                {code, QStringLiteral("بهرام")});
    QVERIFY(b.persons.locate(QStringLiteral("NoPerson"), code));
    QVERIFY(b.persons.edit());
    b.persons.setValue(QStringLiteral("NameFamily"), QStringLiteral("بهروز"));
    // Too long for its column: the person's own update fails after the copies were made.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(TestEngine::tooLongPattern()));
    b.persons.setValue(QStringLiteral("Address"), QString(80, QChar(u'x')));
    // The person's update fails after the name copies were already made.
    QVERIFY(!b.persons.post());
    // Pending events are run so the checks see the state after anything the failed post queued.
    QCoreApplication::processEvents();
    QVERIFY(!Transactions::isOpen(b.year.db()));
    // Barnameh and ParDar still hold the old name, so the copies were undone with the failed
    // update.
    QCOMPARE(b.scalar(QStringLiteral("select NameSaheb from Barnameh where CodeSaheb=?"), {code})
                 .toString(),
             QStringLiteral("بهرام"));
    QCOMPARE(b.scalar(QStringLiteral("select NamePerson from ParDar where NoPerson=?"), {code})
                 .toString(),
             QStringLiteral("بهرام"));

    // Put right, the same edit saves everything.
    b.persons.setValue(QStringLiteral("Address"), QStringLiteral("ميدان"));
    QVERIFY(b.persons.post());
    QCOMPARE(b.scalar(QStringLiteral("select NameSaheb from Barnameh where CodeSaheb=?"), {code})
                 .toString(),
             QStringLiteral("بهروز"));
}

// Each row inserts one dependent row keyed by the person, paired with the refusal text the delete
// is expected to show.
void TestPersonRules::deleteRefused_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("message");

    // clang-format off
    QTest::newRow("scale line")    << "insert into Mizan (NoBazar) values (?)" << PersonRules::kHasScaleLines;
    QTest::newRow("waybill")       << "insert into Barnameh (CodeSaheb) values (?)" << PersonRules::kHasWaybills;
    // A ParDar row with a TypePar other than the opening type blocks the delete; the opening row
    // alone does not, as deleteTakesTheOpeningRow shows.
    QTest::newRow("receipt")       << "insert into ParDar (NoPerson, TypePar) values (?, 'x')" << PersonRules::kHasLedgerRows;
    QTest::newRow("sent load")     << "insert into Bar (CodeSaheb) values (?)" << PersonRules::kHasSentLoads;
    QTest::newRow("purchase line") << "insert into Kharid (NoBazar) values (?)" << PersonRules::kHasPurchaseLines;
    // clang-format on
}

void TestPersonRules::deleteRefused()
{
    QFETCH(QString, row);
    QFETCH(QString, message);

    Booth b;
    const int code = b.addPerson(QStringLiteral("داريوش"));
    b.sql().run(row, {code});
    QVERIFY(b.persons.locate(QStringLiteral("NoPerson"), code));
    // Ok answers the delete question; the refusal then follows as a second, critical message.
    b.prompter.queueAnswer(Prompter::Ok);
    QVERIFY(!b.persons.remove());
    QCOMPARE(b.prompter.messages().size(), 2);
    QCOMPARE(b.prompter.messages().at(0).text, PersonRules::kDeleteQuestion);
    QCOMPARE(b.prompter.messages().at(0).buttons, Prompter::Ok | Prompter::Cancel);
    QCOMPARE(b.prompter.messages().at(1).text, message);
    QCOMPARE(b.prompter.messages().at(1).icon, Prompter::Icon::Critical);
    QCOMPARE(
        b.scalar(QStringLiteral("select count(*) from Person where NoPerson=?"), {code}).toInt(),
        1);
    // The person's opening row also survives the refused delete.
    QCOMPARE(b.scalar(QStringLiteral("select count(*) from ParDar where NoPerson=? and TypePar=?"),
                      {code, Vocab::TypePar::PersonOpening})
                 .toInt(),
             1);
}

void TestPersonRules::deleteTakesTheOpeningRow()
{
    Booth b;
    const int code = b.addPerson(QStringLiteral("فرهاد"));
    QVERIFY(b.persons.locate(QStringLiteral("NoPerson"), code));

    // Answering Cancel to the delete question gives the Declined refusal.
    b.prompter.queueAnswer(Prompter::Cancel);
    QVERIFY(!b.persons.remove());
    QCOMPARE(b.rules->lastRefusal(), PersonRules::Refusal::Declined);

    // Clearing the recorded messages makes lastText() the notice shown after deleting.
    b.prompter.clear();
    b.prompter.queueAnswer(Prompter::Ok);
    QVERIFY(b.persons.remove());
    QCOMPARE(b.prompter.lastText(), PersonRules::kDeleted);
    QCOMPARE(
        b.scalar(QStringLiteral("select count(*) from Person where NoPerson=?"), {code}).toInt(),
        0);
    // The opening row is deleted together with the person.
    QCOMPARE(
        b.scalar(QStringLiteral("select count(*) from ParDar where NoPerson=?"), {code}).toInt(),
        0);
    QVERIFY(!Transactions::isOpen(b.year.db()));
}

void TestPersonRules::reservedAndPickerRefuseEditing()
{
    Booth b;
    // CashBuyer is a reserved code that is present in a fresh year.
    QVERIFY(b.persons.locate(QStringLiteral("NoPerson"), Vocab::Code::CashBuyer));
    QVERIFY(!b.persons.edit());
    // setValue is refused as well as edit().
    QVERIFY(!b.persons.setValue(QStringLiteral("Tel"), QStringLiteral("1")));
    QCOMPARE(b.prompter.lastText(), PersonRules::kReservedEdit);

    b.prompter.clear();
    QVERIFY(!b.persons.remove());
    // Exactly one message: the reserved-delete text, with no delete question before it.
    QCOMPARE(b.prompter.texts(), QStringList{PersonRules::kReservedDelete});

    const int code = b.addPerson(QStringLiteral("جمشيد"));
    QVERIFY(b.persons.locate(QStringLiteral("NoPerson"), code));
    // In picker mode even an ordinary person refuses edit(), with the reserved-edit text; with
    // picker mode off the edit goes ahead.
    b.rules->setPickerMode(true);
    b.prompter.clear();
    QVERIFY(!b.persons.edit());
    QCOMPARE(b.prompter.lastText(), PersonRules::kReservedEdit);
    b.rules->setPickerMode(false);
    QVERIFY(b.persons.edit());
}

// nextGroup cycles Normal to Special to Soz and back to Normal; any other group, the empty one
// included, yields an empty string.
void TestPersonRules::groups_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("next");

    QTest::newRow("normal") << Vocab::Group::Normal << Vocab::Group::Special;
    QTest::newRow("special") << Vocab::Group::Special << Vocab::Group::Soz;
    QTest::newRow("soz") << Vocab::Group::Soz << Vocab::Group::Normal;
    QTest::newRow("own group") << QStringLiteral("عمده") << QString();
    QTest::newRow("none") << QString() << QString();
}

void TestPersonRules::groups()
{
    QFETCH(QString, group);
    QFETCH(QString, next);
    QCOMPARE(PersonRules::nextGroup(group), next);

    // groupList gives the three built-in groups plus the distinct groups found in Person; two
    // persons sharing one own group add a single entry, for 4 in all.
    Booth b;
    b.addPerson(QStringLiteral("x"), QStringLiteral("عمده"));
    b.addPerson(QStringLiteral("y"), QStringLiteral("عمده"));
    const QStringList list = PersonRules::groupList(b.year.db());
    QCOMPARE(list.size(), 4);
    for (const QString &g :
         {Vocab::Group::Normal, Vocab::Group::Special, Vocab::Group::Soz, QStringLiteral("عمده")})
        QVERIFY(list.contains(g));
}

// Columns: whether the search column is the name column, the box text after the keystroke, the
// typed character (empty for none), the digits gathered so far, and the expected kind and code.
void TestPersonRules::searchSteps_data()
{
    using Kind = PersonSearch::Step::Kind;
    QTest::addColumn<bool>("nameColumn");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("digits");
    QTest::addColumn<int>("kind");
    QTest::addColumn<qlonglong>("code");

    // clang-format off
    QTest::newRow("first digit")          << true << "1" << "1" << "1" << int(Kind::JumpToCode) << 1LL;
    QTest::newRow("second digit")         << true << "12" << "2" << "12" << int(Kind::JumpToCode) << 12LL;
    // After letters, the code comes from the digits argument "1", not from the box text "ab1".
    QTest::newRow("digit after letters")  << true << "ab1" << "1" << "1" << int(Kind::JumpToCode) << 1LL;
    // A Persian digit is read as the digit 7.
    QTest::newRow("Persian digit")        << true << "۷" << "۷" << "7" << int(Kind::JumpToCode) << 7LL;
    // On another column the whole text "09" gives code 9.
    QTest::newRow("digit on other column")<< false << "09" << "9" << "09" << int(Kind::JumpToCode) << 9LL;
    QTest::newRow("letters on name")      << true << "عل" << "ل" << "" << int(Kind::FilterByName) << 0LL;
    // With no character typed, the code comes from the text 15, not from the gathered digits 156.
    QTest::newRow("number left on name")  << true << "15" << "" << "156" << int(Kind::JumpToCode) << 15LL;
    // Letters on a column other than the name column jump to the first matching prefix instead of
    // filtering.
    QTest::newRow("letters elsewhere")    << false << "تهر" << "ر" << "" << int(Kind::JumpToPrefix) << 0LL;
    // Emptying the box shows all persons, whatever digits were gathered.
    QTest::newRow("emptied")              << true << "" << "" << "1" << int(Kind::ShowAll) << 0LL;
    // Eleven digits yield None with code 0.
    QTest::newRow("too many digits")      << true << "12345678901" << "1" << "12345678901" << int(Kind::None) << 0LL;
    // clang-format on
}

void TestPersonRules::searchSteps()
{
    QFETCH(bool, nameColumn);
    QFETCH(QString, text);
    QFETCH(QString, typed);
    QFETCH(QString, digits);
    QFETCH(int, kind);
    QFETCH(qlonglong, code);

    const PersonSearch::Step step =
        PersonSearch::onTyped(nameColumn, text, typed.isEmpty() ? QChar() : typed.at(0), digits);
    QCOMPARE(int(step.kind), kind);
    QCOMPARE(step.code, code);
}

void TestPersonRules::nameConditionTakesWildcardsLiterally()
{
    Booth b;
    // One name holds a literal percent sign; the other has no percent sign, so it would match only
    // if % acted as a wildcard.
    b.addPerson(QStringLiteral("صد%سود"));
    b.addPerson(QStringLiteral("بي درصد"));
    RowSet found(b.year.db(), QStringLiteral("Person"), QStringLiteral("NoPerson"));
    // Both persons were added as buyers, so the buyers list condition keeps both and only the name
    // condition decides.
    found.setFilter(
        PersonSearch::combine(PersonSearch::listCondition(PersonSearch::ListFilter::Buyers),
                              PersonSearch::nameCondition(QStringLiteral("%"))));
    QVERIFY(found.open());
    QCOMPARE(found.count(), 1);
    QCOMPARE(found.text(QStringLiteral("NameFamily")), QStringLiteral("صد%سود"));

    // The quotes are taken as part of the name, so the text matches no person instead of widening
    // the filter.
    found.setFilter(PersonSearch::nameCondition(QStringLiteral("x' or '1'='1")));
    QVERIFY(found.open());
    QCOMPARE(found.count(), 0);
}

QTEST_GUILESS_MAIN(TestPersonRules)
#include "tst_personrules.moc"
