#pragma once

#include "personhistory.h"

#include <QAbstractTableModel>

// A person's history for a grid: the page windows show every column of the ledger, the list
// windows the short form (date, kind, description, debit, credit).
class PersonHistoryModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum class Layout { Page, Short };

    explicit PersonHistoryModel(Layout layout, QObject *parent = nullptr);

    void setEntries(QVector<PersonHistory::Entry> entries);
    void clear() { setEntries({}); }
    const QVector<PersonHistory::Entry> &entries() const { return m_entries; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QString text(const PersonHistory::Entry &e, int column) const;

    Layout m_layout;
    QVector<PersonHistory::Entry> m_entries;
};
