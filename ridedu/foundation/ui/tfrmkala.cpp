/*
 * Lists the kinds in TDm::ADOTbKala in a grid whose name column is edited in place. KalaRules
 * checks the rows, and duplicate asking is on only while the window is shown. Each toolbar and
 * shortcut action first ends the cell editor with endCellEdit, keeping or dropping the typed text,
 * and then acts on the row set. A search box opens on the name column whenever the window is
 * shown. Typed digits locate a code, while other text filters the names. Enter in a cell moves
 * across the row, and Enter on the grid picks the current row unless a row is being edited. done
 * saves or drops a pending row and restores the full list sorted by name.
 */
#include "tfrmkala.h"

#include "columnsearch.h"
#include "gridrowsync.h"
#include "kalarules.h"
#include "prompter.h"
#include "rowset.h"
#include "rowsetmodel.h"
#include "sqlquote.h"
#include "tdm.h"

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
const QString kName = QStringLiteral("Name");
const QString kCode = QStringLiteral("CodeKala");

// Keypad Enter counts, because the keypad modifier is masked out. Any other modifier makes it a
// different key.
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
    // Grid cell delegate whose Enter handler is described in the comment above the class.
    bool eventFilter(QObject *object, QEvent *event) override
    {
        auto *editor = qobject_cast<QWidget *>(object);
        // Esc closes the window even from a cell, as everywhere else in it.
        if (event->type() == QEvent::ShortcutOverride &&
            static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
            return false;
        if (editor && event->type() == QEvent::KeyPress &&
            isEnter(static_cast<QKeyEvent *>(event))) {
            // The text is committed and the editor is closed with NoHint, so the view does not
            // move by itself. The callback then picks the next column.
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
    QWidget *editor = view->indexWidget(view->currentIndex());
    if (!editor)
        return;
    QAbstractItemDelegate *delegate = view->itemDelegate();
    if (keep)
        emit delegate->commitData(editor);
    emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
}
} // namespace

TFrmKala::TFrmKala(const WindowContext &context, QWidget *parent)
    : QDialog(parent), m_context(context), m_rows(context.dm->ADOTbKala),
      m_rules(KalaRules::install(context.dm->ADOTbKala, *context.prompter))
{
    buildUi();
    buildActions();
}

void TFrmKala::buildUi()
{
    setObjectName(QStringLiteral("FrmKala"));
    setWindowTitle(QStringLiteral("نـمـايـش مـيـوه هـا"));
    setLayoutDirection(Qt::RightToLeft);
    resize(420, 520);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setProperty("ownEnter", true);
    m_model = new RowSetModel(m_rows, this);
    // Only the name column is editable, and the code column is display-only.
    m_model->setColumns({{kCode, QStringLiteral("كد جنس"), RowSetModel::Kind::Number, false},
                         {kName, QStringLiteral("نوع جنس"), RowSetModel::Kind::Text, true}});
    DBGrid1->setModel(m_model);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Any key press, double click or the edit key opens the name cell for editing.
    DBGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                             QAbstractItemView::EditKeyPressed);
    DBGrid1->setItemDelegate(new CellDelegate(DBGrid1, [this] { moveToNextColumn(); }));
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setColumnWidth(0, 90);
    DBGrid1->installEventFilter(this);
    new GridRowSync(DBGrid1, m_rows);

    m_search = new ColumnSearch(DBGrid1);
    m_search->box()->setMaxLength(50);
    connect(m_search, &ColumnSearch::opened, this, &TFrmKala::searchOpened);
    connect(m_search, &ColumnSearch::searched, this, &TFrmKala::searched);
    connect(m_search, &ColumnSearch::closed, this, [this] {
        if (isVisible())
            DBGrid1->setFocus(Qt::OtherFocusReason);
    });
    // A title click while a row is being typed would re-read the list under it.
    connect(m_rows, &RowSet::stateChanged, this,
            [this] { m_search->setHeaderClicksEnabled(!m_rows->isEditing()); });

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    // The four hint labels share the status bar equally.
    for (const QString &panel : {QStringLiteral("جديد (Ins)"), QStringLiteral("ثبت (F2)"),
                                 QStringLiteral("جستجو (F3)"), QStringLiteral("خروج (Esc)")})
        StatusBar1->addWidget(new QLabel(panel, StatusBar1), 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 0);
    layout->addWidget(ToolBar1);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(StatusBar1);
}

