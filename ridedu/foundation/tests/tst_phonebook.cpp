/*
 * Tests PhoneBook on a throwaway year: where its database lives, how group choice and search
 * filter the contacts, which group a new contact takes, which sort columns are accepted, and that
 * a blank new row is not stored. Each test makes a TestYear, opens a PhoneBook at locationFor of
 * the year's connection, and fills it through addContacts with eight raw inserts into Tel1. It
 * then reads the family names back through the contacts RowSet in the order they are shown. The
 * expected lists follow family order, and the counts taken straight from Tel1 show that showGroup
 * and search only narrow the view.
 */
#include "phonebook.h"
#include "rowset.h"
#include "sqlexec.h"
#include "testengine.h"
#include "testyear.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

namespace {
// Families of the fixture by group; the Latin ones try LIKE's wildcards and a quote.
void addContacts(PhoneBook &book)
{
    const QStringList g = PhoneBook::groups(); // other, Sepad, Razavi, Noghan
    const QList<QStringList> rows = {
        {QStringLiteral("علي"), QStringLiteral("رضايي"), QStringLiteral("111"), g[0]},
        {QStringLiteral("حسن"), QStringLiteral("احمدي"), QStringLiteral("222"), g[0]},
        {QStringLiteral("x"), QStringLiteral("abbasi"), QStringLiteral("333"), g[0]},
        {QStringLiteral("v"), QStringLiteral("ab'c"), QStringLiteral("777"), g[0]},
        {QStringLiteral("y"), QStringLiteral("Abed"), QStringLiteral("444"), g[1]},
        {QStringLiteral("z"), QStringLiteral("xab"), QStringLiteral("555"), g[2]},
        {QStringLiteral("w"), QStringLiteral("a_b"), QStringLiteral("666"), g[3]},
        {QStringLiteral("u"), QStringLiteral("abz"), QStringLiteral("888"), g[3]},
    };
    // Rows go straight into Tel1 with bound parameters, so the quote in ab'c needs no escaping and
    // the fixture does not rely on addContact or save.
    SqlExec sql(book.database());
    for (const QStringList &r : rows) {
        QVERIFY(sql.run(QStringLiteral("insert into Tel1 (name, family, tel1, Ridedu) "
                                       "values (?, ?, ?, ?)"),
                        {r[0], r[1], r[2], r[3]}));
    }
}

// Gives the family of each row in the order the RowSet holds them, so comparing against a list
// checks both the filter and the sort.
QStringList families(const PhoneBook &book)
{
    QStringList out;
    for (int r = 0; r < book.contacts()->count(); ++r)
        out << book.contacts()->valueAt(r, QStringLiteral("family")).toString();
    return out;
}
} // namespace

class TestPhoneBook : public QObject
{
    Q_OBJECT
private slots:
    void fileIsMadeBesideTheYear();
    void groupChoice_data();
    void groupChoice();
    void search_data();
    void search();
    void newContactKeepsShownGroup_data();
    void newContactKeepsShownGroup();
    void sortTakesOnlyKnownColumns();
    void blankNewContactIsNotStored();
};

