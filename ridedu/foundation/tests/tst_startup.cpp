/*
 * Checks the startup and closing logic that needs no window: the repair and Etebar batches run at
 * each start, the default database path, automatic backup names and copies, the closing sequence,
 * how database errors become prompts and actions, the rotation of background pictures and the
 * working date check. Database tests each open a TestYear on whichever engine TestEngine reports,
 * so their comparisons avoid values that differ by engine. Prompts go to a ScriptedPrompter that
 * hands out queued answers and records every message, letting tests assert exact texts and how
 * many questions were asked.
 */
#include "backgroundpictures.h"
#include "backupcopy.h"
#include "boothsettings.h"
#include "closingsequence.h"
#include "dberrorpolicy.h"
#include "dberrors.h"
#include "dbfaults.h"
#include "paths.h"
#include "prompter.h"
#include "registry.h"
#include "sqlexec.h"
#include "startupbatches.h"
#include "testengine.h"
#include "testyear.h"
#include "workingdatechange.h"
#include "yearbackup.h"
#include "yeardatabase.h"
#include "yearschema.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

namespace
{
// The TypePar values that mark opening rows for persons and for accounts, and the text shown when
// the automatic backup fails.
const QString kPersonOpening = QStringLiteral("اول دوره اشخاص");
const QString kAccountOpening = QStringLiteral("اول دوره حساب ها");
const QString kBackupFailed = QStringLiteral("!دقت كنيد تهيه پشتيبان خودكار ناموفق بود");

// Adds a zero-amount ParDar row of the given type on a fixed date and returns its Auto key as read
// from lastInsertId.
int insertParDar(const QSqlDatabase &db, const QString &typePar)
{
    SqlExec sql(db);
    sql.run(QStringLiteral(
                "insert into ParDar (Datec, TypePar, Bed, Bes) values ('03/01/01', ?, 0, 0)"),
            {typePar});
    return sql.lastInsertId().toInt();
}

bool parDarExists(const QSqlDatabase &db, int autoId)
{
    // True only when exactly one row carries that key, so a removed row gives false.
    return SqlExec(db)
               .scalar(QStringLiteral("select count(*) from ParDar where Auto = ?"), {autoId})
               .toInt() == 1;
}

// Counts the errors that reach the program-wide handler while it lives.
struct ErrorCounter {
    int count = 0;
    ErrorCounter()
    {
        // The handler captures this, so the counter must stay alive while the code under test may
        // report an error.
        DbErrors::setHandler([this](const QSqlError &, const QString &) { ++count; });
    }
    // Clearing the handler here keeps a later error from writing into a destroyed counter.
    ~ErrorCounter() { DbErrors::setHandler({}); }
};

// A second connection to the same year file, to see what was committed.
class OtherConnection
{
public:
    explicit OtherConnection(const ConnectionString &cs)
        : m_name(QStringLiteral("other-") + QUuid::createUuid().toString())
    {
        m_db = YearDatabase::open(cs, m_name);
    }
    ~OtherConnection()
    {
        // The handle is dropped first so no QSqlDatabase copy is still held when the named
        // connection is closed.
        m_db = QSqlDatabase();
        YearDatabase::close(m_name);
    }
    QSqlDatabase db() const { return m_db; }

private:
    QString m_name;
    QSqlDatabase m_db;
};

void touch(const QString &path)
{
    QFile f(path);
    // QVERIFY in a void helper only returns from the helper, so a failed open is reported but the
    // calling test goes on.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("x");
}
} // namespace

class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void repairs_data();
    void repairs();
    void etebarTwiceIsHarmless();
    void dataBasePath_data();
    void dataBasePath();

    void automaticFileName_data();
    void automaticFileName();
    void backupCopiesTheYear();

    void closingPointsAtNewestYear_data();
    void closingPointsAtNewestYear();
    void closingMakesAutomaticBackup();
    void closingReportsFailedBackup();
    void closingCommitsOpenTransaction();

    void errorPolicy_data();
    void errorPolicy();
    void lostConnection();
    void failureKinds_data();
    void failureKinds();
    void quitWithUnsavedTyping_data();
    void quitWithUnsavedTyping();

    void pictures();
    void noPictures();
    void pictureTicks();

    void workingDateChange_data();
    void workingDateChange();
};

