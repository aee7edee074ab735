#pragma once

#include "ledgerpage.h"
#include "rowset.h" // RowSetModel holds a pointer to one
#include "rowsetmodel.h"

#include <QAbstractTableModel>

// The rows of a receipt or payment page while they are typed: held in memory only, never in
// the shared ledger row set nor in the table, until the page is stored as a whole.
class CashPageRows : public QAbstractTableModel
{
    Q_OBJECT
public:
    using Kind = RowSetModel::Kind;
    struct Column {
        QString field; // empty: the row number
        QString title;
        Kind kind = Kind::Text;
    };

    explicit CashPageRows(QList<Column> columns, QObject *parent = nullptr);

    const QList<Column> &columns() const { return m_columns; }
    int columnOf(const QString &field) const;
    QString fieldAt(int column) const { return m_columns.value(column).field; }

    int appendRow(const QVariantMap &fields);
    void removeAt(int row);
    void clear();
    QVariant value(int row, const QString &field) const;
    // The value as trimmed text; empty for null.
    QString text(int row, const QString &field) const;
    bool isBlank(int row, const QString &field) const { return text(row, field).isEmpty(); }
    void setValue(int row, const QString &field, const QVariant &value);
    void setSpentCheque(int row, qint64 cheque) { m_rows[row].spentCheque = cheque; }
    qint64 spentCheque(int row) const { return m_rows.at(row).spentCheque; }
    const QList<LedgerPage::Row> &rows() const { return m_rows; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
    // The user typed into a cell of the row (not a rule filling it).
    void edited(int row);

private:
    QList<Column> m_columns;
    QList<LedgerPage::Row> m_rows;
};
