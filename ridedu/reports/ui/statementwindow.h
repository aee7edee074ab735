#pragma once

#include "fontchooser.h"
#include "personbalance.h"
#include "personledger.h"
#include "reportdocument.h"
#include "statementrows.h"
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
class StatementGridModel;

// "گزارش وضعيت حساب اشخاص": the statement of one person with running balance, date range,
// folds of its early part, marked-row totals, a column filter and three printouts.
class StatementWindow : public QDialog
{
    Q_OBJECT
public:
    StatementWindow(const WindowContext &context, QWidget *parent = nullptr);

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
    StatementRows *rows() const { return m_rows; }

    DateEdit *m_fromBox = nullptr; // from
    DateEdit *m_toBox = nullptr;   // to
    QCheckBox *m_dailyCheck = nullptr;
    QCheckBox *m_detailCheck = nullptr;
    QTableView *m_linesGrid = nullptr;
    QLabel *m_nameLabel = nullptr;
    QLabel *m_balanceLabel = nullptr;
    QLabel *m_realBalanceLabel = nullptr;
    QFrame *m_periodPanel = nullptr;
    QLabel *m_debitSumLabel = nullptr;
    QLabel *m_creditSumLabel = nullptr;
    QLabel *m_remainLabel = nullptr;
    QFrame *m_markedPanel = nullptr;
    QLabel *m_markedDebitLabel = nullptr;
    QLabel *m_markedCreditLabel = nullptr;
    QLabel *m_markedRemainLabel = nullptr;
    QPushButton *m_horizontalButton = nullptr;
    QPushButton *m_columnarButton = nullptr;
    QPushButton *m_filterButton = nullptr;
    QPushButton *m_loadsButton = nullptr;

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
    // The statement written into TempTable, for what reads it whole.
    bool writeStatement();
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
    StatementRows *m_rows = nullptr;
    StatementGridModel *m_model = nullptr;
    ColumnFilterRow *m_filterRow = nullptr;
    ReportFonts *m_reportFonts = nullptr;
    ReportFonts *m_ownFonts = nullptr;
    int m_person = 0;
    QString m_name;
    PersonBalance::Sums m_balance;
};
