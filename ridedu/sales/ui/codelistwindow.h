#pragma once

#include "coldstorage.h"
#include "coldstoragenames.h"
#include "windowcontext.h"

#include <QDialog>
#include <QVariant>

class CodeNamesModel;
class ColumnSearch;
class GridCellDelegate;
class QTableView;
class QToolBar;
class RowSet;

// "نـمـايـش سـردخـانـه هـا", "نـمـايـش بـاغـات", "نـمـايـش انـواع بـسـتـه بـنـدي": one editable
// list of codes and names; the gardens also name their expense person and load owner. Enter
// closes the list unless a row is being typed; as a picker, Enter picks the current row.
class CodeListWindow : public QDialog
{
    Q_OBJECT
public:
    enum Result { Picked = 12, Closed = 14 };

    CodeListWindow(const WindowContext &context, CodeLists::List list, QWidget *parent = nullptr);
    // Opens the list as a picker; the chosen code, or null.
    static QVariant pick(const WindowContext &context, CodeLists::List list, QWidget *parent);

    void setPicker(bool on) { m_picker = on; }
    RowSet *rows() const { return m_rows; }
    CodeNamesModel *model() const { return m_model; }
    ColumnSearch *search() const { return m_search; }
    QTableView *m_grid = nullptr;
    QToolBar *m_toolBar = nullptr;

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildActions();
    void buildSearch();
    void enterPressed();
    void commitCell();
    void actNew();
    void actEdit();
    void actSave();
    void actCancel();
    void actRefresh();
    void actSearch();
    void actDelete();
    void pickPerson(const QString &codeField);

    WindowContext m_context;
    CodeLists::List m_list;
    RowSet *m_rows;
    ColdStorageNames m_names;
    CodeNamesModel *m_model = nullptr;
    GridCellDelegate *m_delegate = nullptr;
    ColumnSearch *m_search = nullptr;
    bool m_picker = false;
};
