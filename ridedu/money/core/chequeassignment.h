#pragma once

#include "money.h"
#include "reportdocument.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

class RowSet;

// Handing received cheques to a money account, one at a time or as a selected group, and the
// bank deposit form of the selection. The selection belongs to one window (a list of Auto values
// in memory), so two desks never see or clear each other's.
namespace ChequeAssignment
{

// Every outstanding received cheque not passed on, latest due date first, with the account's
// name as NameHesab.
void prepare(RowSet &rows);

struct Selection {
    Money sum;
    int count = 0;
};
// The selected cheques that are still outstanding, read again from the table.
Selection total(const QSqlDatabase &db, const QList<qint64> &selected);

// The account's name, none when no account has the number.
std::optional<QString> accountName(const QSqlDatabase &db, int account);

struct Outcome {
    bool written = false;
    QStringList changed; // cheque numbers no longer outstanding: then nothing was written
};
// Sets the account of every cheque in one transaction, each checked to be still outstanding.
Outcome assign(QSqlDatabase db, const QList<qint64> &cheques, int account);

struct DepositForm {
    ReportDocument document;
    bool refused = false; // the total cannot be written in words: no form
};
// The deposit form of the selected cheques, for the bank of the first cheque's account.
DepositForm depositForm(const QSqlDatabase &db, const QList<qint64> &selected, const QString &date);

} // namespace ChequeAssignment