void TestPhoneBook::fileIsMadeBesideTheYear()
{
    TestYear year;
    QVERIFY(year.isValid());
    // Only the year's connection is given, and the book's place is derived from it.
    const ConnectionString where = PhoneBook::locationFor(year.connection());
    const QString file = where.value(QStringLiteral("Data Source"));
    if (TestEngine::isPostgres()) {
        // The server's database of the booth, whatever the year.
        QCOMPARE(where.databaseName(), QStringLiteral("Telephone_") + year.name());
        // A connection to a different database of the same year, its name plus _01, maps to the
        // same book, so the book does not follow the connection's database.
        QCOMPARE(PhoneBook::locationFor(year.connection().withDatabase(year.name() +
                                                                      QStringLiteral("_01")))
                     .databaseName(),
                 where.databaseName());
    } else {
        QCOMPARE(QFileInfo(file).absolutePath(), QFileInfo(year.file()).absolutePath());
        QCOMPARE(QFileInfo(file).fileName(), QStringLiteral("telephone.sqlite"));
        // The file must not exist yet, so the check after open proves that open creates it.
        QVERIFY(!QFileInfo::exists(file));
    }
    {
        // The book is destroyed at the end of this block, so the second PhoneBook opens a file
        // that already holds the eight rows.
        PhoneBook book;
        QVERIFY(book.open(where));
        QVERIFY(TestEngine::isPostgres() || QFileInfo::exists(file));
        QVERIFY(book.database().tables().contains(QStringLiteral("Tel1"), Qt::CaseInsensitive));
        addContacts(book);
        // The book lives in its own file, not in the year.
        QVERIFY(!year.db().tables().contains(QStringLiteral("Tel1"), Qt::CaseInsensitive));
    }
    PhoneBook again;
    QVERIFY(again.open(where));
    // everyone is chosen so that none of the eight rows is hidden by a group filter.
    QVERIFY(again.showGroup(PhoneBook::everyone()));
    QCOMPARE(again.contacts()->count(), 8); // an existing file is opened, not made anew
}

void TestPhoneBook::groupChoice_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QStringList>("expected");
    const QStringList g = PhoneBook::groups();
    // Four of the fixture rows are in g[0], and the Persian families sort after the Latin ones.
    QTest::newRow("other people") << g[0]
                                  << QStringList{QStringLiteral("ab'c"), QStringLiteral("abbasi"),
                                                 QStringLiteral("احمدي"), QStringLiteral("رضايي")};
    QTest::newRow("sepad") << g[1] << QStringList{QStringLiteral("Abed")};
    QTest::newRow("noghan") << g[3] << QStringList{QStringLiteral("a_b"), QStringLiteral("abz")};
    // The one place xab appears, since g[2] gets no row of its own.
    QTest::newRow("everyone") << PhoneBook::everyone()
                              << QStringList{QStringLiteral("Abed"), QStringLiteral("a_b"),
                                             QStringLiteral("ab'c"), QStringLiteral("abbasi"),
                                             QStringLiteral("abz"), QStringLiteral("xab"),
                                             QStringLiteral("احمدي"), QStringLiteral("رضايي")};
}

void TestPhoneBook::groupChoice()
{
    QFETCH(QString, group);
    QFETCH(QStringList, expected);
    TestYear year;
    PhoneBook book;
    QVERIFY(book.open(PhoneBook::locationFor(year.connection())));
    addContacts(book);
    QVERIFY(book.showGroup(group));
    QCOMPARE(families(book), expected);
}

void TestPhoneBook::search_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    const QString family = PhoneBook::defaultSearchItem();
    const QStringList items = PhoneBook::searchItems();
    // The default search item must map to the family column, which the rows below rely on.
    QCOMPARE(PhoneBook::searchField(family), QStringLiteral("family"));

    // clang-format off
    QTest::newRow("family prefix ab")  << family << "ab" << QStringList{"Abed", "ab'c", "abbasi", "abz"};
    // If _ acted as LIKE's one-character wildcard, abbasi, ab'c, abz and Abed would all match too,
    // so only a_b shows that it is taken literally.
    QTest::newRow("underscore literal") << family << "a_" << QStringList{"a_b"};
    // A lone % would match every row as a wildcard, and the empty list shows it is matched as
    // text.
    QTest::newRow("percent literal")   << family << "%" << QStringList{};
    QTest::newRow("quote is a value")  << family << "ab'" << QStringList{"ab'c"};
    // Empty text lists all eight rows, not just the g[0] group shown before the search.
    QTest::newRow("empty lists all")   << family << "" << QStringList{"Abed", "a_b", "ab'c", "abbasi", "abz", "xab", "احمدي", "رضايي"};
    // items.at(2) searches the first phone: 55 is a prefix of 555 only, so xab is the one match.
    QTest::newRow("first phone")       << items.at(2) << "55" << QStringList{"xab"};
    QTest::newRow("first name")        << items.at(0) << QStringLiteral("عل") << QStringList{QStringLiteral("رضايي")};
    // clang-format on
}

