/*
 * Tests the year-end carry-over that YearCreation performs. A fixture of persons, an account,
 * waybills with their sales, ledger rows, cheques, and sent loads with their lines is written into
 * a fresh TestYear, and that connection is closed. The creation then runs with the cut-off date D.
 * Each test opens its own Look connections to the closing and the new year and compares row
 * presence, balances, dumps, file hashes and the settings registry with what was there before.
 * Failures are forced through Options::failAfter, a refusing trigger, spoiled files or an open
 * connection, and each must leave the old year, the year list and the settings unchanged.
 */
#include "accountbalance.h"
#include "personbalance.h"
#include "registry.h"
#include "sqlexec.h"
#include "testengine.h"
#include "testyear.h"
#include "vocabulary.h"
#include "yearcreation.h"
#include "yeardatabase.h"
#include "yeartool.h"

#include <QCryptographicHash>
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlRecord>
#include <QtTest>

namespace
{
namespace T = Vocab::TypePar;
using Stage = YearCreation::Stage;

// This is the cut-off date that every test passes as Options::date. Dates are two-digit
// year/month/day text, so they order as strings: "03/12/19" sorts before D and "04/01/02" after
// it. The SQL checks below rely on that to split rows between the closing and the new year.
const QString D = QStringLiteral("03/12/20");

// Returns the new row's generated key so the fixture can link rows through it. If the insert fails
// it returns an invalid QVariant, which later shows up as a null link rather than as an error
// here.
QVariant insert(const QSqlDatabase &db, const QString &table, const QVariantMap &row)
{
    SqlExec sql(db);
    return sql.insert(table, row, true) ? sql.lastInsertId() : QVariant();
}

// A person as the persons window saves one: with its opening row linked.
void person(const QSqlDatabase &db, int code, const QString &name, const QString &kind)
{
    // The ParDar opening row goes in first so that its generated key can be stored in the Person's
    // TagPar. The refusal tests break exactly this link to make the creation refuse.
    const QVariant tag = insert(db, QStringLiteral("ParDar"),
                                {{"IdPage", -1},
                                 {"Datec", "03/00/31"},
                                 {"NoPerson", code},
                                 {"NamePerson", name},
                                 {"TypePar", T::PersonOpening},
                                 {"Bed", 0},
                                 {"Bes", 0},
                                 {"HesabNo", 1}});
    insert(db, QStringLiteral("Person"),
           {{"NoPerson", code}, {"NameFamily", name}, {"MoFo", kind}, {"TagPar", tag}});
}

// Writes one ParDar ledger row. The extra columns in more (Pass, DateVosol, KhCh, Comment, IdPage)
// are merged in by QVariantMap::insert, which overwrites any key of the same name.
QVariant ledger(const QSqlDatabase &db, const QString &date, int who, const QString &kind, int bed,
                int bes, int account, const QVariantMap &more = {})
{
    // NamePerson carries the code, so a cheque from person 16 is named with 16. The carried open
    // cheque's Comment is later expected to be its own Comment followed by this name.
    QVariantMap row{
        {"Datec", date},     {"NoPerson", who}, {"NamePerson", QStringLiteral("نام %1").arg(who)},
        {"TypePar", kind},   {"Bed", bed},      {"Bes", bes},
        {"HesabNo", account}};
    row.insert(more);
    return insert(db, QStringLiteral("ParDar"), row);
}

// Writes a Barnameh waybill. It is always of the consignment kind, so a bought waybill needs a
// later update of TypeBar.
QVariant waybill(const QSqlDatabase &db, const QString &date, int owner, int sold, int net)
{
    return insert(db, QStringLiteral("Barnameh"),
                  {{"DateR", date},
                   {"CodeSaheb", owner},
                   {"TypeBar", Vocab::TypeBar::Consignment},
                   {"SumForosh", sold},
                   {"SafiCost", net},
                   {"TypeKAla", "سيب"}});
}

// Writes a Mizan sale line of the waybill IdKamiun to buyer NoBazar. The tests expect the creation
// to keep it in the old year, move it under the holder of earlier loads, or rewrite its buyer,
// depending on its load and its date.
QVariant sale(const QSqlDatabase &db, const QVariant &load, const QString &date, int buyer,
              int cost)
{
    return insert(db, QStringLiteral("Mizan"),
                  {{"IdKamiun", load}, {"DateR", date}, {"NoBazar", buyer}, {"Cost", cost}});
}

// Writes a Bar sent load, always under code 17. The kind argument decides whether it is a
// consignment load or a bought one.
QVariant sentLoad(const QSqlDatabase &db, const QString &date, const QString &kind, int sold,
                  int net)
{
    return insert(db, QStringLiteral("Bar"),
                  {{"DateR", date},
                   {"CodeSaheb", 17},
                   {"TypeBar", kind},
                   {"SumForosh", sold},
                   {"SafiCost", net}});
}

// Writes a Kharid line for NoBazar 15. When item is given it fills TagPar, which the fixture uses
// to tie a line with no load of its own to a Barnameh waybill.
QVariant purchase(const QSqlDatabase &db, const QVariant &load, const QString &date, int cost,
                  const QVariant &item = QVariant())
{
    return insert(
        db, QStringLiteral("Kharid"),
        {{"IdKamiun", load}, {"DateR", date}, {"NoBazar", 15}, {"Cost", cost}, {"TagPar", item}});
}

// The keys of the fixture's rows, for what the creation does with each.
struct Fixture {
    // Barnameh waybills: settled before D, unsettled before D, dated after D, and a bought one
    // with a net price but no sales.
    QVariant settledLoad, unsettledLoad, newLoad, boughtUnsold;
    // Mizan sales: one before D on the settled load, one after D on it, one on the unsettled load,
    // and one on the load dated after D.
    QVariant oldSale, newSaleOfOldLoad, saleOfTravelling, newSale;
    // Ledger rows: an open cheque, a cheque collected before D, a cheque collected after D, a
    // receipt after D, and an expense before D.
    QVariant openCheque, clearedCheque, clearedAfterD, laterReceipt, expense;
    // Cheques left in the box in different ways, the payment rows that spend two of them, and a
    // returned cheque.
    QVariant inBoxBlank, spentLater, spending, spentBefore, spendingBefore, returned;
    // Bar sent loads: a settled consignment load, an unsettled bought load, and a bought load with
    // a net price.
    QVariant settledSent, unsettledSent, boughtSettled;
    // Kharid lines before and after D of the settled sent load, the line of the unsettled one, and
    // an item tied to a waybill.
    QVariant lineOfSettled, laterLineOfSettled, lineOfUnsettled, item;
};

// Builds the fixture in a fixed order: persons 13 to 17 with their opening rows, then bank account
// 6 with its opening row, then waybills and sales, ledger rows and cheques, and finally sent loads
// with their lines. Later rows hold keys of earlier ones, so the order matters. Dates fall on both
// sides of D so that each cut-off is exercised.
Fixture fill(const QSqlDatabase &db)
{
    Fixture f;
    // The surrounding spaces let the test check that the carried opening row holds the name
    // trimmed.
    person(db, 13, QStringLiteral("  خريدار الف  "), Vocab::MoFo::Buyer);
    person(db, 14, QStringLiteral("هزينه برق"), Vocab::MoFo::Expense);
    person(db, 15, QStringLiteral("صاحب بار ب"), Vocab::MoFo::Owner);
    person(db, 16, QStringLiteral("خريدار ج"), Vocab::MoFo::Buyer);
    person(db, 17, QStringLiteral("غيره د"), Vocab::MoFo::Other);
    // Account 6's opening row, credited 10000 and dated 03/00/31 like the persons' opening rows.
    // The Hesab row must point at it through TagPar, or the creation refuses, as refuses shows.
    const QVariant bankOpening = ledger(db, "03/00/31", 1, T::AccountOpening, 0, 10000, 6);
    insert(db, QStringLiteral("Hesab"),
           {{"HesabNo", 6},
            {"NameHesab", "بانك"},
            {"TypeHesab", Vocab::TypeHesab::Bank},
            {"TagPar", bankOpening}});

    f.settledLoad = waybill(db, "03/12/01", 15, 5000, 4000);
    f.oldSale = sale(db, f.settledLoad, "03/12/02", 13, 1500);         // the buyer's 1500
    f.newSaleOfOldLoad = sale(db, f.settledLoad, "04/01/05", 16, 300); // needs the holder
    f.unsettledLoad = waybill(db, "03/12/10", 15, 0, 0);
    f.saleOfTravelling = sale(db, f.unsettledLoad, "03/12/11", 16, 200);
    f.newLoad = waybill(db, "04/01/02", 15, 0, 0);
    // A bought load not yet sold out: its price already credits its seller, and goes on doing so
    // in the new year when it travels.
    f.boughtUnsold = waybill(db, "03/12/12", 17, 0, 800);
    // waybill always writes the consignment kind, so the bought kind is set afterwards with an
    // update.
    SqlExec(db).run("update Barnameh set TypeBar = ? where IdKamiun = ?",
                    {Vocab::TypeBar::Bought, f.boughtUnsold});
    f.newSale = sale(db, f.newLoad, "04/01/03", 13, 100);

    // An expense payment of 700 before D. The new year is expected to drop it and keep only person
    // 14's opening row, at zero.
    f.expense = ledger(db, "03/12/05", 14, T::ExpensePayment, 700, 0, 5);
    // Not cleared and dated before D, so it is expected to move to person 10 with the giver's name
    // added to its Comment.
    f.openCheque = ledger(db, "03/12/15", 16, T::ChequeReceipt, 0, 250, 5,
                          {{"Pass", Vocab::Pass::NotCleared}, {"Comment", "چك"}});
    // Received and collected before D, so it stays behind. clearedAfterD is collected on 04/01/10,
    // after D, and so travels.
    f.clearedCheque = ledger(db, "03/12/03", 16, T::ChequeReceipt, 0, 400, 6,
                             {{"Pass", Vocab::Pass::Cleared}, {"DateVosol", "03/12/18"}});
    f.clearedAfterD = ledger(db, "03/12/16", 16, T::ChequeReceipt, 0, 60, 6,
                             {{"Pass", Vocab::Pass::Cleared}, {"DateVosol", "04/01/10"}});
    f.laterReceipt = ledger(db, "04/01/06", 13, T::CashReceipt, 0, 50, 5);
    // Still in the box with an empty collection date; spent on a payment after D (so in the box
    // at D); spent before D; returned.
    f.inBoxBlank = ledger(db, "03/12/08", 16, T::ChequeReceipt, 0, 70, 5,
                          {{"Pass", Vocab::Pass::NotCleared}, {"DateVosol", ""}});
    f.spentLater = ledger(db, "03/12/09", 16, T::ChequeReceipt, 0, 90, 5,
                          {{"Pass", Vocab::Pass::NotCleared}, {"DateVosol", "00/00/00"}});
    // The spending row is dated after D and points at the cheque through KhCh. The cheque's own
    // KhCh can only be set back to the spending once the spending's key exists, so an update
    // follows. The new year must keep this pair: its spending still points at spentLater.
    f.spending = ledger(db, "04/01/07", 15, T::ChequeSpent, 90, 0, 5, {{"KhCh", f.spentLater}});
    SqlExec(db).run("update ParDar set KhCh = ? where Auto = ?", {f.spending, f.spentLater});
    // Same shape as spentLater, but spent on 03/12/13, before D, so both this cheque and its
    // spending leave the new year.
    f.spentBefore = ledger(db, "03/12/09", 16, T::ChequeReceipt, 0, 30, 5,
                           {{"Pass", Vocab::Pass::NotCleared}, {"DateVosol", "00/00/00"}});
    f.spendingBefore =
        ledger(db, "03/12/13", 15, T::ChequeSpent, 30, 0, 5, {{"KhCh", f.spentBefore}});
    SqlExec(db).run("update ParDar set KhCh = ? where Auto = ?", {f.spendingBefore, f.spentBefore});
    // A returned cheque. The new year is expected to have no row for it.
    f.returned =
        ledger(db, "03/12/09", 16, T::ChequeReceipt, 0, 45, 5, {{"Pass", Vocab::Pass::Returned}});

    // A settled sent load of 03/12/04 with one line before D and one after. The load and its
    // earlier line leave, while the later line is expected to stay with the seller.
    f.settledSent = sentLoad(db, "03/12/04", Vocab::TypeBar::Consignment, 900, 0);
    f.lineOfSettled = purchase(db, f.settledSent, "03/12/04", 600);
    f.laterLineOfSettled = purchase(db, f.settledSent, "04/01/04", 80);
    // An unsettled bought sent load. Whether it and its line travel depends on
    // keepUnsettledSentLoads.
    f.unsettledSent = sentLoad(db, "03/12/06", Vocab::TypeBar::Bought, 0, 0);
    f.lineOfUnsettled = purchase(db, f.unsettledSent, "03/12/06", 120);
    // A bought sent load with a net of 500, expected to leave the new year like a settled load.
    f.boughtSettled = sentLoad(db, "03/12/07", Vocab::TypeBar::Bought, 0, 500);
    // An item with no Bar load, tied by TagPar to the unsettled waybill. It is kept in the new
    // year only when that waybill travels.
    f.item = purchase(db, QVariant(), "03/12/10", 50, f.unsettledLoad);
    return f;
}

// Every row of the tables the creation touches, as text: equal dumps, equal years.
QString dump(const QSqlDatabase &db)
{
    // Rows are ordered by their first column and each value is rendered with toString and a
    // trailing bar. Two dumps are equal only when every listed table has the same rows in the same
    // key order with the same text. NULL and empty text both render as nothing.
    QString out;
    // Only these tables enter the comparison; rows of any other table are ignored.
    for (const char *table : {"Person", "Hesab", "Barnameh", "Mizan", "ParDar", "Bar", "Kharid"}) {
        QSqlQuery q = SqlExec(db).select(
            QStringLiteral("select * from %1 order by 1").arg(QLatin1String(table)));
        out += QLatin1String(table) + QLatin1Char('\n');
        while (q.next()) {
            for (int i = 0; i < q.record().count(); ++i)
                out += q.value(i).toString() + QLatin1Char('|');
            out += QLatin1Char('\n');
        }
    }
    return out;
}

// True only when exactly one row matches, so both zero rows and duplicate keys give false. The
// table and column names are spliced into the SQL text; only the value is bound.
bool exists(const QSqlDatabase &db, const QString &table, const QString &key, const QVariant &value)
{
    return SqlExec(db)
               .scalar(QStringLiteral("select count(*) from %1 where %2 = ?").arg(table, key),
                       {value})
               .toInt() == 1;
}

QVariant field(const QSqlDatabase &db, const QString &sql, const QVariantList &params = {})
{
    return SqlExec(db).scalar(sql, params);
}

// Carried persons and every account, with their balances.
QMap<QString, Money> balances(const QSqlDatabase &db)
{
    // Keys are "person N" and "account N", so comparing two maps checks the same set of persons
    // and accounts and the same Money for each. Persons of the Buyer, Owner and Other kinds above
    // code 12 are included, which leaves out expense person 14. A person absent from
    // PersonBalance::all gets a default-constructed entry through QMap::value.
    QMap<QString, Money> out;
    const auto persons = PersonBalance::all(db);
    QSqlQuery q = SqlExec(db).select(
        QStringLiteral("select NoPerson from Person where NoPerson > 12 and MoFo in (?, ?, ?)"),
        {Vocab::MoFo::Buyer, Vocab::MoFo::Owner, Vocab::MoFo::Other});
    while (q.next())
        out.insert(QStringLiteral("person %1").arg(q.value(0).toInt()),
                   persons.value(q.value(0).toInt()).balance());
    // Every Hesab row is listed and looked up by HesabNo; an account missing from
    // AccountBalance::all gives a default Money.
    const auto accounts = AccountBalance::all(db);
    QSqlQuery h = SqlExec(db).select(QStringLiteral("select HesabNo from Hesab"));
    while (h.next())
        out.insert(QStringLiteral("account %1").arg(h.value(0).toInt()),
                   accounts.value(h.value(0).toInt()));
    return out;
}

// A connection of the test's own to a year, closed when it goes.
class Look
{
public:
    // Each Look opens under a fresh UUID-based connection name. Several can therefore be open at
    // once, to the same year or to different ones, as the tests do with the closing and the new
    // year.
    explicit Look(const ConnectionString &cs)
        : m_name(QStringLiteral("look-") + QUuid::createUuid().toString())
    {
        m_db = YearDatabase::open(cs, m_name);
    }
    ~Look()
    {
        // The handle held here is released before YearDatabase::close, so no copy of the named
        // connection is still alive when it is closed.
        m_db = QSqlDatabase();
        YearDatabase::close(m_name);
    }
    QSqlDatabase db() const { return m_db; }

private:
    QString m_name;
    QSqlDatabase m_db;
};

QStringList leftovers(const TestYear &year)
{
    // Lists names of half-built years. On PostgreSQL these are server databases whose names
    // contain "creating"; on SQLite they are files in the year folder matching *.creating*. The
    // tests require this list to be empty after both success and failure.
    if (TestEngine::isPostgres())
        return YearDatabase::listServerDatabases(year.connection()).filter("creating");
    return QDir(year.folder()).entryList({"*.creating*"}, QDir::Files);
}

// This program started again as a desk of its own: it writes one person into the year file
// and tells by its exit status whether the year took it. SQLite's locks are the process's, so
// only another process shows whether the year end keeps the year to itself.
const char kWriterVariable[] = "YEAR_CREATION_WRITER";
// Exit status of a writer process whose insert succeeded. Any other status, or an abnormal exit,
// counts as refused in anotherDeskWrites.
constexpr int kWritten = 0;
constexpr int kRefused = 3;

// Runs only in the relaunched process. It opens the year file under its own connection with a busy
// timeout of zero, so a lock held by the year end fails at once instead of waiting. It then tries
// one Person insert.
int writeOnce(const QString &file, int code)
{
    // Starts as refused, so a failed open and a failed insert both report kRefused.
    int status = kRefused;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "writer");
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        QSqlQuery q(db);
        if (db.open() &&
            q.exec(QStringLiteral("insert into Person (NoPerson, NameFamily) values (%1, "
                                  "'writer')")
                       .arg(code)))
            status = kWritten;
        // The query is finished and the database closed inside the block, so both handles are gone
        // before removeDatabase drops the connection.
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase("writer");
    return status;
}

