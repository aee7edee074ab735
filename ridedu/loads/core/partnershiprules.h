#pragma once

#include "money.h"
#include "settlementbreakdown.h"

#include <optional>

class RowSet;

// The partnership settlement of the current waybill: the profit or loss of the whole load is
// shared between the owner and the booth. Each box rule runs only while the waybill is being
// edited; the actions put it into edit mode themselves. Only waybill fields are written.
class PartnershipRules
{
public:
    PartnershipRules(RowSet *waybill, const LoadSums &sums);

    const LoadSums &sums() const { return m_sums; }
    void setSums(const LoadSums &sums) { m_sums = sums; }

    // ⟦S⟧ − purchase − ⟦freight⟧ − ⟦other costs⟧ − ⟦labour⟧, ⟦x⟧ rounded half to even.
    static Money profit(Money s, Money purchase, Money keraye, Money anotherCost, Money takhliye);
    // The booth's share of a profit or loss at a percentage, to four places.
    static Money share(Money tagKar, double darsad);
    // What the owner is owed: his purchase amount plus his part of the profit or loss.
    static Money net(Money tagKeraye, Money tagKar, Money komisiun);
    // The net rounded to hundreds (toman setting on) or thousands, halves to even.
    static Money roundedNet(Money safi, bool toman);
    // A typed amount for the add and subtract boxes; no value when it is not a number.
    static std::optional<Money> parseAmount(const QString &text);

    // Leaving the purchase, freight, other-costs or labour box.
    bool costLeft();
    // Leaving the percentage box.
    bool percentLeft();
    // Leaving the booth's-share box: the percentage follows the share. With no profit or loss
    // the percentage cannot be derived and stays as it was.
    bool shareLeft();

    // F1: the rounding difference of the net goes to the booth's share.
    bool roundNet(bool toman);
    // The add and subtract buttons: delta is added to the booth's share.
    bool adjustShare(Money delta);
    // F9: weights and pieces of the waybill from what was sold; saved by the waybill rules.
    bool reconcileWeights();
    // F2 answered Yes: the load becomes settled; false when the save was refused.
    bool confirm();
    // Any close other than a confirmed save.
    void discard();

    bool isLoss() const;

private:
    bool ensureEditing();

    RowSet *m_rows;
    LoadSums m_sums;
};
