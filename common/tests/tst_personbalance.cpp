/*
 * Checks PersonBalance sums against rows written into a TestYear database through Rows. Each named
 * fixture writes the rows for person P. formula() runs one fixture plus one row of each kind for
 * Other. It then compares bed and bes with an optional inclusive cutoff date, cheque counts and
 * sums as of Now, and mondeV. It also requires all() and allCheques() to agree with the one-person
 * calls. allEqualsOne() runs every fixture at once, each under its own number;
 * freightPseudoPerson() and sideWords() cover the freight sums, the side word and monde.
 */
#include "personbalance.h"
#include "sqlexec.h"
#include "testyear.h"
#include "vocabulary.h"

#include <QtTest>
#include <functional>

namespace
{
const int P = 20;     // the person under test
const int Other = 21; // rows of another person must never leak in
const QString Now = QStringLiteral("03/09/13");

// Writes fixture rows with only the columns the balance reads.
struct Rows {
    // The connection every insert below writes to; each helper builds its own SqlExec on it.
    QSqlDatabase db;
    // An empty pass is stored as Vocab::Pass::Cleared, and an empty dateCheck as SQL null.
    void ledger(int person, double bed, double bes,
                const QString &type = Vocab::TypePar::CashReceipt,
                const QString &date = QStringLiteral("03/09/10"), const QString &pass = QString(),
                const QVariant &khch = QVariant(), const QString &dateCheck = QString())
    {
        SqlExec(db).run(QStringLiteral("insert into ParDar (NoPerson, Bed, Bes, TypePar, Datec, "
                                       "Pass, KhCh, DateCheck) values (?,?,?,?,?,?,?,?)"),
                        {person, bed, bes, type, date, pass.isEmpty() ? Vocab::Pass::Cleared : pass,
                         khch, dateCheck.isEmpty() ? QVariant() : QVariant(dateCheck)});
    }
    // takhfif and kargar are QVariants so fixtures can insert null and check that it counts as
    // zero.
    void sale(int buyer, double cost, const QVariant &takhfif, const QVariant &kargar,
              const QString &date = QStringLiteral("03/09/10"))
    {
        SqlExec(db).run(QStringLiteral("insert into Mizan (NoBazar, Cost, Takhfif, KarGar, DateR) "
                                       "values (?,?,?,?,?)"),
                        {buyer, cost, takhfif, kargar, date});
    }
    // Always writes TypeBar::Consignment; safi is a QVariant so it can be null.
    void waybill(int owner, const QVariant &safi, const QString &date = QStringLiteral("03/09/10"),
                 double keraye = 0, double another = 0, double takhliye = 0)
    {
        SqlExec(db).run(
            QStringLiteral("insert into Barnameh (CodeSaheb, TypeBar, SafiCost, DateR, "
                           "Keraye, AnotherCost, Takhliye) values (?,?,?,?,?,?,?)"),
            {owner, Vocab::TypeBar::Consignment, safi, date, keraye, another, takhliye});
    }
    void sentLoad(int owner, const QString &type, double safi, double sumForosh,
                  const QString &date = QStringLiteral("03/09/10"), double keraye = 0)
    {
        SqlExec(db).run(QStringLiteral("insert into Bar (CodeSaheb, TypeBar, SafiCost, SumForosh, "
                                       "DateR, Keraye) values (?,?,?,?,?,?)"),
                        {owner, type, safi, sumForosh, date, keraye});
    }
    void purchase(int seller, double cost, double takhfif, const QVariant &tagPar,
                  const QString &date = QStringLiteral("03/09/10"))
    {
        SqlExec(db).run(QStringLiteral("insert into Kharid (NoBazar, Cost, Takhfif, TagPar, DateR) "
                                       "values (?,?,?,?,?)"),
                        {seller, cost, takhfif, tagPar, date});
    }
    // One row of each kind for another person.
    void noise(int person)
    {
        ledger(person, 11, 13);
        sale(person, 17, 0, -3);
        waybill(person, 19);
        sentLoad(person, Vocab::TypeBar::Bought, 23, 29);
        sentLoad(person, Vocab::TypeBar::Consignment, 31, 37);
        purchase(person, 41, 1, QVariant());
        ledger(person, 0, 43, Vocab::TypePar::ChequeReceipt, QStringLiteral("03/09/10"),
               Vocab::Pass::NotCleared);
        ledger(person, 47, 0, Vocab::TypePar::ChequePayment, QStringLiteral("03/09/10"),
               Vocab::Pass::NotCleared);
    }
};

using Fixture = std::function<void(Rows &)>;
const QMap<QString, Fixture> &fixtures()
{
    static const QMap<QString, Fixture> map{
        {"sales settled in cash",
         [](Rows &r) {
             r.sale(P, 600, 0, QVariant());
             r.sale(P, 400, QVariant(), 0);
             r.ledger(P, 0, 1000);
         }},
        {"labour charged -50", [](Rows &r) { r.sale(P, 1000, 100, -50); }},
        {"labour not charged +50", [](Rows &r) { r.sale(P, 1000, 100, 50); }},
        {"nulls count as zero",
         [](Rows &r) {
             r.sale(P, 1000.5, QVariant(), QVariant());
             r.ledger(P, 0, 0.25);
         }},
        {"unsettled waybill",
         [](Rows &r) {
             r.waybill(P, 0);
             r.waybill(P, QVariant());
         }},
        {"settled waybill",
         [](Rows &r) {
             r.waybill(P, 0);
             r.waybill(P, 5000);
         }},
        {"sent loads",
         [](Rows &r) {
             r.sentLoad(P, Vocab::TypeBar::Bought, 700, 900);
             r.sentLoad(P, Vocab::TypeBar::Consignment, 300, 400);
             r.sentLoad(P, Vocab::TypeBar::Partnership, 50, 60);
         }},
        {"purchase lines",
         [](Rows &r) {
             r.purchase(P, 400, 50, QVariant());
             r.purchase(P, 100, 0, 0);
             r.purchase(P, 999, 0, 7);
         }},
        {"uncleared received cheque",
         [](Rows &r) {
             r.sale(P, 5000, 0, 0);
             r.ledger(P, 0, 2000, Vocab::TypePar::ChequeReceipt, "03/09/10",
                      Vocab::Pass::NotCleared);
         }},
        {"spent cheques by date",
         [](Rows &r) {
             r.ledger(P, 0, 300, Vocab::TypePar::ChequeReceipt, "03/09/10", Vocab::Pass::NotCleared,
                      5, "03/09/20");
             r.ledger(P, 0, 200, Vocab::TypePar::ChequeReceipt, "03/09/10", Vocab::Pass::NotCleared,
                      6, "03/09/13");
             r.ledger(P, 0, 100, Vocab::TypePar::ChequeReceipt, "03/09/10", Vocab::Pass::NotCleared,
                      0, "03/01/01");
         }},
        {"cleared and issued cheques",
         [](Rows &r) {
             r.ledger(P, 0, 700, Vocab::TypePar::ChequeReceipt, "03/09/10", Vocab::Pass::Cleared);
             r.ledger(P, 250, 0, Vocab::TypePar::ChequePayment, "03/09/10",
                      Vocab::Pass::NotCleared);
             r.ledger(P, 80, 0, Vocab::TypePar::ChequePayment, "03/09/10", Vocab::Pass::Returned);
         }},
        {"dated rows",
         [](Rows &r) {
             r.ledger(P, 10, 0, Vocab::TypePar::CashPayment, "03/09/12");
             r.ledger(P, 20, 0, Vocab::TypePar::CashPayment, "03/09/13");
             r.sale(P, 100, 0, 0, "03/09/12");
             r.sale(P, 200, 0, 0, "03/09/14");
             r.waybill(P, 1000, "03/09/11");
             r.waybill(P, 2000, "03/10/01");
             r.sentLoad(P, Vocab::TypeBar::Bought, 5, 0, "03/09/12");
             r.sentLoad(P, Vocab::TypeBar::Bought, 7, 0, "03/09/15");
             r.purchase(P, 30, 0, QVariant(), "03/09/01");
             r.purchase(P, 40, 0, QVariant(), "03/12/01");
         }},
    };
    return map;
}
} // namespace

