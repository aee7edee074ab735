#include "salesprint.h"

#include "reportpreview.h"

#include <QPrinter>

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

void send(const ReportDocument &doc, bool preview, QWidget *parent)
{
    if (hook()) {
        hook()(doc, preview);
        return;
    }
    if (preview) {
        ReportPreview::show(doc, parent);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    ReportPreview::print(doc, &printer);
}
} // namespace SalesPrint
