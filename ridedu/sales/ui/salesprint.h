#pragma once

#include "reportdocument.h"

#include <functional>

class Prompter;
class QWidget;

// Where the sales windows send a printout: the preview or the printer. Tests put their own
// hook here to read the documents.
namespace SalesPrint
{
using Hook = std::function<void(const ReportDocument &doc, bool preview)>;
void setHook(Hook hook);
void send(const ReportDocument &doc, bool preview, QWidget *parent, Prompter *prompter);
} // namespace SalesPrint
