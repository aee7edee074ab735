#pragma once

#include "money.h"
#include "settlementbreakdown.h"

#include <QVariant>

class Prompter;
class RowSet;

// The arithmetic of the commission window over the current waybill of a row set: what each box
// does to the others when it is left, the rounding of the net, and the commission changes.
// Computations run only while the waybill is being edited.
class CommissionCalc
{
public:
    CommissionCalc(RowSet &waybill, const LoadSums &sums, bool toman);

    void setSums(const LoadSums &sums) { m_sums = sums; }
    const LoadSums &sums() const { return m_sums; }
    bool toman() const { return m_toman; }

    void percentageLeft();
    // `percentageBoxEmpty`: the percentage box shows nothing.
    void commissionLeft(bool percentageBoxEmpty = false);
    void freightLeft();
    void costsLeft(); // other costs and labour
    void netLeft();

    // F1: the net rounded to 100 (toman) or 1000, the difference kept in the commission.
    void roundNet();
    // PgUp / PgDn: the amount added to (or, negative, taken from) the commission.
    void changeCommission(Money amount);

    // Freight below the threshold is a rate per kilogram of the net weight sold.
    static Money freightFromRate(Money keraye, double k, bool toman);
    // A percentage of the sales, 0 when nothing was sold.
    static double percentOf(Money part, Money sales);

private:
    void freightRule();
    void setNet();
    Money field(const char *name) const;
    void set(const char *name, Money value);

    RowSet &m_rows;
    LoadSums m_sums;
    bool m_toman;
};

// The three values of the combined settlement window and their arithmetic (scratch values,
// never stored).
struct CombinedFigures {
    Money s;           // sales less load discounts over the filtered loads' lines
    Money keraye;      // Σ Keraye
    Money anotherCost; // Σ AnotherCost
    Money takhliye;    // Σ Takhliye
    QVariant bed;      // percentage; null while empty
    Money bes;         // total commission
    Money m;           // total net

    void percentageLeft();
    void commissionLeft(bool percentageBoxEmpty = false);
    void roundNet(); // always to 1000
    void changeCommission(Money amount);
    double percentage() const { return bed.isNull() ? 0 : bed.toDouble(); }
};

// What the combined F2 writes into one load: one percentage for every load, each net rounded
// by itself with its difference kept in that load's commission.
struct LoadSettlement {
    Money sumForosh;
    Money komisiun;
    Money safi;
    double darsad = 0;
};
LoadSettlement settleOneLoad(Money s, double percent, Money keraye, Money anotherCost,
                             Money takhliye, bool toman);