void TestStartup::repairs_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("nameColumn");
    QTest::addColumn<QString>("keyColumn");
    QTest::addColumn<QString>("opening");
    QTest::addColumn<QString>("otherOpening");

    // Each row runs the same scenario on one owner table, with the other kind's opening row as one
    // that must be left alone.
    QTest::newRow("persons") << "Person"
                             << "NameFamily"
                             << "NoPerson" << kPersonOpening << kAccountOpening;
    QTest::newRow("accounts") << "Hesab"
                              << "NameHesab"
                              << "HesabNo" << kAccountOpening << kPersonOpening;
}

void TestStartup::repairs()
{
    QFETCH(QString, table);
    QFETCH(QString, nameColumn);
    QFETCH(QString, keyColumn);
    QFETCH(QString, opening);
    QFETCH(QString, otherOpening);

    TestYear year;
    QVERIFY2(year.isValid(), qPrintable(year.error()));
    const QSqlDatabase db = year.db();
    SqlExec sql(db);
    // Inserts an owner into the table under test with the given TagPar link and returns its new
    // key.
    auto addOwner = [&](const QString &name, const QVariant &tagPar) {
        sql.run(QStringLiteral("insert into %1 (%2, TagPar) values (?, ?)").arg(table, nameColumn),
                {name, tagPar});
        return sql.lastInsertId().toInt();
    };
    auto tagPar = [&](int key) {
        return sql.scalar(
            QStringLiteral("select TagPar from %1 where %2 = ?").arg(table, keyColumn), {key});
    };

    // orphan is an opening row nobody links to, linked is one an owner points at, ordinary is not
    // an opening row at all; only orphan may be removed.
    const int orphan = insertParDar(db, opening);
    const int linked = insertParDar(db, opening);
    const int ordinary = insertParDar(db, QStringLiteral("دريافت نقد"));
    const int linkedOwner = addOwner(QStringLiteral("linked"), linked);
    // Without an opening balance the link stays null; it must not stop the orphan's removal.
    addOwner(QStringLiteral("no opening"), QVariant(QMetaType(QMetaType::Int)));
    // Points at a ParDar row that does not exist; the repair must reset this link to 0.
    const int brokenOwner = addOwner(QStringLiteral("broken"), 999999);
    // An opening row of the other kind is the other pass's business.
    const int otherLinked = insertParDar(db, otherOpening);
    // The other table and its name column are picked by which table this row tests.
    const QString otherTable =
        table == QLatin1String("Person") ? QStringLiteral("Hesab") : QStringLiteral("Person");
    const QString otherName = table == QLatin1String("Person") ? QStringLiteral("NameHesab")
                                                               : QStringLiteral("NameFamily");
    sql.run(QStringLiteral("insert into %1 (%2, TagPar) values ('other', ?)")
                .arg(otherTable, otherName),
            {otherLinked});

    QVERIFY(StartupBatches::runRepairs(db));

    QVERIFY2(!parDarExists(db, orphan), "an opening row nobody points to is removed");
    QVERIFY(parDarExists(db, linked));
    QVERIFY(parDarExists(db, ordinary));
    QVERIFY(parDarExists(db, otherLinked));
    QCOMPARE(tagPar(linkedOwner).toInt(), linked);
    QCOMPARE(tagPar(brokenOwner).toInt(), 0);

    // Running again writes nothing at all: every start runs it on a busy year. Counted inside
    // a transaction, where both engines keep the count of the rows it wrote.
    QSqlDatabase counted = db;
    // Transactions::begin takes a non-const handle, hence the copy; both copies use the same
    // connection.
    QVERIFY(Transactions::begin(counted));
    const qint64 before = TestEngine::rowsWritten(db);
    QVERIFY(StartupBatches::runRepairs(db));
    StartupBatches::runEtebar(db);
    QCOMPARE(TestEngine::rowsWritten(db), before);
    // Rolling back undoes anything the repeat might have written, and the checks after it confirm
    // the repaired state is still in place.
    QVERIFY(Transactions::rollback(counted));
    QVERIFY(parDarExists(db, linked));
    QCOMPARE(tagPar(linkedOwner).toInt(), linked);
}

