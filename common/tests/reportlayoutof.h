#pragma once

#include "reportrenderer.h"

#include <QBuffer>
#include <QPdfWriter>

// Lays the document out on its own paper, the way writePdf will.
inline ReportLayout layoutOf(const ReportDocument &doc)
{
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    QPdfWriter writer(&sink);
    writer.setResolution(600);
    ReportRenderer renderer(doc);
    renderer.applyPageSetup(&writer);
    return renderer.layout(&writer);
}