// One write from another desk while the year end runs: true when the year took it.
bool anotherDeskWrites(const TestYear &year, int code)
{
    // On PostgreSQL a second named connection in this process stands for the other desk. The inner
    // block lets its handle go before the connection is closed.
    if (TestEngine::isPostgres()) {
        const QString name = QStringLiteral("desk-%1").arg(code);
        bool written = false;
        {
            QSqlDatabase db = YearDatabase::open(year.connection(), name);
            written = db.isOpen() &&
                      SqlExec(db).runQuiet("insert into Person (NoPerson, NameFamily) values "
                                           "(?, 'writer')",
                                           {code});
        }
        YearDatabase::close(name);
        return written;
    }
    // On SQLite this executable is started again with the file and the code joined by '|' in its
    // environment. main then runs writeOnce instead of the tests. Waiting without a limit makes
    // each try finish before the creation moves to its next step.
    QProcess desk;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kWriterVariable, year.file() + QLatin1Char('|') + QString::number(code));
    desk.setProcessEnvironment(env);
    desk.start(QCoreApplication::applicationFilePath(), {});
    desk.waitForFinished(-1);
    // For example, the first try passes code 901 and counts as admitted only if the child exits
    // normally with status 0.
    return desk.exitStatus() == QProcess::NormalExit && desk.exitCode() == kWritten;
}

