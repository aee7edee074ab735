/*
 * Builds each load printout from the booth's shared row sets and hands it to show(), which opens
 * the print preview or passes the document to a handler when one is set. Every printout gets its
 * heading from stamp(), which joins the current settings, the working date and the clock.
 */
#include "loadreportprint.h"

#include "boothdata.h"
#include "boothsettings.h"
#include "registerreport.h"
#include "reportpreview.h"
#include "salesreport.h"
#include "scalesheetreport.h"

#include <QTime>

namespace LoadReportPrint
{

namespace
{
// A function-local static, so one handler serves the whole program and exists before its first
// use.
Handler &handler()
{
    static Handler h;
    return h;
}
} // namespace

void setHandler(Handler h)
{
    // Setting an empty function clears the handler, so show() goes back to opening the preview.
    handler() = std::move(h);
}

void show(const ReportDocument &doc, QWidget *parent)
{
    // A set handler receives the document in place of the preview, and no preview window is
    // opened.
    if (handler())
        return handler()(doc);
    ReportPreview::show(doc, parent);
}

ReportStamp stamp(const WindowContext &context)
{
    // The context's own working date comes first; the booth's date is used only when that text is
    // empty and a booth is present.
    QString date = context.workingDateText();
    if (date.isEmpty() && context.booth)
        date = context.booth->workingDate();
    // The settings are loaded on every call, so a printout shows them as they are at print time;
    // the time is a 24-hour HH:mm:ss string.
    return LoadReportParts::stamp(BoothSettings::load(), date,
                                  QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
}

void printRegister(const WindowContext &context, QWidget *parent)
{
    BoothData *booth = context.booth;
    show(RegisterReport::build(*booth->waybills, *booth->waybillTotals, stamp(context)), parent);
}

void printScaleSheet(const WindowContext &context, QWidget *parent)
{
    BoothData *booth = context.booth;
    show(ScaleSheetReport::build(*booth->waybills, *booth->scaleLines, *booth->loadSums,
                                 stamp(context)),
         parent);
}

void printPriceGroups(const WindowContext &context, QWidget *parent)
{
    BoothData *booth = context.booth;
    show(PriceGroupReport::build(booth->db(), *booth->waybills, *booth->loadSums, stamp(context)),
         parent);
}

void printSales(const RowSet &lines, const RowSet &sums, const WindowContext &context,
                QWidget *parent)
{
    show(SalesReport::build(lines, SalesReport::totalsFrom(sums), stamp(context)), parent);
}

} // namespace LoadReportPrint
