/*
 * Declares the phone book dialog. Its controls are public pointers, so code holding the dialog can
 * reach each of them, and each stays null until buildUi fills it in the constructor.
 */
#pragma once

#include "phonebook.h"

#include <QDialog>
#include <QList>

class ColumnSearch;
class Prompter;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class RowSetModel;
class TDm;
struct WindowContext;

// The phone book: the booth's contacts edited in place in a grid, shown by group or found by a
// search on one column. The book is opened on first showing, beside the active year.
class TFrmTel : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmTel(const WindowContext &context, QWidget *parent = nullptr);
    ~TFrmTel() override;

    PhoneBook &book() { return m_book; }
    ColumnSearch *columnSearch() const { return m_columnSearch; }
    // Looks a group radio button up by its exact caption; nullptr when there is none.
    QRadioButton *groupButton(const QString &caption) const;

    QTableView *DBGrid1 = nullptr;
    QGroupBox *RadioGroup1 = nullptr;
    QWidget *PanelSearch = nullptr;
    QComboBox *ComboSearch = nullptr;
    QLineEdit *EditSearch = nullptr;
    QPushButton *BtnNew = nullptr;
    QPushButton *BtnEdit = nullptr;
    QPushButton *BtnSave = nullptr;
    QPushButton *BtnCancel = nullptr;
    QPushButton *BtnRefresh = nullptr;
    QPushButton *BtnDelete = nullptr;
    QPushButton *BtnFirst = nullptr;
    QPushButton *BtnPrior = nullptr;
    QPushButton *BtnNext = nullptr;
    QPushButton *BtnLast = nullptr;
    QPushButton *BtnFilter = nullptr;
    QPushButton *BtnClose = nullptr;

public slots:
    // May keep the dialog open: a row that is being edited and whose post fails stops the close.
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void buildKeys();
    QPushButton *makeButton(const QString &text, const char *name);
    bool openBook();
    void bindGrid();
    void followRow(int row);
    QString fieldAt(int column) const;
    // Closes any open cell editor, keeping or dropping its text, and returns whether the book has
    // a contact row set.
    bool finishEditing(bool keep);

    void showGroup();
    void runSearch();
    void newContact();
    void editContact();
    void saveContact();
    void cancelEdit();
    void refresh();
    void deleteContact();
    void moveTo(bool (RowSet::*move)());
    void searchFamily();
    void toggleSearchPanel();
    void moveColumn(int step);

    TDm *m_dm = nullptr;
    // A reference bound in the constructor, so the context's prompter must outlive the dialog.
    Prompter &m_prompter;
    // Held by value, so it is destroyed after the destructor body has run; the model is deleted
    // there first.
    PhoneBook m_book;
    // Made once in bindGrid and deleted in the destructor; it stays null until the book first
    // opens.
    RowSetModel *m_model = nullptr;
    ColumnSearch *m_columnSearch = nullptr;
    QList<QRadioButton *> m_groupButtons;
};
