#include "backupcopy.h"
#include "dbfaults.h"
#include "deskprocess.h"
#include "sqlexec.h"
#include "testengine.h"
#include "testyear.h"
#include "vocabulary.h"
#include "yearbackup.h"
#include "yeardatabase.h"

#include <QDir>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QThread>
#include <QtTest>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

// Desks in processes of their own: two saving at once beside a long report, a desk killed in
// the middle of its saves, and a backup killed midway.
namespace
{
const QString kDay = QStringLiteral("03/09/15");

// A year with what the desks sell: produce 101, buyer 25, one waybill and sent load 7.
struct DeskYear {
    TestYear year;
    DeskYear()
    {
        SqlExec sql(year.db());
        sql.run(QStringLiteral("insert into Kala (CodeKala, Name) values (101, 'سيب')"));
        sql.run(
            QStringLiteral("insert into Person (NoPerson, NameFamily) values (25, 'رضا ميوه')"));
        sql.run(QStringLiteral("insert into Barnameh (NameSaheb, DateR) values ('حسن كشاورز', ?)"),
                {kDay});
        sql.run(QStringLiteral("insert into Bar (IdKamiun, CodeSaheb, NameSaheb, DateR) "
                               "values (7, 25, 'رضا ميوه', ?)"),
                {kDay});
    }
    // What a desk process is given: the year's connection text on a server, its file otherwise.
    QString where() const
    {
        return TestEngine::isPostgres() ? year.connection().toString() : year.file();
    }
    QVariant scalar(const QString &sql) { return SqlExec(year.db()).scalar(sql); }
    int count(const QString &sql) { return scalar(sql).toInt(); }
    QStringList keys(const QString &table, const QString &key)
    {
        QStringList out;
        QSqlQuery q =
            SqlExec(year.db()).select(QStringLiteral("select %1 from %2").arg(key, table));
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    // What must hold after anything: a whole file, every cash line with its receipt, every
    // sent-load line with its purchase line, and no receipt or purchase line without its line.
    void verifyInvariants()
    {
        if (!TestEngine::isPostgres())
            QCOMPARE(scalar(QStringLiteral("PRAGMA integrity_check")).toString(),
                     QStringLiteral("ok"));
        QCOMPARE(count(QStringLiteral(
                     "select count(*) from Mizan m where coalesce(m.NaghdPar,0) <> 0 and not "
                     "exists (select 1 from ParDar p where p.Auto = m.TagPar)")),
                 0);
        QCOMPARE(count(QStringLiteral("select count(*) from ParDar p where p.TypePar = '%1' and "
                                      "not exists (select 1 from Mizan m where m.TagPar = p.Auto)")
                           .arg(Vocab::TypePar::ScaleCash)),
                 0);
        QCOMPARE(count(QStringLiteral(
                     "select count(*) from Mizan m where m.NoBazar < 0 and not exists (select 1 "
                     "from Kharid k where cast(k.Auto as text) = trim(m.TypeForosh))")),
                 0);
        QCOMPARE(count(QStringLiteral(
                     "select count(*) from Kharid k where not exists (select 1 from Mizan m "
                     "where trim(m.TypeForosh) = cast(k.Auto as text))")),
                 0);
    }
};
// Files of the folder that others than the user may read or write; every name is kept in seen.
QStringList readableByOthers(const QString &folder, QStringList *seen)
{
    QStringList open;
    const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther |
                        QFile::WriteOther;
    for (const QFileInfo &f : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden)) {
        if (!seen->contains(f.fileName()))
            seen->append(f.fileName());
        if (f.permissions() & others)
            open << f.fileName();
    }
    return open;
}
} // namespace

class TestDesks : public QObject
{
    Q_OBJECT
private slots:
    void twoDesksAndAReport();
    void killedWhileSaving_data();
    void killedWhileSaving();
    void backupKilledMidway();
};

