// The generated year: the same seed gives the same rows, and the balances read every way agree.
#include "ledgerjournal.h"
#include "personbalance.h"
#include "sqlexec.h"
#include "tablehash.h"
#include "testengine.h"
#include "testyear.h"
#include "vocabulary.h"
#include "yeardatabase.h"
#include "yeargenerator.h"

#include <QBuffer>
#include <QHash>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QtTest>

namespace
{

// The tables whose TableHash the seed and engine tests compare; a table left off this list could
// differ between runs without any test failing.
const QStringList kTables{QStringLiteral("Person"), QStringLiteral("Hesab"),
                          QStringLiteral("Kala"),   QStringLiteral("Barnameh"),
                          QStringLiteral("Mizan"),  QStringLiteral("ParDar"),
                          QStringLiteral("Bar"),    QStringLiteral("Kharid")};

// Options for a small year. Every test here shares the default seed, so they all fill the same
// year; sameSeedSameRows also fills one year with seed 7 to compare against it.
YearGenerator::Options small(quint64 seed = 1403)
{
    YearGenerator::Options o;
    o.size = YearGenerator::Size::Small;
    o.seed = seed;
    return o;
}

// Debit minus credit per person, read table by table with plain sums (the rule as the booth
// states it, written here without the shared query).
QHash<int, PersonBalance::Sums> groupBy(const QSqlDatabase &db)
{
    QHash<int, PersonBalance::Sums> out;
    // Adds column 1 of each group to the person's bed or bes, as the flag chooses. A third column
    // is added to bes only if the query has one, and only the ParDar query does. out[...] creates
    // zeroed Sums for a person not seen before.
    auto add = [&](const QString &sql, const QVariantList &params, bool bed) {
        QSqlQuery q = SqlExec(db).select(sql, params);
        while (q.next()) {
            PersonBalance::Sums &s = out[q.value(0).toInt()];
            (bed ? s.bed : s.bes) += Money::fromVariant(q.value(1));
            if (q.value(2).isValid())
                s.bes += Money::fromVariant(q.value(2));
        }
    };
    // ParDar feeds both sides, sum(Bed) to bed and sum(Bes) to bes.
    add(QStringLiteral("select NoPerson, sum(Bed), sum(Bes) from ParDar group by NoPerson"), {},
        true);
    // Mizan lines count on bed for the person in NoBazar: Cost less Takhfif (null taken as 0),
    // with a negative KarGar subtracted, so it adds. Example: Cost 1000, Takhfif 50 and KarGar -20
    // give 1000 - 50 + 20 = 970.
    add(QStringLiteral("select NoBazar, sum(Cost) - sum(coalesce(Takhfif,0)) - "
                       "sum(case when KarGar < 0 then KarGar else 0 end) from Mizan "
                       "group by NoBazar"),
        {}, true);
    // Bar rows of the bought type add SafiCost to the CodeSaheb person's bed; consignment rows add
    // SumForosh instead.
    add(QStringLiteral("select CodeSaheb, sum(SafiCost) from Bar where TypeBar = ? "
                       "group by CodeSaheb"),
        {Vocab::TypeBar::Bought}, true);
    add(QStringLiteral("select CodeSaheb, sum(SumForosh) from Bar where TypeBar = ? "
                       "group by CodeSaheb"),
        {Vocab::TypeBar::Consignment}, true);
    // Barnameh SafiCost goes to the CodeSaheb person's bes for every waybill, whatever its
    // TypeBar.
    add(QStringLiteral("select CodeSaheb, sum(SafiCost) from Barnameh group by CodeSaheb"), {},
        false);
    // Only Kharid lines whose TagPar is null or 0 count on bes; lines with a TagPar are left out
    // of this sum.
    add(QStringLiteral("select NoBazar, sum(Cost) - sum(coalesce(Takhfif,0)) from Kharid "
                       "where TagPar is null or TagPar = 0 group by NoBazar"),
        {}, false);
    return out;
}

// Each person's net amount in a journal: the sum of his "Persons:<code>" postings.
QHash<int, Money> journalBalances(const QByteArray &journal)
{
    QHash<int, Money> out;
    // Matches an indented posting whose account is Persons:<code>. It captures the code, which may
    // be negative, and the last non-space token as the amount; postings to other accounts do not
    // match.
    static const QRegularExpression posting(QStringLiteral("^\\s+Persons:(-?\\d+)\\s+(\\S+)$"));
    for (const QByteArray &line : journal.split('\n')) {
        const QRegularExpressionMatch m = posting.match(QString::fromUtf8(line));
        if (m.hasMatch())
            out[m.captured(1).toInt()] += *Money::parse(m.captured(2));
    }
    return out;
}

// Every transaction of the journal balances to zero and is dated in ledger-cli's form.
bool journalBalancesEachEntry(const QByteArray &journal, QString *bad)
{
    // open is the running sum of postings since the last header, and postings is the count of all
    // postings seen so far.
    Money open;
    int postings = 0;
    // A posting is an indented line ending in an amount token. A header is a yyyy/mm/dd date
    // followed by a space and more text.
    static const QRegularExpression amount(QStringLiteral("^\\s+\\S+\\s+(\\S+)$"));
    static const QRegularExpression head(QStringLiteral("^\\d{4}/\\d{2}/\\d{2} \\S"));
    for (const QByteArray &raw : journal.split('\n')) {
        const QString line = QString::fromUtf8(raw);
        // Blank lines and lines starting with ';' neither close nor open an entry.
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        const QRegularExpressionMatch m = amount.match(line);
        if (m.hasMatch()) {
            open += *Money::parse(m.captured(1));
            ++postings;
            continue;
        }
        // Any other line must be a dated header. Reaching a header also needs open to be zero and
        // the postings so far to be even in number; otherwise the line is handed back in bad.
        // Example: postings 1000 and -1000 leave open at 0 and the count at 2, so the next header
        // passes.
        if (!head.match(line).hasMatch() || !open.isZero() || postings % 2) {
            *bad = line;
            return false;
        }
    }
    // The last entry has no header after it, so its sum is checked here.
    return open.isZero();
}

} // namespace