void TestStartup::etebarTwiceIsHarmless()
{
    TestYear year;
    QVERIFY2(year.isValid(), qPrintable(year.error()));
    const int persons =
        SqlExec(year.db()).scalar(QStringLiteral("select count(*) from Person")).toInt();
    {
        ErrorCounter errors;
        StartupBatches::runEtebar(year.db());
        // The second run must neither raise an error through the handler nor add or drop persons;
        // the query after it only proves the Etebar column exists.
        StartupBatches::runEtebar(year.db());
        QCOMPARE(errors.count, 0);
    }
    QCOMPARE(SqlExec(year.db()).scalar(QStringLiteral("select count(*) from Person")).toInt(),
             persons);
    QSqlQuery q(year.db());
    QVERIFY(q.exec(QStringLiteral("select Etebar from Person")));
}

void TestStartup::dataBasePath_data()
{
    QTest::addColumn<QVariant>("stored"); // invalid: no value at all
    QTest::addColumn<bool>("keeps");

    // Missing, empty and blank values are all replaced by the default path; only a real folder is
    // kept.
    QTest::newRow("missing") << QVariant() << false;
    QTest::newRow("empty") << QVariant(QString()) << false;
    QTest::newRow("blanks") << QVariant(QStringLiteral("   ")) << false;
    QTest::newRow("chosen folder") << QVariant(QStringLiteral("/srv/booth/years")) << true;
}

void TestStartup::dataBasePath()
{
    QFETCH(QVariant, stored);
    QFETCH(bool, keeps);

    TestYear year;
    {
        Registry config(Registry::Key::ConfigDB);
        // An invalid variant writes nothing, so the key is absent, not empty.
        if (stored.isValid())
            config.setValue(ConfigDB::DataBasePath, stored);
        StartupBatches::ensureDataBasePath(config);
    }
    // Read through a new Registry after the scope above has closed.
    const QString now = Registry(Registry::Key::ConfigDB).text(ConfigDB::DataBasePath);
    QCOMPARE(now, keeps ? stored.toString() : Paths::defaultDataBasePath());
    // The default path is itself never blank.
    QVERIFY(!now.trimmed().isEmpty());
}

void TestStartup::automaticFileName_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("name");

    // Names are BackUp<day of year>-<hour>.Bak with minutes and seconds dropped: midnight on day 1
    // is hour 0, and 31 December 2024 is day 366 because 2024 is a leap year.
    QTest::newRow("first day, midnight")
        << QDateTime(QDate(2023, 1, 1), QTime(0, 0)) << "BackUp1-0.Bak";
    QTest::newRow("first day, last hour")
        << QDateTime(QDate(2023, 1, 1), QTime(23, 59, 59)) << "BackUp1-23.Bak";
    QTest::newRow("leap day 366") << QDateTime(QDate(2024, 12, 31), QTime(23, 0))
                                  << "BackUp366-23.Bak";
    QTest::newRow("day 365 of a common year")
        << QDateTime(QDate(2023, 12, 31), QTime(9, 30)) << "BackUp365-9.Bak";
}

void TestStartup::automaticFileName()
{
    QFETCH(QDateTime, now);
    QFETCH(QString, name);
    QCOMPARE(YearBackup::automaticFileName(QStringLiteral("/backups"), now),
             QStringLiteral("/backups/") + name);
}

void TestStartup::backupCopiesTheYear()
{
    TestYear year;
    QVERIFY2(year.isValid(), qPrintable(year.error()));
    // A known row lets the copy be checked for content, not only for schema.
    SqlExec(year.db()).run(QStringLiteral("insert into Kala (Name) values ('سيب')"));
    const int kinds =
        SqlExec(year.db()).scalar(QStringLiteral("select count(*) from Kala")).toInt();

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("BackUp1-0.Bak"));
    touch(file); // an older file of the same name is replaced
    QString error;
    QVERIFY2(YearBackup::backupTo(year.db(), file, &error), qPrintable(error));
    // The old file of the same name is replaced and nothing else is left in the folder.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("BackUp1-0.Bak")});

    BackupCopy copy(file);
    QVERIFY2(copy.isValid(), qPrintable(copy.error()));
    // The copy is opened as a database and must still pass the year schema check.
    QVERIFY(YearSchema::isYearDatabase(copy.db()));
    SqlExec sql(copy.db());
    QCOMPARE(sql.scalar(QStringLiteral("select count(*) from Kala")).toInt(), kinds);
    QCOMPARE(sql.scalar(QStringLiteral("select count(*) from Kala where Name = 'سيب'")).toInt(), 1);
}

