/*
 * Checks that year files, their backups and the settings file get owner-only read and write even
 * when the process umask is 0, and that their folders give nothing to group or others. A second
 * test gives a year group- and world-readable permissions and creates its WAL side files that way
 * through a plain SQLite connection. It then opens the year through YearDatabase while that
 * connection is still open, and expects all three files to be tightened.
 */
#include "registry.h"
#include "testyear.h"
#include "yearbackup.h"
#include "yeardatabase.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

// Year files, backups (which hold the users' password hashes) and the settings are the user's
// alone whatever the umask.
class TestPrivateFiles : public QObject
{
    Q_OBJECT
private slots:
    void userOnlyUnderAnyUmask();
    void olderYearTightenedOnOpen();
};

void TestPrivateFiles::userOnlyUnderAnyUmask()
{
#ifdef Q_OS_WIN
    QSKIP("the profile folders are private on Windows");
#else
    // With umask 0, any restriction on the files must come from the code, not from the process
    // mask; the old mask is put back once every file exists.
    const mode_t old = umask(0);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("booth/RideduData"));
    QString error;
    QVERIFY2(YearDatabase::createSqliteYear(folder, QStringLiteral("Ridedu"), &error),
             qPrintable(error));
    const QString year = YearDatabase::sqliteFile(folder, QStringLiteral("Ridedu"));
    const QString backup = dir.filePath(QStringLiteral("booth/BackUp/BackUp1-1.Bak"));
    {
        QSqlDatabase db =
            YearDatabase::open(ConnectionString::forSqliteFile(year), QStringLiteral("private"));
        QVERIFY(YearBackup::backupTo(db, backup, &error));
    }
    YearDatabase::close(QStringLiteral("private"));
    const QString ini = dir.filePath(QStringLiteral("config/Zava/Zava.ini"));
    Registry::setIniFileForTesting(ini);
    {
        // The Registry is scoped so it is destroyed before the file checks run.
        Registry config(Registry::Key::ConfigDB);
        config.setValue(ConfigDB::DbName, QStringLiteral("Ridedu"));
    }
    umask(old);

    const auto userOnlyFile = QFile::ReadOwner | QFile::WriteOwner;
    const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                        QFile::WriteOther | QFile::ExeOther;
    for (const QString &f : {year, backup, ini}) {
        QVERIFY2(QFileInfo::exists(f), qPrintable(f));
        // The mask covers owner read and write plus all group and other bits, so owner execute is
        // not checked; the result must be owner read and write alone.
        QCOMPARE(QFileInfo(f).permissions() & (userOnlyFile | others), userOnlyFile);
    }
    // For folders, only the group and other bits are checked; the owner's bits are left out.
    for (const QString &d : {dir.filePath(QStringLiteral("booth")), folder,
                             dir.filePath(QStringLiteral("booth/BackUp")),
                             dir.filePath(QStringLiteral("config/Zava"))})
        QCOMPARE(QFileInfo(d).permissions() & others, QFileDevice::Permissions());
#endif
}

void TestPrivateFiles::olderYearTightenedOnOpen()
{
#ifdef Q_OS_WIN
    QSKIP("the profile folders are private on Windows");
#else
    // A year an older version left readable by everyone, its side files made in that mode while
    // another program still has it open.
    QTemporaryDir dir;
    QString error;
    QVERIFY2(YearDatabase::createSqliteYear(dir.path(), QStringLiteral("Ridedu"), &error),
             qPrintable(error));
    const QString year = YearDatabase::sqliteFile(dir.path(), QStringLiteral("Ridedu"));
    const auto everyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                          QFile::ReadOther;
    QFile::setPermissions(year, everyone);
    const mode_t old = umask(0);
    // The guard restores the umask even when a failing QVERIFY returns early.
    auto restoreUmask = qScopeGuard([old] { umask(old); });
    {
        // A plain QSQLITE connection switches the year to WAL and writes a row, so the -wal and
        // -shm files are created under umask 0.
        QSqlDatabase older = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                       QStringLiteral("older"));
        older.setDatabaseName(year);
        QVERIFY(older.open());
        QSqlQuery q(older);
        QVERIFY(q.exec(QStringLiteral("PRAGMA journal_mode=WAL")));
        QVERIFY(q.exec(QStringLiteral("insert into Kala (Name) values ('به')")));
        const QStringList sides = {year + QStringLiteral("-wal"), year + QStringLiteral("-shm")};
        for (const QString &f : sides)
            QCOMPARE(QFileInfo(f).permissions() & QFile::ReadOther, QFile::ReadOther);

        {
            QSqlDatabase db =
                YearDatabase::open(ConnectionString::forSqliteFile(year), QStringLiteral("now"));
            QVERIFY(db.isOpen());
        }
        YearDatabase::close(QStringLiteral("now"));
        const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther |
                            QFile::WriteOther;
        // After YearDatabase opens and closes the year, the year file and both side files must
        // lack group and other read and write.
        for (const QString &f : QStringList{year} + sides)
            QCOMPARE(QFileInfo(f).permissions() & others, QFileDevice::Permissions());
        older.close();
    }
    // The connection is removed only after its handle has gone out of scope.
    QSqlDatabase::removeDatabase(QStringLiteral("older"));
#endif
}

QTEST_GUILESS_MAIN(TestPrivateFiles)
#include "tst_privatefiles.moc"
