#pragma once

#include "coldstorage.h"
#include "coldstoragenames.h"
#include "windowcontext.h"

#include <QDialog>
#include <QModelIndex>

class CodeNamesModel;
class ColumnFilterRow;
class ColumnSearch;
class DateRangeDialog;
class GridCellDelegate;
class QLabel;
class QTableView;
class QToolBar;
class RowSet;

// "نمايش بارهـاي ورودي از باغات بـه سـرد خـانـه": the loads taken into or out of cold stores
// on the working day or over a date range, typed in a grid with the names of their codes
// beside them, with the column filter, the quick search, the printout and the totals.
class ColdStorageLoadsWindow : public QDialog
{
    Q_OBJECT
public:
    ColdStorageLoadsWindow(const WindowContext &context, DateRangeDialog *range,
                           QWidget *parent = nullptr);

    void refreshTotals();
    QString totalText(int index) const;
    CodeNamesModel *model() const { return m_model; }
    ColumnFilterRow *filterRow() const { return m_filter; }
    QAction *action(const QString &objectName) const;
    // The grid column of a field.
    int columnOf(const QString &field) const;

    QTableView *m_grid = nullptr;
    QToolBar *m_toolBar = nullptr;

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildGrid();
    void buildActions();
    void buildSearch();
    void enterPressed(Qt::KeyboardModifiers modifiers);
    void cellMoved(const QModelIndex &current, const QModelIndex &previous);
    void goToColumn(int column);
    int nextVisible(int column, int step) const;
    int firstVisible() const;
    void pickProduce(const QString &typed);
    void commitCell();
    void reloadNames();

    void actNew();
    void actEdit();
    void actSave();
    void actCancel();
    void actDelete();
    void actRefresh();
    void actRange();
    void actFilter();
    void actPrint();
    void actGarden();

    WindowContext m_context;
    DateRangeDialog *m_range;
    RowSet *m_rows;
    ColdStorageRules *m_rules;
    ColdStorageNames m_names;
    CodeNamesModel *m_model = nullptr;
    GridCellDelegate *m_delegate = nullptr;
    ColumnFilterRow *m_filter = nullptr;
    ColumnSearch *m_search = nullptr;
    QList<QLabel *> m_totals;
    bool m_skipRulesOnce = false;
    bool m_moving = false;
};