class TestPersonBalance : public QObject
{
    Q_OBJECT
private slots:
    void formula_data();
    void formula();
    void allEqualsOne();
    void freightPseudoPerson();
    void sideWords_data();
    void sideWords();
};

void TestPersonBalance::formula_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("cutoff");
    QTest::addColumn<QString>("bed");
    QTest::addColumn<QString>("bes");
    QTest::addColumn<int>("countDar");
    QTest::addColumn<QString>("sumDar");
    QTest::addColumn<int>("countPar");
    QTest::addColumn<QString>("sumPar");
    QTest::addColumn<QString>("mondeV");

    auto row = [](const char *fixture, const char *cutoff, const char *bed, const char *bes, int cd,
                  const char *sd, int cp, const char *sp, const char *mondeV) {
        // A non-empty cutoff is added to the row name, so the three "dated rows" rows get distinct
        // names.
        QTest::newRow(QByteArray(fixture) + (*cutoff ? QByteArray(" to ") + cutoff : QByteArray()))
            << QString(fixture) << QString(cutoff) << QString(bed) << QString(bes) << cd
            << QString(sd) << cp << QString(sp) << QString(mondeV);
    };
    // Every row's mondeV equals the size of the gap between bed less sumPar and bes less sumDar.
    // For "cleared and issued cheques" that is 700 − (330 − 250) = 620, and for "spent cheques by
    // date" it is (600 − 400) − 0 = 200.
    row("sales settled in cash", "", "1000", "1000", 0, "0", 0, "0", "0");
    row("labour charged -50", "", "950", "0", 0, "0", 0, "0", "950");
    row("labour not charged +50", "", "900", "0", 0, "0", 0, "0", "900");
    row("nulls count as zero", "", "1000.5", "0.25", 0, "0", 0, "0", "1000.25");
    row("unsettled waybill", "", "0", "0", 0, "0", 0, "0", "0");
    row("settled waybill", "", "0", "5000", 0, "0", 0, "0", "5000");
    row("sent loads", "", "1100", "0", 0, "0", 0, "0", "1100");
    row("purchase lines", "", "0", "450", 0, "0", 0, "0", "450");
    // The cheque is in bes; the real balance is as if it had not been received.
    row("uncleared received cheque", "", "5000", "2000", 1, "2000", 0, "0", "5000");
    // Three uncleared received cheques of 300, 200 and 100 are present. sumDar 400 over 2 cheques
    // can only be 300 + 100, so the 200 one, whose dateCheck equals Now and whose KhCh is
    // non-zero, is the one left out.
    row("spent cheques by date", "", "0", "600", 2, "400", 0, "0", "200");
    row("cleared and issued cheques", "", "330", "700", 0, "0", 1, "250", "620");
    row("dated rows", "", "342", "3070", 0, "0", 0, "0", "2728");
    // The cutoff includes its own day. By 03/09/12, bed is 10 + 100 + 5 = 115 and bes is 1000 + 30
    // = 1030; by 03/09/13, the 20 cash payment adds in, giving 135.
    row("dated rows", "03/09/12", "115", "1030", 0, "0", 0, "0", "915");
    row("dated rows", "03/09/13", "135", "1030", 0, "0", 0, "0", "895");
}

