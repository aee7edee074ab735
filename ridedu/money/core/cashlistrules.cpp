/*
 * Hangs the store checks of a receipt or payment list on that list's row set, through hooks the
 * constructor registers for edit start, store, commit, abandon and new row. beforeEdit remembers
 * the dates as they were. beforePost fills defaults and refuses a bad row with a warning. A
 * payment passing on a received cheque is begun through m_spending at the end of beforePost,
 * finished with the stored row's key in commit, or abandoned.
 */
#include "cashlistrules.h"

#include "cashdesktext.h"
#include "cashentrycells.h"
#include "chequespending.h"
#include "prompter.h"
#include "rowset.h"
#include "sqlexec.h"
#include "vocabulary.h"
#include "workingdates.h"

namespace
{
namespace T = Vocab::TypePar;
const QString kDatec = QStringLiteral("Datec");
const QString kDateT = QStringLiteral("DateT");
const QString kDateCheck = QStringLiteral("DateCheck");
const QString kTypePar = QStringLiteral("TypePar");
const QString kHesabNo = QStringLiteral("HesabNo");

bool isBlank(const QVariant &v)
{
    // A null value, only spaces, or the empty-date marker all count as no value.
    return v.isNull() || v.toString().trimmed().isEmpty() || v.toString() == kEmptyDate;
}
} // namespace

// The row set is the QObject parent, so this object is deleted along with it.
CashListRules::CashListRules(RowSet *rows, CashLists::Side side, Prompter &prompter,
                             std::function<QString()> workingDate)
    : QObject(rows), m_rows(rows), m_side(side), m_prompter(prompter),
      m_workingDate(std::move(workingDate))
{
    rows->addBeforeEdit([this](RowSet &r) { return beforeEdit(r); });
    rows->addBeforePost([this](RowSet &r) { return beforePost(r); });
    rows->addCommit([this](RowSet &r) { return commit(r); });
    rows->addAbandon([this](RowSet &) { m_spending.abandon(); });
    // A new row forgets the chosen cheque and the dates saved at edit start, so no comparison uses
    // a previous row's values.
    rows->addOnNewRecord([this](RowSet &) {
        m_spending.clear();
        m_editDatec.clear();
        m_editDateT.clear();
    });
}

bool CashListRules::isEmptyRow(const RowSet &rows)
{
    return rows.value(QStringLiteral("NoPerson")).toString().trimmed().isEmpty();
}

bool CashListRules::beforeEdit(RowSet &rows)
{
    m_editDatec = rows.text(kDatec);
    m_editDateT = rows.text(kDateT);
    return true;
}

bool CashListRules::refuse(const QString &message)
{
    m_prompter.warn(message);
    return false;
}

bool CashListRules::beforePost(RowSet &rows)
{
    const bool receipts = m_side == CashLists::Side::Receipts;
    if (isBlank(rows.value(kDatec)))
        rows.setValue(kDatec, m_workingDate());
    // For example, an edit starts with Datec and DateT both A; changing Datec to B moves DateT to
    // B as well. Had DateT been C at the start, it stays C.
    const QString datec = rows.text(kDatec);
    // The settlement date moves with the date only where the clerk never set it apart.
    if (rows.state() == RowSet::State::Edit && datec != m_editDatec && m_editDateT == m_editDatec)
        rows.setValue(kDateT, datec);
    if (isBlank(rows.value(kDateT)))
        rows.setValue(kDateT, datec);
    // Any CheckDate result other than 4 stops the store; the cheque date is tested only when one
    // is given.
    if (CheckDate(datec, m_prompter) != 4)
        return false;
    const QVariant dateCheck = rows.value(kDateCheck);
    if (!isBlank(dateCheck) && CheckDate(dateCheck.toString(), m_prompter) != 4)
        return false;
    if (CheckDate(rows.text(kDateT), m_prompter) != 4)
        return false;

    const QString amountField = receipts ? QStringLiteral("Bes") : QStringLiteral("Bed");
    // The side's own amount must be nonzero, and the other side's amount is then forced to 0 so
    // the list filter finds the row.
    if (rows.money(amountField).isZero())
        return refuse(CashDeskText::EnterAmount);
    // The lists show receipts by Bed = 0 and payments by Bes = 0.
    rows.setValue(receipts ? QStringLiteral("Bed") : QStringLiteral("Bes"), 0);

    const QString kind = rows.text(kTypePar).trimmed();
    const auto grid =
        receipts ? CashEntryCells::Grid::ReceiptList : CashEntryCells::Grid::PaymentList;
    // A kind the grid cannot store is cleared, so it must be chosen again before the next try.
    if (!CashEntryCells::storableKinds(grid).contains(kind)) {
        rows.setValue(kTypePar, QVariant());
        return refuse(receipts ? CashDeskText::InvalidReceiptKind
                               : CashDeskText::InvalidPaymentKind);
    }
    // Only a new payment of the spent-cheque kind passes a cheque on. It needs a chosen cheque
    // that is still free; otherwise both the kind and the choice are cleared.
    const bool spending = !receipts && kind == T::ChequeSpent && rows.state() == RowSet::State::Insert;
    if (spending
        && (spentCheque() <= 0 || !ChequeSpending::isFree(rows.database(), spentCheque()))) {
        rows.setValue(kTypePar, QVariant());
        m_spending.clear();
        return refuse(CashDeskText::ChequeTaken);
    }
    if (isBlank(rows.value(kHesabNo)))
        rows.setValue(kHesabNo, Vocab::Code::CashBoxAccount);

    const int person = rows.integer(QStringLiteral("NoPerson"));
    if (person == Vocab::Code::CashBuyer)
        return refuse(CashDeskText::CashBuyerRefused);
    // Every receipt, and every payment except one to Vocab::Code::LoadFreightPerson, must carry
    // exactly the stored name of its person code. An unknown code gives an empty name and is
    // refused.
    if (receipts || person != Vocab::Code::LoadFreightPerson) {
        const QString name =
            SqlExec(rows.database())
                .scalar(QStringLiteral("Select NameFamily From Person Where NoPerson = ?"),
                        {person})
                .toString()
                .trimmed();
        if (name.isEmpty() || name != rows.text(QStringLiteral("NamePerson")).trimmed())
            return refuse(CashDeskText::NameMismatch);
    }
    if (receipts && kind == T::ChequeReceipt && isBlank(dateCheck))
        return refuse(CashDeskText::EnterChequeDate);
    if (!receipts && kind == T::ChequePayment && isBlank(dateCheck))
        rows.setValue(kDateCheck, m_workingDate());
    // The empty-date marker is stored as null.
    if (rows.text(kDateCheck) == kEmptyDate)
        rows.setValue(kDateCheck, QVariant());
    if (!receipts && kind == T::ChequePayment
        && rows.integer(kHesabNo) == Vocab::Code::CashBoxAccount)
        return refuse(CashDeskText::ChequeFromCashBox);

    // The cheque is checked again and linked under the writer lock, with the row.
    if (spending && !m_spending.begin(rows.database())) {
        // begin comes after every other check has passed, so no refusal above can leave a spending
        // begun. When begin fails, the row is refused just as for a taken cheque.
        rows.setValue(kTypePar, QVariant());
        return refuse(CashDeskText::ChequeTaken);
    }
    return true;
}

bool CashListRules::commit(RowSet &rows)
{
    // Runs for every stored row and hands its key to m_spending.finish; the commit depends on that
    // result.
    return m_spending.finish(rows.database(), rows.key().toLongLong());
}
