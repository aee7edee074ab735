#pragma once

#include "decimalnumber.h"

#include <QString>

// The arithmetic of the calculator window, one call per key. Operations chain from left to
// right (2 + 3 × 4 = gives 20) and a repeated equals repeats the last operation with the same
// constant (5 × = = gives 125). Numbers are decimal, so what the display shows is exact.
class CalculatorEngine
{
public:
    enum class Op { None, Plus, Minus, Times, Divide };

    // Whole digits one may type; the fraction digits shown after a result; a result with more
    // whole digits than kMaxResultDigits is refused like a division by zero.
    static constexpr int kMaxWholeDigits = 14;
    static constexpr int kShownPlaces = 10;
    static constexpr int kKeptPlaces = 30;
    static constexpr int kMaxResultDigits = 30;

    CalculatorEngine() { clear(); }

    QString display() const { return m_s.display; }

    void digit(int d);
    // The 0 key: one zero, two with Ctrl, three with Alt; nothing while the display shows "0".
    void zeros(int count);
    void point();
    void operation(Op op);
    void equals();
    void clear();
    void backspace();
    // A number taken from the clipboard enters as if typed; false (and nothing changes) for
    // text that is not a number or has more whole digits than may be typed.
    bool paste(const QString &text);

private:
    struct State {
        QString display;
        DecimalNumber value; // what the display stands for, unrounded after a result
        DecimalNumber a, b;
        Op op[2] = {Op::None, Op::None};
        int operand = 1; // which of a and b the next entry fills
        int slot = 1;    // which operator slot the next operator fills
        bool newNumber = false;
        DecimalNumber constant;
        bool constantSet = false;
    };

    void startEntry();
    int typedWholeDigits() const;
    void setTyped(const QString &text);
    void showResult(const DecimalNumber &result);
    static std::optional<DecimalNumber> apply(const DecimalNumber &a, Op op,
                                              const DecimalNumber &b);

    State m_s;
};
