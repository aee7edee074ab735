/*
 * Runs the built program as a child process against a throwaway TestYear and checks its stdout,
 * stderr and exit status. The cases cover usage errors, list/use/new-year, new-year refusals, the
 * after-last-row question and restoring a year whose database vanished. pointAt writes the
 * settings from inside the test. Each test then closes its own connection to the year before
 * launching the program.
 */
#include "registry.h"
#include "sqlexec.h"
#include "testengine.h"
#include "testyear.h"
#include "yeardatabase.h"

#include <QFile>
#include <QProcess>
#include <QtTest>

// The command line as a booth's script runs it: the program itself, its output and exit status.
namespace
{
// exitCode stays -1 when the program did not exit normally.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// XDG_CONFIG_HOME is pointed into the year's folder so the child reads the ini file that pointAt
// writes. Offscreen lets the child run without a display.
Run verado(const TestYear &year, const QStringList &arguments, const QByteArray &input = {})
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", year.folder() + "/config");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(VERADO_PROGRAM), arguments);
    // The input is written and the channel closed, so a read of stdin hits end of input instead of
    // waiting; the wait has no timeout.
    p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(-1);
    return Run{p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
               QString::fromUtf8(p.readAllStandardOutput()),
               QString::fromUtf8(p.readAllStandardError())};
}

// The settings the program reads name the test's year.
void pointAt(const TestYear &year)
{
    // The path matches the child's config home set in verado(); sync() puts the values on disk
    // before any child starts.
    Registry::setIniFileForTesting(year.folder() + "/config/Zava/Zava.ini");
    Registry config(Registry::Key::ConfigDB);
    config.setValue(ConfigDB::ConnectionString, year.connection().toString());
    config.setValue(ConfigDB::DbName, year.name());
    config.setValue(ConfigDB::DataBasePath, year.folder());
    config.sync();
}
} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void usage_data();
    void usage();
    void listUseAndNewYear();
    void newYearRefusals_data();
    void newYearRefusals();
    void dateAfterEveryRow_data();
    void dateAfterEveryRow();
    void missingYearRestored();
};

// PostgreSQL years outlive the test on the server, so the Ridedu_01 that a new-year run may create
// is dropped after each test.
void TestCommandLine::cleanup()
{
    if (TestEngine::isPostgres())
        YearDatabase::dropPostgresYear(TestEngine::server(), QStringLiteral("Ridedu_01"));
}

// Every wrong command line must exit 2. Only --help exits 0.
void TestCommandLine::usage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("help") << QStringList{"--help"} << 0;
    QTest::newRow("unknown command") << QStringList{"close-year"} << 2;
    QTest::newRow("use without a name") << QStringList{"use"} << 2;
    QTest::newRow("backup without a file") << QStringList{"backup", "Ridedu"} << 2;
    QTest::newRow("new-year without a date") << QStringList{"new-year"} << 2;
    QTest::newRow("keep neither yes nor no")
        << QStringList{"new-year", "--date", "03/12/29", "--keep-unsettled-loads", "maybe"} << 2;
}

void TestCommandLine::usage()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    TestYear year;
    pointAt(year);
    const Run r = verado(year, arguments);
    QCOMPARE(r.exitCode, exitCode);
    // Help goes to stdout and usage errors to stderr, so both are searched.
    QVERIFY((r.out + r.err).contains("verado new-year --date yy/mm/dd"));
}

void TestCommandLine::listUseAndNewYear()
{
    TestYear year;
    QVERIFY(year.isValid());
    pointAt(year);
    // The test holds no open connection to the year while the child works on it.
    QSqlDatabase::database(year.connectionName(), false).close();

    Run r = verado(year, {"list"});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, QStringLiteral("* %1\n").arg(year.name()));

    r = verado(year, {"new-year", "--date", "03/12/29", "--keep-unsettled-loads", "no"});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QCOMPARE(r.out, QStringLiteral("Ridedu_01\n"));
    r = verado(year, {"list"});
    // After new-year, the new year is both listed and active.
    QCOMPARE(r.out, QStringLiteral("  %1\n* Ridedu_01\n").arg(year.name()));

    r = verado(year, {"use", year.name()});
    QCOMPARE(r.exitCode, 0);
    QVERIFY(r.out.contains(year.name()));
    // A name that is not a year exits 1, with the refusal as the last stderr line.
    r = verado(year, {"use", "Ridedu_09"});
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.err.trimmed().section(QLatin1Char('\n'), -1), QStringLiteral("!اين سال مالي وجود ندارد"));
}

void TestCommandLine::newYearRefusals_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<bool>("unlinked");
    QTest::addColumn<QString>("message");
    // Month 13 is refused; only the exit status and empty stdout are checked, not the text.
    QTest::newRow("bad date") << "03/13/01" << false << "";
    QTest::newRow("person without opening row")
        << "03/12/29" << true << "لطفا ابتدا اطلاعات افراد با كد هاي , 13 را ويرايش كنيد";
}

