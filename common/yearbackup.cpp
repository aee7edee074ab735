#include "yearbackup.h"

#include "dbfaults.h"
#include "privatefiles.h"
#include "sqldialect.h"
#include "yeardatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace YearBackup
{

namespace
{
bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

// Writes what the year's write-ahead log still holds into the year file itself, so the file
// alone is the whole year before it is replaced.
void checkpoint(const QString &yearFile)
{
    if (!QFileInfo::exists(yearFile + QStringLiteral("-wal")))
        return;
    const QString conn = QStringLiteral("checkpoint-") + QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conn);
        db.setDatabaseName(yearFile);
        if (db.open())
            QSqlQuery(db).exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        db.close();
    }
    QSqlDatabase::removeDatabase(conn);
}
} // namespace

QString automaticFileName(const QString &folder, const QDateTime &now)
{
    return QDir(folder).filePath(
        QStringLiteral("BackUp%1-%2.Bak").arg(now.date().dayOfYear()).arg(now.time().hour()));
}

bool backupTo(const QSqlDatabase &db, const QString &file, QString *error)
{
    if (SqlDialect::engineOf(db) != SqlDialect::Engine::SQLite)
        return fail(error, QStringLiteral("backup is not available for this engine"));
    const QFileInfo target(file);
    if (!PrivateFiles::makeFolder(target.absolutePath()))
        return fail(error, QStringLiteral("cannot make the folder ") + target.absolutePath());
    // Written beside the target first, so the older backup stays until this one is whole.
    const QString temp = target.absoluteFilePath() + QStringLiteral(".part");
    QFile::remove(temp);
    QSqlQuery q(db);
    if (!q.prepare(QStringLiteral("VACUUM INTO ?")))
        return fail(error, q.lastError().text());
    q.addBindValue(temp);
    if (!q.exec()) {
        QFile::remove(temp);
        return fail(error, q.lastError().text());
    }
    PrivateFiles::restrict(temp);
    if (!PrivateFiles::syncToDisk(temp)) {
        QFile::remove(temp);
        return fail(error, QStringLiteral("cannot write ") + temp);
    }
    if (!PrivateFiles::replace(temp, target.absoluteFilePath(), error)) {
        QFile::remove(temp);
        return false;
    }
    return true;
}

bool restoreFrom(const QString &backupFile, const QString &yearFile, QString *error)
{
    const QFileInfo year(yearFile);
    const QString temp = year.absoluteFilePath() + QStringLiteral(".restore");
    QFile::remove(temp);
    if (!QFile::copy(backupFile, temp))
        return fail(error, QStringLiteral("cannot copy ") + backupFile);
    PrivateFiles::restrict(temp);
    const DbFaults::Kind kind = YearDatabase::checkSqliteYear(temp);
    if (kind != DbFaults::Kind::None) {
        QFile::remove(temp);
        return fail(error, DbFaults::message(kind, backupFile));
    }
    if (!PrivateFiles::syncToDisk(temp)) {
        QFile::remove(temp);
        return fail(error, QStringLiteral("cannot write ") + temp);
    }
    checkpoint(year.absoluteFilePath());
    if (!PrivateFiles::replace(temp, year.absoluteFilePath(), error)) {
        QFile::remove(temp);
        return false;
    }
    // The old year's empty log files must not be read with the new file.
    QFile::remove(year.absoluteFilePath() + QStringLiteral("-wal"));
    QFile::remove(year.absoluteFilePath() + QStringLiteral("-shm"));
    return true;
}

} // namespace YearBackup
