/*
 * Does the Money arithmetic of a sent load's settlement and the profit figures of a load bought
 * outright. The apply functions read the load row's costs with costsOf, compute the new figures,
 * and write them only when none overflowed. totalsFit runs the same checks without writing
 * anything. BoughtLoadProfit::read totals the load's Mizan lines and reads its Barnameh row into
 * Figures, and save writes the derived figures back after the clerk confirms.
 */
#include "sentloadsettlement.h"

#include "prompter.h"
#include "rowset.h"
#include "sqlexec.h"

namespace SentLoadSettlement
{
Money purchasedTotal(Money sumCost, const Costs &c, Money commission)
{
    // Example: sumCost 10000, keraye 500, anotherCost 200, takhliye 300 and commission 1000 give
    // 12000.
    return sumCost + c.anotherCost + c.keraye + commission + c.takhliye;
}

Consignment consignment(Money sumCost, const Costs &c, Money proceeds)
{
    // The commission is not part of a consignment's cost. With the same costs and proceeds 12000,
    // safi is 11000 and the profit is 1000.
    const Money safi = sumCost + c.anotherCost + c.keraye + c.takhliye;
    return {safi, proceeds - safi};
}

Costs costsOf(const RowSet &load)
{
    return {load.money(QStringLiteral("Keraye")), load.money(QStringLiteral("Takhliye")),
            load.money(QStringLiteral("AnotherCost"))};
}

bool applyPurchased(RowSet &load, Money sumCost)
{
    const Money total =
        purchasedTotal(sumCost, costsOf(load), load.money(QStringLiteral("KomisiunCost")));
    // The overflow check comes before setValue, so on failure the row keeps its earlier SafiCost.
    if (total.isOverflow())
        return false;
    load.setValue(QStringLiteral("SafiCost"), total.toVariant());
    return true;
}

bool applyConsignment(RowSet &load, Money sumCost)
{
    const Consignment c =
        consignment(sumCost, costsOf(load), load.money(QStringLiteral("SumForosh")));
    // Both figures are checked before either is written, so SafiCost and KomisiunCost are always
    // updated together.
    if (c.safiCost.isOverflow() || c.profit.isOverflow())
        return false;
    load.setValue(QStringLiteral("SafiCost"), c.safiCost.toVariant());
    load.setValue(QStringLiteral("KomisiunCost"), c.profit.toVariant());
    return true;
}
bool totalsFit(const RowSet &load, Money sumCost, bool purchased)
{
    const Costs costs = costsOf(load);
    if (purchased)
        return !purchasedTotal(sumCost, costs, load.money(QStringLiteral("KomisiunCost")))
                    .isOverflow();
    const Consignment c = consignment(sumCost, costs, load.money(QStringLiteral("SumForosh")));
    return !c.safiCost.isOverflow() && !c.profit.isOverflow();
}
} // namespace SentLoadSettlement

namespace BoughtLoadProfit
{
double Figures::percent() const
{
    // Example: sales 20000 with a net profit of 1000 gives 5.
    if (sales.isZero())
        return 0;
    return netProfit().toDouble() * 100 / sales.toDouble();
}

Figures read(const QSqlDatabase &db, const QVariant &idKamiun)
{
    Figures f;
    SqlExec sql(db);
    QSqlQuery q = sql.select(
        QStringLiteral("select sum(coalesce(Cost, 0) - coalesce(T2, 0)), "
                       "coalesce(sum(coalesce(WeighZ, 0)), 0), "
                       "coalesce(sum(coalesce(WeighK, 0)), 0), "
                       "coalesce(sum(coalesce(Amount, 0)), 0) from Mizan where IdKamiun = ?"),
        {idKamiun});
    if (q.next()) {
        f.sales = Money::fromVariant(q.value(0));
        f.gross = q.value(1).toDouble();
        f.net = q.value(2).toDouble();
        f.count = q.value(3).toDouble();
    }
    QSqlQuery w = sql.select(QStringLiteral("select SafiCost, Keraye, AnotherCost, Takhliye "
                                            "from Barnameh where IdKamiun = ?"),
                             {idKamiun});
    // With no Barnameh row, the purchase and cost fields keep their default Money values.
    if (w.next()) {
        f.purchase = Money::fromVariant(w.value(0));
        f.keraye = Money::fromVariant(w.value(1));
        f.anotherCost = Money::fromVariant(w.value(2));
        f.takhliye = Money::fromVariant(w.value(3));
    }
    return f;
}

bool save(RowSet &waybills, const Figures &f, Prompter &prompter)
{
    if (waybills.currentIndex() < 0)
        return false;
    // A refused question cancels the waybill's pending edit, not only this save.
    if (!prompter.askYesNo(AskSure, QString(), Prompter::Yes, Prompter::Icon::Information)) {
        waybills.cancel();
        return false;
    }
    if (!waybills.isEditing() && !waybills.edit())
        return false;
    waybills.setValue(QStringLiteral("SumForosh"), f.sales.toVariant());
    waybills.setValue(QStringLiteral("KomisiunCost"), f.netProfit().toVariant());
    waybills.setValue(QStringLiteral("Darsad"), f.percent());
    if (!waybills.post())
        return false;
    // The confirmation appears only after a successful post.
    prompter.inform(Saved);
    return true;
}
} // namespace BoughtLoadProfit
