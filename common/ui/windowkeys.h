#pragma once

#include <QAction>
#include <QKeySequence>
#include <QWidget>
#include <functional>
#include <initializer_list>

// A window's keys are named actions on the window, so tool buttons and menus can share them
// and tests can find them by name.
QAction *addWindowKey(QWidget *window, const char *name, const QKeySequence &key,
                      std::function<void()> run,
                      Qt::ShortcutContext context = Qt::WindowShortcut);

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
