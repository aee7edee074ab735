#pragma once

#include "scaleentry.h"
#include "windowcontext.h"

#include <QDialog>
#include <QHash>
#include <functional>
#include <memory>

class ColumnSearch;
class ScaleFilters;
class ScaleGridModel;
class ScaleHeader;
class ScaleNavigator;
class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QRadioButton;
class QStatusBar;
class QTableView;
class FlowToolBar;
class ReportFonts;
class RowSet;
class ScaleRules;
class DateRangeDialog;
class ScaleGridSettings;

// The scale window "پنجره پاي باسكول": the current waybill at the top, its sale lines typed in a
// grid built for speed at the scale, the options that fill in dates, produce and prices, the
// load's sums at the bottom, and the keys that move among loads and lead to the load's other
// windows.
class ScaleWindow : public QDialog
{
    Q_OBJECT
public:
    ScaleWindow(const WindowContext &context, DateRangeDialog *dateRange,
                QWidget *parent = nullptr);
    ~ScaleWindow() override;

    // Windows of later work, enabled once handed over. Ids: "Settlement", "PrintScaleSheet",
    // "PrintPriceGroups", "Statistics", "Receipt" (gets the buyer's name), "DailySales" (gets
    // the range and the caption line).
    void setAction(const QString &id, std::function<void()> run);
    void setReceiptAction(std::function<void(const QString &buyer)> run);
    void setDailySalesAction(
        std::function<void(const QString &from, const QString &to, const QString &caption)> run);
    // The sent-load choice of buyer code 0: the chosen load's IdKamiun, or null.
    void setSentLoadChooser(std::function<QVariant()> choose);
    void setReportFonts(ReportFonts *fonts);

    QAction *action(const QString &objectName) const;
    ScaleEntry &entry() { return *m_entry; }
    bool filterRowOn() const;

    QTableView *m_grid = nullptr;
    ScaleHeader *m_header = nullptr;
    FlowToolBar *m_toolBar = nullptr;
    QFrame *m_sumsPanel = nullptr;
    QStatusBar *m_statusBar = nullptr;
    QRadioButton *m_byDayOption = nullptr;
    QRadioButton *m_byLoadOption = nullptr;
    QCheckBox *m_produceCheck = nullptr;
    QCheckBox *m_priceCheck = nullptr;
    QCheckBox *m_autoPriceCheck = nullptr;
    QCheckBox *m_returnCheck = nullptr;
    QComboBox *m_returnCombo = nullptr;

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildGrid();
    void buildOptions(QWidget *box);
    void buildSums();
    void buildActions();
    void optionsChanged();
    void updateSums();
    void toLastLine(bool firstColumn);

    bool finishEdit();
    void commitCell();
    void moveLoad(bool (RowSet::*move)(), bool firstColumn);

    // Keys.
    void actNew();
    void actEdit();
    void actSave();
    void actCancel();
    void actRefresh();
    void actDelete();
    void actDeleteAll();
    void actMoveLine();
    void actWaybills();
    void actToggleFilter();
    void actOtherDays();
    void actPrint();
    void actSettle();
    void actTableSettings();
    void actStatistics();
    void actReceipt();
    void actBalance();
    void actSearch();
    void actToggleReturn();
    void actRound();
    void actSellRemainder();
    void actCalculator();

    WindowContext m_context;
    DateRangeDialog *m_dateRange;
    RowSet *m_rows;
    bool m_activationReread = false;
    ScaleRules *m_rules;
    std::unique_ptr<ScaleEntry> m_entry;
    ScaleGridModel *m_model = nullptr;
    ScaleNavigator *m_navigator = nullptr;
    ScaleFilters *m_filters = nullptr;
    ColumnSearch *m_search = nullptr;
    ScaleGridSettings *m_settings = nullptr;
    ReportFonts *m_reportFonts = nullptr;
    QList<QLabel *> m_sums;
    QHash<QString, std::function<void()>> m_runs;
    std::function<void(const QString &)> m_receipt;
    std::function<void(const QString &, const QString &, const QString &)> m_dailySales;
};
