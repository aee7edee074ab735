#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

// The load a sale line names, as the daily-sales header shows it: the waybill's own figures
// and what is left of it after every sale line of the load (not only those on screen).
struct SaleLoad {
    bool exists = false;
    QVariant idKamiun;
    QString typeKala;
    double tedad = 0;
    double weighC = 0;
    double weighM = 0;
    double wz = 0; // tare per package
    bool settled = false;
    // Remaining count and weights, rounded to whole numbers; null when the load has none.
    QVariant remainingCount;
    QVariant remainingGross;
    QVariant remainingNet;

    static SaleLoad read(const QSqlDatabase &db, const QVariant &idKamiun);
};
