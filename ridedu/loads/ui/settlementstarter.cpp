#include "settlementstarter.h"

#include "boothsettings.h"
#include "personslistreport.h"
#include "prompter.h"
#include "reportpreview.h"
#include "rowset.h"
#include "settlementcombined.h"
#include "settlementsheet.h"
#include "tdm.h"
#include "tfrmazta.h"
#include "tfrmkomisiun.h"
#include "tfrmsafikol.h"
#include "waybillrules.h"

#include <QTime>

namespace
{
SettlementSheet::Stamp stamp(const WindowContext &context)
{
    return {PersonsListReport::boothHeading(BoothSettings::load()), context.workingDateText(),
            QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))};
}
} // namespace

SettlementStarter::SettlementStarter(const WindowContext &context, TFrmAzTa *dateRange,
                                     QWidget *parent)
    : QObject(parent), m_context(context), m_dateRange(dateRange), m_parent(parent)
{
}

QString SettlementStarter::filter() const
{
    return m_context.dm->ADOTbBarnameh->filter();
}

void SettlementStarter::view(const ReportDocument &doc)
{
    if (m_view)
        m_view(doc);
    else
        ReportPreview::show(doc, m_parent);
}

void SettlementStarter::startSingle()
{
    RowSet &waybill = *m_context.dm->ADOTbBarnameh;
    const auto start =
        SettlementChecks::startSingle(m_context.dm->db(), waybill, *m_context.prompter);
    if (!start)
        return;
    switch (start->type) {
    case SettlementChecks::LoadType::Consignment: {
        TFrmKomisiun window(m_context, m_parent);
        window.prepare(*start);
        window.exec();
        break;
    }
    case SettlementChecks::LoadType::Bought:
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
    WaybillRules *rules = WaybillRules::of(m_context.dm->ADOTbBarnameh);
    if (rules && rules->settlementMayOpen())
        startSingle();
}

void SettlementStarter::startCombined()
{
    RowSet &waybills = *m_context.dm->ADOTbBarnameh;
    if (waybills.isEditing() && !waybills.post())
        return;
    const QSqlDatabase db = m_context.dm->db();
    if (!SettlementChecks::combinedMayStart(db, filter(), *m_context.prompter))
        return;
    auto settlement = std::make_unique<CombinedSettlement>(db, filter());
    settlement->load();
    TFrmSafiKol window(m_context, m_parent);
    window.prepare(std::move(settlement), m_dateRange ? m_dateRange->fromText() : QString(),
                   m_dateRange ? m_dateRange->toText() : QString());
    window.exec();
}

ReportDocument SettlementStarter::sheetOfCurrent() const
{
    const RowSet &waybill = *m_context.dm->ADOTbBarnameh;
    const QSqlDatabase db = m_context.dm->db();
    const qlonglong id = waybill.value(QStringLiteral("IdKamiun")).toLongLong();
    const LoadSums sums = SettlementBreakdown::loadSums(db, id);
    const QList<SafiRow> rows =
        SettlementBreakdown::safiCreat(db, id, SettlementBreakdown::inputFor(db, waybill, sums));
    return SettlementSheet::single(SettlementSheet::Load::of(waybill), sums, rows,
                                   stamp(m_context));
}

ReportDocument SettlementStarter::combinedSheet() const
{
    CombinedSettlement settlement(m_context.dm->db(), filter());
    settlement.load();
    const RowSet &waybills = *m_context.dm->ADOTbBarnameh;
    SettlementSheet::Combined data;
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
    RowSet &waybill = *m_context.dm->ADOTbBarnameh;
    if (waybill.isEditing() && !waybill.post())
        return;
    if (!SettlementChecks::sheetMayPrint(m_context.dm->db(), waybill, *m_context.prompter))
        return;
    view(sheetOfCurrent());
}

void SettlementStarter::printCombinedSheet()
{
    RowSet &waybills = *m_context.dm->ADOTbBarnameh;
    if (waybills.isEditing() && !waybills.post())
        return;
    if (!SettlementChecks::combinedSheetMayPrint(m_context.dm->db(), filter(), *m_context.prompter))
        return;
    view(combinedSheet());
}