// Hashes the whole file with SHA-256. A file that cannot be opened gives a seven-byte marker,
// which can never equal a 32-byte hash, so a removed file always compares unequal.
QByteArray hashOf(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("missing");
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Writes the bytes in place at the offset without truncating. The QVERIFY macros return from this
// helper only, so a failure is recorded but the calling test goes on.
void overwrite(const QString &file, qint64 at, const QByteArray &bytes)
{
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.seek(at));
    QCOMPARE(f.write(bytes), qint64(bytes.size()));
}

// The settings name the test's year, as the fiscal-year tool's own would.
void pointSettingsAt(const TestYear &year, const QString &active)
{
    // Stores the active year's connection string, name and folder in the ConfigDB registry and
    // syncs, so YearTool and YearCreation find the test's year through the settings.
    Registry config(Registry::Key::ConfigDB);
    config.setValue(ConfigDB::ConnectionString, year.connection().withDatabase(active).toString());
    config.setValue(ConfigDB::DbName, active);
    config.setValue(ConfigDB::DataBasePath, year.folder());
    config.sync();
}

} // namespace

// Qt Test runs the private slots in declaration order. Each _data slot feeds rows to the test of
// the same name, and cleanup runs after every test function and every data row.
class TestYearCreation : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void carriesEachStage_data();
    void carriesEachStage();
    void refuses_data();
    void refuses();
    void refusedWhileAnotherProgramIsConnected();
    void failureLeavesEverything_data();
    void failureLeavesEverything();
    void failingStatementLeavesEverything();
    void anotherDeskCannotWriteMeanwhile();
    void badYearUntouchedAndRestorable_data();
    void badYearUntouchedAndRestorable();
    void lateOpeningRowsTravel();
    void dateAfterEveryRowIsAskedAbout();
    void missingYearIsNotBuiltAgain();

