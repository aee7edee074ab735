#pragma once

#include "windowcontext.h"

#include <QDialog>

class ColumnSearch;
class AccountRules;
class QButtonGroup;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QTableView;
class RowSet;
class RowSetModel;

// The money accounts with their opening balances: a read-only list under an edit panel.
// Opened from the main menu its tag is 12 and accounts may be added; opened by another window
// (tag 0) it is a picker: Enter on the list picks (result 12, the account stays current in
// BoothData::accounts), Esc closes without picking (result 14). Closing sets the tag back to 0.
class AccountsWindow : public QDialog
{
    Q_OBJECT
public:
    enum Result { Picked = 12, Closed = 14 };

    explicit AccountsWindow(const WindowContext &context, QWidget *parent = nullptr);

    void setTag(int tag);
    int tag() const { return m_tag; }

    QLineEdit *m_accountNumberBox = nullptr;
    QLineEdit *m_accountNameBox = nullptr;
    QLineEdit *m_openingCreditBox = nullptr;
    QLineEdit *m_openingDebitBox = nullptr;
    QComboBox *m_bankCombo = nullptr;
    QLineEdit *m_branchBox = nullptr;
    QButtonGroup *m_accountKindGroup = nullptr;
    QComboBox *m_accountCodeCombo = nullptr;
    QTableView *m_grid = nullptr;
    ColumnSearch *search() const { return m_search; }

public slots:
    void done(int result) override;
    void reject() override { done(Closed); }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildPanel();
    void buildGrid();
    void buildActions();
    void connectBoxes();
    void fill();
    void write(const QString &field, const QVariant &value);
    void writeMoney(const QString &field, const QString &text);

    void ActNew();
    void ActSave();
    void ActCancel();
    void ActRefresh();
    void ActEdit();
    void ActFirst();
    void ActLast();
    void ActPrior();
    void ActNext();

    WindowContext m_context;
    RowSet *m_rows;
    AccountRules *m_rules;
    RowSetModel *m_model = nullptr;
    ColumnSearch *m_search = nullptr;
    QList<QRadioButton *> m_types;
    int m_tag = 0;
    bool m_filling = false;
    bool m_writing = false;
    bool m_sorted = false;
};
