/*
 * Numbers and writes one ledger page. freeNumber proposes a page number for a date, and store
 * later rechecks that number inside its transaction. store rejects a cheque spent twice on the
 * page, inserts each row under the page's date and number, and links any spent cheque to the row
 * just inserted. hasRows is the shared test of whether a page number is taken on a date.
 */
#include "ledgerpage.h"

#include "cashdesktext.h"
#include "chequespending.h"
#include "sqlexec.h"

#include <QSet>

namespace LedgerPage
{
namespace
{
bool hasRows(const QSqlDatabase &db, const QString &date, int number)
{
    return SqlExec(db)
               .scalar(QStringLiteral("Select Count(*) From ParDar Where Datec = ? And IdPage = ?"),
                       {date, number}, 0)
               .toInt() > 0;
}

// Returns 0 when the insert fails, so callers test for a value of 0 or below.
qint64 insertRow(const QSqlDatabase &db, const QVariantMap &fields)
{
    SqlExec sql(db);
    return sql.insert(QStringLiteral("ParDar"), fields) ? sql.lastInsertId().toLongLong() : 0;
}
} // namespace

// The maximum runs over all dates, then the number moves forward while the given date already uses
// it. For example, with a maximum of 7 and rows already under 8 on the date, the result is 9.
int freeNumber(const QSqlDatabase &db, const QString &date)
{
    int number = SqlExec(db)
                     .scalar(QStringLiteral("Select coalesce(Max(IdPage), 0) From ParDar"), {}, 0)
                     .toInt() +
                 1;
    if (number < 1)
        number = 1;
    while (hasRows(db, date, number))
        ++number;
    return number;
}

std::optional<int> store(QSqlDatabase db, const QString &date, int shownNumber,
                         const QList<Row> &rows, QString *failure)
{
    auto fail = [failure](const QString &why) -> std::optional<int> {
        if (failure)
            *failure = why;
        return std::nullopt;
    };
    // A cheque spent by two rows of the page is refused before any transaction is opened.
    QSet<qint64> cheques;
    for (const Row &row : rows) {
        if (row.spentCheque <= 0)
            continue;
        if (cheques.contains(row.spentCheque))
            return fail(CashDeskText::ChequeTaken);
        cheques.insert(row.spentCheque);
    }

    TxGuard tx(db);
    if (!tx.isActive())
        return fail(QString());
    // Under the writer lock: a number another desk stored meanwhile is not taken twice.
    const int number = hasRows(db, date, shownNumber) ? freeNumber(db, date) : shownNumber;
    for (const Row &row : rows) {
        // Checked again per row inside the transaction, because another desk may have spent the
        // cheque since the page was typed.
        if (row.spentCheque > 0 && !ChequeSpending::isFree(db, row.spentCheque))
            return fail(CashDeskText::ChequeTaken);
        QVariantMap fields = row.fields;
        // The page's number and date override whatever the row's fields hold.
        fields.insert(QStringLiteral("IdPage"), number);
        fields.insert(QStringLiteral("Datec"), date);
        const qint64 written = insertRow(db, fields);
        if (written <= 0)
            return fail(QString());
        // The link uses the new row's id; any failure returns before commit.
        if (row.spentCheque > 0 && !ChequeSpending::link(db, row.spentCheque, written))
            return fail(QString());
    }
    if (!tx.commit())
        return fail(QString());
    return number;
}

} // namespace LedgerPage
