#pragma once

#include "cashentrycells.h"
#include "cashpagepickers.h"
#include "cashpagerows.h"
#include "money.h"
#include "windowcontext.h"

#include <QDialog>
#include <QModelIndex>
#include <optional>

class DateEdit;
class GridCellDelegate;
class PersonHistoryModel;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTableView;
class QVBoxLayout;

// What the receipt and payment page windows share: one person, one date and one page number in
// the header, a grid of that page's rows kept in memory until the page is stored in one
// transaction, and the person's history and balance below. The two windows differ in the
// columns, the kinds and a few cell rules, which they give through Setup and the virtual hooks.
class CashPageWindow : public QDialog
{
    Q_OBJECT
public:
    // A new page on the working date: a free number, no person, the cursor in the date box.
    void startPage();
    // The page's person chosen by the caller (the scale's buyer), as if typed into the box.
    bool choosePerson(int code);

    CashPageRows *rows() const { return m_rows; }
    int pageNumber() const { return m_pageNumber; }
    std::optional<int> person() const { return m_person; }
    QString personName() const { return m_personName; }
    QString dateText() const;
    // The person's balance as shown: debit minus credit.
    Money balance() const { return m_balance; }

    CashPagePickers pickers;

    DateEdit *m_dateBox = nullptr;
    QLineEdit *m_personBox = nullptr;
    QLineEdit *m_nameBox = nullptr;
    QLineEdit *m_pageBox = nullptr;
    QTableView *m_grid = nullptr;
    QTableView *m_historyGrid = nullptr;
    QLabel *m_debitLabel = nullptr;
    QLabel *m_creditLabel = nullptr;
    QLabel *m_balanceLabel = nullptr;
    QPushButton *m_storeButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QStatusBar *m_statusBar = nullptr;

public slots:
    // Storing, "انصراف" and Esc all end here: the page is stored, discarded or kept.
    void done(int result) override;

protected:
    struct Setup {
        CashEntryCells::Grid grid;
        QString title;
        QString amountField; // Bes for receipts, Bed for payments
        QString otherField;  // the other side, stored as 0
        QList<CashPageRows::Column> columns;
        QStringList status;
        QList<LedgerKindPicker::Kind> pickerKinds;
        QString invalidKind;       // leaving the kind column
        QString kindRefused;       // completing the row
        QString kindRefusedTitle;  // empty: the program's title
        bool clearKindOnRefusal = false;
        bool bankListWhenEmpty = false;
        QString continueText;
        QString continueTitle;
        QString layoutFile; // the grid's layout in the DBG folder
    };
    // Where the cursor goes after a cell's rule.
    struct Move {
        enum Kind { Keep, Stay, Column, NextRow } kind = Keep;
        int column = -1;
    };

    CashPageWindow(const WindowContext &context, Setup setup, QWidget *parent);

    // The rule of the cell left in a row being typed.
    virtual Move leaveCell(int row, const QString &field);
    virtual Move leaveAmount(int row) = 0;
    // After the kind column took a kind.
    virtual Move kindTaken(int row) { Q_UNUSED(row); return {}; }
    // Before the cheque date is checked.
    virtual void chequeDateLeft(int row) { Q_UNUSED(row); }
    // After the account column took an account.
    virtual void accountTaken(int row, int account) { Q_UNUSED(row); Q_UNUSED(account); }
    // A typed person code the window does not take: the refusal shown, or empty.
    virtual QString refusedPerson(int code) const { Q_UNUSED(code); return QString(); }

    int columnOf(const QString &field) const;
    int commentColumn() const;
    void moveTo(int row, int column);
    bool isCurrentRowOfKind(const QString &kind) const;
    // A key of the window; a cell still being typed in counts before it runs.
    void addKey(const char *name, const QKeySequence &key, std::function<void()> run);

    WindowContext m_context;
    Setup m_setup;
    CashPageRows *m_rows = nullptr;
    GridCellDelegate *m_delegate = nullptr;
    int m_editRow = -1; // the row being typed, -1 when none
    QHBoxLayout *m_buttonRow = nullptr;

private:
    void buildHeader(QVBoxLayout *layout);
    void buildGrid();
    void buildBelow(QVBoxLayout *layout);
    void navigate(const QModelIndex &from, int row, int column);
    void gridEnter(Qt::KeyboardModifiers modifiers);
    void currentCellChanged(const QModelIndex &current, const QModelIndex &previous);
    int appendNewRow();
    bool completeRow(int row, bool *dropped);
    bool storePage();
    void discardPage();
    void focusGrid(int column);

    Move leaveComment(int row);
    Move leaveKind(int row);
    Move leaveChequeDate(int row);
    Move leaveAccount(int row);
    Move leaveBank(int row);

    void dateLeft();
    void personLeft();
    bool takePerson(int code);
    void clearPerson();
    void refreshPerson();

    void ActStore();
    void ActBalance();
    void ActCalculator();
    void ActRemoveRow();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    PersonHistoryModel *m_history = nullptr;
    int m_pageNumber = 0;
    bool m_renumbered = false; // the last store took another number than the one shown
    std::optional<int> m_person;
    QString m_personName;
    Money m_balance;
    bool m_inRule = false;
    bool m_skipRulesOnce = false;
};

