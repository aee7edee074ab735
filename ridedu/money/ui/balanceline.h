#pragma once

#include "personbalance.h"

#include <QWidget>

class QLabel;

// The list windows' line under the grid: "الباقي حساب---->>", the person of the current row,
// what is left between him and the booth, and whether he owes it ("بـدهـكـار", red), is owed it
// ("بـسـتـانـكـار", blue) or is square ("صـــفـــر", black).
class BalanceLine : public QWidget
{
    Q_OBJECT
public:
    explicit BalanceLine(QWidget *parent = nullptr);

    void showPerson(const QString &name, const PersonBalance::Sums &sums);
    void clear();
    // The amount shown: always whole and never negative; F8 puts it into the amount cell.
    Money amount() const { return m_amount; }

    static QString sideWord(const PersonBalance::Sums &sums);
    static QColor sideColour(const PersonBalance::Sums &sums);

    QLabel *m_name = nullptr;
    QLabel *m_amountLabel = nullptr;
    QLabel *m_side = nullptr;

private:
    Money m_amount;
};
