/*
 * Checks the balances list and its rules, each test against a fresh year database. It covers the
 * list's per-person rows and balance words, agreement with PersonBalance's formula, index-only
 * query plans under SQLite, row colours by balance and limit, cycling through customer groups, the
 * password asked for at a limit of 1, and moving one person's records to another. The helpers
 * insert persons, ledger, sale and waybill rows, all dated kNow, and listOf runs the list query as
 * of that date and keys its rows by code.
 */
#include "balanceslist.h"
#include "balancesrules.h"
#include "passwordhash.h"
#include "personbalance.h"
#include "sqldialect.h"
#include "sqlexec.h"
#include "testengine.h"
#include "testyear.h"
#include "vocabulary.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

namespace
{
// Every helper row is dated here and the list is queried as of this date, so each inserted row
// counts.
const QString kNow = QStringLiteral("03/09/13");

// Returns the new person's code from the insert's generated key; every person is given the Normal
// group in Fax.
int addPerson(const QSqlDatabase &db, const QString &name, const QString &mofo = Vocab::MoFo::Buyer,
              double etebar = 0)
{
    SqlExec sql(db);
    sql.run(QStringLiteral("insert into Person (NameFamily, MoFo, Fax, Etebar) values (?,?,?,?)"),
            {name, mofo, Vocab::Group::Normal, etebar});
    return sql.lastInsertId().toInt();
}

// One ledger row dated kNow, cleared unless another pass state is given; NamePerson is filler.
void ledger(const QSqlDatabase &db, int person, double bed, double bes, const QString &type,
            const QString &pass = Vocab::Pass::Cleared)
{
    SqlExec(db).run(QStringLiteral("insert into ParDar (NoPerson, NamePerson, Bed, Bes, TypePar, "
                                   "Pass, Datec) values (?,?,?,?,?,?,?)"),
                    {person, QStringLiteral("x"), bed, bes, type, pass, kNow});
}

// A sale with no discount; kargar lets a test supply a negative KarGar, which the list adds to the
// debit.
void sale(const QSqlDatabase &db, int buyer, double cost, double kargar)
{
    SqlExec(db).run(QStringLiteral("insert into Mizan (NoBazar, NameKharidar, Cost, Takhfif, "
                                   "KarGar, DateR) values (?,?,?,0,?,?)"),
                    {buyer, QStringLiteral("x"), cost, kargar, kNow});
}

// A consignment waybill for owner; its keraye ends up on the freight pseudo-person's credit, as
// listMatchesFormula checks.
void waybill(const QSqlDatabase &db, int owner, double safi, double keraye)
{
    SqlExec(db).run(QStringLiteral("insert into Barnameh (CodeSaheb, NameSaheb, TypeBar, SafiCost, "
                                   "Keraye, DateR) values (?,?,?,?,?,?)"),
                    {owner, QStringLiteral("x"), Vocab::TypeBar::Consignment, safi, keraye, kNow});
}

// A null result reads as 0.
int scalarInt(const QSqlDatabase &db, const QString &sql, const QVariantList &params = {})
{
    return SqlExec(db).scalar(sql, params).toInt();
}

// The rows of the list, by code.
QHash<int, QVariantMap> listOf(const QSqlDatabase &db)
{
    // Field names come through SqlDialect::fieldNames. Each row goes in under its NoPerson, so a
    // second row with the same code would replace the first.
    const PersonBalance::Query query = BalancesList::query(kNow);
    QSqlQuery q = SqlExec(db).select(query.sql, query.params);
    QHash<int, QVariantMap> rows;
    const QStringList names = SqlDialect::fieldNames(db, q.record(), query.sql);
    while (q.next()) {
        QVariantMap row;
        for (int i = 0; i < names.size(); ++i)
            row.insert(names.at(i), q.value(i));
        rows.insert(row.value(QStringLiteral("NoPerson")).toInt(), row);
    }
    return rows;
}
} // namespace

