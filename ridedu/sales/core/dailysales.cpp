/*
 * Wires the daily-sales window to the scale register table Mizan. It opens the lines of a date
 * range ordered by Auto, and hangs the shared scale save rules on those lines. It also supplies
 * the filter's column list and the quoted date-range condition each filter keeps. showRange and
 * rangeCondition both bound DateR inclusively at each end, so the plain grid and a filtered grid
 * cover the same dates.
 */
#include "dailysales.h"

#include "rowset.h"
#include "salestext.h"
#include "scalerules.h"
#include "sqlquote.h"

namespace DailySales
{

void showRange(RowSet &lines, const QString &from, const QString &to)
{
    // Both ends are inclusive and the dates are bound as given, so from and to must be in the same
    // form as the stored DateR for the range to hold.
    lines.setSelect(QStringLiteral("select * from Mizan where DateR >= ? and DateR <= ?"),
                    {from, to});
    lines.setOrderBy(QStringLiteral("Auto"));
    lines.open();
}

ScaleRules *installRules(RowSet *lines, const QSqlDatabase &db, Prompter *prompter,
                         std::function<QString()> workingDate, RowSet *ledger,
                         RowSet *purchases)
{
    ScaleRules::Setup s;
    s.db = db;
    s.prompter = prompter;
    s.workingDate = std::move(workingDate);
    s.ledger = ledger;
    s.purchases = purchases;
    // A bad load on a line is reported under the daily-sales title set here.
    s.loadPerLine = true;
    s.invalidLoadTitle = SalesText::DailyTitle;
    return ScaleRules::install(lines, s);
}

QList<ColumnFilter::Column> filterColumns()
{
    return {{QStringLiteral("IdKamiun"), QStringLiteral("شماره بار"), false},
            {QStringLiteral("DateR"), QStringLiteral("تاريخ"), true},
            {QStringLiteral("NoBazar"), QStringLiteral("كــــد"), false},
            {QStringLiteral("NameKharidar"), QStringLiteral("نـام خـريـدار"), true},
            {QStringLiteral("CodeKala"), QStringLiteral("كد جنس"), false},
            {QStringLiteral("TypeKala"), QStringLiteral("نوع جنس"), true},
            {QStringLiteral("Amount"), QStringLiteral("تعداد"), false},
            {QStringLiteral("WeighZ"), QStringLiteral("نـاخـالص"), false},
            {QStringLiteral("WeighK"), QStringLiteral("خـالـص"), false},
            {QStringLiteral("Fi"), QStringLiteral("فــي"), false},
            {QStringLiteral("Cost"), QStringLiteral("مـبـلـغ"), false},
            {QStringLiteral("T2"), QStringLiteral("تخفيف بار"), false}};
}

QString rangeCondition(const QString &from, const QString &to)
{
    // The dates are quoted through SqlQuote::text because the condition is handed back as text,
    // not bound to a query as in showRange.
    return QStringLiteral("(DateR >= %1 and DateR <= %2)")
        .arg(SqlQuote::text(from), SqlQuote::text(to));
}

} // namespace DailySales
