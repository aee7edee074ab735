#pragma once

#include <QString>

class RowSet;

// Received cheques waiting in the cash box, due on or before a date ("99/99/99" for no limit),
// with Radif the position of each in the list. The shared row set and the cheque pickers read
// the same statement.
namespace ChequesInBox
{
QString sql();
void prepare(RowSet &query, const QString &dueBy);
} // namespace ChequesInBox
