#pragma once

#include <QStringList>
#include <functional>

// The main window's changing background: the ".jpg" files of the booth's picture folder.
class BackgroundPictures
{
public:
    // Reads `PicturePath` and `Time`; a value that cannot be read gets its default, written back.
    void loadSettings();
    QString folder() const { return m_folder; }
    int seconds() const { return m_seconds; }
    void setFolder(const QString &folder) { m_folder = folder; }
    void setSeconds(int seconds) { m_seconds = seconds > 0 ? seconds : 10; }
    void saveSettings() const;

    // Lists the pictures of the folder; false when it holds none.
    bool rebuild();
    const QStringList &files() const { return m_files; }

    // Any picture of the folder, each as likely as the others; empty when there is none.
    // The random source is a parameter so tests can choose.
    QString pick(const std::function<int(int)> &randomBelow = {}) const;

    // Counts the clock's ticks; true when it is time for the next picture.
    bool tick();

private:
    QString m_folder;
    int m_seconds = 10;
    int m_ticks = 0;
    QStringList m_files;
};
