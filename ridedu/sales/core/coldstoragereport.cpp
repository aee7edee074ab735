/*
 * Fills two row sets with the same column names: loads into cold stores from SpringBar, and
 * waybills sent out of them from Barnameh. Both can be narrowed to a store and a garden.
 * totalsOf() sums the count and the two weights of whichever rows are shown, and remaining()
 * subtracts the outgoing sums from the incoming ones.
 */
#include "coldstoragereport.h"

#include "rowset.h"

namespace ColdStorageReport
{
namespace
{
bool chosen(const QVariant &v)
{
    // A null or blank choice means no filter on that column.
    return !v.isNull() && !v.toString().trimmed().isEmpty();
}
} // namespace

void prepareIn(RowSet &rows, const QVariant &store, const QVariant &garden)
{
    QString sql =
        QStringLiteral("select s.AutoId as Id, s.DateR, s.NoBarname, s.NoMachin, "
                       "(select k.Name from Kala k where k.CodeKala = s.IdKala) as KalaName, "
                       "(select b.Name from Baste b where b.Code = s.IdBaste) as BasteName, "
                       "s.Tedad, s.WeighC, s.WeighM, s.Comment from SpringBar s where 1 = 1");
    QVariantList params;
    if (chosen(store)) {
        sql += QStringLiteral(" and s.IdSpring = ?");
        params << store.toLongLong();
    }
    if (chosen(garden)) {
        sql += QStringLiteral(" and s.CodeSaheb = ?");
        params << garden.toLongLong();
    }
    // Parameters are bound in the order their filters were appended. The rows are opened the first
    // time and re-read afterwards.
    rows.setSelect(sql + QStringLiteral(" order by s.DateR, s.AutoId"), params);
    rows.isOpen() ? rows.requery() : rows.open();
}

void prepareOut(RowSet &rows, const QVariant &store, const QVariant &garden)
{
    QString sql = QStringLiteral(
        "select w.IdKamiun as Id, w.DateR, w.NoBarname, w.NoMachin, w.TypeKAla as KalaName, "
        "(select b.Name from Baste b where b.Code = w.IdBaste) as BasteName, "
        "w.Tedad, w.WeighC, w.WeighM, w.Comment from Barnameh w "
        "where coalesce(w.IdSpring, 0) <> 0");
    QVariantList params;
    if (chosen(store)) {
        sql += QStringLiteral(" and w.IdSpring = ?");
        params << store.toLongLong();
    }
    if (chosen(garden)) {
        // Waybills are matched on the chosen garden's CodeSaheb from the Garden table, not on the
        // garden code that SpringBar is compared with.
        sql += QStringLiteral(
            " and w.CodeSaheb = (select g.CodeSaheb from Garden g where g.Code = ?)");
        params << garden.toLongLong();
    }
    rows.setSelect(sql + QStringLiteral(" order by w.DateR, w.IdKamiun"), params);
    rows.isOpen() ? rows.requery() : rows.open();
}

Totals totalsOf(const RowSet &rows)
{
    Totals t;
    for (int r = 0; r < rows.count(); ++r) {
        // A null value converts to 0, so it adds nothing to the sum.
        t.count += rows.valueAt(r, QStringLiteral("Tedad")).toDouble();
        t.gross += rows.valueAt(r, QStringLiteral("WeighC")).toDouble();
        t.net += rows.valueAt(r, QStringLiteral("WeighM")).toDouble();
    }
    return t;
}

Totals remaining(const Totals &in, const Totals &out)
{
    return {in.count - out.count, in.gross - out.gross, in.net - out.net};
}
} // namespace ColdStorageReport
