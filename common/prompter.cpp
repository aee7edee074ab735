/*
 * Implements Prompter's convenience calls on top of the virtual show, plus a ScriptedPrompter that
 * records each message and answers from queues. The default caption is a function-local static,
 * shared by every Prompter until setDefaultTitle replaces it.
 */
#include "prompter.h"

namespace {
QString &titleStore()
{
    static QString title = QStringLiteral("Ridedu");
    return title;
}
} // namespace

QString Prompter::defaultTitle() { return titleStore(); }
void Prompter::setDefaultTitle(const QString &title) { titleStore() = title; }

static QString orDefault(const QString &title)
{
    return title.isEmpty() ? Prompter::defaultTitle() : title;
}

void Prompter::inform(const QString &text, const QString &title)
{
    show({Icon::Information, orDefault(title), text, Ok, Ok});
}

void Prompter::warn(const QString &text, const QString &title)
{
    show({Icon::Warning, orDefault(title), text, Ok, Ok});
}

void Prompter::error(const QString &text, const QString &title)
{
    show({Icon::Critical, orDefault(title), text, Ok, Ok});
}

bool Prompter::askYesNo(const QString &text, const QString &title, Button defaultButton, Icon icon)
{
    // Only Yes gives true; any other returned button gives false.
    return show({icon, orDefault(title), text, Yes | No, defaultButton}) == Yes;
}

bool Prompter::askOkCancel(const QString &text, const QString &title)
{
    return show({Icon::Question, orDefault(title), text, Ok | Cancel, Ok}) == Ok;
}

Prompter::Button ScriptedPrompter::show(const Message &message)
{
    m_messages.append(message);
    // Each call uses up one queued answer, even one that is not among the message's buttons.
    if (!m_answers.isEmpty())
        return m_answers.takeFirst();
    return message.defaultButton;
}

std::optional<QString> ScriptedPrompter::askText(const QString &title, const QString &label,
                                                 const QString &initial)
{
    // Text questions are recorded as messages too, so texts() and lastText() include their label.
    m_messages.append({Icon::Question, title, label, Ok | Cancel, Ok});
    if (!m_texts.isEmpty())
        return m_texts.takeFirst();
    // A queued nullopt acts as a cancel; with nothing queued, the initial text comes back as if
    // accepted.
    return initial;
}

QStringList ScriptedPrompter::texts() const
{
    QStringList out;
    for (const Message &m : m_messages)
        out << m.text;
    return out;
}