void TestStartup::closingPointsAtNewestYear_data()
{
    QTest::addColumn<QStringList>("laterYears");
    QTest::addColumn<QString>("newest");

    // With only the base year, the newest is "Ridedu".
    QTest::newRow("one year") << QStringList() << "Ridedu";
    QTest::newRow("two years") << QStringList{QStringLiteral("Ridedu_01")} << "Ridedu_01";
    // By the number after "_", not by the text: Ridedu_9 sorts after Ridedu_10 as text.
    QTest::newRow("numbered past nine")
        << QStringList{QStringLiteral("Ridedu_10"), QStringLiteral("Ridedu_9")} << "Ridedu_10";
}

void TestStartup::closingPointsAtNewestYear()
{
    QFETCH(QStringList, laterYears);
    QFETCH(QString, newest);

    TestYear year;
    QVERIFY2(year.isValid(), qPrintable(year.error()));
    for (const QString &name : laterYears)
        QVERIFY(year.addYear(name));

    BoothSettings settings;
    settings.backup = 1; // off
    ScriptedPrompter prompter;
    QString dbNameWhenGridsSaved;
    ClosingSequence closing(year.db(), prompter);
    // The callback runs at the layout-saving step and records DbName as it stands at that moment.
    closing.run(year.connection(), settings, QDateTime::currentDateTime(), [&] {
        dbNameWhenGridsSaved = Registry(Registry::Key::ConfigDB).text(ConfigDB::DbName);
    });

    Registry config(Registry::Key::ConfigDB);
    QCOMPARE(config.text(ConfigDB::DbName), newest);
    const ConnectionString written =
        ConnectionString::parse(config.text(ConfigDB::ConnectionString));
    // The written connection must use the same engine the test runs on.
    QCOMPARE(written.isSqlite(), !TestEngine::isPostgres());
    QCOMPARE(written.databaseName(), newest);
    // For SQLite the file paths are compared after canonicalFilePath, so relative segments and
    // links do not matter; otherwise the whole string must equal the test's connection with only
    // the database swapped.
    if (written.isSqlite())
        QCOMPARE(QFileInfo(written.value(QStringLiteral("Data Source"))).canonicalFilePath(),
                 QFileInfo(YearDatabase::sqliteFile(year.folder(), newest)).canonicalFilePath());
    else
        QCOMPARE(written.toString(), year.connection().withDatabase(newest).toString());
    QCOMPARE(dbNameWhenGridsSaved, newest); // the registry is written before the layouts
    QVERIFY(prompter.messages().isEmpty());
    // Backup is off, so no file is made and none is recorded.
    QVERIFY(closing.lastBackupFile().isEmpty());
}

void TestStartup::closingMakesAutomaticBackup()
{
    TestYear year;
    QVERIFY2(year.isValid(), qPrintable(year.error()));
    QTemporaryDir backups;
    BoothSettings settings;
    settings.backup = 0; // on
    // The "auto" folder does not exist yet, so closing must create it.
    settings.backupPath = backups.filePath(QStringLiteral("auto"));
    ScriptedPrompter prompter;
    // 1 February 2024 is day 32 and 13:05 falls in hour 13, giving BackUp32-13.Bak.
    const QString expected = QDir(settings.backupPath).filePath(QStringLiteral("BackUp32-13.Bak"));
    bool backupBeforeGrids = true;

    ClosingSequence closing(year.db(), prompter);
    closing.run(year.connection(), settings, QDateTime(QDate(2024, 2, 1), QTime(13, 5)),
                [&] { backupBeforeGrids = QFileInfo::exists(expected); });

    QVERIFY(QFileInfo::exists(expected));
    QCOMPARE(closing.lastBackupFile(), expected);
    QVERIFY(!backupBeforeGrids);
    QVERIFY(prompter.messages().isEmpty());
}

