#pragma once

#include "connectionstring.h"

#include <QSqlDatabase>
#include <QTemporaryDir>

// A fresh year database with its schema and reserved rows, in a temporary folder of its own,
// with the registry routed to a file there too. Each test makes its own.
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
    QString file() const;
    ConnectionString connection() const;
    QString connectionName() const { return m_connectionName; }
    QString error() const { return m_error; }

private:
    QTemporaryDir m_dir;
    QString m_name;
    QString m_connectionName;
    QString m_error;
    QSqlDatabase m_db;
};
