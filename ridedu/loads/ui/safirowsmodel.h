#pragma once

#include "settlementbreakdown.h"

#include <QAbstractTableModel>
#include <QStringList>

// The read-only breakdown grid of the settlement windows: one line per produce.
class SafiRowsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // Columns in order: KalaName, Amount, Weighz, Weighk, fi, cost, komisiun, keraye, Safi,
    // FiSafi; titles as the window names them.
    SafiRowsModel(const QStringList &titles, QObject *parent = nullptr);

    void setRows(const QList<SafiRow> &rows);
    const QList<SafiRow> &rows() const { return m_rows; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QStringList m_titles;
    QList<SafiRow> m_rows;
};
