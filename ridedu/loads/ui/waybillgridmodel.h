#pragma once

#include "gridcelldelegate.h"
#include "gridlayoutstore.h"
#include "rowset.h"
#include "rowsetmodel.h"
#include "waybillrules.h"

#include <QHash>

// The waybill grid's model: the register's columns plus the looked-up cold-store and packaging
// names, the remaining quantities (only while asked for, they cost a statement per row) and the
// text colour of settled loads.
class WaybillGridModel : public RowSetModel
{
    Q_OBJECT
public:
    WaybillGridModel(RowSet *rows, WaybillRules *rules, QObject *parent = nullptr);

    void setRemainingShown(bool on);
    bool remainingShown() const { return m_remainingOn; }
    static bool isRemainingField(const QString &field);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    void reloadNames();
    WaybillRules *m_rules;
    bool m_remainingOn = false;
    QHash<qlonglong, QString> m_springs, m_bastes;
    mutable QHash<int, WaybillRules::Remaining> m_remaining;
};

// The waybill grid's editors: the three types offered in the type column, the lengths of the
// text columns and the date mask.
class WaybillDelegate : public GridCellDelegate
{
    Q_OBJECT
public:
    explicit WaybillDelegate(QTableView *view);
};
