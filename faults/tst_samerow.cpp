#include "boothrules.h"
#include "faultyear.h"
#include "money.h"
#include "personrules.h"
#include "rowset.h"
#include "scalerules.h"
#include "scaletext.h"
#include "settlementbreakdown.h"
#include "sqlexec.h"
#include "testyear.h"
#include "vocabulary.h"
#include "waybilltext.h"

#include <QtTest>

// Two desks with connections of their own edit or delete the same row, both having read it
// before either saves. The first save stands; the second either finds the row as it read it, or
// writes nothing and is told which row another desk changed or deleted, with what it typed
// kept so that saving again applies it. What is stored is always what one desk typed, plus the
// other's typing once it applied it again: never a mix that no desk saw.
namespace
{
struct Desk {
    BoothData &booth;
    ScriptedPrompter &prompter;
};

// The second desk, opened on the first one's year.
struct SecondDesk {
    BoothData booth;
    ScriptedPrompter prompter;
    explicit SecondDesk(FaultYear &first)
    {
        booth.connectTo(first.year.connection());
        booth.openShared(FaultYear::kDay);
        BoothRules::install(booth, prompter, [] { return FaultYear::kDay; });
        booth.waybills->locate(QStringLiteral("IdKamiun"), first.load);
    }
};

constexpr double kWeight = 97.3; // a weight no binary fraction holds exactly

// The row both desks work on: a sale line (with cash at the scale or not), or a person.
enum class Subject { Line, CashLine, Person };

RowSet *rowsOf(Desk &desk, Subject subject)
{
    return subject == Subject::Person ? desk.booth.persons : desk.booth.scaleLines;
}

QVariant makeSubject(FaultYear &a, Subject subject)
{
    if (subject == Subject::Person) {
        RowSet *persons = a.booth.persons;
        persons->append();
        persons->setValue(QStringLiteral("NameFamily"), QStringLiteral("حسن باغدار"));
        if (!persons->post())
            return {};
        return persons->value(QStringLiteral("NoPerson"));
    }
    RowSet *lines = a.booth.scaleLines;
    lines->append();
    lines->setValue(QStringLiteral("NoBazar"), FaultYear::kBuyer);
    lines->setValue(QStringLiteral("NameKharidar"), QStringLiteral("رضا ميوه"));
    lines->setValue(QStringLiteral("CodeKala"), FaultYear::kApple);
    lines->setValue(QStringLiteral("TypeKala"), QStringLiteral("سيب"));
    lines->setValue(QStringLiteral("Amount"), 10);
    lines->setValue(QStringLiteral("WeighK"), kWeight);
    lines->setValue(QStringLiteral("Fi"), 25000);
    lines->setValue(QStringLiteral("Cost"),
                    Money::fromDouble(25000 * kWeight).roundedHalfEven().toVariant());
    if (subject == Subject::CashLine)
        lines->setValue(QStringLiteral("NaghdPar"), 1000000);
    if (!ScaleRules::of(lines)->save())
        return {};
    return lines->value(QStringLiteral("Auto"));
}

// What a clerk types: "price N" (the amount follows, as the scale's price column does),
// "comment T", "opening N" (a debit opening balance), "phone T". "delete" deletes at once,
// answering the rules' question, and "settle" types the load's settlement figure as the
// settlement window sums it.
void type(Desk &desk, Subject subject, const QString &action)
{
    const QString verb = action.section(QLatin1Char(' '), 0, 0);
    const QString arg = action.section(QLatin1Char(' '), 1);
    if (verb == QLatin1String("settle")) {
        RowSet *w = desk.booth.waybills;
        const LoadSums sums = SettlementBreakdown::loadSums(
            desk.booth.db(), w->value(QStringLiteral("IdKamiun")).toLongLong());
        w->setValue(QStringLiteral("SumForosh"), sums.s.toVariant());
        return;
    }
    RowSet *rows = rowsOf(desk, subject);
    if (verb == QLatin1String("price")) {
        rows->setValue(QStringLiteral("Fi"), arg.toInt());
        rows->setValue(QStringLiteral("Cost"), arg.toInt() * kWeight);
    } else if (verb == QLatin1String("comment")) {
        rows->setValue(QStringLiteral("Comment"), arg);
    } else if (verb == QLatin1String("opening")) {
        rows->setValue(QStringLiteral("FirstCostBed"), arg.toLongLong());
    } else if (verb == QLatin1String("phone")) {
        rows->setValue(QStringLiteral("Tel"), arg);
    }
}

// Saves what was typed (or deletes); true when it was stored.
bool save(Desk &desk, Subject subject, const QString &action)
{
    if (action == QLatin1String("settle"))
        return desk.booth.waybills->post();
    if (action == QLatin1String("delete")) {
        if (subject == Subject::Person) {
            desk.prompter.queueAnswer(Prompter::Ok);
            return desk.booth.persons->remove();
        }
        desk.prompter.queueAnswer(Prompter::Yes);
        return ScaleRules::of(desk.booth.scaleLines)->deleteLine();
    }
    if (subject == Subject::Person)
        return desk.booth.persons->post();
    return ScaleRules::of(desk.booth.scaleLines)->save();
}

const QStringList &conflictTexts()
{
    static const QStringList texts{RowSet::kChangedElsewhere, RowSet::kDeletedElsewhere,
                                   RowSet::kNotDeletedChanged, RowSet::kAlreadyDeleted,
                                   WaybillText::LinesChangedElsewhere};
    return texts;
}

// The columns of a stored row as "Column=value" pairs ("opening" is the person's opening
// ledger row, "receipt" the line's cash receipt, "SumForosh" the load's settled sales); "gone"
// alone says the row is no more.
void checkStored(FaultYear &a, Subject subject, const QVariant &key, const QStringList &expected)
{
    const bool person = subject == Subject::Person;
    const QString table = person ? QStringLiteral("Person") : QStringLiteral("Mizan");
    const QString keyField = person ? QStringLiteral("NoPerson") : QStringLiteral("Auto");
    const int rows =
        a.scalar(QStringLiteral("select count(*) from %1 where %2 = ?").arg(table, keyField), {key})
            .toInt();
    if (expected == QStringList{QStringLiteral("gone")}) {
        QCOMPARE(rows, 0);
        return;
    }
    QCOMPARE(rows, 1);
    for (const QString &pair : expected) {
        const QString column = pair.section(QLatin1Char('='), 0, 0);
        const QString want = pair.section(QLatin1Char('='), 1);
        QString sql;
        if (column == QLatin1String("opening"))
            sql = QStringLiteral("select d.Bed from Person p join ParDar d on d.Auto = p.TagPar "
                                 "where p.NoPerson = ?");
        else if (column == QLatin1String("receipt"))
            sql = QStringLiteral("select p.Bes from Mizan m join ParDar p on p.Auto = m.TagPar "
                                 "where m.Auto = ?");
        else if (column == QLatin1String("SumForosh"))
            sql = QStringLiteral("select b.SumForosh from Barnameh b join Mizan m on "
                                 "m.IdKamiun = b.IdKamiun where m.Auto = ?");
        else
            sql = QStringLiteral("select %1 from %2 where %3 = ?").arg(column, table, keyField);
        const QVariant got = a.scalar(sql, {key});
        bool number = false;
        const double wanted = want.toDouble(&number);
        if (number)
            QVERIFY2(Money::fromVariant(got) == Money::fromDouble(wanted),
                     qPrintable(column + QStringLiteral(": ") + got.toString()));
        else
            QCOMPARE(got.toString().trimmed(), want);
    }
}
} // namespace

