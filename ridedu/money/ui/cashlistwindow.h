#pragma once

#include "cashlistcells.h"
#include "cashlists.h"
#include "ledgerkindpicker.h"
#include "money.h"
#include "rowset.h"
#include "rowsetmodel.h"
#include "windowcontext.h"

#include <QDialog>
#include <QModelIndex>
#include <QPointer>

class BalanceLine;
class CashListModel;
class CashListRules;
class ColumnSearch;
class GridCellDelegate;
class PersonHistoryModel;
class QCheckBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QStatusBar;
class QTableView;
class RowSet;

// What the receipt list and the payment list share: a typing grid over the list's own ledger
// rows of a date range, each row stored once it is complete, with the total, the balance line
// and the history of the current row's person under it.
class CashListWindow : public QDialog
{
    Q_OBJECT
public:
    // The window's own words and columns.
    struct Shape {
        QString title;
        QString layoutFile;
        QString totalCaption;
        QString otherRangeCaption; // Ctrl+A
        QList<RowSetModel::Column> columns;
        QString completingField; // leaving it completes the row unless "ستون برگشت" is ticked
        QList<LedgerKindPicker::Kind> pickerKinds;
        QStringList status;
    };

    ~CashListWindow() override;

    // The opening from the main window: the list of the working date, shown maximised and
    // modal; the shared ledger is read again when it closes.
    int openList();
    // Reads the list and its total for a range.
    void showRange(const QString &from, const QString &to);
    QString rangeFrom() const { return m_from; }
    QString rangeTo() const { return m_to; }
    Money total() const { return m_total; }
    CashLists::Side side() const { return m_side; }

    RowSet *rows() const { return m_rows; }
    RowSetModel *model() const;
    CashListRules *rules() const { return m_rules; }
    int columnOf(const QString &field) const;
    LedgerKindPicker *kindPicker();
    PersonHistoryModel *historyModel() const { return m_history; }

    // Stores the row being typed (an empty one is dropped); false when a check refused it.
    bool storeRow();

    QTableView *m_grid = nullptr;
    QTableView *m_historyGrid = nullptr;
    QLabel *m_totalLabel = nullptr;
    BalanceLine *m_balance = nullptr;
    QCheckBox *m_historyBox = nullptr;
    QCheckBox *m_returnBox = nullptr;
    QStatusBar *m_statusBar = nullptr;
    QPushButton *m_deleteButton = nullptr;
    QPushButton *m_otherRangeButton = nullptr;

    // The pickers the cells open; tests answer them in place of the windows.
    CashListCells::Pickers pickers;
    // Asks for the range of Ctrl+A; replaced by tests.
    std::function<bool(QString &from, QString &to)> askRange;

public slots:
    void done(int result) override;

protected:
    CashListWindow(const WindowContext &context, CashLists::Side side, Shape shape,
                   QWidget *parent = nullptr);

    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

    QPushButton *addButton(const char *name, const QString &caption, std::function<void()> run);
    // The account-transfer window's place: the row being typed is stored first.
    void openTransfers();
    // The list and the total read again, the cursor kept on its row.
    void reread();
    void refreshTotal();
    void moveTo(int row, int column);
    QString currentField() const;

    WindowContext m_context;
    CashLists::Side m_side;
    RowSet *m_rows = nullptr;

private:
    void buildGrid();
    void buildBelow(QWidget *holder);
    void buildKeys();
    void installHooks();
    void defaultPickers();
    bool cellLocked(int row, const QString &field) const;
    bool beginEdit();
    bool startsEdit(const QKeyEvent *key) const;
    void moveColumn(Qt::KeyboardModifiers modifiers);
    void cellLeft(const QModelIndex &current, const QModelIndex &previous);
    void apply(const CashListCells::Step &step, int row, int left);
    void completeRow(int row, int left);
    void appendRow();
    void refreshPerson();

    void actInsert();
    void actEdit();
    void actStore();
    void actCancel();
    void actRefresh();
    void actDelete();
    void actOtherRange();
    void actBalanceAmount();
    void actShowBalance();
    void actSearch();
    void actCalculator();
    void actToggleHistory();

    Shape m_shape;
    CashListRules *m_rules = nullptr;
    CashListCells *m_cells = nullptr;
    CashListModel *m_model = nullptr;
    GridCellDelegate *m_delegate = nullptr;
    ColumnSearch *m_search = nullptr;
    PersonHistoryModel *m_history = nullptr;
    QHBoxLayout *m_buttons = nullptr;
    QPointer<LedgerKindPicker> m_kindPicker;
    QString m_from;
    QString m_to;
    Money m_total;
    bool m_inCellRule = false;
    bool m_backward = false;         // the move under way goes back: no cell rule runs
    bool m_requeryBeforeEdit = true; // the first edit reads the row afresh
};