void TFrmKala::buildActions()
{
    struct Key {
        const char *name;
        // An empty text keeps the action off the toolbar. Its shortcut still works, because every
        // action is added to the dialog.
        QString toolText; // empty: not on the tool bar
        QKeySequence key;
        void (TFrmKala::*run)();
    };
    const Key keys[] = {
        {"ActNew", QStringLiteral("جديد"), QKeySequence(Qt::Key_Insert), &TFrmKala::ActNew},
        {"ActSave", QStringLiteral("ثبت"), QKeySequence(Qt::Key_F2), &TFrmKala::ActSave},
        {"ActCancel", QStringLiteral("انصراف"), QKeySequence(Qt::CTRL | Qt::Key_Q),
         &TFrmKala::ActCancel},
        {"ActRefresh", QStringLiteral("بازخواني"), QKeySequence(Qt::CTRL | Qt::Key_R),
         &TFrmKala::ActRefresh},
        {"ActExit", QStringLiteral("خروج"), QKeySequence(Qt::Key_Escape), &TFrmKala::reject},
        {"ActSearch", QStringLiteral("(F3)جستجو"), QKeySequence(Qt::Key_F3), &TFrmKala::ActSearch},
        {"ActEdit", QString(), QKeySequence(Qt::CTRL | Qt::Key_E), &TFrmKala::ActEdit},
        {"ActFirst", QString(), QKeySequence(Qt::CTRL | Qt::Key_Home), &TFrmKala::ActFirst},
        {"ActLast", QString(), QKeySequence(Qt::CTRL | Qt::Key_End), &TFrmKala::ActLast},
        {"ActPrior", QString(), QKeySequence(Qt::Key_PageUp), &TFrmKala::ActPrior},
        {"ActNext", QString(), QKeySequence(Qt::Key_PageDown), &TFrmKala::ActNext},
    };
    for (const Key &k : keys) {
        auto *action = new QAction(k.toolText, this);
        action->setObjectName(QString::fromLatin1(k.name));
        action->setShortcut(k.key);
        // Shortcuts work anywhere in the window, including inside a cell editor, apart from the
        // Enter and Esc handling in CellDelegate.
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, k.run);
        addAction(action);
        if (!k.toolText.isEmpty())
            ToolBar1->addAction(action);
    }
}

int TFrmKala::nameColumn() const
{
    return m_model->columnOf(kName);
}

void TFrmKala::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    setResult(Closed);
    // Duplicate asking is on while the window is shown, and done turns it off.
    m_rules->setAskDuplicates(true);
    if (!m_rows->isOpen())
        m_rows->open();
    // The search box opens on the name column at every showing, so typing starts a search at once.
    m_search->open(nameColumn());
}

void TFrmKala::searchOpened(int column)
{
    const QString field = m_model->columns().value(column).field;
    if (field.isEmpty())
        return;
    // Re-sorts on the chosen column. Unlike the account window, this runs even while a row is
    // being edited.
    m_rows->setOrderBy(field);
    m_rows->requery();
}

void TFrmKala::searched(int column, const QString &text, QChar lastTyped)
{
    if (m_rows->isEditing())
        return;
    // A digit as the last key locates by code, using the digits collected by the search box.
    // toLongLong gives 0 if they are not a number. Filter and order stay as they are.
    if (!lastTyped.isNull() && lastTyped.isDigit()) {
        m_rows->locate(kCode, m_search->typedDigits().toLongLong());
        return;
    }
    m_rows->setOrderBy(kName);
    // Emptying the box removes the filter and shows every kind sorted by name.
    if (text.isEmpty()) {
        m_rows->setFilter(QString());
        m_rows->requery();
        return;
    }
    // Non-digit text keeps only names containing it, quoted by SqlQuote with an explicit escape
    // clause. The cursor then moves to the first prefix match in the searched column.
    m_rows->setFilter(kName + QStringLiteral(" like ") + SqlQuote::containsPattern(text) +
                      SqlQuote::likeEscape());
    m_rows->requery();
    const QString field = m_model->columns().value(column).field;
    if (!field.isEmpty())
        m_rows->locate(field, text, RowSet::Prefix);
}

