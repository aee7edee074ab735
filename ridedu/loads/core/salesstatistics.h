#pragma once

#include "money.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

// The sales of an incoming load per produce, and for a partnership load its sales set against
// its purchase items. A price over no weight is empty, never a quotient of a tiny number.
namespace SalesStatistics
{
struct ProduceSales {
    int radif = 0;
    int codeKala = 0;
    QString name;
    double amount = 0, gross = 0, net = 0;
    QVariant averagePrice; // Money as a variant, null without weight
    Money total;
};
QList<ProduceSales> perProduce(const QSqlDatabase &db, const QVariant &idKamiun);

struct Comparison {
    int radif = 0;
    int codeKala = 0;
    QString nameM, nameK;               // sales and purchase names
    double am = 0, wzm = 0, wkm = 0;    // sold: pieces, gross, net
    Money cm, c2m;                      // sold less discounts; and less load charges
    QVariant fm, f2m;                   // their prices per net weight
    double ak = 0, wzk = 0, wkk = 0;    // bought
    Money ck;                           // bought amount
    QVariant fk;
    Money keraye;                       // the row's share of the load's costs
    Money komisiun;                     // cm - ck - keraye
    bool sold = false, bought = false;
};
inline const QString NoPurchase = QStringLiteral("\"\"فروش نامعتبر\"\"");
inline const QString NoSale = QStringLiteral("\"\"خريد نامعتبر\"\"");
// netSold is the load's net weight sold (K): the costs are shared by it.
QList<Comparison> partnership(const QSqlDatabase &db, const QVariant &idKamiun, Money keraye,
                              Money anotherCost, Money takhliye, double netSold);
} // namespace SalesStatistics
