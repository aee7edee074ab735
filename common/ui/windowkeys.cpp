/*
 * Creates one named action owned by the window, carrying the shortcut and callback, and adds it to
 * the window so the shortcut works.
 */
#include "windowkeys.h"

QAction *addWindowKey(QWidget *window, const char *name, const QKeySequence &key,
                      std::function<void()> run, Qt::ShortcutContext context)
{
    auto *action = new QAction(window);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(key);
    action->setShortcutContext(context);
    QObject::connect(action, &QAction::triggered, window, std::move(run));
    window->addAction(action);
    return action;
}
