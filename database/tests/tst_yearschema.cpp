/*
 * Tests the year and telephone schemas against SQLite files in a temporary folder. It checks that
 * the scripts create the expected columns, defaults, reserved rows and character limits, that
 * scratch tables stay local to the connection that made them, that a failed create leaves nothing
 * behind, and that SqlScript::split cuts scripts as described. Before each test, init deletes and
 * recreates year.sqlite, then runs YearSchema::create and createTempTables on it; cleanup closes
 * and removes every connection opened through open(). The value and exec helpers run on m_db
 * unless another connection is given.
 */
#include "sqlscript.h"
#include "yearschema.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

// Stored words spelled by code point, so a Persian yeh or keheh typed into
// the scripts by mistake is caught.
static const QString kGheireh = QString::fromUtf16(u"\u063A\u064A\u0631\u0647");            // غيره
static const QString kMamooli = QString::fromUtf16(u"\u0645\u0639\u0645\u0648\u0644\u064A"); // معمولي
static const QString kHesabBanki =
    QString::fromUtf16(u"\u062D\u0633\u0627\u0628 \u0628\u0627\u0646\u0643\u064A"); // حساب بانكي
static const QString kNashodeh = QString::fromUtf16(u"\u0646\u0634\u062F\u0647");   // نشده

class TstYearSchema : public QObject
{
    Q_OBJECT

private:
    // Lives for the whole run, so every test reuses one folder; init deletes year.sqlite in it to
    // start each test from an empty file.
    QTemporaryDir m_dir;
    // Names of every connection opened by open(), so cleanup can close and remove them all.
    QStringList m_connections;
    QSqlDatabase m_db;

    QSqlDatabase open(const QString &file)
    {
        // Names run tst0, tst1 and so on within a test, so a second connection on the same file,
        // as in tempTablesArePerConnection, gets its own name instead of replacing the first.
        const QString name = QStringLiteral("tst%1").arg(m_connections.size());
        m_connections << name;
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(m_dir.filePath(file));
        // A failed open only warns; the test then fails at its first query on db.
        if (!db.open())
            qWarning() << db.lastError().text();
        return db;
    }

    QVariant value(const QString &sql, QSqlDatabase db = QSqlDatabase())
    {
        // A default-constructed QSqlDatabase is invalid, and that is how callers ask for m_db.
        QSqlQuery q(db.isValid() ? db : m_db);
        // Returns an invalid QVariant both for a failed query and for one with no rows, after
        // logging the SQL.
        if (!q.exec(sql) || !q.next()) {
            qWarning() << sql << q.lastError().text();
            return QVariant();
        }
        return q.value(0);
    }

