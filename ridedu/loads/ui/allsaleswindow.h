#pragma once

#include "windowcontext.h"

#include <QDialog>

class ColumnFilterRow;
class ColumnSearch;
class QLabel;
class QPushButton;
class QStatusBar;
class QTableView;
class RowSet;
class RowSetModel;

// "نمايش فروش بارها": every scale line of the waybills in the register's filter, read-only,
// with the register totals above, the lines' sums below, a filter row, a search box and the
// sales printout.
class AllSalesWindow : public QDialog
{
    Q_OBJECT
public:
    explicit AllSalesWindow(const WindowContext &context, QWidget *parent = nullptr);

    // Opens the lines and sums of the waybills that satisfy the register filter, with no line
    // condition.
    void prepare(const QString &registerFilter);
    // prepare() and exec().
    int showFor(const QString &registerFilter);

    RowSet *lines() const { return m_lines; }
    RowSet *sums() const { return m_sums; }
    QString lineCondition() const { return m_condition; }
    ColumnFilterRow *filterRow() const { return m_filterRow; }
    bool filterRowOn() const;
    QLabel *sumLabel(const QString &field) const;
    QLabel *registerLabel(const QString &field) const;

    QTableView *m_grid = nullptr;
    QStatusBar *m_statusBar = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildRegisterPanel();
    QWidget *buildSumsPanel();
    void buildGrid();
    void buildActions();
    void updateRegisterTotals();
    void updateSums();
    void conditionChosen(const QString &condition);
    void actPrint();
    void actCalculator();
    void actFilter();

    WindowContext m_context;
    RowSet *m_lines;
    RowSet *m_sums;
    RowSetModel *m_model = nullptr;
    ColumnFilterRow *m_filterRow = nullptr;
    ColumnSearch *m_search = nullptr;
    QString m_registerFilter;
    QString m_condition;
    QList<QLabel *> m_registerLabels;
    QList<QLabel *> m_sumLabels;
};
