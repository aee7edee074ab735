#pragma once

#include <QList>
#include <QPair>
#include <QString>

// The connection text kept in the registry: "Key=Value;Key=Value". Our keys:
//   Provider=SQLite;Data Source=<year file>
//   Provider=PostgreSQL;Host=..;Port=..;Initial Catalog=<year>;User ID=..
// No password is ever kept in it.
class ConnectionString
{
public:
    static ConnectionString parse(const QString &text);
    static ConnectionString forSqliteFile(const QString &path);

    QString toString() const;
    bool isEmpty() const { return m_items.isEmpty(); }
    bool isSqlite() const;
    bool isPostgres() const;

    QString value(const QString &key) const;
    void setValue(const QString &key, const QString &value);

    // The year database's name: the file's base name for SQLite, the catalog otherwise.
    QString databaseName() const;
    // The same connection pointed at another year. Only the database name itself changes:
    // a folder that happens to contain the name is left alone.
    ConnectionString withDatabase(const QString &name) const;
    // SQLite: the folder that holds the year files.
    QString folder() const;

private:
    QList<QPair<QString, QString>> m_items;
};
