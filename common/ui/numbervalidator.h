#pragma once

#include <QValidator>

// What a number box or number cell takes: digits (Latin, Persian or Arabic-Indic), grouping
// commas, one decimal separator and, only where the column allows it, a leading minus sign;
// at most as many whole digits as the column holds, and for amounts no value past the money
// range. Letters never enter the box.
class NumberValidator : public QValidator
{
    Q_OBJECT
public:
    struct Rule {
        bool negative = false; // a minus sign is allowed
        int wholeDigits = 15;  // NUMERIC(19,4) holds 15 whole digits
        int decimals = 4;
        bool amount = true; // an amount: must also lie in the money range
    };

    explicit NumberValidator(Rule rule, QObject *parent = nullptr);
    State validate(QString &input, int &pos) const override;

    // The same rule on a finished text (a paste): true when every character may stand there.
    bool accepts(const QString &text) const;
    const Rule &rule() const { return m_rule; }

private:
    Rule m_rule;
};