void TestCommandLine::newYearRefusals()
{
    QFETCH(QString, date);
    QFETCH(bool, unlinked);
    QFETCH(QString, message);
    TestYear year;
    QVERIFY(year.isValid());
    pointAt(year);
    // A person (code 13) without an opening row makes new-year refuse, naming that code.
    if (unlinked)
        QVERIFY(SqlExec(year.db()).run("insert into Person (NoPerson, NameFamily, MoFo, TagPar) "
                                       "values (13, 'x', 'مشتري', 0)"));
    QSqlDatabase::database(year.connectionName(), false).close();
    const Run r = verado(year, {"new-year", "--date", date});
    QCOMPARE(r.exitCode, 1);
    QVERIFY(r.out.isEmpty());
    if (!message.isEmpty())
        QCOMPARE(r.err.trimmed().section(QLatin1Char('\n'), -1), message);
    // A refusal leaves only the original year.
    QCOMPARE(YearDatabase::listYears(year.connection()), QStringList{year.name()});
}

// When the option is set it wins over typed input: "no by option" types yes but expects no year
// built.
void TestCommandLine::dateAfterEveryRow_data()
{
    QTest::addColumn<QStringList>("answer");
    QTest::addColumn<QByteArray>("typed");
    QTest::addColumn<bool>("built");
    QTest::newRow("no on the terminal") << QStringList() << QByteArray("no\n") << false;
    QTest::newRow("nothing typed") << QStringList() << QByteArray() << false;
    QTest::newRow("yes on the terminal") << QStringList() << QByteArray("yes\n") << true;
    QTest::newRow("no by option") << QStringList{"--after-last-row", "no"} << QByteArray("yes\n")
                                  << false;
    QTest::newRow("yes by option") << QStringList{"--after-last-row", "yes"} << QByteArray()
                                   << true;
}

void TestCommandLine::dateAfterEveryRow()
{
    QFETCH(QStringList, answer);
    QFETCH(QByteArray, typed);
    QFETCH(bool, built);
    TestYear year;
    QVERIFY(year.isValid());
    pointAt(year);
    // This waybill dated 05/12/29 is the last row, and the closing date 06/05/01 falls after it,
    // so the question is asked.
    QVERIFY(SqlExec(year.db()).run("insert into Barnameh (DateR, CodeSaheb, NoBarname) "
                                   "values ('05/12/29', 11, 41)"));
    const QString key = SqlExec(year.db()).scalar("select max(IdKamiun) from Barnameh").toString();
    QSqlDatabase::database(year.connectionName(), false).close();
    const Run r = verado(year, QStringList{"new-year", "--date", "06/05/01"} + answer, typed);
    QCOMPARE(r.exitCode, built ? 0 : 1);
    // The question text appears only when it is asked on the terminal.
    if (answer.isEmpty())
        QVERIFY2(r.err.contains(QStringLiteral("بارنامه شماره %1 به تاريخ 05/12/29").arg(key)),
                 qPrintable(r.err));
    QCOMPARE(YearDatabase::listYears(year.connection()).size(), built ? 2 : 1);
}

// Makes Ridedu_01 the active year, backs it up, then deletes its database. list must still name it
// as active, new-year must refuse, and a restore must bring it back.
void TestCommandLine::missingYearRestored()
{
    TestYear year;
    QVERIFY(year.isValid());
    QVERIFY(year.addYear("Ridedu_01"));
    pointAt(year);
    Registry config(Registry::Key::ConfigDB);
    config.setValue(ConfigDB::ConnectionString,
                    year.connection().withDatabase("Ridedu_01").toString());
    config.setValue(ConfigDB::DbName, "Ridedu_01");
    config.sync();
    QSqlDatabase::database(year.connectionName(), false).close();
    const QString file = year.folder() + "/Ridedu_01.Bak";
    QCOMPARE(verado(year, {"backup", "Ridedu_01", file}).exitCode, 0);
    if (TestEngine::isPostgres())
        QVERIFY(YearDatabase::dropPostgresYear(year.connection(), "Ridedu_01"));
    else
        QVERIFY(QFile::remove(YearDatabase::sqliteFile(year.folder(), "Ridedu_01")));

    Run r = verado(year, {"list"});
    QVERIFY2(r.out.contains("* Ridedu_01 (") && r.out.startsWith("  " + year.name()),
             qPrintable(r.out));
    r = verado(year, {"new-year", "--date", "03/12/29"});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(QStringLiteral("Ridedu_01 وجود ندارد")), qPrintable(r.err));
    r = verado(year, {"restore", "Ridedu_01", file});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    r = verado(year, {"list"});
    QCOMPARE(r.out, QStringLiteral("  %1\n* Ridedu_01\n").arg(year.name()));
}

// The test itself needs no GUI application; the window lives only in the child.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