class TstGenerator : public QObject
{
    Q_OBJECT
private slots:
    void sameSeedSameRows();
    void sameRowsOnBothEngines();
    void balancesAgreeEveryWay();
    void ledgerRowsMoveBothSides();
    void settledWaybillsMatchTheirLines();
};

// Fills a and b with the default seed and c with seed 7, and compares table hashes. Then it checks
// a against the counts volumeOf gives for the small size, that every row kind and cheque state
// occurs, and that linked rows point at each other.
void TstGenerator::sameSeedSameRows()
{
    TestYear a, b, c;
    QVERIFY(a.isValid() && b.isValid() && c.isValid());
    QString error;
    QVERIFY2(YearGenerator::fill(a.db(), small(), &error), qPrintable(error));
    QVERIFY2(YearGenerator::fill(b.db(), small(), &error), qPrintable(error));
    QVERIFY2(YearGenerator::fill(c.db(), small(7), &error), qPrintable(error));
    int differing = 0;
    for (const QString &table : kTables) {
        QCOMPARE(TableHash::of(a.db(), table), TableHash::of(b.db(), table));
        // The bool adds 1 for each table whose hash differs under seed 7, so at least five of the
        // eight tables must differ.
        differing += TableHash::of(a.db(), table) != TableHash::of(c.db(), table);
    }
    // Another seed gives another year, so the hashes above are not blind.
    QVERIFY(differing >= 5);
    // A year that holds work is never filled a second time.
    QVERIFY(!YearGenerator::fill(a.db(), small(), &error));

    // The checks below compare each count that Volume gives for the small size with the count in
    // its table.
    const YearGenerator::Volume v = YearGenerator::volumeOf(YearGenerator::Size::Small);
    SqlExec sql(a.db());
    QCOMPARE(sql.scalar(QStringLiteral("select count(*) from Barnameh")).toInt(), v.waybills);
    QCOMPARE(sql.scalar(QStringLiteral("select count(*) from Mizan")).toInt(), v.saleLines);
    // The rows written, beside the empty opening rows that link everyone saved without one.
    const int linked =
        sql.scalar(QStringLiteral("select count(*) from ParDar where Auto > (select max(r.Auto) "
                                  "from ParDar r where r.TypePar <> ? and r.TypePar <> ?)"),
                   {Vocab::TypePar::PersonOpening, Vocab::TypePar::AccountOpening})
            .toInt();
    // linked counts the ParDar rows whose Auto is above the highest Auto of any non-opening row,
    // so those linking rows are taken to be the last written. Example: 5120 rows of which 120
    // follow that row leave 5000 to match ledgerRows.
    QCOMPARE(sql.scalar(QStringLiteral("select count(*) from ParDar")).toInt() - linked,
             v.ledgerRows);
    // Each person above code 12 and each Hesab row must have a non-zero TagPar, with null counted
    // as 0.
    QCOMPARE(sql.scalar(QStringLiteral("select count(*) from Person where NoPerson > 12 and "
                                       "coalesce(TagPar, 0) = 0"))
                 .toInt(),
             0);
    QCOMPARE(sql.scalar(QStringLiteral("select count(*) from Hesab where coalesce(TagPar, 0) = 0"))
                 .toInt(),
             0);
    QCOMPARE(sql.scalar(QStringLiteral("select count(*) from Bar")).toInt(), v.sentLoads);
    QCOMPARE(sql.scalar(QStringLiteral("select count(*) from Kharid")).toInt(), v.purchaseLines);
    // Only codes above 12 are counted against v.persons.
    QCOMPARE(sql.scalar(QStringLiteral("select count(*) from Person where NoPerson > 12")).toInt(),
             v.persons);
    // Every kind of ledger row and every cheque state is there.
    for (const QString &kind :
         {Vocab::TypePar::CashReceipt, Vocab::TypePar::ChequeReceipt, Vocab::TypePar::ChequeSpent,
          Vocab::TypePar::ChequePayment, Vocab::TypePar::ReturnedCheque, Vocab::TypePar::ScaleCash,
          Vocab::TypePar::AccountTransferOut, Vocab::TypePar::PersonOpening,
          Vocab::TypePar::AccountOpening, Vocab::TypePar::TransferPayment})
        QVERIFY2(sql.scalar(QStringLiteral("select count(*) from ParDar where TypePar = ?"), {kind})
                         .toInt() > 0,
                 qPrintable(kind));
    // Received cheques must occur in each of the three Pass states.
    for (const QString &pass :
         {Vocab::Pass::NotCleared, Vocab::Pass::Cleared, Vocab::Pass::Returned})
        QVERIFY(sql.scalar(QStringLiteral("select count(*) from ParDar where TypePar = ? and "
                                          "Pass = ?"),
                           {Vocab::TypePar::ChequeReceipt, pass})
                    .toInt() > 0);
    // Spent cheques and their spending rows point at each other.
    QCOMPARE(sql.scalar(QStringLiteral("select count(*) from ParDar c join ParDar s on s.Auto = "
                                       "c.KhCh where c.KhCh > 0 and (s.KhCh <> -c.Auto or "
                                       "s.TypePar <> ? or s.Bed <> c.Bes)"),
                        {Vocab::TypePar::ChequeSpent})
                 .toInt(),
             0);
    // The join check above holds vacuously if nothing was spent, so at least one row with KhCh > 0
    // is required. In that check a cheque's KhCh is its spending row's Auto, and the spending
    // row's KhCh is minus the cheque's Auto. Example: cheque 40 with KhCh 95 needs row 95 of the
    // spent type, with KhCh -40 and a Bed equal to the cheque's Bes.
    QVERIFY(sql.scalar(QStringLiteral("select count(*) from ParDar where KhCh > 0")).toInt() > 0);
    // Cash at the scale: each such line's receipt is its own, for the line's cash.
    QCOMPARE(sql.scalar(QStringLiteral("select count(*) from Mizan m left join ParDar p on "
                                       "p.Auto = m.TagPar where m.TagPar > 0 and (p.TypePar is "
                                       "null or p.TypePar <> ? or p.Bes <> m.NaghdPar or "
                                       "p.NoPerson <> m.NoBazar)"),
                        {Vocab::TypePar::ScaleCash})
                 .toInt(),
             0);
    // Every Mizan line of the cash buyer code has NaghdPar equal to Cost less Takhfif. Together
    // with the scale-cash receipt check above, this gives the zero balance checked next.
    QCOMPARE(sql.scalar(QStringLiteral("select count(*) from Mizan where NoBazar = ? and "
                                       "NaghdPar <> Cost - Takhfif"),
                        {Vocab::Code::CashBuyer})
                 .toInt(),
             0);
    // The cash buyer is paid up at the scale, so his balance is nil.
    QVERIFY(PersonBalance::of(a.db(), Vocab::Code::CashBuyer).balance().isZero());
}