// Each check is a data-driven pair: the _data slot lists the rows, and the slot of the same name
// runs once per row.
class TestBalancesList : public QObject
{
    Q_OBJECT
private slots:
    void listRows_data();
    void listRows();
    void listMatchesFormula();
    void queriesUseIndexes_data();
    void queriesUseIndexes();
    void colours_data();
    void colours();
    void nextGroup_data();
    void nextGroup();
    void password_data();
    void password();
    void moveRecords_data();
    void moveRecords();
};

// monde and mondeV are magnitudes, and v and vMondeV are their side words, first with the
// uncleared cheques and then with them set aside. A sale of 1000 settled by an uncleared cheque of
// 1000 is even, but 1000 debtor once the cheque is set aside.
void TestBalancesList::listRows_data()
{
    QTest::addColumn<double>("sale");
    QTest::addColumn<double>("cash");
    QTest::addColumn<double>("cheque"); // received, not cleared
    QTest::addColumn<double>("issued"); // paid by a cheque not cleared
    QTest::addColumn<QString>("monde");
    QTest::addColumn<QString>("v");
    QTest::addColumn<QString>("mondeV");
    QTest::addColumn<QString>("vMondeV");

    const QString bed = PersonBalance::DebtorWord;
    const QString zero = PersonBalance::ZeroWord;
    const QString bes = PersonBalance::CreditorWord;
    QTest::newRow("paid in cash") << 1000.0 << 1000.0 << 0.0 << 0.0 << "0" << zero << "0" << zero;
    QTest::newRow("debtor") << 1000.0 << 400.0 << 0.0 << 0.0 << "600" << bed << "600" << bed;
    QTest::newRow("creditor") << 100.0 << 400.0 << 0.0 << 0.0 << "300" << bes << "300" << bes;
    QTest::newRow("paid by cheque")
        << 1000.0 << 0.0 << 1000.0 << 0.0 << "0" << zero << "1000" << bed;
    QTest::newRow("overpaid by cheque")
        << 500.0 << 0.0 << 800.0 << 0.0 << "300" << bes << "500" << bed;
    // An uncleared issued cheque of 0.4 leaves the person 0.4 debtor; setting it aside leaves a
    // 0.3 sale against 0.3 cash, which is even.
    QTest::newRow("issued cheque evens out")
        << 0.3 << 0.3 << 0.0 << 0.4 << "0.4" << bed << "0" << zero;
    // 0.1 cash and a 0.2 cheque against a 0.3 sale must come out exactly even, although binary
    // floating point does not sum 0.1 and 0.2 to exactly 0.3.
    QTest::newRow("fractions even") << 0.3 << 0.1 << 0.2 << 0.0 << "0" << zero << "0.2" << bed;
}

void TestBalancesList::listRows()
{
    QFETCH(double, sale);
    QFETCH(double, cash);
    QFETCH(double, cheque);
    QFETCH(double, issued);
    QFETCH(QString, monde);
    QFETCH(QString, v);
    QFETCH(QString, mondeV);
    QFETCH(QString, vMondeV);

    TestYear year;
    QVERIFY(year.isValid());
    const QSqlDatabase db = year.db();
    // The fetched double named sale hides the helper of the same name, so the call below is
    // written ::sale.
    const int p = addPerson(db, QStringLiteral("خريدار"));
    ::sale(db, p, sale, 0);
    if (cash > 0)
        ledger(db, p, 0, cash, Vocab::TypePar::CashReceipt);
    if (cheque > 0)
        ledger(db, p, 0, cheque, Vocab::TypePar::ChequeReceipt, Vocab::Pass::NotCleared);
    if (issued > 0)
        ledger(db, p, issued, 0, Vocab::TypePar::ChequePayment, Vocab::Pass::NotCleared);

    const QVariantMap row = listOf(db).value(p);
    QCOMPARE(Money::fromVariant(row.value("Monde")).toString(), monde);
    QCOMPARE(row.value("V").toString(), v);
    QCOMPARE(Money::fromVariant(row.value("MondeV")).toString(), mondeV);
    QCOMPARE(row.value("VMondeV").toString(), vMondeV);
}

