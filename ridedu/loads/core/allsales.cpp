/*
 * Builds the SQL for the all-sales view: every Mizan line whose IdKamiun belongs to a Barnameh row
 * matching the register filter, plus a single row of sums over those lines. open points the lines
 * row set at that select, orders it by DateR and Auto, and opens both row sets. applyCondition
 * narrows the lines with a filter and rebuilds the sums select with the same condition appended.
 */
#include "allsales.h"

#include "rowset.h"

namespace AllSales
{

QString registerCondition(const QString &registerFilter)
{
    // A blank filter becomes 1=1, so the subquery still has a valid where clause.
    const QString f = registerFilter.trimmed().isEmpty() ? QStringLiteral("1=1") : registerFilter;
    return QStringLiteral("IdKamiun in (select IdKamiun from Barnameh where ") + f +
           QStringLiteral(")");
}

QString linesSelect(const QString &registerFilter)
{
    return QStringLiteral("select * from Mizan where ") + registerCondition(registerFilter);
}

QString sumsSelect(const QString &registerFilter, const QString &lineCondition)
{
    // g adds only the positive KarGar values: for 5 and -3, sum(abs) is 8 and sum is 2, so 8 - (8
    // - 2)/2 = 5. AVGFI divides by the net weight plus .00001, so a zero total weight does not
    // divide by zero.
    QString sql =
        QStringLiteral(
            "select sum(coalesce(Cost,0)-coalesce(T2,0)) as SumSafi, "
            "sum(coalesce(Cost,0)-coalesce(Takhfif,0)) as S, sum(coalesce(WeighZ,0)) as Z, "
            "sum(coalesce(WeighK,0)) as K, sum(coalesce(NaghdPar,0)) as N, "
            "(sum(abs(coalesce(KarGar,0))) - (sum(abs(coalesce(KarGar,0))) - "
            "sum(coalesce(KarGar,0)))/2) as g, sum(coalesce(Amount,0)) as t, "
            "sum(coalesce(Takhfif,0)) as T1, sum(coalesce(T2,0)) as t2, "
            "sum(coalesce(Cost,0)-coalesce(Takhfif,0))/(sum(coalesce(WeighK,0))+.00001) as AVGFI "
            "from Mizan where ") +
        registerCondition(registerFilter);
    if (!lineCondition.trimmed().isEmpty())
        sql += QStringLiteral(" And ") + lineCondition;
    return sql;
}

QList<ColumnFilter::Column> filterColumns()
{
    return {{QStringLiteral("DateR"), QStringLiteral("تاريخ"), true},
            {QStringLiteral("NoBazar"), QStringLiteral("كد خريدار"), false},
            {QStringLiteral("NameKharidar"), QStringLiteral("نام خريدار"), true},
            {QStringLiteral("CodeKala"), QStringLiteral("كد ميوه"), false},
            {QStringLiteral("TypeKala"), QStringLiteral("نام ميوه"), true},
            {QStringLiteral("Amount"), QStringLiteral("تعداد"), false},
            {QStringLiteral("WeighZ"), QStringLiteral("ناخالص"), false},
            {QStringLiteral("WeighK"), QStringLiteral("خالص"), false},
            {QStringLiteral("Fi"), QStringLiteral("في"), false},
            {QStringLiteral("Cost"), QStringLiteral("مبلغ"), false},
            {QStringLiteral("Takhfif"), QStringLiteral("تخفيف"), false},
            {QStringLiteral("NaghdPar"), QStringLiteral("نقدي"), false}};
}

bool open(RowSet &lines, RowSet &sums, const QString &registerFilter)
{
    lines.close();
    lines.setSelect(linesSelect(registerFilter));
    lines.setFilter(QString());
    lines.setOrderBy(QStringLiteral("DateR, Auto"));
    sums.setSelect(sumsSelect(registerFilter, QString()));
    // The lines open before the sums, and the sums still open when the lines fail; the result is
    // true only when both succeed.
    const bool ok = lines.open();
    return sums.open() && ok;
}

bool applyCondition(RowSet &lines, RowSet &sums, const QString &registerFilter,
                    const QString &lineCondition)
{
    lines.setFilter(lineCondition);
    const bool ok = lines.requery();
    sums.setSelect(sumsSelect(registerFilter, lineCondition));
    return sums.open() && ok;
}

} // namespace AllSales
