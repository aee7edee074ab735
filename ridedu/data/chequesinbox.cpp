#include "chequesinbox.h"

#include "rowset.h"
#include "vocabulary.h"

namespace ChequesInBox
{

QString sql()
{
    return QStringLiteral("SELECT *, ROW_NUMBER() OVER (ORDER BY Auto) AS Radif FROM Pardar "
                          "Where TypePar = ? And Pass = ? And HesabNo = ? "
                          "And (DateVosol <> ? Or DateVosol Is Null) And DateCheck <= ?");
}

void prepare(RowSet &query, const QString &dueBy)
{
    query.setSelect(sql(), {Vocab::TypePar::ChequeReceipt, Vocab::Pass::NotCleared,
                            Vocab::Code::CashBoxAccount, Vocab::Dates::SpentCheque, dueBy});
    // Kept apart from the statement, so a picker may sort the list by another column.
    query.setOrderBy(QStringLiteral("Auto"));
}

} // namespace ChequesInBox
