/*
 * Tests the rules installed on BoothData's shared row sets, and the pick lists BankLists builds
 * from the ParDar and Barnameh tables. ProduceKindRules may ask before saving a kind whose name
 * another kind's name contains. AccountRules keeps each account's single opening row in ParDar in
 * step with it, and refuses new accounts for tag 0. Each test builds a fresh Year, which is a test
 * database with the shared data opened at a fixed working date. Prompter answers are queued ahead,
 * and results are checked both in the row sets and by SQL read straight from the tables.
 */
#include "accountrules.h"
#include "banklists.h"
#include "boothdata.h"
#include "dberrors.h"
#include "producekindrules.h"
#include "prompter.h"
#include "rowset.h"
#include "sqlexec.h"
#include "testengine.h"
#include "testyear.h"
#include "vocabulary.h"

#include <QSignalSpy>
#include <QSqlQuery>
#include <QtTest>

namespace
{
// The opening rows written for new accounts are expected to carry 03/09/14, the day before this
// date.
const QString kWorkingDate = QStringLiteral("03/09/15");

// A year with the shared data module open on it, as the program has it after login.
struct Year {
    // Declared before booth, so the connection exists when the constructor connects to it.
    TestYear year;
    BoothData booth;
    ScriptedPrompter prompter;
    Year()
    {
        booth.connectTo(year.connection());
        booth.openShared(kWorkingDate);
    }
    SqlExec sql() const { return SqlExec(booth.db()); }
    QVariant scalar(const QString &q, const QVariantList &params = {}) const
    {
        return sql().scalar(q, params);
    }
    // Installs the account rules on the shared accounts row set with this Year's prompter and the
    // fixed date. In these tests, tag 12 allows new accounts and tag 0 refuses them.
    AccountRules *hesabRules(int tag)
    {
        AccountRules *rules =
            AccountRules::install(booth.accounts, prompter, [] { return kWorkingDate; });
        rules->setWindowTag(tag);
        return rules;
    }
    // Adds an account through the shared row set; its code, or 0 when it was not stored.
    int addAccount(const QString &name, const QVariant &bes = {}, const QVariant &bed = {})
    {
        RowSet *h = booth.accounts;
        // A refused append can still return true while leaving the set in Browse, so the state is
        // checked as well.
        if (!h->append() || h->state() != RowSet::State::Insert)
            return 0;
        h->setValue(QStringLiteral("NameHesab"), name);
        if (bes.isValid())
            h->setValue(QStringLiteral("MojodiBes"), bes);
        if (bed.isValid())
            h->setValue(QStringLiteral("MojodiBed"), bed);
        return h->post() ? h->key().toInt() : 0;
    }
    // Counts the account's opening rows. The rules are expected to keep this at exactly 1.
    int openingRows(int account) const
    {
        return scalar(
                   QStringLiteral("select count(*) from ParDar where HesabNo = ? and TypePar = ?"),
                   {account, Vocab::TypePar::AccountOpening})
            .toInt();
    }
};

// Reads one field from every row, in the row set's order.
QStringList listed(RowSet *rows, const QString &field)
{
    QStringList out;
    for (int r = 0; r < rows->count(); ++r)
        out << rows->valueAt(r, field).toString();
    return out;
}
} // namespace

class TestKindsRules : public QObject
{
    Q_OBJECT
private slots:
    void kindDuplicateQuestion_data();
    void kindDuplicateQuestion();

    void newAccountOpeningRow();
    void openingRowFollowsTheAccount();
    void bothOpeningSidesRefused();
    void pickerRefusesNewAccount();
    void accountAndOpeningRowStandOrFallTogether();

    void bankAndBranchNamesMostUsedFirst();
    void driversWithoutBlanks();
};

void TestKindsRules::kindDuplicateQuestion_data()
{
    // stored is an existing kind name and typed is the new one. windowShowing goes to
    // setAskDuplicates, and answer is queued for the question. asked, saved and stillEditing are
    // the expected outcomes.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("windowShowing");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("stillEditing");

    const int yes = Prompter::Yes, no = Prompter::No, cancel = Prompter::Cancel;
    // clang-format off
    QTest::newRow("contained, yes saves")         << "سيب زرد" << "سيب"  << true  << yes    << true  << true  << false;
    QTest::newRow("contained, no abandons")       << "سيب زرد" << "سيب"  << true  << no     << true  << false << false;
    QTest::newRow("contained, cancel edits on")   << "سيب زرد" << "سيب"  << true  << cancel << true  << false << true;
    // Blanks around the typed name are trimmed before matching and saving, so this counts as the
    // same name.
    QTest::newRow("same name")                    << "موز"     << " موز " << true << yes    << true  << true  << false;
    QTest::newRow("longer than stored: no match") << "سيب"     << "سيب زرد" << true << yes  << false << true  << false;
    // "%" matches only a literal percent sign, not every stored name.
    QTest::newRow("wildcard is a plain character") << "سيب"    << "%"    << true  << yes    << false << true  << false;
    // With asking turned off the kind is saved without a question.
    QTest::newRow("not from the kinds window")    << "سيب زرد" << "سيب"  << false << yes    << false << true  << false;
    // clang-format on
}

