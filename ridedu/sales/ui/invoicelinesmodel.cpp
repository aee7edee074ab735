/*
 * Presents the lines of an InvoiceDraft as an eleven-column editable table, reading and writing
 * each line's field map in place. One static list supplies each column's field name, title and
 * display kind, and it also drives fields() and the header. The model tracks which row is being
 * typed and whether that row was appended. appendLine marks its new row as inserting, an edit to
 * any other row makes that row the editing one, and reset or clearEditing drop the mark. Code that
 * changes a line directly must call lineChanged so views repaint.
 */
#include "invoicelinesmodel.h"

#include "rowsetmodel.h"
#include "salesgridmodel.h"

#include <QBrush>

namespace
{
struct ColumnText {
    const char *field;
    QString title;
    RowSetModel::Kind kind;
};
// The list is built once, on the first call. A column's index is its position in this list, so
// reordering it changes the column order everywhere in the model.
const QList<ColumnText> &columnTexts()
{
    using K = RowSetModel::Kind;
    static const QList<ColumnText> c = {
        {"IdKamiun", QStringLiteral("شماره بار"), K::Number},
        {"CodeKala", QStringLiteral("كد جنس"), K::Number},
        {"TypeKala", QStringLiteral("نوع جنس"), K::Text},
        {"Amount", QStringLiteral("تعداد"), K::Number},
        {"WeighZ", QStringLiteral("نـاخـالص"), K::Number},
        {"WeighK", QStringLiteral("خـالـص"), K::Number},
        {"Fi", QStringLiteral("فــي"), K::Money},
        {"Cost", QStringLiteral("مـبـلـغ"), K::Money},
        {"T2", QStringLiteral("تخفيف بار"), K::Money},
        {"KarGar", QStringLiteral("كارگري"), K::Money},
        {"Takhfif", QStringLiteral("تخفيف"), K::Money},
    };
    return c;
}
} // namespace

InvoiceLinesModel::InvoiceLinesModel(InvoiceDraft *draft, QObject *parent)
    : QAbstractTableModel(parent), m_draft(draft)
{
}

QStringList InvoiceLinesModel::fields()
{
    QStringList f;
    for (const ColumnText &c : columnTexts())
        f << QString::fromLatin1(c.field);
    return f;
}

void InvoiceLinesModel::reset()
{
    beginResetModel();
    m_editing = -1;
    m_inserting = false;
    endResetModel();
}

void InvoiceLinesModel::setEditing(int row, bool inserting)
{
    m_editing = row;
    m_inserting = inserting;
}

void InvoiceLinesModel::clearEditing()
{
    m_editing = -1;
    m_inserting = false;
}

int InvoiceLinesModel::appendLine(const QVariantMap &fields)
{
    // The new line always goes at the end, so its row is the line count before insertion; with 3
    // lines, the new one is row 3 and becomes the inserting row.
    const int row = m_draft->lines.size();
    beginInsertRows(QModelIndex(), row, row);
    InvoiceLine line;
    line.fields = fields;
    m_draft->lines << line;
    endInsertRows();
    setEditing(row, true);
    return row;
}

void InvoiceLinesModel::removeLine(int row)
{
    if (row < 0 || row >= m_draft->lines.size())
        return;
    // The cursor leaves the row while it goes: the row is no longer the one being typed by
    // then, or the move would finish it again.
    if (m_editing == row)
        clearEditing();
    beginRemoveRows(QModelIndex(), row, row);
    m_draft->lines.removeAt(row);
    endRemoveRows();
    // Rows after the removed one shift up by one: with row 2 removed, an editing row of 5 becomes
    // 4.
    if (m_editing > row)
        --m_editing;
}

void InvoiceLinesModel::lineChanged(int row)
{
    // Out-of-range rows are ignored; otherwise every column of the row is reported as changed.
    if (row >= 0 && row < rowCount())
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

int InvoiceLinesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_draft->lines.size();
}

int InvoiceLinesModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : columnTexts().size();
}

QVariant InvoiceLinesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const ColumnText &c = columnTexts().at(index.column());
    const QVariantMap &f = m_draft->lines.at(index.row()).fields;
    // A field missing from the line's map gives an invalid QVariant, which is formatted by
    // displayText for the column's kind.
    const QVariant v = f.value(QString::fromLatin1(c.field));
    switch (role) {
    case Qt::DisplayRole:
        return RowSetModel::displayText(v, c.kind);
    case Qt::EditRole:
        return v;
    case RowSetModel::FieldRole:
        return QString::fromLatin1(c.field);
    // The text colour depends on the whole line and the draft's buyer, not on the cell. When
    // lineColor returns an invalid colour, no brush is given and the view's default colour
    // applies.
    case Qt::ForegroundRole: {
        const QColor color = SalesGridModel::lineColor(
            f.value(QStringLiteral("IdKamiun")), f.value(QStringLiteral("Cost")),
            f.value(QStringLiteral("WeighK")), m_draft->buyer, m_cashColor);
        return color.isValid() ? QVariant(QBrush(color)) : QVariant();
    }
    case Qt::TextAlignmentRole:
        // Text columns keep the default alignment; number and money columns are centred.
        return c.kind == RowSetModel::Kind::Text ? QVariant() : QVariant(Qt::AlignCenter);
    default:
        return {};
    }
}

bool InvoiceLinesModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    const QString field = QString::fromLatin1(columnTexts().at(index.column()).field);
    QVariantMap &f = m_draft->lines[index.row()].fields;
    // Writing an equal value reports success without emitting dataChanged or marking the row as
    // edited, so committing an unchanged cell does not make its row the editing one.
    if (f.value(field) == value)
        return true;
    f.insert(field, value);
    // An edit on a row that is not the editing one makes it the editing row as an existing line,
    // not an inserted one. Further edits to the current editing row keep its inserting flag.
    if (m_editing != index.row())
        setEditing(index.row(), false);
    emit dataChanged(index, index);
    return true;
}

QVariant InvoiceLinesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers show 1-based line numbers.
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    if (section < 0 || section >= columnTexts().size())
        return {};
    if (role == Qt::DisplayRole)
        return columnTexts().at(section).title;
    if (role == RowSetModel::FieldRole)
        return QString::fromLatin1(columnTexts().at(section).field);
    return {};
}

Qt::ItemFlags InvoiceLinesModel::flags(const QModelIndex &index) const
{
    // Every cell is editable, including the load number and produce code columns.
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}
