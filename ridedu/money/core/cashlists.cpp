/*
 * Builds the filter that decides which ParDar rows the receipt and payment lists show. It also
 * answers whether the current row is a transfer, a collected cheque, locked or bound. where
 * returns the SQL text with its values in placeholder order, and prepare and total both use that
 * same filter.
 */
#include "cashlists.h"

#include "rowset.h"
#include "sqlexec.h"
#include "transfers.h"
#include "vocabulary.h"

namespace CashLists
{
namespace
{
namespace T = Vocab::TypePar;

// The values in params follow the placeholders of text, in order.
struct Where {
    QString text;
    QVariantList params;
};

Where where(Side side, const QString &from, const QString &to)
{
    Where w;
    // Bed = 0 / Bes = 0 as written: scale cash is stored with Bed null and stays out.
    const QString dated = QStringLiteral("(%1 = 0 And Datec >= ? And Datec <= ? %2"
                                         "And ((NoPerson = ? And HesabNo = ?) Or NoPerson <> ?) "
                                         "And TypePar <> ? And TypePar <> ?)");
    // Receipts add a cash-buyer exclusion to the dated part. They also add a second branch for
    // received cheques collected into the cash box in the range, whatever their own date.
    if (side == Side::Receipts) {
        w.text = dated.arg(QStringLiteral("Bed"), QStringLiteral("And NoPerson <> ? ")) +
                 QStringLiteral(" Or (TypePar = ? And Pass = ? And DateVosol <> ? "
                                "And DateVosol >= ? And DateVosol <= ? And HesabNo = ?)");
        // CashBuyer comes third because its placeholder sits right after the two dates. The shared
        // values follow, then the collected-cheque values: 8 + 6 in all for receipts and 7 for
        // payments.
        w.params = {from, to, Vocab::Code::CashBuyer};
    } else {
        w.text = dated.arg(QStringLiteral("Bes"), QString());
        w.params = {from, to};
    }
    w.params << Vocab::Code::TransferPerson << Vocab::Code::CashBoxAccount
             << Vocab::Code::TransferPerson << T::PersonOpening << T::AccountOpening;
    if (side == Side::Receipts)
        w.params << T::ChequeReceipt << Vocab::Pass::Cleared << Vocab::Dates::SpentCheque << from
                 << to << Vocab::Code::CashBoxAccount;
    return w;
}

} // namespace

// A row counts as a transfer if it is a leg of a paired transfer, or a row of
// Vocab::Code::TransferPerson under one of the two fixed names.
bool isTransferRow(const RowSet &rows)
{
    if (Transfers::isLeg(rows.integer(QStringLiteral("IdPage"))))
        return true;
    const QString name = rows.text(QStringLiteral("NamePerson")).trimmed();
    return rows.integer(QStringLiteral("NoPerson")) == Vocab::Code::TransferPerson &&
           (name == QStringLiteral("هزينه و انتقال") || name == QStringLiteral("واريز و برداشت"));
}

void prepare(RowSet &rows, Side side, const QString &from, const QString &to)
{
    const Where w = where(side, from, to);
    rows.setSelect(QStringLiteral("Select * From ParDar Where ") + w.text +
                       QStringLiteral(" Order By Datec, Auto"),
                   w.params);
}

Money total(const QSqlDatabase &db, Side side, const QString &from, const QString &to)
{
    const Where w = where(side, from, to);
    const QString amount = side == Side::Receipts ? QStringLiteral("Bes") : QStringLiteral("Bed");
    // The double coalesce gives zero for an empty range and counts a null amount as zero. A row
    // matched by both OR branches is still summed once.
    return Money::fromVariant(
        SqlExec(db).scalar(QStringLiteral("Select coalesce(Sum(coalesce(%1, 0)), 0) From ParDar "
                                          "Where ")
                                   .arg(amount) +
                               w.text,
                           w.params, 0));
}

bool isCollectedInRange(const RowSet &rows, int row, const QString &from, const QString &to)
{
    // Dates are compared as strings, as in the SQL filter; the spent-cheque marker in DateVosol
    // never counts as a collection.
    const QString vosol = rows.valueAt(row, QStringLiteral("DateVosol")).toString().trimmed();
    return rows.valueAt(row, QStringLiteral("TypePar")).toString().trimmed() == T::ChequeReceipt &&
           rows.valueAt(row, QStringLiteral("Pass")).toString().trimmed() == Vocab::Pass::Cleared &&
           vosol != Vocab::Dates::SpentCheque && vosol >= from && vosol <= to;
}

bool isLocked(const RowSet &rows, Side side, const QString &from, const QString &to)
{
    if (isTransferRow(rows))
        return true;
    const QString kind = rows.text(QStringLiteral("TypePar")).trimmed();
    if (side == Side::Payments)
        return kind == T::ChequeSpent;
    // Receipts lock scale cash and, when there is a current row, a cheque collected in the range
    // into the cash box account.
    return kind == T::ScaleCash ||
           (rows.currentIndex() >= 0 && isCollectedInRange(rows, rows.currentIndex(), from, to) &&
            rows.integer(QStringLiteral("HesabNo")) == Vocab::Code::CashBoxAccount);
}

bool isBoundCheque(const RowSet &rows)
{
    // A KhCh above zero means the cheque was passed on; a returned cheque is bound too.
    return rows.text(QStringLiteral("TypePar")).trimmed() == T::ChequeReceipt &&
           (rows.integer(QStringLiteral("KhCh")) > 0 ||
            rows.text(QStringLiteral("Pass")).trimmed() == Vocab::Pass::Returned);
}

} // namespace CashLists
