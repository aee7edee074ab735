/*
 * Defines the daily-sales grid over a RowSet. One ordered table gives each column's field and
 * title. Both fields() and the constructor walk that table, so a column number is also the field's
 * index in fields(). kindOf picks each column's display kind. data() adds a foreground colour per
 * line from lineColor and leaves every other role to RowSetModel.
 */
#include "salesgridmodel.h"

#include "money.h"
#include "rowset.h"
#include "vocabulary.h"

#include <QBrush>

namespace
{
struct ColumnText {
    const char *field;
    QString title;
};
const QList<ColumnText> &columnTexts()
{
    static const QList<ColumnText> columns = {
        {"IdKamiun", QStringLiteral("شماره بار")},
        {"DateR", QStringLiteral("تاريخ")},
        {"NoBazar", QStringLiteral("كــــد")},
        {"NameKharidar", QStringLiteral("نـام خـريـدار")},
        {"CodeKala", QStringLiteral("كد جنس")},
        {"TypeKala", QStringLiteral("نوع جنس")},
        {"Amount", QStringLiteral("تعداد")},
        {"WeighZ", QStringLiteral("نـاخـالص")},
        {"WeighK", QStringLiteral("خـالـص")},
        {"Fi", QStringLiteral("فــي")},
        {"Cost", QStringLiteral("مـبـلـغ")},
        {"T2", QStringLiteral("تخفيف بار")},
        {"NaghdPar", QStringLiteral("نــقــدي")},
        {"Takhfif", QStringLiteral("تخفيف")},
        {"Comment", QStringLiteral("تـوضـيـحـات")},
        {"KarGar", QStringLiteral("كارگري")},
        {"Nomachin", QStringLiteral("شماره ماشين")},
        {"Auto", QStringLiteral("ش فروش")},
        {"NoPage", QStringLiteral("ش فاکتور")},
    };
    return columns;
}

RowSetModel::Kind kindOf(const QString &f)
{
    using K = RowSetModel::Kind;
    // Six fields are money and eight are plain numbers. DateR is a date, and every other field is
    // text.
    static const QStringList money = {"Fi", "Cost", "Takhfif", "NaghdPar", "KarGar", "T2"};
    static const QStringList numbers = {"IdKamiun", "NoBazar", "CodeKala", "Amount",
                                        "WeighZ",   "WeighK",  "Auto",     "NoPage"};
    if (money.contains(f))
        return K::Money;
    if (numbers.contains(f))
        return K::Number;
    return f == QLatin1String("DateR") ? K::Date : K::Text;
}
} // namespace

QStringList SalesGridModel::fields()
{
    QStringList f;
    for (const ColumnText &c : columnTexts())
        f << QString::fromLatin1(c.field);
    return f;
}

SalesGridModel::SalesGridModel(RowSet *rows, QObject *parent) : RowSetModel(rows, parent)
{
    QList<Column> columns;
    for (const ColumnText &c : columnTexts()) {
        const QString f = QString::fromLatin1(c.field);
        columns.append(
            {f, c.title, kindOf(f), f != QLatin1String("Auto") && f != QLatin1String("NoPage")});
    }
    setColumns(columns);
}

QColor SalesGridModel::lineColor(const QVariant &load, const QVariant &cost, const QVariant &net,
                                 const QVariant &buyer, const QColor &cashColor)
{
    // The checks run in order and the first match wins. A load that is null, blank or zero gives
    // dark magenta before cost is even looked at, so a line with neither load nor cost is magenta,
    // not blue.
    if (load.isNull() || load.toString().trimmed().isEmpty() || load.toLongLong() == 0)
        return QColor(Qt::darkMagenta);
    // A zero money cost or a zero net weight gives blue. A net value that does not convert to a
    // number also reads as 0.
    if (Money::fromVariant(cost).isZero() || net.toDouble() == 0)
        return QColor(Qt::blue);
    // Only a line with a load, a cost and a net weight whose buyer is the cash-buyer code takes
    // cashColor. Any other line gets an invalid colour.
    if (buyer.toInt() == Vocab::Code::CashBuyer)
        return cashColor;
    return {};
}

QVariant SalesGridModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::ForegroundRole && index.isValid()) {
        const RowSet *r = rowSet();
        const int row = index.row();
        const QColor c = lineColor(r->valueAt(row, QStringLiteral("IdKamiun")),
                                   r->valueAt(row, QStringLiteral("Cost")),
                                   r->valueAt(row, QStringLiteral("WeighK")),
                                   r->valueAt(row, QStringLiteral("NoBazar")), m_cashColor);
        // An invalid colour falls through, so normal lines keep whatever foreground RowSetModel
        // gives.
        if (c.isValid())
            return QBrush(c);
    }
    return RowSetModel::data(index, role);
}
