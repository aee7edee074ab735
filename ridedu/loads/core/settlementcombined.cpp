/*
 * Drives the combined settlement over the waybills a register filter keeps. reloadTotals reads the
 * Barnameh totals and Mizan line sums into the scratch figures. load seeds the percentage,
 * commission and net from the stored values, and breakdown spreads them over the produce.
 * reconcileAll and saveAll walk a RowSet that should already be narrowed by the same filter.
 */
#include "settlementcombined.h"

#include "rowset.h"
#include "waybillrules.h"

CombinedSettlement::CombinedSettlement(QSqlDatabase db, const QString &filter)
    : m_db(db), m_filter(filter)
{
}

void CombinedSettlement::reloadTotals()
{
    m_totals = SettlementChecks::registerTotals(m_db, m_filter);
    m_sums = SettlementBreakdown::filteredSums(m_db, m_filter);
    m_figures.s = m_sums.s;
    m_figures.keraye = m_totals.keraye;
    m_figures.anotherCost = m_totals.anotherCost;
    m_figures.takhliye = m_totals.takhliye;
}

void CombinedSettlement::load()
{
    reloadTotals();
    // The starting percentage is the stored commission total over the line sales, so the window
    // opens at the aggregate of what was last saved.
    m_figures.bed = CommissionCalc::percentOf(m_totals.komisiun, m_sums.s);
    m_figures.bes = m_totals.komisiun;
    m_figures.m = m_totals.safi;
    m_rows = breakdown(m_figures.percentage());
}

QList<SettlementRow> CombinedSettlement::breakdown(double percent) const
{
    BreakdownInput in;
    in.keraye = m_totals.keraye;
    in.weighKh = m_sums.k;
    in.komisiun = percent;
    in.anotherCost = m_totals.anotherCost + m_totals.takhliye;
    return SettlementBreakdown::safiKol(m_db, m_filter, in);
}

bool CombinedSettlement::reconcileAll(RowSet &waybills, WaybillRules &rules)
{
    for (int i = 0; i < waybills.count(); ++i) {
        if (!waybills.setCurrentIndex(i) || !rules.reconcileWeights()) {
            // The refused load keeps what it had; the ones before it keep their new weights.
            if (waybills.isEditing())
                waybills.cancel();
            return false;
        }
    }
    // Reconciled weights change the sums, so the totals are read again before the window uses
    // them.
    reloadTotals();
    waybills.first();
    return true;
}

bool CombinedSettlement::saveAll(RowSet &waybills, bool toman)
{
    const double percent = m_figures.percentage();
    for (int i = 0; i < waybills.count(); ++i) {
        if (!waybills.setCurrentIndex(i))
            return false;
        // Each load is settled on its own line sales and rounded by itself, so the saved
        // commissions need not add up exactly to the combined figure.
        const LoadSums own = SettlementBreakdown::loadSums(
            m_db, waybills.value(QStringLiteral("IdKamiun")).toLongLong());
        const LoadSettlement s =
            settleOneLoad(own.s, percent, waybills.money(QStringLiteral("Keraye")),
                          waybills.money(QStringLiteral("AnotherCost")),
                          waybills.money(QStringLiteral("Takhliye")), toman);
        if (!waybills.edit())
            return false;
        waybills.setValue(QStringLiteral("SumForosh"), s.sumForosh.toVariant());
        waybills.setValue(QStringLiteral("KomisiunCost"), s.komisiun.toVariant());
        waybills.setValue(QStringLiteral("SafiCost"), s.safi.toVariant());
        waybills.setValue(QStringLiteral("Darsad"), s.darsad);
        if (!waybills.post()) {
            if (waybills.isEditing())
                waybills.cancel();
            return false;
        }
    }
    waybills.first();
    return true;
}
