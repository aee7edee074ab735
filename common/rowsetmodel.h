#pragma once

#include <QAbstractTableModel>
#include <QPointer>

class RowSet;

// Feeds a grid from a row set: one grid column per listed field, in the given order.
// Editing a cell edits the row set's current row; moving to another row posts it.
class RowSetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum class Kind { Text, Number, Money, Date, Flag };
    struct Column {
        QString field;
        QString title;
        Kind kind = Kind::Text;
        bool editable = false;
    };
    // The header role that names a column's field (grid layouts match columns by it).
    static constexpr int FieldRole = Qt::UserRole + 1;
    // True on a cell of the current row whose typed value waits over another desk's stored one
    // (its text then shows both).
    static constexpr int ConflictRole = Qt::UserRole + 2;

    explicit RowSetModel(RowSet *rows, QObject *parent = nullptr);

    void setColumns(const QList<Column> &columns);
    const QList<Column> &columns() const { return m_columns; }
    int columnOf(const QString &field) const;
    RowSet *rowSet() const { return m_rows; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Before another desk's stored value in a cell whose typed value waits over it.
    static const QString kStoredElsewhere;
    // Display text of a value of the given kind (amounts grouped by thousands).
    static QString displayText(const QVariant &value, Kind kind);

private:
    QPointer<RowSet> m_rows;
    QList<Column> m_columns;
};
