/*
 * Deletes the current row of a receipt or payment list after a yes/no question, taking the path
 * that the row's kind, KhCh link and transfer page call for. deleteCurrent first reads the row
 * again. It then sends a transfer leg to Transfers::removePair, refuses locked rows, and runs
 * every other change through inTransaction. inTransaction cancels a pending edit, runs the
 * statements under a TxGuard, and reads the list again whatever the outcome.
 */
#include "cashlistdeletes.h"

#include "cashdesktext.h"
#include "chequespending.h"
#include "prompter.h"
#include "rowset.h"
#include "sqlexec.h"
#include "transfers.h"
#include "vocabulary.h"
#include "workingdates.h"

namespace CashListDeletes
{
namespace
{
namespace T = Vocab::TypePar;

bool ask(Prompter &prompter, const QString &question)
{
    return prompter.askYesNo(question, Prompter::defaultTitle(), Prompter::No,
                             Prompter::Icon::Critical);
}

bool deleteRow(SqlExec &sql, qint64 autoId)
{
    return sql.run(QStringLiteral("Delete From ParDar Where Auto = ?"), {autoId});
}

// The change, in one transaction; the list is read again whatever the outcome.
template <typename Change> bool inTransaction(RowSet &rows, Change change)
{
    if (rows.isEditing())
        rows.cancel();
    QSqlDatabase db = rows.database();
    bool done = false;
    {
        TxGuard tx(db);
        SqlExec sql(db);
        // The change runs only inside an active transaction, and commit is tried only when every
        // statement of the change succeeded.
        done = tx.isActive() && change(sql) && tx.commit();
    }
    rows.requery();
    return done;
}
} // namespace

bool deleteCurrent(RowSet &rows, CashLists::Side side, const QString &from, const QString &to,
                   Prompter &prompter)
{
    if (rows.currentIndex() < 0)
        return false;
    rows.requery(); // another desk may have changed the row; the row set finds it again by key
    // The requery can lose the row if another desk deleted it meanwhile; then nothing is asked or
    // done.
    if (rows.currentIndex() < 0)
        return false;
    const qint64 self = rows.key().toLongLong();
    const QString kind = rows.text(QStringLiteral("TypePar")).trimmed();
    const qint64 link = rows.integer(QStringLiteral("KhCh"));
    // A transfer goes whole: one leg alone would move money that never moved.
    if (Transfers::isLeg(rows.integer(QStringLiteral("IdPage")))) {
        if (!ask(prompter, CashDeskText::DeleteQuestion))
            return false;
        const bool done = Transfers::removePair(rows.database(), self);
        rows.requery();
        return done;
    }
    // Legs were handled above, and isTransferRow would also match them, so that order keeps a leg
    // from being refused here as locked.
    if (CashLists::isTransferRow(rows) ||
        (side == CashLists::Side::Receipts && kind == T::ScaleCash)) {
        prompter.warn(CashDeskText::RowLocked);
        return false;
    }

    if (side == CashLists::Side::Payments) {
        // Here KhCh holds the passed-on cheque's Auto negated, so a KhCh of -42 releases cheque 42
        // back to the box with this row. A KhCh of zero or above falls through to the plain delete
        // at the end.
        if (kind == T::ChequeSpent && link < 0) {
            if (!ask(prompter, CashDeskText::DeleteQuestion))
                return false;
            if (!inTransaction(rows, [&](SqlExec &sql) {
                    return deleteRow(sql, self) && ChequeSpending::release(rows.database(), -link);
                }))
                return false;
            prompter.inform(CashDeskText::SpendingDeleted);
            return true;
        }
    } else if (kind == T::ChequeReceipt) {
        // A received cheque collected in the range and not passed on is not deleted. It is set
        // back to uncollected, with an empty DateVosol and Pass not cleared.
        if (link <= 0 && CashLists::isCollectedInRange(rows, rows.currentIndex(), from, to)) {
            if (!ask(prompter, CashDeskText::ReturnChequeQuestion))
                return false;
            return inTransaction(rows, [&](SqlExec &sql) {
                return sql.run(QStringLiteral("Update ParDar Set DateVosol = ?, Pass = ?, ch = 1 "
                                              "Where Auto = ?"),
                               {kEmptyDate, Vocab::Pass::NotCleared, self});
            });
        }
        // A KhCh above zero is the Auto of the payment that passed this cheque on; the payment row
        // and this row go together or not at all.
        if (link > 0) {
            if (!ask(prompter, CashDeskText::DeleteSpentChequeQuestion))
                return false;
            if (!inTransaction(rows, [&](SqlExec &sql) {
                    return deleteRow(sql, link) && deleteRow(sql, self);
                }))
                return false;
            prompter.inform(CashDeskText::BothDeleted);
            return true;
        }
        if (rows.text(QStringLiteral("Pass")).trimmed() == Vocab::Pass::Returned) {
            if (!ask(prompter, CashDeskText::DeleteReturnedChequeQuestion))
                return false;
            // The counter-row is the T::ReturnedCheque row of the same person, cheque number and
            // cheque date whose Bed equals this row's Bes. The query deletes only the lowest Auto
            // among the matches.
            const QVariantList counter = {T::ReturnedCheque, rows.value(QStringLiteral("NoPerson")),
                                          rows.value(QStringLiteral("CheckNo")),
                                          rows.value(QStringLiteral("DateCheck")),
                                          rows.money(QStringLiteral("Bes")).toVariant()};
            if (!inTransaction(rows, [&](SqlExec &sql) {
                    return sql.run(QStringLiteral(
                                       "Delete From ParDar Where Auto = (Select Min(Auto) From "
                                       "ParDar Where TypePar = ? And NoPerson = ? And CheckNo = ? "
                                       "And DateCheck = ? And Bed = ?)"),
                                   counter) &&
                           deleteRow(sql, self);
                }))
                return false;
            prompter.inform(CashDeskText::Deleted);
            return true;
        }
    }

    if (!ask(prompter, CashDeskText::DeleteQuestion))
        return false;
    if (!inTransaction(rows, [&](SqlExec &sql) { return deleteRow(sql, self); }))
        return false;
    prompter.inform(CashDeskText::Deleted);
    return true;
}

} // namespace CashListDeletes
