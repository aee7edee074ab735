/*
 * Opens a backup for reading on the test's engine. On PostgreSQL the file is restored into a
 * freshly named database; on SQLite the file itself is opened read only. The destructor closes the
 * connection and drops any restored database.
 */
#include "backupcopy.h"

#include "testengine.h"
#include "yearbackup.h"
#include "yeardatabase.h"

#include <QSqlError>
#include <QUuid>

BackupCopy::BackupCopy(const QString &file)
    : m_connectionName(QStringLiteral("backupcopy-") + QUuid::createUuid().toString())
{
    if (TestEngine::isPostgres()) {
        m_database = TestEngine::uniqueYearName(QStringLiteral("Copy"));
        const ConnectionString copy = TestEngine::server().withDatabase(m_database);
        if (YearBackup::restoreFrom(file, copy, &m_error))
            m_db = YearDatabase::open(copy, m_connectionName, &m_error);
        return;
    }
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    m_db.setDatabaseName(file);
    m_db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!m_db.open())
        m_error = m_db.lastError().text();
}

BackupCopy::~BackupCopy()
{
    // The handle is dropped first, so no copy of the connection is still open when it is closed by
    // name.
    m_db = QSqlDatabase();
    YearDatabase::close(m_connectionName);
    if (!m_database.isEmpty())
        YearDatabase::dropPostgresYear(TestEngine::server(), m_database);
}
