#pragma once

#include "money.h"

#include <QSqlDatabase>
#include <QString>

// The sums under the sent-loads grid, over the loads a condition keeps (the date condition,
// with the column filter's choices while it is on), and the date condition of a chosen range.
struct SentLoadTotals {
    double tedad = 0;
    double weighC = 0;
    double weighM = 0;
    Money safiCost;
    Money sumForosh;
    Money komisiun;

    // condition: SQL text built from quoted values only; empty: every load.
    static SentLoadTotals read(const QSqlDatabase &db, const QString &condition);
    // "DateR>='from' And DateR<='to'"; both dates empty: allFrom to the last possible date.
    static QString rangeCondition(const QString &from, const QString &to, const QString &allFrom);
};