void TestKindsRules::kindDuplicateQuestion()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, windowShowing);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, saved);
    QFETCH(bool, stillEditing);

    Year y;
    y.sql().run(QStringLiteral("insert into Kala (Name) values (?)"), {stored});
    RowSet *kala = y.booth.produceKinds;
    kala->requery();
    ProduceKindRules::install(kala, y.prompter)->setAskDuplicates(windowShowing);
    // Queued in every row. It is consumed only when a question is asked.
    y.prompter.queueAnswer(Prompter::Button(answer));

    QVERIFY(kala->append());
    kala->setValue(QStringLiteral("Name"), typed);
    QCOMPARE(kala->post(), saved);

    QCOMPARE(y.prompter.messages().size(), asked ? 1 : 0);
    if (asked) {
        const Prompter::Message &m = y.prompter.messages().first();
        QCOMPARE(m.text, ProduceKindRules::duplicateQuestion(stored));
        QCOMPARE(m.buttons, Prompter::Yes | Prompter::No | Prompter::Cancel);
    }
    const int count =
        y.scalar(QStringLiteral("select count(*) from Kala where Name = ?"), {typed.trimmed()})
            .toInt();
    // Counts rows named like the trimmed input: the new row if saved, plus the stored one when the
    // names are equal. In "same name" with Yes, that is 1 + 1 = 2.
    QCOMPARE(count, (saved ? 1 : 0) + (stored == typed.trimmed() ? 1 : 0));
    QCOMPARE(kala->isEditing(), stillEditing);
}

void TestKindsRules::newAccountOpeningRow()
{
    Year y;
    y.hesabRules(12);
    // Account 6 came and went: the next code is 7, not the largest stored code plus one.
    y.sql().run(QStringLiteral("insert into Hesab (HesabNo, NameHesab) values (6, 'x')"));
    y.sql().run(QStringLiteral("delete from Hesab where HesabNo = 6"));
    y.booth.accounts->requery();

    const int code = y.addAccount(QStringLiteral("بانك ملت"));
    QCOMPARE(code, 7);
    QVERIFY(y.prompter.messages().isEmpty());

    // Joins the opening row to its account so one read checks both the row's fields and the
    // account's TagPar link to it.
    QSqlQuery q = y.sql().select(
        QStringLiteral(
            "select p.Auto, p.IdPage, p.Datec, p.DateT, p.TypePar, p.Comment, p.Bed, p.Bes, "
            "p.NoPerson, p.NamePerson, h.TagPar, h.TypeHesab from ParDar p join Hesab h on "
            "h.HesabNo = p.HesabNo where p.HesabNo = ?"),
        {code});
    QVERIFY(q.next());
    QCOMPARE(q.value("IdPage").toInt(), 0);
    QCOMPARE(q.value("Datec").toString(), QStringLiteral("03/09/14"));
    QCOMPARE(q.value("DateT").toString(), QStringLiteral("03/09/14"));
    QCOMPARE(q.value("TypePar").toString(), Vocab::TypePar::AccountOpening);
    QCOMPARE(q.value("Comment").toString(), QStringLiteral("حساب اول دوره"));
    QCOMPARE(Money::fromVariant(q.value("Bed")), Money());
    QCOMPARE(Money::fromVariant(q.value("Bes")), Money());
    QCOMPARE(q.value("NoPerson").toInt(), 1);
    QCOMPARE(
        q.value("NamePerson").toString(),
        y.scalar(QStringLiteral("select NameFamily from Person where NoPerson = 1")).toString());
    QCOMPARE(q.value("TagPar").toInt(), q.value("Auto").toInt());
    // Only a name was given, yet the stored account type is expected to be Vocab::TypeHesab::Bank.
    QCOMPARE(q.value("TypeHesab").toString(), Vocab::TypeHesab::Bank);
    // The row set shows the link too, without a re-read.
    QCOMPARE(y.booth.accounts->integer(QStringLiteral("TagPar")), q.value("Auto").toInt());
    QVERIFY(!q.next());
    // The post must leave no transaction open on the shared connection.
    QVERIFY(!Transactions::isOpen(y.booth.db()));
}

