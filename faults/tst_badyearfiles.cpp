/*
 * The tests spoil copies of a fresh year in temporary folders and open them through YearDatabase
 * and BoothData. They check that each open is refused with the fault kind and text DbFaults gives,
 * and that the file's SHA-256 hash is the same afterwards. Cases needing a real locked, read-only
 * or full disk run a separate desk program (FAULT_DESK) and compare the lines it prints. Backup
 * restore is checked both with a truncated backup and with a whole one. Network-folder detection
 * is checked on file-system names and paths.
 */
#include "boothdata.h"
#include "dbfaults.h"
#include "prompter.h"
#include "sqlexec.h"
#include "testengine.h"
#include "testyear.h"
#include "yearbackup.h"
#include "yeardatabase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QtTest>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

// A year file that is missing or bad is refused with one message naming it, and is never
// written to: its bytes are the same after the attempt.
namespace
{
// A file that cannot be opened hashes to a fixed marker, so a file missing both before and after
// still compares equal.
QByteArray hashOf(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("missing");
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// A closed copy of a fresh year, to spoil.
QString copyOfYear(const QTemporaryDir &dir)
{
    // VACUUM INTO writes a standalone compacted database. The TestYear is destroyed on return, so
    // no connection holds the copy.
    const QString file = dir.filePath(QStringLiteral("Ridedu.sqlite"));
    TestYear year;
    QSqlQuery q(year.db());
    q.prepare(QStringLiteral("VACUUM INTO ?"));
    q.addBindValue(file);
    q.exec();
    return file;
}

void overwrite(const QString &file, qint64 at, const QByteArray &bytes)
{
    // ReadWrite keeps the existing bytes, and only the range starting at at is replaced.
    QFile f(file);
    f.open(QIODevice::ReadWrite);
    f.seek(at);
    f.write(bytes);
}
} // namespace

class TestBadYearFiles : public QObject
{
    Q_OBJECT
private slots:
    void refusedUnchanged_data();
    void refusedUnchanged();
    void readOnlyYear();
    void busyFullCorruptToldApart_data();
    void busyFullCorruptToldApart();
    void badBackupLeavesYearWhole();
    void goodBackupRestores();
    void networkFolderRefused_data();
    void networkFolderRefused();
};

// Each row pairs a way of spoiling the file with the fault kind expected. The kind is stored as an
// int so it fits a test column.
void TestBadYearFiles::refusedUnchanged_data()
{
    QTest::addColumn<QString>("spoil");
    QTest::addColumn<int>("kind");

    QTest::newRow("missing") << "missing" << int(DbFaults::Kind::Missing);
    QTest::newRow("empty") << "empty" << int(DbFaults::Kind::NotDatabase);
    QTest::newRow("not a database") << "text" << int(DbFaults::Kind::NotDatabase);
    QTest::newRow("truncated") << "truncated" << int(DbFaults::Kind::Corrupt);
    QTest::newRow("corrupt pages") << "corrupt" << int(DbFaults::Kind::Corrupt);
    QTest::newRow("database of another program") << "foreign" << int(DbFaults::Kind::NotDatabase);
}

void TestBadYearFiles::refusedUnchanged()
{
    // Damaged and foreign year files; a server checks its own pages.
    SQLITE_ONLY_CASE();
    QFETCH(QString, spoil);
    QFETCH(int, kind);

    QTemporaryDir dir;
    QString file = copyOfYear(dir);
    // The size is read before spoiling; the truncated and corrupt cases work from it.
    const qint64 size = QFileInfo(file).size();
    if (spoil == QLatin1String("missing")) {
        QFile::remove(file);
    } else if (spoil == QLatin1String("empty")) {
        QFile::resize(file, 0);
    } else if (spoil == QLatin1String("text")) {
        QFile::remove(file);
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        f.write("this is a letter to the booth, not a year\n");
    } else if (spoil == QLatin1String("truncated")) {
        QFile::resize(file, size / 2);
    } else if (spoil == QLatin1String("corrupt")) {
        // The first 4096 bytes, which begin with the SQLite header, stay intact, so the file still
        // reads as a database. Half its size in 0xab bytes then damages the pages after them,
        // which must be told apart as Corrupt.
        overwrite(file, 4096, QByteArray(int(size / 2), char(0xab)));
    } else if (spoil == QLatin1String("foreign")) {
        QFile::remove(file);
        // This makes a valid SQLite file that has no year tables, expected as NotDatabase. The
        // handle is released before removeDatabase so Qt does not find the connection still in
        // use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("f"));
        db.setDatabaseName(file);
        db.open();
        QSqlQuery(db).exec(QStringLiteral("create table notes (t text)"));
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("f"));
    }
    // The hash is taken after spoiling, so it checks that the refused open writes nothing.
    const QByteArray before = hashOf(file);

