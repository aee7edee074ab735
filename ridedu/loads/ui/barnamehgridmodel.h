#pragma once

#include "gridlayoutstore.h"
#include "rowset.h"
#include "rowsetmodel.h"
#include "waybillrules.h"

#include <QHash>

// The waybill grid's model: the register's columns plus the looked-up cold-store and packaging
// names, the remaining quantities (only while asked for, they cost a statement per row) and the
// text colour of settled loads.
class BarnamehGridModel : public RowSetModel
{
    Q_OBJECT
public:
    BarnamehGridModel(RowSet *rows, WaybillRules *rules, QObject *parent = nullptr);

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

// Paints the grid as the layout file says, offers the three types in the type column and
// reports Enter (with its modifiers) from an open editor so the window moves the cursor.
class BarnamehDelegate : public GridColumnStyleDelegate
{
    Q_OBJECT
public:
    explicit BarnamehDelegate(QTableView *view);
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

signals:
    void enterPressed(Qt::KeyboardModifiers modifiers);

protected:
    bool eventFilter(QObject *editor, QEvent *event) override;
};
