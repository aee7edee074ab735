#pragma once

#include "windowcontext.h"

#include <QDialog>

class ColumnSearch;
class HesabRules;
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
// TDm::ADOTbHesab), Esc closes without picking (result 14). Closing sets the tag back to 0.
class TFrmHesab : public QDialog
{
    Q_OBJECT
public:
    enum Result { Picked = 12, Closed = 14 };

    explicit TFrmHesab(const WindowContext &context, QWidget *parent = nullptr);

    void setTag(int tag);
    int tag() const { return m_tag; }

    QLineEdit *DBEditHesabNo = nullptr;
    QLineEdit *DBEditNameHesab = nullptr;
    QLineEdit *DBEditMojodiBes = nullptr;
    QLineEdit *DBEditMojodiBed = nullptr;
    QComboBox *DBComboNameBank = nullptr;
    QLineEdit *DBEditNameSh = nullptr;
    QButtonGroup *DBRadioTypeHesab = nullptr;
    QComboBox *DBComboCodeHesab = nullptr;
    QTableView *DBGrid1 = nullptr;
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
    HesabRules *m_rules;
    RowSetModel *m_model = nullptr;
    ColumnSearch *m_search = nullptr;
    QList<QRadioButton *> m_types;
    int m_tag = 0;
    bool m_filling = false;
    bool m_writing = false;
    bool m_sorted = false;
};
