/*
 * Builds the printout of one owner's loads. Waybill rows and their totals are read from Barnameh
 * under a condition and laid out as a ReportDocument with a totals row and three summary lines.
 * When the clerk asks, a second document lists statement payments and what remains. build() fixes
 * the order: loads and sums, the commission question, the payments question, a statement callback,
 * and only once that callback agrees are the payments read. fromRegister filters by the register's
 * SQL text and writes the statement itself; fromStatement takes the loads tied to a statement
 * already in TempTable.
 */
#include "loadsofowner.h"

#include "ledgerqueries.h"
#include "prompter.h"
#include "sqlexec.h"
#include "statement.h"
#include "statementtext.h"
#include "vocabulary.h"
#include "workingdates.h"

#include <QSqlQuery>

namespace LoadsOfOwner
{
namespace
{

// readLoads reads these columns by position, so adding or moving one must be matched there. fi is
// null when net weight is zero or missing, which avoids a division by zero. Costs add the
// unloading and other-cost columns.
const QString kLoadColumns = QStringLiteral(
    "select NoBarname, NoMachin, DateR, coalesce(WeighC,0) as weighc, coalesce(WeighM,0) as "
    "weighm, coalesce(Keraye,0) as keraye, case when coalesce(WeighM,0) = 0 then null else "
    "coalesce(SumForosh,0) / WeighM end as fi, coalesce(SumForosh,0) as "
    "SumForosh, coalesce(Takhliye,0) + coalesce(AnotherCost,0) as AnotherCost, "
    "coalesce(KomisiunCost,0) as Komisiun, coalesce(SafiCost,0) as Safi, coalesce(Tedad,0) as "
    "Tedad1, coalesce(TypeKAla,'') as TypeKala from Barnameh ");

// An empty or whitespace-only condition gives no clause at all; otherwise the clause ends in a
// space so "order by" can follow it directly.
QString where(const QString &condition)
{
    return condition.trimmed().isEmpty() ? QString()
                                         : QStringLiteral("where ") + condition + QLatin1Char(' ');
}

// A missing number prints as an empty cell rather than 0.
QString waybillNumber(const QVariant &v)
{
    // NoBarname is numeric(18,0): print it without a decimal part.
    return v.isNull() ? QString() : QString::number(v.toLongLong());
}

QString dateLine(const QString &from, const QString &to)
{
    return ReportPairs::line({{LoadsPrintText::From, from}, {LoadsPrintText::To, to}});
}

// A blank date box gives way to the fallback, which build() takes from the first or last dated row
// of the list being printed.
QString orBlank(const QString &box, const QString &fallback)
{
    return isEmptyDate(box) ? fallback : box;
}

ReportColumn column(const QString &title, qreal width, ReportColumn::Kind kind)
{
    ReportColumn c;
    c.title = title;
    c.width = width;
    c.kind = kind;
    return c;
}

ReportColumn amountColumn(const QString &title, qreal width, const Common &common)
{
    ReportColumn c = column(title, width, ReportColumn::Kind::Money);
    c.font = common.amountFont;
    c.color = common.amountColor;
    return c;
}

QString amountText(const Money &m)
{
    return m.format();
}
// Counts and weights go through Money's formatting so they print in the same format as amounts.
QString numberText(double v)
{
    return Money::fromDouble(v).format();
}

} // namespace

// Rows come by date, then by IdKamiun within a day. The register passes no params, so its
// condition must carry no placeholders.
QList<Load> readLoads(const QSqlDatabase &db, const QString &condition, const QVariantList &params)
{
    QList<Load> loads;
    QSqlQuery q = SqlExec(db).select(
        kLoadColumns + where(condition) + QStringLiteral("order by DateR, IdKamiun"), params);
    while (q.next()) {
        Load l;
        l.waybill = waybillNumber(q.value(0));
        l.car = q.value(1).toString().trimmed();
        l.date = q.value(2).toString();
        l.gross = q.value(3).toDouble();
        l.net = q.value(4).toDouble();
        l.freight = Money::fromVariant(q.value(5));
        // fi is left empty only when the query gave null; a zero price on a weighed load is still
        // a value and prints as 0.
        if (!q.value(6).isNull())
            l.fi = q.value(6).toDouble();
        l.sales = Money::fromVariant(q.value(7));
        l.costs = Money::fromVariant(q.value(8));
        l.commission = Money::fromVariant(q.value(9));
        l.safi = Money::fromVariant(q.value(10));
        l.count = q.value(11).toDouble();
        l.kind = q.value(12).toString().trimmed();
        loads << l;
    }
    return loads;
}

// Totals over the same condition as readLoads, in one row. The inner coalesce counts a null field
// as zero, and the outer one gives zero when no waybill matches; with no row at all every total
// stays zero.
Sums readSums(const QSqlDatabase &db, const QString &condition, const QVariantList &params)
{
    QSqlQuery q = SqlExec(db).select(
        QStringLiteral("select coalesce(sum(coalesce(WeighC,0)),0), "
                       "coalesce(sum(coalesce(WeighM,0)),0), coalesce(sum(coalesce(Keraye,0)),0), "
                       "coalesce(sum(coalesce(SumForosh,0)),0), "
                       "coalesce(sum(coalesce(Takhliye,0) + coalesce(AnotherCost,0)),0), "
                       "coalesce(sum(coalesce(KomisiunCost,0)),0), "
                       "coalesce(sum(coalesce(SafiCost,0)),0), coalesce(sum(coalesce(Tedad,0)),0) "
                       "from Barnameh ") +
            where(condition),
        params);
    Sums s;
    if (q.next()) {
        s.gross = q.value(0).toDouble();
        s.net = q.value(1).toDouble();
        s.freight = Money::fromVariant(q.value(2));
        s.sales = Money::fromVariant(q.value(3));
        s.costs = Money::fromVariant(q.value(4));
        s.commission = Money::fromVariant(q.value(5));
        s.safi = Money::fromVariant(q.value(6));
        s.count = q.value(7).toDouble();
    }
    return s;
}

// Loads whose IdKamiun appears as auto on TempTable rows of one TypePar; statementParams supplies
// that TypePar as the only bound value.
QString statementCondition()
{
    return QStringLiteral("IdKamiun in (select auto from TempTable where TypePar = ?)");
}

QVariantList statementParams()
{
    return {StatementText::LoadReceived};
}

QList<Payment> readPayments(const QSqlDatabase &db)
{
    QList<Payment> rows;
    // Rows with a t value come first (coalesce(t,0) descending), then by autoid. Columns 0 to 3
    // are read as id, date, amount and comment, so statementLinesSql must return them in that
    // order.
    QSqlQuery q = SqlExec(db).select(LedgerQueries::statementLinesSql() +
                                         QStringLiteral(" order by coalesce(t,0) desc, autoid"),
                                     {StatementText::LoadReceived});
    while (q.next()) {
        Payment p;
        p.id = q.value(0).toInt();
        p.date = q.value(1).toString();
        p.amount = Money::fromVariant(q.value(2));
        p.comment = q.value(3).toString().trimmed();
        rows << p;
    }
    return rows;
}

Money paymentsSum(const QSqlDatabase &db)
{
    return LedgerQueries::statementSum(db);
}

// There are thirteen columns, and each row and the totals row hand over thirteen values in the
// same order, so a new column needs a value in both lists. The weight column shows net weight;
// gross appears only in the first summary line.
ReportDocument loadsDocument(const QList<Load> &loads, const Sums &sums, const Common &common,
                             const QString &from, const QString &to, bool commission)
{
    using K = ReportColumn::Kind;
    ReportDocument doc;
    doc.titleBand.heading = common.heading;
    doc.titleBand.title = LoadsPrintText::ReportTitle;
    doc.titleBand.parameters << LoadsPrintText::LoadsHeading + common.name
                             << ReportPairs::line({{LoadsPrintText::PrintDate, common.printDate},
                                                   {LoadsPrintText::PrintTime, common.time}})
                             << dateLine(from, to);
    doc.footer.printDate = common.printDate;
    doc.addColumn(column(LoadsPrintText::ColRadif, 0.6, K::Number));
    doc.addColumn(column(LoadsPrintText::ColDate, 1.2, K::Date));
    doc.addColumn(column(LoadsPrintText::ColWaybill, 1, K::Text));
    doc.addColumn(column(LoadsPrintText::ColCar, 1, K::Text));
    doc.addColumn(column(LoadsPrintText::ColKind, 1.1, K::Text));
    doc.addColumn(column(LoadsPrintText::ColCount, 0.6, K::Number));
    doc.addColumn(column(LoadsPrintText::ColWeight, 0.8, K::Number));
    doc.addColumn(amountColumn(LoadsPrintText::ColFi, 0.9, common));
    doc.addColumn(amountColumn(LoadsPrintText::ColSales, 1.2, common));
    // Without commission the column stays, blank, so every other figure keeps its place.
    doc.addColumn(amountColumn(commission ? LoadsPrintText::ColCommission : QString(), 1, common));
    doc.addColumn(amountColumn(LoadsPrintText::ColCosts, 1.3, common));
    doc.addColumn(amountColumn(LoadsPrintText::ColFreight, 1, common));
    doc.addColumn(amountColumn(LoadsPrintText::ColSafi, 1.2, common));
    int radif = 0;
    for (const Load &l : loads) {
        doc.addRow({++radif, l.date, l.waybill, l.car, l.kind, l.count, l.net,
                    // The price per kilogram prints to the rial, as the booth quotes it.
                    l.fi ? QVariant::fromValue(Money::fromDouble(*l.fi).roundedHalfEven())
                         : QVariant(),
                    QVariant::fromValue(l.sales),
                    commission ? QVariant::fromValue(l.commission) : QVariant(),
                    QVariant::fromValue(l.costs), QVariant::fromValue(l.freight),
                    QVariant::fromValue(l.safi)});
    }
    // The first five columns and the price have no total; the commission total is left blank when
    // commission is not printed.
    doc.setTotals({QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), sums.count, sums.net,
                   QVariant(), QVariant::fromValue(sums.sales),
                   commission ? QVariant::fromValue(sums.commission) : QVariant(),
                   QVariant::fromValue(sums.costs), QVariant::fromValue(sums.freight),
                   QVariant::fromValue(sums.safi)});
    const QString gap = QStringLiteral("      ");
    // Three summary lines: quantities; then sales, commission when asked for, and freight; then
    // costs and net.
    doc.addGroupLine(LoadsPrintText::SumCount + numberText(sums.count) + gap +
                     LoadsPrintText::SumGross + numberText(sums.gross) + gap +
                     LoadsPrintText::SumNet + numberText(sums.net));
    QString money = LoadsPrintText::SumSales + amountText(sums.sales) + gap;
    if (commission)
        money += LoadsPrintText::SumCommission + amountText(sums.commission) + gap;
    money += LoadsPrintText::SumFreight + amountText(sums.freight);
    doc.addGroupLine(money);
    doc.addGroupLine(LoadsPrintText::SumCosts + amountText(sums.costs) + gap +
                     LoadsPrintText::SumSafi + amountText(sums.safi));
    return doc;
}

