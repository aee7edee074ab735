/*
 * Finds PostgreSQL client programs and turns a ConnectionString into a libpq conninfo string. find
 * tries the PATH first, then the bin folder of each version folder under /usr/lib/postgresql,
 * highest version first, and returns the first executable it finds.
 */
#include "postgrestool.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QVersionNumber>
#include <algorithm>

namespace PostgresTool
{

QString find(const QString &name)
{
    const QString onPath = QStandardPaths::findExecutable(name);
    if (!onPath.isEmpty())
        return onPath;
    const QDir versions(QStringLiteral("/usr/lib/postgresql"));
    QStringList found = versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Sorted by QVersionNumber rather than as text, so "16" comes before "9".
    std::sort(found.begin(), found.end(), [](const QString &a, const QString &b) {
        return QVersionNumber::fromString(a) > QVersionNumber::fromString(b);
    });
    for (const QString &version : found) {
        const QString path = versions.filePath(version + QStringLiteral("/bin/") + name);
        if (QFileInfo(path).isExecutable())
            return path;
    }
    return QString();
}

QString conninfo(const ConnectionString &cs)
{
    QStringList parts;
    const auto add = [&parts](const QString &key, QString value) {
        if (value.isEmpty())
            return;
        // Backslashes are doubled before quotes are escaped; the other order would double the
        // backslash just added for a quote. For example, a'b becomes 'a\'b'.
        value.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
        value.replace(QLatin1Char('\''), QStringLiteral("\\'"));
        parts << key + QStringLiteral("='") + value + QLatin1Char('\'');
    };
    add(QStringLiteral("host"), cs.value(QStringLiteral("Host")));
    add(QStringLiteral("port"), cs.value(QStringLiteral("Port")));
    add(QStringLiteral("user"), cs.value(QStringLiteral("User ID")));
    add(QStringLiteral("dbname"), cs.databaseName());
    // Always added, so a client program stops waiting for an unreachable server. Empty values are
    // left out, and libpq then uses its own defaults for them.
    parts << QStringLiteral("connect_timeout=10");
    return parts.join(QLatin1Char(' '));
}

} // namespace PostgresTool
