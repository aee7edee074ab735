#pragma once

#include "calculatorengine.h"

#include <QDialog>
#include <QHash>
#include <memory>

class QLabel;
class QToolButton;
class SystemClipboard;
class TextClipboard;
struct WindowContext;

// The calculator: a small fixed window driven by the keypad or the number row. The window
// takes every key before its buttons; a button press acts exactly as its key. Closing leaves
// the display on the clipboard.
class CalculatorWindow : public QDialog
{
    Q_OBJECT
public:
    explicit CalculatorWindow(const WindowContext &context, QWidget *parent = nullptr);
    ~CalculatorWindow() override;

    // The system clipboard unless a test gives one of its own (not owned).
    void setClipboard(TextClipboard *clipboard);
    QString displayText() const { return m_engine.display(); }
    // A key's button by the key's action name ("Act7", "ActPlus", ...).
    QToolButton *button(const QString &actionName) const { return m_buttons.value(actionName); }

    QLabel *m_display = nullptr;

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildUi();
    void buildKeys();
    QToolButton *makeButton(const QString &text, const QString &actionName);
    void run(void (CalculatorEngine::*key)());
    void paste();
    void refresh();

    CalculatorEngine m_engine;
    std::unique_ptr<SystemClipboard> m_system;
    TextClipboard *m_clipboard = nullptr;
    QHash<QString, QToolButton *> m_buttons;
};
