/*
 * Exercises YearBackup on whichever engine TestEngine selects. A year is filled, fingerprinted
 * with `contents`, backed up with `backupTo`, changed, restored with `restoreFrom`, and then
 * fingerprinted again through a fresh Connection and compared. `leftovers` counts what a restore
 * could leave behind: ".restore" files beside an SQLite year, or other server databases whose
 * names contain the year's. Each restore case expects none. The server-only cases check that a
 * restore cuts off another open connection, and that a failed server backup leaves an existing
 * file in place.
 */
#include "sqlexec.h"
#include "sqlquote.h"
#include "testengine.h"
#include "testyear.h"
#include "yearbackup.h"
#include "yeardatabase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

// A backup restores to the very year it was taken from, on either engine; a bad backup or one of
// the other engine leaves the year as it was and nothing behind.
namespace
{
// Every year table with its row count and a hash of its rows in order: two years with the same
// list hold the same data.
QStringList contents(const QSqlDatabase &db)
{
    SqlExec sql(db);
    // Lists the user tables, with a query chosen per engine; SQLite's internal tables are
    // excluded.
    QSqlQuery names = sql.select(
        TestEngine::isPostgres()
            ? QStringLiteral("select table_name from information_schema.tables "
                             "where table_schema = 'public' and table_type = 'BASE TABLE'")
            : QStringLiteral("select name from sqlite_master "
                             "where type = 'table' and name not like 'sqlite%'"));
    QStringList tables;
    while (names.next())
        tables << names.value(0).toString();
    // Tables are sorted case-insensitively and lower-cased in the output, so both engines produce
    // comparable lists whatever case they report names in.
    tables.sort(Qt::CaseInsensitive);
    QStringList out;
    for (const QString &table : tables) {
        const int columns = db.record(table).count();
        QStringList order;
        // Ordering by every column position, 1 to n, gives a fixed row order regardless of how the
        // rows are stored after a restore.
        for (int c = 1; c <= columns; ++c)
            order << QString::number(c);
        QSqlQuery rows = sql.select(QStringLiteral("select * from ") + SqlQuote::name(table) +
                                    QStringLiteral(" order by ") + order.join(QLatin1Char(',')));
        QCryptographicHash hash(QCryptographicHash::Sha1);
        int count = 0;
        while (rows.next()) {
            ++count;
            for (int c = 0; c < columns; ++c) {
                const QVariant v = rows.value(c);
                // NULL is written as \N so it differs from an empty string. The tab after each
                // value and the newline after each row keep ("ab","c") and ("a","bc") from hashing
                // alike.
                hash.addData((v.isNull() ? QStringLiteral("\\N") : v.toString()).toUtf8());
                hash.addData("\t");
            }
            hash.addData("\n");
        }
        // Only the first 16 hex digits of the SHA-1 are kept, enough to tell two tables apart
        // here.
        out << QStringLiteral("%1: %2 rows %3")
                   .arg(table.toLower())
                   .arg(count)
                   .arg(QString::fromLatin1(hash.result().toHex().left(16)));
    }
    return out;
}

void fill(const QSqlDatabase &db)
{
    SqlExec sql(db);
    // The third name holds both quote characters, so a backup that quotes values badly would fail
    // to restore it.
    for (const QString &name :
         {QStringLiteral("سيب"), QStringLiteral("خيار"), QStringLiteral("it's \"quoted\"")})
        QVERIFY(sql.run(QStringLiteral("insert into Kala (Name) values (?)"), {name}));
    // A fractional amount, so a restore that rounded or truncated amounts would change the
    // fingerprint.
    QVERIFY(sql.run(QStringLiteral("insert into ParDar (Datec, TypePar, Bed, Bes) "
                                   "values ('03/01/01', 'نقد', 1250000.5, 0)")));
    QVERIFY(sql.run(QStringLiteral("insert into ParDar (Datec, TypePar, Bed, Bes) "
                                   "values ('03/01/02', 'چك', 0, 300)")));
}

// Work done after the backup, which a restore must undo.
void changeAfterBackup(const QSqlDatabase &db)
{
    SqlExec sql(db);
    QVERIFY(sql.run(QStringLiteral("insert into Kala (Name) values ('موز')")));
    QVERIFY(sql.run(QStringLiteral("delete from ParDar where TypePar = 'چك'")));
}

// What a restore of `year` may leave behind: temporary databases or files.
int leftovers(const TestYear &year)
{
    if (!TestEngine::isPostgres())
        return QDir(year.folder()).entryList({QStringLiteral("*.restore")}).size();
    // A fresh connection name per call. The inner block lets the QSqlDatabase go out of scope
    // before `removeDatabase`, which Qt requires for the connection to be removed while unused.
    const QString conn = QStringLiteral("server-") + QUuid::createUuid().toString();
    int count = -1;
    {
        QSqlDatabase server = YearDatabase::openServer(TestEngine::server(), conn);
        count = SqlExec(server)
                    .scalar(QStringLiteral("select count(*) from pg_database "
                                           "where strpos(datname, ?) > 0 and datname <> ?"),
                            {year.name(), year.name()}, -1)
                    .toInt();
    }
    QSqlDatabase::removeDatabase(conn);
    return count;
}

// A connection of its own to a year, closed at the end.
class Connection
{
public:
    // Each instance opens under a unique name, so several connections to one year can be open at
    // once.
    explicit Connection(const ConnectionString &cs)
        : m_name(QStringLiteral("conn-") + QUuid::createUuid().toString())
    {
        m_db = YearDatabase::open(cs, m_name, &m_error);
    }
    ~Connection()
    {
        // Drops the handle first, so no QSqlDatabase refers to the connection when it is closed
        // and removed.
        m_db = QSqlDatabase();
        YearDatabase::close(m_name);
    }
    QSqlDatabase db() const { return m_db; }
    QString error() const { return m_error; }

private:
    QString m_name;
    QString m_error;
    QSqlDatabase m_db;
};

// True when the file has no read or write bit for group or others.
bool isPrivate(const QString &file)
{
    return (QFileInfo(file).permissions() &
            (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther)) == 0;
}
} // namespace

