#pragma once

#include "windowcontext.h"

#include <QDialog>
#include <QModelIndex>
#include <QPointer>

class ColumnFilterRow;
class ColumnSearch;
class GridCellDelegate;
class LedgerRules;
class QPushButton;
class QTableView;
class RowSet;
class RowSetModel;
class DateRangeDialog;
class AccountsWindow;
class PersonsWindow;
class LedgerKindPicker;
class ChequePicker;

// The ledger correction window "ويرايش پرداخت و دريافت": one editable grid over the shared
// ledger row set, narrowed to a date range, in which any stored row can be corrected or
// deleted. Scale cash, opening balances and sent-load freight are never shown here.
class LedgerCorrectionWindow : public QDialog
{
    Q_OBJECT
public:
    static inline const char *kLayoutFile = "parDar.Dbg";

    explicit LedgerCorrectionWindow(const WindowContext &context, QWidget *parent = nullptr);

    // The whole opening from the main menu: the range dialog on the working date, the base
    // filter, the window shown maximised, and the filter removed afterwards. False when the
    // range was cancelled and nothing opened.
    bool openFromMenu(DateRangeDialog &range);
    // Narrows the shared row set to a range (the start may be empty) and remembers it.
    void applyRange(const QString &from, const QString &to);
    QString baseFilter() const { return m_baseFilter; }

    QTableView *m_grid = nullptr;
    QPushButton *m_filterButton = nullptr;
    QPushButton *m_deleteButton = nullptr;
    QPushButton *m_allButton = nullptr;
    QPushButton *m_searchButton = nullptr;
    QPushButton *m_closeButton = nullptr;
    ColumnFilterRow *filterRow() const { return m_filterRow; }
    ColumnSearch *search() const { return m_search; }
    RowSetModel *model() const { return m_model; }
    // The kind picker; callers and tests may answer it before it is shown.
    LedgerKindPicker *kindPicker();
    // Asks for the range of Ctrl+A; replaced by tests.
    std::function<bool(QString &from, QString &to)> askRange;

public slots:
    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildGrid();
    void buildButtons();
    void buildActions();
    void cellLeft(const QModelIndex &previous);
    void moveTo(int row, int column);
    void moveColumn(Qt::KeyboardModifiers modifiers);
    void leaveKind(int column);
    void leavePerson(int column);
    void leaveAccount(int column);
    bool pickPerson();
    bool pickAccount();
    bool pickCheque();
    int columnOf(const QString &field) const;

    void ActFilter();
    void ActDelete();
    void ActAll();
    void ActSearch();
    void ActEdit();
    void ActSave();
    void ActCancel();
    void ActRefresh();
    void ActFirst();
    void ActPrior();
    void ActNext();
    void ActLast();
    void ActPerson();
    void ActHesab();

    WindowContext m_context;
    RowSet *m_rows;
    LedgerRules *m_rules;
    RowSetModel *m_model = nullptr;
    GridCellDelegate *m_delegate = nullptr;
    ColumnSearch *m_search = nullptr;
    ColumnFilterRow *m_filterRow = nullptr;
    QPointer<LedgerKindPicker> m_kindPicker;
    QPointer<ChequePicker> m_chequePicker;
    QPointer<PersonsWindow> m_persons;
    QPointer<AccountsWindow> m_accounts;
    QPointer<DateRangeDialog> m_range;
    QString m_baseFilter;
    bool m_inCellRule = false;
};
