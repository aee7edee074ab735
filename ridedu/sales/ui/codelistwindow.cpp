/*
 * A dialog that lists and edits one of three code lists held by BoothData: cold stores, gardens or
 * packagings. The list is shown in a table over that list's RowSet. CodeNamesModel shows the rows
 * and, for gardens, fills read-only name columns from person codes through m_names; m_names is
 * reloaded wherever persons may have changed. Cells are edited through GridCellDelegate, and Enter
 * commits the open cell and walks the editable columns. Tool bar and context menu actions append,
 * edit, post, cancel and requery rows, and ColumnSearch sorts by a column and locates by prefix.
 * In picker mode, set up by pick, Enter on a browsed row closes the dialog and returns that row's
 * code.
 */
#include "codelistwindow.h"

#include "boothdata.h"
#include "codenamesmodel.h"
#include "columnsearch.h"
#include "gridcelldelegate.h"
#include "gridrowsync.h"
#include "personsearch.h"
#include "personswindow.h"
#include "prompter.h"
#include "rowmovekeys.h"
#include "rowset.h"
#include "windowkeys.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace
{
const QString kCode = QStringLiteral("Code");
const QString kName = QStringLiteral("Name");
} // namespace

CodeListWindow::CodeListWindow(const WindowContext &context, CodeLists::List list, QWidget *parent)
    : QDialog(parent), m_context(context), m_list(list), m_names(context.booth->db())
{
    setLayoutDirection(Qt::RightToLeft);
    BoothData *b = context.booth;
    using K = RowSetModel::Kind;
    // Code leads every list; each entry gives field, heading, kind and whether the column can be
    // edited.
    QList<RowSetModel::Column> columns = {{kCode, QStringLiteral("كــد"), K::Number, true}};
    switch (list) {
    case CodeLists::List::ColdStores:
        m_rows = b->coldStores;
        setObjectName(QStringLiteral("ColdStoresWindow"));
        setWindowTitle(QStringLiteral("نـمـايـش سـردخـانـه هـا"));
        columns.append({kName, QStringLiteral("نــام سـردخـانـه"), K::Text, true});
        break;
    case CodeLists::List::Gardens:
        m_rows = b->gardens;
        setObjectName(QStringLiteral("GardensWindow"));
        setWindowTitle(QStringLiteral("نـمـايـش بـاغـات"));
        // Gardens add two person codes, each followed by a read-only column with that person's
        // name.
        columns.append({{kName, QStringLiteral("نــام بـاغ"), K::Text, true},
                        {"NoPerson", QStringLiteral("كد مخارج"), K::Number, true},
                        {"ExpenseName", QStringLiteral("نام مخارج"), K::Text, false},
                        {"CodeSaheb", QStringLiteral("كد صاحب بار"), K::Number, true},
                        {"OwnerName", QStringLiteral("نام صاحب بار"), K::Text, false}});
        break;
    case CodeLists::List::Packagings:
        m_rows = b->packagings;
        setObjectName(QStringLiteral("PackagingsWindow"));
        setWindowTitle(QStringLiteral("نـمـايـش انـواع بـسـتـه بـنـدي"));
        columns.append({kName, QStringLiteral("نــام بسته بندي"), K::Text, true});
        break;
    }
    // Person names are loaded before the model is built, so the name columns have text when first
    // shown.
    m_names.reload(ColdStorageNames::List::Persons);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setProperty("ownEnter", true);
    m_model = new CodeNamesModel(m_rows, &m_names, this);
    m_model->setColumns(columns);
    // Each entry ties a name column to the code column whose person it shows.
    m_model->setNameColumns({{QStringLiteral("ExpenseName"), QStringLiteral("NoPerson"),
                              ColdStorageNames::List::Persons},
                             {QStringLiteral("OwnerName"), QStringLiteral("CodeSaheb"),
                              ColdStorageNames::List::Persons}});
    m_grid->setModel(m_model);
    m_delegate = new GridCellDelegate(m_grid);
    m_delegate->setPrompter(context.prompter);
    m_delegate->setMaxLength(kName, 50);
    // Codes are whole numbers of at most 9 digits.
    NumberValidator::Rule whole;
    whole.decimals = 0;
    whole.amount = false;
    whole.wholeDigits = 9;
    for (const char *f : {"Code", "NoPerson", "CodeSaheb"})
        m_delegate->setNumeric(QString::fromLatin1(f), whole);
    m_grid->setItemDelegate(m_delegate);
    m_grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::DoubleClicked);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setColumnWidth(m_model->columnOf(kName), 200);
    // Return and Enter on the grid come through eventFilter, and the delegate signals Enter from
    // its editors; both lead to enterPressed.
    m_grid->installEventFilter(this);
    m_grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    new GridRowSync(m_grid, m_rows);
    connect(m_delegate, &GridCellDelegate::enterPressed, this, [this] { enterPressed(); });
    // A person code typed in the gardens list shows its person's name once stored in the row.
    connect(m_rows, &RowSet::rowChanged, m_model, &CodeNamesModel::namesChanged);

    m_toolBar = new QToolBar(this);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    buildActions();
    buildSearch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_grid, 1);
    // Gardens get a wider window for their extra columns.
    resize(list == CodeLists::List::Gardens ? 760 : 420, 420);
}