class TestYearBackup : public QObject
{
    Q_OBJECT
private slots:
    void roundTripRestoresEveryTable();
    void badBackupLeavesYearUntouched_data();
    void badBackupLeavesYearUntouched();
    void restoreEndsOtherConnections();
    void refusedBackupKeepsOlderFile();
};

void TestYearBackup::roundTripRestoresEveryTable()
{
    TestYear year;
    QVERIFY2(year.isValid(), qPrintable(year.error()));
    fill(year.db());
    const QStringList before = contents(year.db());
    QVERIFY(before.size() > 5);
    // The highest generated key before the backup, used below to check that keys continue from it
    // after the restore.
    const int lastKind =
        SqlExec(year.db()).scalar(QStringLiteral("select max(CodeKala) from Kala")).toInt();

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("BackUp1-0.Bak"));
    QString error;
    QVERIFY2(YearBackup::backupTo(year.db(), file, &error), qPrintable(error));
    QVERIFY(isPrivate(file));
    // The backup leaves exactly its own file in the folder, with no temporary files beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("BackUp1-0.Bak")});
    changeAfterBackup(year.db());
    // Confirms the changes are visible in the fingerprint, so the comparison after the restore
    // means something.
    QVERIFY(contents(year.db()) != before);

    // Into the year's own place on the server; SQLite replaces a year file only when it is closed.
    const bool onServer = TestEngine::isPostgres();
    // On SQLite the restore goes to a new file named after the year plus "_restored", because the
    // open year file cannot be replaced.
    const ConnectionString target =
        onServer ? year.connection()
                 : year.connection().withDatabase(year.name() + QStringLiteral("_restored"));
    QVERIFY2(YearBackup::restoreFrom(file, target, &error), qPrintable(error));
    QCOMPARE(leftovers(year), 0);
    Connection restored(target);
    QVERIFY2(restored.db().isOpen(), qPrintable(restored.error()));
    QCOMPARE(contents(restored.db()), before);
    // The generated keys go on where the backup left them.
    SqlExec sql(restored.db());
    QVERIFY(sql.run(QStringLiteral("insert into Kala (Name) values ('انار')")));
    // The next key is exactly one past the last one backed up, so the key counter was restored
    // with the rows.
    QCOMPARE(sql.scalar(QStringLiteral("select max(CodeKala) from Kala")).toInt(), lastKind + 1);
}

void TestYearBackup::badBackupLeavesYearUntouched_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("not a backup") << "garbage";
    QTest::newRow("made on the other engine") << "other engine";
    QTest::newRow("cut short") << "cut short";
}