void TestPhoneBook::search()
{
    QFETCH(QString, item);
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    TestYear year;
    PhoneBook book;
    QVERIFY(book.open(PhoneBook::locationFor(year.connection())));
    addContacts(book);
    // The other group is shown first, yet the results span every group, so search replaces the
    // group filter.
    QVERIFY(book.showGroup(PhoneBook::otherGroup()));
    QVERIFY(book.search(item, text));
    QCOMPARE(families(book), expected);
    // Searching leaves the table itself untouched.
    QCOMPARE(SqlExec(book.database()).scalar(QStringLiteral("select count(*) from Tel1")).toInt(), 8);
}

void TestPhoneBook::newContactKeepsShownGroup_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("stored");
    const QStringList g = PhoneBook::groups();
    QTest::newRow("a group") << g[2] << g[2];
    // With everyone shown there is no single group to inherit, and the new contact goes to g[0].
    QTest::newRow("everyone") << PhoneBook::everyone() << g[0];
}

void TestPhoneBook::newContactKeepsShownGroup()
{
    QFETCH(QString, shown);
    QFETCH(QString, stored);
    TestYear year;
    PhoneBook book;
    QVERIFY(book.open(PhoneBook::locationFor(year.connection())));
    addContacts(book);
    QVERIFY(book.showGroup(shown));
    const int before = book.contacts()->count();
    QVERIFY(book.addContact());
    // aaa sorts before every fixture family, so the checks below also show the row kept its place
    // as current after the re-read.
    QVERIFY(book.contacts()->setValue(QStringLiteral("family"), QStringLiteral("aaa")));
    QVERIFY(book.save());
    // Read again after the save: sorted into place and still the current row.
    QCOMPARE(book.contacts()->count(), before + 1);
    QCOMPARE(book.contacts()->text(QStringLiteral("family")), QStringLiteral("aaa"));
    // The group is stored in the Ridedu column.
    QCOMPARE(book.contacts()->text(QStringLiteral("Ridedu")), stored);
    QVERIFY(!book.contacts()->isEditing());
}

void TestPhoneBook::sortTakesOnlyKnownColumns()
{
    TestYear year;
    PhoneBook book;
    QVERIFY(book.open(PhoneBook::locationFor(year.connection())));
    addContacts(book);
    QVERIFY(book.showGroup(PhoneBook::everyone()));
    // A text that is not a known column name is refused, so it never reaches the query as an order
    // clause.
    QVERIFY(!book.sortBy(QStringLiteral("family; drop table Tel1")));
    QVERIFY(book.sortBy(QStringLiteral("tel1")));
    // Sorted by tel1 across all eight rows, 111 comes first and 888 is at the last index, 7.
    QCOMPARE(book.contacts()->valueAt(0, QStringLiteral("tel1")).toString(), QStringLiteral("111"));
    QCOMPARE(book.contacts()->valueAt(7, QStringLiteral("tel1")).toString(), QStringLiteral("888"));
}

void TestPhoneBook::blankNewContactIsNotStored()
{
    TestYear year;
    PhoneBook book;
    QVERIFY(book.open(PhoneBook::locationFor(year.connection())));
    addContacts(book);
    QVERIFY(book.showGroup(PhoneBook::otherGroup()));
    QVERIFY(book.addContact());
    // A name of spaces only still counts as blank, so this save stores nothing.
    QVERIFY(book.contacts()->setValue(QStringLiteral("name"), QStringLiteral("  ")));
    QVERIFY(book.save());
    // This second new row is left unsaved while the group changes.
    QVERIFY(book.addContact());
    QVERIFY(book.showGroup(PhoneBook::everyone()));
    // Eight both in the view and in Tel1, so neither the blank saved row nor the pending one was
    // kept.
    QCOMPARE(book.contacts()->count(), 8);
    QCOMPARE(SqlExec(book.database()).scalar(QStringLiteral("select count(*) from Tel1")).toInt(), 8);
}

QTEST_GUILESS_MAIN(TestPhoneBook)
#include "tst_phonebook.moc"
