#pragma once

#include "reportdocument.h"
#include "windowcontext.h"

#include <functional>

class QWidget;
class DateRangeDialog;

// F5 "چاپ بارها" of the waybill window: the loads of the owner the register is filtered down
// to, with the payments made to him when the clerk asks for them. The current waybill names
// the owner; the register's filter chooses the loads. show replaces the print preview in tests.
void printLoadsOfOwner(const WindowContext &context, DateRangeDialog *dateRange, bool filterRowOn,
                       QWidget *parent,
                       const std::function<void(const ReportDocument &)> &show = {});