void TestYearBackup::badBackupLeavesYearUntouched()
{
    QFETCH(QString, kind);
    TestYear year;
    QVERIFY2(year.isValid(), qPrintable(year.error()));
    fill(year.db());
    const QStringList before = contents(year.db());
    QTemporaryDir dir;
    QString file = dir.filePath(QStringLiteral("bad.Bak"));
    QString error;
    QString mentions = file;

    if (kind == QLatin1String("garbage")) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // 17 bytes of text written 200 times make a 3400-byte file that is no backup of either
        // engine.
        f.write(QByteArray("no backup at all\n").repeated(200));
    } else if (kind == QLatin1String("other engine")) {
        if (TestEngine::isPostgres()) {
            // On the server engine, a real SQLite year file stands for a backup of the other
            // engine, and the error must name SQLite.
            QVERIFY2(YearDatabase::createSqliteYear(dir.path(), QStringLiteral("Ridedu"), &error),
                     qPrintable(error));
            file = YearDatabase::sqliteFile(dir.path(), QStringLiteral("Ridedu"));
            mentions = QStringLiteral("SQLite");
        } else {
            // Only its first bytes tell it from a year file; no server is needed to make one.
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The twelve-byte header written 100 times makes a 1200-byte file, enough for a
            // restore to take it as the other engine's backup.
            f.write(QByteArray("PGDMP\x01\x0f\x00\x04\x08\x01\x01", 12).repeated(100));
            mentions = QStringLiteral("PostgreSQL");
        }
    } else {
        const QString whole = dir.filePath(QStringLiteral("whole.Bak"));
        QVERIFY2(YearBackup::backupTo(year.db(), whole, &error), qPrintable(error));
        QFile in(whole), out(file);
        QVERIFY(in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly));
        // Keeps the first two thirds of a real backup; a 9000-byte backup, for example, becomes
        // 6000 bytes.
        out.write(in.read(in.size() * 2 / 3));
    }

    error.clear();
    // Restores straight onto the live year, the case where a failure must change nothing.
    QVERIFY(!YearBackup::restoreFrom(file, year.connection(), &error));
    // The error must name what went wrong: the file itself, or the engine it came from.
    QVERIFY2(error.contains(mentions), qPrintable(error));
    QCOMPARE(contents(year.db()), before);
    QCOMPARE(leftovers(year), 0);
}

void TestYearBackup::restoreEndsOtherConnections()
{
    if (!TestEngine::isPostgres())
        QSKIP("an SQLite year is restored only when every connection to it is closed");
    TestYear year;
    QVERIFY2(year.isValid(), qPrintable(year.error()));
    fill(year.db());
    const QStringList before = contents(year.db());
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("year.Bak"));
    QString error;
    QVERIFY2(YearBackup::backupTo(year.db(), file, &error), qPrintable(error));

    // Another desk in the middle of a save, holding its rows.
    Connection desk(year.connection());
    QVERIFY2(desk.db().isOpen(), qPrintable(desk.error()));
    QSqlDatabase deskDb = desk.db();
    // An open transaction holding uncommitted changes, left pending while the restore runs.
    QVERIFY(Transactions::begin(deskDb));
    changeAfterBackup(deskDb);

    QVERIFY2(YearBackup::restoreFrom(file, year.connection(), &error), qPrintable(error));
    // After the restore, the other connection can no longer run even a plain query.
    QVERIFY(!SqlExec(deskDb).runQuiet(QStringLiteral("select count(*) from Kala")));
    QCOMPARE(leftovers(year), 0);
    Connection after(year.connection());
    QVERIFY2(after.db().isOpen(), qPrintable(after.error()));
    // The data matches the backup, so the pending changes of the other connection did not survive.
    QCOMPARE(contents(after.db()), before);
}

void TestYearBackup::refusedBackupKeepsOlderFile()
{
    if (!TestEngine::isPostgres())
        QSKIP("an SQLite backup has the year's connection, a server backup connects anew");
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("BackUp1-0.Bak"));
    QFile older(file);
    QVERIFY(older.open(QIODevice::WriteOnly));
    older.write("older backup");
    older.close();

    // A year name that is unique and never created, so the server backup cannot succeed.
    const ConnectionString missing =
        TestEngine::server().withDatabase(TestEngine::uniqueYearName(QStringLiteral("Missing")));
    QString error;
    QVERIFY(!YearBackup::backupTo(missing, file, &error));
    // The error names pg_dump, the tool the server backup runs.
    QVERIFY2(error.contains(QLatin1String("pg_dump")), qPrintable(error));
    // The failed backup left only the older file, under its own name.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("BackUp1-0.Bak")});
    QVERIFY(older.open(QIODevice::ReadOnly));
    // The older backup's bytes are unchanged.
    QCOMPARE(older.readAll(), QByteArray("older backup"));
}

QTEST_GUILESS_MAIN(TestYearBackup)
#include "tst_yearbackup.moc"
