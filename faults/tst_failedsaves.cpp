/*
 * Checks that each saving rule, under each injected write fault, stores nothing, reports the save
 * as failed, keeps the typed row open with its values, and later saves it whole once the fault is
 * lifted. type() opens a new row in the rule's RowSet and returns a Typed naming the table the row
 * should reach and its linked table. FaultMaker then installs one fault against those tables. The
 * test takes counts() of every table after the fault is in place, posts, calls lift(), and
 * compares the counts. A second test checks that a read on another connection leaves a commit free
 * to finish.
 */
#include "dbfaults.h"
#include "faultyear.h"
#include "rowset.h"
#include "sqlexec.h"
#include "testengine.h"
#include "yeardatabase.h"
#include "vocabulary.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

// Every saving rule, with every way a write can fail under it: nothing is written, the save is
// reported failed, the row stays on screen as typed, and it saves whole once the fault is gone.
namespace
{
enum class Rule { PlainSale, CashSale, SentLoadSale, LedgerRow, NewPerson, NewAccount };
enum class Fault { RowRefused, LinkRefused, CommitRefused, OtherDeskBusy, DiskFull };

// Every table and linkTable that type() can name is listed here, so counts() sees any row a failed
// save leaks into a linked table.
const QStringList kTables = {QStringLiteral("Mizan"), QStringLiteral("ParDar"),
                             QStringLiteral("Kharid"), QStringLiteral("Person"),
                             QStringLiteral("Hesab")};

// When append() fails, type() returns a value-initialized Typed whose rows is null, which the test
// rejects before any fault is made.
struct Typed {
    RowSet *rows;
    QString table;     // where the row itself goes
    QString linkTable; // where its linked row goes, if any
    // After a failed post, the test compares value(field) with value as strings, so the typed text
    // must still be on screen.
    QString field;     // a typed field that must survive a failed save
    QVariant value;
};

// The switch only picks the RowSet, the fields and the expected tables; the row is appended
// afterwards. The fields are then set in QVariantMap key order, not in the order they are written
// here.
Typed type(FaultYear &y, Rule rule)
{
    RowSet *rows = nullptr;
    QVariantMap f;
    Typed t;
    switch (rule) {
    case Rule::PlainSale:
    case Rule::CashSale:
    case Rule::SentLoadSale: {
        rows = y.booth.scaleLines;
        // A sent-load sale differs from the other sales only in NoBazar, which holds the negated
        // FaultYear::kSentLoad, and in its buyer name.
        const bool sent = rule == Rule::SentLoadSale;
        f = {{QStringLiteral("NoBazar"), sent ? -FaultYear::kSentLoad : FaultYear::kBuyer},
             {QStringLiteral("NameKharidar"),
              sent ? QStringLiteral("به ماشين") : QStringLiteral("رضا ميوه")},
             {QStringLiteral("CodeKala"), FaultYear::kApple},
             {QStringLiteral("TypeKala"), QStringLiteral("سيب")},
             {QStringLiteral("WeighK"), 100},
             {QStringLiteral("Cost"), 8000}};
        // Only the cash sale gets NaghdPar, equal to its Cost of 8000, and only it expects a
        // linked ParDar row.
        if (rule == Rule::CashSale)
            f.insert(QStringLiteral("NaghdPar"), 8000);
        // The linked table is ParDar for a cash sale and Kharid for a sent-load sale. A plain sale
        // gets an empty name, which later steps read as no linked row.
        t = {rows, QStringLiteral("Mizan"),
             rule == Rule::CashSale       ? QStringLiteral("ParDar")
             : rule == Rule::SentLoadSale ? QStringLiteral("Kharid")
                                          : QString(),
             QStringLiteral("Cost"), 8000};
        break;
    }
    case Rule::LedgerRow:
        rows = y.booth.ledger;
        f = {{QStringLiteral("NoPerson"), FaultYear::kBuyer},
             {QStringLiteral("NamePerson"), QStringLiteral("رضا ميوه")},
             {QStringLiteral("TypePar"), Vocab::TypePar::CashReceipt},
             {QStringLiteral("Datec"), FaultYear::kDay},
             {QStringLiteral("DateT"), FaultYear::kDay},
             {QStringLiteral("Bes"), 1000},
             {QStringLiteral("HesabNo"), Vocab::Code::CashBoxAccount}};
        // A ledger row goes straight into ParDar, so it has no linked table and no link-refused
        // case.
        t = {rows, QStringLiteral("ParDar"), QString(), QStringLiteral("Bes"), 1000};
        break;
    case Rule::NewPerson:
        rows = y.booth.persons;
        f = {{QStringLiteral("NameFamily"), QStringLiteral("علي كشاورز")},
             {QStringLiteral("FirstCostBed"), 500}};
        // A new person or account expects a linked ParDar row; the test later finds that row
        // through the TagPar column.
        t = {rows, QStringLiteral("Person"), QStringLiteral("ParDar"), QStringLiteral("NameFamily"),
             QStringLiteral("علي كشاورز")};
        break;
    case Rule::NewAccount:
        rows = y.booth.accounts;
        f = {{QStringLiteral("NameHesab"), QStringLiteral("بانك ملت")},
             {QStringLiteral("MojodiBes"), 300}};
        t = {rows, QStringLiteral("Hesab"), QStringLiteral("ParDar"), QStringLiteral("NameHesab"),
             QStringLiteral("بانك ملت")};
        break;
    }
    // A failed append returns the empty Typed, so no field is set on a row that was never opened.
    if (!rows->append())
        return {};
    for (auto it = f.cbegin(); it != f.cend(); ++it)
        rows->setValue(it.key(), it.value());
    return t;
}

// A second desk's connection to the same year.
struct OtherDesk {
    QString name = QStringLiteral("other-desk");
    QSqlDatabase db;
    // Every OtherDesk opens under the fixed connection name, and the destructor closes it under
    // that same name.
    explicit OtherDesk(const ConnectionString &year) { db = YearDatabase::open(year, name); }
    ~OtherDesk()
    {
        // The handle is dropped first, so this object holds no reference to the named connection
        // when it is closed.
        db = QSqlDatabase();
        YearDatabase::close(name);
    }
};

class FaultMaker
{
public:
    // Faults are made on the booth's own connection, except OtherDeskBusy, which opens a second
    // one. m_table is kept so that lift() can drop the Postgres trigger.
    FaultMaker(FaultYear &y, Fault fault, const Typed &t) : m_y(y), m_fault(fault)
    {
        SqlExec sql(y.booth.db());
        m_table = t.table;
        switch (fault) {
        case Fault::RowRefused:
            refuseInserts(t.table);
            break;
        case Fault::LinkRefused:
            // Only rules marked linked in the test data get this fault, so linkTable is never
            // empty here.
            refuseInserts(t.linkTable);
            break;
        case Fault::CommitRefused:
            // A deferred constraint broken by the save: the engine refuses it only when the
            // transaction commits (or when the single statement ends, outside one).
            if (TestEngine::isPostgres()) {
                // The trigger adds a child row whose parent never exists. With the check deferred,
                // the save's own inserts succeed and only the commit fails.
                sql.run(QStringLiteral("create temp table fk_parent (id integer primary key)"));
                sql.run(QStringLiteral("create temp table fk_child (p integer references "
                                       "fk_parent(id) deferrable initially deferred)"));
                sql.run(QStringLiteral("create or replace function fault_child() returns "
                                       "trigger language plpgsql as $$ begin insert into "
                                       "fk_child values (1); return null; end $$"));
                sql.run(QStringLiteral("create trigger fault after insert on %1 for each row "
                                       "execute function fault_child()")
                            .arg(t.table));
                break;
            }
            sql.run(QStringLiteral("PRAGMA foreign_keys = ON"));
            sql.run(QStringLiteral("create temp table fk_parent (id integer primary key)"));
            sql.run(QStringLiteral("create temp table fk_child (p integer references "
                                   "fk_parent(id) deferrable initially deferred)"));
            // The temp trigger names main.%1 because it lives in the temp schema; lift() drops it
            // as temp.fault.
            sql.run(QStringLiteral("create temp trigger fault after insert on main.%1 "
                                   "begin insert into fk_child values (1); end")
                        .arg(t.table));
            break;
        case Fault::OtherDeskBusy:
            // The other desk is in the middle of a save: it holds the year's writer lock.
            m_other = std::make_unique<OtherDesk>(y.year.connection());
            Transactions::begin(m_other->db);
            // A 50 ms busy timeout makes the booth's save give up quickly instead of waiting out
            // the other desk; lift() sets it back to 5000.
            if (!TestEngine::isPostgres())
                sql.run(QStringLiteral("PRAGMA busy_timeout = 50"));
            break;
        case Fault::DiskFull: {
            // No page left: the year cannot grow and the pages it has are full.
            sql.run(QStringLiteral("PRAGMA max_page_count = ") +
                    sql.scalar(QStringLiteral("PRAGMA page_count")).toString());
            // One row a commit: a full disk may roll back the whole of a transaction.
            sql.run(QStringLiteral("PRAGMA synchronous = OFF"));
            // Rows of defaults fill the free space in the pages already there until an insert
            // fails. The 100000 cap ends the loop if inserts never fail.
            for (int i = 0; i < 100000; ++i) {
                if (!sql.runQuiet(QStringLiteral("insert into %1 default values").arg(t.table)))
                    break;
            }
            sql.run(QStringLiteral("PRAGMA synchronous = FULL"));
            break;
        }
        }
    }
    ~FaultMaker() { lift(); }
    void lift()
    {
        SqlExec sql(m_y.booth.db());
        for (const QString &table : std::as_const(m_refused))
            TestEngine::allowInserts(m_y.booth.db(), table);
        m_refused.clear();
        if (m_other) {
            // The other desk's transaction is rolled back before its connection is closed, so the
            // year is free for the save that must succeed later.
            Transactions::rollback(m_other->db);
            m_other.reset();
            if (!TestEngine::isPostgres())
                sql.run(QStringLiteral("PRAGMA busy_timeout = 5000"));
        }
        if (TestEngine::isPostgres()) {
            if (m_fault == Fault::CommitRefused) {
                sql.run(QStringLiteral("drop trigger if exists fault on %1").arg(m_table));
                sql.run(QStringLiteral("drop table if exists fk_child, fk_parent"));
            }
            return;
        }
        // On SQLite these run whatever the fault, quietly, because the trigger may not exist. The
        // fk tables are not dropped.
        sql.runQuiet(QStringLiteral("drop trigger if exists temp.fault"));
        sql.runQuiet(QStringLiteral("PRAGMA max_page_count = 1073741823"));
    }

private:
    void refuseInserts(const QString &table)
    {
        TestEngine::refuseInserts(m_y.booth.db(), table);
        m_refused << table;
    }

