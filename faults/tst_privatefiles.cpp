#include "registry.h"
#include "testyear.h"
#include "yearbackup.h"
#include "yeardatabase.h"

#include <QFileInfo>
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
};

void TestPrivateFiles::userOnlyUnderAnyUmask()
{
#ifdef Q_OS_WIN
    QSKIP("the profile folders are private on Windows");
#else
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
        Registry config(Registry::Key::ConfigDB);
        config.setValue(ConfigDB::DbName, QStringLiteral("Ridedu"));
    }
    umask(old);

    const auto userOnlyFile = QFile::ReadOwner | QFile::WriteOwner;
    const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                        QFile::WriteOther | QFile::ExeOther;
    for (const QString &f : {year, backup, ini}) {
        QVERIFY2(QFileInfo::exists(f), qPrintable(f));
        QCOMPARE(QFileInfo(f).permissions() & (userOnlyFile | others), userOnlyFile);
    }
    for (const QString &d : {dir.filePath(QStringLiteral("booth")), folder,
                             dir.filePath(QStringLiteral("booth/BackUp")),
                             dir.filePath(QStringLiteral("config/Zava"))})
        QCOMPARE(QFileInfo(d).permissions() & others, QFileDevice::Permissions());
#endif
}

QTEST_GUILESS_MAIN(TestPrivateFiles)
#include "tst_privatefiles.moc"