void TestStartup::closingReportsFailedBackup()
{
    TestYear year;
    QVERIFY2(year.isValid(), qPrintable(year.error()));
    QTemporaryDir dir;
    // A plain file where a folder is needed, so the backup folder beneath it cannot be made.
    const QString blocker = dir.filePath(QStringLiteral("not-a-folder"));
    touch(blocker);
    BoothSettings settings;
    settings.backup = 0;
    settings.backupPath = blocker + QStringLiteral("/BackUp");
    ScriptedPrompter prompter;
    bool gridsSaved = false;

    ClosingSequence(year.db(), prompter)
        .run(year.connection(), settings, QDateTime::currentDateTime(), [&] { gridsSaved = true; });

    // The failure gives exactly one message, and the layouts are still saved with DbName
    // unchanged, so a failed backup does not stop the rest of closing.
    QCOMPARE(prompter.texts(), QStringList{kBackupFailed});
    QVERIFY(gridsSaved);
    QCOMPARE(Registry(Registry::Key::ConfigDB).text(ConfigDB::DbName), QStringLiteral("Ridedu"));
}

void TestStartup::closingCommitsOpenTransaction()
{
    TestYear year;
    QVERIFY2(year.isValid(), qPrintable(year.error()));
    QSqlDatabase db = year.db();
    // The insert below is left uncommitted when closing begins.
    QVERIFY(Transactions::begin(db));
    QVERIFY(SqlExec(db).run(QStringLiteral("insert into Kala (Name) values ('انار')")));

    QTemporaryDir backups;
    BoothSettings settings;
    settings.backup = 0;
    settings.backupPath = backups.path();
    ScriptedPrompter prompter;
    ClosingSequence closing(db, prompter);
    // An empty callback: no layouts to save.
    closing.run(year.connection(), settings, QDateTime::currentDateTime(), {});

    QVERIFY(!Transactions::isOpen(db));
    QVERIFY(prompter.messages().isEmpty()); // a backup cannot be made inside a transaction
    const QString countPomegranate =
        QStringLiteral("select count(*) from Kala where Name = 'انار'");
    // A second connection only sees committed rows, so this proves closing committed rather than
    // rolled back.
    OtherConnection other(year.connection());
    QVERIFY(other.db().isOpen());
    QCOMPARE(SqlExec(other.db()).scalar(countPomegranate).toInt(), 1);
    BackupCopy backup(closing.lastBackupFile());
    QVERIFY2(backup.isValid(), qPrintable(backup.error()));
    // The backup holds the row too, so the commit came before the copy.
    QCOMPARE(SqlExec(backup.db()).scalar(countPomegranate).toInt(), 1);
}

void TestStartup::errorPolicy_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("action");

    QTest::newRow("yes goes on") << int(Prompter::Yes) << int(DbErrorPolicy::Action::Continue);
    QTest::newRow("no quits") << int(Prompter::No) << int(DbErrorPolicy::Action::Quit);
}

void TestStartup::errorPolicy()
{
    QFETCH(int, answer);
    QFETCH(int, action);

    ScriptedPrompter prompter;
    prompter.queueAnswer(Prompter::Button(answer));
    // A refused statement with no native code; the clerk's answer alone decides the action.
    const QSqlError refused(QStringLiteral("driver"), QStringLiteral("UNIQUE constraint failed"),
                            QSqlError::StatementError);

    QCOMPARE(int(DbErrorPolicy::handle(refused, prompter)), action);
    QCOMPARE(prompter.messages().size(), 1);
    const Prompter::Message &m = prompter.messages().first();
    QCOMPARE(m.text, QStringLiteral("شـما در نحـوه ورود اطـلـاعـات خـطـا کـرده ايد آيـا مـايـل بـه "
                                    "ادامـه هـسـتـيـد؟"));
    QCOMPARE(m.title, QStringLiteral("هشدار ورود اطلاعات اشتباه"));
    // Exactly the two buttons Yes and No, shown with a warning icon.
    QCOMPARE(m.buttons, int(Prompter::Yes | Prompter::No));
    QCOMPARE(m.icon, Prompter::Icon::Warning);
}

