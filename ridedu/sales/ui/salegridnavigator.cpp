/*
 * Drives the cursor of a sales grid. enterPressed picks a visible column according to the modifier
 * keys. cellMoved reacts to every sideways move within the row of a line being edited: it either
 * saves the line when SaleLineEntry::positionSave says so, or asks SaleLineEntry for the rule of
 * the column just left, runs a picker through the hooks if the rule names one, and applies the
 * resulting Step. Positions are visual header indexes and columns are logical ones, and the
 * helpers convert between the two. m_moving silences cellMoved during goToColumn's own moves, and
 * m_skipRules does the same for Ctrl and Shift Enter.
 */
#include "salegridnavigator.h"

#include "saleline.h"

#include <QHeaderView>
#include <QTableView>

using Step = SaleLineEntry::Step;

SaleGridNavigator::SaleGridNavigator(QTableView *view, const QStringList &fields,
                                     SaleLineEntry *entry, bool invoice, Hooks hooks)
    : QObject(view), m_view(view), m_fields(fields), m_entry(entry), m_invoice(invoice),
      m_hooks(std::move(hooks))
{
    connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &SaleGridNavigator::cellMoved);
}

int SaleGridNavigator::columnAtPosition(int position) const
{
    return m_view->horizontalHeader()->logicalIndex(position);
}

int SaleGridNavigator::lastPosition() const
{
    return m_view->horizontalHeader()->count() - 1;
}

int SaleGridNavigator::visibleFrom(int position, int direction) const
{
    const QHeaderView *h = m_view->horizontalHeader();
    const int n = h->count();
    for (int i = 0; i < n; ++i) {
        // The search wraps in both directions. With n = 6, starting at position 5 with direction 1
        // tries 5, 0, 1 and so on; starting at 0 with direction -1 tries 0, 5, 4. The second
        // modulo keeps a negative sum in range.
        const int p = ((position + i * direction) % n + n) % n;
        if (!h->isSectionHidden(h->logicalIndex(p)))
            return p;
    }
    // When every column is hidden, the starting position comes back unchanged.
    return position;
}

void SaleGridNavigator::goToColumn(int column)
{
    // An empty model or a negative column means no move. A position with no section maps to column
    // -1.
    if (!m_view->model() || m_view->model()->rowCount() == 0 || column < 0)
        return;
    // With no current index, row() is -1, so the move lands on the first row.
    const int row = qMax(0, m_view->currentIndex().row());
    // The flag is set around the move so that cellMoved ignores it and no column rule fires a
    // second time.
    m_moving = true;
    m_view->setCurrentIndex(m_view->model()->index(row, column));
    m_moving = false;
    m_view->setFocus(Qt::OtherFocusReason);
}

void SaleGridNavigator::goToPosition(int position)
{
    goToColumn(columnAtPosition(visibleFrom(qBound(0, position, lastPosition()), 1)));
}

void SaleGridNavigator::goToField(const QString &field)
{
    const int column = m_fields.indexOf(field);
    if (column >= 0)
        goToPosition(m_view->horizontalHeader()->visualIndex(column));
}

void SaleGridNavigator::enterPressed(Qt::KeyboardModifiers modifiers)
{
    const QModelIndex at = m_view->currentIndex();
    const int row = qMax(0, at.row());
    const int position = m_view->horizontalHeader()->visualIndex(qMax(0, at.column()));
    int target;
    // Ctrl steps back one visible column, wrapping from the first to the last. Shift jumps to the
    // first visible column. Both skip the column rules. Alt goes to the last visible column, and
    // plain Enter goes to the next one, wrapping to the first; both of these let the rules run.
    if (modifiers & Qt::ControlModifier) {
        m_skipRules = true;
        target = visibleFrom(position - 1 < 0 ? lastPosition() : position - 1, -1);
    } else if (modifiers & Qt::ShiftModifier) {
        m_skipRules = true;
        target = visibleFrom(0, 1);
    } else if (modifiers & Qt::AltModifier) {
        target = visibleFrom(lastPosition(), -1);
    } else {
        target = visibleFrom(position + 1 > lastPosition() ? 0 : position + 1, 1);
    }
    if (m_view->model() && m_view->model()->rowCount() > 0)
        m_view->setCurrentIndex(m_view->model()->index(row, columnAtPosition(target)));
    m_skipRules = false;
    m_view->setFocus(Qt::OtherFocusReason);
}