// The benchmarks set the engines side by side on the same year: the server's year holds the
// very rows of the SQLite file.
void TstGenerator::sameRowsOnBothEngines()
{
    // generateFile writes the SQLite file and fill writes the server year, both with the default
    // seed; the hashes of every listed table must then match.
    if (!TestEngine::isPostgres())
        QSKIP("needs the test server (the _pg run)");
    TestYear server;
    QVERIFY2(server.isValid(), qPrintable(server.error()));
    // The temporary directory, and the file in it, is removed when the test returns.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Ridedu.sqlite"));
    QString error;
    QVERIFY2(YearGenerator::generateFile(file, small(), &error), qPrintable(error));
    QVERIFY2(YearGenerator::fill(server.db(), small(), &error), qPrintable(error));
    const QString conn = QStringLiteral("generated-file");
    {
        // This block ends the local QSqlDatabase handle before YearDatabase::close(conn) is
        // called.
        const QSqlDatabase db =
            YearDatabase::open(ConnectionString::forSqliteFile(file), conn, &error);
        QVERIFY2(db.isOpen(), qPrintable(error));
        for (const QString &table : kTables)
            QVERIFY2(TableHash::of(db, table) == TableHash::of(server.db(), table),
                     qPrintable(table));
    }
    YearDatabase::close(conn);
}

