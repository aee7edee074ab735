/*
 * Carries out the link between a received cheque and the payment row that spends it. isFree is the
 * shared guard: link calls it, and LedgerPage calls it again for each row before inserting.
 * release clears only the cheque's side, and paymentFields supplies the values a new payment row
 * copies.
 */
#include "chequespending.h"

#include "sqlexec.h"
#include "vocabulary.h"
#include "workingdates.h"

#include <QSqlQuery>

namespace ChequeSpending
{

// Counts exactly one row: a received cheque whose Pass is null or not cleared, with KhCh null or
// 0, whose DateVosol is not the spent marker (null counts as ''), and which sits in the cash box
// account.
bool isFree(const QSqlDatabase &db, qint64 cheque)
{
    return SqlExec(db)
               .scalar(QStringLiteral(
                           "Select Count(*) From ParDar Where Auto = ? And TypePar = ? "
                           "And coalesce(Pass, ?) = ? And coalesce(KhCh, 0) = 0 "
                           "And coalesce(DateVosol, '') <> ? And HesabNo = ?"),
                       {cheque, Vocab::TypePar::ChequeReceipt, Vocab::Pass::NotCleared,
                        Vocab::Pass::NotCleared, Vocab::Dates::SpentCheque,
                        Vocab::Code::CashBoxAccount},
                       0)
               .toInt()
           == 1;
}

bool link(const QSqlDatabase &db, qint64 cheque, qint64 payment)
{
    // Ids of zero or below are refused before any query runs.
    if (cheque <= 0 || payment <= 0 || !isFree(db, cheque))
        return false;
    SqlExec sql(db);
    // The cheque side is written first, and && skips the payment side if it fails; no transaction
    // is opened here. For cheque 42 and payment 90: the cheque gets KhCh 90, and the payment gets
    // KhCh -42 and DateVosol "42".
    return sql.run(QStringLiteral("Update ParDar Set DateVosol = ?, KhCh = ? Where Auto = ?"),
                   {Vocab::Dates::SpentCheque, payment, cheque})
           && sql.run(QStringLiteral(
                          "Update ParDar Set KhCh = ?, DateVosol = ?, HesabNo = ? Where Auto = ?"),
                      {-cheque, QString::number(cheque), Vocab::Code::CashBoxAccount, payment});
}

bool release(const QSqlDatabase &db, qint64 cheque)
{
    // Only the cheque row changes; the payment row and the cheque's state are not checked.
    return SqlExec(db).run(
        QStringLiteral("Update ParDar Set KhCh = 0, DateVosol = ? Where Auto = ?"),
        {kEmptyDate, cheque});
}

QVariantMap paymentFields(const QSqlDatabase &db, qint64 cheque)
{
    QSqlQuery q = SqlExec(db).select(
        QStringLiteral("Select DateCheck, CheckNo, Bes, TypeBank, NameBank, HesabNo "
                       "From ParDar Where Auto = ?"),
        {cheque});
    if (!q.next())
        return {};
    // The cheque's Bes becomes the payment's Bed; a cheque that is not found gives an empty map.
    return {{QStringLiteral("DateCheck"), q.value(0)},
            {QStringLiteral("CheckNo"), q.value(1)},
            {QStringLiteral("Bed"), q.value(2)},
            {QStringLiteral("TypeBank"), q.value(3)},
            {QStringLiteral("NameBank"), q.value(4)},
            {QStringLiteral("HesabNo"), q.value(5)},
            {QStringLiteral("DateVosol"), QString::number(cheque)}};
}

} // namespace ChequeSpending