class TestSameRow : public QObject
{
    Q_OBJECT
private slots:
    void twoDesksOnOneRow_data();
    void twoDesksOnOneRow();
    void unchangedFiguresAreNotWritten();
};

void TestSameRow::twoDesksOnOneRow_data()
{
    QTest::addColumn<int>("subject");
    QTest::addColumn<QString>("actionA"); // A saves first
    QTest::addColumn<QString>("actionB");
    QTest::addColumn<QString>("toldB"); // the message B is told, %1 the row's key
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QStringList>("storedOnceReapplied"); // empty: B is not refused

    const int line = int(Subject::Line), cash = int(Subject::CashLine),
              person = int(Subject::Person);
    const QString changed = RowSet::kChangedElsewhere, deleted = RowSet::kDeletedElsewhere;
    QTest::newRow("edit/edit same column")
        << line << "price 26000" << "price 27000" << changed
        << QStringList{"Fi=26000", "Cost=2529800"} << QStringList{"Fi=27000", "Cost=2627100"};
    // B typed over a stale amount: saved again, only its comment joins A's price and amount.
    QTest::newRow("edit/edit other columns")
        << line << "price 26000" << "comment B" << changed
        << QStringList{"Fi=26000", "Cost=2529800", "Comment="}
        << QStringList{"Fi=26000", "Cost=2529800", "Comment=B"};
    QTest::newRow("edit/delete") << line << "comment A" << "delete" << RowSet::kNotDeletedChanged
                                 << QStringList{"Comment=A", "Fi=25000"} << QStringList{};
    QTest::newRow("delete/edit") << line << "delete" << "comment B" << deleted
                                 << QStringList{"gone"}
                                 << QStringList{"Comment=B", "Fi=25000", "Cost=2432500"};
    QTest::newRow("delete/delete") << line << "delete" << "delete" << RowSet::kAlreadyDeleted
                                   << QStringList{"gone"} << QStringList{};
    // Every balance reads the opening ledger row: it must hold A's figure after B's phone.
    QTest::newRow("person opening/phone")
        << person << "opening 1000000" << "phone 0912" << changed
        << QStringList{"FirstCostBed=1000000", "opening=1000000", "Tel="}
        << QStringList{"FirstCostBed=1000000", "opening=1000000", "Tel=0912"};
    QTest::newRow("person phone/opening")
        << person << "phone 0912" << "opening 1000000" << changed
        << QStringList{"FirstCostBed=0", "opening=0", "Tel=0912"}
        << QStringList{"FirstCostBed=1000000", "opening=1000000", "Tel=0912"};
    QTest::newRow("person delete/phone") << person << "delete" << "phone 0912" << deleted
                                         << QStringList{"gone"}
                                         << QStringList{"Tel=0912", "opening=0"};
    // The line's receipt went with it; A is told the line is gone, not that its cash is.
    QTest::newRow("cash line deleted/edit")
        << cash << "delete" << "comment B" << deleted << QStringList{"gone"}
        << QStringList{"Comment=B", "NaghdPar=1000000", "receipt=1000000"};
    QTest::newRow("cash line edit/deleted")
        << cash << "price 26000" << "delete" << RowSet::kNotDeletedChanged
        << QStringList{"Cost=2529800", "receipt=1000000"} << QStringList{};
    // The settlement window summed the lines before the other desk changed one.
    QTest::newRow("line edit/settlement")
        << line << "price 26000" << "settle" << WaybillText::LinesChangedElsewhere
        << QStringList{"Cost=2529800", "SumForosh=0"} << QStringList{};
    QTest::newRow("settlement/line edit")
        << line << "settle" << "price 26000" << QString()
        << QStringList{"Cost=2529800", "SumForosh=2432500"} << QStringList{};
}

