#pragma once

#include "settlementbreakdown.h"

#include <QAbstractTableModel>
#include <QStringList>

class QTableView;
class QWidget;

// The read-only breakdown grid of the settlement windows: one line per produce.
class SettlementRowsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // Columns in order: KalaName, Amount, Weighz, Weighk, fi, cost, komisiun, keraye, Safi,
    // FiSafi; titles as the window names them.
    SettlementRowsModel(const QStringList &titles, QObject *parent = nullptr);
    // The grid both settlement windows show it in: read only, never focused, fitted to its
    // figures, the last column stretched.
    static QTableView *breakdownGrid(SettlementRowsModel *model, QWidget *parent);

    void setRows(const QList<SettlementRow> &rows);
    const QList<SettlementRow> &rows() const { return m_rows; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QStringList m_titles;
    QList<SettlementRow> m_rows;
};