// Reads every person's balance three ways and compares them: PersonBalance::all, the
// table-by-table groupBy, and a ledger journal written to memory. The journal is first checked to
// balance entry by entry.
void TstGenerator::balancesAgreeEveryWay()
{
    TestYear year;
    QString error;
    QVERIFY2(YearGenerator::fill(year.db(), small(), &error), qPrintable(error));
    const QHash<int, PersonBalance::Sums> shared = PersonBalance::all(year.db());
    const QHash<int, PersonBalance::Sums> plain = groupBy(year.db());
    // The journal goes into a QBuffer over text, so it is parsed from memory and no file is
    // written.
    QByteArray text;
    QBuffer buffer(&text);
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    QVERIFY2(LedgerJournal::write(year.db(), buffer, QStringLiteral("test"), &error),
             qPrintable(error));
    QString bad;
    QVERIFY2(journalBalancesEachEntry(text, &bad), qPrintable(bad));
    const QHash<int, Money> journal = journalBalances(text);

    // The size floor keeps the comparisons from passing on a near-empty result.
    QVERIFY(shared.size() > 700);
    // The key counts must match before the values are compared person by person.
    QCOMPARE(plain.keys().size(), shared.keys().size());
    for (auto it = shared.cbegin(); it != shared.cend(); ++it) {
        const int person = it.key();
        QVERIFY2(plain.value(person) == it.value(), qPrintable(QString::number(person)));
        // journal.value gives a zero Money for a person with no postings, so a person whose
        // balance is zero passes without appearing in the journal.
        QVERIFY2(journal.value(person) == it.value().balance(),
                 qPrintable(
                     QStringLiteral("%1: %2 in the journal, %3 in the books")
                         .arg(person)
                         .arg(journal.value(person).toString(), it.value().balance().toString())));
    }
    // This is the reverse direction: every person posted in the journal must be in the shared
    // balances.
    for (auto it = journal.cbegin(); it != journal.cend(); ++it)
        QVERIFY2(shared.contains(it.key()), qPrintable(QString::number(it.key())));
}

