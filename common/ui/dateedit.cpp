#include "dateedit.h"

#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>

DateEdit::DateEdit(QWidget *parent) : QLineEdit(parent)
{
    // Optional digit places: a required place would make a blank or half-typed date
    // "unacceptable", and QLineEdit then swallows returnPressed/editingFinished.
    setInputMask(QStringLiteral("00/00/00; "));
    // Dates read "85/01/01" even inside a right-to-left window.
    setLayoutDirection(Qt::LeftToRight);
}

QString DateEdit::toAsciiDigits(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        const char16_t u = c.unicode();
        if (u >= 0x06F0 && u <= 0x06F9)
            c = QChar(u'0' + (u - 0x06F0));
        else if (u >= 0x0660 && u <= 0x0669)
            c = QChar(u'0' + (u - 0x0660));
    }
    return out;
}

QString DateEdit::dateText() const
{
    // text() drops the blanks of a masked box; the displayed text keeps them.
    return displayText();
}

void DateEdit::setDateText(const QString &text)
{
    setText(toAsciiDigits(text));
}

bool DateEdit::isEmptyDate() const
{
    return dateText() == emptyDateText();
}

void DateEdit::clearDate()
{
    setText(QString());
}

void DateEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste) && !isReadOnly()) {
        insert(toAsciiDigits(QGuiApplication::clipboard()->text()));
        event->accept();
        return;
    }
    const QString text = event->text();
    // A typed space would land as a blank inside the date.
    if (text == QLatin1String(" ")) {
        event->accept();
        return;
    }
    const QString ascii = toAsciiDigits(text);
    if (ascii != text) {
        QKeyEvent translated(event->type(), event->key(), event->modifiers(), ascii,
                             event->isAutoRepeat(), event->count());
        QLineEdit::keyPressEvent(&translated);
        event->setAccepted(translated.isAccepted());
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void DateEdit::inputMethodEvent(QInputMethodEvent *event)
{
    const QString commit = toAsciiDigits(event->commitString());
    if (commit == event->commitString()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent translated(event->preeditString(), event->attributes());
    translated.setCommitString(commit, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&translated);
}

void DateEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // Arriving by keyboard, the clerk retypes the whole date; a masked QLineEdit would only
    // put the cursor at the first blank. A click keeps the clicked cursor position, and a
    // window or popup coming back keeps whatever was there.
    switch (event->reason()) {
    case Qt::MouseFocusReason:
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
        break;
    default:
        selectAll();
    }
}

void DateEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // A check that shows a message box takes the window's focus; reacting to that (or to a
    // context menu) would run the check again and again.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        emit dateLeft();
}
