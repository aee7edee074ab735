#include "accountbalance.h"
#include "personbalance.h"
#include "registry.h"
#include "sqlexec.h"
#include "testengine.h"
#include "testyear.h"
#include "vocabulary.h"
#include "yearcreation.h"
#include "yeardatabase.h"

#include <QDir>
#include <QSqlRecord>
#include <QtTest>

namespace
{
namespace T = Vocab::TypePar;
using Stage = YearCreation::Stage;

const QString D = QStringLiteral("03/12/20");

QVariant insert(const QSqlDatabase &db, const QString &table, const QVariantMap &row)
{
    SqlExec sql(db);
    return sql.insert(table, row, true) ? sql.lastInsertId() : QVariant();
}

// A person as the persons window saves one: with its opening row linked.
void person(const QSqlDatabase &db, int code, const QString &name, const QString &kind)
{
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

QVariant ledger(const QSqlDatabase &db, const QString &date, int who, const QString &kind, int bed,
                int bes, int account, const QVariantMap &more = {})
{
    QVariantMap row{
        {"Datec", date},     {"NoPerson", who}, {"NamePerson", QStringLiteral("نام %1").arg(who)},
        {"TypePar", kind},   {"Bed", bed},      {"Bes", bes},
        {"HesabNo", account}};
    row.insert(more);
    return insert(db, QStringLiteral("ParDar"), row);
}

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

QVariant sale(const QSqlDatabase &db, const QVariant &load, const QString &date, int buyer,
              int cost)
{
    return insert(db, QStringLiteral("Mizan"),
                  {{"IdKamiun", load}, {"DateR", date}, {"NoBazar", buyer}, {"Cost", cost}});
}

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

QVariant purchase(const QSqlDatabase &db, const QVariant &load, const QString &date, int cost,
                  const QVariant &item = QVariant())
{
    return insert(
        db, QStringLiteral("Kharid"),
        {{"IdKamiun", load}, {"DateR", date}, {"NoBazar", 15}, {"Cost", cost}, {"TagPar", item}});
}

// The keys of the fixture's rows, for what the creation does with each.
struct Fixture {
    QVariant settledLoad, unsettledLoad, newLoad, boughtUnsold;
    QVariant oldSale, newSaleOfOldLoad, saleOfTravelling, newSale;
    QVariant openCheque, clearedCheque, clearedAfterD, laterReceipt, expense;
    QVariant inBoxBlank, spentLater, spending, spentBefore, spendingBefore, returned;
    QVariant settledSent, unsettledSent, boughtSettled;
    QVariant lineOfSettled, laterLineOfSettled, lineOfUnsettled, item;
};

Fixture fill(const QSqlDatabase &db)
{
    Fixture f;
    person(db, 13, QStringLiteral("  خريدار الف  "), Vocab::MoFo::Buyer);
    person(db, 14, QStringLiteral("هزينه برق"), Vocab::MoFo::Expense);
    person(db, 15, QStringLiteral("صاحب بار ب"), Vocab::MoFo::Owner);
    person(db, 16, QStringLiteral("خريدار ج"), Vocab::MoFo::Buyer);
    person(db, 17, QStringLiteral("غيره د"), Vocab::MoFo::Other);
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
    SqlExec(db).run("update Barnameh set TypeBar = ? where IdKamiun = ?",
                    {Vocab::TypeBar::Bought, f.boughtUnsold});
    f.newSale = sale(db, f.newLoad, "04/01/03", 13, 100);

    f.expense = ledger(db, "03/12/05", 14, T::ExpensePayment, 700, 0, 5);
    f.openCheque = ledger(db, "03/12/15", 16, T::ChequeReceipt, 0, 250, 5,
                          {{"Pass", Vocab::Pass::NotCleared}, {"Comment", "چك"}});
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
    f.spending = ledger(db, "04/01/07", 15, T::ChequeSpent, 90, 0, 5, {{"KhCh", f.spentLater}});
    SqlExec(db).run("update ParDar set KhCh = ? where Auto = ?", {f.spending, f.spentLater});
    f.spentBefore = ledger(db, "03/12/09", 16, T::ChequeReceipt, 0, 30, 5,
                           {{"Pass", Vocab::Pass::NotCleared}, {"DateVosol", "00/00/00"}});
    f.spendingBefore =
        ledger(db, "03/12/13", 15, T::ChequeSpent, 30, 0, 5, {{"KhCh", f.spentBefore}});
    SqlExec(db).run("update ParDar set KhCh = ? where Auto = ?", {f.spendingBefore, f.spentBefore});
    f.returned =
        ledger(db, "03/12/09", 16, T::ChequeReceipt, 0, 45, 5, {{"Pass", Vocab::Pass::Returned}});

    f.settledSent = sentLoad(db, "03/12/04", Vocab::TypeBar::Consignment, 900, 0);
    f.lineOfSettled = purchase(db, f.settledSent, "03/12/04", 600);
    f.laterLineOfSettled = purchase(db, f.settledSent, "04/01/04", 80);
    f.unsettledSent = sentLoad(db, "03/12/06", Vocab::TypeBar::Bought, 0, 0);
    f.lineOfUnsettled = purchase(db, f.unsettledSent, "03/12/06", 120);
    f.boughtSettled = sentLoad(db, "03/12/07", Vocab::TypeBar::Bought, 0, 500);
    f.item = purchase(db, QVariant(), "03/12/10", 50, f.unsettledLoad);
    return f;
}

// Every row of the tables the creation touches, as text: equal dumps, equal years.
QString dump(const QSqlDatabase &db)
{
    QString out;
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
    QMap<QString, Money> out;
    const auto persons = PersonBalance::all(db);
    QSqlQuery q = SqlExec(db).select(
        QStringLiteral("select NoPerson from Person where NoPerson > 12 and MoFo in (?, ?, ?)"),
        {Vocab::MoFo::Buyer, Vocab::MoFo::Owner, Vocab::MoFo::Other});
    while (q.next())
        out.insert(QStringLiteral("person %1").arg(q.value(0).toInt()),
                   persons.value(q.value(0).toInt()).balance());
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
    explicit Look(const ConnectionString &cs)
        : m_name(QStringLiteral("look-") + QUuid::createUuid().toString())
    {
        m_db = YearDatabase::open(cs, m_name);
    }
    ~Look()
    {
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
    if (TestEngine::isPostgres())
        return YearDatabase::listServerDatabases(year.connection()).filter("creating");
    return QDir(year.folder()).entryList({"*.creating*"}, QDir::Files);
}

} // namespace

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

private:
    // The fixture in a fresh year, its connection closed so the creation has it alone.
    void prepare(TestYear &year, Fixture *fixture = nullptr);
};

void TestYearCreation::cleanup()
{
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
    QVERIFY2(year.isValid(), qPrintable(year.error()));
    const Fixture f = fill(year.db());
    if (fixture)
        *fixture = f;
    QSqlDatabase::database(year.connectionName(), false).close();
}

void TestYearCreation::carriesEachStage_data()
{
    QTest::addColumn<bool>("keepLoads");
    QTest::addColumn<bool>("keepSentLoads");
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
    QCOMPARE(creation.nextName(), QStringLiteral("Ridedu_01"));
    YearCreation::Options options;
    options.date = D;
    options.keepUnsettledLoads = keepLoads;
    options.keepUnsettledSentLoads = keepSentLoads;
    const auto r = creation.run(options, [&](const QString &caption, int) {
        if (captions.isEmpty() || captions.last() != caption)
            captions << caption;
    });
    QVERIFY2(r.ok(), qPrintable(r.message + " " + r.detail));
    QCOMPARE(r.message, QStringLiteral(".اطلاعات به سال مالي جديد انتقال يافت"));
    QCOMPARE(captions.first(), YearCreation::caption(Stage::Name));
    QVERIFY(captions.contains(YearCreation::caption(Stage::SentLoads)));

    QCOMPARE(YearDatabase::listYears(year.connection()),
             QStringList({year.name(), QStringLiteral("Ridedu_01")}));
    Registry config(Registry::Key::ConfigDB);
    QCOMPARE(config.text(ConfigDB::DbName), QStringLiteral("Ridedu_01"));
    QCOMPARE(ConnectionString::parse(config.text(ConfigDB::ConnectionString)).databaseName(),
             QStringLiteral("Ridedu_01"));
    QVERIFY(leftovers(year).isEmpty());

    Look fresh(r.newYear);
    const QSqlDatabase n = fresh.db();
    QVERIFY(n.isOpen());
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
    QCOMPARE(o.value(5).toString(), QStringLiteral("مانده قبل از 03/12/20از سال مالي قبل"));
    QCOMPARE(o.value(6).toInt(), -1);
    QCOMPARE(o.value(7).toInt(), 1);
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
    QVERIFY(exists(n, "ParDar", "Auto", f.clearedAfterD));
    QVERIFY(!exists(n, "ParDar", "Auto", f.expense));
    for (const QVariant &cheque : {f.inBoxBlank, f.spentLater})
        QCOMPARE(field(n, "select NoPerson from ParDar where Auto = ?", {cheque}).toInt(), 10);
    QCOMPARE(field(n, "select KhCh from ParDar where Auto = ?", {f.spending}), f.spentLater);
    for (const QVariant &gone : {f.spentBefore, f.spendingBefore, f.returned})
        QVERIFY(!exists(n, "ParDar", "Auto", gone));
    QVERIFY(exists(n, "ParDar", "Auto", f.laterReceipt));

    // Sent loads: settled ones leave with their lines up to D; later lines stay with the seller.
    QVERIFY(!exists(n, "Bar", "IdKamiun", f.settledSent));
    QVERIFY(!exists(n, "Bar", "IdKamiun", f.boughtSettled));
    QVERIFY(!exists(n, "Kharid", "Auto", f.lineOfSettled));
    QVERIFY(exists(n, "Kharid", "Auto", f.laterLineOfSettled));
    QCOMPARE(exists(n, "Bar", "IdKamiun", f.unsettledSent), keepSentLoads);
    if (keepSentLoads)
        QCOMPARE(field(n, "select NoBazar from Kharid where Auto = ?", {f.lineOfUnsettled}).toInt(),
                 10);

    // The closing year keeps what is dated up to D and gives up what travelled.
    Look closing(year.connection());
    const QSqlDatabase old = closing.db();
    QVERIFY(old.isOpen());
    QCOMPARE(field(old, "select count(*) from Mizan where DateR > ?", {D}).toInt(), 0);
    QCOMPARE(field(old, "select count(*) from ParDar where Datec > ?", {D}).toInt(), 0);
    QCOMPARE(field(old, "select count(*) from Kharid where DateR > ?", {D}).toInt(), 0);
    QVERIFY(exists(old, "Barnameh", "IdKamiun", f.settledLoad));
    QVERIFY(exists(old, "Mizan", "Auto", f.oldSale));
    QVERIFY(!exists(old, "Barnameh", "IdKamiun", f.newLoad));
    QCOMPARE(exists(old, "Barnameh", "IdKamiun", f.unsettledLoad), !keepLoads);
    QVERIFY(exists(old, "ParDar", "Auto", f.clearedCheque));
    QVERIFY(exists(old, "Bar", "IdKamiun", f.settledSent));
}

void TestYearCreation::refuses_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("spoil");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty date") << "  /  /  "
                                << ""
                                << "";
    QTest::newRow("month 13") << "03/13/01"
                              << ""
                              << "";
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
        dataPath = year.folder() + QStringLiteral("/elsewhere");
        QVERIFY(QDir().mkpath(dataPath));
        QFile taken(dataPath + QStringLiteral("/Ridedu_01.sqlite"));
        QVERIFY(taken.open(QIODevice::WriteOnly));
    } else if (!spoil.isEmpty())
        QVERIFY(SqlExec(year.db()).run(spoil));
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
    QVERIFY(!Registry(Registry::Key::ConfigDB).contains(ConfigDB::DbName));
}

void TestYearCreation::refusedWhileAnotherProgramIsConnected()
{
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
    for (int s = int(Stage::Name); s <= int(Stage::Settings); ++s)
        QTest::addRow("%s", qPrintable(YearCreation::caption(Stage(s)))) << s;
}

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

void TestYearCreation::failingStatementLeavesEverything()
{
    TestYear year;
    QVERIFY(year.isValid());
    fill(year.db());
    // The table the carry-over writes the holder of earlier loads into refuses it.
    const QString holder = QStringLiteral("new.TypeKAla = 'بارهاي قبلي'");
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

QTEST_GUILESS_MAIN(TestYearCreation)
#include "tst_yearcreation.moc"
