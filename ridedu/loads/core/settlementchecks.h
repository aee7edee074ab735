#pragma once

#include "money.h"
#include "settlementbreakdown.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

class Prompter;
class RowSet;

// Totals of the waybills of a register filter (the columns of the register totals).
struct RegisterTotals {
    Money keraye;
    Money anotherCost;
    Money komisiun;
    Money takhliye;
    Money safi;
    Money sumForosh;
    double tedad = 0;
    double weighC = 0;
    double weighM = 0;
};

// The checks made before a settlement or a settlement sheet, with their messages, and what
// the single-load start prepares for the window that follows.
namespace SettlementChecks
{

enum class LoadType { Consignment, Bought, Partnership, Other };
LoadType typeOf(const QString &typeBar);

struct SingleStart {
    LoadType type = LoadType::Other;
    LoadSums sums;
    QList<SettlementRow> rows;
};

// Steps 1 to 3 of the single-load start on the current waybill (after the waybill window's own
// checks): empty costs become 0 and are saved, a load with no net weight sold is refused, and
// the breakdown is computed. No value when refused.
std::optional<SingleStart> startSingle(QSqlDatabase db, RowSet &waybill, Prompter &prompter);

// The question and the four checks of the combined settlement over filter F.
bool combinedMayStart(QSqlDatabase db, const QString &filter, Prompter &prompter);

// Alt+S on one load: refused when some lines are zero or the load is not settled.
bool sheetMayPrint(QSqlDatabase db, const RowSet &waybill, Prompter &prompter);
// Alt+S with the filter row on: the question and the checks of the combined sheet.
bool combinedSheetMayPrint(QSqlDatabase db, const QString &filter, Prompter &prompter);

RegisterTotals registerTotals(QSqlDatabase db, const QString &filter);

} // namespace SettlementChecks
