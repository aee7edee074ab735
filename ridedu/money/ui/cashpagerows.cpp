/*
 * Table model for the rows of one cash page, kept in memory while they are typed. Each row is a
 * field→value map plus a spent-cheque number. The column list maps view columns to field names,
 * and a column with an empty field shows the row number. The user's edits arrive through setData,
 * which parses the text by column kind, stores the value through setValue and then emits edited.
 * Code that writes with setValue directly triggers only dataChanged, never edited, so the window
 * can tell typing apart from rules filling cells.
 */
#include "cashpagerows.h"

#include "money.h"
#include "workingdates.h"

CashPageRows::CashPageRows(QList<Column> columns, QObject *parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns))
{
}

// Linear search by field name. It returns -1 for a field that has no column, such as the person
// fields filled in when a row is completed.
int CashPageRows::columnOf(const QString &field) const
{
    for (int c = 0; c < m_columns.size(); ++c)
        if (m_columns.at(c).field == field)
            return c;
    return -1;
}

// Returns the new row's index, which is always the last one.
int CashPageRows::appendRow(const QVariantMap &fields)
{
    const int row = m_rows.size();
    beginInsertRows(QModelIndex(), row, row);
    m_rows.append({fields, 0});
    endInsertRows();
    return row;
}

void CashPageRows::removeAt(int row)
{
    // Out-of-range rows are ignored silently.
    if (row < 0 || row >= m_rows.size())
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_rows.removeAt(row);
    endRemoveRows();
    // Row numbers below the removed row change.
    if (row < m_rows.size())
        emit dataChanged(index(row, 0), index(m_rows.size() - 1, 0));
}

void CashPageRows::clear()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

// An unknown row or a field never set both give an invalid QVariant.
QVariant CashPageRows::value(int row, const QString &field) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).fields.value(field) : QVariant();
}

QString CashPageRows::text(int row, const QString &field) const
{
    const QVariant v = value(row, field);
    // A null value gives empty text, so isBlank treats both "never set" and whitespace-only values
    // as blank.
    return v.isNull() ? QString() : v.toString().trimmed();
}

void CashPageRows::setValue(int row, const QString &field, const QVariant &value)
{
    if (row < 0 || row >= m_rows.size())
        return;
    // A null value removes the key instead of storing null, so value() afterwards returns an
    // invalid QVariant.
    if (value.isNull())
        m_rows[row].fields.remove(field);
    else
        m_rows[row].fields.insert(field, value);
    // Fields without a column, for example NoPerson or IdPage, are stored but not signalled.
    const int column = columnOf(field);
    if (column >= 0)
        emit dataChanged(index(row, column), index(row, column));
}

int CashPageRows::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

int CashPageRows::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns.size();
}

QVariant CashPageRows::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() >= m_columns.size())
        return QVariant();
    const Column &c = m_columns.at(index.column());
    // The row-number column shows row + 1 (row 0 shows 1) and has no edit value.
    if (c.field.isEmpty())
        return role == Qt::DisplayRole ? QVariant(index.row() + 1) : QVariant();
    const QVariant v = value(index.row(), c.field);
    switch (role) {
    case Qt::DisplayRole:
        return RowSetModel::displayText(v, c.kind);
    case Qt::EditRole:
        // A text cell opens its editor with the same formatted text it shows; other kinds hand the
        // editor the raw stored value.
        return c.kind == Kind::Text ? QVariant(RowSetModel::displayText(v, c.kind)) : v;
    case Qt::TextAlignmentRole:
        if (c.kind == Kind::Money || c.kind == Kind::Number)
            return int(Qt::AlignLeft | Qt::AlignVCenter); // numbers read left-aligned in RTL
        return QVariant();
    default:
        return QVariant();
    }
}

bool CashPageRows::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // The flags check turns down edits to the row-number column.
    if (role != Qt::EditRole || !index.isValid() || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const Column &c = m_columns.at(index.column());
    QVariant stored = value;
    const QString typed = normalizeDigits(value.toString().trimmed());
    // Empty typed text clears any non-date cell. A date cell keeps the value as given, even when
    // it is empty.
    if (value.isNull() || (c.kind != Kind::Date && typed.isEmpty())) {
        stored = QVariant();
    } else if (c.kind == Kind::Money) {
        const std::optional<Money> amount = Money::parse(typed);
        // Text that Money::parse cannot read leaves the cell unchanged, and edited is not emitted.
        if (!amount)
            return false;
        stored = amount->toVariant();
    } else if (c.kind == Kind::Number) {
        bool ok = false;
        const int number = typed.toInt(&ok);
        // Example: "12" is stored as the int 12, while "1a" is stored as the text "1a".
        stored = ok ? QVariant(number) : QVariant(typed); // the cell's rule refuses it
    }
    setValue(index.row(), c.field, stored);
    // Emitted after every accepted edit, including one that clears the cell.
    emit edited(index.row());
    return true;
}

QVariant CashPageRows::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_columns.at(section).title;
    // Lets a view ask which field a horizontal section holds.
    if (role == RowSetModel::FieldRole)
        return m_columns.at(section).field;
    return QVariant();
}

Qt::ItemFlags CashPageRows::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // value() returns a default Column with an empty field for an out-of-range column, so such an
    // index is never editable.
    if (!m_columns.value(index.column()).field.isEmpty())
        f |= Qt::ItemIsEditable;
    return f;
}