void TestDesks::twoDesksAndAReport()
{
    DeskYear y;
    // A report holding a long read on a third connection for the whole time.
    QSqlDatabase report = YearDatabase::open(y.year.connection(), QStringLiteral("r"));
    QVERIFY(report.isOpen());
    QSqlQuery longRead(report);
    QVERIFY(longRead.exec(QStringLiteral("BEGIN")));
    QVERIFY(longRead.exec(QStringLiteral("select count(*) from ParDar")));
    QVERIFY(longRead.next());

    DeskProcess scale({QStringLiteral("save"), y.where(), QStringLiteral("cash"),
                       QStringLiteral("150"), QStringLiteral("1")});
    DeskProcess sent({QStringLiteral("save"), y.where(), QStringLiteral("sent"),
                      QStringLiteral("100"), QStringLiteral("2")});
    DeskProcess cashier({QStringLiteral("save"), y.where(), QStringLiteral("ledger"),
                         QStringLiteral("150"), QStringLiteral("3")});
    // Nothing waits forever.
    QVERIFY(scale.finish());
    QVERIFY(sent.finish());
    QVERIFY(cashier.finish());
    QSqlQuery(report).exec(QStringLiteral("ROLLBACK"));
    longRead = QSqlQuery();
    report = QSqlDatabase();
    YearDatabase::close(QStringLiteral("r"));

    // Every save reported is in the file and nothing else is; with the busy wait none failed.
    QCOMPARE(scale.failures() + sent.failures() + cashier.failures(), 0);
    QStringList lines = scale.savedKeys() + sent.savedKeys();
    QStringList stored = y.keys(QStringLiteral("Mizan"), QStringLiteral("Auto"));
    lines.sort();
    stored.sort();
    QCOMPARE(stored, lines);
    QCOMPARE(y.count(QStringLiteral("select count(*) from ParDar where TypePar = '%1'")
                         .arg(Vocab::TypePar::CashReceipt)),
             cashier.savedKeys().size());
    y.verifyInvariants();
}

void TestDesks::killedWhileSaving_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<quint32>("seed");
    for (quint32 seed = 1; seed <= 4; ++seed) {
        QTest::newRow(qPrintable(QStringLiteral("cash lines, seed %1").arg(seed)))
            << "cash" << seed;
        QTest::newRow(qPrintable(QStringLiteral("sent-load lines, seed %1").arg(seed)))
            << "sent" << seed;
    }
}

void TestDesks::killedWhileSaving()
{
    QFETCH(QString, kind);
    QFETCH(quint32, seed);

    DeskYear y;
    QRandomGenerator random(seed);
    QStringList saved;
    // A few kills at random moments, each desk starting where the last one died.
    for (int round = 0; round < 3; ++round) {
        DeskProcess desk({QStringLiteral("save"), y.where(), kind, QStringLiteral("100000"),
                          QString::number(seed * 10 + round)});
        QVERIFY(desk.waitForLines(1 + int(random.bounded(40))));
        QThread::usleep(random.bounded(20000));
        desk.kill();
        saved += desk.savedKeys();
    }
    const QStringList stored = y.keys(QStringLiteral("Mizan"), QStringLiteral("Auto"));
    for (const QString &key : saved)
        QVERIFY2(stored.contains(key), qPrintable(QStringLiteral("line %1 lost").arg(key)));
    y.verifyInvariants();
}

void TestDesks::backupKilledMidway()
{
    DeskYear y;
    SqlExec sql(y.year.db());
    // Enough rows that a backup takes a moment to write.
    for (int i = 0; i < 3000; ++i)
        sql.run(QStringLiteral("insert into ParDar (NoPerson, TypePar, Bes, Comment) "
                               "values (25, ?, 1000, ?)"),
                {Vocab::TypePar::CashReceipt, QStringLiteral("رديف %1").arg(i)});
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("BackUp100-9.Bak"));
    QRandomGenerator random(7);
#ifndef Q_OS_WIN
    // Every file a backup writes is the user's alone, whatever the umask it is written under.
    const mode_t umaskWas = umask(0);
    auto restoreUmask = qScopeGuard([umaskWas] { umask(umaskWas); });
#endif
    QStringList seen;
    for (int round = 0; round < 6; ++round) {
        DeskProcess desk({QStringLiteral("backup"), y.where(), target, QStringLiteral("1000")});
        // The first backup is whole before any kill; later kills fall in the middle of one.
        QVERIFY(desk.waitForLines(1));
        QThread::usleep(random.bounded(30000));
        const QStringList writing = readableByOthers(dir.path(), &seen);
        desk.kill();
        QVERIFY2(writing.isEmpty(), qPrintable(QStringLiteral("while writing: ") + writing.join(' ')));
        const QStringList left = readableByOthers(dir.path(), &seen);
        QVERIFY2(left.isEmpty(), qPrintable(QStringLiteral("after a kill: ") + left.join(' ')));
        if (TestEngine::isPostgres())
            QVERIFY(BackupCopy(target).isValid()); // a whole dump that restores
        else
            QCOMPARE(YearDatabase::checkSqliteYear(target), DbFaults::Kind::None);
    }
    // The backup's working files were among those looked at.
    QVERIFY2(seen.contains(QFileInfo(target).fileName() + QStringLiteral(".part")),
             qPrintable(seen.join(' ')));
}

QTEST_GUILESS_MAIN(TestDesks)
#include "tst_desks.moc"
