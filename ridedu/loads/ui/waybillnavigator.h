#pragma once

#include "waybillrules.h"
#include "windowcontext.h"

#include <QModelIndex>
#include <QObject>

class WaybillGridModel;
class QTableView;
class QWidget;
class RowSet;

// The cursor of the waybill grid: Enter and its modified forms move between visible columns,
// and leaving a cell of a row being typed applies the register's derivation for that column,
// opening the person, produce or driver picker when the derivation asks for one.
class WaybillNavigator : public QObject
{
    Q_OBJECT
public:
    WaybillNavigator(QTableView *view, WaybillGridModel *model, WaybillRules *rules,
                     const WindowContext &context, QWidget *dialog);

    void enterPressed(Qt::KeyboardModifiers modifiers);
    int columnOf(const QString &field) const;
    int nextVisible(int column, int step) const;
    int firstColumn() const;
    void goToColumn(int column);

signals:
    void purchaseItemsRequested();

private:
    void cellMoved(const QModelIndex &current, const QModelIndex &previous);
    void applyAction(WaybillRules::Action action, int leftColumn);
    void runPersonPicker(int leftColumn);
    void runKindsPicker();
    void runDriverPicker();

    QTableView *m_view;
    WaybillGridModel *m_model;
    WaybillRules *m_rules;
    RowSet *m_rows;
    WindowContext m_context;
    QWidget *m_dialog;
    bool m_skipDerivation = false;
    bool m_moving = false;
};
