#pragma once

#include "windowcontext.h"
#include "worksummary.h"

#include <QDialog>
#include <functional>

class DateEdit;
class QLabel;
class QStandardItemModel;
class QTableView;

// The booth's work as a whole: the profit and loss of a period with each partner's share, and
// the balance sheet as of a date with its printout.
class WorkSummaryWindow : public QDialog
{
    Q_OBJECT
public:
    explicit WorkSummaryWindow(const WindowContext &context, QWidget *parent = nullptr);

    // The menu's opening: lists closed, the focus on the period's from box.
    void openFromMenu();
    void fromLeft();
    void toLeft();
    void dateLeft();
    void print();

    const WorkSummary::ProfitAndLoss &profitAndLoss() const { return m_profit; }
    const WorkSummary::BalanceSheet &sheet() const { return m_sheet; }
    void setPreview(std::function<void(const ReportDocument &)> preview)
    {
        m_preview = std::move(preview);
    }

    DateEdit *m_fromBox = nullptr;
    DateEdit *m_toBox = nullptr;
    DateEdit *m_dateBox = nullptr;
    QTableView *m_expenseGrid = nullptr;
    QTableView *m_incomeGrid = nullptr;
    QTableView *m_partnerGrid = nullptr;
    QTableView *m_sheetGrid = nullptr;
    QLabel *m_expenseTotal = nullptr;
    QLabel *m_incomeTotal = nullptr;
    QLabel *m_partnerTotal = nullptr;
    QLabel *m_net = nullptr;
    QLabel *m_share = nullptr;
    QLabel *m_bedTotal = nullptr;
    QLabel *m_besTotal = nullptr;

private:
    void buildControls();
    void showProfit();
    void showSheet();
    void clearLists();

    WindowContext m_context;
    WorkSummary::ProfitAndLoss m_profit;
    WorkSummary::BalanceSheet m_sheet;
    QString m_sheetDate;
    QStandardItemModel *m_expenses = nullptr;
    QStandardItemModel *m_incomes = nullptr;
    QStandardItemModel *m_partners = nullptr;
    QStandardItemModel *m_lines = nullptr;
    std::function<void(const ReportDocument &)> m_preview;
};