ReportDocument paymentsDocument(const QList<Payment> &payments, const Money &sumPar,
                                const Money &safiTotal, const Common &common, const QString &from,
                                const QString &to)
{
    using K = ReportColumn::Kind;
    ReportDocument doc;
    doc.titleBand.heading = common.heading;
    doc.titleBand.title = LoadsPrintText::ReportTitle;
    doc.titleBand.parameters << LoadsPrintText::PaymentsHeading + common.name << dateLine(from, to);
    doc.footer.printDate = common.printDate;
    doc.addColumn(column(LoadsPrintText::PayRadif, 0.6, K::Number));
    doc.addColumn(column(LoadsPrintText::PayDate, 1.1, K::Date));
    doc.addColumn(column(LoadsPrintText::PayComment, 5, K::Text));
    doc.addColumn(amountColumn(LoadsPrintText::PayAmount, 1.4, common));
    int radif = 0;
    for (const Payment &p : payments)
        doc.addRow({++radif, p.date, p.comment, QVariant::fromValue(p.amount)});
    // sumPar is printed as given, not summed from the payment rows above.
    doc.addGroupLine(LoadsPrintText::Comment);
    doc.addGroupLine(LoadsPrintText::PaymentsSum + amountText(sumPar));
    // What is still owed to the owner: his loads' net less what he has been paid.
    doc.addGroupLine(LoadsPrintText::PaymentsRemain +
                     amountText(LedgerQueries::statementMonde(safiTotal, sumPar)));
    return doc;
}