void SaleGridNavigator::cellMoved(const QModelIndex &current, const QModelIndex &previous)
{
    // Only a sideways move within one row, while a line is being edited, counts as leaving a cell.
    // Row changes and the navigator's own moves pass through untouched.
    if (m_moving || m_skipRules || !previous.isValid() || !current.isValid() ||
        current.row() != previous.row() || current.column() == previous.column() ||
        !m_hooks.editing())
        return;
    const int left = previous.column();
    const int position = m_view->horizontalHeader()->visualIndex(left);
    const auto save = SaleLineEntry::positionSave(m_invoice, m_returnOn, m_returnChoice, position,
                                                  lastPosition(), m_hooks.inserting());
    if (save.save) {
        // A refused save puts the cursor back on the column just left, so the line stays open for
        // correction.
        if (!m_hooks.save()) {
            goToColumn(left);
            return;
        }
        // After a successful save, a fresh line is appended only when positionSave asks for one. A
        // cursor of -1 leaves the cursor where the move put it.
        if (save.appendFresh)
            m_hooks.appendLine();
        if (save.cursor >= 0)
            goToPosition(save.cursor);
        return;
    }
    std::unique_ptr<SaleLine> line = m_hooks.currentLine();
    if (!line)
        return;
    Step step = m_entry->cellLeft(*line, m_fields.value(left));
    if (step.picker != SaleLineEntry::Picker::None)
        step = runPicker(*line, step.picker);
    if (m_hooks.lineChanged)
        m_hooks.lineChanged();
    // apply receives the logical column that was left, because both Refuse and Offset work from
    // it.
    apply(step, left);
}

Step SaleGridNavigator::runPicker(SaleLine &line, SaleLineEntry::Picker picker)
{
    switch (picker) {
    case SaleLineEntry::Picker::Load:
        return m_entry->loadChosen(line, m_hooks.pickLoad ? m_hooks.pickLoad() : QVariant());
    case SaleLineEntry::Picker::Buyer: {
        const auto chosen =
            m_hooks.pickBuyer ? m_hooks.pickBuyer() : std::pair<QVariant, QString>();
        return m_entry->buyerChosen(line, chosen.first, chosen.second);
    }
    case SaleLineEntry::Picker::Produce: {
        const auto chosen =
            m_hooks.pickProduce ? m_hooks.pickProduce() : std::pair<QVariant, QString>();
        return m_entry->produceChosen(line, chosen.first, chosen.second);
    }
    case SaleLineEntry::Picker::None:
        break;
    }
    return Step::stay();
}

void SaleGridNavigator::apply(const Step &step, int leftColumn)
{
    switch (step.move) {
    case Step::Move::Stay:
        break;
    case Step::Move::Refuse:
        goToColumn(leftColumn);
        break;
    case Step::Move::Field:
        goToField(step.field);
        break;
    case Step::Move::Offset: {
        const int from = m_view->horizontalHeader()->visualIndex(leftColumn);
        // The offset counts visual positions from the column left. With from = 3 and offset -5,
        // the target falls below 0 and goes back to 3. An offset of +10 on a 12-column grid is
        // clipped to position 11. The search for a visible column then runs in the direction of
        // the offset.
        int target = from + step.offset;
        if (target < 0)
            target = from;
        target = qMin(target, lastPosition());
        goToColumn(columnAtPosition(visibleFrom(target, step.offset < 0 ? -1 : 1)));
        break;
    }
    }
}
