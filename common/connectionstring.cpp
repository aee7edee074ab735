/*
 * Holds a connection text as ordered key and value pairs: parse splits it, toString joins it back,
 * and lookups and updates match keys without regard to case, with the first match winning. The
 * SQLite helpers work from the Data Source path; for other providers the year is the Initial
 * Catalog.
 */
#include "connectionstring.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QString kProvider = QStringLiteral("Provider");
const QString kSource = QStringLiteral("Data Source");
const QString kCatalog = QStringLiteral("Initial Catalog");
const QString kSqliteSuffix = QStringLiteral(".sqlite");
} // namespace

ConnectionString ConnectionString::parse(const QString &text)
{
    ConnectionString cs;
    const QStringList parts = text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        // Only the first '=' splits, so "A=b=c" keeps "b=c" as the value; a part with no '=' or
        // with an empty key (eq 0) is skipped.
        const int eq = part.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        cs.m_items.append({part.left(eq).trimmed(), part.mid(eq + 1).trimmed()});
    }
    return cs;
}

ConnectionString ConnectionString::forSqliteFile(const QString &path)
{
    ConnectionString cs;
    cs.setValue(kProvider, QStringLiteral("SQLite"));
    cs.setValue(kSource, QDir::cleanPath(path));
    return cs;
}

QString ConnectionString::toString() const
{
    QStringList parts;
    for (const auto &item : m_items)
        parts << item.first + QLatin1Char('=') + item.second;
    return parts.join(QLatin1Char(';'));
}

bool ConnectionString::isSqlite() const
{
    return value(kProvider).compare(QLatin1String("SQLite"), Qt::CaseInsensitive) == 0;
}

bool ConnectionString::isPostgres() const
{
    return value(kProvider).compare(QLatin1String("PostgreSQL"), Qt::CaseInsensitive) == 0;
}

QString ConnectionString::value(const QString &key) const
{
    for (const auto &item : m_items) {
        if (item.first.compare(key, Qt::CaseInsensitive) == 0)
            return item.second;
    }
    return QString();
}

void ConnectionString::setValue(const QString &key, const QString &value)
{
    for (auto &item : m_items) {
        if (item.first.compare(key, Qt::CaseInsensitive) == 0) {
            // An existing key keeps its spelling and its place; only its value changes.
            item.second = value;
            return;
        }
    }
    m_items.append({key, value});
}

QString ConnectionString::databaseName() const
{
    // completeBaseName drops only the last suffix, so "a.b.sqlite" gives "a.b".
    if (isSqlite())
        return QFileInfo(value(kSource)).completeBaseName();
    return value(kCatalog);
}

QString ConnectionString::folder() const
{
    return isSqlite() ? QFileInfo(value(kSource)).absolutePath() : QString();
}

ConnectionString ConnectionString::withDatabase(const QString &name) const
{
    ConnectionString cs = *this;
    // "/y/Old.sqlite" with the name "New" becomes "/y/New.sqlite"; other providers only change
    // Initial Catalog.
    if (isSqlite())
        cs.setValue(kSource, QDir(folder()).filePath(name + kSqliteSuffix));
    else
        cs.setValue(kCatalog, name);
    return cs;
}
