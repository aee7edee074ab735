#pragma once

#include <QString>

// Messages of the ledger rules and the ledger correction window added since their first texts.
namespace LedgerText
{
// A spending row must name the received cheque it passes on; until the cheque picker exists
// the kind cannot be chosen here, so no money leaves while the cheque stays in the box.
inline const QString ChequeSpentNeedsCheque =
    QStringLiteral("!خرج چك فقط با انتخاب چك از صندوق ثبت مي شود");
} // namespace LedgerText
