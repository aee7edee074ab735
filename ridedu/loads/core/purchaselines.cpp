/*
 * Writes the scale's purchase lines straight to `Kharid` with bound values, outside any row set.
 * First they pass the same seller, date and amount rules the window applies. insert and update
 * bind the thirteen columns through valuesOf, so the column list, valuesOf and the set list in
 * update must keep one order.
 */
#include "purchaselines.h"

#include "money.h"
#include "sqlexec.h"
#include "workingdates.h"

namespace
{
// Must list the columns in the order valuesOf returns them.
const QString kColumns = QStringLiteral(
    "IdKamiun, DateR, NoBazar, NameKharidar, CodeKala, TypeKala, Amount, WeighK, WeighZ, Fi, "
    "Cost, Takhfif, Comment");

QVariantList valuesOf(const PurchaseLines::Line &l)
{
    return {l.idKamiun, l.dateR,  l.noBazar, l.nameKharidar, l.codeKala, l.typeKala, l.amount,
            l.weighK,   l.weighZ, l.fi,      l.cost,         l.takhfif,  l.comment};
}
} // namespace

namespace PurchaseLines
{
bool applySaveRules(Line &line, const QString &loadDate)
{
    // Only a blank seller is refused; a negative one passes here, unlike the window's post.
    if (line.noBazar.isNull() || line.noBazar.toString().trimmed().isEmpty())
        return false;
    if (line.dateR.isNull() || isEmptyDate(line.dateR.toString()))
        line.dateR = loadDate;
    if (!line.cost.isNull())
        line.cost = Money::fromVariant(line.cost).roundedHalfEven().toVariant();
    return true;
}

QVariant insert(const QSqlDatabase &db, const Line &line)
{
    SqlExec sql(db);
    // Returns null when the insert fails.
    if (!sql.run(QStringLiteral("insert into Kharid (") + kColumns +
                     QStringLiteral(") values (?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                 valuesOf(line)))
        return QVariant();
    return sql.lastInsertId();
}

bool update(const QSqlDatabase &db, const QVariant &autoKey, const Line &line)
{
    QVariantList values = valuesOf(line);
    // The key goes last, for the where clause after the thirteen set values.
    values << autoKey;
    return SqlExec(db).run(
        QStringLiteral("update Kharid set IdKamiun = ?, DateR = ?, NoBazar = ?, "
                       "NameKharidar = ?, CodeKala = ?, TypeKala = ?, Amount = ?, WeighK = ?, "
                       "WeighZ = ?, Fi = ?, Cost = ?, Takhfif = ?, Comment = ? where Auto = ?"),
        values);
}

bool remove(const QSqlDatabase &db, const QVariant &autoKey)
{
    return SqlExec(db).run(QStringLiteral("delete from Kharid where Auto = ?"), {autoKey});
}

bool exists(const QSqlDatabase &db, const QVariant &autoKey)
{
    bool ok = false;
    // A key that is not integer text, e.g. "abc" or blank, gives false without a query.
    const int key = autoKey.toString().trimmed().toInt(&ok);
    return ok &&
           SqlExec(db)
                   .scalar(QStringLiteral("select count(*) from Kharid where Auto = ?"), {key}, 0)
                   .toInt() > 0;
}
} // namespace PurchaseLines
