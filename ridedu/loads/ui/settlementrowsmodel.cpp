/*
 * Shows the settlement breakdown rows as a flat, read-only table. setRows replaces the whole list
 * with a model reset, and data formats each of ten fixed columns from a SettlementRow.
 * breakdownGrid builds the table view that displays the model.
 */
#include "settlementrowsmodel.h"

#include "columnfit.h"

#include <QHeaderView>
#include <QTableView>

#include <QLocale>
#include <QRegularExpression>

namespace
{
// Prints two decimals in the C locale, then strips trailing zeros and a bare point. For example,
// 12.50 becomes "12.5", 100.00 becomes "100", and 0.00 becomes "0".
QString weight(double v)
{
    return QLocale::c().toString(v, 'f', 2).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}
} // namespace

SettlementRowsModel::SettlementRowsModel(const QStringList &titles, QObject *parent)
    : QAbstractTableModel(parent), m_titles(titles)
{
}

void SettlementRowsModel::setRows(const QList<SettlementRow> &rows)
{
    // The whole list is swapped inside a reset, so attached views drop their old indexes.
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

int SettlementRowsModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: any valid parent has no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int SettlementRowsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_titles.size());
}

QVariant SettlementRowsModel::data(const QModelIndex &index, int role) const
{
    // Guards against indexes past the list after a reset.
    if (!index.isValid() || index.row() >= m_rows.size())
        return QVariant();
    // Column 0, the produce name, keeps the default alignment. Every figure column is
    // right-aligned.
    if (role == Qt::TextAlignmentRole)
        return index.column() == 0 ? QVariant() : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return QVariant();
    const SettlementRow &r = m_rows.at(index.row());
    switch (index.column()) {
    case 0:
        return r.kalaName;
    case 1:
        return weight(r.amount);
    case 2:
        return weight(r.weighz);
    case 3:
        return weight(r.weighk);
    case 4:
        // fi and fiSafi are held as doubles, so they are rounded half to even into Money before
        // formatting. The other money columns are Money already.
        return Money::fromDouble(r.fi).roundedHalfEven().format();
    case 5:
        return r.cost.format();
    case 6:
        return r.komisiun.format();
    case 7:
        return r.keraye.format();
    case 8:
        return r.safi.format();
    case 9:
        return Money::fromDouble(r.fiSafi).roundedHalfEven().format();
    default:
        return QVariant();
    }
}

QVariant SettlementRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    // Row numbers start at 1, although breakdownGrid hides this header.
    if (orientation == Qt::Vertical)
        return section + 1;
    // A section past the titles gives an empty QVariant.
    return m_titles.value(section);
}

QTableView *SettlementRowsModel::breakdownGrid(SettlementRowsModel *model, QWidget *parent)
{
    auto *grid = new QTableView(parent);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setModel(model);
    ColumnFit::install(grid);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setFocusPolicy(Qt::NoFocus);
    grid->verticalHeader()->setVisible(false);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}
