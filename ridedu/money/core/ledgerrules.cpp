/*
 * Attaches the ledger's save rules to the ledger row set by registering callbacks for edit, post,
 * commit, abandon, new record and after-post. beforeEdit keeps the dates as they were when editing
 * began, so beforePost can tell whether the settlement date should follow a changed document date.
 * m_spending carries a chosen received cheque from beforePost, which opens its transaction last,
 * to the commit callback, which links it under the new row's key, or to the abandon callback,
 * which drops it. deleteCurrent works on the same row set and uses the sign of KhCh to decide
 * whether a partner row is deleted or a spent cheque is released.
 */
#include "ledgerrules.h"

#include "cashdesktext.h"
#include "chequespending.h"
#include "ledgertext.h"
#include "prompter.h"
#include "rowset.h"
#include "sqlexec.h"
#include "vocabulary.h"
#include "workingdates.h"

namespace {
const char *const kObjectName = "LedgerRules";
const QString kDatec = QStringLiteral("Datec");
const QString kDateT = QStringLiteral("DateT");
const QString kKhCh = QStringLiteral("KhCh");

// Empty, or the untouched "  /  /  " of a date box.
bool isBlankDate(const QVariant &v)
{
    return v.isNull() || v.toString().isEmpty() || v.toString() == kEmptyDate;
}
} // namespace

// The row set is the QObject parent, so these rules live and die with it, and the object name lets
// of() find them again.
LedgerRules::LedgerRules(RowSet *parDar, Prompter &prompter)
    : QObject(parDar), m_rows(parDar), m_prompter(prompter)
{
    setObjectName(QString::fromLatin1(kObjectName));
    // The post hook returns beforePost's verdict, so a false result stops the row from being
    // written.
    parDar->addBeforeEdit([this](RowSet &rows) { return beforeEdit(rows); });
    parDar->addBeforePost([this](RowSet &rows) { return beforePost(rows); });
    // The commit hook gets the written row's key, and finish() returns true at once when no
    // spending transaction is open.
    parDar->addCommit(
        [this](RowSet &rows) { return m_spending.finish(rows.database(), rows.key().toLongLong()); });
    // abandon() drops only the open transaction, so the chosen cheque stays chosen and a corrected
    // row can be posted again with it.
    parDar->addAbandon([this](RowSet &) { m_spending.abandon(); });
    parDar->addOnNewRecord([this](RowSet &) { m_spending.clear(); });
    // Other workstations' rows come in with every post; the row set keeps the posted row.
    parDar->addAfterPost([](RowSet &rows) { rows.requery(); });
}

// Returns the rules already attached to this row set, if any, so repeated calls never register the
// callbacks twice.
LedgerRules *LedgerRules::install(RowSet *parDar, Prompter &prompter)
{
    if (LedgerRules *existing = of(parDar))
        return existing;
    return new LedgerRules(parDar, prompter);
}

// A null row set gives nullptr, and only a direct child with this object name counts.
LedgerRules *LedgerRules::of(const RowSet *parDar)
{
    return parDar ? parDar->findChild<LedgerRules *>(QString::fromLatin1(kObjectName),
                                                    Qt::FindDirectChildrenOnly)
                  : nullptr;
}

QString LedgerRules::missingPersonMessage() { return QStringLiteral("!لطفا كد شخص را وارد كنيد"); }
QString LedgerRules::badDateMessage() { return QStringLiteral("!تاريخ به صورت نامعتبر وارد شده"); }
QString LedgerRules::badChequeDateMessage()
{
    return QStringLiteral("!تاريخ چك به صورت نامعتبر وارد شده");
}
QString LedgerRules::badCollectionDateMessage()
{
    return QStringLiteral("!تاريخ وصول چك به صورت نامعتبر وارد شده");
}
QString LedgerRules::badSettlementDateMessage()
{
    return QStringLiteral("!تاريخ تسويه به صورت نامعتبر وارد شده");
}
QString LedgerRules::deleteSpentChequeQuestion()
{
    return QStringLiteral("اين چك خرج شده آيا مايليد هر دو سند حذف شود؟");
}
QString LedgerRules::deleteQuestion() { return QStringLiteral("!آيا براي حذف اطمينان كامل داريد"); }
QString LedgerRules::bothDeletedMessage() { return QStringLiteral(".هر دو سند حذف شد"); }
QString LedgerRules::spendingDeletedMessage() { return QStringLiteral("!رديف مورد نظر حذف گرديد"); }
QString LedgerRules::deletedMessage() { return QStringLiteral(".رديف مورد نظر حذف شد"); }

bool LedgerRules::beforeEdit(RowSet &rows)
{
    // These values are snapshots from the start of an edit, and beforePost compares against them.
    m_editDatec = rows.text(kDatec);
    m_editDateT = rows.text(kDateT);
    return true;
}

void LedgerRules::refuse(const QString &message)
{
    m_prompter.show({Prompter::Icon::Warning, Prompter::defaultTitle(), message, Prompter::Ok,
                     Prompter::Ok});
}

