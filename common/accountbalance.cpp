#include "accountbalance.h"

#include "sqlexec.h"
#include "vocabulary.h"

namespace AccountBalance
{

namespace
{
// The row counts in its account's balance: a cheque once collected, a spent cheque's payment
// never (it is not a collection), every other row unless returned.
QString countedCondition()
{
    return QStringLiteral(
        "(case when coalesce(TypePar,'') in (?, ?, ?) then "
        "case when Pass = ? then 1 else 0 end "
        "else case when coalesce(Pass,?) = ? then 0 else 1 end end) = 1");
}

QVariantList countedParams()
{
    return {Vocab::TypePar::ChequeReceipt, Vocab::TypePar::ChequePayment,
            Vocab::TypePar::ChequeSpent,   Vocab::Pass::Cleared,
            Vocab::Pass::NotCleared,       Vocab::Pass::Returned};
}
} // namespace

QHash<int, Money> all(const QSqlDatabase &db)
{
    QHash<int, Money> out;
    QSqlQuery q = SqlExec(db).select(
        QStringLiteral("select HesabNo, sum(coalesce(Bes,0) - coalesce(Bed,0)) from ParDar "
                       "where HesabNo is not null and ") +
            countedCondition() + QStringLiteral(" group by HesabNo"),
        countedParams());
    while (q.next())
        out.insert(q.value(0).toInt(), Money::fromVariant(q.value(1)));
    return out;
}

Money of(const QSqlDatabase &db, int account)
{
    QVariantList params = countedParams();
    params << account;
    return Money::fromVariant(SqlExec(db).scalar(
        QStringLiteral("select sum(coalesce(Bes,0) - coalesce(Bed,0)) from ParDar where ") +
            countedCondition() + QStringLiteral(" and HesabNo = ?"),
        params, 0));
}

} // namespace AccountBalance
