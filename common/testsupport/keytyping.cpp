/*
 * Feeds text to widgets one character at a time: ASCII as QTest key clicks, anything else as press
 * and release events that carry only the text.
 */
#include "keytyping.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

namespace KeyTyping
{

void typeInto(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 128) {
            QTest::keyClick(widget, char(c.unicode()));
            continue;
        }
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

void typeAtFocus(const QString &text)
{
    // The focus is read again for each character, so a widget that moves the focus partway through
    // sends the rest elsewhere.
    for (const QChar c : text)
        typeInto(QApplication::focusWidget(), QString(c));
}

} // namespace KeyTyping
