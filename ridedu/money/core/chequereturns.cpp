#include "chequereturns.h"

#include "prompter.h"
#include "rowset.h"
#include "sqlexec.h"
#include "vocabulary.h"
#include "workingdates.h"

#include <QSqlQuery>

namespace ChequeReturns
{
namespace
{
namespace T = Vocab::TypePar;

// The counter-row's date is the cheque's due date; it must pass the ledger's date check.
bool goodDate(const QString &date)
{
    ScriptedPrompter silent;
    return CheckDate(date, silent) == 4;
}

bool writeCounterRow(SqlExec &sql, qint64 cheque)
{
    // Pass is written so the counter-row reads as part of the return; DateT falls back to the due
    // date as the ledger's checks would make it.
    return sql.run(
        QStringLiteral(
            "Insert Into ParDar (Bed, Bes, NoPerson, NamePerson, CheckNo, DateCheck, TypeBank, "
            "NameBank, HesabNo, Datec, DateT, TypePar, Pass) "
            "Select coalesce(Bes, 0), 0, NoPerson, NamePerson, CheckNo, DateCheck, TypeBank, "
            "NameBank, HesabNo, DateCheck, "
            "Case When DateT Is Null Or trim(DateT) = '' Or DateT = ? Then DateCheck Else DateT "
            "End, "
            "?, ? From ParDar Where Auto = ?"),
        {Vocab::Dates::Empty, T::ReturnedCheque, Vocab::Pass::Returned, cheque});
}
} // namespace

void prepare(RowSet &rows, List list, const QString &workingDate)
{
    QVariantList params = outstandingParams(list);
    QString where = outstanding(list);
    if (list == List::Received) {
        where += QStringLiteral(" And P.DateCheck <= ?");
        params << workingDate;
    }
    // A derived table, so that a sort by any listed column (NameBank is in both tables) works.
    rows.setSelect(QStringLiteral("Select * From (Select P.*, H.NameHesab As NameHesab, "
                                  "ROW_NUMBER() OVER (Order By P.Datec, P.Auto) As Radif "
                                  "From ParDar P Left Join Hesab H On H.HesabNo = P.HesabNo "
                                  "Where ") +
                       where + QStringLiteral(") q"),
                   params);
    rows.setOrderBy(QStringLiteral("Datec, Auto"));
}

bool isOutstanding(const QSqlDatabase &db, qint64 cheque, List list)
{
    QVariantList params = outstandingParams(list);
    params.prepend(cheque);
    return SqlExec(db)
               .scalar(QStringLiteral("Select Count(*) From ParDar P Where P.Auto = ? And ") +
                           outstanding(list),
                       params, 0)
               .toInt() == 1;
}

Outcome write(QSqlDatabase db, const QList<ChequeCollection::Mark> &marks)
{
    Outcome out;
    TxGuard tx(db);
    if (!tx.isActive())
        return out;
    SqlExec sql(db);
    // Under the writer lock every cheque is checked before any is written.
    for (const ChequeCollection::Mark &m : marks) {
        QSqlQuery q = sql.select(
            QStringLiteral("Select CheckNo, DateCheck From ParDar Where Auto = ?"), {m.cheque});
        const bool found = q.next();
        const QString number = found ? q.value(0).toString().trimmed() : QString();
        if (!found || !isOutstanding(db, m.cheque, m.list))
            out.changed << number;
        else if (m.list == List::Received && !goodDate(q.value(1).toString()))
            out.badDate << number;
    }
    if (!out.changed.isEmpty() || !out.badDate.isEmpty())
        return out;
    for (const ChequeCollection::Mark &m : marks) {
        const bool done =
            sql.run(QStringLiteral("Update ParDar Set Pass = ?, ch = 0 Where Auto = ?"),
                    {Vocab::Pass::Returned, m.cheque}) &&
            (m.list == List::Issued || writeCounterRow(sql, m.cheque));
        if (!done)
            return out;
    }
    out.written = tx.commit();
    return out;
}

} // namespace ChequeReturns