// A mixed year: every person's row carries the formula's sums and cheques, the reserved
// persons are listed, and the freight pseudo-person comes last with its own sums.
void TestBalancesList::listMatchesFormula()
{
    TestYear year;
    QVERIFY(year.isValid());
    const QSqlDatabase db = year.db();
    // A buyer with a negative KarGar, an owner with both a sale and a waybill, and a person with
    // no rows at all, next to ledger rows on the cash buyer and the freight person.
    const int buyer = addPerson(db, QStringLiteral("خريدار"));
    const int owner = addPerson(db, QStringLiteral("صاحب"), Vocab::MoFo::Owner);
    const int idle = addPerson(db, QStringLiteral("بيكار"));
    ::sale(db, buyer, 1000, -50);
    ::sale(db, owner, 70, 50);
    waybill(db, owner, 5000, 300);
    ledger(db, buyer, 0, 400, Vocab::TypePar::ChequeReceipt, Vocab::Pass::NotCleared);
    ledger(db, owner, 900, 0, Vocab::TypePar::ChequePayment, Vocab::Pass::NotCleared);
    ledger(db, Vocab::Code::CashBuyer, 0, 20, Vocab::TypePar::CashReceipt);
    ledger(db, Vocab::Code::LoadFreightPerson, 120, 0, Vocab::TypePar::CashPayment);

    const QHash<int, QVariantMap> rows = listOf(db);
    // One more row than there are persons, because the freight pseudo-person is not in Person.
    QCOMPARE(rows.size(), scalarInt(db, QStringLiteral("select count(*) from Person")) + 1);
    // Code 1 and CashBuyer stand for the reserved persons, and idle checks a person with no rows
    // at all.
    for (int code : {1, Vocab::Code::CashBuyer, buyer, owner, idle}) {
        const QVariantMap row = rows.value(code);
        const PersonBalance::Sums sums = PersonBalance::of(db, code);
        const PersonBalance::Cheques cheques = PersonBalance::chequesOf(db, code, kNow);
        QCOMPARE(Money::fromVariant(row.value("Bed")), sums.bed);
        QCOMPARE(Money::fromVariant(row.value("Bes")), sums.bes);
        QCOMPARE(row.value("CountDar").toInt(), cheques.countDar);
        QCOMPARE(Money::fromVariant(row.value("SumDar")), cheques.sumDar);
        QCOMPARE(row.value("CountPar").toInt(), cheques.countPar);
        QCOMPARE(Money::fromVariant(row.value("SumPar")), cheques.sumPar);
        QCOMPARE(Money::fromVariant(row.value("MondeV")), PersonBalance::mondeV(sums, cheques));
    }
    // The 1000 sale plus the 50 of negative KarGar, taken as debit.
    QCOMPARE(Money::fromVariant(rows.value(buyer).value("Bed")), Money::fromRials(1050));
    const QVariantMap freight = rows.value(Vocab::Code::LoadFreightPerson);
    QCOMPARE(freight.value("NameFamily").toString(), BalancesList::FreightName);
    QCOMPARE(freight.value("MoFo").toString(), Vocab::MoFo::Income);
    QCOMPARE(freight.value("Fax").toString(), Vocab::Group::Normal);
    // The freight row's debit is the 120 cash payment made to it, and its credit is the 300 Keraye
    // of the waybill.
    QCOMPARE(Money::fromVariant(freight.value("Bed")), Money::fromRials(120));
    QCOMPARE(Money::fromVariant(freight.value("Bes")), Money::fromRials(300));
}

void TestBalancesList::queriesUseIndexes_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("params");
    const PersonBalance::Query list = BalancesList::query(kNow);
    QTest::newRow("balances list") << list.sql << list.params;
    // Code 20 is a fixed sample code; explain query plan does not run the query, so no such person
    // needs to exist.
    const PersonBalance::Query one = PersonBalance::sumsQuery(QStringLiteral("03/09/13"), 20);
    QTest::newRow("one person to a date") << one.sql << one.params;
    const PersonBalance::Query all = PersonBalance::sumsQuery(QStringLiteral("03/09/13"));
    QTest::newRow("all persons to a date") << all.sql << all.params;
    const PersonBalance::Query cheques = PersonBalance::chequesQuery(kNow, 20);
    QTest::newRow("one person's cheques") << cheques.sql << cheques.params;
}

