/*
 * Each case builds a FaultYear and appends a row to one of the booth's shared row sets. It fills
 * the row with values its rule saves, types the field under test over it, and posts. The test then
 * checks the prompter's texts, the table's row count and the stored text. A table-free case checks
 * that PersonBalance gives no debtor or creditor word for a balance that overflows. The prompter
 * is cleared right before each post, so only that post's messages are compared.
 */
#include "faultyear.h"
#include "ledgertext.h"
#include "personbalance.h"
#include "rowset.h"
#include "scaletext.h"
#include "textentry.h"
#include "vocabulary.h"
#include "yearschema.h"

#include <QtTest>

// What other callers than the windows' boxes may hand the rules (imports, the year end, another
// program): amounts past the money range, in numbers or in text, are refused with the amount
// message and never stored as another figure; control characters never reach a row; a text
// longer than its column is cut to it with a word instead of being refused.
namespace
{
enum class Rows { ScaleLines, Ledger, Persons };

// A value outside the three enumerators falls through to nullptr.
RowSet *rowsOf(FaultYear &y, Rows which)
{
    switch (which) {
    case Rows::ScaleLines:
        return y.booth.scaleLines;
    case Rows::Ledger:
        return y.booth.ledger;
    case Rows::Persons:
        return y.booth.persons;
    }
    return nullptr;
}

// A row each rule saves, before the field under test is typed over it.
QVariantMap saveableRow(Rows which)
{
    // The values use FaultYear's seeded buyer, produce and day, so only the field under test can
    // make a post fail.
    switch (which) {
    case Rows::ScaleLines:
        return {{QStringLiteral("NoBazar"), FaultYear::kBuyer},
                {QStringLiteral("NameKharidar"), QStringLiteral("رضا ميوه")},
                {QStringLiteral("CodeKala"), FaultYear::kApple},
                {QStringLiteral("TypeKala"), QStringLiteral("سيب")},
                {QStringLiteral("WeighK"), 100},
                {QStringLiteral("Cost"), 8000}};
    case Rows::Ledger:
        return {{QStringLiteral("NoPerson"), FaultYear::kBuyer},
                {QStringLiteral("NamePerson"), QStringLiteral("رضا ميوه")},
                {QStringLiteral("TypePar"), Vocab::TypePar::CashReceipt},
                {QStringLiteral("Datec"), FaultYear::kDay},
                {QStringLiteral("DateT"), FaultYear::kDay},
                {QStringLiteral("Bes"), 1000},
                {QStringLiteral("HesabNo"), Vocab::Code::CashBoxAccount}};
    case Rows::Persons:
        return {{QStringLiteral("NameFamily"), QStringLiteral("علي كشاورز")}};
    }
    return {};
}

RowSet *type(FaultYear &y, Rows which, const QString &field, const QVariant &value)
{
    RowSet *rows = rowsOf(y, which);
    // A failed append yields nullptr, which the callers' QVERIFY(r && ...) reports.
    if (!rows->append())
        return nullptr;
    QVariantMap f = saveableRow(which);
    // insert replaces the saveable value when the field is already in the map. QVariantMap
    // iterates in key order, so fields are set alphabetically, not in the order written above.
    f.insert(field, value);
    for (auto it = f.cbegin(); it != f.cend(); ++it)
        rows->setValue(it.key(), it.value());
    return rows;
}
} // namespace

class TestEntryEdges : public QObject
{
    Q_OBJECT
private slots:
    void amountPastRangeRefused_data();
    void amountPastRangeRefused();
    void overflowedBalanceHasNoSide_data();
    void overflowedBalanceHasNoSide();
    void textCleanedAndCut_data();
    void textCleanedAndCut();
};

void TestEntryEdges::amountPastRangeRefused_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("message");

    // Row sets are passed as ints so they fit a test column, and are cast back with Rows(rows).
    const int scale = int(Rows::ScaleLines), ledger = int(Rows::Ledger);
    const QString line = ScaleText::AmountTooLarge, row = LedgerText::AmountTooLarge;
    QTest::newRow("scale cost, text one past the range")
        << scale << "Cost" << QVariant(QStringLiteral("922,337,203,685,478")) << line;
    QTest::newRow("scale cost, text 1e16") << scale << "Cost" << QVariant(QStringLiteral("1e16"))
                                           << line;
    // Persian digits are parsed as numbers too, so this text must also be refused as too large.
    QTest::newRow("scale cost, Persian digits past the range")
        << scale << "Cost" << QVariant(QStringLiteral("۱۰۰۰۰۰۰۰۰۰۰۰۰۰۰۰۰")) << line;
    QTest::newRow("scale price, text 1e300") << scale << "Fi" << QVariant(QStringLiteral("1e300"))
                                             << line;
    QTest::newRow("ledger bes, one past the range")
        << ledger << "Bes" << QVariant(922337203685478.0) << row;
    QTest::newRow("ledger bes, 1e16") << ledger << "Bes" << QVariant(1e16) << row;
    QTest::newRow("ledger bes, 1e300") << ledger << "Bes" << QVariant(1e300) << row;
    QTest::newRow("ledger bed, -1e16") << ledger << "Bed" << QVariant(-1e16) << row;
    QTest::newRow("ledger bes, text past the range")
        << ledger << "Bes" << QVariant(QStringLiteral("99999999999999999999")) << row;
    QTest::newRow("ledger bes, whole rials past the range")
        << ledger << "Bes" << QVariant(qlonglong(1) << 60) << row;
}