void TestSameRow::twoDesksOnOneRow()
{
    QFETCH(int, subject);
    QFETCH(QString, actionA);
    QFETCH(QString, actionB);
    QFETCH(QString, toldB);
    QFETCH(QStringList, stored);
    QFETCH(QStringList, storedOnceReapplied);
    const Subject what = Subject(subject);

    FaultYear year;
    // The load's owner is a person of the year, so its settlement can be saved.
    QVERIFY(year.run(QStringLiteral("update Barnameh set CodeSaheb = ?, NameSaheb = ? where "
                                    "IdKamiun = ?"),
                     {FaultYear::kBuyer, QStringLiteral("رضا ميوه"), year.load}));
    QVERIFY(year.booth.waybills->requery());
    const QVariant key = makeSubject(year, what);
    QVERIFY(!key.isNull());
    SecondDesk second(year);
    Desk a{year.booth, year.prompter};
    Desk b{second.booth, second.prompter};
    const QString keyField = what == Subject::Person ? QStringLiteral("NoPerson")
                                                     : QStringLiteral("Auto");
    for (Desk *desk : {&a, &b}) {
        QVERIFY(rowsOf(*desk, what)->requery());
        QVERIFY(rowsOf(*desk, what)->locate(keyField, key));
        desk->prompter.clear();
    }

    // Both desks type before either saves.
    type(a, what, actionA);
    type(b, what, actionB);
    QVERIFY(save(a, what, actionA));
    const bool refused = !toldB.isEmpty();
    QCOMPARE(save(b, what, actionB), !refused);
    auto told = [&key](const QString &text) {
        return text.contains(QLatin1String("%1")) ? text.arg(key.toString()) : text;
    };
    for (const QString &text : conflictTexts())
        QVERIFY(!a.prompter.texts().contains(told(text)));
    if (refused)
        QVERIFY2(b.prompter.texts().contains(told(toldB)),
                 qPrintable(b.prompter.texts().join(QLatin1Char('|'))));
    checkStored(year, what, key, stored);
    if (QTest::currentTestFailed() || storedOnceReapplied.isEmpty())
        return;

    // B saves once more what it still shows: a row gone is stored anew under a key of its own.
    RowSet *rows = rowsOf(b, what);
    QVERIFY(rows->isEditing());
    QVERIFY(save(b, what, actionB));
    const QVariant keyNow = rows->value(keyField);
    QCOMPARE(keyNow != key, stored == QStringList{QStringLiteral("gone")});
    checkStored(year, what, keyNow, storedOnceReapplied);
    if (what == Subject::CashLine)
        QCOMPARE(year.scalar(QStringLiteral("select count(*) from ParDar where TypePar = ?"),
                             {Vocab::TypePar::ScaleCash})
                     .toInt(),
                 1);
}

