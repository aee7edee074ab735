#include "choiceenter.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QRadioButton>
#include <QWidget>

void ChoiceEnter::install(QWidget *window)
{
    auto *filter = new ChoiceEnter(window);
    const auto buttons = window->findChildren<QAbstractButton *>();
    for (QAbstractButton *b : buttons) {
        if (!qobject_cast<QCheckBox *>(b) && !qobject_cast<QRadioButton *>(b))
            continue;
        // The window-wide Enter handling would click them; they handle Enter here instead.
        b->setProperty("ownEnter", true);
        b->installEventFilter(filter);
    }
}

bool ChoiceEnter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    const bool back = mods & (Qt::ShiftModifier | Qt::ControlModifier);
    // Handed on as Tab, which knows to pass over the other buttons of a choice group.
    QKeyEvent tab(QEvent::KeyPress, back ? Qt::Key_Backtab : Qt::Key_Tab,
                  back ? Qt::ShiftModifier : Qt::NoModifier);
    QCoreApplication::sendEvent(watched, &tab);
    return true;
}
