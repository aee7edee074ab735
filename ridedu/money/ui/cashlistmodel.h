#pragma once

#include "rowsetmodel.h"

#include <functional>

// The grid of a receipt or payment list: the row number in the column without a field, cheques
// collected in the range drawn blue on the cash box and red elsewhere, and cells that must not
// change refused as they are written.
class CashListModel : public RowSetModel
{
public:
    using Collected = std::function<bool(int row)>;
    using Locked = std::function<bool(int row, const QString &field)>;

    CashListModel(RowSet *rows, Collected collected, Locked locked, QObject *parent = nullptr);

    // The grid columns both lists show, differing in the kind's title, the amount and whether
    // the account comes before the bank.
    static QList<Column> listColumns(const QString &kindTitle, const QString &amountField,
                                     bool accountFirst);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    Collected m_collected;
    Locked m_locked;
};
