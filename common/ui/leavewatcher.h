#pragma once

#include <QObject>
#include <functional>

class QWidget;

// Runs a check when the user leaves a control (Tab, Enter, a click elsewhere), but not when
// a message box or another window takes the focus for a moment.
class LeaveWatcher : public QObject
{
public:
    static void watch(QWidget *control, std::function<void()> onLeave);
    // While a check runs its messages move the focus; nested leaves are ignored meanwhile.
    static bool busy();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    LeaveWatcher(QWidget *control, std::function<void()> onLeave);
    std::function<void()> m_onLeave;
};
