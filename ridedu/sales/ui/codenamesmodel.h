#pragma once

#include "coldstoragenames.h"
#include "rowsetmodel.h"

// A row set's grid model with the names of its codes beside them: a name column shows the name
// of the code in its code column, looked up on every read, never stored. Choosing a listed name
// in a name column sets the code; a name not in the list is reported, the code left alone.
class CodeNamesModel : public RowSetModel
{
    Q_OBJECT
public:
    struct NameColumn {
        QString field;     // the name column's own field, not one of the table
        QString codeField; // the code column it names
        ColdStorageNames::List list;
    };

    CodeNamesModel(RowSet *rows, ColdStorageNames *names, QObject *parent = nullptr);
    void setNameColumns(const QList<NameColumn> &columns) { m_nameColumns = columns; }
    const QList<NameColumn> &nameColumns() const { return m_nameColumns; }
    bool isNameField(const QString &field) const;
    // After the lists were read again.
    void namesChanged();

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

signals:
    void unknownName(const QString &field, const QString &typed);

private:
    const NameColumn *nameColumn(const QString &field) const;
    ColdStorageNames *m_names;
    QList<NameColumn> m_nameColumns;
};
