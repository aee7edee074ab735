/*
 * Builds a person's history from up to five tables. Each reader queries one table for the person,
 * newest first, with an optional row limit, turns each row into an Entry and appends it to a
 * shared vector. pageText chooses the shorter wording of the page windows. ofPage reads three
 * sources without a limit. latest reads all five, each limited to count, and then sorts them
 * together and cuts the result to count.
 */
#include "personhistory.h"

#include "sqlexec.h"
#include "vocabulary.h"

#include <QSqlQuery>
#include <algorithm>

namespace PersonHistory
{
namespace
{
const QString kLoadReceived = QStringLiteral("دريافت بار");
const QString kLoadSent = QStringLiteral("ارسال بار");
const QString kProduceSold = QStringLiteral("فروش ميوه");
const QString kProduceBought = QStringLiteral("خريد ميوه");

QString trimmed(const QVariant &v) { return v.toString().trimmed(); }

// A weight or count as the clerk wrote it: no ".0" for whole numbers.
QString number(const QVariant &v)
{
    // With 'g' and 15 significant digits, 12.0 gives "12" and 12.5 gives "12.5". A null value
    // gives an empty string.
    return v.isNull() ? QString() : QString::number(v.toDouble(), 'g', 15);
}

// Parts are trimmed and blank ones are dropped, so {"A", " ", " B"} gives "A B" with no doubled
// spaces.
QString joined(const QStringList &parts)
{
    QStringList kept;
    for (const QString &p : parts)
        if (!p.trimmed().isEmpty())
            kept << p.trimmed();
    return kept.join(QLatin1Char(' '));
}

QString limitClause(int count)
{
    // A count of zero or below adds no limit, which is how ofPage reads every row.
    return count > 0 ? QStringLiteral(" Limit %1").arg(count) : QString();
}

void ledgerRows(const QSqlDatabase &db, int person, int count, bool pageText,
                QVector<Entry> &out)
{
    QSqlQuery q = SqlExec(db).select(
        QStringLiteral("Select IdPage, Datec, TypePar, Comment, Bed, Bes, DateCheck, CheckNo, "
                       "TypeBank, NameBank, DateVosol, Pass, HesabNo From ParDar "
                       "Where NoPerson = ? Order By Datec Desc, IdPage Desc, Auto Desc")
            + limitClause(count),
        {person});
    while (q.next()) {
        Entry e;
        e.page = trimmed(q.value(0));
        e.date = trimmed(q.value(1));
        e.kind = trimmed(q.value(2));
        e.bed = Money::fromVariant(q.value(4));
        e.bes = Money::fromVariant(q.value(5));
        e.dateCheck = trimmed(q.value(6));
        e.checkNo = trimmed(q.value(7));
        e.typeBank = trimmed(q.value(8));
        e.nameBank = trimmed(q.value(9));
        e.dateVosol = trimmed(q.value(10));
        e.pass = trimmed(q.value(11));
        e.hesabNo = trimmed(q.value(12));
        // Page windows show only the comment, while list windows put the cheque number, dates and
        // bank in front of it.
        e.text = pageText ? trimmed(q.value(3))
                          : joined({e.checkNo, e.dateCheck, e.typeBank, e.nameBank,
                                    trimmed(q.value(3))});
        out.append(e);
    }
}

void waybills(const QSqlDatabase &db, int person, int count, bool pageText, QVector<Entry> &out)
{
    QSqlQuery q = SqlExec(db).select(
        QStringLiteral("Select DateR, NoBarname, SafiCost, TypeKAla, Tedad, WeighC, WeighM, Fi, "
                       "Comment, NoMachin From Barnameh Where CodeSaheb = ? "
                       "Order By DateR Desc, IdKamiun Desc")
            + limitClause(count),
        {person});
    while (q.next()) {
        Entry e;
        e.date = trimmed(q.value(0));
        e.kind = kLoadReceived;
        e.bes = Money::fromVariant(q.value(2));
        // The waybill number goes through number() so a stored 123.0 shows as "123".
        const QString waybill = number(q.value(1));
        // There are three wordings: the page form, a vehicle form when NoMachin is set, and
        // otherwise the goods form with count, weights and unit price.
        if (pageText) {
            e.text = QStringLiteral("بابت بارنامه    ") + waybill;
        } else if (!trimmed(q.value(9)).isEmpty()) {
            e.text = joined({QStringLiteral("بابت ماشين"), trimmed(q.value(9)),
                             QStringLiteral("ش بارنامه"), waybill, trimmed(q.value(3)),
                             trimmed(q.value(8))});
        } else {
            // The unit price Fi is rounded to a whole figure, half away from zero, before it is
            // shown.
            const Money fi = Money::fromVariant(q.value(7)).roundedHalfAwayFromZero(0);
            e.text = joined({trimmed(q.value(3)), QStringLiteral("تعداد"), number(q.value(4)),
                             QStringLiteral("ناخالص"), number(q.value(5)),
                             QStringLiteral("خالص"), number(q.value(6)), QStringLiteral("في"),
                             fi.toString(), trimmed(q.value(8))});
        }
        out.append(e);
    }
}

void scalePurchases(const QSqlDatabase &db, int person, int count, bool pageText,
                    QVector<Entry> &out)
{
    QSqlQuery q = SqlExec(db).select(
        QStringLiteral("Select DateR, Cost, Takhfif, KarGar, WeighK, TypeKala From Mizan "
                       "Where NoBazar = ? Order By DateR Desc, Auto Desc")
            + limitClause(count),
        {person});
    while (q.next()) {
        Entry e;
        e.date = trimmed(q.value(0));
        e.kind = kProduceSold;
        // The amount is Cost minus Takhfif.
        e.bed = Money::fromVariant(q.value(1)) - Money::fromVariant(q.value(2));
        e.text = (pageText ? QStringLiteral("بابت فروش    ") : QStringLiteral("بابت فروش "))
                 + number(q.value(4)) + QStringLiteral("  كيلو ") + trimmed(q.value(5));
        // Labour charged to the buyer is stored negative and adds to what he owes.
        const Money labour = Money::fromVariant(q.value(3));
        // Only in list windows. A labour value of -5000 raises bed by 5000, and its positive
        // amount is added to the text.
        if (!pageText && labour.isNegative()) {
            e.bed -= labour;
            e.text += QStringLiteral(" + كارگري ") + (-labour).format();
        }
        out.append(e);
    }
}

void sentLoads(const QSqlDatabase &db, int person, int count, QVector<Entry> &out)
{
    QSqlQuery q = SqlExec(db).select(
        QStringLiteral("Select DateR, TypeBar, SumForosh, SafiCost, NoBarname, TypeKAla, "
                       "NoMachin From Bar Where CodeSaheb = ? And TypeBar In (?, ?) "
                       "Order By DateR Desc, IdKamiun Desc")
            + limitClause(count),
        {person, Vocab::TypeBar::Bought, Vocab::TypeBar::Consignment});
    while (q.next()) {
        Entry e;
        e.date = trimmed(q.value(0));
        e.kind = kLoadSent;
        const bool bought = trimmed(q.value(1)) == Vocab::TypeBar::Bought;
        // A Bought load uses SafiCost, and a Consignment load uses SumForosh.
        e.bed = Money::fromVariant(bought ? q.value(3) : q.value(2));
        e.text = joined({trimmed(q.value(5)), QStringLiteral("ش بارنامه"), number(q.value(4)),
                         trimmed(q.value(6))});
        out.append(e);
    }
}

void purchaseLines(const QSqlDatabase &db, int person, int count, QVector<Entry> &out)
{
    // Only lines whose TagPar is null or 0 are read, because of the coalesce.
    QSqlQuery q = SqlExec(db).select(
        QStringLiteral("Select DateR, Cost, Takhfif, WeighK, TypeKala From Kharid "
                       "Where NoBazar = ? And coalesce(TagPar, 0) = 0 "
                       "Order By DateR Desc, Auto Desc")
            + limitClause(count),
        {person});
    while (q.next()) {
        Entry e;
        e.date = trimmed(q.value(0));
        e.kind = kProduceBought;
        e.bes = Money::fromVariant(q.value(1)) - Money::fromVariant(q.value(2));
        e.text = joined({number(q.value(3)), QStringLiteral("كيلو"), trimmed(q.value(4))});
        out.append(e);
    }
}

void newestFirst(QVector<Entry> &entries)
{
    // The date text is compared as a string. The stable sort keeps same-date entries in the order
    // they were appended, so on one date ofPage lists ledger rows before waybills and scale rows.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry &a, const Entry &b) { return a.date > b.date; });
}
} // namespace

QVector<Entry> ofPage(const QSqlDatabase &db, int person)
{
    QVector<Entry> out;
    ledgerRows(db, person, 0, true, out);
    waybills(db, person, 0, true, out);
    scalePurchases(db, person, 0, true, out);
    newestFirst(out);
    return out;
}

QVector<Entry> latest(const QSqlDatabase &db, int person, int count)
{
    QVector<Entry> out;
    // Each source returns at most its own newest count rows, so the newest count entries overall
    // are all among the at most five times count entries gathered before the cut.
    waybills(db, person, count, false, out);
    sentLoads(db, person, count, out);
    scalePurchases(db, person, count, false, out);
    purchaseLines(db, person, count, out);
    ledgerRows(db, person, count, false, out);
    newestFirst(out);
    if (out.size() > count)
        out.resize(count);
    return out;
}

} // namespace PersonHistory