private:
    // The fixture in a fresh year, its connection closed so the creation has it alone.
    void prepare(TestYear &year, Fixture *fixture = nullptr);
};

void TestYearCreation::cleanup()
{
    // On PostgreSQL, drops every server database named like a carried year or a half-built one
    // after each test. The next test then again sees Ridedu_01 as the next name and finds no
    // leftovers. Nothing is done here for SQLite.
    if (TestEngine::isPostgres()) {
        for (const QString &name : YearDatabase::listServerDatabases(TestEngine::server())) {
            if (name.startsWith(QLatin1String("Ridedu_")) ||
                name.startsWith(QLatin1String("creating")))
                YearDatabase::dropPostgresYear(TestEngine::server(), name);
        }
    }
}

void TestYearCreation::prepare(TestYear &year, Fixture *fixture)
{
    // QVERIFY2 returns only from prepare, so a caller continues even when the year is invalid.
    QVERIFY2(year.isValid(), qPrintable(year.error()));
    const Fixture f = fill(year.db());
    if (fixture)
        *fixture = f;
    // The named connection is closed but not removed. Otherwise the creation would find the year
    // open elsewhere and refuse, as refusedWhileAnotherProgramIsConnected shows.
    QSqlDatabase::database(year.connectionName(), false).close();
}

void TestYearCreation::carriesEachStage_data()
{
    QTest::addColumn<bool>("keepLoads");
    QTest::addColumn<bool>("keepSentLoads");
    // Both options are set together in each row.
    QTest::newRow("unsettled travel") << true << true;
    QTest::newRow("nothing travels") << false << false;
}

