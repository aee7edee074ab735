/*
 * Groups the Mizan lines by produce, for one IdKamiun or for the IdKamiun values that a Barnameh
 * filter keeps, and spreads a load's freight, costs and commission over them. The caller first
 * gets LoadSums from loadSums or filteredSums. inputFor then turns those sums and a waybill into a
 * BreakdownInput, which safiCreat or safiKol pass to spread. kSums and breakdownSelect both take
 * sales as Cost less T2.
 */
#include "settlementbreakdown.h"

#include "rowset.h"
#include "sqlexec.h"
#include "vocabulary.h"

#include <QSqlQuery>

namespace
{
// The column order here is the order readSums reads. The trailing space lets callers append their
// where clause directly.
const QString kSums = QStringLiteral(
    "select coalesce(sum(coalesce(Cost,0)-coalesce(T2,0)),0), coalesce(sum(coalesce(WeighZ,0)),0), "
    "coalesce(sum(coalesce(WeighK,0)),0), coalesce(sum(coalesce(Amount,0)),0) from Mizan ");

LoadSums readSums(QSqlQuery q)
{
    LoadSums s;
    if (q.next()) {
        s.s = Money::fromVariant(q.value(0));
        s.z = q.value(1).toDouble();
        s.k = q.value(2).toDouble();
        s.t = q.value(3).toDouble();
    }
    return s;
}

// One rate per net kilogram spreads the freight and costs; the commission is the percentage of
// each produce's sales; commission, share and net are rounded to hundreds away from zero, as
// the store's Round(x,-2) does.
QList<SettlementRow> spread(QSqlQuery q, const BreakdownInput &in)
{
    // Freight plus other costs, divided by the total net weight, gives one amount per kilogram.
    // For example, 1,200,000 freight and 300,000 other costs over 1,500 kg give 1,000 per kg, so a
    // line of 200 kg gets a share of 200,000. A zero total weight gives a zero rate instead of a
    // division by zero.
    const Money vahedKeraye =
        in.weighKh == 0 ? Money()
                        : Money::fromDouble((in.keraye + in.anotherCost).toDouble() / in.weighKh);
    // komisiun is a percentage, so 6 becomes 0.06 here.
    const double rate = in.komisiun / 100.0;
    QList<SettlementRow> rows;
    while (q.next()) {
        SettlementRow r;
        // radif counts from 1 in query order, which is by CodeKala.
        r.radif = rows.size() + 1;
        r.codeKala = q.value(0).toInt();
        r.kalaName = q.value(1).toString().trimmed();
        r.amount = q.value(2).toDouble();
        r.weighz = q.value(3).toDouble();
        r.weighk = q.value(4).toDouble();
        r.cost = Money::fromVariant(q.value(5));
        const Money komisiun = r.cost * rate;
        const Money share = vahedKeraye * r.weighk;
        // net uses the unrounded share and commission, so the rounded safi need not equal cost
        // minus the rounded keraye and komisiun.
        const Money net = r.cost - share - komisiun;
        r.komisiun = komisiun.roundedHalfAwayFromZero(-2);
        r.keraye = share.roundedHalfAwayFromZero(-2);
        r.safi = net.roundedHalfAwayFromZero(-2);
        // A line with no net weight keeps fi and fiSafi at 0. fiSafi is taken from the unrounded
        // net.
        if (r.weighk != 0) {
            r.fi = r.cost.toDouble() / r.weighk;
            r.fiSafi = net.toDouble() / r.weighk;
        }
        rows.append(r);
    }
    return rows;
}

QString breakdownSelect(const QString &where)
{
    // The name comes from a correlated subquery, so a CodeKala missing from Kala still yields its
    // row, with a null name.
    return QStringLiteral(
               "select m.CodeKala, (select k.Name from Kala k where k.CodeKala = m.CodeKala), "
               "sum(coalesce(m.Amount,0)), sum(coalesce(m.WeighZ,0)), sum(coalesce(m.WeighK,0)), "
               "sum(coalesce(m.Cost,0)-coalesce(m.T2,0)) from Mizan m where ") +
           where + QStringLiteral(" group by m.CodeKala order by m.CodeKala");
}

QString inFilter(const QString &filter)
{
    // An empty filter becomes 1=1, so the subquery stays valid and keeps every waybill.
    const QString condition = filter.trimmed().isEmpty() ? QStringLiteral("1=1") : filter;
    return QStringLiteral("IdKamiun in (select IdKamiun from Barnameh where ") + condition +
           QStringLiteral(" )");
}
} // namespace