// The big tables are read through indexes only: a search by person, or a walk of an index
// that holds every column the sums need, never the table rows themselves.
void TestBalancesList::queriesUseIndexes()
{
    // SQLite's query plans.
    SQLITE_ONLY_CASE();
    QFETCH(QString, sql);
    QFETCH(QVariantList, params);
    TestYear year;
    QVERIFY(year.isValid());
    // analyze fills SQLite's statistics tables, which the planner reads when it chooses indexes.
    SqlExec(year.db()).run(QStringLiteral("analyze"));

    // In SQLite's plan rows, column 3 is the detail text.
    QSqlQuery q = SqlExec(year.db()).select(QStringLiteral("explain query plan ") + sql, params);
    // Word boundaries keep a table name from matching inside a longer identifier.
    const QRegularExpression bigTable(QStringLiteral("\\b(ParDar|Mizan|Barnameh|Bar|Kharid)\\b"));
    int steps = 0;
    while (q.next()) {
        const QString detail = q.value(3).toString();
        ++steps;
        if (!bigTable.match(detail).hasMatch())
            continue;
        // Any step on a big table must name an index, and a full scan must use a covering one, so
        // no row is fetched from the table itself.
        QVERIFY2(detail.contains(QLatin1String("INDEX")), qPrintable(detail));
        if (detail.startsWith(QLatin1String("SCAN")))
            QVERIFY2(detail.contains(QLatin1String("COVERING INDEX")), qPrintable(detail));
    }
    // An empty plan would pass the loop without checking anything.
    QVERIFY(steps > 0);
}

// Limits are whole rials. An owner in debit is Red and a buyer in debit plain; a limit of 0 gives
// no Fuchsia in these rows. A buyer's debt of 50 over a limit of 49 is Fuchsia, but 50 at a limit
// of 50 is not. An owner shows Fuchsia past a limit of 10 and Red within a limit of 60.
void TestBalancesList::colours_data()
{
    QTest::addColumn<int>("bed");
    QTest::addColumn<int>("bes");
    QTest::addColumn<QString>("mofo");
    QTest::addColumn<int>("etebar");
    QTest::addColumn<int>("colour");
    using C = BalancesList::RowColour;
    const QString owner = Vocab::MoFo::Owner;
    const QString buyer = Vocab::MoFo::Buyer;
    QTest::newRow("debtor owner") << 100 << 50 << owner << 0 << int(C::Red);
    QTest::newRow("creditor owner") << 50 << 100 << owner << 0 << int(C::Normal);
    QTest::newRow("even owner") << 50 << 50 << owner << 0 << int(C::Normal);
    QTest::newRow("debtor buyer") << 100 << 50 << buyer << 0 << int(C::Normal);
    QTest::newRow("buyer over limit") << 100 << 50 << buyer << 49 << int(C::Fuchsia);
    QTest::newRow("buyer at limit") << 100 << 50 << buyer << 50 << int(C::Normal);
    QTest::newRow("owner over limit") << 100 << 50 << owner << 10 << int(C::Fuchsia);
    QTest::newRow("owner within limit") << 100 << 50 << owner << 60 << int(C::Red);
}

void TestBalancesList::colours()
{
    QFETCH(int, bed);
    QFETCH(int, bes);
    QFETCH(QString, mofo);
    QFETCH(int, etebar);
    QFETCH(int, colour);
    const PersonBalance::Sums sums{Money::fromRials(bed), Money::fromRials(bes)};
    QCOMPARE(int(BalancesList::colourOf(sums, mofo, Money::fromRials(etebar))), colour);
}

