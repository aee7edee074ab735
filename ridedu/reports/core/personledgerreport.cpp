/*
 * Builds the two printouts of the person ledger as ReportDocuments from work tables that are
 * filled beforehand. horizontal reads TempTable in the shown order, through the window's filter
 * when it is on; columnar reads TableFactorPrint in the same order. Both number the rows from 1
 * and collect each printed date, so the date line can fall back on the first and last of them.
 * Both end with group lines of totals. The balance line in each comes from input.all, the person's
 * balance over all dates, not from the printed rows.
 */
#include "personledgerreport.h"

#include "personledger.h"
#include "sqlexec.h"
#include "statementtext.h"
#include "workingdates.h"

#include <QLocale>
#include <QSqlQuery>

namespace PersonLedgerReport
{
namespace
{

using K = ReportColumn::Kind;

ReportColumn column(const QString &title, qreal width, K kind)
{
    ReportColumn c;
    c.title = title;
    c.width = width;
    c.kind = kind;
    return c;
}

// Money columns also take the font and colour set for amounts.
ReportColumn amountColumn(const QString &title, qreal width, const Input &input)
{
    ReportColumn c = column(title, width, K::Money);
    c.font = input.amountFont;
    c.color = input.amountColor;
    return c;
}

// The boxes, or when the from box is blank the first and last dates printed.
QString dateLine(const Input &input, const QStringList &dates, const QString &fromLabel,
                 const QString &toLabel)
{
    QString from = input.from, to = input.to;
    // A blank from box makes the to box ignored as well. Empty dates are skipped, so empty, A, B,
    // C give from A and to C; if every date is empty, both stay empty.
    if (isEmptyDate(from)) {
        from.clear();
        to.clear();
        for (const QString &d : dates) {
            if (isEmptyDate(d))
                continue;
            if (from.isEmpty())
                from = d;
            to = d;
        }
    }
    return ReportPairs::line({{fromLabel, from}, {toLabel, to}});
}

// The label, then the magnitude PersonBalance::monde gives for all, then the word
// PersonBalance::sideWord picks.
QString balanceLine(const QString &label, const PersonBalance::Sums &all)
{
    return label + QLatin1Char(' ') + PersonBalance::monde(all).format() + QLatin1Char(' ') +
           PersonBalance::sideWord(all);
}

// Gives the shortest text that reads back to the same double: 2.5 gives "2.5" and 3.0 gives "3".
QString number(double v)
{
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

} // namespace

// Carried rows have a nonzero t and movements have 0 or null, so descending t puts the carried row
// first, and Autoid keeps the written order. PersonLedger::readTempTable uses the same order, so
// the print matches the screen.
QString shownOrder()
{
    return QStringLiteral("coalesce(t,0) desc, Autoid");
}

ReportDocument horizontal(const QSqlDatabase &db, const Input &input)
{
    ReportDocument doc;
    // A filtered statement has gaps, so its running balance would mislead.
    const bool withBalance = !input.filterOn;
    doc.addColumn(column(LedgerPrintText::ColRadif, 0.6, K::Number));
    doc.addColumn(column(LedgerPrintText::ColDate, 1.1, K::Date));
    doc.addColumn(column(LedgerPrintText::ColKind, 1.1, K::Text));
    doc.addColumn(column(StatementText::TitleText, 3.4, K::Text));
    doc.addColumn(amountColumn(LedgerPrintText::ColBed, 1.2, input));
    doc.addColumn(amountColumn(LedgerPrintText::ColBes, 1.2, input));
    // The two balance columns and their two cells below are left out together, so each row has as
    // many cells as there are columns.
    if (withBalance) {
        doc.addColumn(amountColumn(LedgerPrintText::ColMonde, 1.2, input));
        doc.addColumn(column(StatementText::TitleState, 0.7, K::Text));
    }
    QString sql = QStringLiteral("select d, TypePar, text1, bed, Bes, m from TempTable");
    // A filter of only spaces counts as none.
    if (input.filterOn && !input.filter.trimmed().isEmpty())
        sql += QStringLiteral(" where ") + input.filter;
    sql += QStringLiteral(" order by ") + shownOrder();
    QSqlQuery q = SqlExec(db).select(sql);
    QStringList dates;
    int radif = 0;
    while (q.next()) {
        const Money m = Money::fromVariant(q.value(5));
        QVariantList cells{++radif,
                           q.value(0).toString(),
                           q.value(1).toString().trimmed(),
                           q.value(2).toString().trimmed(),
                           QVariant::fromValue(Money::fromVariant(q.value(3))),
                           QVariant::fromValue(Money::fromVariant(q.value(4)))};
        // The balance column prints the magnitude, and PersonLedger::side(m) fills the state
        // column.
        if (withBalance)
            cells << QVariant::fromValue(m.abs()) << PersonLedger::side(m);
        doc.addRow(cells);
        dates << q.value(0).toString();
    }
    doc.titleBand.heading = input.heading;
    doc.titleBand.title = StatementText::Caption;
    doc.titleBand.parameters << LedgerPrintText::PersonLine + input.name
                             << ReportPairs::line({{LedgerPrintText::PrintDate, input.printDate},
                                                   {LedgerPrintText::PrintTime, input.time}})
                             << dateLine(input, dates, LedgerPrintText::PrintFrom,
                                         LedgerPrintText::PrintTo);
    doc.footer.printDate = input.printDate;
    // These totals cover all dates, whatever the filter or range left printed.
    doc.addGroupLine(LedgerPrintText::SumAllBed + input.all.bed.format());
    doc.addGroupLine(LedgerPrintText::SumAllBes + input.all.bes.format());
    doc.addGroupLine(balanceLine(LedgerPrintText::RemainAll, input.all));
    return doc;
}

ReportDocument columnar(const QSqlDatabase &db, const Input &input)
{
    ReportDocument doc;
    doc.addColumn(column(LedgerPrintText::ColRadif, 0.6, K::Number));
    doc.addColumn(column(LedgerPrintText::F6ColDate, 1.1, K::Date));
    doc.addColumn(column(LedgerPrintText::F6ColText, 2.8, K::Text));
    doc.addColumn(column(LedgerPrintText::F6ColCount, 0.6, K::Number));
    doc.addColumn(column(LedgerPrintText::F6ColGross, 0.8, K::Number));
    doc.addColumn(column(LedgerPrintText::F6ColNet, 0.8, K::Number));
    doc.addColumn(amountColumn(LedgerPrintText::F6ColFi, 0.9, input));
    doc.addColumn(amountColumn(LedgerPrintText::F6ColBed, 1.1, input));
    doc.addColumn(amountColumn(LedgerPrintText::ColBes, 1.1, input));
    doc.addColumn(amountColumn(LedgerPrintText::F6ColMonde, 1.1, input));
    doc.addColumn(column(StatementText::TitleState, 0.7, K::Text));
    QSqlQuery q = SqlExec(db).select(
        QStringLiteral("select d, text1, Typekala, tedad, wz, wk, fi, bed, Bes, m "
                       "from TableFactorPrint order by ") +
        shownOrder());
    QStringList dates;
    int radif = 0;
    while (q.next()) {
        const Money m = Money::fromVariant(q.value(9));
        const QString text = q.value(1).toString().trimmed();
        const QString kala = q.value(2).toString().trimmed();
        // A zero prints as an empty cell; this applies to the count and both weights, and to fi
        // below.
        const auto weight = [&](int i) {
            return q.value(i).toDouble() == 0 ? QVariant() : QVariant(q.value(i).toDouble());
        };
        const Money fi = Money::fromVariant(q.value(6));
        // The carried row written by produceFactor has kala " ", which trims to empty, so only its
        // text is printed.
        doc.addRow({++radif, q.value(0).toString(),
                    kala.isEmpty() ? text : text + QStringLiteral(" / ") + kala, weight(3),
                    weight(4), weight(5), fi.isZero() ? QVariant() : QVariant::fromValue(fi),
                    QVariant::fromValue(Money::fromVariant(q.value(7))),
                    QVariant::fromValue(Money::fromVariant(q.value(8))),
                    QVariant::fromValue(m.abs()), PersonLedger::side(m)});
        dates << q.value(0).toString();
    }
    doc.titleBand.heading = input.heading;
    doc.titleBand.title = StatementText::Caption;
    doc.titleBand.parameters << LedgerPrintText::PersonLine + input.name
                             << ReportPairs::line({{LedgerPrintText::F6PrintDate, input.printDate},
                                                   {LedgerPrintText::PrintTime, input.time}})
                             << dateLine(input, dates, LedgerPrintText::PrintFrom,
                                         LedgerPrintText::PrintTo);
    doc.footer.printDate = input.printDate;
    PersonLedger ledger(db);
    const PersonLedger::FactorTotals t = ledger.factorTotals();
    const QString gap = QStringLiteral("      ");
    doc.addGroupLine(LedgerPrintText::F6SumLabel + gap + LedgerPrintText::F6Count +
                     number(t.count) + gap + LedgerPrintText::F6Gross + number(t.gross) + gap +
                     LedgerPrintText::F6Net + number(t.net));
    doc.addGroupLine(LedgerPrintText::F6Bed + t.bed.format() + gap + LedgerPrintText::F6Bes +
                     t.bes.format());
    doc.addGroupLine(balanceLine(LedgerPrintText::F6Remain, input.all));
    doc.addGroupLine(LedgerPrintText::F6Comment);
    return doc;
}

} // namespace PersonLedgerReport
