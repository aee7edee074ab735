#pragma once

#include "columnfilter.h"
#include "waybillrules.h"
#include "windowcontext.h"

#include <QDialog>
#include <QHash>
#include <functional>

class WaybillGridModel;
class WaybillNavigator;
class WaybillFilters;
class ColumnSearch;
class QAction;
class QButtonGroup;
class QFrame;
class QLabel;
class QRadioButton;
class QStatusBar;
class QTableView;
class FlowToolBar;
class DateRangeDialog;

// The waybill window "نمايش بارنامه ها": the register of loads typed in place in a grid, with
// the date-range, settled-state and column filters, the search box, the totals panel and the
// keys that lead to the load's other windows. Also a picker of loads for the sales windows.
class WaybillWindow : public QDialog
{
    Q_OBJECT
public:
    WaybillWindow(const WindowContext &context, DateRangeDialog *dateRange,
                  QWidget *parent = nullptr);

    // Windows of later issues, enabled once the main window hands them over. Ids: "Scale",
    // "Settlement", "CombinedSettlement", "PrintLoads", "PrintSettlement",
    // "PrintCombinedSettlement", "AllSales", "TableSettings", "PurchaseItems",
    // "PrintRegister", "Freight", "DailySales".
    void setAction(const QString &id, std::function<void()> run);
    QAction *action(const QString &objectName) const;

    void setRestrictedUser(bool restricted) { m_restricted = restricted; }
    void setSettlementOpen(std::function<bool()> open) { m_settlementOpen = std::move(open); }

    // Pick mode lasts one showing; picked() tells the caller whether a load was chosen.
    void setPickMode(bool on)
    {
        m_pickMode = on;
        m_picked = false;
    }
    bool pickMode() const { return m_pickMode; }
    bool picked() const { return m_picked; }
    void clearPicked() { m_picked = false; }

    // The working date changed (followed by itself through the context's WorkingDate).
    void workingDateChanged(const QString &date);
    void setTotalsVisible(bool on);
    bool totalsVisible() const;
    bool filterRowOn() const;
    QString baseFilter() const;
    WaybillRules *rules() const { return m_rules; }

    QTableView *m_grid = nullptr;
    FlowToolBar *m_toolBar = nullptr;
    QFrame *m_sumsPanel = nullptr;
    QStatusBar *m_statusBar = nullptr;
    QButtonGroup *m_settledFilter = nullptr; // settled, all, unsettled
    QRadioButton *m_settledOption = nullptr;
    QRadioButton *m_allOption = nullptr;
    QRadioButton *m_unsettledOption = nullptr;

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    void buildGrid();
    void buildActions();
    void buildPanels();
    void updateTotals();
    void updateRemainingShown();

    void enterPressed(Qt::KeyboardModifiers modifiers);

    // Keys.
    void actNew();
    void actEdit();
    void actSave();
    void actCancel();
    void actRefresh();
    void actDelete();
    void actDateRange();
    void actRevert();
    void actReconcile();
    void actRoundPurchase();
    void actToggleFilterRow();
    void actSearch();
    void actTotals();
    void actBalance();
    void actCalculator();
    void actSettle();
    void actPurchaseItems();
    void actFreight();
    void actScale();
    void actUnsettled();
    void settledChoice(int id);
    bool finishEdit();
    void commitCell();
    void runLater(const QString &id);

    WindowContext m_context;
    DateRangeDialog *m_dateRange;
    RowSet *m_rows;
    WaybillRules *m_rules = nullptr;
    WaybillGridModel *m_model = nullptr;
    WaybillNavigator *m_navigator = nullptr;
    ColumnSearch *m_search = nullptr;
    WaybillFilters *m_filters = nullptr;
    QList<ColumnFilter::Column> m_filterColumns;
    QHash<QString, QAction *> m_later;
    QHash<QString, std::function<void()>> m_laterRuns;
    QList<QLabel *> m_totals;
    std::function<bool()> m_settlementOpen;
    bool m_restricted = false;
    bool m_pickMode = false;
    bool m_picked = false;
};
