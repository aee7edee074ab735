#pragma once

#include "settlementbreakdown.h"
#include "settlementcalc.h"
#include "settlementchecks.h"

#include <QSqlDatabase>
#include <QString>

class RowSet;
class WaybillRules;

// The combined settlement of the loads of a register filter: the totals it starts from, the
// scratch figures the window edits, and the two walks over the filtered waybills (weight
// reconciliation and the save of every load).
class CombinedSettlement
{
public:
    CombinedSettlement(QSqlDatabase db, const QString &filter);

    // Reads the totals and the line sums, fills the scratch figures from the stored commission
    // and net, and computes the breakdown at that percentage.
    void load();
    void reloadTotals();

    const RegisterTotals &totals() const { return m_totals; }
    const LoadSums &sums() const { return m_sums; }
    const QList<SettlementRow> &rows() const { return m_rows; }
    CombinedFigures &figures() { return m_figures; }
    QString filter() const { return m_filter; }

    // The breakdown of the filtered loads at a percentage.
    QList<SettlementRow> breakdown(double percent) const;

    // F9: every waybill of the row set (already filtered by F) reconciled and saved in turn;
    // stops at the first one its save rules refuse. The first waybill is current afterwards.
    bool reconcileAll(RowSet &waybills, WaybillRules &rules);
    // F2 Yes: every waybill settled at the one percentage and saved in turn; stops at the first
    // one refused, the earlier ones keeping their new figures.
    bool saveAll(RowSet &waybills, bool toman);

private:
    QSqlDatabase m_db;
    QString m_filter;
    RegisterTotals m_totals;
    LoadSums m_sums;
    CombinedFigures m_figures;
    QList<SettlementRow> m_rows;
};
