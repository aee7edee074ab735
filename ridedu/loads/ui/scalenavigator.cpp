/*
 * Moves the scale grid's cursor and runs the entry rules when the cursor leaves a column of a line
 * being edited. enterPressed picks a target visual position and sets the view's current index, and
 * the view's currentChanged signal comes back synchronously into cellMoved. cellMoved either saves
 * the line through ScaleRules, chosen by position, or asks ScaleEntry for a Step for the field
 * just left, possibly running a picker dialog first, and then apply moves the cursor where the
 * step says. Two flags stop this loop from re-entering the rules: m_moving is set while the
 * navigator moves the cursor itself, and m_skipRules while Ctrl+Enter or Shift+Enter move the
 * cursor back. Positions are visual header places, which change when the columns are dragged,
 * while columns are logical model columns.
 */
#include "scalenavigator.h"

#include "boothdata.h"
#include "boothsettings.h"
#include "personsearch.h"
#include "personswindow.h"
#include "producekindswindow.h"
#include "prompter.h"
#include "rowset.h"
#include "scalefields.h"
#include "scalegridmodel.h"
#include "scalerules.h"
#include "scaletext.h"

#include <QHeaderView>
#include <QTableView>

using Step = ScaleEntry::Step;

// The view must already have its model, because the selection model connected here comes with that
// model. The navigator is a child of the view and is deleted with it.
ScaleNavigator::ScaleNavigator(QTableView *view, ScaleGridModel *model, ScaleEntry *entry,
                               ScaleRules *rules, const WindowContext &context, QWidget *dialog)
    : QObject(view), m_view(view), m_model(model), m_entry(entry), m_rules(rules),
      m_rows(model->rowSet()), m_context(context), m_dialog(dialog)
{
    connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &ScaleNavigator::cellMoved);
}

int ScaleNavigator::columnOf(const QString &field) const
{
    return m_model->columnOf(field);
}

int ScaleNavigator::columnAtPosition(int position) const
{
    // Returns -1 for a position outside the header, and goToColumn then ignores it.
    return m_view->horizontalHeader()->logicalIndex(position);
}

int ScaleNavigator::lastPosition() const
{
    // This count includes hidden sections, so the last position may be hidden; callers pass it
    // through visibleFrom.
    return m_view->horizontalHeader()->count() - 1;
}

// The first visible position from the given one in the given direction, wrapping round.
int ScaleNavigator::visibleFrom(int position, int direction) const
{
    const QHeaderView *h = m_view->horizontalHeader();
    const int n = h->count();
    for (int i = 0; i < n; ++i) {
        // The double modulo wraps negative steps, since C++ % keeps the sign. For example, with n
        // = 10, position 0, direction -1 and i = 1: (-1 % 10 + 10) % 10 = 9, the last position. If
        // every section is hidden, the starting position comes back unchanged.
        const int p = ((position + i * direction) % n + n) % n;
        if (!h->isSectionHidden(h->logicalIndex(p)))
            return p;
    }
    return position;
}

int ScaleNavigator::firstColumn() const
{
    return columnAtPosition(visibleFrom(0, 1));
}

void ScaleNavigator::goToColumn(int column)
{
    // Does nothing on an empty grid or on column -1, which columnOf gives for an unknown field.
    if (m_model->rowCount() == 0 || column < 0)
        return;
    // Stays on the row set's current line. It falls back to the view's row, or to row 0 when the
    // view has none.
    const int row = m_rows->currentIndex() >= 0 ? m_rows->currentIndex()
                                                : qMax(0, m_view->currentIndex().row());
    // m_moving makes cellMoved ignore this move, so a move made by the navigator never runs a
    // column's rule or a save.
    m_moving = true;
    m_view->setCurrentIndex(m_model->index(row, column));
    m_moving = false;
    // Gives focus back to the grid, which a picker dialog that has just closed may have taken.
    m_view->setFocus(Qt::OtherFocusReason);
}

void ScaleNavigator::goToPosition(int position)
{
    // Clamps the position into the header's range and then takes the first visible position at or
    // after it.
    goToColumn(columnAtPosition(visibleFrom(qBound(0, position, lastPosition()), 1)));
}