    QString error;
    DbFaults::Kind fault = DbFaults::Kind::None;
    {
        QSqlDatabase db = YearDatabase::open(ConnectionString::forSqliteFile(file),
                                             QStringLiteral("bad"), &error, &fault);
        QVERIFY(!db.isOpen());
    }
    QCOMPARE(int(fault), kind);
    QVERIFY2(error.contains(file), qPrintable(error));
    // The text must be exactly DbFaults' message for that kind and file, not merely contain the
    // path.
    QCOMPARE(error, DbFaults::message(DbFaults::Kind(kind), file));

    // The data module refuses it the same way.
    BoothData booth;
    QVERIFY(!booth.connectTo(ConnectionString::forSqliteFile(file)));
    QCOMPARE(hashOf(file), before);
    // A refused open must not have started a WAL journal beside the file either.
    QVERIFY(!QFileInfo::exists(file + QStringLiteral("-wal")));
}

void TestBadYearFiles::readOnlyYear()
{
    // A read-only year file and folder.
    SQLITE_ONLY_CASE();
    QTemporaryDir dir;
    const QString file = copyOfYear(dir);
    QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    const QByteArray before = hashOf(file);
    QString kind;
#ifndef Q_OS_WIN
    if (geteuid() == 0) {
        // Root writes any file: the desk is run as an ordinary user to meet the read-only year.
        const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
        if (setpriv.isEmpty())
            QSKIP("no setpriv to run a desk as an ordinary user");
        // Only the owner, root here, may write the folder, so the ordinary user can neither write
        // the year nor create journal files beside it.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                              QFile::ReadOther | QFile::ExeOther);
        QProcess desk;
        // The desk runs as an ordinary uid and gid with no supplementary groups. With "open" it
        // prints the fault kind number it got.
        desk.start(setpriv, {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                             QStringLiteral("--clear-groups"), QStringLiteral(FAULT_DESK),
                             QStringLiteral("open"), file});
        QVERIFY(desk.waitForFinished(30000));
        kind = QString::fromLatin1(desk.readAllStandardOutput()).trimmed();
    } else
#endif
    {
        DbFaults::Kind fault = DbFaults::Kind::None;
        {
            // The inner scope drops this handle before YearDatabase::close, so no copy of the
            // named connection is alive at removal.
            QSqlDatabase db = YearDatabase::open(ConnectionString::forSqliteFile(file),
                                                 QStringLiteral("ro"), nullptr, &fault);
        }
        YearDatabase::close(QStringLiteral("ro"));
        // The kind is turned into number text so both branches compare the same way.
        kind = QString::number(int(fault));
    }
    QCOMPARE(kind, QString::number(int(DbFaults::Kind::ReadOnly)));
    QCOMPARE(hashOf(file), before);
}

void TestBadYearFiles::busyFullCorruptToldApart_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("kind");
    QTest::newRow("held by another program") << "held" << int(DbFaults::Kind::Busy);
    QTest::newRow("disk full") << "full" << int(DbFaults::Kind::DiskFull);
    QTest::newRow("corrupt pages") << "corrupt" << int(DbFaults::Kind::Corrupt);
}