// groups() lists the groups alphabetically, including the one this test adds. nextGroup wraps from
// the last group to the first, and starts at the first when there is no group.
void TestBalancesList::nextGroup_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("next");
    // The listed order is alphabetical: خاص, سوز, طلايي, معمولي.
    QTest::newRow("to the next") << Vocab::Group::Special << Vocab::Group::Soz;
    QTest::newRow("a group in use") << Vocab::Group::Soz << QStringLiteral("طلايي");
    QTest::newRow("last to first") << Vocab::Group::Normal << Vocab::Group::Special;
    QTest::newRow("none to first") << QString() << Vocab::Group::Special;
}

void TestBalancesList::nextGroup()
{
    QFETCH(QString, current);
    QFETCH(QString, next);
    TestYear year;
    QVERIFY(year.isValid());
    // A person holding a third group name makes groups() include it, for four in all.
    SqlExec(year.db()).run(QStringLiteral("insert into Person (NameFamily, Fax) values ('x', ?)"),
                           {QStringLiteral("طلايي")});
    const QStringList groups = BalancesList::groups(year.db());
    QCOMPARE(groups.size(), 4);
    QCOMPARE(BalancesList::nextGroup(groups, current), next);
}

// Only a limit of exactly 1 asks for the password; 0, 2 and 1.5 do not. The stored password has
// eleven characters, and neither its first ten nor the password followed by more characters is
// accepted.
void TestBalancesList::password_data()
{
    QTest::addColumn<double>("etebar");
    QTest::addColumn<bool>("asks");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("limit 0") << 0.0 << false << QString() << false;
    QTest::newRow("limit 2") << 2.0 << false << QString() << false;
    QTest::newRow("limit 1.5") << 1.5 << false << QString() << false;
    // The whole password counts, however long the users window let it be.
    QTest::newRow("limit 1, right, eleven characters") << 1.0 << true << "abcdefghijk" << true;
    QTest::newRow("limit 1, first ten only") << 1.0 << true << "abcdefghij" << false;
    QTest::newRow("limit 1, extra characters") << 1.0 << true << "abcdefghijkXYZ" << false;
    QTest::newRow("limit 1, wrong") << 1.0 << true << "abcdefghi" << false;
    QTest::newRow("limit 1, other user's") << 1.0 << true << "other" << false;
    QTest::newRow("limit 1, empty") << 1.0 << true << "" << false;
}

// needsPassword is checked on every row; the database part runs only when a password is asked for.
void TestBalancesList::password()
{
    QFETCH(double, etebar);
    QFETCH(bool, asks);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QCOMPARE(BalancesRules::needsPassword(Money::fromDouble(etebar)), asks);
    if (!asks)
        return;
    TestYear year;
    QVERIFY(year.isValid());
    // Static, so the hashes are made once for all the data rows.
    static const QString mine = PasswordHash::make(QStringLiteral("abcdefghijk"));
    static const QString theirs = PasswordHash::make(QStringLiteral("other"));
    SqlExec sql(year.db());
    // Another user's password is stored first, so an accepted "other" would mean the check matched
    // a password beyond the given user.
    sql.run(QStringLiteral("insert into Pas (Name, Password, CanEdit) values ('1other', ?, 0)"),
            {theirs});
    sql.run(QStringLiteral("insert into Pas (Name, Password, CanEdit) values ('1me', ?, 0)"),
            {mine});
    // The id of the second insert, the user whose password is checked.
    const int me = sql.lastInsertId().toInt();
    QCOMPARE(BalancesRules::passwordAccepted(year.db(), me, typed), accepted);
}

// The rows "to" and "persian" are replaced in moveRecords by the target's code, in Western or
// partly Persian digits; the other three must be refused.
void TestBalancesList::moveRecords_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("moved");
    QTest::newRow("person code") << "to" << true;
    QTest::newRow("Persian digits") << "persian" << true;
    QTest::newRow("no such code") << "999" << false;
    QTest::newRow("freight pseudo-person") << "-5" << false;
    QTest::newRow("not a number") << "abc" << false;
}