int SettlementBreakdown::safiCheck(QSqlDatabase db, qlonglong idKamiun)
{
    return SqlExec(db)
        .scalar(QStringLiteral("select count(*) from Mizan where IdKamiun = ? and "
                               "(coalesce(WeighK,0) = 0 or coalesce(Cost,0) = 0)"),
                {idKamiun}, 0)
        .toInt();
}

LoadSums SettlementBreakdown::loadSums(QSqlDatabase db, qlonglong idKamiun)
{
    return readSums(SqlExec(db).select(kSums + QStringLiteral("where IdKamiun = ?"), {idKamiun}));
}

Money SettlementBreakdown::soodKh(QSqlDatabase db, qlonglong idKamiun)
{
    // The left join keeps a waybill that has no Mizan lines; its sales then sum to 0 before the
    // stored amounts are subtracted.
    const QVariant v = SqlExec(db).scalar(
        QStringLiteral(
            "select coalesce(sum(coalesce(m.Cost,0)-coalesce(m.T2,0)),0) "
            "- coalesce(b.SafiCost,0) - coalesce(b.Keraye,0) - coalesce(b.AnotherCost,0) "
            "- coalesce(b.Takhliye,0) from Barnameh b left join Mizan m "
            "on m.IdKamiun = b.IdKamiun where b.IdKamiun = ? "
            "group by b.IdKamiun, b.SafiCost, b.Keraye, b.AnotherCost, b.Takhliye"),
        {idKamiun}, 0);
    return Money::fromVariant(v);
}

QList<SettlementRow> SettlementBreakdown::safiCreat(QSqlDatabase db, qlonglong idKamiun,
                                                    Money keraye, double weighKh, double komisiun,
                                                    Money anotherCost)
{
    return safiCreat(db, idKamiun, BreakdownInput{keraye, weighKh, komisiun, anotherCost});
}

QList<SettlementRow> SettlementBreakdown::safiCreat(QSqlDatabase db, qlonglong idKamiun,
                                                    const BreakdownInput &in)
{
    return spread(SqlExec(db).select(breakdownSelect(QStringLiteral("m.IdKamiun = ?")), {idKamiun}),
                  in);
}

BreakdownInput SettlementBreakdown::inputFor(QSqlDatabase db, const RowSet &waybill,
                                             const LoadSums &sums)
{
    BreakdownInput in;
    in.keraye = waybill.money(QStringLiteral("Keraye"));
    in.anotherCost =
        waybill.money(QStringLiteral("AnotherCost")) + waybill.money(QStringLiteral("Takhliye"));
    in.weighKh = sums.k;
    // A consignment load uses its own Darsad. Any other type derives the percentage from profit
    // over sales: for example, profit 500,000 over S 10,000,000 gives 5. With zero sales, komisiun
    // stays 0.
    if (waybill.text(QStringLiteral("TypeBar")).trimmed() == Vocab::TypeBar::Consignment) {
        in.komisiun = waybill.number(QStringLiteral("Darsad"));
    } else if (!sums.s.isZero()) {
        const Money profit = soodKh(db, waybill.value(QStringLiteral("IdKamiun")).toLongLong());
        in.komisiun = profit.toDouble() * 100.0 / sums.s.toDouble();
    }
    return in;
}

LoadSums SettlementBreakdown::filteredSums(QSqlDatabase db, const QString &filter)
{
    return readSums(SqlExec(db).select(kSums + QStringLiteral("where ") + inFilter(filter)));
}

QList<SettlementRow> SettlementBreakdown::safiKol(QSqlDatabase db, const QString &filter,
                                                  const BreakdownInput &in)
{
    // inFilter's text begins with IdKamiun, so this prefix makes it m.IdKamiun for the aliased
    // query.
    return spread(SqlExec(db).select(breakdownSelect(QStringLiteral("m.") + inFilter(filter))), in);
}