void TestBadYearFiles::busyFullCorruptToldApart()
{
    // The open-time check of a year file; a server checks its own pages.
    SQLITE_ONLY_CASE();
    QFETCH(QString, state);
    QFETCH(int, kind);

    QTemporaryDir dir;
    QString file = copyOfYear(dir);
    {
        // As a desk leaves it: in WAL mode, its side files gone with the last connection.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("w"));
        db.setDatabaseName(file);
        QVERIFY(db.open());
        QSqlQuery(db).exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("w"));
    QProcess desk;
    QString holder;
    if (state == QLatin1String("held")) {
        // Another program holds the year alone, as the year end does.
        holder = QStringLiteral("holder");
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), holder);
        db.setDatabaseName(file);
        QVERIFY(db.open());
        QSqlQuery q(db);
        // Exclusive locking mode keeps the lock after the first write until the connection closes.
        // The open transaction and its write make the lock be taken, so the desk finds the year
        // busy.
        QVERIFY(q.exec(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE")));
        QVERIFY(q.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        QVERIFY(q.exec(QStringLiteral("create table held (x integer)")));
    } else if (state == QLatin1String("corrupt")) {
        overwrite(file, 4096, QByteArray(int(QFileInfo(file).size() / 2), char(0xab)));
    }
    if (state == QLatin1String("full")) {
        // A small disk of its own, filled to the last byte, with the year on it.
        const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
        if (unshare.isEmpty())
            QSKIP("a small disk of its own needs a mount namespace (unshare)");
        const QString disk = dir.filePath(QStringLiteral("disk"));
        QDir().mkpath(disk);
        const QString onDisk = disk + QStringLiteral("/Ridedu.sqlite");
        // unshare -m gives the shell a private mount namespace. The shell gets $0=sh, $1=disk,
        // $2=file, $3=onDisk, $4=desk. It mounts a tmpfs sized to the year plus 64 KiB, prints
        // "disk", and copies the year onto it. It then fills the rest with zeros until writes fail
        // and execs the desk's check on the copy. For a 200,000-byte year the size is 265,536. If
        // the mount fails it exits 9 without printing "disk".
        desk.start(unshare,
                   {QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-c"),
                    QStringLiteral("mount -t tmpfs -o size=%1 tmpfs \"$1\" || exit 9; "
                                   "echo disk; cp \"$2\" \"$3\" && { cat /dev/zero > \"$1/fill\"; "
                                   "exec \"$4\" check \"$3\"; }")
                        .arg(QFileInfo(file).size() + 64 * 1024),
                    QStringLiteral("sh"), disk, file, onDisk, QStringLiteral(FAULT_DESK)});
        QVERIFY(desk.waitForFinished(60000));
        // readLine consumes the "disk" line, so the later readAllStandardOutput starts at the
        // desk's own lines.
        if (desk.readLine().trimmed() != "disk")
            QSKIP("a small disk of its own needs a mount namespace (root)");
        // The desk checked the copy on the small disk, so the expected message names that path.
        file = onDisk;
    } else {
        desk.start(QStringLiteral(FAULT_DESK), {QStringLiteral("check"), file});
        QVERIFY(desk.waitForFinished(60000));
    }
    // The exclusive lock is held until the desk has finished, and only then released.
    if (!holder.isEmpty()) {
        QSqlDatabase::database(holder).close();
        QSqlDatabase::removeDatabase(holder);
    }
    const QStringList said =
        QString::fromUtf8(desk.readAllStandardOutput()).split(QLatin1Char('\n'));
    QVERIFY2(said.size() >= 2, qPrintable(said.join('|')));
    // The open-time check and the opening of the year tell the same.
    QCOMPARE(said.at(0), QStringLiteral("%1 %1").arg(kind));
    const QString message = DbFaults::openMessage(DbFaults::Kind(kind), file);
    QCOMPARE(said.at(1), QString(message).replace(QLatin1Char('\n'), QLatin1Char('|')));
    // Only a damaged file is called corrupt, and only it is sent to the backups.
    const QString corrupt = DbFaults::message(DbFaults::Kind::Corrupt);
    // Only the first line of the corrupt message is used as the prefix. Opening messages must
    // start with it for the Corrupt kind and for no other kind.
    QCOMPARE(message.startsWith(corrupt.left(corrupt.indexOf(QLatin1Char('\n')))),
             kind == int(DbFaults::Kind::Corrupt));
}

void TestBadYearFiles::badBackupLeavesYearWhole()
{
    QTemporaryDir dir;
    const QString year = copyOfYear(dir);
    const QString bad = dir.filePath(QStringLiteral("BackUp1-1.Bak"));
    QFile::copy(year, bad);
    // A third of the bytes leaves a backup that cannot be a whole database.
    QFile::resize(bad, QFileInfo(bad).size() / 3);
    const QByteArray before = hashOf(year);

    QString error;
    // The failed restore must name the backup, keep the year's bytes, and leave no ".restore"
    // working file.
    QVERIFY(!YearBackup::restoreFrom(bad, year, &error));
    QVERIFY2(error.contains(bad), qPrintable(error));
    QCOMPARE(hashOf(year), before);
    QVERIFY(!QFileInfo::exists(year + QStringLiteral(".restore")));
}

void TestBadYearFiles::goodBackupRestores()
{
    // Restores into a year file; a server year's round trip is common_tst_yearbackup's.
    SQLITE_ONLY_CASE();
    QTemporaryDir dir;
    TestYear year;
    QVERIFY(SqlExec(year.db()).run(QStringLiteral("insert into Kala (Name) values ('سيب')")));
    const QString backup = dir.filePath(QStringLiteral("BackUp1-1.Bak"));
    QString error;
    QVERIFY2(YearBackup::backupTo(year.db(), backup, &error), qPrintable(error));
    // The backup must carry no read bit for group or others.
    QCOMPARE(QFileInfo(backup).permissions() & (QFile::ReadOther | QFile::ReadGroup),
             QFileDevice::Permissions());
    // The target is a fresh copy written before the insert. Finding the inserted row after the
    // restore shows its content came from the backup.
    const QString target = copyOfYear(dir);
    QVERIFY2(YearBackup::restoreFrom(backup, target, &error), qPrintable(error));
    QCOMPARE(YearDatabase::checkSqliteYear(target), DbFaults::Kind::None);
    {
        QSqlDatabase db =
            YearDatabase::open(ConnectionString::forSqliteFile(target), QStringLiteral("restored"));
        QCOMPARE(SqlExec(db)
                     .scalar(QStringLiteral("select count(*) from Kala where Name = 'سيب'"))
                     .toInt(),
                 1);
    }
    YearDatabase::close(QStringLiteral("restored"));
}

void TestBadYearFiles::networkFolderRefused_data()
{
    QTest::addColumn<QByteArray>("fileSystem");
    QTest::addColumn<bool>("network");
    QTest::newRow("nfs") << QByteArray("nfs") << true;
    QTest::newRow("nfs4") << QByteArray("nfs4") << true;
    QTest::newRow("windows share") << QByteArray("cifs") << true;
    QTest::newRow("samba 3") << QByteArray("smb3") << true;
    QTest::newRow("ssh mount") << QByteArray("fuse.sshfs") << true;
    QTest::newRow("local disk") << QByteArray("ext4") << false;
    QTest::newRow("windows disk") << QByteArray("NTFS") << false;
    QTest::newRow("memory") << QByteArray("tmpfs") << false;
}

void TestBadYearFiles::networkFolderRefused()
{
    QFETCH(QByteArray, fileSystem);
    QFETCH(bool, network);
    // Network file systems are recognized by name, and a case like "NTFS" is checked as given.
    QCOMPARE(YearDatabase::isNetworkFileSystem(fileSystem), network);
    // A share named by its server is one whatever its file system; a local folder is not.
    QVERIFY(YearDatabase::isNetworkFolder(QStringLiteral("//booth-server/share/RideduData")));
    QVERIFY(YearDatabase::isNetworkFolder(QStringLiteral("\\\\booth-server\\share")));
    QTemporaryDir local;
    QVERIFY(!YearDatabase::isNetworkFolder(local.path()));
    // The refusal names the way to several desks.
    const QString message = DbFaults::message(DbFaults::Kind::NetworkFolder, QStringLiteral("x"));
    // A network folder is fatal, and its message points to PostgreSQL for several desks.
    QVERIFY(message.contains(QStringLiteral("PostgreSQL")));
    QVERIFY(DbFaults::isFatal(DbFaults::Kind::NetworkFolder));
}

QTEST_GUILESS_MAIN(TestBadYearFiles)
#include "tst_badyearfiles.moc"