// A save that sets a column again to the figure it read (the scale's rounding of the amount
// does on every save) leaves that column to whatever another desk stored meanwhile.
void TestSameRow::unchangedFiguresAreNotWritten()
{
    FaultYear year;
    const QVariant key = makeSubject(year, Subject::Line);
    RowSet *lines = year.booth.scaleLines;
    QVERIFY(lines->requery());
    QVERIFY(lines->locate(QStringLiteral("Auto"), key));
    QVERIFY(lines->edit());
    lines->setValue(QStringLiteral("Cost"),
                    Money::fromDouble(25000 * kWeight).roundedHalfEven().toVariant());
    QVERIFY(RowSet::sameValue(lines->value(QStringLiteral("Cost")), 2432500));
    QVERIFY(!RowSet::sameValue(QVariant(0), QVariant()));
    QVERIFY(!RowSet::sameValue(QVariant(0.1), QVariant(0.1000001)));
    // Another desk writes the amount straight into the row in the meantime.
    QVERIFY(year.run(QStringLiteral("update Mizan set Fi = 26000 where Auto = ?"), {key}));
    // The row as read no longer matches: nothing is written (not even by a save that changes no
    // column, as rows derived from the line would be), and the desk is told.
    QVERIFY(!ScaleRules::of(lines)->save());
    QCOMPARE(lines->lastConflict(), RowSet::Conflict::Changed);
    QVERIFY(!lines->isConflicting(QStringLiteral("Cost")));
    QCOMPARE(lines->integer(QStringLiteral("Fi")), 26000);
    QVERIFY(ScaleRules::of(lines)->save());
    QCOMPARE(year.scalar(QStringLiteral("select Fi from Mizan where Auto = ?"), {key}).toInt(),
             26000);
}

QTEST_MAIN(TestSameRow)
#include "tst_samerow.moc"
