#include "testyear.h"

#include "registry.h"
#include "yeardatabase.h"

#include <QUuid>

TestYear::TestYear(const QString &name)
    : m_name(name), m_connectionName(QStringLiteral("test-") + QUuid::createUuid().toString())
{
    Registry::setIniFileForTesting(m_dir.filePath(QStringLiteral("Zava.ini")));
    if (YearDatabase::createSqliteYear(m_dir.path(), name, &m_error))
        m_db = YearDatabase::open(connection(), m_connectionName, &m_error);
}

TestYear::~TestYear()
{
    m_db = QSqlDatabase();
    YearDatabase::close(m_connectionName);
}

QString TestYear::file() const { return YearDatabase::sqliteFile(m_dir.path(), m_name); }

ConnectionString TestYear::connection() const { return ConnectionString::forSqliteFile(file()); }
