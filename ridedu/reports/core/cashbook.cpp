/*
 * Reads the cash box's book for a date range and lays it out as a report. read fills a Book from
 * ParDar and Mizan queries: cash and other receipt and payment lines, the heading sums, the box's
 * flow and balances from AccountsReport, and the cheques still in the box. printout turns that
 * Book into four listed groups and a block of figures. range turns empty typed dates into the
 * widest bounds, and read relies on the lower one to zero the opening balance. Dates are compared
 * as text in every query.
 */
#include "cashbook.h"

#include "accountsreport.h"
#include "sqlexec.h"
#include "vocabulary.h"
#include "workingdates.h"

#include <QSqlQuery>

namespace CashBook
{
namespace
{
namespace T = Vocab::TypePar;
constexpr int kBox = Vocab::Code::CashBoxAccount;
constexpr int kCashBuyer = Vocab::Code::CashBuyer;

// Each query must give four columns in Line's order with the amount last; the second and third are
// trimmed, the date is not.
QList<Line> lines(const QSqlDatabase &db, const QString &sql, const QVariantList &params)
{
    QList<Line> out;
    QSqlQuery q = SqlExec(db).select(sql, params);
    while (q.next())
        out << Line{q.value(0).toString(), q.value(1).toString().trimmed(),
                    q.value(2).toString().trimmed(), Money::fromVariant(q.value(3))};
    return out;
}

Money sum(const QSqlDatabase &db, const QString &sql, const QVariantList &params)
{
    return Money::fromVariant(SqlExec(db).scalar(sql, params, 0));
}

Money total(const QList<Line> &list)
{
    Money m;
    for (const Line &l : list)
        m += l.amount;
    return m;
}

void byDateThenKind(QList<Line> &list)
{
    // Stable, so lines of equal date and kind keep the order the query gave; dates order as text.
    std::stable_sort(list.begin(), list.end(), [](const Line &a, const Line &b) {
        return a.date != b.date ? a.date < b.date : a.kind < b.kind;
    });
}

// A received cheque collected into the cash box and not passed on.
const QString kCollected = QStringLiteral("TypePar = ? And Pass = ? And HesabNo = ? And "
                                          "coalesce(KhCh, 0) = 0");
QVariantList collectedParams()
{
    // Bound in the order of kCollected's placeholders: cheque receipt kind, cleared pass value,
    // cash box code.
    return {T::ChequeReceipt, Vocab::Pass::Cleared, kBox};
}
} // namespace

void range(const QString &fromTyped, const QString &toTyped, QString &from, QString &to)
{
    // Empty bounds become 00/00/00 and 99/99/99, which as text fall before and after any date of
    // that form.
    from = isEmptyDate(fromTyped) ? QStringLiteral("00/00/00") : fromTyped;
    to = isEmptyDate(toTyped) ? QStringLiteral("99/99/99") : toTyped;
}

Book read(const QSqlDatabase &db, const QString &from, const QString &to)
{
    Book b;
    // Each query below whose last two placeholders are the range appends inRange after its other
    // values.
    const QVariantList inRange{from, to};

    // Cash receipts: collected cheques on their collection day, the cash box's other receipts,
    // the cash buyer's sales by load, produce and day, and his sales without a load.
    QList<Line> collected =
        lines(db,
              QStringLiteral("Select DateVosol, NamePerson, ?, Bes From ParDar Where ") +
                  kCollected + QStringLiteral(" And DateVosol >= ? And DateVosol <= ?"),
              QVariantList{QStringLiteral("وصولي چك صندوق")} + collectedParams() + inRange);
    // The box's own receipts leave out the cash buyer, rows with a Bed amount and cheque receipts,
    // which enter through collected instead.
    QList<Line> boxIn = lines(
        db,
        QStringLiteral("Select Datec, NamePerson, TypePar, Bes From ParDar Where HesabNo = ? And "
                       "coalesce(NoPerson, 0) <> ? And coalesce(Bed, 0) = 0 And coalesce(TypePar, "
                       "'') <> ? And Datec >= ? And Datec <= ?"),
        QVariantList{kBox, kCashBuyer, T::ChequeReceipt} + inRange);
    // The join keeps only sale lines whose load is found in Barnameh, summed per load, produce and
    // day.
    QList<Line> salesByLoad =
        lines(db,
              QStringLiteral("Select M.DateR, M.TypeKala, B.NameSaheb, Sum(coalesce(M.Cost, 0) - "
                             "coalesce(M.Takhfif, 0)) From Mizan M Join Barnameh B On B.IdKamiun = "
                             "M.IdKamiun Where M.NoBazar = ? And M.DateR >= ? And M.DateR <= ? "
                             "Group By M.IdKamiun, M.TypeKala, M.DateR, B.NameSaheb"),
              QVariantList{kCashBuyer} + inRange);
    // Lines with no load (IdKamiun null or 0) are listed one by one with a fixed text in the third
    // column.
    QList<Line> salesAlone = lines(
        db,
        QStringLiteral("Select DateR, TypeKala, ?, coalesce(Cost, 0) - coalesce(Takhfif, 0) "
                       "From Mizan Where NoBazar = ? And coalesce(IdKamiun, 0) = 0 And DateR >= ? "
                       "And DateR <= ?"),
        QVariantList{QStringLiteral("بدون صاحب"), kCashBuyer} + inRange);
    // Each group is sorted alone and then appended, so cash receipts run group by group rather
    // than in one date order.
    for (QList<Line> *group : {&collected, &boxIn, &salesByLoad, &salesAlone}) {
        byDateThenKind(*group);
        b.cashReceipts += *group;
    }

    // Transfer receipts booked outside the box, and every cheque receipt wherever it is booked.
    b.otherReceipts = lines(
        db,
        QStringLiteral("Select Datec, NamePerson, TypePar, Bes From ParDar Where ((TypePar = ? "
                       "And coalesce(HesabNo, 0) <> ?) Or TypePar = ?) And Datec >= ? And Datec "
                       "<= ?"),
        QVariantList{T::TransferReceipt, kBox, T::ChequeReceipt} + inRange);
    byDateThenKind(b.otherReceipts);

    // Cash payments: the cash box's payments but cheques, and its transfers out under their
    // comment.
    b.cashPayments = lines(
        db,
        QStringLiteral("Select Datec, NamePerson, Case When TypePar = ? Then Comment Else TypePar "
                       "End, Bed From ParDar Where HesabNo = ? And Datec >= ? And Datec <= ? And "
                       "((coalesce(Bes, 0) = 0 And coalesce(Bed, 0) <> 0 And coalesce(TypePar, '') "
                       "Not In (?, ?, ?, ?)) Or TypePar = ?)"),
        {T::AccountTransferOut, kBox, from, to, T::AccountTransferOut, T::ChequeSpent,
         T::ChequePayment, T::ReturnedCheque, T::AccountTransferOut});
    // Transfers out show their Comment in the kind column, so within a day they sort by that
    // comment.
    byDateThenKind(b.cashPayments);
    // Transfer and cash payments booked outside the box, and every cheque payment and spent
    // cheque.
    b.otherPayments = lines(
        db,
        QStringLiteral("Select Datec, NamePerson, TypePar, Bed From ParDar Where ((TypePar In (?, "
                       "?) And coalesce(HesabNo, 0) <> ?) Or TypePar In (?, ?)) And Datec >= ? "
                       "And Datec <= ?"),
        QVariantList{T::TransferPayment, T::CashPayment, kBox, T::ChequePayment, T::ChequeSpent} +
            inRange);
    byDateThenKind(b.otherPayments);

    // The headings of the cash receipts.
    b.transfersIn = sum(db,
                        QStringLiteral("Select coalesce(Sum(Bes), 0) From ParDar Where HesabNo = ? "
                                       "And TypePar = ? And Datec >= ? And Datec <= ?"),
                        QVariantList{kBox, T::AccountTransferIn} + inRange);
    // This is the total of the collected lines already read, not a second query.
    b.collectedCheques = total(collected);
    // Scale cash counts unless it is the cash buyer's; sundry counts only without a Bed amount.
    b.personsReceipts = sum(
        db,
        QStringLiteral("Select coalesce(Sum(Bes), 0) From ParDar Where HesabNo = ? And Datec >= ? "
                       "And Datec <= ? And ((TypePar = ? And coalesce(NoPerson, 0) <> ?) Or "
                       "TypePar In (?, ?, ?) Or (TypePar = ? And coalesce(Bed, 0) = 0))"),
        {kBox, from, to, T::ScaleCash, kCashBuyer, T::TransferReceipt, T::CashReceipt,
         T::IncomeEntry, T::Sundry});
    // Everything the box took from the cash buyer, whatever its kind.
    b.cashSales = sum(db,
                      QStringLiteral("Select coalesce(Sum(Bes), 0) From ParDar Where HesabNo = ? "
                                     "And NoPerson = ? And Datec >= ? And Datec <= ?"),
                      QVariantList{kBox, kCashBuyer} + inRange);

    // The cash box's totals follow the accounts' rule, so the balance after the range is the
    // balance before the next one; what no heading names is shown on its own line.
    const AccountsReport::Flow flow = AccountsReport::flowBetween(db, kBox, from, to);
    b.cashIn = flow.in;
    b.cashOut = flow.out;
    // Example: cashIn 10000 less 6000, 2000, 1000 and 500 leaves 500; nothing clamps it, so
    // headings above cashIn give a negative figure.
    b.otherCashIn = b.cashIn - b.personsReceipts - b.cashSales - b.collectedCheques - b.transfersIn;
    b.otherIn = total(b.otherReceipts);
    b.otherOut = total(b.otherPayments);
    // The opening balance runs through the day before from; with the open lower bound 00/00/00 it
    // is set back to zero.
    b.before = AccountsReport::balanceThrough(db, kBox, BeforDate(from));
    if (from == QLatin1String("00/00/00"))
        b.before = Money();

    // Uncleared cheque receipts in the box over all dates, not the range; a null DateVosol counts
    // too, since coalesce makes it empty text.
    QSqlQuery q = SqlExec(db).select(
        QStringLiteral("Select coalesce(Sum(Bes), 0), Count(*) From ParDar Where TypePar = ? And "
                       "Pass = ? And HesabNo = ? And coalesce(DateVosol, '') <> ?"),
        {T::ChequeReceipt, Vocab::Pass::NotCleared, kBox, QStringLiteral("00/00/00")});
    // Without a row both figures keep their defaults.
    if (q.next()) {
        b.chequesInBox = Money::fromVariant(q.value(0));
        b.chequesInBoxCount = q.value(1).toInt();
    }
    return b;
}

ReportDocument printout(const Book &book, const QString &from, const QString &to,
                        const QString &workingDate)
{
    ReportDocument doc;
    doc.titleBand.title = QStringLiteral("گزاررش کارکرد روزانه به تفکيک اشخاص");
    doc.titleBand.parameters = {ReportPairs::line({{QStringLiteral("از تاريخ : "), from},
                                                   {QStringLiteral("   تا تاريخ : "), to}}),
                                ReportPairs::pair(QStringLiteral(" تاريخ : "), workingDate)};
    using K = ReportColumn::Kind;
    doc.addColumn(QStringLiteral("رديف"), 0.5, K::Number);
    doc.addColumn(QStringLiteral("تاريخ"), 0.9, K::Date);
    doc.addColumn(QStringLiteral("نام شخص"), 1.8);
    doc.addColumn(QStringLiteral("مبلغ"), 1.3, K::Money);
    doc.addColumn(QStringLiteral("نوع"), 1.8);
    // Each group gets a heading, rows numbered from 1 and a summary row whose total is passed in
    // rather than summed; the cash totals are the box flow, so they can differ from the rows
    // above.
    auto list = [&](const QString &heading, const QList<Line> &lines, const QString &totalCaption,
                    Money total) {
        doc.addGroupLine(heading);
        for (int i = 0; i < lines.size(); ++i) {
            const Line &l = lines.at(i);
            doc.addRow({i + 1, l.date, l.name, QVariant::fromValue(l.amount), l.kind});
        }
        doc.addSummaryRow(
            {totalCaption, QString(), QString(), QVariant::fromValue(total), QString()});
    };
    list(QStringLiteral("دريافتي ها - نقدي"), book.cashReceipts,
         QStringLiteral("جمع كل دريافتي نقدي"), book.cashIn);
    list(QStringLiteral("دريافتي ها - غير نقدي"), book.otherReceipts,
         QStringLiteral("جمع كل دريافتي غير نقدي"), book.otherIn);
    list(QStringLiteral("پرداختي ها - نقدي"), book.cashPayments,
         QStringLiteral("جمع كل پرداختي نقدي"), book.cashOut);
    list(QStringLiteral("پرداختي ها - غير نقدي"), book.otherPayments,
         QStringLiteral("جمع كل پرداختي غير نقدي"), book.otherOut);
    doc.addGroupLine(QStringLiteral("صندوق"));
    const QList<QPair<QString, Money>> figures{
        {QStringLiteral("جمع دريافتي اشخاص"), book.personsReceipts},
        {QStringLiteral("جمع فروش نقدي"), book.cashSales},
        {QStringLiteral("جمع چك هاي وصولي صندوق"), book.collectedCheques},
        {QStringLiteral("جمع ورودي حساب ها به صندوق"), book.transfersIn},
        {QStringLiteral("جمع كل دريافتي ها"), book.allIn()},
        {QStringLiteral("جمع كل پرداختي ها"), book.allOut()},
        {QStringLiteral("مانده قبلي"), book.before},
        {QStringLiteral("مانده فعلي"), book.after()},
        {QStringLiteral("صندوق امروز"), book.today()},
        {QStringLiteral("جمع و تعداد چك هاي صندوق"), book.chequesInBox}};
    // Only the last figure, the cheques in the box, gets the count in the kind column; the match
    // is by caption text, so that caption must stay unique.
    for (const auto &[caption, value] : figures)
        doc.addSummaryRow({caption, QString(), QString(), QVariant::fromValue(value),
                           caption == figures.last().first
                               ? QVariant(QString::number(book.chequesInBoxCount))
                               : QVariant(QString())});
    return doc;
}

} // namespace CashBook
