#pragma once

#include "money.h"

#include <QSqlDatabase>
#include <QVariant>

class Prompter;
class RowSet;

// The figures of the two settlement dialogs of a sent load, and of the profit of an incoming
// load the booth bought outright. Empty values count as 0.
namespace SentLoadSettlement
{
struct Costs {
    Money keraye;
    Money takhliye;
    Money anotherCost;
};
// A purchased load: what the receiver owes, its lines plus costs plus the commission.
Money purchasedTotal(Money sumCost, const Costs &costs, Money commission);
struct Consignment {
    Money safiCost; // the load's final cost
    Money profit;   // proceeds less the final cost; negative is a loss
};
Consignment consignment(Money sumCost, const Costs &costs, Money proceeds);

Costs costsOf(const RowSet &load);
// Recomputes the current sent load's columns. False, and nothing written, when a figure leaves
// the money range: the clerk is told, never shown a capped or empty total.
bool applyPurchased(RowSet &load, Money sumCost);
bool applyConsignment(RowSet &load, Money sumCost);
// Whether the load's figures as they stand make totals within the money range.
bool totalsFit(const RowSet &load, Money sumCost, bool purchased);
} // namespace SentLoadSettlement

namespace BoughtLoadProfit
{
struct Figures {
    Money sales; // sale lines' amounts less the load's charges on them
    double gross = 0, net = 0, count = 0;
    Money purchase; // the waybill's SafiCost
    Money keraye, anotherCost, takhliye;
    Money grossProfit() const { return sales - purchase; }
    Money netProfit() const { return sales - purchase - keraye - anotherCost - takhliye; }
    // Net profit as a percentage of sales; 0 when nothing was sold.
    double percent() const;
};
Figures read(const QSqlDatabase &db, const QVariant &idKamiun);
// "ثبت": asks, then stores sales, net profit and percentage in the current waybill. A refused
// question cancels the waybill's pending edit; a refused save leaves it in edit mode.
bool save(RowSet &waybills, const Figures &figures, Prompter &prompter);
inline const QString AskSure = QStringLiteral("!آيا از صحت اطلاعات اطمينان داريد");
inline const QString Saved = QStringLiteral("!اطلاعات ثبت شد");
} // namespace BoughtLoadProfit
