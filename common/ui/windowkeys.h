#pragma once

#include <QAction>
#include <QKeySequence>
#include <QList>
#include <QString>
#include <QToolBar>
#include <QWidget>
#include <functional>
#include <initializer_list>

// A window's keys are named actions on the window, so tool buttons and menus can share them
// and tests can find them by name.
QAction *addWindowKey(QWidget *window, const char *name, const QKeySequence &key,
                      std::function<void()> run, Qt::ShortcutContext context = Qt::WindowShortcut);

template <typename Window> struct WindowKey {
    const char *name;
    QKeySequence key;
    void (Window::*run)();
};

// The usual table of keys of a window, each running one of its member functions.
template <typename Window>
void addWindowKeys(Window *window, std::initializer_list<WindowKey<Window>> keys)
{
    for (const WindowKey<Window> &k : keys)
        addWindowKey(window, k.name, k.key, [window, run = k.run] { (window->*run)(); });
}

// A key of a register window: a caption, one or more key sequences, and a place on the window's
// tool bar when onToolBar is set. A null run leaves the action for the window to connect.
template <typename Window> struct ToolKey {
    const char *name;
    QString caption;
    QList<QKeySequence> keys;
    void (Window::*run)();
    bool onToolBar;
};

template <typename Window>
void addToolKeys(Window *window, QWidget *bar, std::initializer_list<ToolKey<Window>> keys)
{
    for (const ToolKey<Window> &k : keys) {
        auto *action = new QAction(k.caption, window);
        action->setObjectName(QString::fromLatin1(k.name));
        action->setShortcuts(k.keys);
        action->setShortcutContext(Qt::WindowShortcut);
        if (k.run)
            QObject::connect(action, &QAction::triggered, window, k.run);
        window->addAction(action);
        if (k.onToolBar)
            bar->addAction(action);
    }
}
