/*
 * An editable list of produce kinds that also picks a kind. The grid shows the booth's shared
 * produceKinds RowSet through a RowSetModel, and a GridRowSync is built over the same grid and
 * rows. ColumnSearch drives ordering, filtering and locating through searchOpened and searched.
 * Each keyboard action commits or drops the open cell editor with endCellEdit before it calls
 * RowSet. showEvent opens the rows, turns on duplicate prompts and opens the search on the name
 * column. done then settles any row being typed, turns the prompts off and leaves the shared set
 * unfiltered and ordered by name.
 */
#include "producekindswindow.h"

#include "boothdata.h"
#include "columnfit.h"
#include "columnsearch.h"
#include "gridrowsync.h"
#include "producekindrules.h"
#include "prompter.h"
#include "rowset.h"
#include "rowsetmodel.h"
#include "searchtext.h"
#include "sqlquote.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace
{
// These are row set field names: kCode is located by typed digits, and kName is used for ordering,
// filtering and the cell edited by new and edit.
const QString kName = QStringLiteral("Name");
const QString kCode = QStringLiteral("CodeKala");

// The keypad flag is masked off so keypad Enter counts the same as Return, while Shift, Ctrl or
// Alt with Enter does not count.
bool isEnter(const QKeyEvent *key)
{
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Enter in a cell editor keeps the row in edit and moves to the next column of the same row,
// instead of the grid's own move to the next row, which would store the kind half typed.
class CellDelegate : public QStyledItemDelegate
{
public:
    CellDelegate(QObject *parent, std::function<void()> onEnter)
        : QStyledItemDelegate(parent), m_onEnter(std::move(onEnter))
    {
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        auto *editor = qobject_cast<QWidget *>(object);
        // Esc closes the window even from a cell, as everywhere else in it.
        if (event->type() == QEvent::ShortcutOverride &&
            static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
            return false;
        // commitData must come before closeEditor, or the editor is destroyed with its text
        // unsaved. NoHint keeps the view from moving on by itself, m_onEnter chooses the next
        // cell, and returning true keeps the key from the view.
        if (editor && event->type() == QEvent::KeyPress &&
            isEnter(static_cast<QKeyEvent *>(event))) {
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            m_onEnter();
            return true;
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    std::function<void()> m_onEnter;
};

// Ends the cell being typed, keeping its text or throwing it away.
void endCellEdit(QTableView *view, bool keep)
{
    // Only an editor open on the current cell is found, and with none the call does nothing.
    QWidget *editor = view->indexWidget(view->currentIndex());
    if (!editor)
        return;
    QAbstractItemDelegate *delegate = view->itemDelegate();
    // Without commitData the editor closes and its text is dropped.
    if (keep)
        emit delegate->commitData(editor);
    emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
}
} // namespace

// m_rows is the booth's own produceKinds pointer, so rows, filter and order changed here are the
// same ones other users of that set see. The rules are installed on that same set with the
// context's prompter.
ProduceKindsWindow::ProduceKindsWindow(const WindowContext &context, QWidget *parent)
    : QDialog(parent), m_context(context), m_rows(context.booth->produceKinds),
      m_rules(ProduceKindRules::install(context.booth->produceKinds, *context.prompter))
{
    buildUi();
    buildActions();
}

void ProduceKindsWindow::buildUi()
{
    setObjectName(QStringLiteral("ProduceKindsWindow"));
    setWindowTitle(QStringLiteral("نـمـايـش مـيـوه هـا"));
    setLayoutDirection(Qt::RightToLeft);
    resize(420, 520);

    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("toolBar"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);

    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setProperty("ownEnter", true);
    m_model = new RowSetModel(m_rows, this);
    // nameColumn finds kName by its field, not by position, so reordering this list keeps Enter,
    // new and edit on the name cell.
    m_model->setColumns({{kCode, QStringLiteral("كد جنس"), RowSetModel::Kind::Number, false},
                         {kName, QStringLiteral("نوع جنس"), RowSetModel::Kind::Text, true}});
    m_grid->setModel(m_model);
    ColumnFit::install(m_grid);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Any key starts editing the current cell. Enter on the grid is caught first by the window's
    // event filter.
    m_grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                            QAbstractItemView::EditKeyPressed);
    // Enter inside an editor moves to the next column of the same row instead of the next row.
    m_grid->setItemDelegate(new CellDelegate(m_grid, [this] { moveToNextColumn(); }));
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setColumnWidth(0, 90);
    // The window filters the grid's keys so that Enter outside an editor reaches enterPressed.
    m_grid->installEventFilter(this);
    new GridRowSync(m_grid, m_rows);

    m_search = new ColumnSearch(m_grid);
    m_search->box()->setMaxLength(50);
    connect(m_search, &ColumnSearch::opened, this, &ProduceKindsWindow::searchOpened);
    connect(m_search, &ColumnSearch::searched, this, &ProduceKindsWindow::searched);
    // Focus returns to the grid only while the window is shown, because done closes the search
    // while the window is closing.
    connect(m_search, &ColumnSearch::closed, this, [this] {
        if (isVisible())
            m_grid->setFocus(Qt::OtherFocusReason);
    });
    // A title click while a row is being typed would re-read the list under it.
    connect(m_rows, &RowSet::stateChanged, this,
            [this] { m_search->setHeaderClicksEnabled(!m_rows->isEditing()); });

    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("statusBar"));
    m_statusBar->setSizeGripEnabled(false);
    for (const QString &panel : {QStringLiteral("جديد (Ins)"), QStringLiteral("ثبت (F2)"),
                                 QStringLiteral("جستجو (F3)"), QStringLiteral("خروج (Esc)")})
        m_statusBar->addWidget(new QLabel(panel, m_statusBar), 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_statusBar);
}

void ProduceKindsWindow::buildActions()
{
    // Each entry gives an action's object name, its tool bar text, its shortcut and the member it
    // runs.
    struct Key {
        const char *name;
        QString toolText; // empty: not on the tool bar
        QKeySequence key;
        void (ProduceKindsWindow::*run)();
    };
    // ActExit runs reject, which calls done(Closed), so Esc also saves or drops a row that is
    // being typed.
    const Key keys[] = {
        {"ActNew", QStringLiteral("جديد"), QKeySequence(Qt::Key_Insert),
         &ProduceKindsWindow::ActNew},
        {"ActSave", QStringLiteral("ثبت"), QKeySequence(Qt::Key_F2), &ProduceKindsWindow::ActSave},
        {"ActCancel", QStringLiteral("انصراف"), QKeySequence(Qt::CTRL | Qt::Key_Q),
         &ProduceKindsWindow::ActCancel},
        {"ActRefresh", QStringLiteral("بازخواني"), QKeySequence(Qt::CTRL | Qt::Key_R),
         &ProduceKindsWindow::ActRefresh},
        {"ActExit", QStringLiteral("خروج"), QKeySequence(Qt::Key_Escape),
         &ProduceKindsWindow::reject},
        {"ActSearch", QStringLiteral("(F3)جستجو"), QKeySequence(Qt::Key_F3),
         &ProduceKindsWindow::ActSearch},
        {"ActEdit", QString(), QKeySequence(Qt::CTRL | Qt::Key_E), &ProduceKindsWindow::ActEdit},
        {"ActFirst", QString(), QKeySequence(Qt::CTRL | Qt::Key_Home),
         &ProduceKindsWindow::ActFirst},
        {"ActLast", QString(), QKeySequence(Qt::CTRL | Qt::Key_End), &ProduceKindsWindow::ActLast},
        {"ActPrior", QString(), QKeySequence(Qt::Key_PageUp), &ProduceKindsWindow::ActPrior},
        {"ActNext", QString(), QKeySequence(Qt::Key_PageDown), &ProduceKindsWindow::ActNext},
    };
    for (const Key &k : keys) {
        auto *action = new QAction(k.toolText, this);
        action->setObjectName(QString::fromLatin1(k.name));
        action->setShortcut(k.key);
        // A window shortcut fires whichever child has focus. That is why CellDelegate lets the Esc
        // override pass.
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, k.run);
        addAction(action);
        if (!k.toolText.isEmpty())
            m_toolBar->addAction(action);
    }
}

int ProduceKindsWindow::nameColumn() const
{
    return m_model->columnOf(kName);
}

void ProduceKindsWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Each showing starts as Closed, so only done(Picked) reports a pick.
    setResult(Closed);
    m_rules->setAskDuplicates(true);
    // The rows are opened only once, and later showings keep the current row.
    if (!m_rows->isOpen())
        m_rows->open();
    m_search->open(nameColumn());
}

