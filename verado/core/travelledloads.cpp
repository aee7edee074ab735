/*
 * Records the unsettled loads that moved into the new year and the owners whose closing-year
 * balance changed because of it, then renders both for the clerk and for a file. read fills loads
 * from the new year's Barnameh and Bar tables. ownerCodes feeds balancesAt on the closing year,
 * once before and once after its rows leave. compare keeps only the owners whose two balances
 * differ. summary and csv read loads, owners and closingDate as they stand.
 */
#include "travelledloads.h"

#include "personbalance.h"
#include "sqlexec.h"
#include "vocabulary.h"

#include <QDir>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace
{
// Kind labels stored on each Load: kWaybill for rows read from Barnameh, kSentLoad for rows read
// from Bar.
const QString kWaybill = QStringLiteral("بارنامه");
const QString kSentLoad = QStringLiteral("بار ارسالي");
// The holder of earlier loads is the year end's own waybill, not a load that travelled.
const QString kEarlierLoadsKind = QStringLiteral("بارهاي قبلي");

// A field is quoted only if it holds a comma, a double quote or a newline, and inner quotes are
// doubled. For example, a"b becomes "a""b".
QString csvField(const QString &text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// An empty list yields a bare newline, which csv uses as a blank separator line.
QString csvLine(const QStringList &fields)
{
    QStringList out;
    for (const QString &f : fields)
        out << csvField(f);
    return out.join(QLatin1Char(',')) + QLatin1Char('\n');
}
} // namespace

// On a failed query this returns false, with loads keeping what was read before it. When Bar
// fails, only the waybills remain.
bool TravelledLoads::read(const QSqlDatabase &newYear, const QString &d, QString *error)
{
    closingDate = d;
    loads.clear();
    // Waybills come first, then sent loads; each table is ordered by date then IdKamiun, so the
    // whole list is not one date order.
    for (const bool waybills : {true, false}) {
        const QString table = waybills ? QStringLiteral("Barnameh") : QStringLiteral("Bar");
        // coalesce keeps rows with a null owner or kind, which a plain comparison would drop. The
        // person's name is preferred, falling back to the name stored on the load.
        QSqlQuery q = SqlExec(newYear).select(
            QStringLiteral("select l.IdKamiun, l.NoBarname, l.DateR, l.CodeSaheb, "
                           "coalesce(p.NameFamily, l.NameSaheb), l.TypeKAla from %1 l "
                           "left join Person p on p.NoPerson = l.CodeSaheb where l.DateR <= ? "
                           "and not (coalesce(l.CodeSaheb,0) = ? and coalesce(l.TypeKAla,'') = ?) "
                           "order by l.DateR, l.IdKamiun")
                .arg(table),
            {d, Vocab::Code::OpeningPerson, kEarlierLoadsKind});
        if (q.lastError().isValid()) {
            if (error)
                *error = q.lastError().text();
            return false;
        }
        // A null CodeSaheb becomes owner 0.
        while (q.next())
            loads << Load{waybills ? kWaybill : kSentLoad,
                          q.value(0).toLongLong(),
                          q.value(1).toString(),
                          q.value(2).toString(),
                          q.value(3).toInt(),
                          q.value(4).toString().trimmed(),
                          q.value(5).toString().trimmed()};
    }
    return true;
}

// Owners are kept in the order they first appear; for example, loads of owners 7, 3, 7 give 7, 3.
QList<int> TravelledLoads::ownerCodes() const
{
    QList<int> out;
    QSet<int> seen;
    for (const Load &l : loads) {
        if (!seen.contains(l.owner)) {
            seen.insert(l.owner);
            out << l.owner;
        }
    }
    return out;
}

void TravelledLoads::compare(const QHash<int, Money> &before, const QHash<int, Money> &after)
{
    owners.clear();
    for (int code : ownerCodes()) {
        // value() yields a default-constructed Money for a missing code, so an owner absent from
        // both hashes compares equal and is skipped.
        if (before.value(code) == after.value(code))
            continue;
        // The name comes from the first load of that owner.
        QString name;
        for (const Load &l : std::as_const(loads)) {
            if (l.owner == code) {
                name = l.ownerName;
                break;
            }
        }
        owners << Owner{code, name, before.value(code), after.value(code)};
    }
}

QHash<int, Money> TravelledLoads::balancesAt(const QSqlDatabase &db, const QList<int> &codes,
                                             const QString &d)
{
    QHash<int, Money> out;
    // There is one PersonBalance::of query per owner, each cut off at d.
    for (int code : codes)
        out.insert(code, PersonBalance::of(db, code, d).balance());
    return out;
}

QStringList TravelledLoads::summary() const
{
    // This returns nothing whenever loads is empty, even if owners was filled.
    if (loads.isEmpty())
        return {};
    QStringList out;
    out << QStringLiteral("بارهاي صافي نشده تا تاريخ %1 كه به سال مالي جديد رفتند: %2")
               .arg(closingDate)
               .arg(loads.size());
    for (const Load &l : loads)
        out << QStringLiteral("%1 %2 (شماره %3) %4 صاحب بار %5 %6 %7")
                   .arg(l.kind)
                   .arg(l.id)
                   .arg(l.number, l.date)
                   .arg(l.owner)
                   .arg(l.ownerName, l.produce);
    if (!owners.isEmpty()) {
        out << QStringLiteral("مانده اين صاحبان بار در سال قبل در تاريخ %1 تغيير كرد:")
                   .arg(closingDate);
        for (const Owner &o : owners)
            out << QStringLiteral("%1 %2: %3 به %4")
                       .arg(o.code)
                       .arg(o.name, o.before.toString(), o.after.toString());
    }
    return out;
}

QString TravelledLoads::csv(const QString &closingYear, const QString &newYear) const
{
    QString out;
    out += csvLine({QStringLiteral("سال مالي قبل"), closingYear, QStringLiteral("سال مالي جديد"),
                    newYear, QStringLiteral("تاريخ"), closingDate});
    out += csvLine({QStringLiteral("نوع"), QStringLiteral("كد"), QStringLiteral("شماره"),
                    QStringLiteral("تاريخ"), QStringLiteral("كد صاحب بار"),
                    QStringLiteral("نام صاحب بار"), QStringLiteral("جنس")});
    for (const Load &l : loads)
        out += csvLine({l.kind, QString::number(l.id), l.number, l.date, QString::number(l.owner),
                        l.ownerName, l.produce});
    // The owner header is written even when owners is empty.
    out += csvLine({});
    out += csvLine({QStringLiteral("كد صاحب بار"), QStringLiteral("نام صاحب بار"),
                    QStringLiteral("مانده در سال قبل پيش از انتقال"),
                    QStringLiteral("مانده در سال قبل پس از انتقال")});
    for (const Owner &o : owners)
        out += csvLine({QString::number(o.code), o.name, o.before.toString(), o.after.toString()});
    return out;
}

QString TravelledLoads::historyFile(const QString &folder, const QString &newYear)
{
    // For example, folder F and newYear X give F/X-year-end.csv.
    return QDir(folder).filePath(newYear + QStringLiteral("-year-end.csv"));
}