void TestYearCreation::carriesEachStage()
{
    QFETCH(bool, keepLoads);
    QFETCH(bool, keepSentLoads);
    TestYear year;
    Fixture f;
    prepare(year, &f);
    QMap<QString, Money> before;
    {
        Look old(year.connection());
        before = balances(old.db());
    }
    QStringList captions;
    YearCreation creation(year.connection());
    // With only the test's year present, the next name is Ridedu_01.
    QCOMPARE(creation.nextName(), QStringLiteral("Ridedu_01"));
    YearCreation::Options options;
    options.date = D;
    options.keepUnsettledLoads = keepLoads;
    options.keepUnsettledSentLoads = keepSentLoads;
    // The progress callback adds a caption only when it differs from the last one. Repeated
    // reports of one stage therefore collapse, and captions holds the stage order.
    const auto r = creation.run(options, [&](const QString &caption, int) {
        if (captions.isEmpty() || captions.last() != caption)
            captions << caption;
    });
    QVERIFY2(r.ok(), qPrintable(r.message + " " + r.detail));
    QVERIFY(r.message.startsWith(QStringLiteral(".اطلاعات به سال مالي جديد انتقال يافت")));
    QCOMPARE(captions.first(), YearCreation::caption(Stage::Name));
    QVERIFY(captions.contains(YearCreation::caption(Stage::SentLoads)));

    // The new year is listed after the old one, and both the settings' DbName and connection
    // string now name it.
    QCOMPARE(YearDatabase::listYears(year.connection()),
             QStringList({year.name(), QStringLiteral("Ridedu_01")}));
    Registry config(Registry::Key::ConfigDB);
    QCOMPARE(config.text(ConfigDB::DbName), QStringLiteral("Ridedu_01"));
    QCOMPARE(ConnectionString::parse(config.text(ConfigDB::ConnectionString)).databaseName(),
             QStringLiteral("Ridedu_01"));
    QVERIFY(leftovers(year).isEmpty());

    // The unsettled loads up to D that travelled are said and filed; the bought one credited
    // its seller in the closing year, whose balance at D there it changes by leaving.
    QList<qint64> travelled;
    for (const TravelledLoads::Load &l : r.travelled.loads)
        travelled << l.id;
    // The expected order is the unsettled waybill, the bought unsold waybill, then the unsettled
    // sent load.
    if (keepLoads) {
        QCOMPARE(travelled, QList<qint64>({f.unsettledLoad.toLongLong(),
                                           f.boughtUnsold.toLongLong(),
                                           f.unsettledSent.toLongLong()}));
        QCOMPARE(r.travelled.owners.size(), 1);
        QCOMPARE(r.travelled.owners.first().code, 17);
        // Owner 17 was credited boughtUnsold's net price of 800 in the closing year. Its leaving
        // changes his balance at D there by exactly that amount.
        QCOMPARE(r.travelled.owners.first().after - r.travelled.owners.first().before,
                 Money::fromRials(800));
        QVERIFY(r.message.contains(r.travelled.summary().first()));
        QVERIFY(r.message.endsWith(r.historyFile));
        QFile history(r.historyFile);
        QVERIFY2(history.open(QIODevice::ReadOnly), qPrintable(r.historyFile));
        const QString filed = QString::fromUtf8(history.readAll());
        // Each travelled load is filed in the history file as a kind,id,number line, and the owner
        // appears there with his code and name.
        for (const TravelledLoads::Load &l : r.travelled.loads)
            QVERIFY(filed.contains(QStringLiteral("%1,%2,%3").arg(l.kind).arg(l.id).arg(l.number)));
        QVERIFY(filed.contains(QStringLiteral("17,غيره د,")));
    } else {
        QVERIFY(r.travelled.isEmpty());
        QCOMPARE(r.message, QStringLiteral(".اطلاعات به سال مالي جديد انتقال يافت"));
    }

    Look fresh(r.newYear);
    const QSqlDatabase n = fresh.db();
    QVERIFY(n.isOpen());
    // For every carried person and every account, the new year's balance equals the closing year's
    // balance before the run.
    QCOMPARE(balances(n), before);

    // The buyer's 1500 at D, an opening row dated the day before D, with his whole name.
    const QVariant tag = field(n, "select TagPar from Person where NoPerson = 13");
    QSqlQuery o = SqlExec(n).select("select Bed, Bes, Datec, TypePar, NamePerson, Comment, IdPage, "
                                    "HesabNo from ParDar where Auto = ?",
                                    {tag});
    QVERIFY(o.next());
    QCOMPARE(Money::fromVariant(o.value(0)), Money::fromRials(1500));
    QCOMPARE(Money::fromVariant(o.value(1)), Money());
    QCOMPARE(o.value(2).toString(), QStringLiteral("03/12/19"));
    QCOMPARE(o.value(3).toString(), T::PersonOpening);
    QCOMPARE(o.value(4).toString(), QStringLiteral("خريدار الف"));
    // The expected Comment embeds D itself.
    QCOMPARE(o.value(5).toString(), QStringLiteral("مانده قبل از 03/12/20از سال مالي قبل"));
    QCOMPARE(o.value(6).toInt(), -1);
    QCOMPARE(o.value(7).toInt(), 1);
    // FirstCostBed carries the same 1500 as the opening row's Bed.
    QCOMPARE(Money::fromVariant(field(n, "select FirstCostBed from Person where NoPerson = 13")),
             Money::fromRials(1500));
    // The expense heading starts at zero; its former opening row is gone.
    QCOMPARE(field(n, "select count(*) from ParDar where NoPerson = 14").toInt(), 1);
    QCOMPARE(Money::fromVariant(field(
                 n, "select coalesce(Bed,0) + coalesce(Bes,0) from ParDar where NoPerson = 14")),
             Money());

    // Waybills: the settled one leaves, its new-year sale goes to a holder of earlier loads.
    QVERIFY(!exists(n, "Barnameh", "IdKamiun", f.settledLoad));
    QVERIFY(!exists(n, "Mizan", "Auto", f.oldSale));
    // The sale of 04/01/05 on the settled load must still belong to a waybill. It is moved under a
    // holder waybill dated D, with owner code 10 and the consignment kind.
    const QVariant holder =
        field(n, "select IdKamiun from Mizan where Auto = ?", {f.newSaleOfOldLoad});
    QSqlQuery h = SqlExec(n).select("select CodeSaheb, NameSaheb, TypeKAla, DateR, TypeBar, "
                                    "Comment from Barnameh where IdKamiun = ?",
                                    {holder});
    QVERIFY(h.next());
    QCOMPARE(h.value(0).toInt(), 10);
    QCOMPARE(h.value(1).toString(), QStringLiteral("شخص اول دوره"));
    QCOMPARE(h.value(2).toString(), QStringLiteral("بارهاي قبلي"));
    QCOMPARE(h.value(3).toString(), D);
    QCOMPARE(h.value(4).toString(), Vocab::TypeBar::Consignment);
    QCOMPARE(h.value(5).toString(), QStringLiteral("بار هاي از قبل"));
    QVERIFY(exists(n, "Barnameh", "IdKamiun", f.newLoad));
    QCOMPARE(exists(n, "Barnameh", "IdKamiun", f.unsettledLoad), keepLoads);
    QCOMPARE(exists(n, "Barnameh", "IdKamiun", f.boughtUnsold), keepLoads);
    // A sale of a travelling load stays, with its buyer set to 10 and its Comment replaced.
    if (keepLoads) {
        QCOMPARE(field(n, "select NoBazar from Mizan where Auto = ?", {f.saleOfTravelling}).toInt(),
                 10);
        QCOMPARE(
            field(n, "select Comment from Mizan where Auto = ?", {f.saleOfTravelling}).toString(),
            QStringLiteral("دوره قبلي"));
        QVERIFY(exists(n, "Kharid", "Auto", f.item)); // the travelling load keeps its items
    } else {
        QVERIFY(!exists(n, "Mizan", "Auto", f.saleOfTravelling));
        QVERIFY(!exists(n, "Kharid", "Auto", f.item));
    }

    // Cheques: the open one moves to person 10 with its holder's name; the cleared one goes.
    QSqlQuery c = SqlExec(n).select(
        "select NoPerson, NamePerson, Comment from ParDar where Auto = ?", {f.openCheque});
    QVERIFY(c.next());
    QCOMPARE(c.value(0).toInt(), 10);
    QCOMPARE(c.value(1).toString(), QStringLiteral("شخص اول دوره"));
    QCOMPARE(c.value(2).toString(), QStringLiteral("چك نام 16"));
    QVERIFY(!exists(n, "ParDar", "Auto", f.clearedCheque));
    // clearedAfterD was collected after D, so it stays; clearedCheque was collected before D, so
    // it goes, and so does the expense.
    QVERIFY(exists(n, "ParDar", "Auto", f.clearedAfterD));
    QVERIFY(!exists(n, "ParDar", "Auto", f.expense));
    // inBoxBlank has an empty collection date and spentLater has 00/00/00. Both were in the box at
    // D, so both move to person 10.
    for (const QVariant &cheque : {f.inBoxBlank, f.spentLater})
        QCOMPARE(field(n, "select NoPerson from ParDar where Auto = ?", {cheque}).toInt(), 10);
    // The spending after D still points at spentLater, so the cheque keeps its key in the new
    // year.
    QCOMPARE(field(n, "select KhCh from ParDar where Auto = ?", {f.spending}), f.spentLater);
    // The cheque spent before D, its spending and the returned cheque all leave.
    for (const QVariant &gone : {f.spentBefore, f.spendingBefore, f.returned})
        QVERIFY(!exists(n, "ParDar", "Auto", gone));
    QVERIFY(exists(n, "ParDar", "Auto", f.laterReceipt));

    // Sent loads: settled ones leave with their lines up to D; later lines stay with the seller.
    QVERIFY(!exists(n, "Bar", "IdKamiun", f.settledSent));
    QVERIFY(!exists(n, "Bar", "IdKamiun", f.boughtSettled));
    QVERIFY(!exists(n, "Kharid", "Auto", f.lineOfSettled));
    QVERIFY(exists(n, "Kharid", "Auto", f.laterLineOfSettled));
    QCOMPARE(exists(n, "Bar", "IdKamiun", f.unsettledSent), keepSentLoads);
    // When the unsettled sent load travels, its line's NoBazar becomes 10.
    if (keepSentLoads)
        QCOMPARE(field(n, "select NoBazar from Kharid where Auto = ?", {f.lineOfUnsettled}).toInt(),
                 10);

    // The closing year keeps what is dated up to D and gives up what travelled.
    Look closing(year.connection());
    const QSqlDatabase old = closing.db();
    QVERIFY(old.isOpen());
    // The closing year keeps no row dated after D. Text comparison is enough, since all dates
    // share one format.
    QCOMPARE(field(old, "select count(*) from Mizan where DateR > ?", {D}).toInt(), 0);
    QCOMPARE(field(old, "select count(*) from ParDar where Datec > ?", {D}).toInt(), 0);
    QCOMPARE(field(old, "select count(*) from Kharid where DateR > ?", {D}).toInt(), 0);
    QVERIFY(exists(old, "Barnameh", "IdKamiun", f.settledLoad));
    QVERIFY(exists(old, "Mizan", "Auto", f.oldSale));
    QVERIFY(!exists(old, "Barnameh", "IdKamiun", f.newLoad));
    // The unsettled waybill stays in the closing year only when it does not travel.
    QCOMPARE(exists(old, "Barnameh", "IdKamiun", f.unsettledLoad), !keepLoads);
    QVERIFY(exists(old, "ParDar", "Auto", f.clearedCheque));
    QVERIFY(exists(old, "Bar", "IdKamiun", f.settledSent));
}

