#pragma once

#include "chequecollection.h"
#include "windowcontext.h"

#include <QDialog>
#include <QHash>

class ColumnSearch;
class DateEdit;
class QCheckBox;
class QLabel;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTableView;
class RowSet;
class RowSetModel;

// "پنجره وصول چك ها": the booth's own cheques and the received cheques due by a date, each of
// which the clerk marks collected or takes the mark back. Marks stay in memory, drawn as they
// will be stored, and are written together only when the clerk confirms on closing, so no other
// desk waits on this one while the window is open.
class ChequeCollectionWindow : public QDialog
{
    Q_OBJECT
public:
    using List = ChequeCollection::List;

    explicit ChequeCollectionWindow(const WindowContext &context, QWidget *parent = nullptr);

    // Reads both lists due by the working date and clears the marks, before showing.
    void prepare();
    // Prepares and shows the window modally.
    void openFromMenu();

    QTableView *grid(List list) const { return m_tabs[index(list)].grid; }
    RowSet *rows(List list) const { return m_tabs[index(list)].rows; }
    QLabel *totalLabel(List list) const { return m_tabs[index(list)].total; }
    ColumnSearch *search(List list) const { return m_tabs[index(list)].search; }
    const ChequeCollection::Marks &marks() const { return m_marks; }

    QTabWidget *m_tabWidget = nullptr;
    DateEdit *m_dueBox = nullptr;
    QLabel *m_dayLabel = nullptr;
    QCheckBox *m_byWorkingDate = nullptr;
    QCheckBox *m_byChequeDate = nullptr;
    QPushButton *m_markButton = nullptr;
    QPushButton *m_markAllButton = nullptr;
    QStatusBar *m_statusBar = nullptr;

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Tab {
        List list = List::Issued;
        RowSet *rows = nullptr;
        RowSetModel *model = nullptr;
        QTableView *grid = nullptr;
        ColumnSearch *search = nullptr;
        QLabel *total = nullptr;
    };
    static int index(List list) { return list == List::Issued ? 0 : 1; }
    Tab &shown();

    QWidget *buildTab(Tab &tab, const QString &totalCaption);
    void readLists();
    // Marks or unmarks one row; false when the clerk gave no date.
    bool toggleRow(Tab &tab, int row);
    void boxTicked(QCheckBox *box);
    void dueDateLeft();
    bool writeMarks();
    void ActMark();
    void ActMarkAll();
    void ActSearch();
    void ActCalculator();
    void ActFirst();
    void ActLast();
    void ActPageUp();
    void ActPageDown();
    void ActRefresh();

    WindowContext m_context;
    Tab m_tabs[2];
    ChequeCollection::Marks m_marks;
    QHash<qint64, QString> m_numbers; // cheque numbers of the marked rows, to name them back
    bool m_changed = false;
};