void ProduceKindsWindow::searchOpened(int column)
{
    // value() gives a default column with an empty field for an out-of-range index, and this guard
    // returns on it.
    const QString field = m_model->columns().value(column).field;
    if (field.isEmpty())
        return;
    m_rows->setOrderBy(field);
    m_rows->requery();
}

void ProduceKindsWindow::searched(int column, const QString &text, QChar lastTyped)
{
    // Nothing is searched while a row is in edit, so filtering and requerying never run during
    // typing.
    if (m_rows->isEditing())
        return;
    // A digit typed last means a code is being entered. The typed digits, for example "12" giving
    // 12, locate that code without filtering the list.
    if (!lastTyped.isNull() && lastTyped.isDigit()) {
        m_rows->locate(kCode, m_search->typedDigits().toLongLong());
        return;
    }
    m_rows->setOrderBy(kName);
    // An empty box removes the filter and shows the whole list by name.
    if (text.isEmpty()) {
        m_rows->setFilter(QString());
        m_rows->requery();
        return;
    }
    // Otherwise only names containing the text are kept, with the field and the text folded alike
    // by SearchText. Then the first row whose column starts with the typed text becomes current.
    m_rows->setFilter(SearchText::sqlFold(kName) + QStringLiteral(" like ") +
                      SqlQuote::containsPattern(SearchText::fold(text)) +
                      SqlQuote::likeEscape());
    m_rows->requery();
    const QString field = m_model->columns().value(column).field;
    if (!field.isEmpty())
        m_rows->locate(field, text, RowSet::Prefix);
}

