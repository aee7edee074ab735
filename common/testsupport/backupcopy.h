#pragma once

#include <QSqlDatabase>
#include <QString>

// A backup file opened to read what it holds, on the test's engine: on SQLite the file itself
// (read only), on PostgreSQL a database of a unique name restored from it, dropped at the end.
class BackupCopy
{
public:
    explicit BackupCopy(const QString &file);
    ~BackupCopy();
    BackupCopy(const BackupCopy &) = delete;
    BackupCopy &operator=(const BackupCopy &) = delete;

    bool isValid() const { return m_db.isOpen(); }
    QSqlDatabase db() const { return m_db; }
    QString error() const { return m_error; }

private:
    QString m_connectionName;
    QString m_database;
    QString m_error;
    QSqlDatabase m_db;
};
