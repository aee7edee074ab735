#pragma once

#include <QSqlDatabase>
#include <QString>

class QIODevice;

// The money movements of a year as a ledger-cli journal, so ledger-cli can be run on the same
// data: one account per person ("Persons:<code>") and the booth's side (the money account of a
// ledger row, or the kind of load or sale). Each movement is one balanced transaction, amounts
// in whole rials. A person's account in the journal sums to his balance (debit positive).
namespace LedgerJournal
{

// ledger-cli takes Gregorian dates: the Solar date maps to one that keeps the order.
QString journalDate(const QString &solarDate);

bool write(const QSqlDatabase &db, QIODevice &out, const QString &stamp, QString *error = nullptr);
bool writeFile(const QSqlDatabase &db, const QString &path, const QString &stamp,
               QString *error = nullptr);

} // namespace LedgerJournal
