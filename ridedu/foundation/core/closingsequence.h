#pragma once

#include "connectionstring.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <functional>

class Prompter;
struct BoothSettings;

// What happens when the main window closes, in order: commit an open transaction, point the
// registry at the newest year, save the grid layouts, make the automatic backup.
class ClosingSequence
{
public:
    ClosingSequence(QSqlDatabase db, Prompter &prompter) : m_db(db), m_prompter(prompter) {}

    // The newest year of the engine (the last in year order); the current one when none found.
    static QString newestYear(const ConnectionString &current);
    // Writes `ConnectionString` and `DbName` for the newest year; returns its name.
    static QString writeNewestYear(const ConnectionString &current);

    // Runs the whole sequence. saveGrids is called between the registry and the backup.
    void run(const ConnectionString &current, const BoothSettings &settings, const QDateTime &now,
             const std::function<void()> &saveGrids);

    QString lastBackupFile() const { return m_backupFile; }

private:
    QSqlDatabase m_db;
    Prompter &m_prompter;
    QString m_backupFile;
};
