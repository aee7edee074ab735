/*
 * Declares the phone book dialog, whose grid, group box, search widgets and command buttons are
 * public fields. The dialog owns the PhoneBook by value, and the model and column search read that
 * book's contacts.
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
class BoothData;
struct WindowContext;

// The phone book: the booth's contacts edited in place in a grid, shown by group or found by a
// search on one column. The book is opened on first showing, beside the active year.
class PhoneBookWindow : public QDialog
{
    Q_OBJECT
public:
    explicit PhoneBookWindow(const WindowContext &context, QWidget *parent = nullptr);
    ~PhoneBookWindow() override;

    // The book is a member by value, so this reference is valid as long as the window exists.
    PhoneBook &book() { return m_book; }
    ColumnSearch *columnSearch() const { return m_columnSearch; }
    // Null when no radio has exactly that caption.
    QRadioButton *groupButton(const QString &caption) const;

    QTableView *m_grid = nullptr;
    QGroupBox *m_groupFilter = nullptr;
    QWidget *m_searchPanel = nullptr;
    QComboBox *m_searchCombo = nullptr;
    QLineEdit *m_searchBox = nullptr;
    QPushButton *m_newButton = nullptr;
    QPushButton *m_editButton = nullptr;
    QPushButton *m_saveButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QPushButton *m_refreshButton = nullptr;
    QPushButton *m_deleteButton = nullptr;
    QPushButton *m_firstButton = nullptr;
    QPushButton *m_priorButton = nullptr;
    QPushButton *m_nextButton = nullptr;
    QPushButton *m_lastButton = nullptr;
    QPushButton *m_filterButton = nullptr;
    QPushButton *m_closeButton = nullptr;

public slots:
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
    // A true result guarantees book().contacts() is not null.
    bool finishEditing(bool keep);

    void showGroup();
    void runSearch();
    void newContact();
    void editContact();
    void saveContact();
    void cancelEdit();
    void refresh();
    void deleteContact();
    // Takes one of RowSet's first, prior, next or last moves.
    void moveTo(bool (RowSet::*move)());
    void searchFamily();
    void toggleSearchPanel();
    void moveColumn(int step);

    // Null leaves the book unopened.
    BoothData *m_booth = nullptr;
    Prompter &m_prompter;
    // Declared after m_booth and destroyed before the QDialog base deletes child objects; the
    // destructor depends on that order.
    PhoneBook m_book;
    RowSetModel *m_model = nullptr;
    ColumnSearch *m_columnSearch = nullptr;
    // In the order the radios are laid out.
    QList<QRadioButton *> m_groupButtons;
};