    FaultYear &m_y;
    Fault m_fault;
    QString m_table;
    QStringList m_refused;
    std::unique_ptr<OtherDesk> m_other;
};

// Returns one row count per entry of kTables; the test compares whole maps, so a change in any
// table fails it.
QMap<QString, int> counts(FaultYear &y)
{
    QMap<QString, int> c;
    for (const QString &t : kTables)
        c.insert(t, y.count(t));
    return c;
}
} // namespace

class TestFailedSaves : public QObject
{
    Q_OBJECT
private slots:
    void nothingSavedThatIsNotStored_data();
    void nothingSavedThatIsNotStored();
    void readerNeverBlocksCommit();
};

// Each rule gets row refused, commit refused, busy and disk full; linked rules also get link
// refused, giving 2×4 + 4×5 = 28 rows. An empty message means no prompt is checked.
void TestFailedSaves::nothingSavedThatIsNotStored_data()
{
    QTest::addColumn<int>("rule");
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("message");

    const QString busy = DbFaults::message(DbFaults::Kind::Busy);
    const QString full = DbFaults::message(DbFaults::Kind::DiskFull);
    const struct {
        const char *name;
        Rule rule;
        bool linked;
    } rules[] = {
        {"plain sale", Rule::PlainSale, false},       {"cash sale", Rule::CashSale, true},
        {"sent-load sale", Rule::SentLoadSale, true}, {"ledger row", Rule::LedgerRow, false},
        {"new person", Rule::NewPerson, true},        {"new account", Rule::NewAccount, true}};
    for (const auto &r : rules) {
        auto row = [&](const char *fault, Fault f, const QString &message) {
            // A row is named "rule, fault", for example "cash sale, disk full". Rule and fault are
            // stored as ints and cast back in the test.
            QTest::newRow(qPrintable(
                QStringLiteral("%1, %2").arg(QLatin1String(r.name), QLatin1String(fault))))
                << int(r.rule) << int(f) << message;
        };
        row("row refused", Fault::RowRefused, QString());
        if (r.linked)
            row("link refused", Fault::LinkRefused, QString());
        row("commit refused", Fault::CommitRefused, QString());
        row("another desk saving", Fault::OtherDeskBusy, busy);
        row("disk full", Fault::DiskFull, full);
    }
}

