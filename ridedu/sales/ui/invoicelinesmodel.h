#pragma once

#include "invoicedraft.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>

// The invoice grid over the lines held in memory: eleven columns of a sale line, one line at a
// time being typed (the line edited since it was last checked).
class InvoiceLinesModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit InvoiceLinesModel(InvoiceDraft *draft, QObject *parent = nullptr);
    static QStringList fields();

    void reset();
    int editingRow() const { return m_editing; }
    bool isInserting() const { return m_editing >= 0 && m_inserting; }
    void setEditing(int row, bool inserting);
    void clearEditing();
    int appendLine(const QVariantMap &fields);
    void removeLine(int row);
    void lineChanged(int row);
    void setCashColor(const QColor &color) { m_cashColor = color; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    InvoiceDraft *m_draft;
    int m_editing = -1;
    bool m_inserting = false;
    QColor m_cashColor = Qt::darkGreen;
};