bool LedgerRules::dateAccepted(const QString &date)
{
    // The prompter is handed to CheckDate, and the date counts as accepted only when CheckDate
    // returns 4.
    return CheckDate(date, m_prompter) == 4;
}

// The checks run in a fixed order and stop at the first failure, which shows its message and
// returns false so the post is refused: person, amounts, spending cheque, settlement-date filling,
// the dates, and the cheque lock last.
bool LedgerRules::beforePost(RowSet &rows)
{
    const QVariant person = rows.value(QStringLiteral("NoPerson"));
    if (person.isNull() || person.toString().trimmed().isEmpty()) {
        refuse(missingPersonMessage());
        return false;
    }
    for (const QString &amount : {QStringLiteral("Bes"), QStringLiteral("Bed")}) {
        if (rows.money(amount).isOverflow()) {
            refuse(LedgerText::AmountTooLarge);
            return false;
        }
    }
    // A spending row is a ChequeSpent row whose KhCh is still 0, which means it is not yet linked.
    // An already linked row is edited without choosing a cheque again.
    const bool spending = rows.text(QStringLiteral("TypePar")).trimmed()
                              == Vocab::TypePar::ChequeSpent
                          && rows.integer(kKhCh) == 0;
    if (spending && m_spending.cheque() <= 0) {
        refuse(LedgerText::ChequeSpentNeedsCheque);
        return false;
    }
    const QString datec = rows.text(kDatec);
    // The settlement date moves with the date only where the clerk never set it apart.
    if (rows.state() == RowSet::State::Edit && datec != m_editDatec && m_editDateT == m_editDatec)
        rows.setValue(kDateT, datec);
    // A blank settlement date takes Datec, and this happens before the date checks so it is
    // validated along with the rest.
    if (isBlankDate(rows.value(kDateT)))
        rows.setValue(kDateT, datec);
    if (!dateAccepted(datec)) {
        refuse(badDateMessage());
        return false;
    }
    const QVariant dateCheck = rows.value(QStringLiteral("DateCheck"));
    if (!isBlankDate(dateCheck) && !dateAccepted(dateCheck.toString())) {
        refuse(badChequeDateMessage());
        return false;
    }
    // Received cheques and linked rows carry markers such as "00/00/00" in DateVosol.
    const QVariant dateVosol = rows.value(QStringLiteral("DateVosol"));
    // The collection date is checked only on rows that are not cheque receipts, that have KhCh 0
    // and that have a non-blank DateVosol.
    if (rows.text(QStringLiteral("TypePar")) != Vocab::TypePar::ChequeReceipt
        && rows.integer(kKhCh) == 0 && !isBlankDate(dateVosol)
        && !dateAccepted(dateVosol.toString())) {
        refuse(badCollectionDateMessage());
        return false;
    }
    if (!dateAccepted(rows.text(kDateT))) {
        refuse(badSettlementDateMessage());
        return false;
    }
    // Last, so the writer lock is taken only for a row that will be written.
    if (spending && !m_spending.begin(rows.database())) {
        // clear() also forgets the chosen cheque, so the clerk must choose again from the box.
        m_spending.clear();
        refuse(CashDeskText::ChequeTaken);
        return false;
    }
    return true;
}

bool LedgerRules::ask(const QString &question)
{
    return m_prompter.askYesNo(question, Prompter::defaultTitle(), Prompter::No,
                               Prompter::Icon::Critical);
}

// KhCh decides what goes with the row. Above 0, the row with that Auto is deleted too. Below 0,
// the cheque numbered -KhCh is released. At 0, only this row is removed.
bool LedgerRules::deleteCurrent()
{
    RowSet &rows = *m_rows;
    if (rows.currentIndex() < 0)
        return false;
    const int link = rows.integer(kKhCh);
    const QString question = link > 0 ? deleteSpentChequeQuestion() : deleteQuestion();
    if (!ask(question))
        return false;
    // An open edit is cancelled first, so remove() acts on the stored row and not on unsaved
    // changes.
    if (rows.isEditing())
        rows.cancel();
    // The row and its partner stand or fall together.
    const bool done = [&] {
        QSqlDatabase db = rows.database();
        // All deletions share one transaction, and commit is reached only when every earlier step
        // has succeeded.
        TxGuard tx(db);
        SqlExec sql(db);
        if (link > 0 && !sql.run(QStringLiteral("Delete From ParDar Where Auto = ?"), {link}))
            return false;
        if (link < 0 && !ChequeSpending::release(db, -link))
            return false;
        return rows.remove() && tx.commit();
    }();
    // The requery runs whether or not the delete succeeded, so the view shows what the database
    // now holds.
    rows.requery();
    if (!done)
        return false;
    m_prompter.inform(link > 0 ? bothDeletedMessage()
                      : link < 0 ? spendingDeletedMessage()
                                 : deletedMessage());
    return true;
}
