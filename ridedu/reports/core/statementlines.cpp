/*
 * Turns one row of a source table, selected with the matching column list below, into a statement
 * Line. Each Line gets its debit or credit under the person balance formula, its type label, its
 * rank within the day and a one-line text joined from the row's words. loadLine reads the seven
 * leading columns that the load tables share, and each reader then takes its own columns by fixed
 * position, so a column list and its reader must change together. Only freightLine can decline a
 * row.
 */
#include "statementlines.h"

#include "statementtext.h"
#include "vocabulary.h"

#include <QLocale>
#include <QStringList>

namespace StatementLines
{
namespace
{

QString trimmed(const QVariant &v)
{
    return v.toString().trimmed();
}

// Shortest text that reads back to the same double, so 3.0 prints as "3" and 2.5 as "2.5".
QString number(double v)
{
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

// "kind تعداد n ناخالص g خالص k في p": the produce line as the receipt window describes it.
QString produceText(const QString &kind, double count, double gross, double net, const Money &fi)
{
    return joinWords({kind, QStringLiteral("تعداد ") + number(count),
                      QStringLiteral("ناخالص ") + number(gross),
                      QStringLiteral("خالص ") + number(net),
                      QStringLiteral("في ") + fi.roundedHalfEven().format()});
}

// A movement read as its key, date, produce, count, gross and net weight and price, then the
// columns of its own table (sale and purchase lines, waybills and sent loads all start so).
Line loadLine(const QSqlQuery &q)
{
    // Only the shared columns are read here; the caller sets bed, bes, typePar, rank and text.
    Line l;
    l.id = q.value(0).toLongLong();
    l.autoRef = int(l.id);
    l.date = q.value(1).toString();
    l.kala = trimmed(q.value(2));
    l.tedad = q.value(3).toDouble();
    l.wz = q.value(4).toDouble();
    l.wk = q.value(5).toDouble();
    l.fi = Money::fromVariant(q.value(6));
    return l;
}

} // namespace

// Each list ends in a space so the caller can append "where ..." directly, and the readers below
// depend on the column order shown.
const QString LedgerColumns =
    QStringLiteral("select Auto, Datec, TypePar, Bed, Bes, CheckNo, DateCheck, TypeBank, "
                   "NameBank, Comment from ParDar ");

const QString SaleColumns = QStringLiteral(
    "select Auto, DateR, TypeKala, Amount, WeighZ, WeighK, Fi, Cost, Takhfif, KarGar, NoMachin, "
    "Comment, NameKharidar from Mizan ");

const QString PurchaseColumns = QStringLiteral(
    "select Auto, DateR, TypeKala, Amount, WeighZ, WeighK, Fi, Cost, Takhfif, Comment, "
    "NameKharidar from Kharid ");

const QString WaybillColumns =
    QStringLiteral("select IdKamiun, DateR, TypeKAla, Tedad, WeighC, WeighM, Fi, SafiCost, "
                   "NoMachin, NoBarname, Comment, TypeBar from Barnameh ");

const QString SentLoadColumns =
    QStringLiteral("select IdKamiun, DateR, TypeKAla, Tedad, WeighC, WeighM, Fi, SafiCost, "
                   "SumForosh, TypeBar, NoMachin, Comment from Bar ");

// Each cost is coalesced to zero so that one null cost does not make the whole freight sum null.
QString freightColumns(const QString &table)
{
    return QStringLiteral("select IdKamiun, DateR, coalesce(Keraye,0), coalesce(AnotherCost,0), "
                          "coalesce(Takhliye,0), NoMachin, TypeKAla from ") +
           table + QLatin1Char(' ');
}

// Parts are trimmed, and any that are blank or equal to Vocab::Dates::Empty (an unset date column)
// are dropped, so absent fields leave no double spaces.
QString joinWords(const QStringList &parts)
{
    QStringList kept;
    for (const QString &p : parts)
        if (!p.trimmed().isEmpty() && p != Vocab::Dates::Empty)
            kept << p.trimmed();
    return kept.join(QLatin1Char(' '));
}

Line ledgerLine(const QSqlQuery &q)
{
    Line l;
    l.id = q.value(0).toLongLong();
    l.autoRef = int(l.id);
    l.date = q.value(1).toString();
    l.typePar = trimmed(q.value(2));
    // The opening-balance row gets OpeningRank so it sorts first on its day, which matches the
    // separate opening arm in StatementPages.
    l.rank = l.typePar == Vocab::TypePar::PersonOpening ? OpeningRank : LedgerRank;
    l.bed = Money::fromVariant(q.value(3));
    l.bes = Money::fromVariant(q.value(4));
    l.text = joinWords({trimmed(q.value(5)), trimmed(q.value(6)), trimmed(q.value(7)),
                        trimmed(q.value(8)), trimmed(q.value(9))});
    return l;
}

Line saleLine(const QSqlQuery &q)
{
    // Auto, DateR, TypeKala, Amount, WeighZ, WeighK, Fi, Cost, Takhfif, KarGar, NoMachin,
    // Comment, NameKharidar
    Line l = loadLine(q);
    // Example: Cost 1000 and Takhfif 50 give a debt of 950, and a KarGar of −30 then raises it to
    // 980, the same as the sale arm's bed expression.
    l.bed = Money::fromVariant(q.value(7)) - Money::fromVariant(q.value(8));
    const Money labour = Money::fromVariant(q.value(9));
    QStringList words{produceText(l.kala, l.tedad, l.wz, l.wk, l.fi)};
    // Labour charged to the buyer is added to his debt.
    if (labour.isNegative()) {
        l.bed += -labour;
        words << QStringLiteral("+ كارگري ") + (-labour).format();
    }
    const QString car = trimmed(q.value(10));
    // A row with a car number is a load sale and names the car; a row without one is a fruit sale.
    l.typePar = car.isEmpty() ? StatementText::FruitSale : StatementText::LoadSale;
    if (!car.isEmpty())
        words << QStringLiteral("ماشين ") + car;
    words << trimmed(q.value(11));
    l.text = joinWords(words);
    l.rank = SaleRank;
    return l;
}

Line purchaseLine(const QSqlQuery &q)
{
    Line l = loadLine(q);
    l.bes = Money::fromVariant(q.value(7)) - Money::fromVariant(q.value(8));
    l.typePar = StatementText::FruitPurchase;
    l.text = joinWords({produceText(l.kala, l.tedad, l.wz, l.wk, l.fi), trimmed(q.value(9))});
    l.rank = PurchaseRank;
    return l;
}

Line waybillLine(const QSqlQuery &q)
{
    Line l = loadLine(q);
    l.bes = Money::fromVariant(q.value(7));
    l.typePar = StatementText::LoadReceived;
    l.rank = WaybillRank;
    const QString car = trimmed(q.value(8));
    // Without a car, the text describes the produce; with a car, it names the car and the waybill
    // number instead.
    if (car.isEmpty())
        l.text = joinWords({produceText(l.kala, l.tedad, l.wz, l.wk, l.fi), trimmed(q.value(10))});
    else
        l.text = joinWords({QStringLiteral("بابت ماشين"), car, QStringLiteral("ش بارنامه"),
                            trimmed(q.value(9)), l.kala, trimmed(q.value(10))});
    return l;
}

Line sentLoadLine(const QSqlQuery &q)
{
    Line l = loadLine(q);
    const QString type = trimmed(q.value(9));
    // As the balance formula: a bought load owes its net, a consignment its sales.
    if (type == Vocab::TypeBar::Bought)
        l.bed = Money::fromVariant(q.value(7));
    else if (type == Vocab::TypeBar::Consignment)
        l.bed = Money::fromVariant(q.value(8));
    l.typePar = StatementText::LoadSent;
    l.rank = SentLoadRank;
    l.text = joinWords({QStringLiteral("ماشين"), trimmed(q.value(10)),
                        produceText(l.kala, l.tedad, l.wz, l.wk, l.fi), trimmed(q.value(11))});
    return l;
}

bool freightLine(const QSqlQuery &q, bool sentLoad, Line *out)
{
    Line l;
    l.id = q.value(0).toLongLong();
    l.autoRef = int(l.id);
    l.date = q.value(1).toString();
    l.bes = Money::fromVariant(q.value(2)) + Money::fromVariant(q.value(3)) +
            Money::fromVariant(q.value(4));
    // A load with no freight, costs or labour yields no line and leaves *out untouched; the
    // freight arms filter on the same sum with "<> 0".
    if (l.bes.isZero())
        return false;
    l.typePar = StatementText::Freight;
    // The rank follows the table the load came from, so the freight sits among the waybills or the
    // sent loads of its day.
    l.rank = sentLoad ? SentLoadRank : WaybillRank;
    l.text = joinWords({QStringLiteral("ماشين"), trimmed(q.value(5)), trimmed(q.value(6))});
    *out = std::move(l);
    return true;
}

} // namespace StatementLines
