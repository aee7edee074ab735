#pragma once

#include <QString>
#include <QVariant>
#include <memory>

class QSettings;

// The two keys the programs keep under the current user: the connection of the active year
// (`Software\Zava\ConfigDB`) and the booth settings (`SoftWare\Zava`). On Windows these are the
// real registry keys; elsewhere an INI file in the user's configuration folder with the same
// key and value names. Value names match without regard to case, as in the registry.
class Registry
{
public:
    enum class Key { ConfigDB, Zava };

    explicit Registry(Key key);
    ~Registry();
    Registry(const Registry &) = delete;
    Registry &operator=(const Registry &) = delete;

    bool contains(const QString &name) const;
    QVariant value(const QString &name, const QVariant &fallback = QVariant()) const;
    QString text(const QString &name, const QString &fallback = QString()) const;
    int integer(const QString &name, int fallback = 0) const;
    void setValue(const QString &name, const QVariant &value);
    void remove(const QString &name);
    void sync();

    // Where the INI file lives off Windows (empty on Windows).
    static QString iniFile();
    // Tests route both keys to a file of their own.
    static void setIniFileForTesting(const QString &path);

private:
    QString actualName(const QString &name) const;

    std::unique_ptr<QSettings> m_settings;
};

// Value names of the connection key.
namespace ConfigDB {
inline const QString ConnectionString = QStringLiteral("ConnectionString");
inline const QString DbName = QStringLiteral("DbName");
inline const QString DataBasePath = QStringLiteral("DataBasePath");
} // namespace ConfigDB
