/*
 * Writes the year's money movements as a ledger-cli journal. write runs five ordered selects
 * through each: ledger rows, scale sale lines, settled waybills, bought or consigned sent loads,
 * and purchase lines without TagPar. entry turns every row into one transaction of two postings,
 * the person's side and its negation on a booth account. Every select is in key order, so the same
 * data always gives the same text. The sections are chained with &&, so the first failed read
 * skips the rest and leaves its message in error; writeFile only opens the file and hands it to
 * write.
 */
#include "ledgerjournal.h"

#include "money.h"
#include "solardays.h"
#include "sqlexec.h"
#include "vocabulary.h"

#include <QDate>
#include <QFile>
#include <QSqlQuery>
#include <QTextStream>
#include <functional>

namespace LedgerJournal
{

namespace
{

// One transaction: the person's side and the booth's side, which cancel.
void entry(QTextStream &out, const QString &date, const QString &payee, int person,
           const QString &booth, Money personSide)
{
    // A zero amount writes nothing, so a row that moves no money adds no transaction, and a person
    // with only such rows has no lines in the journal.
    if (personSide.isZero())
        return;
    // The two postings carry opposite amounts, so each transaction balances by itself; e.g. Bed
    // 500 and Bes 200 give Persons:<code> 300 and the booth account -300.
    out << journalDate(date) << " " << payee << "\n"
        << "    Persons:" << person << "  " << personSide.toString() << "\n"
        << "    " << booth << "  " << (-personSide).toString() << "\n";
}

// Runs sql with params and hands each result row to row in the order the query returns it; on a
// failed select it sets error to the failing SQL and returns false before any row is handled.
bool each(const QSqlDatabase &db, const QString &sql, const QVariantList &params,
          const std::function<void(const QSqlQuery &)> &row, QString *error)
{
    bool ok = false;
    QSqlQuery q = SqlExec(db).select(sql, params, &ok);
    if (!ok) {
        if (error)
            *error = QStringLiteral("cannot read: ") + sql;
        return false;
    }
    while (q.next())
        row(q);
    return true;
}

Money money(const QSqlQuery &q, int column)
{
    return Money::fromVariant(q.value(column));
}

} // namespace

// The year and day of year come from SolarDay::parse, and the Gregorian date is a fixed start per
// year plus the day of year: "03/01/05" has yy 3 and doy 4, so 2024/03/21 plus 4 days gives
// 2024/03/25. An unreadable date parses to day 0 of year 03.
QString journalDate(const QString &solarDate)
{
    const SolarDay d = SolarDay::parse(solarDate);
    // Every Solar year here has 365 days and so does the Gregorian span from one 21 March to
    // the next when the year after is not a leap year; a leap year only leaves a one-day gap.
    return QDate(2021 + d.yy, 3, 21).addDays(d.doy).toString(QStringLiteral("yyyy/MM/dd"));
}

bool write(const QSqlDatabase &db, QIODevice &device, const QString &stamp, QString *error)
{
    QTextStream out(&device);
    // The stamp comes first, on a line starting with ";", which ledger-cli reads as a comment.
    out << "; " << stamp << "\n\n";
    bool ok = each(
        db,
        QStringLiteral("select Auto, Datec, NoPerson, HesabNo, Bed, Bes from ParDar "
                       "where NoPerson is not null order by Auto"),
        {},
        [&out](const QSqlQuery &q) {
            // The person's side is Bed minus Bes, booked against the row's money account named by
            // HesabNo.
            entry(out, q.value(1).toString(), QStringLiteral("ParDar ") + q.value(0).toString(),
                  q.value(2).toInt(),
                  QStringLiteral("Booth:Accounts:") + QString::number(q.value(3).toInt()),
                  money(q, 4) - money(q, 5));
        },
        error);
    // Labour charged to the buyer is stored negative and adds to what he owes.
    ok = ok &&
         each(
             db,
             QStringLiteral("select Auto, DateR, NoBazar, Cost, Takhfif, KarGar from Mizan "
                            "where NoBazar is not null order by Auto"),
             {},
             [&out](const QSqlQuery &q) {
                 // Example: Cost 1000, Takhfif 100 and KarGar -50 give 1000 - 100 - (-50) = 950
                 // owed by the buyer; a positive KarGar is left out of the amount.
                 const Money labour = money(q, 5);
                 entry(out, q.value(1).toString(), QStringLiteral("Mizan ") + q.value(0).toString(),
                       q.value(2).toInt(), QStringLiteral("Booth:Sales"),
                       money(q, 3) - money(q, 4) - (labour.isNegative() ? labour : Money()));
             },
             error);
    ok = ok && each(
                   db,
                   QStringLiteral("select IdKamiun, DateR, CodeSaheb, SafiCost from Barnameh "
                                  "where CodeSaheb is not null order by IdKamiun"),
                   {},
                   [&out](const QSqlQuery &q) {
                       // A settled waybill's net cost is owed to its owner, so it enters his
                       // account negative.
                       entry(out, q.value(1).toString(),
                             QStringLiteral("Barnameh ") + q.value(0).toString(),
                             q.value(2).toInt(), QStringLiteral("Booth:Loads"), -money(q, 3));
                   },
                   error);
    ok = ok && each(
                   db,
                   QStringLiteral("select IdKamiun, DateR, CodeSaheb, TypeBar, SafiCost, "
                                  "SumForosh from Bar where CodeSaheb is not null and TypeBar "
                                  "in (?, ?) order by IdKamiun"),
                   {Vocab::TypeBar::Bought, Vocab::TypeBar::Consignment},
                   [&out](const QSqlQuery &q) {
                       // A bought load books its SafiCost to the person and a consigned one its
                       // SumForosh; other TypeBar values are not selected.
                       const bool bought = q.value(3).toString() == Vocab::TypeBar::Bought;
                       entry(out, q.value(1).toString(),
                             QStringLiteral("Bar ") + q.value(0).toString(), q.value(2).toInt(),
                             QStringLiteral("Booth:SentLoads"), money(q, bought ? 4 : 5));
                   },
                   error);
    // Purchase items of an incoming bought load are owed to nobody.
    ok = ok && each(
                   db,
                   QStringLiteral("select Auto, DateR, NoBazar, Cost, Takhfif from Kharid "
                                  "where NoBazar is not null and coalesce(TagPar,0) = 0 "
                                  "order by Auto"),
                   {},
                   [&out](const QSqlQuery &q) {
                       // Takhfif minus Cost: a line of 800 with 50 off gives -750, a credit to the
                       // person in NoBazar.
                       entry(out, q.value(1).toString(),
                             QStringLiteral("Kharid ") + q.value(0).toString(), q.value(2).toInt(),
                             QStringLiteral("Booth:Purchases"), money(q, 4) - money(q, 3));
                   },
                   error);
    out.flush();
    // The stream status is checked after the flush, so a failed device write makes the result
    // false even when every read succeeded.
    return ok && out.status() == QTextStream::Ok;
}

bool writeFile(const QSqlDatabase &db, const QString &path, const QString &stamp, QString *error)
{
    QFile file(path);
    // Truncate replaces any earlier journal at path instead of appending to it.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        if (error)
            *error = QStringLiteral("cannot write ") + path;
        return false;
    }
    return write(db, file, stamp, error);
}

} // namespace LedgerJournal
