#pragma once

#include "banklists.h"
#include "windowcontext.h"

#include <QDialog>

class ColumnSearch;
class QStatusBar;
class QTableView;

// Picker of the bank names, branch names or drivers already typed elsewhere. The caller calls
// prepare() (which reopens the lists, sets the result to 13 and chooses the grids), then
// exec(); on 14 it reads currentBank()/currentBranch() or currentDriver(). Enter on any grid
// picks (14), Esc closes with 13.
class BankListPicker : public QDialog
{
    Q_OBJECT
public:
    enum Result { Cancelled = 13, Picked = 14 };
    enum class Show { Banks, Drivers };

    explicit BankListPicker(const WindowContext &context, QWidget *parent = nullptr);

    void prepare(Show show);
    Show showing() const { return m_show; }
    QString currentBank() const;
    QString currentBranch() const;
    QString currentDriver() const;
    BankLists *lists() const { return m_lists; }

    QTableView *m_banksGrid = nullptr;    // bank names
    QTableView *m_branchesGrid = nullptr; // branch names
    QTableView *m_driversGrid = nullptr;  // drivers
    QStatusBar *m_statusBar = nullptr;
    ColumnSearch *searchOf(QTableView *grid) const;

public slots:
    void done(int result) override;
    void reject() override { done(Cancelled); }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QTableView *makeGrid(BankLists::List list, const QString &title, const char *name);
    void showGrids(Show show);
    void colourBankGrids();
    QTableView *focusedGrid() const;
    void ActSearch();
    QString currentOf(BankLists::List list) const;

    WindowContext m_context;
    BankLists *m_lists;
    Show m_show = Show::Banks;
    QList<QPair<QTableView *, BankLists::List>> m_grids;
    QList<ColumnSearch *> m_searches;
};