void TestKindsRules::openingRowFollowsTheAccount()
{
    Year y;
    y.hesabRules(12);
    RowSet *h = y.booth.accounts;
    const int code = y.addAccount(QStringLiteral("صادرات"), qlonglong(1500000));
    QVERIFY(code > 0);
    // Returns the opening row's {Bed, Bes} as money text, or an empty list when there is no row.
    auto sides = [&y, code] {
        QSqlQuery q =
            y.sql().select(QStringLiteral("select Bed, Bes from ParDar where HesabNo = ?"), {code});
        return q.next() ? QStringList{Money::fromVariant(q.value(0)).toString(),
                                      Money::fromVariant(q.value(1)).toString()}
                        : QStringList();
    };
    // Money held at the start goes to Bes (money into the account).
    QCOMPARE(sides(), (QStringList{"0", "1500000"}));

    // Moving the amount to the other side rewrites the same row rather than adding one.
    h->setValue(QStringLiteral("MojodiBes"), 0);
    h->setValue(QStringLiteral("MojodiBed"), 250.5);
    QVERIFY(h->post());
    QCOMPARE(sides(), (QStringList{"250.5", "0"}));
    QCOMPARE(y.openingRows(code), 1);

    // A link to a row that was removed is mended with a fresh row.
    y.sql().run(QStringLiteral("delete from ParDar where HesabNo = ?"), {code});
    h->setValue(QStringLiteral("NameSh"), QStringLiteral("مركزي"));
    QVERIFY(h->post());
    QCOMPARE(y.openingRows(code), 1);
    QCOMPARE(h->integer(QStringLiteral("TagPar")),
             y.scalar(QStringLiteral("select Auto from ParDar where HesabNo = ?"), {code}).toInt());

    // The reserved cash box has no opening row yet: its first save writes one.
    QVERIFY(h->locate(QStringLiteral("HesabNo"), 5));
    h->setValue(QStringLiteral("CodeHesab"), 24);
    QVERIFY(h->post());
    QCOMPARE(y.openingRows(5), 1);
}

void TestKindsRules::bothOpeningSidesRefused()
{
    Year y;
    AccountRules *rules = y.hesabRules(12);
    QSignalSpy refused(rules, &AccountRules::openingRefused);
    RowSet *h = y.booth.accounts;
    const int before = h->count();

    // Both opening sides filled: the post is refused, so addAccount returns 0.
    QCOMPARE(y.addAccount(QStringLiteral("رفاه"), qlonglong(100), qlonglong(200)), 0);
    QCOMPARE(y.prompter.lastText(), AccountRules::bothSidesMessage());
    QCOMPARE(refused.count(), 1);
    // The refused record stays in Insert with its typed values, and neither Hesab nor ParDar gains
    // a row.
    QCOMPARE(h->state(), RowSet::State::Insert);
    QCOMPARE(y.scalar(QStringLiteral("select count(*) from Hesab")).toInt(), before);
    QCOMPARE(y.scalar(QStringLiteral("select count(*) from ParDar")).toInt(), 0);
    QVERIFY(!Transactions::isOpen(y.booth.db()));

    // Correcting one side lets it through.
    h->setValue(QStringLiteral("MojodiBed"), 0);
    QVERIFY(h->post());
    QCOMPARE(y.openingRows(h->key().toInt()), 1);
}

void TestKindsRules::pickerRefusesNewAccount()
{
    Year y;
    // Tag 0: append() returns true but stays in Browse with the count unchanged, after one
    // critical message offering Ok and Cancel.
    AccountRules *rules = y.hesabRules(0);
    RowSet *h = y.booth.accounts;
    const int before = h->count();

    QVERIFY(h->append());
    QCOMPARE(h->state(), RowSet::State::Browse);
    QCOMPARE(h->count(), before);
    QCOMPARE(y.prompter.messages().size(), 1);
    const Prompter::Message &m = y.prompter.messages().first();
    QCOMPARE(m.text, AccountRules::newAccountRefusedMessage());
    QCOMPARE(m.icon, Prompter::Icon::Critical);
    QCOMPARE(m.buttons, Prompter::Ok | Prompter::Cancel);

    // Existing accounts can still be corrected from the picker.
    QVERIFY(h->locate(QStringLiteral("HesabNo"), 5));
    h->setValue(QStringLiteral("NameSh"), QStringLiteral("مركزي"));
    QVERIFY(h->post());
    // The same rules object is switched to tag 12, which lets new accounts through again.
    rules->setWindowTag(12);
    QVERIFY(y.addAccount(QStringLiteral("ملي")) > 0);
}

