/*
 * Wraps RowSetModel so that configured name columns are read and written through ColdStorageNames
 * instead of the row set. Reading a name column looks up the name of the code in its code column.
 * Writing one turns the typed name back into a code. Other columns pass through to RowSetModel,
 * with Number and Money input cleaned first. namesChanged must be called after the lists are
 * reread so views redraw each cell.
 */
#include "codenamesmodel.h"

#include "rowset.h"
#include "workingdates.h"

CodeNamesModel::CodeNamesModel(RowSet *rows, ColdStorageNames *names, QObject *parent)
    : RowSetModel(rows, parent), m_names(names)
{
}

// Linear, case-insensitive match on the configured name fields. The pointer returned points into
// m_nameColumns, so it is valid only until setNameColumns replaces the list.
const CodeNamesModel::NameColumn *CodeNamesModel::nameColumn(const QString &field) const
{
    for (const NameColumn &c : m_nameColumns) {
        if (c.field.compare(field, Qt::CaseInsensitive) == 0)
            return &c;
    }
    return nullptr;
}

bool CodeNamesModel::isNameField(const QString &field) const
{
    return nameColumn(field) != nullptr;
}

void CodeNamesModel::namesChanged()
{
    // The guard avoids building an index at row -1 on an empty model. One signal spans every cell,
    // because any name column may show a new name.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

QVariant CodeNamesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !rowSet())
        return {};
    const NameColumn *c = nameColumn(columns().value(index.column()).field);
    // Only display and edit text are replaced for a name column; its other roles, and every role
    // of a plain column, come from RowSetModel.
    if (!c || (role != Qt::DisplayRole && role != Qt::EditRole))
        return RowSetModel::data(index, role);
    return m_names->name(c->list, rowSet()->valueAt(index.row(), c->codeField));
}

bool CodeNamesModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !rowSet())
        return false;
    const Column &column = columns().at(index.column());
    const NameColumn *c = nameColumn(column.field);
    if (!c) {
        QVariant v = value;
        // Codes and amounts typed with Persian digits are stored as numbers.
        if ((column.kind == Kind::Number || column.kind == Kind::Money) && !v.isNull())
            v = normalizeDigits(v.toString().trimmed()).remove(QLatin1Char(','));
        return RowSetModel::setData(index, v, role);
    }
    if (!column.editable)
        return false;
    const QString typed = value.toString().trimmed();
    const QVariant code = m_names->code(c->list, typed);
    // An empty entry is refused silently. A non-empty unmatched name is reported through
    // unknownName, and the stored code is left as it was.
    if (code.isNull()) {
        if (!typed.isEmpty())
            emit unknownName(c->field, typed);
        return false;
    }
    RowSet *rows = rowSet();
    // The row set writes to its current row, so the edited row is made current first; if that move
    // is refused, nothing is written.
    if (index.row() != rows->currentIndex() && !rows->setCurrentIndex(index.row()))
        return false;
    const bool set = rows->setValue(c->codeField, code);
    // The whole row is announced as changed, since both the code column and its name column now
    // show the new value.
    emit dataChanged(index.siblingAtColumn(0), index.siblingAtColumn(columnCount() - 1));
    return set;
}
