/*
 * Totals the count, weight and money columns of Bar over the rows an optional SQL condition keeps.
 * It also builds the inclusive DateR range that such a condition can be. The condition is appended
 * verbatim, so rangeCondition quotes both of its dates through SqlQuote::text.
 */
#include "sentloadtotals.h"

#include "sqlexec.h"
#include "sqlquote.h"
#include "vocabulary.h"
#include "workingdates.h"

#include <QSqlQuery>

SentLoadTotals SentLoadTotals::read(const QSqlDatabase &db, const QString &condition)
{
    // The inner coalesce makes null cells count as 0, and the outer coalesce turns a sum over no
    // rows into 0 instead of null.
    QString sql = QStringLiteral("select coalesce(sum(coalesce(Tedad, 0)), 0), "
                                 "coalesce(sum(coalesce(WeighC, 0)), 0), "
                                 "coalesce(sum(coalesce(WeighM, 0)), 0), "
                                 "coalesce(sum(coalesce(SafiCost, 0)), 0), "
                                 "coalesce(sum(coalesce(SumForosh, 0)), 0), "
                                 "coalesce(sum(coalesce(KomisiunCost, 0)), 0) from Bar");
    if (!condition.trimmed().isEmpty())
        sql += QStringLiteral(" where ") + condition;
    SentLoadTotals t;
    QSqlQuery q = SqlExec(db).select(sql);
    if (!q.next())
        return t;
    t.tedad = q.value(0).toDouble();
    t.weighC = q.value(1).toDouble();
    t.weighM = q.value(2).toDouble();
    t.safiCost = Money::fromVariant(q.value(3));
    t.sumForosh = Money::fromVariant(q.value(4));
    t.komisiun = Money::fromVariant(q.value(5));
    return t;
}

QString SentLoadTotals::rangeCondition(const QString &from, const QString &to,
                                       const QString &allFrom)
{
    QString f = from.trimmed(), t = to.trimmed();
    // The range widens to allFrom through Vocab::Dates::AllTo only when both ends are empty; a
    // single empty end is passed on as given.
    if (isEmptyDate(f) && isEmptyDate(t)) {
        f = allFrom;
        t = Vocab::Dates::AllTo;
    }
    return QStringLiteral("DateR>=") + SqlQuote::text(f) + QStringLiteral(" And DateR<=") +
           SqlQuote::text(t);
}