void TestKindsRules::accountAndOpeningRowStandOrFallTogether()
{
    Year y;
    y.hesabRules(12);
    int errors = 0;
    // Counts database errors instead of letting them reach the default handler. It is cleared at
    // the end.
    DbErrors::setHandler([&errors](const QSqlError &, const QString &) { ++errors; });
    RowSet *h = y.booth.accounts;
    const int accounts = y.scalar(QStringLiteral("select count(*) from Hesab")).toInt();

    // The ledger refuses the opening row: the account must not stay without it.
    QVERIFY(TestEngine::refuseInserts(y.booth.db(), QStringLiteral("ParDar")));
    QCOMPARE(y.addAccount(QStringLiteral("تجارت")), 0);
    QVERIFY(errors > 0);
    QCOMPARE(y.scalar(QStringLiteral("select count(*) from Hesab")).toInt(), accounts);
    // The refused account stays on screen as typed, to be corrected or abandoned.
    QVERIFY(h->isEditing());
    QCOMPARE(h->text(QStringLiteral("NameHesab")), QStringLiteral("تجارت"));
    QVERIFY(!Transactions::isOpen(y.booth.db()));
    h->cancel();
    QCOMPARE(h->count(), accounts);
    TestEngine::allowInserts(y.booth.db(), QStringLiteral("ParDar"));

    // The account row itself is refused (name too long): after the edit is abandoned nothing
    // of the attempt stays open on the shared connection.
    errors = 0;
    QVERIFY(h->append());
    // A 60-character name is expected to be refused by the database itself.
    h->setValue(QStringLiteral("NameHesab"), QString(60, QLatin1Char('x')));
    QVERIFY(!h->post());
    QVERIFY(errors > 0);
    h->cancel();
    QCoreApplication::processEvents();
    QVERIFY(!Transactions::isOpen(y.booth.db()));
    // Nothing from either failed attempt stays in ParDar.
    QCOMPARE(y.scalar(QStringLiteral("select count(*) from ParDar")).toInt(), 0);
    DbErrors::setHandler({});
}

void TestKindsRules::bankAndBranchNamesMostUsedFirst()
{
    Year y;
    // Blank, empty and null names are inserted alongside real ones, and one name carries a
    // trailing blank. None of the blanks may appear in the lists.
    const QList<QPair<QVariant, QVariant>> rows = {
        {"ملت", "مركزي"}, {"سپه", "بازار"},  {"ملت", "بازار"}, {"ملي", "مركزي"},
        {"سپه", "بازار"}, {"ملت ", "ميدان"}, {"", "  "},       {"  ", QVariant()},
        {QVariant(), ""}, {"رفاه", "جمهوري"}};
    for (const auto &r : rows)
        y.sql().run(QStringLiteral("insert into ParDar (TypeBank, NameBank) values (?, ?)"),
                    {r.first, r.second});

    BankLists lists(y.booth.db());
    QVERIFY(lists.reopen());
    // ملت three times (one with a trailing blank), سپه twice, then the names used once.
    QCOMPARE(listed(lists.rows(BankLists::List::Banks), "TypeBank"),
             (QStringList{"ملت", "سپه", "رفاه", "ملي"}));
    // Ordered by use, with the name used three times first. The names used once come in the same
    // relative order that sortByName gives.
    QCOMPARE(listed(lists.rows(BankLists::List::Branches), "NameBank"),
             (QStringList{"بازار", "مركزي", "جمهوري", "ميدان"}));

    // Reorders the bank list purely by name, dropping the usage order.
    QVERIFY(lists.sortByName(BankLists::List::Banks));
    QCOMPARE(listed(lists.rows(BankLists::List::Banks), "TypeBank"),
             (QStringList{"رفاه", "سپه", "ملت", "ملي"}));
}

void TestKindsRules::driversWithoutBlanks()
{
    Year y;
    for (const QVariant &d : {QVariant("علي"), QVariant("   "), QVariant(""), QVariant(),
                              QVariant("احمد"), QVariant("علي ")})
        y.sql().run(QStringLiteral("insert into Barnameh (DateR, Driver) values ('03/09/15', ?)"),
                    {d});
    BankLists lists(y.booth.db());
    QVERIFY(lists.reopen());
    // Blank, empty and null drivers are dropped, and the name with a trailing blank merges with
    // its trimmed twin. That name is used twice yet comes second, so this list is in name order,
    // not usage order.
    QCOMPARE(listed(lists.rows(BankLists::List::Drivers), "Driver"), (QStringList{"احمد", "علي"}));
}

QTEST_GUILESS_MAIN(TestKindsRules)
#include "tst_kindsrules.moc"
