#pragma once

#include <QString>
#include <functional>

class QStatusBar;
class QWidget;

// A list window's rows as other desks left them: F5 reads them again (named in the status bar),
// and with the booth's network re-reading setting on, so does the window each time it becomes
// the active window again.
namespace ListRefresh
{
inline const QString kPanel = QStringLiteral("بازخواني      F5");
void install(QWidget *window, QStatusBar *statusBar, std::function<void()> reread);
// Only the re-reading on activation, for a window whose rows are typed into: reread decides
// itself to leave a row being typed alone.
void rereadOnActivation(QWidget *window, std::function<void()> reread);
} // namespace ListRefresh
