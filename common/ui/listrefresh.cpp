/*
 * Gives a list window two ways to read its rows again. The first is an F5 window key that calls
 * the reread callback, with a status-bar label naming the key. The second is an event filter that
 * calls the same callback on later activations of the window while the booth's network setting is
 * on. install sets up all of these, and rereadOnActivation sets up only the filter, which is
 * parented to the window.
 */
#include "listrefresh.h"

#include "boothsettings.h"
#include "windowkeys.h"

#include <QEvent>
#include <QLabel>
#include <QStatusBar>
#include <QWidget>

namespace
{
// Re-reads on every activation after the first: the window read its rows as it opened.
class ActivationReread : public QObject
{
public:
    ActivationReread(QWidget *window, std::function<void()> reread)
        : QObject(window), m_reread(std::move(reread))
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::WindowActivate && watched == parent()) {
            // The first activation only sets m_seen, because the window has just read its rows.
            // The setting is read at every activation rather than once.
            if (m_seen && BoothSettings::load().network)
                m_reread();
            m_seen = true;
        }
        // Returning false lets the window handle its own activation as usual.
        return false;
    }

private:
    std::function<void()> m_reread;
    bool m_seen = false;
};
} // namespace

void ListRefresh::install(QWidget *window, QStatusBar *statusBar, std::function<void()> reread)
{
    addWindowKey(window, "ActRefresh", QKeySequence(Qt::Key_F5), reread);
    if (statusBar) {
        auto *label = new QLabel(kPanel, statusBar);
        label->setObjectName(QStringLiteral("refreshPanel"));
        label->setContentsMargins(6, 0, 6, 0);
        statusBar->addWidget(label);
    }
    rereadOnActivation(window, std::move(reread));
}

void ListRefresh::rereadOnActivation(QWidget *window, std::function<void()> reread)
{
    new ActivationReread(window, std::move(reread));
}
