/*
 * Builds the SQL behind the cheque report tabs over ParDar, aliased P and joined to Hesab for the
 * account name. where() is shared by prepare and total, so a tab's list and its sum always use the
 * same condition and the same parameters. params() supplies the range, keeping the full default
 * range when the from-box is empty. prepareLeaves and prepareDocuments build their own simpler
 * queries, and printout turns the rows already loaded into a ReportDocument with a totals row.
 */
#include "chequereports.h"

#include "rowset.h"
#include "sqlexec.h"
#include "sqlquote.h"
#include "vocabulary.h"
#include "workingdates.h"

namespace ChequeReports
{
namespace
{
namespace T = Vocab::TypePar;
// A null KhCh counts as 0, so this keeps received cheques that are not linked to a payment row.
const QString kUnspent = QStringLiteral("coalesce(P.KhCh, 0) = 0");

struct Where {
    QString text;
    QVariantList params;
};

// The text uses ? placeholders, and params is filled in exactly the same left-to-right order; any
// new condition must keep the two aligned.
Where where(Tab tab, const Params &p)
{
    // The state switches both the Pass value and the date column: collected cheques are filtered
    // by DateVosol, outstanding ones by DateCheck.
    const bool collected = p.state == State::Collected;
    const QString pass = collected ? Vocab::Pass::Cleared : Vocab::Pass::NotCleared;
    const QString dateField =
        collected ? QStringLiteral("P.DateVosol") : QStringLiteral("P.DateCheck");
    Where w;
    switch (tab) {
    case Tab::Received:
        // %1 appears twice and one arg call fills both occurrences with the same date column.
        w.text = QStringLiteral("P.TypePar = ? And %1 >= ? And %1 <= ? And P.Pass = ? And ")
                     .arg(dateField) +
                 kUnspent;
        w.params = {T::ChequeReceipt, p.from, p.to, pass};
        break;
    case Tab::Issued:
        w.text =
            QStringLiteral("P.TypePar = ? And %1 >= ? And %1 <= ? And P.Pass = ?").arg(dateField);
        w.params = {T::ChequePayment, p.from, p.to, pass};
        break;
    // Returning here skips the account condition below.
    case Tab::PassedOn:
        // Every passed-on cheque of the state, whatever the account and range.
        w.text = QStringLiteral("P.TypePar = ? And P.Pass = ? And P.KhCh > 0");
        w.params = {T::ChequeReceipt, pass};
        return w;
    case Tab::Returned:
        // This tab ignores p.state and always filters by DateCheck with the Returned pass value.
        w.text = QStringLiteral("P.TypePar = ? And P.Pass = ? And P.DateCheck >= ? And "
                                "P.DateCheck <= ?");
        w.params = {T::ChequeReceipt, Vocab::Pass::Returned, p.from, p.to};
        break;
    }
    // The account condition is appended last, so its value goes at the end of params and the
    // placeholders stay in order.
    if (p.account != -1) {
        w.text += QStringLiteral(" And P.HesabNo = ?");
        w.params << p.account;
    }
    return w;
}

// Issued cheques are summed and sorted on Bed, every other tab on Bes.
QString amountField(Tab tab)
{
    return tab == Tab::Issued ? QStringLiteral("Bed") : QStringLiteral("Bes");
}
} // namespace

// When the from-box is empty, the defaults "00/00/00" and "99/99/99" stay in place and the typed
// to-date is dropped.
Params params(const QString &fromTyped, const QString &toTyped, int account, State state)
{
    Params p;
    if (!isEmptyDate(fromTyped)) {
        p.from = fromTyped;
        p.to = toTyped;
    }
    p.account = account;
    p.state = state;
    return p;
}

void prepare(RowSet &rows, Tab tab, const Params &p, bool byAmount)
{
    const Where w = where(tab, p);
    // This order feeds only ROW_NUMBER, so it decides the Radif numbering; Auto breaks ties
    // between equal amounts or dates.
    const QString order = byAmount ? QStringLiteral("P.%1 Desc, P.Auto").arg(amountField(tab))
                                   : QStringLiteral("P.DateCheck, P.Auto");
    // Only the passed-on tab reads the spending row, through a left join from the cheque's KhCh to
    // that row's Auto.
    const QString spender = tab == Tab::PassedOn
                                ? QStringLiteral(", S.Datec As SpendDate, S.NamePerson As Payee, "
                                                 "S.NoPerson As PayeeCode")
                                : QString();
    const QString spenderJoin =
        tab == Tab::PassedOn ? QStringLiteral(" Left Join ParDar S On S.Auto = P.KhCh") : QString();
    // A derived table, so that a sort by any listed column names one column.
    rows.setSelect(QStringLiteral("Select * From (Select P.*, H.NameHesab As NameHesab") + spender +
                       QStringLiteral(", ROW_NUMBER() OVER (Order By ") + order +
                       QStringLiteral(") As Radif From ParDar P Left Join Hesab H On "
                                      "H.HesabNo = P.HesabNo") +
                       spenderJoin + QStringLiteral(" Where ") + w.text + QStringLiteral(") q"),
                   w.params);
    // Sorting by Radif replays the order chosen in the window function.
    rows.setOrderBy(QStringLiteral("Radif"));
}

Money total(const QSqlDatabase &db, Tab tab, const Params &p)
{
    const Where w = where(tab, p);
    // coalesce turns a sum over no rows into 0 rather than null.
    return Money::fromVariant(SqlExec(db).scalar(
        QStringLiteral("Select coalesce(Sum(P.%1), 0) From ParDar P Where ").arg(amountField(tab)) +
            w.text,
        w.params, 0));
}

void prepareLeaves(RowSet &rows, const QString &fragment)
{
    // The fragment is trimmed and inlined as a quoted LIKE pattern with SqlQuote's escape clause,
    // while the two kinds are bound as parameters.
    rows.setSelect(QStringLiteral("Select * From (Select P.*, H.NameHesab As NameHesab From "
                                  "ParDar P Left Join Hesab H On H.HesabNo = P.HesabNo Where "
                                  "P.TypePar In (?, ?) And P.CheckNo Like ") +
                       SqlQuote::containsPattern(fragment.trimmed()) + SqlQuote::likeEscape() +
                       QStringLiteral(") q"),
                   {T::ChequePayment, T::AccountTransferOut});
    rows.setOrderBy(QStringLiteral("CheckNo, Auto"));
}

void prepareDocuments(RowSet &rows, const QString &fromTyped, const QString &toTyped)
{
    const bool all = isEmptyDate(fromTyped);
    // coalesce keeps rows whose TypePar is null, which Not In would otherwise drop because a
    // comparison with null is unknown.
    rows.setSelect(QStringLiteral("Select * From ParDar Where Datec >= ? And Datec <= ? And "
                                  "coalesce(TypePar, '') Not In (?, ?, ?)"),
                   {all ? QStringLiteral("00/00/00") : fromTyped,
                    all ? QStringLiteral("99/99/99") : toTyped, T::ScaleCash, T::PersonOpening,
                    T::AccountOpening});
    rows.setOrderBy(QStringLiteral("Datec, Auto"));
}

ReportDocument printout(Tab tab, const RowSet &rows, Money total, const PrintHeading &heading)
{
    const bool received = tab == Tab::Received;
    ReportDocument doc;
    doc.titleBand.title = QStringLiteral("گزارش چك ها");
    doc.titleBand.parameters = {received ? QStringLiteral("ليست چك هاي دريافتي")
                                         : QStringLiteral("ليست چك هاي پرداختي"),
                                heading.state + QStringLiteral("   از تاريخ ") + heading.from +
                                    QStringLiteral("   تا تاريخ ") + heading.to +
                                    QStringLiteral("   مرتب شده ") + heading.order,
                                ReportPairs::line({{QStringLiteral("ساعت : "), heading.time},
                                                   {QStringLiteral("تاريخ : "),
                                                    heading.workingDate}})};
    using K = ReportColumn::Kind;
    // Widths that keep every date, amount and title whole on a portrait page.
    doc.addColumn(QStringLiteral("رديف"), 0.6, K::Number);
    // The received layout has 10 columns and any other tab 8; the cells built below must follow
    // the same order.
    doc.addColumn(received ? QStringLiteral("دريافتي از") : QStringLiteral("پرداختي به"), 1.4);
    doc.addColumn(received ? QStringLiteral("تاريخ دريافت") : QStringLiteral("تاريخ پرداخت"), 1.1,
                  K::Date);
    doc.addColumn(QStringLiteral("مبلغ چك"), 1.2, K::Money);
    doc.addColumn(QStringLiteral("تاريخ چك"), 0.95, K::Date);
    doc.addColumn(QStringLiteral("شماره چك"), 0.9);
    if (received) {
        doc.addColumn(QStringLiteral("نام بانك"), 0.8);
        doc.addColumn(QStringLiteral("نام شعبه"), 0.8);
        doc.addColumn(QStringLiteral("موجود در حساب"), 1.25);
    } else {
        doc.addColumn(QStringLiteral("از حساب"), 1.1);
    }
    doc.addColumn(QStringLiteral("توضيحات"), 1.0);
    for (int r = 0; r < rows.count(); ++r) {
        auto v = [&](const char *field) { return rows.valueAt(r, QString::fromLatin1(field)); };
        QVariantList cells{
            r + 1,          v("NamePerson"),
            v("Datec"),     QVariant::fromValue(Money::fromVariant(v(received ? "Bes" : "Bed"))),
            v("DateCheck"), v("CheckNo")};
        if (received)
            cells << v("TypeBank") << v("NameBank");
        cells << v("NameHesab") << v("Comment");
        doc.addRow(cells);
    }
    // The total lands in the fourth cell, the amount column; the loop pads with blanks up to 10 or
    // 8 cells.
    QVariantList summary{received ? QStringLiteral("جـمـع كـل مـبـلـغ چـك هـاي دريـافـتـي : ")
                                  : QStringLiteral("جـمـع كـل مـبـلـغ چـك هـاي پرداختي : "),
                         QString(), QString(), QVariant::fromValue(total)};
    while (summary.size() < doc.columns.size())
        summary << QString();
    doc.addSummaryRow(summary);
    return doc;
}

} // namespace ChequeReports