void TestYearCreation::refuses_data()
{
    // Each row holds a date, SQL that spoils the fixture (or "name" to plant a clashing year
    // file), and the exact refusal message. An empty message accepts any non-empty one.
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("spoil");
    QTest::addColumn<QString>("message");
    // The blank date mask and month 13 are both invalid dates, so no spoil is needed.
    QTest::newRow("empty date") << "  /  /  "
                                << ""
                                << "";
    QTest::newRow("month 13") << "03/13/01"
                              << ""
                              << "";
    // TagPar 0 breaks the opening-row link of persons 14 and 16; the message lists both codes.
    QTest::newRow("person without opening row")
        << D << "update Person set TagPar = 0 where NoPerson in (14, 16)"
        << "لطفا ابتدا اطلاعات افراد با كد هاي , 14 , 16 را ويرايش كنيد";
    QTest::newRow("account without opening row")
        << D << "update Hesab set TagPar = null where HesabNo = 6"
        << "لطفا ابتدا اطلاعات حساب ها  با كد هاي , 6 را ويرايش كنيد.";
    QTest::newRow("name taken") << D << "name"
                                << "نام سال مالي تكراري است";
}

void TestYearCreation::refuses()
{
    QFETCH(QString, date);
    QFETCH(QString, spoil);
    QFETCH(QString, message);
    TestYear year;
    QVERIFY(year.isValid());
    fill(year.db());
    QString dataPath;
    if (spoil == QLatin1String("name")) {
        // On a server every database is in the year list, so only another folder can hold it.
        SQLITE_ONLY_CASE();
        // A Ridedu_01.sqlite in another data folder makes the next name taken there. Opening the
        // file for writing creates it empty.
        dataPath = year.folder() + QStringLiteral("/elsewhere");
        QVERIFY(QDir().mkpath(dataPath));
        QFile taken(dataPath + QStringLiteral("/Ridedu_01.sqlite"));
        QVERIFY(taken.open(QIODevice::WriteOnly));
    } else if (!spoil.isEmpty())
        QVERIFY(SqlExec(year.db()).run(spoil));
    // The dump is taken while the connection is still open and compared with a fresh Look
    // afterwards, so any row changed by the refused run would show.
    const QString state = dump(year.db());
    QSqlDatabase::database(year.connectionName(), false).close();
    const QStringList years = YearDatabase::listYears(year.connection());

    YearCreation creation(year.connection());
    YearCreation::Options options;
    options.date = date;
    options.dataPath = dataPath;
    const auto r = creation.run(options);
    QCOMPARE(r.outcome, YearCreation::Outcome::Refused);
    if (!message.isEmpty())
        QCOMPARE(r.message, message);
    else
        QVERIFY(!r.message.isEmpty());
    QCOMPARE(YearDatabase::listYears(year.connection()), years);
    Look old(year.connection());
    QCOMPARE(dump(old.db()), state);
    // No DbName must appear in the settings, so a refused run writes nothing there.
    QVERIFY(!Registry(Registry::Key::ConfigDB).contains(ConfigDB::DbName));
}

void TestYearCreation::refusedWhileAnotherProgramIsConnected()
{
    // Unlike prepare, the test keeps its own connection open. The creation must see it as another
    // program and refuse, leaving the year list and the rows unchanged and the connection still
    // writable.
    TestYear year;
    QVERIFY(year.isValid());
    fill(year.db());
    const QString state = dump(year.db()); // the test's connection stays open: another desk
    YearCreation creation(year.connection());
    YearCreation::Options options;
    options.date = D;
    const auto r = creation.run(options);
    QCOMPARE(r.outcome, YearCreation::Outcome::Refused);
    QVERIFY2(r.message.contains(QStringLiteral("در برنامه ديگري باز است")), qPrintable(r.message));
    QCOMPARE(YearDatabase::listYears(year.connection()), QStringList{year.name()});
    QCOMPARE(dump(year.db()), state);
    // The desk goes on working in its year.
    QVERIFY(SqlExec(year.db()).run("update Person set Tel = '1' where NoPerson = 13"));
}

void TestYearCreation::failureLeavesEverything_data()
{
    QTest::addColumn<int>("stage");
    // Adds one row per stage from Name to Settings, named by its caption, by casting each integer
    // between them to Stage.
    for (int s = int(Stage::Name); s <= int(Stage::Settings); ++s)
        QTest::addRow("%s", qPrintable(YearCreation::caption(Stage(s)))) << s;
}

// The settings name the test's year before the run, and failAfter stops the creation after the
// given stage. For every stage, including Settings, the year list, leftovers, DbName and a full
// dump must all match the state before the run.
void TestYearCreation::failureLeavesEverything()
{
    QFETCH(int, stage);
    TestYear year;
    prepare(year);
    QString state;
    {
        Look old(year.connection());
        state = dump(old.db());
    }
    Registry(Registry::Key::ConfigDB).setValue(ConfigDB::DbName, year.name());
    YearCreation creation(year.connection());
    YearCreation::Options options;
    options.date = D;
    options.failAfter = Stage(stage);
    const auto r = creation.run(options);
    QCOMPARE(r.outcome, YearCreation::Outcome::Failed);
    QVERIFY(r.stage.has_value());
    QCOMPARE(int(*r.stage), stage);
    QVERIFY(r.message.startsWith(YearCreation::failedMessage()));
    QVERIFY(r.message.contains(YearCreation::caption(Stage(stage))));

    QCOMPARE(YearDatabase::listYears(year.connection()), QStringList{year.name()});
    QVERIFY(leftovers(year).isEmpty());
    QCOMPARE(Registry(Registry::Key::ConfigDB).text(ConfigDB::DbName), year.name());
    Look old(year.connection());
    QVERIFY(old.db().isOpen()); // the year is free again
    QCOMPARE(dump(old.db()), state);
}