bool ScaleNavigator::appendLine()
{
    // If the row set refuses the new line, nothing is set and the cursor stays where it was.
    if (!m_rows->append())
        return false;
    m_rows->setValue(ScaleFields::kDateR, m_entry->lineDate());
    // Puts the cursor on the second visual position, the first visible one from there.
    goToPosition(1);
    return true;
}

void ScaleNavigator::enterPressed(Qt::KeyboardModifiers modifiers)
{
    const QModelIndex at = m_view->currentIndex();
    const int row = qMax(0, at.row());
    // Works from the visual position of the current column, so Enter follows the order the clerk
    // sees after moving columns.
    const int position = m_view->horizontalHeader()->visualIndex(qMax(0, at.column()));
    int target;
    // Ctrl+Enter goes to the previous visible column, wrapping from the first to the last.
    // Shift+Enter goes to the first visible column. Both skip the rules. Alt+Enter goes to the
    // last visible column and runs the rule of the column left. Plain Enter goes to the next
    // visible column and wraps to the first: with ten positions and the cursor at 9, the target is
    // visibleFrom(0, 1).
    if (modifiers & Qt::ControlModifier) {
        m_skipRules = true; // going back to correct a cell runs no rule
        target = visibleFrom(position - 1 < 0 ? lastPosition() : position - 1, -1);
    } else if (modifiers & Qt::ShiftModifier) {
        m_skipRules = true;
        target = visibleFrom(0, 1);
    } else if (modifiers & Qt::AltModifier) {
        target = visibleFrom(lastPosition(), -1);
    } else {
        target = visibleFrom(position + 1 > lastPosition() ? 0 : position + 1, 1);
    }
    // currentChanged is delivered during this call, so cellMoved sees m_skipRules while it is
    // still set. The flag is cleared only afterwards.
    m_view->setCurrentIndex(m_model->index(row, columnAtPosition(target)));
    m_skipRules = false;
    m_view->setFocus(Qt::OtherFocusReason);
}

void ScaleNavigator::cellMoved(const QModelIndex &current, const QModelIndex &previous)
{
    // Acts only on a move to another column of the same row while the line is being edited. Row
    // changes, the navigator's own moves and the moves made by Ctrl or Shift+Enter pass through
    // without any rule or save.
    if (m_moving || m_skipRules || !previous.isValid() || !current.isValid() ||
        current.row() != previous.row() || current.column() == previous.column() ||
        !m_rows->isEditing())
        return;
    const int left = previous.column();
    const int position = m_view->horizontalHeader()->visualIndex(left);
    // ScaleEntry decides from the return-column option, the chosen return column, the position
    // just left, the last position and whether the line is new, whether leaving this position
    // saves the line.
    const auto save = ScaleEntry::positionSave(m_returnOn, m_returnChoice, position, lastPosition(),
                                               m_rows->state() == RowSet::State::Insert);
    if (save.save)
        return saveByPosition(save, left);
    const QString field = m_model->columns().value(left).field;
    // The step from the field's rule may ask for a picker. Each picker replaces the step with one
    // built from what was picked.
    Step step = m_entry->cellLeft(field);
    switch (step.picker) {
    case ScaleEntry::Picker::None:
        break;
    case ScaleEntry::Picker::Buyer:
        step = runBuyerSearch(left);
        break;
    case ScaleEntry::Picker::SentLoad:
        step = runSentLoadChoice(left);
        break;
    case ScaleEntry::Picker::Produce:
        step = runProducePicker();
        break;
    }
    apply(step, left);
}

void ScaleNavigator::saveByPosition(const ScaleEntry::PositionSave &save, int leftColumn)
{
    // A refused save leaves the line in edit. goToColumn sets m_moving, so putting the cursor back
    // does not run the rule again.
    if (!m_rules->save()) {
        goToColumn(leftColumn); // the refused line stays as typed, where it was left
        return;
    }
    // lineSaved is emitted before any fresh line is appended.
    emit lineSaved();
    if (save.appendFresh)
        appendLine();
    // When a fresh line was appended, this overrides the position that appendLine chose.
    goToPosition(save.cursor);
}

