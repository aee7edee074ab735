/*
 * Hooks the save rules of the Hesab row set into its before-post, commit, abandon, new-record and
 * before-edit callbacks. beforePost checks the opening amounts, opens or joins a transaction, and
 * writes the ledger opening row at once for an existing account. completeWrite writes that row for
 * a new account, after the insert has given it its code, and then commits. The hooks share m_ownTx
 * and m_newAccount, and an abandon or a stale open transaction rolls back only a transaction these
 * rules began.
 */
#include "accountrules.h"

#include "prompter.h"
#include "rowset.h"
#include "sqlexec.h"
#include "vocabulary.h"
#include "workingdates.h"

#include <QSqlQuery>

namespace
{
// of() finds the instance among the row set's children by this name, which keeps install to one
// instance per row set.
const char *const kObjectName = "AccountRules";
const QString kOpeningComment = QStringLiteral("حساب اول دوره");
} // namespace

// Parented to the row set, so the rules are deleted with it.
AccountRules::AccountRules(RowSet *hesab, Prompter &prompter, std::function<QString()> workingDate)
    : QObject(hesab), m_rows(hesab), m_prompter(prompter), m_workingDate(std::move(workingDate)),
      m_db(hesab->database())
{
    setObjectName(QString::fromLatin1(kObjectName));
    hesab->addBeforePost([this](RowSet &rows) { return beforePost(rows); });
    hesab->addCommit([this](RowSet &rows) { return completeWrite(rows); });
    // An abandoned edit clears the pending insert and rolls back only a transaction the rules
    // began.
    hesab->addAbandon([this](RowSet &) {
        m_newAccount = false;
        rollbackTransaction();
    });
    hesab->addOnNewRecord([this](RowSet &rows) { onNewRecord(rows); });
    // Returns true, so the edit always proceeds.
    hesab->addBeforeEdit([this](RowSet &) {
        dropStaleTransaction();
        return true;
    });
    // A post that failed in the database leaves the rules' transaction open; when the edit is
    // then abandoned, nothing of it may stay pending on the shared connection.
    connect(hesab, &RowSet::stateChanged, this, [this] {
        // Queued, so the state change finishes before dropStaleTransaction checks the editing
        // state again.
        if (m_ownTx && !m_rows->isEditing())
            QMetaObject::invokeMethod(this, &AccountRules::dropStaleTransaction,
                                      Qt::QueuedConnection);
    });
}

AccountRules *AccountRules::install(RowSet *hesab, Prompter &prompter,
                                    std::function<QString()> workingDate)
{
    // When the rules already exist, the new prompter and date source are not used.
    if (AccountRules *existing = of(hesab))
        return existing;
    return new AccountRules(hesab, prompter, std::move(workingDate));
}

AccountRules *AccountRules::of(const RowSet *hesab)
{
    return hesab ? hesab->findChild<AccountRules *>(QString::fromLatin1(kObjectName),
                                                    Qt::FindDirectChildrenOnly)
                 : nullptr;
}

QString AccountRules::bothSidesMessage()
{
    return QStringLiteral(
        "مانده اول دوره حساب يا بدهكار است يا بستانكار لطفا اطلاعات را دوباره وارد كنيد");
}

QString AccountRules::newAccountRefusedMessage()
{
    return QStringLiteral(" !!!!!ايحاد حساب جديد در هنگام ثبت اطلاعات امکان پذير نميباشد ");
}

void AccountRules::onNewRecord(RowSet &rows)
{
    dropStaleTransaction();
    // A nonzero tag allows a new account. With 0, whichever button is pressed, the new row is
    // cancelled.
    if (m_windowTag != 0)
        return;
    m_prompter.show({Prompter::Icon::Critical, Prompter::defaultTitle(), newAccountRefusedMessage(),
                     Prompter::Ok | Prompter::Cancel, Prompter::Ok});
    rows.cancel();
    emit newAccountRefused();
}

