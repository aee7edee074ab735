/*
 * Backs Registry with a QSettings object: the native registry key on Windows, or an INI file
 * elsewhere and under a test path. For the ConfigDB key it enters the ConfigDB group. Every lookup
 * first turns the caller's name into the stored key's spelling by a case-insensitive match, so
 * reads, writes and removals reach the same entry whatever the case. The destructor syncs, which
 * also sets owner-only permissions on the INI file again.
 */
#include "registry.h"

#include "privatefiles.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace
{
QString &testFile()
{
    static QString path;
    return path;
}
} // namespace

QString Registry::iniFile()
{
    // A test path wins even on Windows, so tests there use an INI file instead of the registry.
    if (!testFile().isEmpty())
        return testFile();
#ifdef Q_OS_WIN
    return QString();
#else
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Zava/Zava.ini");
#endif
}

void Registry::setIniFileForTesting(const QString &path)
{
    testFile() = path;
}

Registry::Registry(Key key)
{
    const QString file = iniFile();
    if (file.isEmpty())
        m_settings = std::make_unique<QSettings>(
            QStringLiteral("HKEY_CURRENT_USER\\Software\\Zava"), QSettings::NativeFormat);
    else {
        PrivateFiles::makeFolder(QFileInfo(file).absolutePath());
        m_settings = std::make_unique<QSettings>(file, QSettings::IniFormat);
    }
    if (key == Key::ConfigDB)
        m_settings->beginGroup(QStringLiteral("ConfigDB"));
}

Registry::~Registry()
{
    sync();
}

QString Registry::actualName(const QString &name) const
{
    // Searches only the keys of the current group; if two stored keys differ only in case, the
    // first one listed wins.
    const QStringList keys = m_settings->childKeys();
    for (const QString &k : keys) {
        if (k.compare(name, Qt::CaseInsensitive) == 0)
            return k;
    }
    return QString();
}

bool Registry::contains(const QString &name) const
{
    return !actualName(name).isEmpty();
}

QVariant Registry::value(const QString &name, const QVariant &fallback) const
{
    const QString actual = actualName(name);
    // The fallback is used only when no key matches; a matching key's value comes back as stored.
    return actual.isEmpty() ? fallback : m_settings->value(actual);
}

QString Registry::text(const QString &name, const QString &fallback) const
{
    const QVariant v = value(name);
    // An invalid variant means no such key, so the fallback is returned; a stored empty value
    // comes back as an empty string.
    return v.isValid() ? v.toString() : fallback;
}

int Registry::integer(const QString &name, int fallback) const
{
    bool ok = false;
    const int n = value(name).toInt(&ok);
    // Also falls back when the stored value does not convert to an int, e.g. "abc".
    return ok ? n : fallback;
}

void Registry::setValue(const QString &name, const QVariant &value)
{
    const QString actual = actualName(name);
    // Writing under the existing spelling keeps a second key that differs only in case from being
    // created.
    m_settings->setValue(actual.isEmpty() ? name : actual, value);
}

void Registry::remove(const QString &name)
{
    const QString actual = actualName(name);
    if (!actual.isEmpty())
        m_settings->remove(actual);
}

void Registry::sync()
{
    m_settings->sync();
    // QSettings rewrites the whole file under the umask each time.
    if (m_settings->format() == QSettings::IniFormat && QFileInfo::exists(m_settings->fileName()))
        PrivateFiles::restrict(m_settings->fileName());
}
