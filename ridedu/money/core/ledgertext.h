#pragma once

#include <QString>

// Messages of the ledger rules and the ledger correction window added since their first texts.
namespace LedgerText
{
// A spending row must name the received cheque it passes on, chosen from the box; otherwise
// money would leave while the cheque stayed in the box.
inline const QString ChequeSpentNeedsCheque =
    QStringLiteral("!خرج چك فقط با انتخاب چك از صندوق ثبت مي شود");
// An amount past the money range, however it came (an import, another program, a test): it
// would otherwise be stored as a wrong figure and carried into every balance.
inline const QString AmountTooLarge = QStringLiteral("!مبلغ اين رديف از حد مجاز بيشتر است");
} // namespace LedgerText
