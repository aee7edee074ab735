#pragma once

#include <QSqlDatabase>
#include <QString>
#include <optional>

// Commands of the receipt list that change several rows or a cheque's state.
namespace ReceiptCommands
{

// Group receipts: one cash receipt of each person's credit amount (Etebar) for every person of
// the given person's group who has a credit amount and no receipt on the date, with the comment.
// Reserved codes are never included, and a person without a group has no group. All rows or
// none; the number written, or nothing when the database refused.
std::optional<int> groupReceipts(QSqlDatabase db, int person, const QString &comment,
                                 const QString &date);

// A cheque in the box collected by hand on the date: it stays in the box as cash received.
// False when the cheque is no longer in the box.
bool collectByHand(QSqlDatabase db, qint64 cheque, const QString &date);

} // namespace ReceiptCommands
