#pragma once

#include <QObject>

class QWidget;

// Enter on a check box or a choice button moves on like everywhere else instead of flipping
// it: a clerk typing fast must not change a setting by passing over it.
class ChoiceEnter : public QObject
{
public:
    // Covers the check boxes and choice buttons the window holds now.
    static void install(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ChoiceEnter(QObject *parent) : QObject(parent) {}
};
