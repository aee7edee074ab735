/*
 * Starts the settlement windows and settlement sheets for the booth's waybills set. startSingle
 * lets SettlementChecks pick the load type, then opens the commission window or hands off to the
 * bought or partnership callback. The combined routes first post any pending waybill edit and
 * build a CombinedSettlement over the set's current filter. Sheets go to the m_view callback when
 * one is set, otherwise to ReportPreview, each stamped with the booth heading, working date and
 * current time.
 */
#include "settlementstarter.h"

#include "boothdata.h"
#include "boothsettings.h"
#include "combinedsettlementwindow.h"
#include "commissionwindow.h"
#include "daterangedialog.h"
#include "personslistreport.h"
#include "prompter.h"
#include "reportpreview.h"
#include "rowset.h"
#include "settlementcombined.h"
#include "settlementsheet.h"
#include "waybillrules.h"

#include <QTime>

namespace
{
SettlementSheet::Stamp stamp(const WindowContext &context)
{
    // The time is read at the moment the sheet is built, as HH:mm:ss.
    return {PersonsListReport::boothHeading(BoothSettings::load()), context.workingDateText(),
            QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))};
}
} // namespace

SettlementStarter::SettlementStarter(const WindowContext &context, DateRangeDialog *dateRange,
                                     QWidget *parent)
    : QObject(parent), m_context(context), m_dateRange(dateRange), m_parent(parent)
{
}

QString SettlementStarter::filter() const
{
    return m_context.booth->waybills->filter();
}

void SettlementStarter::view(const ReportDocument &doc)
{
    // The m_view callback, when set, takes the place of the preview window.
    if (m_view)
        m_view(doc);
    else
        ReportPreview::show(doc, m_parent);
}

void SettlementStarter::startSingle()
{
    RowSet &waybill = *m_context.booth->waybills;
    // Nothing opens when the checks return no start.
    const auto start =
        SettlementChecks::startSingle(m_context.booth->db(), waybill, *m_context.prompter);
    if (!start)
        return;
    switch (start->type) {
    case SettlementChecks::LoadType::Consignment: {
        CommissionWindow window(m_context, m_parent);
        window.prepare(*start);
        window.exec();
        break;
    }
    case SettlementChecks::LoadType::Bought:
        // Bought and partnership loads open only through their callbacks. Without one, and for the
        // Other type, nothing happens.
        if (m_bought)
            m_bought(*start);
        break;
    case SettlementChecks::LoadType::Partnership:
        if (m_partnership)
            m_partnership(*start);
        break;
    case SettlementChecks::LoadType::Other:
        break;
    }
}

void SettlementStarter::checkAndStartSingle()
{
    WaybillRules *rules = WaybillRules::of(m_context.booth->waybills);
    // Runs only when the waybills set has rules attached and they allow settlement.
    if (rules && rules->settlementMayOpen())
        startSingle();
}

void SettlementStarter::startCombined()
{
    RowSet &waybills = *m_context.booth->waybills;
    // A pending waybill edit must post first, so the filter and sums read below include it.
    if (waybills.isEditing() && !waybills.post())
        return;
    const QSqlDatabase db = m_context.booth->db();
    if (!SettlementChecks::combinedMayStart(db, filter(), *m_context.prompter))
        return;
    auto settlement = std::make_unique<CombinedSettlement>(db, filter());
    settlement->load();
    CombinedSettlementWindow window(m_context, m_parent);
    // Without a range dialog, both range texts are empty.
    window.prepare(std::move(settlement), m_dateRange ? m_dateRange->fromText() : QString(),
                   m_dateRange ? m_dateRange->toText() : QString());
    window.exec();
}

ReportDocument SettlementStarter::sheetOfCurrent() const
{
    const RowSet &waybill = *m_context.booth->waybills;
    const QSqlDatabase db = m_context.booth->db();
    // The breakdown uses the current waybill's IdKamiun, so loadSums and safiCreat both read the
    // same load.
    const qlonglong id = waybill.value(QStringLiteral("IdKamiun")).toLongLong();
    const LoadSums sums = SettlementBreakdown::loadSums(db, id);
    const QList<SettlementRow> rows =
        SettlementBreakdown::safiCreat(db, id, SettlementBreakdown::inputFor(db, waybill, sums));
    return SettlementSheet::single(SettlementSheet::Load::of(waybill), sums, rows,
                                   stamp(m_context));
}

ReportDocument SettlementStarter::combinedSheet() const
{
    CombinedSettlement settlement(m_context.booth->db(), filter());
    settlement.load();
    const RowSet &waybills = *m_context.booth->waybills;
    SettlementSheet::Combined data;
    // With no current waybill, the receiver name on the sheet is left empty.
    data.nameSaheb = waybills.currentIndex() >= 0
                         ? waybills.text(QStringLiteral("NameSaheb")).trimmed()
                         : QString();
    data.from = m_dateRange ? m_dateRange->fromText() : QString();
    data.to = m_dateRange ? m_dateRange->toText() : QString();
    data.sums = settlement.sums();
    data.totals = settlement.totals();
    return SettlementSheet::combined(data, settlement.rows(), stamp(m_context));
}

void SettlementStarter::printSheet()
{
    RowSet &waybill = *m_context.booth->waybills;
    if (waybill.isEditing() && !waybill.post())
        return;
    // The checks run only after the pending edit posts, so they see the saved waybill.
    if (!SettlementChecks::sheetMayPrint(m_context.booth->db(), waybill, *m_context.prompter))
        return;
    view(sheetOfCurrent());
}

void SettlementStarter::printCombinedSheet()
{
    RowSet &waybills = *m_context.booth->waybills;
    if (waybills.isEditing() && !waybills.post())
        return;
    if (!SettlementChecks::combinedSheetMayPrint(m_context.booth->db(), filter(),
                                                 *m_context.prompter))
        return;
    view(combinedSheet());
}
