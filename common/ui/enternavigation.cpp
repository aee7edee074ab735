#include "enternavigation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QRadioButton>
#include <QWidget>

namespace {
// The choice buttons that form one group with `button` (itself included), or none.
QList<QAbstractButton *> choiceGroup(QWidget *w)
{
    auto *radio = qobject_cast<QRadioButton *>(w);
    if (!radio)
        return {};
    if (QButtonGroup *group = radio->group())
        return group->exclusive() ? group->buttons() : QList<QAbstractButton *>{};
    if (!radio->autoExclusive() || !radio->parentWidget())
        return {};
    QList<QAbstractButton *> buttons;
    for (QRadioButton *r :
         radio->parentWidget()->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly))
        if (r->autoExclusive())
            buttons << r;
    return buttons;
}

// A group of choices is one stop, as Tab treats it: its chosen button, else the one reached.
QWidget *stopOf(QWidget *w)
{
    for (QAbstractButton *b : choiceGroup(w))
        if (b->isChecked() && b->isVisible() && b->isEnabled())
            return b;
    return w;
}

// The next control in tab order within the window, as Tab would choose it.
void moveFocus(QWidget *window, QWidget *from, bool forward)
{
    const QList<QAbstractButton *> fromGroup = choiceGroup(from);
    QWidget *w = from;
    for (int guard = 0; guard < 1000; ++guard) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == from)
            return;
        if (auto *b = qobject_cast<QAbstractButton *>(w); b && fromGroup.contains(b))
            continue;
        if (w->window() == window && w->isVisibleTo(window) && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy()) {
            stopOf(w)->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}
} // namespace

void EnterNavigation::install(QWidget *window)
{
    // The choice Enter or Tab lands on is marked, not only after an arrow key was pressed.
    window->setStyleSheet(window->styleSheet() +
                          QStringLiteral("QRadioButton:focus, QCheckBox:focus {"
                                         " background-color: palette(highlight);"
                                         " color: palette(highlighted-text); }"));
    auto *filter = new EnterNavigation(window);
    // Watching the application lets the window see keys before its controls do.
    qApp->installEventFilter(filter);
}

bool EnterNavigation::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *window = qobject_cast<QWidget *>(parent());
    auto *target = qobject_cast<QWidget *>(watched);
    if (!window || !target || !window->isActiveWindow() || target->window() != window)
        return false;
    // Grids and other controls that give Enter a meaning of their own say so with "ownEnter".
    for (QWidget *w = target; w && w != window; w = w->parentWidget()) {
        if (w->property("ownEnter").toBool())
            return false;
    }
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (mods & (Qt::ShiftModifier | Qt::ControlModifier)) {
        moveFocus(window, target, false);
        return true;
    }
    if (mods != Qt::NoModifier)
        return false;
    // Push buttons are pressed; check boxes and choices are passed over, like a text box.
    auto *button = qobject_cast<QAbstractButton *>(target);
    if (button && !button->isCheckable()) {
        button->click();
        return true;
    }
    moveFocus(window, target, true);
    return true;
}
