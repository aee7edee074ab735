/*
 * Loads and stores the booth settings under the Zava registry key, one key per field, each read
 * with its own default. flag turns a stored value into a bool, and an empty backup path falls back
 * to the default folder. The picture settings are written apart from the rest.
 */
#include "boothsettings.h"

#include "paths.h"
#include "registry.h"

namespace {
// After trimming and lowering, only "1" and "true" count: " TRUE " is true, while "yes" or a
// missing key is false.
bool flag(const Registry &r, const QString &name)
{
    const QVariant v = r.value(name);
    if (!v.isValid())
        return false;
    const QString s = v.toString().trimmed().toLower();
    return s == QLatin1String("1") || s == QLatin1String("true");
}
} // namespace

BoothSettings BoothSettings::load()
{
    Registry r(Registry::Key::Zava);
    BoothSettings s;
    s.title = r.text(QStringLiteral("Tittel"));
    s.address = r.text(QStringLiteral("Adderss"));
    s.tel = r.text(QStringLiteral("tel"));
    s.mobile = r.text(QStringLiteral("Mobile"));
    s.entryMode = r.integer(QStringLiteral("TypePardar"), 1);
    s.backup = r.integer(QStringLiteral("BackUp"), 0);
    s.backupPath = r.text(QStringLiteral("BackUpPath"));
    // A path of only spaces counts as none; a later save then stores the default folder in its
    // place.
    if (s.backupPath.trimmed().isEmpty())
        s.backupPath = Paths::defaultBackupFolder();
    s.network = flag(r, QStringLiteral("NetWork"));
    s.personSelection = r.integer(QStringLiteral("PersonSelection"), 0);
    s.showCheck = flag(r, QStringLiteral("ShowCheck"));
    s.toman = flag(r, QStringLiteral("$"));
    s.picturePath = r.text(QStringLiteral("PicturePath"));
    s.pictureSeconds = r.integer(QStringLiteral("Time"), 10);
    return s;
}

void BoothSettings::save() const
{
    Registry r(Registry::Key::Zava);
    r.setValue(QStringLiteral("Tittel"), title);
    r.setValue(QStringLiteral("Adderss"), address);
    r.setValue(QStringLiteral("tel"), tel);
    r.setValue(QStringLiteral("Mobile"), mobile);
    r.setValue(QStringLiteral("TypePardar"), entryMode);
    r.setValue(QStringLiteral("BackUp"), backup);
    r.setValue(QStringLiteral("BackUpPath"), backupPath);
    r.setValue(QStringLiteral("NetWork"), network);
    r.setValue(QStringLiteral("PersonSelection"), personSelection);
    r.setValue(QStringLiteral("ShowCheck"), showCheck);
    r.setValue(QStringLiteral("$"), toman);
}

void BoothSettings::savePictureSettings() const
{
    Registry r(Registry::Key::Zava);
    r.setValue(QStringLiteral("PicturePath"), picturePath);
    r.setValue(QStringLiteral("Time"), pictureSeconds);
}