QVariant CodeListWindow::pick(const WindowContext &context, CodeLists::List list, QWidget *parent)
{
    CodeListWindow window(context, list, parent);
    window.setPicker(true);
    // A null QVariant means nothing was picked: the dialog closed another way or the list had no
    // current row.
    if (window.exec() != Picked || window.rows()->currentIndex() < 0)
        return QVariant();
    return window.rows()->value(kCode);
}

void CodeListWindow::buildActions()
{
    using T = CodeListWindow;
    using Q = QKeySequence;
    // Escape is tied to reject, so closing by key goes through the same settling of a typed row.
    addToolKeys<T>(
        this, m_toolBar,
        {{"ActNew", QStringLiteral("جديد"), {Q(Qt::Key_Insert)}, &T::actNew, true},
         {"ActEdit", QStringLiteral("ويرايش"), {Q(Qt::CTRL | Qt::Key_E)}, &T::actEdit, true},
         {"ActSave", QStringLiteral("ثبت"), {Q(Qt::Key_F2)}, &T::actSave, true},
         {"ActCancel", QStringLiteral("انصراف"), {Q(Qt::CTRL | Qt::Key_K)}, &T::actCancel, true},
         {"ActRefresh", QStringLiteral("بازسازي"), {Q(Qt::CTRL | Qt::Key_R)}, &T::actRefresh, true},
         {"ActExit", QStringLiteral("خروج"), {Q(Qt::Key_Escape)}, &T::reject, true},
         {"ActSearch", QStringLiteral("جستجو"), {Q(Qt::Key_F3)}, &T::actSearch, true},
         {"ActDelete", QString(), {Q(Qt::CTRL | Qt::Key_Delete)}, &T::actDelete, false}});
    // The context menu repeats the tool bar, the delete command left out as there.
    m_grid->addActions(m_toolBar->actions());
    addRowMoveKeys(this, m_grid, m_rows);
}

void CodeListWindow::buildSearch()
{
    m_search = new ColumnSearch(m_grid);
    // Opening a search on a column sorts the rows by that column and requeries them. The search is
    // closed instead while a row is being edited or when the column is a looked-up name.
    connect(m_search, &ColumnSearch::opened, this, [this](int column) {
        const QString field = m_model->columns().value(column).field;
        if (m_rows->isEditing() || m_model->isNameField(field))
            return m_search->close();
        m_rows->setOrderBy(field);
        m_rows->requery();
    });
    connect(m_search, &ColumnSearch::searched, this, [this](int column, const QString &text) {
        const QString field = m_model->columns().value(column).field;
        // Empty text leaves the current row where it is.
        if (!text.isEmpty())
            m_rows->locate(field, text, RowSet::Prefix | RowSet::CaseInsensitive);
    });
    connect(m_search, &ColumnSearch::closed, this, [this] {
        // Focus goes back to the grid only while the dialog is shown, as reject also closes the
        // search on its way out.
        if (isVisible())
            m_grid->setFocus(Qt::OtherFocusReason);
    });
    // Header clicks are turned off while a row is being edited.
    connect(m_rows, &RowSet::stateChanged, m_search,
            [this] { m_search->setHeaderClicksEnabled(!m_rows->isEditing()); });
}

void CodeListWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_grid->setFocus();
    // With no current cell, the grid goes to column 0 of the row set's current row, or of the
    // first row when that index is −1.
    if (!m_grid->currentIndex().isValid() && m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(qMax(0, m_rows->currentIndex()), 0));
}

