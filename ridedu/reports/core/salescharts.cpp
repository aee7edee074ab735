/*
 * Reads a year database's sales for the pie charts and trims a slice list to what a pie can show.
 * byProduce and byMonth each run one grouped query over Mizan, summing Cost less Takhfif with
 * nulls as zero, bound to the whole date range. read turns each result row into a Slice, naming
 * months through monthName and sorting produce slices by label. gathered then works on either list
 * by itself.
 */
#include "salescharts.h"

#include "sqlexec.h"
#include "vocabulary.h"

#include <QSqlQuery>
#include <algorithm>

namespace SalesCharts
{

namespace
{
QList<Slice> read(const QSqlDatabase &db, const QString &sql, bool months)
{
    QList<Slice> out;
    QSqlQuery q = SqlExec(db).select(sql, {Vocab::Dates::AllFrom, Vocab::Dates::AllTo});
    while (q.next()) {
        const QString key = q.value(0).toString();
        bool isNumber = false;
        // A month key that is not a number gets an empty label, but its sum is kept.
        const int month = key.toInt(&isNumber);
        out.append({months ? (isNumber ? monthName(month) : QString()) : key,
                    Money::fromVariant(q.value(1))});
    }
    // In the order of the text's characters, the same on every engine whatever its collation.
    if (!months)
        std::sort(out.begin(), out.end(),
                  [](const Slice &a, const Slice &b) { return a.label < b.label; });
    return out;
}
} // namespace

QList<Slice> byProduce(const QSqlDatabase &db)
{
    return read(db,
                QStringLiteral("select TypeKala, sum(coalesce(Cost,0) - coalesce(Takhfif,0)) "
                               "from Mizan where DateR >= ? and DateR <= ? group by TypeKala"),
                false);
}

QList<Slice> byMonth(const QSqlDatabase &db)
{
    // The month is the two characters from position 4 of DateR. Ordering by them returns the
    // slices in month order, so read does not sort these.
    return read(db,
                QStringLiteral("select substr(DateR,4,2), sum(coalesce(Cost,0) - "
                               "coalesce(Takhfif,0)) from Mizan where DateR >= ? and DateR <= ? "
                               "group by substr(DateR,4,2) order by substr(DateR,4,2)"),
                true);
}

QList<Slice> gathered(const QList<Slice> &slices, int maxSlices, double minShare)
{
    // Only positive values count toward the whole, so with a minShare of zero or more a negative
    // slice is never legible and is gathered.
    double whole = 0;
    for (const Slice &s : slices)
        whole += qMax(0.0, s.value.toDouble());
    // With nothing positive there is no share to judge, so the slices are returned as they are.
    if (whole <= 0)
        return slices;
    QList<int> bySize;
    for (int i = 0; i < slices.size(); ++i)
        bySize << i;
    // Indices run from the largest value down, and stable_sort keeps equal slices in list order.
    std::stable_sort(bySize.begin(), bySize.end(), [&slices](int a, int b) {
        return slices.at(b).value < slices.at(a).value;
    });
    const auto legible = [&](int i) {
        return slices.at(i).value.toDouble() >= minShare * whole;
    };
    // Room is kept for the gathered slice itself.
    QList<bool> keep(slices.size(), false);
    int kept = 0;
    // Because sizes fall, the first slice that is too small, or that would take the last place,
    // ends the choice. With the defaults, values 50, 30, 15, 2, 2, 1 (whole 100, threshold 3) keep
    // 50, 30 and 15 and gather 5 into one slice.
    for (int i : bySize) {
        if (kept >= maxSlices - 1 || !legible(i))
            break;
        keep[i] = true;
        ++kept;
    }
    // A single leftover needs no gathering when it fits: values 50, 30, 15, 3, 2 keep four and
    // leave only 2, so the list comes back unchanged.
    const int left = int(slices.size()) - kept;
    if (left <= 1 && kept + left <= maxSlices)
        return slices;
    QList<Slice> out;
    Money others;
    for (int i = 0; i < slices.size(); ++i) {
        if (keep.at(i))
            out << slices.at(i);
        else
            others += slices.at(i).value;
    }
    out << Slice{OthersLabel, others};
    return out;
}

QString monthName(int month)
{
    static const QStringList names = {
        QStringLiteral("فروردين"), QStringLiteral("ارديبهشت"), QStringLiteral("خرداد"),
        QStringLiteral("تير"),     QStringLiteral("مرداد"),    QStringLiteral("شهريور"),
        QStringLiteral("مهر"),     QStringLiteral("آبان"),     QStringLiteral("آذر"),
        QStringLiteral("دي"),      QStringLiteral("بهمن"),     QStringLiteral("اسفند")};
    return month >= 1 && month <= 12 ? names.at(month - 1) : QString();
}

} // namespace SalesCharts
