/*
 * Lists the outstanding received cheques, totals a selection of them, assigns them to a money
 * account, and builds the bank deposit form. Every query shares the outstanding condition kept in
 * kOutstanding, and that condition's values come first in params. selectedIn then appends the
 * selection's Auto values for its own placeholders. Because total, assign and depositForm read the
 * table again, a cheque no longer outstanding drops out of the total and the form, and makes
 * assign refuse the whole group.
 */
#include "chequeassignment.h"

#include "chequereturns.h"
#include "persianwords.h"
#include "rowset.h"
#include "sqlexec.h"
#include "vocabulary.h"

#include <QSqlQuery>

namespace ChequeAssignment
{
namespace
{
using ChequeReturns::List;
const QString kOutstanding = ChequeReturns::outstanding(List::Received);

// Returns a fresh list on each call, since callers append to it.
QVariantList outstandingParams()
{
    return ChequeReturns::outstandingParams(List::Received);
}

// "P.Auto In (?, ?, …)" over the selection, its values appended to params.
QString selectedIn(const QList<qint64> &selected, QVariantList &params)
{
    QStringList marks;
    for (qint64 cheque : selected) {
        marks << QStringLiteral("?");
        params << cheque;
    }
    // An empty selection gives 1 = 0, which matches nothing. A selection of {7, 9} gives P.Auto In
    // (?,?), with 7 and 9 appended after the outstanding values.
    return marks.isEmpty() ? QStringLiteral("1 = 0")
                           : QStringLiteral("P.Auto In (%1)").arg(marks.join(QLatin1Char(',')));
}
} // namespace

void prepare(RowSet &rows)
{
    // A derived table, so that a sort by any listed column (NameBank is in both tables) works.
    rows.setSelect(QStringLiteral("Select * From (Select P.*, H.NameHesab As NameHesab "
                                  "From ParDar P Left Join Hesab H On H.HesabNo = P.HesabNo "
                                  "Where ") +
                       kOutstanding + QStringLiteral(") q"),
                   outstandingParams());
    // The order is set apart from the select and works on the derived table's columns.
    rows.setOrderBy(QStringLiteral("DateCheck Desc, Auto"));
}

Selection total(const QSqlDatabase &db, const QList<qint64> &selected)
{
    QVariantList params = outstandingParams();
    const QString in = selectedIn(selected, params);
    QSqlQuery q = SqlExec(db).select(
        QStringLiteral(
            "Select coalesce(Sum(coalesce(P.Bes, 0)), 0), Count(*) From ParDar P Where ") +
            kOutstanding + QStringLiteral(" And ") + in,
        params);
    Selection s;
    // With no result row, the selection stays at a zero sum and a zero count.
    if (q.next()) {
        s.sum = Money::fromVariant(q.value(0));
        s.count = q.value(1).toInt();
    }
    return s;
}

std::optional<QString> accountName(const QSqlDatabase &db, int account)
{
    QSqlQuery q = SqlExec(db).select(
        QStringLiteral("Select NameHesab From Hesab Where HesabNo = ?"), {account});
    // No row gives none; an account that exists but has a blank name gives an empty string.
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString().trimmed();
}

Outcome assign(QSqlDatabase db, const QList<qint64> &cheques, int account)
{
    Outcome out;
    TxGuard tx(db);
    if (!tx.isActive())
        return out;
    SqlExec sql(db);
    // This first pass collects the number of each cheque that is no longer outstanding. Any entry
    // stops the whole group before a single update, with the transaction left uncommitted to the
    // guard.
    for (qint64 cheque : cheques)
        if (!ChequeReturns::isOutstanding(db, cheque, List::Received))
            out.changed << sql.scalar(QStringLiteral("Select CheckNo From ParDar Where Auto = ?"),
                                      {cheque})
                               .toString()
                               .trimmed();
    if (!out.changed.isEmpty())
        return out;
    // A failed update returns with written still false.
    for (qint64 cheque : cheques) {
        if (!sql.run(QStringLiteral("Update ParDar Set HesabNo = ? Where Auto = ?"),
                     {account, cheque}))
            return out;
    }
    out.written = tx.commit();
    return out;
}

DepositForm depositForm(const QSqlDatabase &db, const QList<qint64> &selected, const QString &date)
{
    DepositForm form;
    const Selection sel = total(db, selected);
    // The total is rounded half-even and divided by Money::kUnitsPerRial before it is spelled out.
    // When no words come back, the form is refused before any row is read.
    const QString words =
        PersianWords::number(sel.sum.roundedHalfEven().units() / Money::kUnitsPerRial);
    if (words.isEmpty()) {
        form.refused = true;
        return form;
    }
    QVariantList params = outstandingParams();
    const QString in = selectedIn(selected, params);
    QSqlQuery q = SqlExec(db).select(
        QStringLiteral("Select P.DateCheck, P.CheckNo, P.TypeBank, P.NameBank, P.Bes, "
                       "H.NameBank, H.NameSh, H.NameHesab "
                       "From ParDar P Left Join Hesab H On H.HesabNo = P.HesabNo Where ") +
            kOutstanding + QStringLiteral(" And ") + in +
            QStringLiteral(" Order By P.DateCheck Desc, P.Auto"),
        params);

    ReportDocument &doc = form.document;
    doc.footer.pageNumbers = false;
    using K = ReportColumn::Kind;
    doc.addColumn(QStringLiteral("رديف"), 0.6, K::Number);
    doc.addColumn(QStringLiteral("تــاريـخ چــک"), 1, K::Date);
    doc.addColumn(QStringLiteral("شــمـاره چـک"), 1.2);
    doc.addColumn(QStringLiteral("شـمـاره حـسـاب"), 1.4);
    doc.addColumn(QStringLiteral("نـام بـانـک"), 1.2);
    doc.addColumn(QStringLiteral("نام شـعـبـه"), 1.2);
    doc.addColumn(QStringLiteral("مـــبــــلــــغ"), 1.4, K::Money);
    QString bank, branch, account;
    int line = 0;
    while (q.next()) {
        // The bank, branch and account name come from the first row, the cheque with the latest
        // date, and they head the whole form.
        if (line == 0) {
            bank = q.value(5).toString().trimmed();
            branch = q.value(6).toString().trimmed();
            account = q.value(7).toString().trimmed();
        }
        // The fourth column is left empty, and the row number counts from 1 in the query's order.
        doc.addRow({++line, q.value(0).toString(), q.value(1).toString().trimmed(), QString(),
                    q.value(2).toString().trimmed(), q.value(3).toString().trimmed(),
                    QVariant::fromValue(Money::fromVariant(q.value(4)))});
    }
    doc.titleBand.title = QStringLiteral("فرم واگذاري چک ");
    doc.titleBand.parameters = {
        ReportPairs::pair(QStringLiteral("شماره سند : "), QString()),
        ReportPairs::pair(QStringLiteral("تاريخ : "), date),
        QStringLiteral("بانک") + QLatin1Char(' ') + bank,
        QStringLiteral("شعبه") + QLatin1Char(' ') + branch,
        QStringLiteral("احتراما به پيوست ") + QString::number(sel.count) + QLatin1Char(' ') +
            QStringLiteral("برگ چــک به شـرح ذيل تقديم مي گردد. خـواهـشمـنـد اسـت وجه آنها را "
                           "پـس از وصول به حسـاب ") +
            account + QLatin1Char(' ') + QStringLiteral("منظور فرمائيد.")};
    // The words and the figure both come from total, which reads with the same filter as the
    // listed rows.
    doc.addSummaryRow({QStringLiteral("جمع مبلغ به حروف : ") + words + QStringLiteral(" ريال"),
                       QString(), QString(), QString(), QString(), QString(),
                       QVariant::fromValue(sel.sum)});
    doc.addSummaryRow({QStringLiteral("نام و امضاء واگذار کننده"), QString(), QString(), QString(),
                       QStringLiteral("مهر و امضاء متصدي باجه"), QString(), QString()});
    return form;
}

} // namespace ChequeAssignment
