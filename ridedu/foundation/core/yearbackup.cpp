/*
 * Copies an SQLite year into one backup file and names the automatic backup by day of year and
 * hour.
 */
#include "yearbackup.h"

#include "sqldialect.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace YearBackup {

QString automaticFileName(const QString &folder, const QDateTime &now)
{
    // Neither number is padded: 1 February at 14:05 gives BackUp32-14.Bak.
    return QDir(folder).filePath(QStringLiteral("BackUp%1-%2.Bak")
                                     .arg(now.date().dayOfYear())
                                     .arg(now.time().hour()));
}

bool backupTo(const QSqlDatabase &db, const QString &file, QString *error)
{
    auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    // Only the SQLite path is handled; any other engine fails at once with a message.
    if (SqlDialect::engineOf(db) != SqlDialect::Engine::SQLite)
        return fail(QStringLiteral("backup is not available for this engine"));
    const QFileInfo target(file);
    if (!QDir().mkpath(target.absolutePath()))
        return fail(QStringLiteral("cannot make the folder ") + target.absolutePath());
    // Written beside the target first, so a failed backup never spoils an older good one.
    const QString temp = target.absoluteFilePath() + QStringLiteral(".part");
    // Any part file left from an earlier run is removed, so the copy starts from no file.
    QFile::remove(temp);
    QSqlQuery q(db);
    if (!q.prepare(QStringLiteral("VACUUM INTO ?"))) {
        return fail(q.lastError().text());
    }
    q.addBindValue(temp);
    if (!q.exec()) {
        QFile::remove(temp);
        return fail(q.lastError().text());
    }
    // QFile::rename does not write over an existing file, so the old backup is removed just before
    // the rename. If that removal fails, the old backup stays and the part file is removed.
    if (QFileInfo::exists(file) && !QFile::remove(file)) {
        QFile::remove(temp);
        return fail(QStringLiteral("cannot replace ") + file);
    }
    if (!QFile::rename(temp, file)) {
        QFile::remove(temp);
        return fail(QStringLiteral("cannot write ") + file);
    }
    return true;
}

} // namespace YearBackup
