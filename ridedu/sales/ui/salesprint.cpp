/*
 * Sends sales printouts to a process-wide hook when one is set, and otherwise to the preview
 * window or straight to the printer.
 */
#include "salesprint.h"

#include "reportpreview.h"

namespace SalesPrint
{
namespace
{
Hook &hook()
{
    static Hook h;
    return h;
}
} // namespace

void setHook(Hook h)
{
    hook() = std::move(h);
}

void send(const ReportDocument &doc, bool preview, QWidget *parent, Prompter *prompter)
{
    // A set hook replaces preview and printing alike; setting an empty one restores them.
    if (hook()) {
        hook()(doc, preview);
        return;
    }
    if (preview) {
        ReportPreview::show(doc, parent);
        return;
    }
    ReportPreview::printDirect(doc, prompter);
}
} // namespace SalesPrint
