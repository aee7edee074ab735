/*
 * Builds the scale grid's columns from ScaleWindowText::Columns with a display kind per field, and
 * colours rows on top of RowSetModel. Conflict rows get a fixed light background; lines with zero
 * cost or zero net weight show blue text; buyer-code cash sales show the cash colour, which
 * settings can change through setCashColor.
 */
#include "scalegridmodel.h"

#include "paths.h"
#include "reportfonts.h"
#include "rowset.h"
#include "scalewindowtext.h"
#include "vocabulary.h"

#include <QBrush>

namespace
{
// Fields in neither list fall to Text unless named DateR, e.g. T2 is Money and Auto is Number.
RowSetModel::Kind kindOf(const QString &f)
{
    using K = RowSetModel::Kind;
    static const QStringList money = {"Fi", "Cost", "Takhfif", "NaghdPar", "KarGar", "T2"};
    static const QStringList numbers = {"NoBazar", "CodeKala", "Amount",
                                        "WeighZ",  "WeighK",   "Auto"};
    if (money.contains(f))
        return K::Money;
    if (numbers.contains(f))
        return K::Number;
    return f == QLatin1String("DateR") ? K::Date : K::Text;
}
} // namespace

ScaleGridModel::ScaleGridModel(RowSet *rows, QObject *parent) : RowSetModel(rows, parent)
{
    QList<Column> columns;
    for (const auto &c : ScaleWindowText::Columns) {
        const QString f = QString::fromLatin1(c.field);
        // Auto is the only column given false as the fourth flag.
        columns.append({f, c.title, kindOf(f), f != QLatin1String("Auto")});
    }
    setColumns(columns);
}

QColor ScaleGridModel::cashSaleColor(const ReportFonts &fonts)
{
    const QColor chosen = fonts.color(ReportFonts::CashSale);
    // An invalid colour or the settings' default gives dark green.
    return chosen.isValid() && chosen != ReportFonts::defaultColor() ? chosen
                                                                     : QColor(Qt::darkGreen);
}

QColor ScaleGridModel::cashSaleColor()
{
    ReportFonts fonts;
    // Reads the settings file from the layout folder on every call.
    fonts.load(Paths::dbgFolder());
    return cashSaleColor(fonts);
}

void ScaleGridModel::setCashColor(const QColor &color)
{
    // An invalid or unchanged colour is ignored; otherwise every cell's foreground is repainted,
    // and only when there are rows.
    if (!color.isValid() || color == m_cashColor)
        return;
    m_cashColor = color;
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                         {Qt::ForegroundRole});
}

QVariant ScaleGridModel::data(const QModelIndex &index, int role) const
{
    // The conflict background is tested before anything else and applies to every column.
    if (role == Qt::BackgroundRole && RowSetModel::data(index, ConflictRole).toBool())
        return QBrush(QColor(255, 214, 153));
    if (role != Qt::ForegroundRole || !index.isValid() || !rowSet())
        return RowSetModel::data(index, role);
    const RowSet &rows = *rowSet();
    const int r = index.row();
    const double cost = rows.valueAt(r, QStringLiteral("Cost")).toDouble();
    const double net = rows.valueAt(r, QStringLiteral("WeighK")).toDouble();
    // Blue wins over the cash colour: a cash sale with cost 0 shows blue.
    if (cost == 0 || net == 0)
        return QBrush(Qt::blue);
    if (rows.valueAt(r, QStringLiteral("NoBazar")).toInt() == Vocab::Code::CashBuyer)
        return QBrush(m_cashColor);
    return RowSetModel::data(index, role);
}
