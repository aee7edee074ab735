#pragma once

#include "fontchooser.h"
#include "totalreport.h"
#include "windowcontext.h"

#include <QDialog>
#include <functional>

class DateEdit;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QStandardItemModel;
class QTableView;
class ReportDocument;
class ReportFonts;

// The booth's trial list as of a date: every balance with its debit and credit, filtered by
// side, kind, group, amount and credit limit, with the sum of the listed balances and printouts.
class TotalReportWindow : public QDialog
{
    Q_OBJECT
public:
    explicit TotalReportWindow(const WindowContext &context, QWidget *parent = nullptr);

    // Reads the figures for the date box (the working date when it is empty).
    void dateLeft();
    // F6: lists the figures last read through the chosen filter and order.
    void showList();
    TotalReport::Filter filter() const;
    // F5 with preview, F8 without: the list as last shown.
    ReportDocument printout(bool preview) const;
    void printPreview();
    void printDirect();
    // Ctrl+F12: the shares and loans of the chosen group.
    void printSharesAndLoans();

    const QList<TotalReport::Row> &listed() const { return m_listed; }
    void setReportFonts(ReportFonts *fonts) { m_reportFonts = fonts; }
    // Tests look at the printouts instead of showing or printing them.
    void setPreview(std::function<void(const ReportDocument &)> preview)
    {
        m_preview = std::move(preview);
    }
    void setPrinter(std::function<void(const ReportDocument &)> printer)
    {
        m_printer = std::move(printer);
    }
    FontChooser chooseFont;

    DateEdit *m_dateBox = nullptr;
    QComboBox *m_side = nullptr;
    QComboBox *m_kind = nullptr;
    QComboBox *m_group = nullptr;
    QComboBox *m_compare = nullptr;
    QLineEdit *m_amount = nullptr;
    QCheckBox *m_showSum = nullptr;
    QCheckBox *m_byLastDate = nullptr;
    QCheckBox *m_overLimit = nullptr;
    QTableView *m_grid = nullptr;
    QLabel *m_sum = nullptr;

private:
    void buildControls();
    bool read(const QString &date);
    ReportFonts &fonts();
    void chooseListFont();

    WindowContext m_context;
    QString m_date; // the date of the figures held
    QList<TotalReport::Row> m_rows;
    QList<TotalReport::Row> m_listed;
    QStandardItemModel *m_model = nullptr;
    ReportFonts *m_reportFonts = nullptr;
    ReportFonts *m_ownFonts = nullptr;
    std::function<void(const ReportDocument &)> m_preview;
    std::function<void(const ReportDocument &)> m_printer;
};
