/*
 * Runs a callback when a watched widget loses focus, except when the window is deactivated or a
 * popup takes the focus. The watcher is a child of the widget, so it goes with it. A shared depth
 * counter keeps focus moves made inside one callback from starting another.
 */
#include "leavewatcher.h"

#include <QFocusEvent>
#include <QWidget>

namespace {
int &depth()
{
    static int d = 0;
    return d;
}
} // namespace

LeaveWatcher::LeaveWatcher(QWidget *control, std::function<void()> onLeave)
    : QObject(control), m_onLeave(std::move(onLeave))
{
    control->installEventFilter(this);
}

void LeaveWatcher::watch(QWidget *control, std::function<void()> onLeave)
{
    new LeaveWatcher(control, std::move(onLeave));
}

bool LeaveWatcher::busy() { return depth() > 0; }

bool LeaveWatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && watched == parent()) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
            !busy()) {
            ++depth();
            // A callback that moves focus, for example to show a message, raises FocusOut on other
            // watched controls; busy() is true during that, so those callbacks are skipped.
            m_onLeave();
            --depth();
        }
    }
    // The event is never consumed, so the widget still sees its own focus change.
    return false;
}
