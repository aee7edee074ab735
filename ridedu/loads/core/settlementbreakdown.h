#pragma once

#include "money.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

class RowSet;

// One produce of a load (or of a set of loads): what the settlement window shows and the
// settlement sheet prints.
struct SettlementRow {
    int radif = 0; // 1, 2, ...
    int codeKala = 0;
    QString kalaName; // Kala.Name of codeKala
    double amount = 0;
    double weighz = 0;
    double weighk = 0;
    double fi = 0;     // sales per net kilogram, not rounded
    Money cost;        // sales less the discounts charged to the load
    Money komisiun;    // rounded to hundreds
    Money keraye;      // share of freight and costs, rounded to hundreds
    Money safi;        // net for the owner, rounded to hundreds
    double fiSafi = 0; // net per kilogram, not rounded
};

// Sums of a load's scale lines (loadSums), or of the lines of a set of loads.
struct LoadSums {
    Money s;      // Σ Cost − T2
    double z = 0; // Σ WeighZ
    double k = 0; // Σ WeighK
    double t = 0; // Σ Amount
};

// The four values the breakdown spreads over the produce of a load.
struct BreakdownInput {
    Money keraye;
    double weighKh = 0;
    double komisiun = 0; // percentage
    Money anotherCost;   // other costs plus labour
};

// The per-produce breakdown of a settlement: SafiCreat and SafiCheck for one load, AdoqSafiKol
// for the loads of a register filter, and the sums they are computed from.
class SettlementBreakdown
{
public:
    // Lines of a load with a zero or missing net weight or amount (0 when none).
    static int safiCheck(QSqlDatabase db, qlonglong idKamiun);
    static LoadSums loadSums(QSqlDatabase db, qlonglong idKamiun);
    // Profit of a load that is not a consignment: its sales less its stored net (purchase
    // total), freight, other costs and labour.
    static Money soodKh(QSqlDatabase db, qlonglong idKamiun);

    static QList<SettlementRow> safiCreat(QSqlDatabase db, qlonglong idKamiun, Money keraye,
                                          double weighKh, double komisiun, Money anotherCost);
    static QList<SettlementRow> safiCreat(QSqlDatabase db, qlonglong idKamiun,
                                          const BreakdownInput &in);

    // The parameters of SafiCreat for the current waybill of a row set, as it stands (edited
    // values included): consignment uses its Darsad, other types SoodKH × 100 / S.
    static BreakdownInput inputFor(QSqlDatabase db, const RowSet &waybill, const LoadSums &sums);

    // The lines of the waybills that satisfy a register filter (SQL condition text).
    static LoadSums filteredSums(QSqlDatabase db, const QString &filter);
    static QList<SettlementRow> safiKol(QSqlDatabase db, const QString &filter,
                                        const BreakdownInput &in);
};
