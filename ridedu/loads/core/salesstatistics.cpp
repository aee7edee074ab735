/*
 * Computes per-produce sales figures for one load from the Mizan scale lines. For a partnership
 * load it also sets them against the Kharid purchase items tagged with the same load id. Both
 * functions group by produce code with SQL sums and look each code's name up in Kala with a
 * separate query. They derive prices per net weight through priceOf, which gives a null variant
 * when the weight is zero. partnership merges the two grouped queries in a map keyed by code,
 * spreads the load's costs over the net weight sold, then sorts and numbers the rows.
 */
#include "salesstatistics.h"

#include "sqlexec.h"

#include <QMap>
#include <algorithm>

namespace SalesStatistics
{
namespace
{
QVariant priceOf(Money amount, double weight)
{
    // Exactly zero weight gives a null variant instead of a division. For example, 500 over weight
    // 4 gives 125, and 500 over 0 gives nothing.
    if (weight == 0)
        return QVariant();
    return Money::fromDouble(amount.toDouble() / weight).toVariant();
}

QString produceName(const QSqlDatabase &db, int code)
{
    // One query per call; a null result becomes an empty name after toString.
    return SqlExec(db)
        .scalar(QStringLiteral("select Name from Kala where CodeKala = ?"), {code})
        .toString()
        .trimmed();
}
} // namespace

QList<ProduceSales> perProduce(const QSqlDatabase &db, const QVariant &idKamiun)
{
    QList<ProduceSales> rows;
    // Sales are Cost less Takhfif per line, with nulls counted as zero inside each sum. Rows come
    // back in ascending code order.
    QSqlQuery q = SqlExec(db).select(
        QStringLiteral("select CodeKala, coalesce(sum(coalesce(Amount, 0)), 0), "
                       "coalesce(sum(coalesce(WeighZ, 0)), 0), "
                       "coalesce(sum(coalesce(WeighK, 0)), 0), "
                       "sum(coalesce(Cost, 0) - coalesce(Takhfif, 0)) from Mizan "
                       "where IdKamiun = ? group by CodeKala order by CodeKala"),
        {idKamiun});
    while (q.next()) {
        ProduceSales r;
        // Numbering follows the query's code order, starting at 1.
        r.radif = rows.size() + 1;
        r.codeKala = q.value(0).toInt();
        r.name = produceName(db, r.codeKala);
        r.amount = q.value(1).toDouble();
        r.gross = q.value(2).toDouble();
        r.net = q.value(3).toDouble();
        r.total = Money::fromVariant(q.value(4));
        // The average price is the discounted total over net weight, null when the net weight is
        // zero.
        r.averagePrice = priceOf(r.total, r.net);
        rows << r;
    }
    return rows;
}

QList<Comparison> partnership(const QSqlDatabase &db, const QVariant &idKamiun, Money keraye,
                              Money anotherCost, Money takhliye, double netSold)
{
    // Both sides per produce code, joined here so that either side may be missing.
    QMap<int, Comparison> byCode;
    SqlExec sql(db);
    QSqlQuery s = sql.select(
        QStringLiteral("select CodeKala, coalesce(sum(coalesce(Amount, 0)), 0), "
                       "coalesce(sum(coalesce(WeighZ, 0)), 0), "
                       "coalesce(sum(coalesce(WeighK, 0)), 0), "
                       "sum(coalesce(Cost, 0) - coalesce(Takhfif, 0)), "
                       "sum(coalesce(Cost, 0) - coalesce(Takhfif, 0) - coalesce(T2, 0)) "
                       "from Mizan where IdKamiun = ? group by CodeKala"),
        {idKamiun});
    while (s.next()) {
        // operator[] inserts a default Comparison the first time a code appears. A code sold but
        // never bought therefore keeps bought false and zero purchase figures, and the reverse
        // holds for the second query.
        Comparison &c = byCode[s.value(0).toInt()];
        c.sold = true;
        c.am = s.value(1).toDouble();
        c.wzm = s.value(2).toDouble();
        c.wkm = s.value(3).toDouble();
        c.cm = Money::fromVariant(s.value(4));
        // c2m additionally subtracts each line's T2 from its discounted cost.
        c.c2m = Money::fromVariant(s.value(5));
    }
    // Purchase items link to the load through TagPar, and their sum takes no discount.
    QSqlQuery b = sql.select(QStringLiteral("select CodeKala, coalesce(sum(coalesce(Amount, 0)), 0), "
                                            "coalesce(sum(coalesce(WeighZ, 0)), 0), "
                                            "coalesce(sum(coalesce(WeighK, 0)), 0), "
                                            "sum(coalesce(Cost, 0)) from Kharid "
                                            "where TagPar = ? group by CodeKala"),
                             {idKamiun});
    while (b.next()) {
        Comparison &c = byCode[b.value(0).toInt()];
        c.bought = true;
        c.ak = b.value(1).toDouble();
        c.wzk = b.value(2).toDouble();
        c.wkk = b.value(3).toDouble();
        c.ck = Money::fromVariant(b.value(4));
    }
    // This is the cost per unit of net weight sold. For example, charges of 300, 100 and 200 over
    // 1200 sold give 0.5, so a row with 400 net sold gets keraye 200. A zero netSold makes every
    // share zero.
    const double perWeight =
        netSold == 0 ? 0 : (keraye + anotherCost + takhliye).toDouble() / netSold;
    QList<Comparison> rows;
    // QMap iterates in ascending code order, and the stable sort keeps that order among rows with
    // equal sales names.
    for (auto it = byCode.begin(); it != byCode.end(); ++it) {
        Comparison c = it.value();
        c.codeKala = it.key();
        const QString name = produceName(db, c.codeKala);
        // A side with no rows shows the fixed marker string in place of the produce name.
        c.nameM = c.sold ? name : NoSale;
        c.nameK = c.bought ? name : NoPurchase;
        c.fm = priceOf(c.cm, c.wkm);
        c.f2m = priceOf(c.c2m, c.wkm);
        c.fk = priceOf(c.ck, c.wkk);
        c.keraye = Money::fromDouble(c.wkm * perWeight);
        // Commission is the discounted sales less the purchase cost less the cost share. A code
        // never sold has cm and keraye at zero, so its komisiun is -ck.
        c.komisiun = c.cm - c.ck - c.keraye;
        rows << c;
    }
    // Rows are ordered by sales name descending, as QString comparison ranks them. NoSale markers
    // sort among the names by their own text.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Comparison &a, const Comparison &b) { return a.nameM > b.nameM; });
    // Numbering runs after sorting, so radif follows the final order.
    for (int i = 0; i < rows.size(); ++i)
        rows[i].radif = i + 1;
    return rows;
}
} // namespace SalesStatistics
