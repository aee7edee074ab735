#pragma once

#include "money.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

// Sums over sale lines chosen by a condition: the daily-sales bottom line, an invoice's panel
// and the printed invoices.
struct SaleTotals {
    double amount = 0; // count of packages
    double weighZ = 0; // gross
    double weighK = 0; // net
    Money cost;        // amounts before the buyers' discounts
    Money takhfif;     // the buyers' discounts
    Money t2;          // load discounts
    Money naghdPar;    // cash paid at the scale
    Money labour;      // labour charged to the buyer: the negative labour values, negated

    // What the buyers owe for the lines: amounts less discounts.
    Money sales() const { return cost - takhfif; }
    // Sales less load discounts.
    Money net() const { return cost - t2; }
    // What the buyer is charged on an invoice: amounts less discounts plus charged labour.
    // Labour not charged to the buyer (positive values) takes nothing off.
    Money charged() const { return cost - takhfif + labour; }

    // condition: SQL text whose values are bound from params or quoted by SqlQuote.
    static SaleTotals read(const QSqlDatabase &db, const QString &condition,
                           const QVariantList &params = {});
    static SaleTotals ofDateRange(const QSqlDatabase &db, const QString &from, const QString &to,
                                  const QString &filter = QString());
    static SaleTotals ofInvoice(const QSqlDatabase &db, int number);
    // Lines held in memory (an invoice being typed), summed as the statements above sum.
    static SaleTotals ofLines(const QList<QVariantMap> &lines);
    static SaleTotals ofBuyerDay(const QSqlDatabase &db, int buyer, const QString &date);
};
