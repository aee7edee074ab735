#pragma once

#include "personsearch.h"
#include "windowcontext.h"

#include <QDialog>
#include <QList>

class ColumnSearch;
class PersonEditPanel;
class PersonRules;
class Prompter;
class QButtonGroup;
class QGroupBox;
class QRadioButton;
class QStatusBar;
class QTableView;
class QToolButton;
class RowSet;
class RowSetModel;

// The persons register "مشخصات افراد": lists, searches, creates, edits and deletes the persons
// of the shared persons row set, whose rules (PersonRules) do the saving. Other windows use it
// as a picker: they may choose a list filter, set the picker mode, open the name search and
// run it; exec() then returns Picked with the shared row set on the chosen person.
class PersonsWindow : public QDialog
{
    Q_OBJECT
public:
    static constexpr int NormalMode = 114;
    static constexpr int PickerMode = 12;
    static constexpr int Picked = 12;
    static constexpr int NotPicked = 14;

    explicit PersonsWindow(const WindowContext &context, QWidget *parent = nullptr);

    // 114 from the main menu, 12 as a picker; callers set another value after use.
    void setMode(int mode);
    int mode() const { return m_mode; }
    bool isPicker() const { return m_mode == PickerMode; }
    // Picked (12) or NotPicked (14), set when the window closes; exec() returns it too.
    int pickResult() const { return m_result; }

    void selectListFilter(PersonSearch::ListFilter filter);
    PersonSearch::ListFilter listFilter() const;
    // F3: the search box over the name column; before the window shows, it opens with it.
    void openNameSearch();
    ColumnSearch *search() const { return m_search; }

    QTableView *m_grid = nullptr;
    PersonEditPanel *m_editPanel = nullptr; // the boxes, the group list and the kind
    QGroupBox *m_listFilter = nullptr;      // list filter
    QRadioButton *m_buyersOption = nullptr; // buyers only
    QRadioButton *m_ownersOption = nullptr; // load owners only
    QRadioButton *m_allOption = nullptr;    // all (F8)
    QRadioButton *m_othersOption = nullptr; // other persons
    QStatusBar *m_statusBar = nullptr;

public slots:
    void reject() override; // Esc and the close box: close without picking

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void buildGrid();
    QWidget *buildListFilter();
    void buildKeys();
    void wireRows();
    PersonRules *rules();

    // Keys
    void insertPerson();
    void editPerson();
    bool savePerson();
    void actSave() { savePerson(); }
    void cancelPerson();
    void refreshList();
    void deletePerson();
    void firstPerson();
    void lastPerson();
    void showAll();
    void calculator();
    void showBalance();
    // Ctrl+P: the printed list of persons.
    void printList();
    void cycleGroup();
    void gridEnter();

    void syncGrid();
    void updateState();
    void focusField(const QString &field);

    // List and search
    void applyFilters(bool sortByName);
    void searchOpened(int column);
    void searchTyped(int column, const QString &text, QChar last);
    void searchClosed();
    bool searchAllowed() const;

    void pick();
    void tryClose(int result);

    WindowContext m_context;
    RowSet &m_persons;
    Prompter &m_prompter;
    PersonRules *m_rules = nullptr;
    RowSetModel *m_model = nullptr;
    ColumnSearch *m_search = nullptr;
    QButtonGroup *m_listFilters = nullptr;
    QList<QToolButton *> m_toolButtons;

    int m_mode = NormalMode;
    int m_result = NotPicked;
    QString m_searchCondition;
    QString m_searchText;
    QString m_digits;
    bool m_searchOnShow = false;
    bool m_searchFromInsert = false;
    bool m_typedInNew = false;
    bool m_syncing = false; // the grid is being moved to the row set's row
    bool m_closing = false;
};