// Makes the carry-over of earlier loads fail on a single statement and checks that nothing of the
// run remains.
void TestYearCreation::failingStatementLeavesEverything()
{
    TestYear year;
    QVERIFY(year.isValid());
    fill(year.db());
    // The table the carry-over writes the holder of earlier loads into refuses it.
    const QString holder = QStringLiteral("new.TypeKAla = 'بارهاي قبلي'");
    // The refusing rule is added after fill, so it applies only to later inserts. It rejects only
    // rows whose TypeKAla is the holder's text, and the creation must report that as a failure of
    // Stage::EarlierLoads.
    if (TestEngine::isPostgres())
        QVERIFY(TestEngine::refuseInserts(year.db(), QStringLiteral("Barnameh"), holder));
    else
        QVERIFY(SqlExec(year.db()).run(
            QStringLiteral("create trigger refuse_Barnameh before insert on Barnameh when %1 "
                           "begin select raise(abort, 'refused'); end")
                .arg(holder)));
    const QString state = dump(year.db());
    QSqlDatabase::database(year.connectionName(), false).close();
    YearCreation creation(year.connection());
    YearCreation::Options options;
    options.date = D;
    const auto r = creation.run(options);
    QCOMPARE(r.outcome, YearCreation::Outcome::Failed);
    QCOMPARE(*r.stage, Stage::EarlierLoads);
    QVERIFY(r.message.contains(YearCreation::caption(Stage::EarlierLoads)));
    QCOMPARE(YearDatabase::listYears(year.connection()), QStringList{year.name()});
    QVERIFY(leftovers(year).isEmpty());
    Look old(year.connection());
    QCOMPARE(dump(old.db()), state);
}

void TestYearCreation::anotherDeskCannotWriteMeanwhile()
{
    TestYear year;
    Fixture f;
    prepare(year, &f);
    QString state;
    {
        Look old(year.connection());
        state = dump(old.db());
    }
    // Another desk tries to save at every step, from the moment the year is taken until it is
    // given back: every save is refused, and none is found in either year afterwards.
    int tries = 0, admitted = 0;
    YearCreation creation(year.connection());
    YearCreation::Options options;
    options.date = D;
    // Reports at 1% or below and at 100% are skipped. Every other report tries one write with a
    // fresh code: 901, 902, and so on.
    const auto r = creation.run(options, [&](const QString &, int percent) {
        if (percent <= 1 || percent >= 100)
            return;
        ++tries;
        if (anotherDeskWrites(year, 900 + tries))
            ++admitted;
    });
    QVERIFY2(r.ok(), qPrintable(r.message + " " + r.detail));
    // At least ten tries show that the writes were attempted across many steps of the run.
    QVERIFY(tries >= 10);
    QCOMPARE(admitted, 0);
    {
        Look old(year.connection());
        if (!TestEngine::isPostgres())
            QCOMPARE(field(old.db(), "PRAGMA integrity_check").toString(), QStringLiteral("ok"));
        // No 'writer' row is in the closing year, and none in the new one either.
        QCOMPARE(field(old.db(), "select count(*) from Person where NameFamily = 'writer'").toInt(),
                 0);
        QVERIFY(exists(old.db(), "Barnameh", "IdKamiun", f.settledLoad));
        Look fresh(r.newYear);
        QCOMPARE(
            field(fresh.db(), "select count(*) from Person where NameFamily = 'writer'").toInt(), 0);
    }
    // The desk that was refused saves again once the year end is over.
    QVERIFY(anotherDeskWrites(year, 999));
}

void TestYearCreation::badYearUntouchedAndRestorable_data()
{
    // Each row names one way to spoil the SQLite year file before the run.
    QTest::addColumn<QString>("spoil");
    QTest::newRow("empty") << "empty";
    QTest::newRow("truncated") << "truncated";
    QTest::newRow("random bytes") << "random";
    QTest::newRow("text") << "text";
    QTest::newRow("database of another program") << "foreign";
    QTest::newRow("corrupt index page") << "index";
}

void TestYearCreation::badYearUntouchedAndRestorable()
{
    // SQLite only. The test backs up the good year and spoils its file. The creation must then
    // fail with the file byte for byte unchanged and no new file beside it. Finally the year is
    // restored from the backup.
    SQLITE_ONLY_CASE();
    QFETCH(QString, spoil);
    TestYear year;
    prepare(year);
    // The settings point at the year so that YearTool::backup and restore find it by name.
    pointSettingsAt(year, year.name());
    const QString backup = QDir(year.folder()).filePath("good.Bak");
    QVERIFY(YearTool::backup(year.name(), backup).ok);
    const QString file = year.file();
    const qint64 size = QFileInfo(file).size();
    if (spoil == "empty") {
        QVERIFY(QFile::resize(file, 0));
    } else if (spoil == "truncated") {
        QVERIFY(QFile::resize(file, size / 2));
    } else if (spoil == "random") {
        // Noise of the same size as the file replaces every byte.
        QByteArray noise(int(size), Qt::Uninitialized);
        for (char &c : noise)
            c = char(QRandomGenerator::global()->bounded(256));
        overwrite(file, 0, noise);
    } else if (spoil == "text") {
        QVERIFY(QFile::resize(file, 0));
        overwrite(file, 0, "a letter to the booth, not a year\n");
    } else if (spoil == "foreign") {
        // The file is replaced by a valid SQLite database with an unrelated table.
        QVERIFY(QFile::remove(file));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "foreign");
            db.setDatabaseName(file);
            QVERIFY(db.open());
            QVERIFY(QSqlQuery(db).exec("create table notes (t text)"));
            db.close();
        }
        QSqlDatabase::removeDatabase("foreign");
    } else {
        // An index's page made unreadable: the tables read, the index is malformed.
        int page = 0;
        {
            Look look(year.connection());
            // The lowest root page of a ParDar index is read while the file is still sound. It
            // must lie beyond page 1, which holds sqlite_master.
            page = field(look.db(), "select rootpage from sqlite_master where type = 'index' and "
                                    "tbl_name = 'ParDar' order by rootpage limit 1")
                       .toInt();
        }
        QVERIFY(page > 1);
        // Pages are taken as 4096 bytes numbered from 1, so a root page of 5 is overwritten from
        // byte 16384 with one full page.
        overwrite(file, qint64(page - 1) * 4096, QByteArray(4096, char(0xfe)));
    }
    // The hash and the folder listing are taken after spoiling, so they describe the bad file the
    // run must leave alone.
    const QByteArray before = hashOf(file);
    const QStringList beside = QDir(year.folder()).entryList(QDir::Files);

    YearCreation creation(year.connection());
    YearCreation::Options options;
    options.date = D;
    const auto r = creation.run(options);
    QVERIFY(!r.ok());
    QVERIFY(!r.message.isEmpty());
    QCOMPARE(hashOf(file), before);
    // Nothing waits to be written into it either: a reader of a year in write-ahead mode may
    // leave an empty log and its shared-memory index, never a page of the year.
    QStringList now = QDir(year.folder()).entryList(QDir::Files);
    // A -shm file is ignored, and a -wal file is allowed only if it is empty.
    now.removeAll(QFileInfo(file).fileName() + "-shm");
    if (now.removeAll(QFileInfo(file).fileName() + "-wal"))
        QCOMPARE(QFileInfo(file + "-wal").size(), 0);
    QVERIFY2(now == beside, qPrintable(now.join(' ')));

    // Restored over from its backup; the bad bytes are kept beside it as they were.
    const YearTool::Outcome o = YearTool::restore(year.name(), backup);
    QVERIFY2(o.ok, qPrintable(o.message + " " + o.detail));
    QCOMPARE(YearDatabase::checkSqliteYear(file), DbFaults::Kind::None);
    // Exactly one file named <year>-before-restore-*.Bak must exist, holding the spoiled bytes
    // unchanged.
    const QStringList kept =
        QDir(year.folder()).entryList({year.name() + "-before-restore-*.Bak"}, QDir::Files);
    QCOMPARE(kept.size(), 1);
    QCOMPARE(hashOf(QDir(year.folder()).filePath(kept.first())), before);
    Look restored(year.connection());
    // The restored year reads again and holds person 13.
    QCOMPARE(field(restored.db(), "select count(*) from Person where NoPerson = 13").toInt(), 1);
}

