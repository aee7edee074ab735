#pragma once

#include "chequereports.h"
#include "windowcontext.h"

#include <QDialog>
#include <QList>
#include <functional>

class ChequeMarkGrid;
class DateEdit;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;

// The cheques by state, read only: received, issued, passed on, returned, and the booth's
// cheque-book leaves found by a part of their number; the first two lists print.
class ChequeReportsWindow : public QDialog
{
    Q_OBJECT
public:
    explicit ChequeReportsWindow(const WindowContext &context, QWidget *parent = nullptr);

    // Reads every list and total again for the boxes as they are.
    void refresh();
    void sort();
    void searchNumbers();
    void print();
    void setPreview(std::function<void(const ReportDocument &)> preview)
    {
        m_preview = std::move(preview);
    }

    DateEdit *m_fromBox = nullptr;
    DateEdit *m_toBox = nullptr;
    QButtonGroup *m_stateChoice = nullptr;
    QButtonGroup *m_orderChoice = nullptr;
    QCheckBox *m_byAccount = nullptr;
    QComboBox *m_accountBox = nullptr; // carries HesabNo
    QTabWidget *m_tabs = nullptr;
    QList<ChequeMarkGrid *> m_grids; // received, issued, passed on, returned, leaves
    QList<QLabel *> m_totals;        // issued, received, passed on, returned
    QLineEdit *m_leavesBox = nullptr;

private:
    void buildControls();
    void buildTabs();
    void fillAccounts();
    ChequeReports::Params currentParams() const;
    void readLeaves();

    WindowContext m_context;
    std::function<void(const ReportDocument &)> m_preview;
};