// Checks that every ParDar row names a person and an existing account, that persons' and accounts'
// sums cancel, and that each row uses only one of Bed and Bes.
void TstGenerator::ledgerRowsMoveBothSides()
{
    TestYear year;
    QString error;
    QVERIFY2(YearGenerator::fill(year.db(), small(), &error), qPrintable(error));
    SqlExec sql(year.db());
    // Every row names a person (or pseudo person) and an existing money account.
    QCOMPARE(sql.scalar(QStringLiteral("select count(*) from ParDar where NoPerson is null or "
                                       "HesabNo not in (select HesabNo from Hesab)"))
                 .toInt(),
             0);
    // A NoPerson of 0 or below needs no Person row; only positive codes must exist in Person.
    QCOMPARE(sql.scalar(QStringLiteral("select count(*) from ParDar where NoPerson > 0 and "
                                       "NoPerson not in (select NoPerson from Person)"))
                 .toInt(),
             0);
    // The persons' side (debit minus credit) and the accounts' side (credit minus debit), each
    // summed through its own grouping, cancel.
    Money persons, accounts;
    // Every ParDar row falls in one NoPerson group. Given the first check, each row also joins one
    // Hesab group, so the two sums are total Bed minus Bes and its negation. Example: a row with
    // Bed 500 adds 500 here and -500 below.
    QSqlQuery q = sql.select(QStringLiteral("select NoPerson, sum(Bed) - sum(Bes) from ParDar "
                                            "group by NoPerson"));
    while (q.next())
        persons += Money::fromVariant(q.value(1));
    q = sql.select(QStringLiteral("select h.HesabNo, sum(p.Bes) - sum(p.Bed) from Hesab h join "
                                  "ParDar p on p.HesabNo = h.HesabNo group by h.HesabNo"));
    while (q.next())
        accounts += Money::fromVariant(q.value(1));
    // A non-zero persons side keeps the cancellation from being met by two empty sums.
    QVERIFY(!persons.isZero());
    QCOMPARE(persons + accounts, Money());
    // Receipts carry their amount in Bes alone, payments in Bed alone.
    QCOMPARE(sql.scalar(QStringLiteral("select count(*) from ParDar where Bed <> 0 and Bes <> 0"))
                 .toInt(),
             0);
}

// Checks waybill totals against their lines, the consignment net rule, bought loads against their
// purchase lines, the share of settled waybills and the sale dates.
void TstGenerator::settledWaybillsMatchTheirLines()
{
    TestYear year;
    QString error;
    QVERIFY2(YearGenerator::fill(year.db(), small(), &error), qPrintable(error));
    SqlExec sql(year.db());
    // A correlated subquery formatted in with %1. For waybill b it sums Cost - T2 over the Mizan
    // lines with the same IdKamiun.
    const QString lines =
        QStringLiteral("(select sum(Cost - T2) from Mizan m where m.IdKamiun = b.IdKamiun)");
    // Sales are the lines less the discounts charged to the load; the net is what is left after
    // commission and costs, in whole thousands for consignments.
    QCOMPARE(sql.scalar(QStringLiteral("select count(*) from Barnameh b where SumForosh <> 0 and "
                                       "SumForosh <> %1")
                            .arg(lines))
                 .toInt(),
             0);
    // A settled consignment's SafiCost must be SumForosh less KomisiunCost, Keraye, AnotherCost
    // and Takhliye, and a multiple of 1000. Example: 5,000,000 - 400,000 - 300,000 - 0 - 50,000 =
    // 4,250,000.
    QCOMPARE(sql.scalar(QStringLiteral("select count(*) from Barnameh where SumForosh <> 0 and "
                                       "TypeBar = ? and (SafiCost <> SumForosh - KomisiunCost - "
                                       "Keraye - AnotherCost - Takhliye or SafiCost % 1000 <> 0)"),
                        {Vocab::TypeBar::Consignment})
                 .toInt(),
             0);
    // A bought waybill's SafiCost must equal the Cost sum of the Kharid lines whose TagPar holds
    // its IdKamiun. A waybill with no such line gives a null sum, and the <> test then does not
    // count it.
    QCOMPARE(sql.scalar(QStringLiteral("select count(*) from Barnameh b where TypeBar = ? and "
                                       "SafiCost <> (select sum(Cost) from Kharid k where "
                                       "k.TagPar = b.IdKamiun)"),
                        {Vocab::TypeBar::Bought})
                 .toInt(),
             0);
    const int settled =
        sql.scalar(QStringLiteral("select count(*) from Barnameh where SumForosh <> 0")).toInt();
    const int all = sql.scalar(QStringLiteral("select count(*) from Barnameh")).toInt();
    // SumForosh <> 0 marks a waybill as settled. More than half must be settled but not all, so
    // both settled and open waybills are present.
    QVERIFY(settled > all / 2 && settled < all);
    // Dates lie in the generated month.
    QCOMPARE(
        sql.scalar(QStringLiteral("select min(DateR) || ' ' || max(DateR) from Mizan")).toString(),
        QStringLiteral("03/01/01 03/01/30"));
}

QTEST_GUILESS_MAIN(TstGenerator)
#include "tst_generator.moc"