void TestYearCreation::lateOpeningRowsTravel()
{
    TestYear year;
    prepare(year);
    // A buyer created a few days into the new year with an opening balance, and one created
    // then whose opening row was never written.
    {
        Look look(year.connection());
        // Person 18's opening row is moved to 04/01/03, after D, with Bed 500, and a receipt of
        // 120 follows. Person 19 gets no opening row, so the first run refuses and names only 19.
        person(look.db(), 18, QStringLiteral("خريدار تازه"), Vocab::MoFo::Buyer);
        QVERIFY(SqlExec(look.db()).run("update ParDar set Datec = '04/01/03', Bed = 500 "
                                       "where NoPerson = 18"));
        ledger(look.db(), "04/01/04", 18, T::CashReceipt, 0, 120, 5);
        insert(look.db(), "Person",
               {{"NoPerson", 19}, {"NameFamily", "بي رديف"}, {"MoFo", Vocab::MoFo::Owner}});
    }
    YearCreation creation(year.connection());
    YearCreation::Options options;
    options.date = D;
    QCOMPARE(creation.run(options).message,
             QStringLiteral("لطفا ابتدا اطلاعات افراد با كد هاي , 19 را ويرايش كنيد"));

    // Saved in the persons window now, his opening row is dated in the new year too.
    QMap<QString, Money> before;
    QVariant opening18, opening19;
    {
        Look look(year.connection());
        // Person 19's opening row, a credit of 75 dated 04/01/05, is linked through TagPar.
        opening19 = ledger(look.db(), "04/01/05", 19, T::PersonOpening, 0, 75, 1,
                           {{"IdPage", -1}});
        QVERIFY(SqlExec(look.db()).run("update Person set TagPar = ? where NoPerson = 19",
                                       {opening19}));
        opening18 = field(look.db(), "select TagPar from Person where NoPerson = 18");
        before = balances(look.db());
    }
    // The same YearCreation object runs again once the refusal has been dealt with.
    const auto r = creation.run(options);
    QVERIFY2(r.ok(), qPrintable(r.message + " " + r.detail));
    Look fresh(r.newYear);
    QCOMPARE(balances(fresh.db()), before);
    // For each person, the new year must link the same opening row, dated after D, with the same
    // amounts. It must be the person's only opening row, and FirstCostBed must equal its Bed: 500
    // for 18 and 0 for 19.
    for (const auto &[code, opening, bed, bes] :
         {std::tuple{18, opening18, 500, 0}, std::tuple{19, opening19, 0, 75}}) {
        QCOMPARE(field(fresh.db(), "select TagPar from Person where NoPerson = ?", {code}),
                 opening);
        QSqlQuery o = SqlExec(fresh.db()).select(
            "select Datec, Bed, Bes, TypePar from ParDar where Auto = ?", {opening});
        QVERIFY(o.next());
        QVERIFY(o.value(0).toString() > D);
        QCOMPARE(Money::fromVariant(o.value(1)), Money::fromRials(bed));
        QCOMPARE(Money::fromVariant(o.value(2)), Money::fromRials(bes));
        QCOMPARE(o.value(3).toString(), T::PersonOpening);
        QCOMPARE(field(fresh.db(), "select count(*) from ParDar where NoPerson = ? and TypePar = ?",
                       {code, T::PersonOpening})
                     .toInt(),
                 1);
        QCOMPARE(Money::fromVariant(
                     field(fresh.db(), "select FirstCostBed from Person where NoPerson = ?", {code})),
                 Money::fromRials(bed));
    }
}

void TestYearCreation::dateAfterEveryRowIsAskedAbout()
{
    TestYear year;
    Fixture f;
    prepare(year, &f);
    YearCreation creation(year.connection());
    // afterLastRowQuestion returns an empty question for D and for the last row's own date. A
    // later date gets a question naming that row's key and date.
    QCOMPARE(creation.afterLastRowQuestion(D), QString());
    QCOMPARE(creation.afterLastRowQuestion("04/01/07"), QString()); // the last row's own day
    // The last dated row is the payment with the spent cheque, on 04/01/07; a collection date
    // after it is no row of its own.
    const QString question = creation.afterLastRowQuestion("06/05/01");
    QVERIFY2(question.contains(QStringLiteral("رديف دريافت و پرداخت شماره %1 به تاريخ 04/01/07")
                                   .arg(f.spending.toLongLong())),
             qPrintable(question));
    QVERIFY(question.contains("06/05/01"));
}

void TestYearCreation::missingYearIsNotBuiltAgain()
{
    TestYear year;
    QVERIFY(year.isValid());
    // The settings are pointed at an added Ridedu_01, whose database is then deleted.
    QVERIFY(year.addYear("Ridedu_01"));
    pointSettingsAt(year, "Ridedu_01");
    QSqlDatabase::database(year.connectionName(), false).close();
    if (TestEngine::isPostgres())
        QVERIFY(YearDatabase::dropPostgresYear(year.connection(), "Ridedu_01"));
    else
        QVERIFY(QFile::remove(YearDatabase::sqliteFile(year.folder(), "Ridedu_01")));
    YearCreation creation(year.connection());
    // The deleted year is no longer listed, so the next name is Ridedu_01 again.
    QCOMPARE(creation.nextName(), QStringLiteral("Ridedu_01"));
    YearCreation::Options options;
    options.date = D;
    const auto r = creation.run(options);
    // The creation refuses with missingYearMessage instead of building that year anew, and
    // YearTool::activate reports the same missing name.
    QCOMPARE(r.outcome, YearCreation::Outcome::Refused);
    QCOMPARE(r.message, YearCreation::missingYearMessage("Ridedu_01"));
    QCOMPARE(YearDatabase::listYears(year.connection()), QStringList{year.name()});
    QCOMPARE(YearTool::activate().missing, QStringLiteral("Ridedu_01"));
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // The writer variable is checked before any test, so a relaunched child only runs writeOnce
    // and exits with its status.
    const QString writer = qEnvironmentVariable(kWriterVariable);
    if (!writer.isEmpty())
        return writeOnce(writer.section(QLatin1Char('|'), 0, 0),
                         writer.section(QLatin1Char('|'), 1).toInt());
    TestYearCreation test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_yearcreation.moc"
