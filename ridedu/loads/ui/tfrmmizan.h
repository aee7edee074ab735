#pragma once

#include "scaleentry.h"
#include "windowcontext.h"

#include <QDialog>
#include <QHash>
#include <functional>
#include <memory>

class ColumnSearch;
class MizanFilters;
class MizanGridModel;
class MizanHeader;
class MizanNavigator;
class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QRadioButton;
class QStatusBar;
class QTableView;
class QToolBar;
class ReportFonts;
class RowSet;
class ScaleRules;
class TFrmAzTa;
class TFrmVariz;

// The scale window "پنجره پاي باسكول": the current waybill at the top, its sale lines typed in a
// grid built for speed at the scale, the options that fill in dates, produce and prices, the
// load's sums at the bottom, and the keys that move among loads and lead to the load's other
// windows.
class TFrmMizan : public QDialog
{
    Q_OBJECT
public:
    TFrmMizan(const WindowContext &context, TFrmAzTa *dateRange, QWidget *parent = nullptr);
    ~TFrmMizan() override;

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

    QTableView *DBGrid1 = nullptr;
    MizanHeader *PanelHeader = nullptr;
    QToolBar *ToolBar1 = nullptr;
    QFrame *PanelSum = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    QRadioButton *RadioByDay = nullptr;
    QRadioButton *RadioByLoad = nullptr;
    QCheckBox *CheckProduce = nullptr;
    QCheckBox *CheckPrice = nullptr;
    QCheckBox *CheckAutoPrice = nullptr;
    QCheckBox *CheckReturn = nullptr;
    QComboBox *ComboReturn = nullptr;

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
    TFrmAzTa *m_dateRange;
    RowSet *m_rows;
    ScaleRules *m_rules;
    std::unique_ptr<ScaleEntry> m_entry;
    MizanGridModel *m_model = nullptr;
    MizanNavigator *m_navigator = nullptr;
    MizanFilters *m_filters = nullptr;
    ColumnSearch *m_search = nullptr;
    TFrmVariz *m_settings = nullptr;
    ReportFonts *m_reportFonts = nullptr;
    QList<QLabel *> m_sums;
    QHash<QString, std::function<void()>> m_runs;
    std::function<void(const QString &)> m_receipt;
    std::function<void(const QString &, const QString &, const QString &)> m_dailySales;
};