namespace
{

// First and last dates of a list, blanks left out.
QPair<QString, QString> span(const QStringList &dates)
{
    // Both stay empty when every date is blank; first and last follow the list's order, which is
    // by date only for loads.
    QString first, last;
    for (const QString &d : dates) {
        if (isEmptyDate(d))
            continue;
        if (first.isEmpty())
            first = d;
        last = d;
    }
    return {first, last};
}

// The callback may change from and to, and returns false to stop before payments. Then, or when
// the clerk declines payments, the loads document is still returned with payments left empty.
Printout build(const QSqlDatabase &db, const QString &condition, const QVariantList &params,
               const QString &boxFrom, const QString &boxTo, const Common &common,
               Prompter &prompter, const std::function<bool(QString &, QString &)> &statement)
{
    const QList<Load> loads = readLoads(db, condition, params);
    const Sums sums = readSums(db, condition, params);
    const bool commission =
        prompter.askYesNo(LoadsPrintText::AskCommission, LoadsPrintText::QuestionTitle);
    QStringList loadDates;
    for (const Load &l : loads)
        loadDates << l.date;
    const auto loadSpan = span(loadDates);
    Printout out;
    out.loads = loadsDocument(loads, sums, common, orBlank(boxFrom, loadSpan.first),
                              orBlank(boxTo, loadSpan.second), commission);
    if (!prompter.askYesNo(LoadsPrintText::AskPayments, LoadsPrintText::QuestionTitle))
        return out;
    QString from = boxFrom, to = boxTo;
    // The callback runs before readPayments, so a statement it writes into TempTable is the one
    // the payment rows and their total come from.
    if (!statement(from, to))
        return out;
    const QList<Payment> payments = readPayments(db);
    QStringList payDates;
    for (const Payment &p : payments)
        payDates << p.date;
    const auto paySpan = span(payDates);
    // The remainder is figured against sums.safi, the net of all loads read above.
    out.payments = paymentsDocument(payments, paymentsSum(db), sums.safi, common,
                                    orBlank(from, paySpan.first), orBlank(to, paySpan.second));
    return out;
}

} // namespace

