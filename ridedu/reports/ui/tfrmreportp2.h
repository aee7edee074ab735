#pragma once

#include "fontchooser.h"
#include "personbalance.h"
#include "personledger.h"
#include "reportdocument.h"
#include "windowcontext.h"

#include <QDialog>
#include <functional>

class ColumnFilterRow;
class DateEdit;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QTableView;
class ReportFonts;
class RowSet;
class StatementGridModel;

// "گزارش وضعيت حساب اشخاص": the statement of one person with running balance, date range,
// folds of its early part, marked-row totals, a column filter and three printouts.
class TFrmReportP2 : public QDialog
{
    Q_OBJECT
public:
    TFrmReportP2(const WindowContext &context, QWidget *parent = nullptr);

    // Prepares the statement of the person and shows the window modally.
    void showFor(int personCode);
    // The same without showing, for callers that show the window themselves.
    void prepare(int personCode);

    // The main window's printout fonts; without them the window reads its own from Kol.dbg.
    void setReportFonts(ReportFonts *fonts) { m_reportFonts = fonts; }
    // Shows a printout (direct: straight to the printer). Tests put their own here.
    std::function<void(const ReportDocument &document, bool direct)> showReport;
    FontChooser chooseFont;

    PersonLedger &ledger() { return m_ledger; }
    RowSet *rows() const { return m_rows; }

    DateEdit *MaskEdit1 = nullptr; // from
    DateEdit *MaskEdit2 = nullptr; // to
    QCheckBox *CheckDaily = nullptr;
    QCheckBox *CheckDetail = nullptr;
    QTableView *DBGrid2 = nullptr;
    QLabel *LabelName = nullptr;
    QLabel *LabelBalance = nullptr;
    QLabel *LabelReal = nullptr;
    QFrame *PanelPeriod = nullptr;
    QLabel *LabelSumBed = nullptr;
    QLabel *LabelSumBes = nullptr;
    QLabel *LabelRemain = nullptr;
    QFrame *PanelMarked = nullptr;
    QLabel *LabelMarkedBed = nullptr;
    QLabel *LabelMarkedBes = nullptr;
    QLabel *LabelMarkedRemain = nullptr;
    QPushButton *BtnHorizontal = nullptr;
    QPushButton *BtnColumnar = nullptr;
    QPushButton *BtnFilter = nullptr;
    QPushButton *BtnLoads = nullptr;

    // Keys.
    void actToday();
    void actFilter();
    void actHorizontal();
    void actHorizontalDirect();
    void actColumnar();
    void actColumnarDirect();
    void actCalculator();
    void actFoldRow();
    void actFoldZero();
    void actToggleDaily();
    void actToggleDetail();
    void actLoads();
    void actMark();
    void actFirst();
    void actLast();

protected:
    void done(int result) override;

private:
    void buildControls();
    void buildGrid();
    void buildKeys();
    void fromLeft();
    void toLeft();
    void produce();
    void reread(int keepAutoId = -1);
    void showPeriodTotals();
    void showMarkedTotals();
    void updatePrintButtons();
    void printHorizontal(bool direct);
    void printColumnar(bool direct);
    void chooseAmountFont(int printout);
    ReportFont amountFont(int printout, QString *color);
    ReportFonts &fonts();
    int currentAutoId() const;
    // Puts the grid on the row set's current row.
    void showCurrentRow();

    WindowContext m_context;
    PersonLedger m_ledger;
    RowSet *m_rows = nullptr;
    StatementGridModel *m_model = nullptr;
    ColumnFilterRow *m_filterRow = nullptr;
    ReportFonts *m_reportFonts = nullptr;
    ReportFonts *m_ownFonts = nullptr;
    int m_person = 0;
    QString m_name;
    PersonBalance::Sums m_balance;
};