void TestFailedSaves::nothingSavedThatIsNotStored()
{
    QFETCH(int, rule);
    QFETCH(int, fault);
    QFETCH(QString, message);

    if (Fault(fault) == Fault::DiskFull && TestEngine::isPostgres())
        QSKIP("a full disk is made on SQLite's year file");
    FaultYear y;
    QVERIFY2(y.booth.isConnected(), qPrintable(y.year.error()));
    const Typed t = type(y, Rule(rule));
    // type() must leave the row being edited, or the failed post could not be checked against the
    // typed values.
    QVERIFY(t.rows && t.rows->isEditing());
    {
        FaultMaker maker(y, Fault(fault), t);
        // The snapshot is taken after the fault is made, so the filler rows from DiskFull belong
        // to the baseline.
        const QMap<QString, int> before = counts(y);
        // Clearing the prompter leaves only the texts shown by this save.
        y.prompter.clear();
        // On Postgres, a busy second desk does not stop a single-row save. That case expects one
        // new row and no prompt, and the maker's destructor lifts the fault.
        if (Fault(fault) == Fault::OtherDeskBusy && TestEngine::isPostgres() &&
            t.linkTable.isEmpty()) {
            // A row written alone is one statement: the server keeps both desks' rows apart
            // and never makes it wait for the other desk's save.
            QVERIFY(t.rows->post());
            QCOMPARE(y.count(t.table), before.value(t.table) + 1);
            QVERIFY(y.prompter.texts().isEmpty());
            return;
        }

        QVERIFY(!t.rows->post());
        QVERIFY(t.rows->isEditing());
        QCOMPARE(t.rows->value(t.field).toString(), t.value.toString());
        // A failed save must not leave its transaction open, or the later counts would read
        // uncommitted state.
        QVERIFY(!Transactions::isOpen(y.booth.db()));
        // The fault is lifted before the counts are taken and before the second, successful save.
        maker.lift();
        QCOMPARE(counts(y), before);
        if (!message.isEmpty())
            QVERIFY2(y.prompter.texts().contains(message),
                     qPrintable(y.prompter.texts().join('|')));
    }

    // The same typing saves whole once the fault is gone, links and all.
    const QMap<QString, int> before = counts(y);
    // On failure, the prompter's texts are printed joined by '|'.
    QVERIFY2(t.rows->post(), qPrintable(y.prompter.texts().join('|')));
    QCOMPARE(y.count(t.table), before.value(t.table) + 1);
    // Only a linked table other than the row's own table must gain exactly one row.
    if (!t.linkTable.isEmpty() && t.linkTable != t.table)
        QCOMPARE(y.count(t.linkTable), before.value(t.linkTable) + 1);
    // A sale linked to Kharid stores the link in TypeForosh; every other link is stored in TagPar.
    const QString link = t.table == QLatin1String("Mizan") && t.linkTable == QLatin1String("Kharid")
                             ? QStringLiteral("TypeForosh")
                             : QStringLiteral("TagPar");
    if (!t.linkTable.isEmpty()) {
        // The newest Auto in the linked table is taken as the linked row. For example, if it is 7,
        // the saved row's link column must read "7" after trimming.
        const int linked = y.scalar(QStringLiteral("select max(Auto) from ") + t.linkTable).toInt();
        QCOMPARE(y.scalar(QStringLiteral("select %1 from %2 where %3 = ?")
                              .arg(link, t.table, t.rows->keyField()),
                          {t.rows->key()})
                     .toString()
                     .trimmed(),
                 QString::number(linked));
    }
}

// The booth opens a transaction and inserts into Kala. While that is open, the other desk runs a
// query that stays alive across the commit, and the commit must still succeed and store exactly
// one row.
void TestFailedSaves::readerNeverBlocksCommit()
{
    // A report reading on another desk never holds up a save.
    FaultYear y;
    OtherDesk other(y.year.connection());
    QSqlDatabase db = y.booth.db();
    QVERIFY(Transactions::begin(db));
    QVERIFY(y.run(QStringLiteral("insert into Kala (Name) values ('به')")));
    // The other desk reads: in WAL (and on a server) a reader never blocks the commit.
    QSqlQuery read(other.db);
    QVERIFY(read.exec(QStringLiteral("select * from Mizan")));
    QVERIFY(Transactions::commit(db));
    QCOMPARE(y.scalar(QStringLiteral("select count(*) from Kala where Name = 'به'")).toInt(), 1);
}

QTEST_GUILESS_MAIN(TestFailedSaves)
#include "tst_failedsaves.moc"
