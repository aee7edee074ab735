/*
 * Holds SQL text and small helpers shared by the ledger windows. editorFilter inlines quoted
 * values rather than binding them. The statement line and sum queries both end with "typepar<>?",
 * and statementSum binds kLoadReceived there. statementMonde subtracts that sum from the waybill
 * net total.
 */
#include "ledgerqueries.h"

#include "sqlexec.h"
#include "sqlquote.h"
#include "vocabulary.h"
#include "workingdates.h"

namespace
{
// Bound to the typepar<>? placeholder of the statement queries.
const QString kLoadReceived = QStringLiteral("دريافت بار");
}

namespace LedgerQueries
{

QString editorFilter(const QString &from, const QString &to)
{
    using namespace Vocab::TypePar;
    // The first arg call fills %1 to %3 with quoted kinds, and the second fills the remaining %4
    // with the code unquoted.
    const QString tail = QStringLiteral("TypePar<>%1 And TypePar<>%2 And TypePar<>%3 And "
                                        "Noperson<>%4")
                             .arg(SqlQuote::text(ScaleCash), SqlQuote::text(PersonOpening),
                                  SqlQuote::text(AccountOpening))
                             .arg(Vocab::Code::SentLoadFreightPerson);
    // With no start date the filter has no date bounds, and the to-date is ignored.
    if (isEmptyDate(from))
        return tail;
    return QStringLiteral("Datec>=%1 And DateC<=%2 And ")
               .arg(SqlQuote::text(from), SqlQuote::text(to)) +
           tail;
}

QStringList kindList()
{
    using namespace Vocab::TypePar;
    // The order is significant, because kindForDigit picks entry n - 1.
    return {CashReceipt,     CashPayment,     ChequeReceipt, ChequePayment,
            TransferReceipt, TransferPayment, ChequeSpent,   Sundry};
}

std::optional<QString> kindForDigit(const QString &typed)
{
    const QString t = normalizeDigits(typed.trimmed());
    bool ok = false;
    const int n = t.toInt(&ok);
    // Exactly one character parsing as 1 to 8 is accepted: "3" gives ChequeReceipt, while "0", "9"
    // and "12" give nothing.
    if (!ok || t.size() != 1 || n < 1 || n > 8)
        return std::nullopt;
    return kindList().at(n - 1);
}

QString statementLinesSql()
{
    // Each amount is bed minus bes, with nulls taken as 0.
    return QStringLiteral("select autoid as id, d as datec, (coalesce(bed,0)-coalesce(bes,0)) "
                          "as mablagh, coalesce(typepar,'') || ' ' || coalesce(text1,'') as "
                          "comment from temptable where typepar<>?");
}

QString statementSumSql()
{
    return QStringLiteral("select Sum(coalesce(bed,0)-coalesce(bes,0)) as SumPar from temptable "
                          "where typepar<>?");
}

Money statementSum(const QSqlDatabase &db)
{
    return Money::fromVariant(SqlExec(db).scalar(statementSumSql(), {kLoadReceived}, 0));
}

Money statementMonde(const Money &safiTotal, const Money &sumPar)
{
    // For example, a net total of 1,000 and a ledger sum of 300 leave 700.
    return safiTotal - sumPar;
}

} // namespace LedgerQueries
