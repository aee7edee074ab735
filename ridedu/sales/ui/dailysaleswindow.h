#pragma once

#include "salelineentry.h"
#include "windowcontext.h"

#include <QDialog>
#include <QHash>
#include <functional>
#include <memory>

class ColumnFilterRow;
class FiguresPanel;
class SaleLoadPanel;
class ColumnSearch;
class DateRangeDialog;
class QCheckBox;
class SaleEntryOptions;
class QComboBox;
class QLabel;
class QTableView;
class RowSet;
class SaleGridNavigator;
class SalesGridModel;
class ScaleRules;

// The daily-sales window "فروش روزانه": the sale lines of a date range, each naming its load,
// typed and corrected in a grid; the load of the current line at the top with what is left of
// it, the totals at the bottom, and the three printouts.
class DailySalesWindow : public QDialog
{
    Q_OBJECT
public:
    DailySalesWindow(const WindowContext &context, DateRangeDialog *dateRange,
                     QWidget *parent = nullptr);
    ~DailySalesWindow() override;

    // The main menu: the working date only.
    void showDay(const QString &day);
    // The scale window's other days: a range already asked for, with its caption line.
    void showRange(const QString &from, const QString &to, const QString &caption);

    // Windows of other work: "Waybills", "Statistics", "Receipt", "Payment"; a load picker
    // returns the chosen IdKamiun or null.
    void setAction(const QString &id, std::function<void()> run);
    void setLoadPicker(std::function<QVariant()> pick);
    void setBuyerPicker(std::function<std::pair<QVariant, QString>()> pick);
    void setProducePicker(std::function<std::pair<QVariant, QString>()> pick);

    QAction *action(const QString &objectName) const;
    RowSet *lines() const { return m_rows; }
    SaleLineEntry &entry() { return *m_entry; }
    QString captionLine() const;

    QTableView *m_grid = nullptr;
    SaleEntryOptions *m_options = nullptr;
    QLabel *m_caption = nullptr;

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildGrid();
    void buildActions();
    void optionsChanged();
    void updateHeader();
    void updateTotals();
    void commitCell();
    bool saveLine();
    bool appendLine();
    QString totalsFilter() const;

    void actNew();
    void actSave();
    void actCancel();
    void actDelete();
    void actRefresh();
    void actPrior();
    void actNext();
    void actLast();
    void actOtherDays();
    // The line being typed, before it would be dropped: asked to be saved, kept or left
    // (Cancel); false when it stays on screen.
    bool settleLine();
    void actFilter();
    void actSearch();
    void actPickLoad();
    void actBalance();
    void actCalculator();
    void actDayInvoice();
    void actDayInvoiceDirect();
    void actNetList();
    void actTable();

    WindowContext m_context;
    DateRangeDialog *m_dateRange;
    RowSet *m_rows;
    ScaleRules *m_rules;
    std::unique_ptr<SaleLineEntry> m_entry;
    SalesGridModel *m_model = nullptr;
    SaleGridNavigator *m_navigator = nullptr;
    ColumnFilterRow *m_filter = nullptr;
    ColumnSearch *m_search = nullptr;
    QString m_from;
    QString m_to;
    SaleLoadPanel *m_loadPanel = nullptr;
    FiguresPanel *m_totals = nullptr;
    QHash<QString, std::function<void()>> m_runs;
    std::function<QVariant()> m_pickLoad;
    std::function<std::pair<QVariant, QString>()> m_pickBuyer;
    std::function<std::pair<QVariant, QString>()> m_pickProduce;
};
