/*
 * Reads one waybill row by its id and, when the row has a count or weights, sums every Mizan line
 * of that load to work out what is left, rounded to whole numbers. A non-numeric or zero id, or an
 * id with no row, returns a default SaleLoad with exists false.
 */
#include "saleload.h"

#include "money.h"
#include "sqlexec.h"
#include "waybillrules.h"

SaleLoad SaleLoad::read(const QSqlDatabase &db, const QVariant &idKamiun)
{
    SaleLoad load;
    bool isNumber = false;
    // The id may come as text with spaces. Trimming before parsing makes " 7 " and 7 the same id,
    // while "" or "abc" leave isNumber false.
    const qint64 id = idKamiun.toString().trimmed().toLongLong(&isNumber);
    if (!isNumber || id == 0)
        return load;
    SqlExec sql(db);
    QSqlQuery q = sql.select(QStringLiteral("select TypeKAla, Tedad, WeighC, WeighM, WZ, SumForosh "
                                            "from Barnameh where IdKamiun = ?"),
                             {id});
    if (!q.next())
        return load;
    load.exists = true;
    load.idKamiun = id;
    load.typeKala = q.value(0).toString().trimmed();
    load.tedad = q.value(1).toDouble();
    load.weighC = q.value(2).toDouble();
    load.weighM = q.value(3).toDouble();
    load.wz = q.value(4).toDouble();
    // settled is true only when SumForosh reads as a non-zero Money, so a null or zero sum reads
    // as unsettled.
    load.settled = !Money::fromVariant(q.value(5)).isZero();
    // A load with no count and no weights has nothing to subtract from, so the three remaining
    // fields stay null.
    if (load.tedad == 0 && load.weighC == 0 && load.weighM == 0)
        return load;
    QSqlQuery s =
        sql.select(QStringLiteral("select coalesce(sum(coalesce(WeighZ,0)),0), "
                                  "coalesce(sum(coalesce(WeighK,0)),0), coalesce(sum(Amount),0) "
                                  "from Mizan where IdKamiun = ?"),
                   {id});
    // If the sum query gives no row, the sums keep the values LineSums is constructed with.
    WaybillRules::LineSums sums;
    if (s.next()) {
        sums.z = s.value(0).toDouble();
        sums.k = s.value(1).toDouble();
        sums.t = s.value(2).toDouble();
    }
    const WaybillRules::Remaining left =
        WaybillRules::remaining(sums, load.tedad, load.weighC, load.weighM);
    // A null remaining figure stays null. Any other figure goes through
    // WaybillRules::roundHalfEven and then qRound64, so the QVariant holds a whole number.
    auto whole = [](const QVariant &v) {
        return v.isNull() ? QVariant()
                          : QVariant(qRound64(WaybillRules::roundHalfEven(v.toDouble())));
    };
    load.remainingCount = whole(left.pieces);
    load.remainingGross = whole(left.gross);
    load.remainingNet = whole(left.net);
    return load;
}
