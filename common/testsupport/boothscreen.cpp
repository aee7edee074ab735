/*
 * Gives Qt's offscreen platform a screen of the booth's size. It writes a screen description to a
 * temporary JSON file and points QT_QPA_PLATFORM at that file, so it must run before the
 * application object is made.
 */
#include "boothscreen.h"

#include <QDir>
#include <QFile>

namespace BoothScreen
{

void use()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && platform != "offscreen")
        return; // a real display keeps its own screen
    // The file name carries the process id, so test processes running side by side don't overwrite
    // each other's screen.
    const QString path = QDir::temp().filePath(QStringLiteral("booth-screen-%1.json")
                                                   .arg(QCoreApplication::applicationPid()));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    file.write(QStringLiteral(R"({"screens": [{"name": "booth", "x": 0, "y": 0, "width": %1,
        "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                   .arg(Width)
                   .arg(Height)
                   .toUtf8());
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + path.toUtf8());
}

} // namespace BoothScreen
