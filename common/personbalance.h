#pragma once

#include "money.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <optional>

// A person's balance is never stored: it is summed from the ledger, the sale lines, the
// waybills, the sent loads and the purchase lines that carry the person's code. Every window,
// report and the fiscal-year carry-over take it from here, so they can never disagree.
namespace PersonBalance
{

// bed: what the person owes the booth; bes: what the booth owes the person.
struct Sums {
    Money bed;
    Money bes;
    // Positive: the person is a debtor; negative: a creditor.
    Money balance() const { return bed - bes; }
    bool operator==(const Sums &o) const { return bed == o.bed && bes == o.bes; }
};

// Cheques of the person not yet cleared: received ones (counted in bes through the ledger)
// and issued ones (counted in bed).
struct Cheques {
    int countDar = 0;
    Money sumDar;
    int countPar = 0;
    Money sumPar;
    bool operator==(const Cheques &o) const
    {
        return countDar == o.countDar && sumDar == o.sumDar && countPar == o.countPar &&
               sumPar == o.sumPar;
    }
};

// A statement to embed in a larger query as a derived table, with the values to bind to its
// placeholders in order.
struct Query {
    QString sql;
    QVariantList params;
};

// An empty cutoff counts every row; otherwise only rows dated on or before it (ledger Datec,
// the other tables DateR).

// Columns NoPerson, Bed, Bes: one row per person code found in any of the five tables, or only
// the given person's row. Grouped sums, one pass per table.
Query sumsQuery(const QString &cutoff = QString(), std::optional<int> person = std::nullopt);
Sums of(const QSqlDatabase &db, int person, const QString &cutoff = QString());
// Every person code with rows; persons without rows are absent (their sums are zero).
QHash<int, Sums> all(const QSqlDatabase &db, const QString &cutoff = QString());

// Columns NoPerson, CountDar, SumDar, CountPar, SumPar. A received cheque already spent on a
// payment still counts while its cheque date is later than nowDate.
Query chequesQuery(const QString &nowDate, std::optional<int> person = std::nullopt);
Cheques chequesOf(const QSqlDatabase &db, int person, const QString &nowDate);
QHash<int, Cheques> allCheques(const QSqlDatabase &db, const QString &nowDate);

// The freight pseudo-person -5: bed is the freight actually paid (its ledger rows), bes the
// freight, other costs and labour charged on every waybill and sent load.
Query freightQuery(const QString &cutoff = QString()); // columns Bed, Bes
Sums freight(const QSqlDatabase &db, const QString &cutoff = QString());

// The balance column: |bed - bes|.
Money monde(const Sums &s);
// The balance without the cheques not yet cleared: |(bed - sumPar) - (bes - sumDar)|.
Money mondeV(const Sums &s, const Cheques &c);
Sums withoutUncleared(const Sums &s, const Cheques &c);

// The side word: "بـدهـكـار" when bes < bed, "صــفــر" when equal, "بـستانـكار" when bes > bed.
// None when the balance is out of the money range (shown "######").
QString sideWord(const Sums &s);
inline const QString DebtorWord = QStringLiteral("بـدهـكـار");
inline const QString ZeroWord = QStringLiteral("صــفــر");
inline const QString CreditorWord = QStringLiteral("بـستانـكار");

} // namespace PersonBalance