void ProduceKindsWindow::reopenFull()
{
    m_rows->setFilter(QString());
    m_rows->setOrderBy(kName);
    m_rows->requery();
}

bool ProduceKindsWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Only Enter on the grid itself is caught here. An open cell editor is a separate widget, so
    // its Enter goes to CellDelegate.
    if (watched == m_grid && event->type() == QEvent::KeyPress &&
        isEnter(static_cast<QKeyEvent *>(event))) {
        enterPressed();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void ProduceKindsWindow::enterPressed()
{
    // While a row is in edit, Enter steps through the columns instead of picking.
    if (m_rows->isEditing()) {
        moveToNextColumn();
        return;
    }
    // With no current row, for example in an empty list, Enter does nothing.
    if (m_rows->currentIndex() >= 0)
        done(Picked);
}

void ProduceKindsWindow::moveToNextColumn()
{
    const int row = m_rows->currentIndex();
    if (row < 0 || m_model->columnCount() == 0)
        return;
    const QModelIndex at = m_grid->currentIndex();
    // The column wraps around: with two columns, column 1 goes to 0. With no valid current cell it
    // starts at 0.
    const int column = at.isValid() ? (at.column() + 1) % m_model->columnCount() : 0;
    m_grid->setCurrentIndex(m_model->index(row, column));
    m_grid->setFocus(Qt::OtherFocusReason);
}

void ProduceKindsWindow::ActNew()
{
    // The search is closed and the full list restored before the append, so the new row goes into
    // the unfiltered list. If a row is still in edit, or append fails, no new row is started.
    endCellEdit(m_grid, true);
    m_search->close();
    reopenFull();
    if (m_rows->isEditing() || !m_rows->append())
        return;
    const QModelIndex cell = m_model->index(m_rows->currentIndex(), nameColumn());
    m_grid->setFocus(Qt::OtherFocusReason);
    m_grid->setCurrentIndex(cell);
    m_grid->edit(cell);
}

void ProduceKindsWindow::ActSave()
{
    endCellEdit(m_grid, true);
    m_rows->post();
}

void ProduceKindsWindow::ActCancel()
{
    // The cell text is thrown away rather than committed, so the cancel sees no half-typed change.
    endCellEdit(m_grid, false);
    m_rows->cancel();
}

void ProduceKindsWindow::ActRefresh()
{
    endCellEdit(m_grid, true);
    m_rows->requery();
}

void ProduceKindsWindow::ActEdit()
{
    // The name cell editor opens only for an existing row whose edit call succeeds.
    if (m_rows->currentIndex() < 0 || !m_rows->edit())
        return;
    const QModelIndex cell = m_model->index(m_rows->currentIndex(), nameColumn());
    m_grid->setFocus(Qt::OtherFocusReason);
    m_grid->setCurrentIndex(cell);
    m_grid->edit(cell);
}

void ProduceKindsWindow::ActSearch()
{
    endCellEdit(m_grid, true);
    // A row in edit must be saved first, and if the save fails the search stays closed.
    if (m_rows->isEditing() && !m_rows->post())
        return;
    m_search->open(nameColumn());
}

void ProduceKindsWindow::ActFirst()
{
    // Each move commits the open cell first, so its text reaches the row before the current row
    // changes.
    endCellEdit(m_grid, true);
    m_rows->first();
}

void ProduceKindsWindow::ActLast()
{
    endCellEdit(m_grid, true);
    m_rows->last();
}

void ProduceKindsWindow::ActPrior()
{
    endCellEdit(m_grid, true);
    m_rows->prior();
}

void ProduceKindsWindow::ActNext()
{
    endCellEdit(m_grid, true);
    m_rows->next();
}

// Every closing passes through here, reject included, so the row, search, rules and filter are put
// right once for each closing.
void ProduceKindsWindow::done(int result)
{
    endCellEdit(m_grid, true);
    if (m_rows->isEditing()) {
        // A named kind is kept, an unnamed one dropped; a refused save keeps the window open.
        if (m_rows->text(kName).trimmed().isEmpty())
            m_rows->cancel();
        else if (!m_rows->post() && m_rows->isEditing())
            return;
    }
    // Duplicate prompts stop, and the shared set is left with no filter and ordered by name for
    // its other users.
    m_search->close();
    m_rules->setAskDuplicates(false);
    reopenFull();
    QDialog::done(result);
}