void ScaleNavigator::apply(const Step &step, int leftColumn)
{
    // A Field move goes to the named column, or to the next visible column after it if that one is
    // hidden. A field the model lacks gives no move.
    if (step.move == Step::Move::Field) {
        const int column = columnOf(step.field);
        if (column >= 0)
            goToPosition(visibleFrom(m_view->horizontalHeader()->visualIndex(column), 1));
    } else if (step.move == Step::Move::Offset) {
        const int from = m_view->horizontalHeader()->visualIndex(leftColumn);
        int target = from + step.offset;
        // Two columns left of the buyer code is off the grid: the code is typed again.
        if (target < 0)
            target = from;
        target = qMin(target, lastPosition());
        goToColumn(columnAtPosition(visibleFrom(target, step.offset < 0 ? -1 : 1)));
    }
}

ScaleEntry::Step ScaleNavigator::runBuyerSearch(int leftColumn)
{
    // Opens the persons window modally as a picker, showing buyers when BoothSettings
    // personSelection is 0 and everyone otherwise, with the name search open.
    PersonsWindow persons(m_context, m_dialog);
    persons.setMode(PersonsWindow::PickerMode);
    persons.selectListFilter(BoothSettings::load().personSelection == 0
                                 ? PersonSearch::ListFilter::Buyers
                                 : PersonSearch::ListFilter::All);
    persons.openNameSearch();
    const bool picked = persons.exec() == PersonsWindow::Picked;
    persons.selectListFilter(PersonSearch::ListFilter::Buyers);
    persons.setMode(PersonsWindow::NormalMode);
    // When nothing is picked, the cursor goes back to the buyer code column and the step keeps it
    // there.
    if (!picked) {
        goToColumn(columnOf(ScaleFields::kNoBazar));
        return Step::stay();
    }
    // The picked person is read from the current row of the booth's persons row set, where the
    // picker leaves it.
    RowSet *p = m_context.booth->persons;
    Step step = m_entry->buyerChosen(p->integer(QStringLiteral("NoPerson")),
                                     p->text(QStringLiteral("NameFamily")));
    // Counted from the column the search was opened from.
    Q_UNUSED(leftColumn)
    return step;
}

ScaleEntry::Step ScaleNavigator::runSentLoadChoice(int leftColumn)
{
    Q_UNUSED(leftColumn)
    if (!m_chooseSentLoad) {
        refuseCode();
        return Step::by(-2);
    }
    const QVariant chosen = m_chooseSentLoad();
    // A null result means nothing was chosen, so the cursor returns to the buyer code column.
    if (chosen.isNull()) {
        goToColumn(columnOf(ScaleFields::kNoBazar));
        return Step::stay();
    }
    return m_entry->sentLoadChosen(chosen);
}

void ScaleNavigator::refuseCode()
{
    m_context.prompter->warn(ScaleText::InvalidCode);
    // Clears both the code and the name, so no name is left from a refused code.
    m_rows->setValue(ScaleFields::kNoBazar, QVariant());
    m_rows->setValue(ScaleFields::kName, QVariant());
}

ScaleEntry::Step ScaleNavigator::runProducePicker()
{
    RowSet *kala = m_context.booth->produceKinds;
    const QString typed = m_rows->text(ScaleFields::kTypeKala).trimmed();
    // Sorts the produce kinds by name and moves to the first whose name starts with the text
    // typed, ignoring case, so the picker opens on it. Empty text keeps the row the requery left
    // current.
    kala->setOrderBy(QStringLiteral("Name"));
    kala->requery();
    if (!typed.isEmpty())
        kala->locate(QStringLiteral("Name"), typed, RowSet::Prefix | RowSet::CaseInsensitive);
    ProduceKindsWindow kinds(m_context, m_dialog);
    // When nothing is picked, the cursor goes back to the produce code column.
    if (kinds.exec() != ProduceKindsWindow::Picked) {
        goToColumn(columnOf(ScaleFields::kCodeKala));
        return Step::stay();
    }
    // The choice is read from the current row of the produce kinds row set, where the picker
    // leaves it.
    return m_entry->produceChosen(kala->integer(QStringLiteral("CodeKala")),
                                  kala->text(QStringLiteral("Name")));
}
