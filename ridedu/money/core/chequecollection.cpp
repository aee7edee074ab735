/*
 * Lists, totals and collects cheques that are still outstanding: received cheques not yet
 * collected or passed on, and the booth's own cheques not yet cleared. outstanding and
 * outstandingParams supply the shared filter. Marks keeps the clerk's choices in memory, and write
 * stores them in one transaction after checking each one again.
 */
#include "chequecollection.h"

#include "rowset.h"
#include "sqlexec.h"
#include "vocabulary.h"

#include <QSqlQuery>

namespace ChequeCollection
{
namespace T = Vocab::TypePar;

QString outstanding(List list)
{
    // coalesce makes a null Pass count as not cleared, which is why NotCleared appears twice among
    // the values. Received cheques also need a KhCh of zero or null.
    return list == List::Received
               ? QStringLiteral("P.TypePar = ? And coalesce(P.Pass, ?) = ? "
                                "And coalesce(P.KhCh, 0) = 0")
               : QStringLiteral("P.TypePar = ? And coalesce(P.Pass, ?) = ?");
}

QVariantList outstandingParams(List list)
{
    return {list == List::Received ? T::ChequeReceipt : T::ChequePayment,
            Vocab::Pass::NotCleared, Vocab::Pass::NotCleared};
}

void prepare(RowSet &rows, List list, const QString &dueBy)
{
    QVariantList params = outstandingParams(list);
    params << dueBy;
    // Radif numbers the rows in the same order the list is sorted by, and dueBy takes the last
    // placeholder.
    rows.setSelect(QStringLiteral("Select P.*, H.NameHesab As NameHesab, "
                                  "ROW_NUMBER() OVER (Order By P.DateCheck Desc, P.Auto) As Radif "
                                  "From ParDar P Left Join Hesab H On H.HesabNo = P.HesabNo "
                                  "Where ")
                       + outstanding(list)
                       + QStringLiteral(" And P.DateCheck <= ? Order By P.DateCheck Desc, P.Auto"),
                   params);
}

Money total(const QSqlDatabase &db, List list, const QString &dueBy)
{
    QVariantList params = outstandingParams(list);
    params << dueBy;
    const QString amount = list == List::Received ? QStringLiteral("P.Bes") : QStringLiteral("P.Bed");
    return Money::fromVariant(SqlExec(db).scalar(
        QStringLiteral("Select coalesce(Sum(coalesce(%1, 0)), 0) From ParDar P Where ").arg(amount)
            + outstanding(list) + QStringLiteral(" And P.DateCheck <= ?"),
        params, 0));
}

void Marks::toggle(qint64 cheque, List list, const QString &date)
{
    const auto found = m_index.constFind(cheque);
    // A new mark goes to the end, and its index is the old size.
    if (found == m_index.cend()) {
        m_index.insert(cheque, int(m_marks.size()));
        m_marks.append({cheque, list, date});
        return;
    }
    // Removing a mark shifts the later ones down, so the index is rebuilt: with marks A, B, C,
    // taking back B leaves A at 0 and C at 1. The list and date passed in are ignored here.
    m_marks.removeAt(*found);
    m_index.clear();
    for (int i = 0; i < m_marks.size(); ++i)
        m_index.insert(m_marks.at(i).cheque, i);
}

QString Marks::dateOf(qint64 cheque) const
{
    const auto found = m_index.constFind(cheque);
    return found == m_index.cend() ? QString() : m_marks.at(*found).date;
}

void Marks::clear()
{
    m_marks.clear();
    m_index.clear();
}

Outcome write(QSqlDatabase db, const QList<Mark> &marks)
{
    Outcome out;
    // No marks counts as a success and opens no transaction.
    if (marks.isEmpty()) {
        out.written = true;
        return out;
    }
    TxGuard tx(db);
    if (!tx.isActive())
        return out;
    SqlExec sql(db);
    // Under the writer lock: every cheque is checked before any is written.
    for (const Mark &m : marks) {
        QVariantList params = outstandingParams(m.list);
        // The cheque goes first because P.Auto = ? comes before the outstanding placeholders.
        params.prepend(m.cheque);
        QSqlQuery q = sql.select(QStringLiteral("Select Count(*) From ParDar P Where P.Auto = ? And ")
                                     + outstanding(m.list),
                                 params);
        // Anything other than exactly one matching row means another desk has changed or removed
        // the cheque.
        if (!q.next() || q.value(0).toInt() != 1)
            out.changed << sql.scalar(QStringLiteral("Select CheckNo From ParDar Where Auto = ?"),
                                      {m.cheque})
                               .toString()
                               .trimmed();
    }
    if (!out.changed.isEmpty())
        return out;
    for (const Mark &m : marks) {
        // Each mark's own date becomes DateVosol, and Pass is set to cleared.
        if (!sql.run(QStringLiteral("Update ParDar Set Pass = ?, DateVosol = ?, ch = 0 "
                                    "Where Auto = ?"),
                     {Vocab::Pass::Cleared, m.date, m.cheque}))
            return out;
    }
    out.written = tx.commit();
    return out;
}

} // namespace ChequeCollection
