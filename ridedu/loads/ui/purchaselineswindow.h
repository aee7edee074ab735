#pragma once

#include "loadtoolbar.h"
#include "purchaselinerules.h"
#include "windowcontext.h"

#include <QDialog>
#include <functional>

class ColumnSearch;
class DateRangeDialog;
class EntryGrid;
class LoadFigures;
class QComboBox;
class QTableView;

// "نمايش ريز خريد بار هاي ارسالي": the purchase lines of the current sent load, typed in a
// grid whose column rules derive amounts and mark-ups; moves among the shown sent loads.
// F5 previews the load's purchase report unless an opener gives its own print.
class PurchaseLinesWindow : public QDialog
{
    Q_OBJECT
public:
    PurchaseLinesWindow(const WindowContext &context, DateRangeDialog *range,
                        QWidget *parent = nullptr);

    void setPrintAction(std::function<void()> print) { m_print = std::move(print); }
    void refreshTotals();
    QString totalText(const QString &name) const;
    // The column after which a typed line is saved (" ستون برگشت ", 5 to 14).
    void setReturnColumn(int column);

    // The grid's saved layout, in the layout folder.
    static QString layoutFile();

    LoadToolBar *m_toolBar = nullptr;
    QTableView *m_grid = nullptr;
    EntryGrid *m_entry = nullptr;
    QComboBox *m_returnColumn = nullptr;
    ColumnSearch *m_search = nullptr;

public slots:
    void reject() override;
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    void buildActions();
    void showHeader();
    void columnLeft(const QString &field, int position);
    void follow(const PurchaseLineRules::Exit &exit, int position);
    void pickSeller();
    void pickProduce();
    void moveLoad(LoadToolBar::Move move);
    void actNew();
    // A new line under the load, dated as the load; false when the row set refused it.
    bool appendLine();
    void actEdit();
    void actSave();
    void actCancel();
    void actDelete();
    void actQuickDelete();
    void actForcedDelete();
    void actRound();
    void actRefresh();
    void actRange();
    void actPrint();

    WindowContext m_context;
    DateRangeDialog *m_range;
    PurchaseLineRules *m_rules;
    std::function<void()> m_print;
    LoadFigures *m_header = nullptr;
    LoadFigures *m_totals = nullptr;
};