void TestStartup::lostConnection()
{
    ScriptedPrompter prompter;
    prompter.queueAnswer(Prompter::Yes); // whatever is answered, the program cannot go on
    const QSqlError lost(QStringLiteral("driver"), QStringLiteral("server closed the connection"),
                         QSqlError::ConnectionError);

    // A lost connection quits even though Yes was queued.
    QCOMPARE(DbErrorPolicy::handle(lost, prompter), DbErrorPolicy::Action::Quit);
    const QString message =
        QStringLiteral(".  اتصال با داده ها قطع شد لطفا نرم افزار را دوباره راه اندازي نماييد");
    QCOMPARE(prompter.texts(), QStringList{message});
    // A server may come back: the work is kept and the connection is made again.
    DbErrorPolicy::Context server;
    server.onServer = true;
    server.unsavedTyping = true;
    QCOMPARE(DbErrorPolicy::handle(lost, prompter, server), DbErrorPolicy::Action::Reconnect);
    // Messages accumulate on the same prompter, so the server message comes after the first one.
    QCOMPARE(prompter.texts(), (QStringList{message, DbFaults::serverAwayMessage()}));
}

void TestStartup::failureKinds_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("action");

    const int goOn = int(DbErrorPolicy::Action::Continue), quit = int(DbErrorPolicy::Action::Quit);
    // The code is the native error code of the QSqlError; Busy, ReadOnly and DiskFull let work go
    // on, while Corrupt, NotDatabase and LostConnection end the program.
    QTest::newRow("sqlite busy") << "5" << int(DbFaults::Kind::Busy) << goOn;
    QTest::newRow("sqlite locked") << "6" << int(DbFaults::Kind::Busy) << goOn;
    QTest::newRow("sqlite read-only") << "8" << int(DbFaults::Kind::ReadOnly) << goOn;
    QTest::newRow("sqlite disk full") << "13" << int(DbFaults::Kind::DiskFull) << goOn;
    QTest::newRow("sqlite corrupt") << "11" << int(DbFaults::Kind::Corrupt) << quit;
    QTest::newRow("sqlite not a database") << "26" << int(DbFaults::Kind::NotDatabase) << quit;
    QTest::newRow("sqlite i/o error, extended")
        << "522" << int(DbFaults::Kind::LostConnection) << quit;
    QTest::newRow("postgres disk full") << "53100" << int(DbFaults::Kind::DiskFull) << goOn;
    QTest::newRow("postgres lock wait") << "55P03" << int(DbFaults::Kind::Busy) << goOn;
    QTest::newRow("postgres connection") << "08006" << int(DbFaults::Kind::LostConnection) << quit;
}

void TestStartup::failureKinds()
{
    QFETCH(QString, code);
    QFETCH(int, kind);
    QFETCH(int, action);

    const QSqlError error(QStringLiteral("driver"), QStringLiteral("engine"),
                          QSqlError::StatementError, code);
    QCOMPARE(int(DbFaults::classify(error)), kind);
    ScriptedPrompter prompter;
    const QString year = QStringLiteral("/booth/RideduData/Ridedu.sqlite");
    // The context carries the year file's path, which the message may name.
    QCOMPARE(int(DbErrorPolicy::handle(error, prompter, {year, false})), action);
    // One message of its own, never the typing-mistake question.
    QCOMPARE(prompter.texts(), QStringList{DbFaults::message(DbFaults::Kind(kind), year)});
    // Messages for Busy, DiskFull and LostConnection need not name the file; every other kind
    // must.
    if (kind != int(DbFaults::Kind::Busy) && kind != int(DbFaults::Kind::DiskFull) &&
        kind != int(DbFaults::Kind::LostConnection))
        QVERIFY(prompter.lastText().contains(year));
}

void TestStartup::quitWithUnsavedTyping_data()
{
    QTest::addColumn<int>("confirm");
    QTest::addColumn<int>("action");
    QTest::newRow("keeps working") << int(Prompter::No) << int(DbErrorPolicy::Action::Continue);
    QTest::newRow("ends knowingly") << int(Prompter::Yes) << int(DbErrorPolicy::Action::Quit);
}

