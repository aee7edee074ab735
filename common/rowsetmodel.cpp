/*
 * Adapts a RowSet to Qt's table model. Row-set signals become model resets or a dataChanged for
 * one row, and each cell is read through valueAt by its column's field. Edits go through
 * setCurrentIndex and then setValue, so editing a cell on another row first posts the pending one.
 * The column list comes from setColumns, and displayText formats each value by its column's kind.
 */
#include "rowsetmodel.h"

#include "money.h"
#include "rowset.h"

RowSetModel::RowSetModel(RowSet *rows, QObject *parent) : QAbstractTableModel(parent), m_rows(rows)
{
    connect(rows, &RowSet::reset, this, [this] {
        beginResetModel();
        endResetModel();
    });
    // The signal does not say which field changed, so every listed column of that row is
    // repainted.
    connect(rows, &RowSet::rowChanged, this, [this](int row) {
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
    // Inserts and removes are rare and single rows; a reset keeps the views simple and right.
    connect(rows, &RowSet::rowInserted, this, [this] {
        beginResetModel();
        endResetModel();
    });
    connect(rows, &RowSet::rowRemoved, this, [this] {
        beginResetModel();
        endResetModel();
    });
}

void RowSetModel::setColumns(const QList<Column> &columns)
{
    beginResetModel();
    m_columns = columns;
    endResetModel();
}

// Matches without regard to case, like RowSet::fieldIndex. The first listed column with the field
// wins, and -1 means no listed column shows it.
int RowSetModel::columnOf(const QString &field) const
{
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns.at(i).field.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int RowSetModel::rowCount(const QModelIndex &parent) const
{
    // The QPointer becomes null when the row set is destroyed, so the grid then shows no rows
    // instead of reaching a dead object. A valid parent has no children in a flat table.
    return parent.isValid() || !m_rows ? 0 : m_rows->count();
}

int RowSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns.size();
}

QString RowSetModel::displayText(const QVariant &value, Kind kind)
{
    // A null shows as empty text for every kind, so an unset amount is blank rather than 0.
    if (value.isNull())
        return QString();
    switch (kind) {
    case Kind::Money:
        return Money::fromVariant(value).format();
    case Kind::Number: {
        const double d = value.toDouble();
        // Whole values show without decimals and others with two, so 12.0 gives "12" while 12.5
        // fails the qRound64 test (13) and gives "12.50".
        return QString::number(d, 'f', d == qRound64(d) ? 0 : 2);
    }
    case Kind::Flag:
        return value.toBool() ? QStringLiteral("✓") : QString();
    default: {
        QString s = value.toString();
        // Only trailing blanks are cut, the padding of char columns; leading blanks stay.
        while (s.endsWith(QLatin1Char(' ')))
            s.chop(1);
        return s;
    }
    }
}

const QString RowSetModel::kStoredElsewhere = QStringLiteral("ميز ديگر: ");

QVariant RowSetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !m_rows || index.column() >= m_columns.size())
        return QVariant();
    const Column &c = m_columns.at(index.column());
    const QVariant v = m_rows->valueAt(index.row(), c.field);
    // A cell whose typed value waits over another desk's stored one is marked, and names it.
    const bool conflicting =
        index.row() == m_rows->currentIndex() && m_rows->isConflicting(c.field);
    if (conflicting && role == ConflictRole)
        return true;
    // For a Number cell typed 500 over a stored 450, the display is "500 (" + kStoredElsewhere +
    // "450)" and the tooltip only the parenthesised part.
    if (conflicting && (role == Qt::ToolTipRole || role == Qt::DisplayRole)) {
        const QString stored =
            QStringLiteral("(") + kStoredElsewhere +
            displayText(m_rows->storedValue(c.field), c.kind) + QStringLiteral(")");
        return role == Qt::ToolTipRole ? stored
                                       : displayText(v, c.kind) + QLatin1Char(' ') + stored;
    }
    switch (role) {
    case Qt::DisplayRole:
        return displayText(v, c.kind);
    case Qt::EditRole:
        // Text cells are edited as their trimmed text, so the editor carries no padding; other
        // kinds hand the raw value to numeric or date editors.
        return c.kind == Kind::Text ? QVariant(displayText(v, c.kind)) : v;
    case Qt::TextAlignmentRole:
        if (c.kind == Kind::Money || c.kind == Kind::Number)
            return int(Qt::AlignLeft | Qt::AlignVCenter); // numbers read left-aligned in RTL
        return QVariant();
    default:
        return QVariant();
    }
}

bool RowSetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !m_rows)
        return false;
    const Column &c = m_columns.at(index.column());
    if (!c.editable)
        return false;
    // Moving to the edited row posts any pending edit. If that post is refused, for example by a
    // before-post hook returning false, the new value is not applied.
    if (index.row() != m_rows->currentIndex() && !m_rows->setCurrentIndex(index.row()))
        return false;
    // setValue puts a browsing row set into edit mode.
    return m_rows->setValue(c.field, value);
}

QVariant RowSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and out-of-range sections fall back to the base class.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_columns.at(section).title;
    if (role == FieldRole)
        return m_columns.at(section).field;
    return QVariant();
}

Qt::ItemFlags RowSetModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // The same editable flag is checked in setData, so a read-only column refuses edits from the
    // view and from code alike.
    if (index.isValid() && index.column() < m_columns.size() && m_columns.at(index.column()).editable)
        f |= Qt::ItemIsEditable;
    return f;
}
