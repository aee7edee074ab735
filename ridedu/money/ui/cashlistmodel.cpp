#include "cashlistmodel.h"

#include "rowset.h"
#include "vocabulary.h"

#include <QColor>

CashListModel::CashListModel(RowSet *rows, Collected collected, Locked locked, QObject *parent)
    : RowSetModel(rows, parent), m_collected(std::move(collected)), m_locked(std::move(locked))
{
}

QVariant CashListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() >= columns().size())
        return {};
    const bool rowNumber = columns().at(index.column()).field.isEmpty();
    if (rowNumber && role == Qt::DisplayRole)
        return QString::number(index.row() + 1);
    if (role == Qt::ForegroundRole && m_collected && m_collected(index.row())) {
        const bool cashBox = rowSet()->valueAt(index.row(), QStringLiteral("HesabNo")).toInt() ==
                             Vocab::Code::CashBoxAccount;
        return QColor(cashBox ? Qt::blue : Qt::red);
    }
    return RowSetModel::data(index, role);
}

bool CashListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (index.isValid() && index.column() < columns().size() && m_locked &&
        m_locked(index.row(), columns().at(index.column()).field))
        return false;
    return RowSetModel::setData(index, value, role);
}