// Everything of the first person moves with the second's name, except his opening row;
// nothing at all moves when the code is refused.
void TestBalancesList::moveRecords()
{
    QFETCH(QString, typed);
    QFETCH(bool, moved);
    TestYear year;
    QVERIFY(year.isValid());
    const QSqlDatabase db = year.db();
    const int from = addPerson(db, QStringLiteral("اول"));
    const QString longName = QStringLiteral("نام بلند ") + QString(35, QChar(u'ب'));
    const int to = addPerson(db, longName);
    // Only the digit 1 is swapped for its Persian form, so a code with no 1 in it tests Western
    // digits again.
    if (typed == QLatin1String("to"))
        typed = QString::number(to);
    else if (typed == QLatin1String("persian"))
        typed = QString::number(to).replace(QLatin1Char('1'), QChar(0x06F1));
    // Three ledger rows: an opening row that stays behind, a cash receipt of 20, and a row with
    // only a credit of 5 and no type. Then one row each in Mizan, Barnameh, Bar and Kharid.
    ledger(db, from, 10, 0, Vocab::TypePar::PersonOpening);
    ledger(db, from, 0, 20, Vocab::TypePar::CashReceipt);
    SqlExec(db).run(QStringLiteral("insert into ParDar (NoPerson, Bes) values (?, 5)"), {from});
    ::sale(db, from, 100, 0);
    waybill(db, from, 300, 0);
    SqlExec(db).run(QStringLiteral("insert into Bar (CodeSaheb, NameSaheb) values (?, 'x')"),
                    {from});
    SqlExec(db).run(QStringLiteral("insert into Kharid (NoBazar, NameKharidar) values (?, 'x')"),
                    {from});

    // Records move only when targetCode yields a code for the typed text; an empty result means
    // nothing is touched.
    const std::optional<int> target = BalancesRules::targetCode(db, typed);
    QCOMPARE(bool(target), moved);
    if (target)
        QVERIFY(BalancesRules::moveRecords(db, from, *target, longName));

    // After a move only the opening row stays with the first person; all three stay when nothing
    // moves.
    const int left = moved ? 1 : 3;
    QCOMPARE(scalarInt(db, "select count(*) from ParDar where NoPerson = ?", {from}), left);
    QCOMPARE(scalarInt(db, "select count(*) from ParDar where NoPerson = ? and TypePar = ?",
                       {from, Vocab::TypePar::PersonOpening}),
             1);
    for (const char *table : {"Mizan", "Kharid"}) {
        QCOMPARE(scalarInt(db,
                           QStringLiteral("select count(*) from %1 where NoBazar = ?")
                               .arg(QLatin1String(table)),
                           {moved ? to : from}),
                 1);
    }
    for (const char *table : {"Barnameh", "Bar"}) {
        QCOMPARE(scalarInt(db,
                           QStringLiteral("select count(*) from %1 where CodeSaheb = ?")
                               .arg(QLatin1String(table)),
                           {moved ? to : from}),
                 1);
    }
    if (!moved)
        return;
    // The full name where the column holds it, cut only where it is narrower.
    SqlExec sql(db);
    QCOMPARE(sql.scalar("select NameKharidar from Mizan").toString(), longName);
    QCOMPARE(sql.scalar("select NameSaheb from Barnameh").toString(), longName);
    QCOMPARE(sql.scalar("select min(NamePerson) from ParDar where NoPerson = ?", {to}).toString(),
             longName);
    // At 44 characters the name fits whole in Mizan, Barnameh and ParDar, but is cut to its first
    // 30 in Bar and Kharid.
    QCOMPARE(sql.scalar("select NameSaheb from Bar").toString(), longName.left(30));
    QCOMPARE(sql.scalar("select NameKharidar from Kharid").toString(), longName.left(30));
    // 325 is the cash receipt of 20, the bare credit of 5 and the waybill's SafiCost of 300;
    // neither the opening row nor the sale's debit reaches this credit.
    QCOMPARE(PersonBalance::of(db, to).bes, Money::fromRials(325));
}

QTEST_GUILESS_MAIN(TestBalancesList)
#include "tst_balanceslist.moc"