void TestPersonBalance::formula()
{
    QFETCH(QString, fixture);
    QFETCH(QString, cutoff);
    QFETCH(QString, bed);
    QFETCH(QString, bes);
    QFETCH(int, countDar);
    QFETCH(QString, sumDar);
    QFETCH(int, countPar);
    QFETCH(QString, sumPar);
    QFETCH(QString, mondeV);
    TestYear year;
    QVERIFY(year.isValid());
    Rows rows{year.db()};
    rows.noise(Other);
    // The fixture name must be a key of the map; otherwise value() returns an empty std::function,
    // and calling it throws.
    fixtures().value(fixture)(rows);

    const PersonBalance::Sums sums = PersonBalance::of(year.db(), P, cutoff);
    QCOMPARE(sums.bed.toString(), bed);
    QCOMPARE(sums.bes.toString(), bes);
    // Cheques are taken as of Now, whatever the cutoff, so the dated rows with a cutoff still
    // expect no cheques.
    const PersonBalance::Cheques cheques = PersonBalance::chequesOf(year.db(), P, Now);
    QCOMPARE(cheques.countDar, countDar);
    QCOMPARE(cheques.sumDar.toString(), sumDar);
    QCOMPARE(cheques.countPar, countPar);
    QCOMPARE(cheques.sumPar.toString(), sumPar);
    QCOMPARE(PersonBalance::mondeV(sums, cheques).toString(), mondeV);

    // The all-persons forms agree, and the other person's rows stay his own.
    const auto all = PersonBalance::all(year.db(), cutoff);
    QCOMPARE(all.value(P), sums);
    // Other's rows come only from noise(), so his totals are the same for every fixture.
    QCOMPARE(all.value(Other).bed.toString(), QStringLiteral("138"));
    QCOMPARE(all.value(Other).bes.toString(), QStringLiteral("115"));
    QCOMPARE(PersonBalance::allCheques(year.db(), Now).value(P), cheques);
}