void TestEntryEdges::amountPastRangeRefused()
{
    QFETCH(int, rows);
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    QFETCH(QString, message);

    FaultYear y;
    RowSet *r = type(y, Rows(rows), field, value);
    QVERIFY(r && r->isEditing());
    // Counting before the post shows that a refused row adds nothing to the table.
    const int before = y.count(r->table());
    y.prompter.clear();
    QVERIFY(!r->post());
    QCOMPARE(y.prompter.texts(), QStringList{message});
    QCOMPARE(y.count(r->table()), before);
    // The figure stays as given, to be corrected.
    QVERIFY(r->isEditing());
    QCOMPARE(r->value(field), value);

    // Within the range the same row saves.
    r->setValue(field, 1000);
    QVERIFY2(r->post(), qPrintable(y.prompter.texts().join('|')));
    QCOMPARE(y.count(r->table()), before + 1);
}

void TestEntryEdges::overflowedBalanceHasNoSide_data()
{
    QTest::addColumn<qint64>("bed");
    QTest::addColumn<qint64>("bes");
    QTest::addColumn<QString>("side");

    // Two sums of top and -top differ by 2 × top, beyond the range, so no side is expected.
    const qint64 top = Money::kMaxUnits;
    QTest::newRow("debtor past the range") << top << -top << QString();
    QTest::newRow("creditor past the range") << -top << top << QString();
    QTest::newRow("a sum itself past the range") << Money::overflow().units() << qint64(0)
                                                 << QString();
    QTest::newRow("debtor at the top") << top << qint64(0) << PersonBalance::DebtorWord;
    QTest::newRow("creditor at the top") << qint64(0) << top << PersonBalance::CreditorWord;
}

void TestEntryEdges::overflowedBalanceHasNoSide()
{
    QFETCH(qint64, bed);
    QFETCH(qint64, bes);
    QFETCH(QString, side);

    const PersonBalance::Sums sums{Money::fromUnits(bed), Money::fromUnits(bes)};
    QCOMPARE(PersonBalance::sideWord(sums), side);
    // A side word only beside a figure that is shown.
    QCOMPARE(sums.balance().abs().format() == QLatin1String("######"), side.isEmpty());
}

void TestEntryEdges::textCleanedAndCut_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("cut");

    const int persons = int(Rows::Persons), ledger = int(Rows::Ledger),
              scale = int(Rows::ScaleLines);
    const QChar nul(0);
    QTest::newRow("name starting with NUL")
        << persons << "NameFamily" << (QString(nul) + QStringLiteral("حسين باغدار"))
        << QStringLiteral("حسين باغدار") << false;
    // NUL, the tab and the line break are all dropped, while the space between the words is kept.
    QTest::newRow("comment with NUL, tab and line break")
        << ledger << "Comment" << (QStringLiteral("تسويه") + nul + QStringLiteral(" نقدي\t\r\n"))
        << QStringLiteral("تسويه نقدي") << false;
    // U+200C is a format character, not a control character, so it must survive the cleaning.
    QTest::newRow("joiner of Persian writing kept")
        << ledger << "Comment" << QStringLiteral("مي\u200Cخواهد") << QStringLiteral("مي\u200Cخواهد")
        << false;
    const QString longName = QString(60, QChar(0x0628));
    // 60 letters against a 50-character column: the first 50 are stored, and the cut is reported
    // with its message.
    QTest::newRow("name longer than its column")
        << persons << "NameFamily" << longName << longName.left(50) << true;
    const QString huge = QString(5000, QChar(0x067E));
    QTest::newRow("comment of 5,000 characters") << ledger << "Comment" << huge << huge.left(50)
                                                 << true;
    QTest::newRow("scale comment with control characters, too long")
        << scale << "Comment" << (QString(nul) + QString(70, QChar(0x0633)) + QChar(7))
        << QString(50, QChar(0x0633)) << true;
}

void TestEntryEdges::textCleanedAndCut()
{
    QFETCH(int, rows);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(bool, cut);

    FaultYear y;
    RowSet *r = type(y, Rows(rows), field, typed);
    QVERIFY(r && r->isEditing());
    y.prompter.clear();
    QVERIFY2(r->post(), qPrintable(y.prompter.texts().join('|')));
    // The column's width comes from the schema, so the expected cut message matches the width the
    // rule used.
    const int width = YearSchema::textWidths(r->table()).value(field);
    QCOMPARE(y.prompter.texts(),
             cut ? QStringList{TextEntry::cutMessage(width)} : QStringList());
    // Stored as shown, and found by the text that is seen.
    QCOMPARE(r->text(field), stored);
    // Exactly one row found by the shown text proves the stored value is the cleaned, cut text,
    // not the typed one.
    QCOMPARE(y.scalar(QStringLiteral("select count(*) from %1 where %2 = ?")
                          .arg(r->table(), field),
                      {stored})
                 .toInt(),
             1);
}

QTEST_GUILESS_MAIN(TestEntryEdges)
#include "tst_entryedges.moc"
