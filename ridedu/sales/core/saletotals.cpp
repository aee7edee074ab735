/*
 * Sums sale lines to give SaleTotals in two ways: in SQL over Mizan rows picked by a condition, or
 * in memory over lines still being typed. Each database entry point only builds its condition and
 * bound values and passes them to read.
 */
#include "saletotals.h"

#include "sqlexec.h"

SaleTotals SaleTotals::read(const QSqlDatabase &db, const QString &condition,
                            const QVariantList &params)
{
    SaleTotals t;
    // Every column is wrapped in coalesce both inside and outside sum, so null cells count as 0
    // and a condition that matches no rows still yields a row of zeros. The last column adds only
    // negative KarGar values, negated: lines with KarGar -20 and 30 give labour 20.
    QSqlQuery q = SqlExec(db).select(
        QStringLiteral("select coalesce(sum(coalesce(Amount,0)),0), "
                       "coalesce(sum(coalesce(WeighZ,0)),0), coalesce(sum(coalesce(WeighK,0)),0), "
                       "coalesce(sum(coalesce(Cost,0)),0), coalesce(sum(coalesce(Takhfif,0)),0), "
                       "coalesce(sum(coalesce(T2,0)),0), coalesce(sum(coalesce(NaghdPar,0)),0), "
                       "coalesce(sum(case when coalesce(KarGar,0) < 0 then -KarGar else 0 end),0) "
                       "from Mizan where ") +
            condition,
        params);
    if (!q.next())
        return t;
    t.amount = q.value(0).toDouble();
    t.weighZ = q.value(1).toDouble();
    t.weighK = q.value(2).toDouble();
    t.cost = Money::fromVariant(q.value(3));
    t.takhfif = Money::fromVariant(q.value(4));
    t.t2 = Money::fromVariant(q.value(5));
    t.naghdPar = Money::fromVariant(q.value(6));
    t.labour = Money::fromVariant(q.value(7));
    return t;
}

SaleTotals SaleTotals::ofDateRange(const QSqlDatabase &db, const QString &from, const QString &to,
                                   const QString &filter)
{
    QString condition = QStringLiteral("DateR >= ? and DateR <= ?");
    // filter is appended inside parentheses, so an or within it stays within the date range.
    // Values in it are not bound from params.
    if (!filter.trimmed().isEmpty())
        condition += QStringLiteral(" and (") + filter + QLatin1Char(')');
    return read(db, condition, {from, to});
}

SaleTotals SaleTotals::ofInvoice(const QSqlDatabase &db, int number)
{
    return read(db, QStringLiteral("NoPage = ?"), {number});
}

SaleTotals SaleTotals::ofBuyerDay(const QSqlDatabase &db, int buyer, const QString &date)
{
    return read(db, QStringLiteral("NoBazar = ? and DateR = ?"), {buyer, date});
}

SaleTotals SaleTotals::ofLines(const QList<QVariantMap> &lines)
{
    SaleTotals t;
    for (const QVariantMap &l : lines) {
        t.amount += l.value(QStringLiteral("Amount")).toDouble();
        t.weighZ += l.value(QStringLiteral("WeighZ")).toDouble();
        t.weighK += l.value(QStringLiteral("WeighK")).toDouble();
        t.cost = t.cost + Money::fromVariant(l.value(QStringLiteral("Cost")));
        t.takhfif = t.takhfif + Money::fromVariant(l.value(QStringLiteral("Takhfif")));
        t.t2 = t.t2 + Money::fromVariant(l.value(QStringLiteral("T2")));
        t.naghdPar = t.naghdPar + Money::fromVariant(l.value(QStringLiteral("NaghdPar")));
        const Money labour = Money::fromVariant(l.value(QStringLiteral("KarGar")));
        if (labour < Money())
            t.labour = t.labour - labour;
    }
    return t;
}
