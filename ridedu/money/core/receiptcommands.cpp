/*
 * Holds two commands on the receipt list that run inside a TxGuard and report failure when the
 * transaction cannot be opened or committed. groupReceipts reads the given person's group from
 * Person.Fax, collects the qualifying members, inserts one cash receipt for each and commits all
 * of them together. collectByHand checks that the cheque is still free and marks it cleared with
 * the date, both within one transaction.
 */
#include "receiptcommands.h"

#include "chequespending.h"
#include "money.h"
#include "sqlexec.h"
#include "vocabulary.h"

#include <QSqlQuery>

namespace ReceiptCommands
{

std::optional<int> groupReceipts(QSqlDatabase db, int person, const QString &comment,
                                 const QString &date)
{
    const QString group =
        SqlExec(db)
            .scalar(QStringLiteral("Select Fax From Person Where NoPerson = ?"), {person})
            .toString()
            .trimmed();
    // A person without a group gives 0 rows written, not a failure, and no transaction is opened.
    if (group.isEmpty())
        return 0;
    TxGuard tx(db);
    if (!tx.isActive())
        return std::nullopt;
    SqlExec sql(db);
    // The query leaves out reserved codes, people whose Etebar is zero or null, and people who
    // already have a row with Bed 0 on the date. The given person is included when he qualifies.
    QSqlQuery q = sql.select(
        QStringLiteral("Select NoPerson, NameFamily, Etebar From Person P "
                       "Where P.NoPerson > ? And P.Fax = ? And coalesce(P.Etebar, 0) <> 0 "
                       "And Not Exists (Select 1 From ParDar D Where D.NoPerson = P.NoPerson "
                       "And D.Datec = ? And D.Bed = 0) Order By P.NoPerson"),
        {Vocab::Code::LastReservedPerson, group, date});
    struct Member {
        QVariant code;
        QString name;
        Money amount;
    };
    // All members are read before any insert, so the select is finished before the writes begin.
    QList<Member> members;
    while (q.next())
        members.append({q.value(0), q.value(1).toString().trimmed(),
                        Money::fromVariant(q.value(2))});
    // The first insert that fails returns nullopt before commit is reached.
    for (const Member &m : members) {
        if (!sql.run(QStringLiteral("Insert Into ParDar (Datec, DateT, NoPerson, NamePerson, "
                                    "Comment, TypePar, Bed, Bes, HesabNo) "
                                    "Values (?, ?, ?, ?, ?, ?, 0, ?, ?)"),
                     {date, date, m.code, m.name, comment.left(50),
                      Vocab::TypePar::CashReceipt, m.amount.toVariant(),
                      Vocab::Code::CashBoxAccount}))
            return std::nullopt;
    }
    if (!tx.commit())
        return std::nullopt;
    return int(members.size());
}

bool collectByHand(QSqlDatabase db, qint64 cheque, const QString &date)
{
    TxGuard tx(db);
    // The free check runs inside the transaction, before the update that changes DateVosol and
    // Pass.
    if (!tx.isActive() || !ChequeSpending::isFree(db, cheque))
        return false;
    return SqlExec(db).run(
               QStringLiteral("Update ParDar Set DateVosol = ?, Pass = ? Where Auto = ?"),
               {date, Vocab::Pass::Cleared, cheque})
           && tx.commit();
}

} // namespace ReceiptCommands
