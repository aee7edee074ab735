#pragma once

#include "connectionstring.h"

#include <QSqlDatabase>
#include <QTemporaryDir>

// A fresh year database with its schema and reserved rows, with a temporary folder of its own
// and the registry routed to a file there. On SQLite the year is a file in that folder; on
// PostgreSQL (TestEngine) a database of a unique name on the test server, dropped at the end.
// Each test makes its own.
class TestYear
{
public:
    explicit TestYear(const QString &name = QStringLiteral("Ridedu"));
    ~TestYear();
    TestYear(const TestYear &) = delete;
    TestYear &operator=(const TestYear &) = delete;

    bool isValid() const { return m_db.isOpen(); }
    QSqlDatabase db() const { return m_db; }
    QString folder() const { return m_dir.path(); }
    // Another empty year beside this one (same folder, same server), gone with this one.
    bool addYear(const QString &name);
    // SQLite only: the year file.
    QString file() const;
    ConnectionString connection() const { return m_connection; }
    QString name() const { return m_name; }
    QString connectionName() const { return m_connectionName; }
    QString error() const { return m_error; }

private:
    QTemporaryDir m_dir;
    QString m_name;
    ConnectionString m_connection;
    QString m_connectionName;
    QString m_error;
    QStringList m_siblings;
    QSqlDatabase m_db;
};