std::optional<Printout> fromRegister(const RegisterRequest &request, Prompter &prompter)
{
    // With the filter row off nothing is read; the clerk is told why.
    if (!request.filterRowOn) {
        prompter.inform(LoadsPrintText::NoOwner);
        return std::nullopt;
    }
    // Starts true so that when the clerk declines payments, and the callback never runs, the loads
    // printout is still returned.
    bool written = true;
    Printout out = build(request.db, request.filter, {}, request.rangeFrom, request.rangeTo,
                         request.common, prompter, [&](QString &from, QString &to) {
                             if (request.askRange)
                                 request.askRange(from, to);
                             // Blank boxes mean all dates for the statement, but from and to stay
                             // blank, so the printed range falls back to the payment rows' own
                             // dates.
                             const QString d1 = isEmptyDate(from) ? Vocab::Dates::AllFrom : from;
                             const QString d2 = isEmptyDate(to) ? Vocab::Dates::AllTo : to;
                             written = Statement::produce(request.db, request.ownerCode, d1, d2);
                             return written;
                         });
    // A statement that could not be written drops the whole printout, the loads document included.
    if (!written)
        return std::nullopt;
    return out;
}

Printout fromStatement(const StatementRequest &request, Prompter &prompter)
{
    // The callback always agrees, since the statement is already in TempTable; payments follow
    // whenever the clerk asks for them.
    return build(request.db, statementCondition(), statementParams(), request.from, request.to,
                 request.common, prompter, [](QString &, QString &) { return true; });
}

} // namespace LoadsOfOwner
