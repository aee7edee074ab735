#pragma once

#include "loadreportparts.h"

class RowSet;

// The printout of the waybill register "گـزارش بـارنـامـه هـا": the waybills as the register
// shows them (filtered and ordered) and the register totals.
namespace RegisterReport
{
ReportDocument build(const RowSet &waybills, const RowSet &totals, const ReportStamp &stamp);
} // namespace RegisterReport
