/*
 * Turns a QTableView into a keyboard entry grid over a RowSet. It installs a model that can colour
 * whole rows, a cell delegate and column fitting. Enter is taken from both the open editor and the
 * view: it commits the cell, lets an optional override consume it, moves across columns by visual
 * position and then runs the field rule for the cell left. settleBeforeClosing() asks what to do
 * with unposted edits before a window closes.
 */
#include "entrygrid.h"

#include "columnfit.h"
#include "gridcelldelegate.h"
#include "gridrowsync.h"
#include "prompter.h"
#include "rowset.h"

#include <QColor>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>

namespace
{
// The row set's model with a text colour per row.
class TintedModel : public RowSetModel
{
public:
    using RowSetModel::RowSetModel;
    // Returns a colour name for a row; an empty string keeps the default text colour.
    std::function<QString(int)> tint;
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::ForegroundRole && tint && index.isValid()) {
            const QString colour = tint(index.row());
            if (!colour.isEmpty())
                return QColor(colour);
        }
        return RowSetModel::data(index, role);
    }
};
} // namespace

// Parented to the view, so it is destroyed along with it.
EntryGrid::EntryGrid(QTableView *view, RowSet *rows, Prompter *prompter)
    : QObject(view), m_view(view), m_rows(rows), m_model(new TintedModel(rows, view)),
      m_delegate(new GridCellDelegate(view)), m_prompter(prompter)
{
    m_view->setProperty("ownEnter", true);
    m_view->setModel(m_model);
    m_delegate->setPrompter(prompter);
    m_view->setItemDelegate(m_delegate);
    // Columns as wide as their widest figure, as the rows are read and typed.
    ColumnFit::install(m_view);
    connect(m_delegate, &GridCellDelegate::enterPressed, this, &EntryGrid::enter);
    m_view->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::DoubleClicked);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->verticalHeader()->hide();
    // Catches Enter pressed on the view itself; Enter inside an open editor arrives through the
    // delegate's enterPressed.
    m_view->installEventFilter(this);
    new GridRowSync(m_view, m_rows);
}

void EntryGrid::setColumns(const QList<RowSetModel::Column> &columns)
{
    m_model->setColumns(columns);
}

void EntryGrid::setRowTint(std::function<QString(int row)> tint)
{
    // The cast holds because m_model is always created as a TintedModel in the constructor.
    static_cast<TintedModel *>(m_model)->tint = std::move(tint);
}

// Returns true when the window may close: when there are no pending edits, on No (edits are
// cancelled), or on Yes when save() succeeds. Cancel, the default button, or a failed save returns
// false and keeps the edits.
bool EntryGrid::settleBeforeClosing(const QString &question, const std::function<bool()> &save)
{
    commitCell();
    if (!m_rows->isEditing())
        return true;
    Prompter::Message m;
    m.icon = Prompter::Icon::Question;
    m.text = question;
    m.buttons = Prompter::Yes | Prompter::No | Prompter::Cancel;
    m.defaultButton = Prompter::Cancel;
    const Prompter::Button answer = m_prompter->show(m);
    if (answer == Prompter::Cancel || (answer == Prompter::Yes && !save()))
        return false;
    if (answer == Prompter::No)
        m_rows->cancel();
    return true;
}

void EntryGrid::commitCell()
{
    GridCellDelegate::commitOpenEditor(m_view);
}

// Does nothing if the field has no column or there is no current row.
void EntryGrid::goToField(const QString &field)
{
    const int column = m_model->columnOf(field);
    const int row = m_rows->currentIndex();
    if (column >= 0 && row >= 0)
        m_view->setCurrentIndex(m_model->index(row, column));
}

void EntryGrid::goToPosition(int position)
{
    const int row = m_rows->currentIndex();
    if (row < 0)
        return;
    // Positions are visual, so moved columns are respected. The position is clamped to the column
    // range first: with 10 columns, position 12 lands on visual column 9.
    const int column =
        m_view->horizontalHeader()->logicalIndex(qBound(0, position, lastPosition()));
    m_view->setCurrentIndex(m_model->index(row, column));
    m_view->setFocus(Qt::OtherFocusReason);
}

// Visual column of the current cell, or -1 when there is none.
int EntryGrid::position() const
{
    const QModelIndex at = m_view->currentIndex();
    return at.isValid() ? m_view->horizontalHeader()->visualIndex(at.column()) : -1;
}

int EntryGrid::lastPosition() const
{
    return m_model->columnCount() - 1;
}

void EntryGrid::enter(Qt::KeyboardModifiers modifiers)
{
    commitCell();
    // The override is asked only for plain Enter; if it returns true, Enter does nothing else.
    if (m_enterOverride && modifiers == Qt::NoModifier && m_enterOverride())
        return;
    const QModelIndex at = m_view->currentIndex();
    if (!at.isValid())
        return;
    const int from = position();
    // Shift goes to the first column and wins over Ctrl; Ctrl steps back one column, stopping at
    // 0.
    if (modifiers & (Qt::ShiftModifier | Qt::ControlModifier)) {
        goToPosition((modifiers & Qt::ShiftModifier) ? 0 : qMax(0, from - 1));
        return;
    }
    // Alt jumps to the last column. Plain Enter moves one column on and wraps: with 10 columns,
    // Enter at position 9 goes to 0.
    const int to = (modifiers & Qt::AltModifier) ? lastPosition()
                   : from >= lastPosition()      ? 0
                                                 : from + 1;
    goToPosition(to);
    // The rule gets the field and visual position of the cell just left, captured before the move,
    // and runs only while the row set is being edited.
    if (m_rule && m_rows->isEditing()) {
        const QString field = m_model->columns().value(at.column()).field;
        m_rule(field, from);
    }
}

bool EntryGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            enter(key->modifiers());
            // Consumes the key so the view does not handle it too.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
