#pragma once

#include "fontchooser.h"
#include "windowcontext.h"

#include <QDialog>
#include <functional>

class BalancesGridModel;
class ColumnSearch;
class QCheckBox;
class QPushButton;
class QStatusBar;
class QTableView;
class RowSet;

// The balances list "اطلاعات مانده حساب اشخاص": every person's debit, credit and balance by
// the one balance formula, read only. From here the clerk opens a person's ledger (guarded by
// the user's password for protected persons), cycles a person's group and moves all of a
// person's records to another person.
class BalancesWindow : public QDialog
{
    Q_OBJECT
public:
    explicit BalancesWindow(const WindowContext &context, QWidget *parent = nullptr);

    // Opens the person ledger window for a code; wired by the main window.
    void setOpenLedger(std::function<void(int personCode)> openLedger);
    // The logged-in user, whose password guards the protected persons' ledgers.
    void setCurrentUserId(int id) { m_userId = id; }
    void setFontChooser(FontChooser chooser) { m_chooseFont = std::move(chooser); }

    // Re-reads the list for the working date and searches it for the text (a person's name
    // from the window that asked for the balance; empty for none).
    void prepare(const QString &searchText);
    // prepare(), then shown modally; the search text is cleared when it closes.
    int showOn(const QString &name);

    RowSet *rows() const { return m_rows; }
    ColumnSearch *search() const { return m_search; }

    QTableView *m_grid = nullptr;
    QCheckBox *m_advancedSearchCheck = nullptr; // "جستجوي پيشرفته (F4)"
    QPushButton *m_fontButton = nullptr;
    QPushButton *m_searchButton = nullptr;
    QPushButton *m_exitButton = nullptr;
    QStatusBar *m_statusBar = nullptr;

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void buildGrid();
    void buildKeys();

    // Keys
    void openNameSearch();
    void toggleAdvanced();
    void moveRecords();
    void calculator();
    void nextGroup();
    void openLedger();
    void chooseFont();

    // List and search
    void reload(const QVariant &keepCode);
    QVariant currentCode() const;
    void advancedToggled(bool on);
    void searchOpened(int column);
    void searchTyped(int column, const QString &text, QChar last);
    void runSearch(int column, const QString &text, QChar typed);
    void setSearchCondition(const QString &condition);
    void emptySearch();
    void startSearch();
    void stepRow(int delta);

    WindowContext m_context;
    Prompter &m_prompter;
    RowSet *m_rows = nullptr;
    BalancesGridModel *m_model = nullptr;
    ColumnSearch *m_search = nullptr;
    std::function<void(int)> m_openLedger;
    FontChooser m_chooseFont;
    int m_userId = 0;
    QString m_nowDate;
    QString m_searchCondition;
    QString m_searchText;
    QString m_digits;
    QString m_pendingSearch;
    bool m_searchPending = false;
    bool m_reopening = false; // the box is reopened by the window, not by a title click
};
