#pragma once

#include "prompter.h"

#include <QPointer>

#include <QWidget>

// The prompter of the running program: Qt message and input boxes, right to left.
class QtPrompter : public Prompter
{
public:
    explicit QtPrompter(QWidget *parent = nullptr) : m_parent(parent) {}
    Button show(const Message &message) override;
    std::optional<QString> askText(const QString &title, const QString &label,
                                   const QString &initial = QString()) override;
    std::optional<QString> askPassword(const QString &title, const QString &label) override;

private:
    std::optional<QString> ask(const QString &title, const QString &label, const QString &initial,
                               bool hidden);
    QPointer<QWidget> m_parent;
};
