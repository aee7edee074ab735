#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>
#include <optional>

// A page of the receipt or payment page window: rows of one person, one date and one page
// number, kept in memory while typed and written together or not at all.
namespace LedgerPage
{

// The number a new page on the date is shown with: one past the highest page number in use,
// and one more while the page already has rows.
int freeNumber(const QSqlDatabase &db, const QString &date);

struct Row {
    QVariantMap fields;     // ParDar columns; null values are left to the table's defaults
    qint64 spentCheque = 0; // the received cheque this payment passes on, if any
};

// Writes the rows under the date and page number in one transaction. The number is taken again
// inside it when another desk stored a page under it meanwhile. Every passed-on cheque must still
// be in the box, and no cheque twice. Returns the page number stored; on failure nothing is
// written and *failure says why (empty for a database failure, which the data layer reported).
std::optional<int> store(QSqlDatabase db, const QString &date, int shownNumber,
                         const QList<Row> &rows, QString *failure = nullptr);

} // namespace LedgerPage
