/*
 * Keeps the picture folder and the interval under the Zava registry key, lists the folder's JPEG
 * files, and picks one at random. A caller loads the settings and rebuilds the list, then calls
 * tick on each clock tick and picks a picture whenever tick returns true.
 */
#include "backgroundpictures.h"

#include "paths.h"
#include "registry.h"

#include <QDir>
#include <QRandomGenerator>

void BackgroundPictures::loadSettings()
{
    Registry zava(Registry::Key::Zava);
    bool ok = false;
    const int seconds = zava.value(QStringLiteral("Time")).toInt(&ok);
    const QString folder = zava.text(QStringLiteral("PicturePath"));
    // For example, a Time of "abc" fails toInt, so the default folder and 10 seconds are written
    // back.
    if (folder.isEmpty() || !ok || seconds <= 0) {
        m_folder = Paths::defaultPictureFolder();
        m_seconds = 10;
        saveSettings();
        return;
    }
    m_folder = folder;
    m_seconds = seconds;
}

void BackgroundPictures::saveSettings() const
{
    Registry zava(Registry::Key::Zava);
    zava.setValue(QStringLiteral("PicturePath"), m_folder);
    zava.setValue(QStringLiteral("Time"), m_seconds);
}

bool BackgroundPictures::rebuild()
{
    m_files.clear();
    const QDir dir(m_folder);
    const QStringList names = dir.entryList({QStringLiteral("*.jpg"), QStringLiteral("*.JPG"),
                                             QStringLiteral("*.jpeg")},
                                            QDir::Files, QDir::Name);
    for (const QString &n : names)
        m_files << dir.filePath(n);
    // A new list restarts the count.
    m_ticks = 0;
    return !m_files.isEmpty();
}

QString BackgroundPictures::pick(const std::function<int(int)> &randomBelow) const
{
    if (m_files.isEmpty())
        return QString();
    const int n = int(m_files.size());
    int r = randomBelow ? randomBelow(n) : int(QRandomGenerator::global()->bounded(n));
    // An out-of-range value from an injected source falls back to the first file.
    if (r < 0 || r >= n)
        r = 0;
    return m_files.at(r);
}

bool BackgroundPictures::tick()
{
    // With m_seconds at 10, calls 1 to 9 return false and the tenth returns true, then the count
    // restarts.
    if (++m_ticks < m_seconds)
        return false;
    m_ticks = 0;
    return true;
}
