/*
 * Serves the person ledger's grid from a StatementRows source, asking it per cell for a value and
 * per row for its colours. The model keeps no rows of its own: each reset of StatementRows becomes
 * a full model reset, as does setting the columns. The column whose field is "radif" shows the row
 * number instead of a field.
 */
#include "statementgridmodel.h"

#include "personledger.h"
#include "statementrows.h"

#include <QBrush>
#include <QColor>

StatementGridModel::StatementGridModel(StatementRows *rows, QObject *parent)
    : QAbstractTableModel(parent), m_rows(rows)
{
    // Nothing is cached here, so an empty reset is enough to make views ask again for the row
    // count and the cells.
    connect(rows, &StatementRows::reset, this, [this] {
        beginResetModel();
        endResetModel();
    });
}

void StatementGridModel::setColumns(const QList<RowSetModel::Column> &columns)
{
    beginResetModel();
    m_columns = columns;
    endResetModel();
}

int StatementGridModel::rowCount(const QModelIndex &parent) const
{
    // m_rows is a QPointer: once the StatementRows is destroyed the grid shows no rows instead of
    // reading a dead object.
    return parent.isValid() || !m_rows ? 0 : m_rows->count();
}

int StatementGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant StatementGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !m_rows || index.column() >= m_columns.size())
        return QVariant();
    const RowSetModel::Column &c = m_columns.at(index.column());
    const int r = index.row();
    switch (role) {
    case Qt::DisplayRole:
        // radif counts from 1 over the shown list: row 0 shows 1, so filtering renumbers the rows.
        if (c.field == QLatin1String("radif"))
            return r + 1;
        return RowSetModel::displayText(m_rows->valueAt(r, c.field), c.kind);
    case Qt::TextAlignmentRole:
        if (c.kind == RowSetModel::Kind::Money || c.kind == RowSetModel::Kind::Number)
            return int(Qt::AlignLeft | Qt::AlignVCenter); // numbers read left-aligned in RTL
        return QVariant();
    case Qt::ForegroundRole:
    case Qt::BackgroundRole: {
        // Both colours come from PersonLedger::rowStyle on the row's trimmed type, m, bed, bes and
        // mark; a null row or an empty colour string leaves the view's default.
        const PersonLedger::ShownRow *row = m_rows->rowAt(r);
        if (!row)
            return QVariant();
        const PersonLedger::RowStyle style = PersonLedger::rowStyle(
            row->typePar.trimmed(), row->m, row->bed, row->bes, row->marked);
        const QString color = role == Qt::ForegroundRole ? style.text : style.background;
        return color.isEmpty() ? QVariant() : QVariant(QBrush(QColor(color)));
    }
    default:
        return QVariant();
    }
}

QVariant StatementGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_columns.at(section).title;
    // FieldRole gives the field name behind a header section, for code that finds columns by
    // field.
    if (role == RowSetModel::FieldRole)
        return m_columns.at(section).field;
    return QVariant();
}