void TestStartup::quitWithUnsavedTyping()
{
    QFETCH(int, confirm);
    QFETCH(int, action);
    // "No" to going on after a refused statement, with a line typed on screen: the clerk is
    // told the line is lost before the program ends.
    ScriptedPrompter prompter;
    // The first answer declines going on; the second answers the warning that the typed line will
    // be lost, with No keeping the program running.
    prompter.queueAnswer(Prompter::No);
    prompter.queueAnswer(Prompter::Button(confirm));
    const QSqlError refused(QStringLiteral("driver"), QStringLiteral("constraint failed"),
                            QSqlError::StatementError, QStringLiteral("19"));
    QCOMPARE(int(DbErrorPolicy::handle(refused, prompter, {QString(), true})), action);
    // Two questions were asked: the error prompt and the warning.
    QCOMPARE(prompter.messages().size(), 2);
}

void TestStartup::pictures()
{
    QTemporaryDir dir;
    touch(dir.filePath(QStringLiteral("only.jpg")));
    touch(dir.filePath(QStringLiteral("notes.txt")));
    BackgroundPictures pictures;
    pictures.setFolder(dir.path());
    // rebuild succeeds once the folder holds at least one picture; the text file is not one.
    QVERIFY(pictures.rebuild());
    // The old drawing skipped r = 0, so a single picture was never shown.
    QCOMPARE(pictures.pick([](int) { return 0; }), dir.filePath(QStringLiteral("only.jpg")));
    QCOMPARE(pictures.pick(), dir.filePath(QStringLiteral("only.jpg")));

    touch(dir.filePath(QStringLiteral("second.jpg")));
    QVERIFY(pictures.rebuild());
    int drawnFrom = 0;
    // With two pictures the drawing function is given 2, and indexes 0 and 1 give different files.
    const QString first = pictures.pick([&](int n) {
        drawnFrom = n;
        return 0;
    });
    const QString second = pictures.pick([](int) { return 1; });
    QCOMPARE(drawnFrom, 2);
    QVERIFY(first != second);
    // Compared as a set, since the test does not fix the order the folder is listed in.
    QCOMPARE(QSet<QString>({first, second}),
             QSet<QString>({dir.filePath(QStringLiteral("only.jpg")),
                            dir.filePath(QStringLiteral("second.jpg"))}));
}

void TestStartup::noPictures()
{
    QTemporaryDir dir;
    touch(dir.filePath(QStringLiteral("notes.txt")));
    BackgroundPictures pictures;
    pictures.setFolder(dir.path());
    // A folder with no pictures makes rebuild fail and pick return an empty path; a missing folder
    // fails the same way.
    QVERIFY(!pictures.rebuild());
    QVERIFY(pictures.pick().isEmpty());
    pictures.setFolder(dir.filePath(QStringLiteral("missing")));
    QVERIFY(!pictures.rebuild());
}

void TestStartup::pictureTicks()
{
    BackgroundPictures pictures;
    pictures.setSeconds(3);
    QList<bool> ticks;
    for (int i = 0; i < 7; ++i)
        ticks << pictures.tick();
    // With 3 seconds, every third tick is true: calls 3 and 6 of 7.
    QCOMPARE(ticks, (QList<bool>{false, false, true, false, false, true, false}));

    pictures.setSeconds(1);
    // Right after switching to 1 second, the very next tick is already true, and so is each one
    // after it.
    QVERIFY(pictures.tick());
    QVERIFY(pictures.tick());
}

void TestStartup::workingDateChange_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QStringList>("messages");

    // The untouched mask is rejected with no message; the fields are year, month and day, so
    // "03/13/01" fails on month 13 and "03/09/00" on day 00.
    QTest::newRow("empty box") << "  /  /  " << false << QStringList();
    QTest::newRow("month 13") << "03/13/01" << false
                              << QStringList{QStringLiteral("!ماه تاريخ نامعتبر است")};
    QTest::newRow("day 00") << "03/09/00" << false
                            << QStringList{QStringLiteral("!روز تاريخ نامعتبر است")};
    // A partly typed date gets a general message rather than one about a field.
    QTest::newRow("half typed") << "03/09/  " << false
                                << QStringList{QStringLiteral("!تاريخ نامعتبر وارد شده")};
    QTest::newRow("good date") << "03/09/15" << true << QStringList();
}

void TestStartup::workingDateChange()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(QStringList, messages);

    ScriptedPrompter prompter;
    QCOMPARE(WorkingDateChange::accepts(text, prompter), accepted);
    QCOMPARE(prompter.texts(), messages);
}

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
