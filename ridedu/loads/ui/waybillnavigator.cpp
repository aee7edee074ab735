/*
 * Moves the cursor across the waybill grid's cells in visual order and runs the register rules
 * when the cursor leaves a cell in a row being edited. On each sideways move within a row,
 * WaybillRules decides what leaving the previous field needs: step back, open the person,
 * produce-kind or driver picker, or signal for purchase items. Enter moves forward, Ctrl+Enter
 * moves back without running rules, Shift+Enter goes to the first visible column and Alt+Enter to
 * the last. Moves the navigator makes itself are flagged so they do not trigger rules again.
 */
#include "waybillnavigator.h"

#include "boothdata.h"
#include "boothsettings.h"
#include "driverpicker.h"
#include "personsearch.h"
#include "personswindow.h"
#include "producekindswindow.h"
#include "prompter.h"
#include "rowset.h"
#include "waybillgridmodel.h"
#include "waybilltext.h"

#include <QHeaderView>
#include <QTableView>

WaybillNavigator::WaybillNavigator(QTableView *view, WaybillGridModel *model, WaybillRules *rules,
                                   const WindowContext &context, QWidget *dialog)
    : QObject(view), m_view(view), m_model(model), m_rules(rules), m_rows(rules->rows()),
      m_context(context), m_dialog(dialog)
{
    connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &WaybillNavigator::cellMoved);
}

int WaybillNavigator::firstColumn() const
{
    const QHeaderView *h = m_view->horizontalHeader();
    // Stepping forward from the last visual column wraps to visual 0, which gives the first
    // visible column.
    return nextVisible(h->logicalIndex(h->count() - 1), 1);
}

int WaybillNavigator::columnOf(const QString &field) const
{
    return m_model->columnOf(field);
}

// Walks the header's visual order by step, wrapping at both ends and skipping hidden sections.
// With five columns, starting at visual 4 with step 1, it tries visual 0 next. If a full round
// finds nothing visible, it returns the column unchanged.
int WaybillNavigator::nextVisible(int column, int step) const
{
    const QHeaderView *h = m_view->horizontalHeader();
    int visual = h->visualIndex(column);
    for (int i = 0; i < h->count(); ++i) {
        visual += step;
        if (visual >= h->count())
            visual = 0;
        if (visual < 0)
            visual = h->count() - 1;
        const int logical = h->logicalIndex(visual);
        if (!h->isSectionHidden(logical))
            return logical;
    }
    return column;
}

void WaybillNavigator::goToColumn(int column)
{
    // With no current cell the move goes to row 0. An empty grid or a column of -1 does nothing.
    const int row = qMax(0, m_view->currentIndex().row());
    if (m_model->rowCount() == 0 || column < 0)
        return;
    // The flag makes cellMoved ignore this move, so a StepBack cannot fire the rule of the cell it
    // returns to.
    m_moving = true;
    m_view->setCurrentIndex(m_model->index(row, column));
    m_moving = false;
}

void WaybillNavigator::enterPressed(Qt::KeyboardModifiers modifiers)
{
    const int column = qMax(0, m_view->currentIndex().column());
    const QHeaderView *h = m_view->horizontalHeader();
    if (modifiers & Qt::ControlModifier) {
        m_skipDerivation = true; // going back to correct a cell derives nothing
        m_view->setCurrentIndex(
            m_model->index(m_view->currentIndex().row(), nextVisible(column, -1)));
        m_skipDerivation = false;
    } else if (modifiers & Qt::ShiftModifier) {
        m_view->setCurrentIndex(m_model->index(m_view->currentIndex().row(),
                                               nextVisible(h->logicalIndex(h->count() - 1), 1)));
    } else if (modifiers & Qt::AltModifier) {
        m_view->setCurrentIndex(
            m_model->index(m_view->currentIndex().row(), nextVisible(h->logicalIndex(0), -1)));
    } else {
        m_view->setCurrentIndex(
            m_model->index(m_view->currentIndex().row(), nextVisible(column, 1)));
    }
    m_view->setFocus(Qt::OtherFocusReason);
}

void WaybillNavigator::cellMoved(const QModelIndex &current, const QModelIndex &previous)
{
    // Rules run only for a sideways move within one row while the register is editing. Moves the
    // navigator makes itself and Ctrl+Enter steps back are skipped.
    if (m_moving || m_skipDerivation || !previous.isValid() || !current.isValid() ||
        current.row() != previous.row() || current.column() == previous.column() ||
        !m_rows->isEditing())
        return;
    const QString field = m_model->columns().value(previous.column()).field;
    applyAction(m_rules->cellLeft(field), previous.column());
}

void WaybillNavigator::applyAction(WaybillRules::Action action, int leftColumn)
{
    using A = WaybillRules::Action;
    switch (action) {
    case A::None:
        break;
    case A::StepBack:
        goToColumn(leftColumn);
        break;
    case A::OpenPersonPicker:
        runPersonPicker(leftColumn);
        break;
    case A::OpenKindsPicker:
        runKindsPicker();
        break;
    case A::OpenPurchaseItems:
        emit purchaseItemsRequested();
        break;
    case A::OpenDriverPicker:
        // The driver picker opens only while the Driver column is shown.
        if (!m_view->isColumnHidden(columnOf(QStringLiteral("Driver"))))
            runDriverPicker();
        break;
    }
}

void WaybillNavigator::runPersonPicker(int leftColumn)
{
    const int code = columnOf(QStringLiteral("CodeSaheb"));
    // Without an owner-code column, only a message is shown and no picker opens.
    if (code < 0)
        return m_context.prompter->inform(WaybillText::ColumnNotFound);
    PersonsWindow persons(m_context, m_dialog);
    persons.setMode(PersonsWindow::PickerMode);
    // Booth setting 0 starts the list on owners only, and any other value lists everyone. The
    // filter and mode are set back to all and normal after the picker closes.
    persons.selectListFilter(BoothSettings::load().personSelection == 0
                                 ? PersonSearch::ListFilter::Owners
                                 : PersonSearch::ListFilter::All);
    persons.openNameSearch();
    const bool picked = persons.exec() == PersonsWindow::Picked;
    if (picked) {
        RowSet *p = m_context.booth->persons;
        m_rules->setOwner(p->integer(QStringLiteral("NoPerson")),
                          p->text(QStringLiteral("NameFamily")));
    }
    persons.selectListFilter(PersonSearch::ListFilter::All);
    persons.setMode(PersonsWindow::NormalMode);
    // After a pick, the cursor lands on the second visible column past the one left, for example
    // visual 3 to visual 5 when none is hidden. Without a pick, it returns to the owner-code
    // column.
    goToColumn(picked ? nextVisible(nextVisible(leftColumn, 1), 1) : code);
}

void WaybillNavigator::runKindsPicker()
{
    ProduceKindsWindow kinds(m_context, m_dialog);
    if (kinds.exec() == ProduceKindsWindow::Picked)
        m_rules->setProduce(m_context.booth->produceKinds->text(QStringLiteral("Name")));
}

void WaybillNavigator::runDriverPicker()
{
    DriverPicker picker(m_rules->drivers(), WaybillText::DriverPickerTitle, m_dialog);
    // The chosen driver is written only if the row is still being edited when the picker closes.
    if (picker.exec() == QDialog::Accepted && m_rows->isEditing())
        m_rows->setValue(QStringLiteral("Driver"), picker.chosen());
}
