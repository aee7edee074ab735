#pragma once

#include "accountsreport.h"
#include "windowcontext.h"

#include <QDialog>
#include <functional>

class ColumnFilterRow;
class ColumnSearch;
class DateEdit;
class QButtonGroup;
class QLabel;
class QPushButton;
class QTableView;
class ReportDocument;
class RowSet;
class RowSetModel;

// Every money account with its money now, and the statement of the chosen account over a date
// range with its running balance, marks, column filters, totals and printout.
class AccountsReportWindow : public QDialog
{
    Q_OBJECT
public:
    explicit AccountsReportWindow(const WindowContext &context, QWidget *parent = nullptr);

    // Builds the statement of the current account for the boxes as they are.
    void buildStatement();
    void toggleFilter();
    void toggleMark();
    // The printout of the statement as shown (filtered lines, no balance column under a filter).
    ReportDocument printout() const;
    void print();

    // Shows a printout; by default in the print preview. Tests look at it instead.
    void setPreview(std::function<void(const ReportDocument &)> preview)
    {
        m_preview = std::move(preview);
    }

    DateEdit *m_fromBox = nullptr;
    DateEdit *m_toBox = nullptr;
    QButtonGroup *m_chequeChoice = nullptr;
    QButtonGroup *m_viewChoice = nullptr;
    QPushButton *m_filterButton = nullptr;
    QTableView *m_accountGrid = nullptr;
    QTableView *m_lineGrid = nullptr;
    QLabel *m_bedTotal = nullptr;
    QLabel *m_besTotal = nullptr;
    QLabel *m_balanceTotal = nullptr;
    RowSet *m_accounts = nullptr;
    RowSet *m_lines = nullptr;
    ColumnFilterRow *m_filterRow = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void buildGrids();
    void fromLeft();
    void applyFilter();
    void refreshTotals();
    QString currentFilter() const;
    AccountsReport::Cheques chequeChoice() const;

    WindowContext m_context;
    RowSetModel *m_lineModel = nullptr;
    ColumnSearch *m_search = nullptr;
    QString m_columnFilter; // the column boxes' condition, before the cheque choice
    std::function<void(const ReportDocument &)> m_preview;
};