bool CodeListWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            enterPressed();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CodeListWindow::enterPressed()
{
    commitCell();
    if (!m_rows->isEditing()) {
        // When nothing is being edited, Enter closes the dialog: as a pick in picker mode with a
        // current row, otherwise through reject.
        if (m_picker && m_rows->currentIndex() >= 0)
            return done(Picked);
        return reject();
    }
    const QModelIndex at = m_grid->currentIndex();
    // For gardens the columns are Code 0, Name 1, NoPerson 2, ExpenseName 3, CodeSaheb 4 and
    // OwnerName 5. From NoPerson the cursor skips 3 and lands on 4; from CodeSaheb it skips 5,
    // runs past the end and wraps to Code.
    int column = at.isValid() ? at.column() + 1 : 0;
    // Name columns beside codes are read only: the cursor passes over them.
    while (column < m_model->columnCount() && !m_model->columns().at(column).editable)
        ++column;
    if (column >= m_model->columnCount())
        column = 0;
    m_grid->setCurrentIndex(m_model->index(qMax(0, m_rows->currentIndex()), column));
    m_grid->setFocus(Qt::OtherFocusReason);
}

void CodeListWindow::commitCell()
{
    GridCellDelegate::commitOpenEditor(m_grid);
}

void CodeListWindow::actNew()
{
    commitCell();
    // A row still being edited is posted first; if that post fails, no new row is started and the
    // edit stays.
    if (m_rows->isEditing() && !m_rows->post())
        return;
    m_search->close();
    if (m_rows->append()) {
        // The cursor goes to the new row's code column.
        m_grid->setCurrentIndex(m_model->index(m_rows->currentIndex(), 0));
        m_grid->setFocus(Qt::OtherFocusReason);
    }
}

void CodeListWindow::actEdit()
{
    commitCell();
    m_rows->edit();
}

void CodeListWindow::actSave()
{
    commitCell();
    // Save with nothing being edited does nothing.
    if (m_rows->isEditing())
        m_rows->post();
}

void CodeListWindow::actCancel()
{
    commitCell();
    m_rows->cancel();
}

void CodeListWindow::actRefresh()
{
    commitCell();
    // Refresh does nothing while a row is edited; otherwise names are reloaded before the rows, so
    // the name columns match.
    if (m_rows->isEditing())
        return;
    m_names.reload(ColdStorageNames::List::Persons);
    m_rows->requery();
}

void CodeListWindow::actSearch()
{
    commitCell();
    const QString field = m_model->columns().value(m_grid->currentIndex().column()).field;
    // In a person code of a garden F3 picks the person; elsewhere it searches by name.
    if (m_list == CodeLists::List::Gardens &&
        (field == QLatin1String("NoPerson") || field == QLatin1String("CodeSaheb")))
        return pickPerson(field);
    // Any other search runs on the name column, whatever column the cursor is in, and never while
    // editing.
    if (m_rows->isEditing())
        return;
    m_search->open(m_model->columnOf(kName));
}

void CodeListWindow::pickPerson(const QString &codeField)
{
    // The row must exist and be in edit, an edit being started when needed, before a person code
    // can be set into it.
    if (m_rows->currentIndex() < 0 || (!m_rows->isEditing() && !m_rows->edit()))
        return;
    PersonsWindow persons(m_context, this);
    persons.setMode(PersonsWindow::PickerMode);
    // The owner code offers only owners; the expense code offers all persons.
    persons.selectListFilter(codeField == QLatin1String("CodeSaheb")
                                 ? PersonSearch::ListFilter::Owners
                                 : PersonSearch::ListFilter::All);
    persons.openNameSearch();
    const bool picked = persons.exec() == PersonsWindow::Picked;
    // The persons window's filter and mode are put back once it closes, whether or not a person
    // was picked.
    persons.selectListFilter(PersonSearch::ListFilter::All);
    persons.setMode(PersonsWindow::NormalMode);
    // Names are reloaded, as persons may have been added or changed inside the picker.
    m_names.reload(ColdStorageNames::List::Persons);
    if (picked)
        m_rows->setValue(codeField, m_context.booth->persons->value(QStringLiteral("NoPerson")));
    m_grid->setCurrentIndex(m_model->index(m_rows->currentIndex(), m_model->columnOf(codeField)));
    // Focus comes back to this dialog, and the cursor to the code column just filled.
    activateWindow();
    m_grid->setFocus(Qt::OtherFocusReason);
}

void CodeListWindow::actDelete()
{
    commitCell();
    CodeLists::deleteCurrent(*m_rows, m_list, *m_context.prompter);
}

void CodeListWindow::reject()
{
    commitCell();
    m_search->close();
    // A typed row is settled first, with posting offered; when that returns false the dialog stays
    // open.
    if (!settleTypedRow(*m_rows, *m_context.prompter, [this] { return m_rows->post(); }))
        return;
    done(Closed);
}
