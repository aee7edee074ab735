#pragma once

#include <QList>
#include <QString>
#include <optional>

// Every message box, question and input box of both programs goes through this interface,
// so that rules and windows can be driven by tests with prepared answers.
class Prompter
{
public:
    enum class Icon { None, Information, Warning, Critical, Question };
    enum Button { NoButton = 0, Ok = 1, Cancel = 2, Yes = 4, No = 8 };

    struct Message {
        Icon icon = Icon::Information;
        QString title;
        QString text;
        int buttons = Ok;
        Button defaultButton = Ok;
    };

    virtual ~Prompter() = default;

    // Shows a message and returns the button that closed it.
    virtual Button show(const Message &message) = 0;
    // Asks for a line of text; no value when the user cancelled.
    virtual std::optional<QString> askText(const QString &title, const QString &label,
                                           const QString &initial = QString()) = 0;
    // As askText, the typed text hidden on the screen.
    virtual std::optional<QString> askPassword(const QString &title, const QString &label)
    {
        return askText(title, label);
    }

    void inform(const QString &text, const QString &title = QString());
    void warn(const QString &text, const QString &title = QString());
    void error(const QString &text, const QString &title = QString());
    bool askYesNo(const QString &text, const QString &title = QString(), Button defaultButton = Yes,
                  Icon icon = Icon::Question);
    bool askOkCancel(const QString &text, const QString &title = QString());

    // Caption used when a caller gives none: the program's title.
    static QString defaultTitle();
    static void setDefaultTitle(const QString &title);
};

// Answers prepared by a test; records every message shown.
class ScriptedPrompter : public Prompter
{
public:
    Button show(const Message &message) override;
    std::optional<QString> askText(const QString &title, const QString &label,
                                   const QString &initial = QString()) override;

    // Queued answers are used in order; when none is queued the default button answers.
    void queueAnswer(Button answer) { m_answers.append(answer); }
    void queueText(const std::optional<QString> &text) { m_texts.append(text); }

    const QList<Message> &messages() const { return m_messages; }
    QStringList texts() const;
    QString lastText() const { return m_messages.isEmpty() ? QString() : m_messages.last().text; }
    void clear() { m_messages.clear(); }

private:
    QList<Message> m_messages;
    QList<Button> m_answers;
    QList<std::optional<QString>> m_texts;
};
