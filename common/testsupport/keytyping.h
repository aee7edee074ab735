#pragma once

#include <QString>

class QWidget;

// Typing as the keyboard gives it: Latin characters as key clicks, Persian ones as key events
// that carry only their text (no Latin key code stands for them).
namespace KeyTyping
{
void typeInto(QWidget *widget, const QString &text);
// Each character goes to whichever widget has the focus when it is typed.
void typeAtFocus(const QString &text);
} // namespace KeyTyping
