#pragma once

#include <QObject>

class QWidget;

// The keyboard habit of every window: Enter goes to the next control, Shift+Enter or
// Ctrl+Enter to the previous one; Enter on a focused push button presses it. A group of
// choice buttons is one stop (its chosen button), where arrows change the choice; the focused
// choice is marked.
class EnterNavigation : public QObject
{
public:
    static void install(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit EnterNavigation(QObject *parent) : QObject(parent) {}
};
