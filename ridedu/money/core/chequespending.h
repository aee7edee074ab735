#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

// Passing a received cheque on to a payment ("خرج چك") links two ledger rows: the cheque's
// KhCh holds the payment's Auto and its DateVosol the marker "00/00/00"; the payment's KhCh holds
// minus the cheque's Auto. The writes run inside the caller's write transaction, which has taken
// the year's writer lock, so a cheque is never passed on twice, whichever desk tries.
namespace ChequeSpending
{

// The cheque is a received cheque still in the cash box, not passed on.
bool isFree(const QSqlDatabase &db, qint64 cheque);

// Takes the cheque out of the box and links it with the payment row. False, with nothing
// written, when the cheque is no longer free.
bool link(const QSqlDatabase &db, qint64 cheque, qint64 payment);

// The payment row that passed the cheque on is going: the cheque returns to the box.
bool release(const QSqlDatabase &db, qint64 cheque);

// What a payment row takes from the cheque it passes on (DateCheck, CheckNo, Bed from the
// cheque's Bes, TypeBank, NameBank, HesabNo, and the cheque's Auto as text in DateVosol).
QVariantMap paymentFields(const QSqlDatabase &db, qint64 cheque);

} // namespace ChequeSpending
