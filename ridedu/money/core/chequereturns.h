#pragma once

#include "chequecollection.h"

#include <QSqlDatabase>
#include <QString>

class RowSet;

// Cheques that came back unpaid. The marks of one opening of the return window are held in
// memory (ChequeCollection::Marks, the date unused) and written together, or not at all, when
// the clerk confirms; a received cheque returned gets its counter-row in the same transaction.
namespace ChequeReturns
{
using List = ChequeCollection::List;

// Received: outstanding, not passed on, due by the working date. Issued: every outstanding one.
// Both by entry date, with the position in the list as Radif and the account's name as NameHesab.
void prepare(RowSet &rows, List list, const QString &workingDate);

using ChequeCollection::outstanding;
using ChequeCollection::outstandingParams;

// True while the cheque is still in the state the list shows (outstanding, not passed on).
bool isOutstanding(const QSqlDatabase &db, qint64 cheque, List list);

struct Outcome {
    bool written = false;
    // Cheque numbers another desk changed meanwhile: then nothing was written.
    QStringList changed;
    // Cheque numbers whose due date cannot be the counter-row's date: nothing was written.
    QStringList badDate;
};

// Sets Pass "برگشت" and ch false on every marked cheque and writes the counter-row of every
// received one, in one transaction, after checking each cheque is still outstanding.
Outcome write(QSqlDatabase db, const QList<ChequeCollection::Mark> &marks);

} // namespace ChequeReturns
