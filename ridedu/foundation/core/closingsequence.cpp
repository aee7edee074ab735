/*
 * Carries out the shutdown steps against one year database. newestYear takes the last year the
 * engine lists, or the current name when none are listed. writeNewestYear stores that year's
 * connection in the registry. run commits, writes the registry, calls saveGrids, then makes the
 * automatic backup when it is switched on and says so when it fails.
 */
#include "closingsequence.h"

#include "boothsettings.h"
#include "prompter.h"
#include "registry.h"
#include "sqlexec.h"
#include "yearbackup.h"
#include "yeardatabase.h"

QString ClosingSequence::newestYear(const ConnectionString &current)
{
    const QStringList years = YearDatabase::listYears(current);
    return years.isEmpty() ? current.databaseName() : years.last();
}

QString ClosingSequence::writeNewestYear(const ConnectionString &current)
{
    const QString name = newestYear(current);
    Registry config(Registry::Key::ConfigDB);
    config.setValue(ConfigDB::ConnectionString, current.withDatabase(name).toString());
    config.setValue(ConfigDB::DbName, name);
    return name;
}

void ClosingSequence::run(const ConnectionString &current, const BoothSettings &settings,
                          const QDateTime &now, const std::function<void()> &saveGrids)
{
    Transactions::commitIfOpen(m_db);
    writeNewestYear(current);
    if (saveGrids)
        saveGrids();
    // With automatic backup off, lastBackupFile keeps whatever an earlier run stored.
    if (!settings.autoBackupOn())
        return;
    // The name is stored before the attempt, so lastBackupFile names the file even when the backup
    // failed.
    m_backupFile = YearBackup::automaticFileName(settings.backupPath, now);
    if (!YearBackup::backupTo(m_db, m_backupFile))
        m_prompter.inform(QStringLiteral("!دقت كنيد تهيه پشتيبان خودكار ناموفق بود"));
}
