#pragma once

#include <QHBoxLayout>
#include <QPushButton>
#include <optional>

class Money;
class Prompter;

// The row of buttons under the figures of both settlement windows: save, close, round, and the
// two that add to and take from the commission. None takes the focus from the boxes.
struct SettlementButtons {
    SettlementButtons(QWidget *panel, const QString &closeText, const char *closeName);

    static QPushButton *make(const QString &text, const char *name, QWidget *parent);
    // The + and - buttons: asks how much to add to (up) or take from the commission and returns
    // it signed; nothing when the question is cancelled or the amount is not a number.
    static std::optional<Money> askCommissionChange(Prompter &prompter, bool up);

    // Each slot is a member function of the window or of one of its bases (close may be reject).
    template <typename Window, typename Save, typename Close, typename Round, typename Up,
              typename Down>
    void connectTo(Window *w, Save save, Close close, Round round, Up up, Down down) const
    {
        QObject::connect(this->save, &QPushButton::clicked, w, save);
        QObject::connect(this->close, &QPushButton::clicked, w, close);
        QObject::connect(this->round, &QPushButton::clicked, w, round);
        QObject::connect(this->up, &QPushButton::clicked, w, up);
        QObject::connect(this->down, &QPushButton::clicked, w, down);
    }

    QPushButton *save;
    QPushButton *close;
    QPushButton *round;
    QPushButton *up;
    QPushButton *down;
    QHBoxLayout *row;
};