    // Binds values positionally to ? placeholders and returns the bare success of exec, so tests
    // can assert that a statement is accepted or rejected.
    bool exec(const QString &sql, const QVariantList &values = {}, QSqlDatabase db = QSqlDatabase())
    {
        QSqlQuery q(db.isValid() ? db : m_db);
        q.prepare(sql);
        for (const QVariant &v : values)
            q.addBindValue(v);
        return q.exec();
    }

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        // Removed before opening so that each test starts from a file with no tables, whatever the
        // previous test wrote.
        QFile::remove(m_dir.filePath(QStringLiteral("year.sqlite")));
        m_db = open(QStringLiteral("year.sqlite"));
        QString error;
        QVERIFY2(YearSchema::create(m_db, &error), qPrintable(error));
        // Scratch tables belong to one connection, so they are made on m_db itself for the tests
        // that write TempTable through it.
        QVERIFY2(YearSchema::createTempTables(m_db, &error), qPrintable(error));
    }

    void cleanup()
    {
        // m_db is dropped first so that no handle to the connection is still held when
        // removeDatabase runs.
        m_db = QSqlDatabase();
        for (const QString &name : std::as_const(m_connections)) {
            // Passing false keeps database() from reopening a connection just to close it.
            QSqlDatabase::database(name, false).close();
            QSqlDatabase::removeDatabase(name);
        }
        m_connections.clear();
    }

    void columnsPresent_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        const QList<QPair<const char *, QStringList>> samples = {
            {"Person", {"NoPerson", "NameFamily", "Fax", "Zamen", "FirstCostBes", "Hesab2", "MoFo", "TagPar", "Etebar"}},
            {"Hesab", {"HesabNo", "CodeHesab", "NameSh", "MojodiBed", "TypeHesab", "TagPar"}},
            {"Kala", {"CodeKala", "Name"}},
            {"Barnameh", {"IdKamiun", "NoBarname", "WeighM", "SafiCost", "TagKar", "TypeKAla", "WZ", "Driver", "Tedad"}},
            {"Mizan", {"Auto", "IdKamiun", "NoPage", "NoBazar", "T2", "NaghdPar", "KarGar", "TagPar", "NoMachin"}},
            {"ParDar", {"Auto", "IdPage", "Datec", "HesabNo", "DateVosol", "Pass", "KhCh", "DateT", "ch", "Monde"}},
            {"Bar", {"IdKamiun", "NameSaheb", "Tedad", "tagKar", "TypeKAla", "Fi"}},
            {"Kharid", {"Auto", "NoBazar", "Amount", "NaghdPar", "TagPar", "KarGar", "Comment"}},
            {"SpringBar", {"AutoId", "TypeBar", "NoBarname", "IdKala", "IdBaste", "IdSpring"}},
            {"Spring", {"Code", "Name"}},
            {"Baste", {"Code", "Name"}},
            {"Garden", {"Code", "Name", "NoPerson", "CodeSaheb"}},
            {"Pas", {"Id", "Name", "Password", "CanEdit"}},
            {"CheckPrint", {"Autoid", "IdSort", "NameCheck", "LDateNumber", "TCostPerferaj", "HPaper", "WPaper"}},
            {"TempTable", {"Autoid", "auto", "Number", "d", "text1", "bed", "m", "Ch", "t"}},
            {"TempTableHesab", {"Bed", "DateC", "Text1", "NamePerson", "NoPerson", "Pass", "Ch"}},
            {"TableFactorPrint", {"AutoId", "t", "auto", "text1", "Typekala", "tedad", "wz", "wk", "fi", "m"}},
        };
        // One data row per table and column, named like Person.NoPerson.
        for (const auto &sample : samples) {
            for (const QString &column : sample.second)
                QTest::addRow("%s.%s", sample.first, qPrintable(column)) << QString::fromLatin1(sample.first) << column;
        }
    }

    void columnsPresent()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        const QSqlRecord record = m_db.record(table);
        const int index = record.indexOf(column);
        QVERIFY2(index >= 0, qPrintable(table + u'.' + column));
        // Names are kept as written so that grids and copies match them exactly.
        QCOMPARE(record.fieldName(index), column);
    }

    void defaults()
    {
        // The reserved rows checked in reservedRows take NoPerson 1 to 12, so this first insert
        // gets 13.
        QVERIFY(exec(QStringLiteral("INSERT INTO Person (NameFamily) VALUES ('x')")));
        QVariant etebar = value(QStringLiteral("SELECT Etebar FROM Person WHERE NoPerson = 13"));
        QVERIFY(!etebar.isNull());
        QCOMPARE(etebar.toDouble(), 0.0);

        // Only NoPerson and TypePar are given, so Pass and ch must come from their column
        // defaults.
        QVERIFY(exec(QStringLiteral("INSERT INTO ParDar (NoPerson, TypePar) VALUES (13, 'x')")));
        QSqlQuery q(m_db);
        QVERIFY(q.exec(QStringLiteral("SELECT Pass, ch FROM ParDar")) && q.next());
        QCOMPARE(q.value(0).toString(), kNashodeh);
        QCOMPARE(q.value(1).toInt(), 1);
    }

    void reservedRows()
    {
        QSqlQuery q(m_db);
        QVERIFY(q.exec(QStringLiteral("SELECT NoPerson, NameFamily, MoFo, Fax, Etebar FROM Person ORDER BY NoPerson")));
        // Counts up with each reserved row; ending at 13 means that rows 1 to 12 exist with no
        // gaps.
        int expected = 1;
        while (q.next()) {
            QCOMPARE(q.value(0).toInt(), expected);
            QVERIFY(!q.value(1).toString().trimmed().isEmpty());
            QCOMPARE(q.value(2).toString(), kGheireh);
            QCOMPARE(q.value(3).toString(), kMamooli);
            QCOMPARE(q.value(4).toDouble(), 0.0);
            ++expected;
        }
        QCOMPARE(expected, 13);
        QCOMPARE(value(QStringLiteral("SELECT NameFamily FROM Person WHERE NoPerson = 10")).toString(),
                 QString::fromUtf16(u"\u0634\u062E\u0635 \u0627\u0648\u0644 \u062F\u0648\u0631\u0647"));

        // Hesab holds two reserved accounts, 1 and 5, both with the bank account type.
        QVERIFY(q.exec(QStringLiteral("SELECT HesabNo, NameHesab, TypeHesab FROM Hesab ORDER BY HesabNo")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 1);
        QCOMPARE(q.value(2).toString(), kHesabBanki);
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 5);
        QCOMPARE(q.value(1).toString(), QString::fromUtf16(u"\u0635\u0646\u062F\u0648\u0642"));
        QCOMPARE(q.value(2).toString(), kHesabBanki);
        QVERIFY(!q.next());

        QSqlQuery ins(m_db);
        QVERIFY(ins.exec(QStringLiteral("INSERT INTO Person (NameFamily) VALUES ('first real')")));
        // Generated keys continue after the highest reserved key: Person goes from 12 to 13, and
        // Hesab from 5 to 6, not to 2.
        QCOMPARE(ins.lastInsertId().toInt(), 13);
        QVERIFY(ins.exec(QStringLiteral("INSERT INTO Hesab (NameHesab) VALUES ('bank')")));
        QCOMPARE(ins.lastInsertId().toInt(), 6);
    }

    void textWidths_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("width");
        QTest::newRow("person name") << "Person" << "NameFamily" << 50;
        // The table name is matched in any case, because textWidths compares names
        // case-insensitively.
        QTest::newRow("table name in any case") << "person" << "NameFamily" << 50;
        QTest::newRow("password widened for hashes") << "Pas" << "Password" << 200;
        QTest::newRow("user name") << "Pas" << "Name" << 10;
        QTest::newRow("cheque state") << "ParDar" << "Pass" << 5;
        QTest::newRow("waybill comment") << "Barnameh" << "Comment" << 150;
        QTest::newRow("sent load comment") << "Bar" << "Comment" << 30;
        QTest::newRow("mizan date") << "Mizan" << "DateR" << 10;
        QTest::newRow("scratch ledger text") << "TempTable" << "text1" << 124;
        QTest::newRow("scratch invoice text") << "TableFactorPrint" << "text1" << 119;
        QTest::newRow("phone group") << "Tel1" << "Ridedu" << 20;
        // -1 is the fallback of value(): Etebar has no width, and an unknown table gives an empty
        // map.
        QTest::newRow("money is not text") << "Person" << "Etebar" << -1;
        QTest::newRow("unknown table") << "NoSuchTable" << "Name" << -1;
    }

    void textWidths()
    {
        QFETCH(QString, table);
        QFETCH(QString, field);
        QFETCH(int, width);
        QCOMPARE(YearSchema::textWidths(table).value(field, -1), width);
    }

    // Every declared width is a real limit, counted in characters, not bytes.
    void widthsAreEnforced_data()
    {
        QTest::addColumn<QString>("table");
        // Includes the scratch tables; their widths come from the temp script, and their inserts
        // go to the temp tables init made on m_db.
        for (const char *t : {"Person", "Hesab", "Kala", "Barnameh", "Mizan", "ParDar", "Bar", "Kharid", "SpringBar",
                              "Spring", "Baste", "Garden", "Pas", "CheckPrint", "TempTable", "TempTableHesab",
                              "TableFactorPrint"})
            QTest::newRow(t) << QString::fromLatin1(t);
    }

    void widthsAreEnforced()
    {
        QFETCH(QString, table);
        const QHash<QString, int> widths = YearSchema::textWidths(table);
        // An empty map would mean the table was not parsed, and the loop below would then pass
        // without checking anything.
        QVERIFY(!widths.isEmpty());
        for (auto it = widths.cbegin(); it != widths.cend(); ++it) {
            const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(table, it.key());
            // Filled with U+0628, which takes two bytes in UTF-8, so a limit counted in bytes
            // would reject this insert: 50 characters are 100 bytes.
            QVERIFY2(exec(sql, {QString(it.value(), QChar(0x0628))}), qPrintable(it.key()));
            // One character over the width must be rejected.
            QVERIFY2(!exec(sql, {QString(it.value() + 1, QChar(0x0628))}), qPrintable(it.key()));
        }
    }

    void tempTablesArePerConnection()
    {
        // A second connection on the same file, with its own scratch tables.
        QSqlDatabase other = open(QStringLiteral("year.sqlite"));
        QVERIFY(YearSchema::createTempTables(other));
        QVERIFY(exec(QStringLiteral("INSERT INTO TempTable (TypePar) VALUES ('x')")));
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM TempTable")).toInt(), 1);
        // The row written through m_db is not visible through other, whose TempTable is a
        // separate, empty table.
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM TempTable"), other).toInt(), 0);

        // Nothing of the scratch tables is stored in the year file itself.
        QSqlDatabase bare = open(QStringLiteral("year.sqlite"));
        // A connection that never ran createTempTables has no scratch tables at all, yet it still
        // passes isYearDatabase, because only the year script's tables are checked.
        QVERIFY(!exec(QStringLiteral("SELECT * FROM TableFactorPrint"), {}, bare));
        QVERIFY(YearSchema::isYearDatabase(bare));
    }

    void createIsAllOrNothing()
    {
        QSqlDatabase db = open(QStringLiteral("clash.sqlite"));
        // A table already named Kharid makes create fail; Person must be absent afterwards, so
        // nothing made before the failure survives the rollback.
        QVERIFY(exec(QStringLiteral("CREATE TABLE Kharid (x INTEGER)"), {}, db));
        QString error;
        QVERIFY(!YearSchema::create(db, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!db.tables().contains(QStringLiteral("Person"), Qt::CaseInsensitive));
        QVERIFY(!YearSchema::isYearDatabase(db));
    }

    void isYearDatabase()
    {
        QVERIFY(YearSchema::isYearDatabase(m_db));
        QVERIFY(!YearSchema::isYearDatabase(open(QStringLiteral("empty.sqlite"))));
        // Losing one column of one year table is enough to fail the check.
        QVERIFY(exec(QStringLiteral("ALTER TABLE ParDar RENAME COLUMN KhCh TO Other")));
        QVERIFY(!YearSchema::isYearDatabase(m_db));
    }

    void telephone()
    {
        QSqlDatabase db = open(QStringLiteral("telephone.sqlite"));
        QString error;
        QVERIFY2(TelephoneSchema::create(db, &error), qPrintable(error));
        const QSqlRecord record = db.record(QStringLiteral("Tel1"));
        const QStringList columns = {"Autoinc", "name", "family", "tel1", "tel2", "tel3", "tel4", "tel5",
                                     "tel6", "tel7", "tel8", "street", "pelak", "Comment", "Ridedu"};
        // The count must match exactly, so an extra column in the telephone script fails as well.
        QCOMPARE(record.count(), columns.size());
        for (const QString &c : columns)
            QVERIFY2(record.contains(c), qPrintable(c));
        // 20 characters fit in Ridedu and 21 do not; Comment rejects 101 characters.
        QVERIFY(exec(QStringLiteral("INSERT INTO Tel1 (name, Ridedu) VALUES (?, ?)"), {"a", QString(20, u'x')}, db));
        QVERIFY(!exec(QStringLiteral("INSERT INTO Tel1 (name, Ridedu) VALUES (?, ?)"), {"a", QString(21, u'x')}, db));
        QVERIFY(!exec(QStringLiteral("INSERT INTO Tel1 (Comment) VALUES (?)"), {QString(101, u'x')}, db));
    }

    void splitScript_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("statements");
        QTest::newRow("one per line") << "CREATE TABLE a (x INT);\nINSERT INTO a VALUES (1);\n"
                                      << QStringList{"CREATE TABLE a (x INT)", "INSERT INTO a VALUES (1)"};
        QTest::newRow("comment lines dropped") << "-- first; not a statement\nSELECT 1;\n-- end"
                                               << QStringList{"SELECT 1"};
        // The ; inside the -- comment does not split the statement, because the comment runs to
        // the end of the line and the lone ; ends the statement.
        QTest::newRow("trailing comment") << "SELECT 1 -- why; here\n;" << QStringList{"SELECT 1"};
        QTest::newRow("semicolon in literal") << "INSERT INTO a VALUES ('x;\ny');"
                                              << QStringList{"INSERT INTO a VALUES ('x;\ny')"};
        // The doubled '' stays inside the literal, so neither the ; nor the -- within it counts.
        QTest::newRow("escaped quote") << "SELECT 'it''s; -- fine';SELECT 2;"
                                       << QStringList{"SELECT 'it''s; -- fine'", "SELECT 2"};
        // The block comment becomes one space, and the whitespace around it is kept, which leaves
        // three spaces between SELECT and 1.
        QTest::newRow("block comment") << "SELECT /* a; b */ 1;" << QStringList{"SELECT   1"};
        QTest::newRow("last without semicolon") << "SELECT 1;\n\nSELECT 2\n" << QStringList{"SELECT 1", "SELECT 2"};
        // The script holds only semicolons and whitespace, so no statement comes back.
        QTest::newRow("empty statements skipped") << ";;\n ;" << QStringList{};
    }

    void splitScript()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, statements);
        QCOMPARE(SqlScript::split(script), statements);
    }
};

QTEST_GUILESS_MAIN(TstYearSchema)
#include "tst_yearschema.moc"
