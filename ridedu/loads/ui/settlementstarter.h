#pragma once

#include "reportdocument.h"
#include "settlementchecks.h"
#include "windowcontext.h"

#include <QObject>
#include <functional>

class QWidget;
class DateRangeDialog;

// The settlement actions of the waybill window (and the scale window's Ctrl+S): the single-load
// start, the combined settlement, and the two settlement sheets. Each builds its window afresh.
class SettlementStarter : public QObject
{
    Q_OBJECT
public:
    using LoadWindow = std::function<void(const SettlementChecks::SingleStart &)>;

    SettlementStarter(const WindowContext &context, DateRangeDialog *dateRange, QWidget *parent);

    // Bought loads go to the profit window, partnership loads to the partnership window.
    void setBoughtWindow(LoadWindow open) { m_bought = std::move(open); }
    void setPartnershipWindow(LoadWindow open) { m_partnership = std::move(open); }
    // Shows a finished sheet; the print preview by default (tests look at the document).
    void setSheetViewer(std::function<void(const ReportDocument &)> view)
    {
        m_view = std::move(view);
    }

    // "Settlement": after the waybill window's checks, the single-load start.
    void startSingle();
    // The scale window's Ctrl+S: the waybill window's checks first, then startSingle().
    void checkAndStartSingle();
    // "CombinedSettlement": the loads of the register filter.
    void startCombined();
    // "PrintSettlement": the sheet of the current load.
    void printSheet();
    // "PrintCombinedSettlement": the combined sheet of the filtered loads.
    void printCombinedSheet();

    // The two sheets as they would be shown, after their data is read (no checks).
    ReportDocument sheetOfCurrent() const;
    ReportDocument combinedSheet() const;

private:
    QString filter() const;
    void view(const ReportDocument &doc);

    WindowContext m_context;
    DateRangeDialog *m_dateRange;
    QWidget *m_parent;
    LoadWindow m_bought;
    LoadWindow m_partnership;
    std::function<void(const ReportDocument &)> m_view;
};
