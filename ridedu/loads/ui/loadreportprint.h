#pragma once

#include "loadreportparts.h"
#include "windowcontext.h"

#include <functional>

class QWidget;
class RowSet;

// The load printouts as the windows show them: built from the shared data module and opened in
// the print preview. A handler set by a test receives the document instead of the preview.
namespace LoadReportPrint
{
using Handler = std::function<void(const ReportDocument &)>;
void setHandler(Handler handler);
void show(const ReportDocument &doc, QWidget *parent);

// Booth heading from the settings as they are now, the working date and the clock.
ReportStamp stamp(const WindowContext &context);

// Ctrl+F5 of the waybill window: the register as filtered and ordered, with its totals.
void printRegister(const WindowContext &context, QWidget *parent);
// F5 of the scale window, answer Cancel: the current load's lines as the window shows them.
void printScaleSheet(const WindowContext &context, QWidget *parent);
// F5 of the scale window, answer OK: the current load's settlement by price groups.
void printPriceGroups(const WindowContext &context, QWidget *parent);
// The sales printout over a caller's lines and sums (fields t, Z, K, S).
void printSales(const RowSet &lines, const RowSet &sums, const WindowContext &context,
                QWidget *parent);
} // namespace LoadReportPrint