// Every fixture at once, each for its own person: the grouped form must give each person
// exactly what the one-person form gives, with and without a cutoff.
void TestPersonBalance::allEqualsOne()
{
    TestYear year;
    QVERIFY(year.isValid());
    Rows rows{year.db()};
    int person = 30;
    // Each fixture writes for P, and its rows are then renumbered from 30 upward before the next
    // fixture runs, so P ends with no rows of its own.
    for (const Fixture &f : fixtures()) {
        f(rows);
        SqlExec(year.db()).run(QStringLiteral("update ParDar set NoPerson = ? where NoPerson = ?"),
                               {person, P});
        SqlExec(year.db()).run(QStringLiteral("update Mizan set NoBazar = ? where NoBazar = ?"),
                               {person, P});
        SqlExec(year.db()).run(QStringLiteral("update Kharid set NoBazar = ? where NoBazar = ?"),
                               {person, P});
        SqlExec(year.db()).run(
            QStringLiteral("update Barnameh set CodeSaheb = ? where CodeSaheb = ?"), {person, P});
        SqlExec(year.db()).run(QStringLiteral("update Bar set CodeSaheb = ? where CodeSaheb = ?"),
                               {person, P});
        ++person;
    }
    rows.noise(Other);
    for (const QString &cutoff : {QString(), QStringLiteral("03/09/12")}) {
        const auto all = PersonBalance::all(year.db(), cutoff);
        const auto cheques = PersonBalance::allCheques(year.db(), Now);
        // Every fixture's person and the other one; zero sums still make a row.
        QCOMPARE(all.size(), fixtures().size() + 1);
        // The loop also visits numbers that have no rows. For those, all.value gives a
        // default-constructed value, so of() and chequesOf() must return values equal to the
        // default there.
        for (int p = 1; p <= person; ++p) {
            QCOMPARE(all.value(p), PersonBalance::of(year.db(), p, cutoff));
            QCOMPARE(cheques.value(p), PersonBalance::chequesOf(year.db(), p, Now));
        }
    }
}

void TestPersonBalance::freightPseudoPerson()
{
    TestYear year;
    QVERIFY(year.isValid());
    Rows rows{year.db()};
    // Only this ledger row gives the freight bed of 300; Other's cash payment of 1000 must not
    // count.
    rows.ledger(Vocab::Code::LoadFreightPerson, 300, 0, Vocab::TypePar::CashPayment);
    rows.ledger(Other, 1000, 0, Vocab::TypePar::CashPayment);
    rows.waybill(Other, 0, QStringLiteral("03/09/10"), 100, 20, 5);
    rows.waybill(Other, 0, QStringLiteral("03/09/20"), 1000, 0, 0);
    rows.sentLoad(Other, Vocab::TypeBar::Bought, 0, 0, QStringLiteral("03/09/10"), 50);
    // A waybill row with only CodeSaheb set, leaving every amount and the date null, must add
    // nothing to the freight sums.
    SqlExec(year.db()).run(QStringLiteral("insert into Barnameh (CodeSaheb) values (?)"), {Other});

    // bes is 100 + 20 + 5 + 1000 from the waybills plus 50 from the sent load, which gives 1175.
    // With the 03/09/12 cutoff, the 03/09/20 waybill drops out, leaving 175.
    QCOMPARE(PersonBalance::freight(year.db()),
             (PersonBalance::Sums{Money::fromRials(300), Money::fromRials(1175)}));
    QCOMPARE(PersonBalance::freight(year.db(), QStringLiteral("03/09/12")),
             (PersonBalance::Sums{Money::fromRials(300), Money::fromRials(175)}));
}

void TestPersonBalance::sideWords_data()
{
    QTest::addColumn<int>("bed");
    QTest::addColumn<int>("bes");
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("monde");
    // monde is the size of the difference on either side: 1000 against 999 is debtor by 1, and 0
    // against 50 is creditor by 50.
    QTest::newRow("debtor") << 1000 << 999 << PersonBalance::DebtorWord << 1;
    QTest::newRow("even") << 1000 << 1000 << PersonBalance::ZeroWord << 0;
    QTest::newRow("creditor") << 0 << 50 << PersonBalance::CreditorWord << 50;
}

void TestPersonBalance::sideWords()
{
    QFETCH(int, bed);
    QFETCH(int, bes);
    QFETCH(QString, word);
    QFETCH(int, monde);
    const PersonBalance::Sums s{Money::fromRials(bed), Money::fromRials(bes)};
    QCOMPARE(PersonBalance::sideWord(s), word);
    QCOMPARE(PersonBalance::monde(s), Money::fromRials(monde));
}

QTEST_GUILESS_MAIN(TestPersonBalance)
#include "tst_personbalance.moc"