bool AccountRules::beforePost(RowSet &rows)
{
    const Money bes = rows.money(QStringLiteral("MojodiBes"));
    const Money bed = rows.money(QStringLiteral("MojodiBed"));
    // If one amount is zero the post passes; for example, Bes 100 with Bed 0 passes, but 100 with
    // 50 is refused.
    if (!bes.isZero() && !bed.isZero()) {
        m_prompter.warn(bothSidesMessage());
        emit openingRefused();
        return false;
    }
    // A blank TypeHesab is filled with the bank type before saving.
    if (rows.text(QStringLiteral("TypeHesab")).trimmed().isEmpty())
        rows.setValue(QStringLiteral("TypeHesab"), Vocab::TypeHesab::Bank);
    // If the transaction cannot begin, the post is refused.
    if (!beginTransaction())
        return false;
    // An insert has no code yet, so its opening row waits for completeWrite.
    m_newAccount = rows.state() == RowSet::State::Insert;
    if (m_newAccount)
        return true; // the opening row waits for the account's real code, after the insert
    const int auto_ = writeOpeningRow(rows, rows.key().toInt());
    if (auto_ == 0) {
        rollbackTransaction();
        return false;
    }
    // TagPar is written back only when it differs from the returned Auto.
    if (rows.integer(QStringLiteral("TagPar")) != auto_)
        rows.setValue(QStringLiteral("TagPar"), auto_);
    return true;
}

bool AccountRules::completeWrite(RowSet &rows)
{
    if (m_newAccount) {
        m_newAccount = false;
        // The opening row needs the account's real code, which the insert just gave it; the
        // account is saved only with it.
        const int auto_ = writeOpeningRow(rows, rows.key().toInt());
        // On failure, m_ownTx stays set, so a later abandon or stale drop rolls the transaction
        // back.
        if (auto_ == 0 ||
            !SqlExec(m_db).run(QStringLiteral("update Hesab set TagPar = ? where HesabNo = ?"),
                               {auto_, rows.key()}))
            return false;
        rows.setValue(QStringLiteral("TagPar"), auto_);
    }
    return commitTransaction();
}

int AccountRules::writeOpeningRow(RowSet &rows, int accountCode)
{
    SqlExec sql(m_db);
    const QVariant bed = rows.money(QStringLiteral("MojodiBed")).toVariant();
    const QVariant bes = rows.money(QStringLiteral("MojodiBes")).toVariant();
    const int tag = rows.integer(QStringLiteral("TagPar"));
    // A link to a row that is no longer there is mended with a new row rather than lost.
    if (tag != 0 &&
        sql.scalar(QStringLiteral("select count(*) from ParDar where Auto = ?"), {tag}, 0).toInt() >
            0) {
        return sql.run(QStringLiteral("update ParDar set Bed = ?, Bes = ? where Auto = ?"),
                       {bed, bes, tag})
                   ? tag
                   : 0;
    }
    bool ok = false;
    // The opening row takes the person with the lowest NoPerson. With no persons, both person
    // fields are null.
    QSqlQuery first = sql.select(
        QStringLiteral("select NoPerson, NameFamily from Person order by NoPerson limit 1"), {},
        &ok);
    if (!ok)
        return 0;
    QVariant person, personName;
    if (first.next()) {
        person = first.value(0);
        personName = first.value(1);
    }
    // With no date source, BeforDate is given an empty string.
    const QString day = BeforDate(m_workingDate ? m_workingDate() : QString());
    if (!sql.run(QStringLiteral("insert into ParDar (IdPage, Datec, DateT, NoPerson, NamePerson, "
                                "TypePar, Comment, Bed, Bes, HesabNo) "
                                "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {Vocab::Code::AccountOpeningPage, day, day, person, personName,
                  Vocab::TypePar::AccountOpening, kOpeningComment, bed, bes, accountCode}))
        return 0;
    return sql.lastInsertId().toInt();
}

bool AccountRules::beginTransaction()
{
    // If the transaction was ended elsewhere, the flag is cleared and a new one may begin.
    if (m_ownTx && !Transactions::isOpen(m_db))
        m_ownTx = false; // someone else ended it (the main window commits what is open)
    // A joined transaction leaves m_ownTx false, so commitTransaction and rollbackTransaction
    // leave the caller's transaction untouched.
    if (m_ownTx || Transactions::isOpen(m_db))
        return true; // ours from a failed attempt, or the caller's: joined
    m_ownTx = Transactions::begin(m_db);
    return m_ownTx;
}

bool AccountRules::commitTransaction()
{
    if (!m_ownTx)
        return true;
    m_ownTx = false;
    // If the transaction is already closed, the commit counts as success.
    return !Transactions::isOpen(m_db) || Transactions::commit(m_db);
}

void AccountRules::rollbackTransaction()
{
    if (!m_ownTx)
        return;
    m_ownTx = false;
    Transactions::rollback(m_db);
}

void AccountRules::dropStaleTransaction()
{
    if (m_ownTx && !m_rows->isEditing()) {
        m_newAccount = false;
        rollbackTransaction();
    }
}