void TFrmKala::reopenFull()
{
    m_rows->setFilter(QString());
    m_rows->setOrderBy(kName);
    m_rows->requery();
}

bool TFrmKala::eventFilter(QObject *watched, QEvent *event)
{
    // Enter on the grid itself is taken here and never reaches the view's own key handling.
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress &&
        isEnter(static_cast<QKeyEvent *>(event))) {
        enterPressed();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmKala::enterPressed()
{
    if (m_rows->isEditing()) {
        moveToNextColumn();
        return;
    }
    // Picking needs a current row, but it does not depend on any window tag.
    if (m_rows->currentIndex() >= 0)
        done(Picked);
}

void TFrmKala::moveToNextColumn()
{
    const int row = m_rows->currentIndex();
    if (row < 0 || m_model->columnCount() == 0)
        return;
    const QModelIndex at = DBGrid1->currentIndex();
    // Wraps around the row. With two columns, Enter in column 1 goes to column 0. With no current
    // cell it starts at column 0.
    const int column = at.isValid() ? (at.column() + 1) % m_model->columnCount() : 0;
    DBGrid1->setCurrentIndex(m_model->index(row, column));
    DBGrid1->setFocus(Qt::OtherFocusReason);
}

void TFrmKala::ActNew()
{
    endCellEdit(DBGrid1, true);
    m_search->close();
    // The search box and filter are cleared first, so the new row is not hidden by a filter or
    // sort on search text.
    reopenFull();
    // A row still in edit after that means no new row is started.
    if (m_rows->isEditing() || !m_rows->append())
        return;
    const QModelIndex cell = m_model->index(m_rows->currentIndex(), nameColumn());
    // The grid takes focus before the cell is made current and opened, so the editor opens inside
    // the grid.
    DBGrid1->setFocus(Qt::OtherFocusReason);
    DBGrid1->setCurrentIndex(cell);
    DBGrid1->edit(cell);
}

void TFrmKala::ActSave()
{
    endCellEdit(DBGrid1, true);
    m_rows->post();
}

void TFrmKala::ActCancel()
{
    // The typed text is thrown away before the row edit is cancelled.
    endCellEdit(DBGrid1, false);
    m_rows->cancel();
}

void TFrmKala::ActRefresh()
{
    endCellEdit(DBGrid1, true);
    m_rows->requery();
}

void TFrmKala::ActEdit()
{
    if (m_rows->currentIndex() < 0 || !m_rows->edit())
        return;
    const QModelIndex cell = m_model->index(m_rows->currentIndex(), nameColumn());
    DBGrid1->setFocus(Qt::OtherFocusReason);
    DBGrid1->setCurrentIndex(cell);
    DBGrid1->edit(cell);
}

void TFrmKala::ActSearch()
{
    endCellEdit(DBGrid1, true);
    // Searching waits until a pending row is saved, and a refused save keeps the user on that row.
    if (m_rows->isEditing() && !m_rows->post())
        return;
    m_search->open(nameColumn());
}

void TFrmKala::ActFirst()
{
    endCellEdit(DBGrid1, true);
    m_rows->first();
}

void TFrmKala::ActLast()
{
    endCellEdit(DBGrid1, true);
    m_rows->last();
}

void TFrmKala::ActPrior()
{
    endCellEdit(DBGrid1, true);
    m_rows->prior();
}

void TFrmKala::ActNext()
{
    endCellEdit(DBGrid1, true);
    m_rows->next();
}

void TFrmKala::done(int result)
{
    // The open cell is committed first, so the empty-name check below sees what was typed.
    endCellEdit(DBGrid1, true);
    if (m_rows->isEditing()) {
        // A named kind is kept, an unnamed one dropped; a refused save keeps the window open.
        if (m_rows->text(kName).trimmed().isEmpty())
            m_rows->cancel();
        else if (!m_rows->post() && m_rows->isEditing())
            return;
    }
    m_search->close();
    m_rules->setAskDuplicates(false);
    // The full list sorted by name is restored, so the next opening starts from every kind
    // whatever the last search was.
    reopenFull();
    QDialog::done(result);
}
