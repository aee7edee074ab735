/*
 * Builds a fresh year for one test. The registry is sent to an ini file in the temporary folder,
 * then a PostgreSQL database under a unique name, or a SQLite file in that folder, is created and
 * opened under a connection name of its own. Siblings made by addYear are tracked only on
 * PostgreSQL; there the destructor drops them, the year and its phone book, and releases the name.
 */
#include "testyear.h"

#include "registry.h"
#include "testengine.h"
#include "yeardatabase.h"

#include <QUuid>

TestYear::TestYear(const QString &name)
    : m_name(name), m_connectionName(QStringLiteral("test-") + QUuid::createUuid().toString())
{
    Registry::setIniFileForTesting(m_dir.filePath(QStringLiteral("Zava.ini")));
    if (TestEngine::isPostgres()) {
        m_name = TestEngine::uniqueYearName(name);
        m_connection = TestEngine::server().withDatabase(m_name);
        if (YearDatabase::createPostgresYear(m_connection, m_name, &m_error))
            m_db = YearDatabase::open(m_connection, m_connectionName, &m_error);
        return;
    }
    m_connection = ConnectionString::forSqliteFile(file());
    if (YearDatabase::createSqliteYear(m_dir.path(), name, &m_error))
        m_db = YearDatabase::open(connection(), m_connectionName, &m_error);
}

TestYear::~TestYear()
{
    m_db = QSqlDatabase();
    YearDatabase::close(m_connectionName);
    if (m_connection.isPostgres()) {
        // Nothing is dropped on SQLite: its files live in m_dir, which QTemporaryDir removes when
        // it is destroyed.
        for (const QString &sibling : std::as_const(m_siblings))
            YearDatabase::dropPostgresYear(m_connection, sibling);
        YearDatabase::dropPostgresYear(m_connection, m_name);
        // The phone book a test opened beside the year goes with it, as its folder does on
        // SQLite.
        YearDatabase::dropPostgresYear(m_connection, QStringLiteral("Telephone_") + m_name);
        TestEngine::releaseYearName(m_name);
    }
}

bool TestYear::addYear(const QString &name)
{
    if (!m_connection.isPostgres())
        return YearDatabase::createSqliteYear(m_dir.path(), name, &m_error);
    if (!YearDatabase::createPostgresYear(m_connection, name, &m_error))
        return false;
    m_siblings << name;
    return true;
}

QString TestYear::file() const { return YearDatabase::sqliteFile(m_dir.path(), m_name); }
