/*
 * Shows and edits the purchase item lines of the current waybill: a toolbar of load moves and
 * entry keys, the load's header, an entry grid over the items and their totals. The rules object
 * installed in the constructor saves and deletes lines and judges each cell as it is left. Moving
 * to another waybill or starting a new line commits the open cell and saves first. refresh()
 * redraws the header and totals when the current waybill changes or a rule succeeds.
 */
#include "purchaseitemswindow.h"

#include "boothdata.h"
#include "entrygrid.h"
#include "gridcelldelegate.h"
#include "loadfigures.h"
#include "producekindswindow.h"
#include "purchaseitemrules.h"
#include "rowset.h"
#include "windowkeys.h"

#include <QTableView>
#include <QVBoxLayout>

PurchaseItemsWindow::PurchaseItemsWindow(const WindowContext &context, QWidget *parent)
    : QDialog(parent), m_context(context),
      m_items(PurchaseItemRules::makeItems(context.booth->db(), context.booth->waybills, this))
{
    // The rules share the database, prompter, waybills and items with the window, and are
    // installed before any column rule can call them.
    m_rules = PurchaseItemRules::install(
        {context.booth->db(), context.prompter, context.booth->waybills, m_items});
    m_items->setPrompter(context.prompter);
    setObjectName(QStringLiteral("PurchaseItemsWindow"));
    setWindowTitle(QStringLiteral("نمايش ريز اقلام موجود در خريد بار"));
    setLayoutDirection(Qt::RightToLeft);
    resize(860, 480);
    m_toolBar = new LoadToolBar(this);
    m_header = LoadFigures::loadHeader(this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_entry = new EntryGrid(m_grid, m_items, context.prompter);
    using K = RowSetModel::Kind;
    // TypeKala is the only column with false in the last place; columnLeft() jumps over it when
    // moving on from the code.
    m_entry->setColumns({{QStringLiteral("CodeKala"), QStringLiteral("كــد جنس"), K::Number, true},
                         {QStringLiteral("TypeKala"), QStringLiteral("نوع جنس"), K::Text, false},
                         {QStringLiteral("Amount"), QStringLiteral("تعداد"), K::Number, true},
                         {QStringLiteral("WeighZ"), QStringLiteral("ناخالص"), K::Number, true},
                         {QStringLiteral("WeighK"), QStringLiteral("خالص"), K::Number, true},
                         {QStringLiteral("Fi"), QStringLiteral("فــي"), K::Money, true},
                         {QStringLiteral("Cost"), QStringLiteral("مبلغ"), K::Money, true},
                         {QStringLiteral("Comment"), QStringLiteral("توضيحات"), K::Text, true}});
    // Numeric entry for every number and money column; the comment column takes at most 50
    // characters.
    for (const char *f : {"CodeKala", "Amount", "WeighZ", "WeighK", "Fi", "Cost"})
        m_entry->delegate()->setNumeric(QString::fromLatin1(f));
    m_entry->delegate()->setMaxLength(QStringLiteral("Comment"), 50);
    // Every cell that is left goes to columnLeft() with its field and its grid position.
    m_entry->setColumnRule([this](const QString &f, int p) { columnLeft(f, p); });

    m_sums = new LoadFigures({{QStringLiteral("SumAmount"), QStringLiteral("جمع تعداد :")},
                              {QStringLiteral("SumWeighZ"), QStringLiteral("جمع ناخالص : ")},
                              {QStringLiteral("SumWeighK"), QStringLiteral("جمع خالص :")},
                              {QStringLiteral("SumCost"), QStringLiteral("جمع مبلغ : ")}},
                             this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_header);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_sums);
    buildActions();
    // Any change of the current waybill, from this window or another, redraws the header and
    // totals.
    connect(context.booth->waybills, &RowSet::currentChanged, this, &PurchaseItemsWindow::refresh);
    // The items are opened last, after the columns and actions are in place.
    m_items->open();
}

void PurchaseItemsWindow::buildActions()
{
    // true adds plain PageUp and PageDown to the load moves.
    m_toolBar->addMoves([this](LoadToolBar::Move move) { moveWaybill(move); }, true);
    QAction *exit = m_toolBar->addKey(
        {"ActExit", QStringLiteral("خـروج"), {QKeySequence(Qt::Key_Escape)}, [this] { reject(); }});
    exit->setToolTip(QStringLiteral("خروج از پنجره(Esc) "));
    m_toolBar->addKeys(
        {{"ActCancel",
          QStringLiteral("انصراف"),
          {QKeySequence(Qt::CTRL | Qt::Key_K)},
          [this] {
              // The cell being typed is committed before the cancel, as it is before a delete.
              m_entry->commitCell();
              m_items->cancel();
          }},
         {"ActDelete", QStringLiteral("حذف"), {QKeySequence(Qt::CTRL | Qt::Key_Delete)}, [this] {
              m_entry->commitCell();
              if (m_rules->deleteCurrent())
                  refresh();
          }}});
    // Shift+Delete deletes only when there is a line, and has no toolbar button.
    addWindowKey(this, "ActQuickDelete", QKeySequence(Qt::SHIFT | Qt::Key_Delete), [this] {
        if (!m_items->isEmpty() && m_rules->deleteCurrent())
            refresh();
    });
    addWindowKey(this, "ActNew", QKeySequence(Qt::Key_Insert), [this] { actNew(); });
    addWindowKey(this, "ActSave", QKeySequence(Qt::Key_F2), [this] { actSave(); });
    addWindowKey(this, "ActEdit", QKeySequence(Qt::CTRL | Qt::Key_E), [this] { m_items->edit(); });
    addWindowKey(this, "ActRefresh", QKeySequence(Qt::CTRL | Qt::Key_R), [this] {
        // Requeried only outside editing, so a line being typed is not lost.
        if (!m_items->isEditing())
            m_items->requery();
    });
    addWindowKey(this, "ActFirst", QKeySequence(Qt::CTRL | Qt::Key_Home),
                 [this] { m_items->first(); });
    addWindowKey(this, "ActLast", QKeySequence(Qt::CTRL | Qt::Key_End),
                 [this] { m_items->last(); });
    addWindowKey(this, "ActProduce", QKeySequence(Qt::Key_F3), [this] { pickProduce(); });
    // The F7 key exists only when the context supplies a calculator.
    if (m_context.openCalculator)
        addWindowKey(this, "ActCalculator", QKeySequence(Qt::Key_F7), m_context.openCalculator);
}

void PurchaseItemsWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The items are requeried on every showing, so lines changed elsewhere appear.
    m_items->requery();
    refresh();
    m_grid->setFocus();
}

void PurchaseItemsWindow::refresh()
{
    m_header->showCurrent(*m_context.booth->waybills);
    const auto s = m_rules->sums();
    using K = RowSetModel::Kind;
    // The indices follow the order in which the four totals were made: amount, gross, net, cost.
    m_sums->setText(0, RowSetModel::displayText(s.amount, K::Number));
    m_sums->setText(1, RowSetModel::displayText(s.gross, K::Number));
    m_sums->setText(2, RowSetModel::displayText(s.net, K::Number));
    m_sums->setText(3, RowSetModel::displayText(s.cost, K::Money));
}

QString PurchaseItemsWindow::sumText(const QString &name) const
{
    const QString sum = m_sums->text(name);
    // A name that is not among the totals, or a total that is empty, falls back to the header
    // figure of that name.
    return sum.isEmpty() ? m_header->text(name) : sum;
}

void PurchaseItemsWindow::columnLeft(const QString &field, int position)
{
    // Leaving the last column saves the line; a newly inserted line leads into another new line,
    // while an edited one returns to the first column.
    if (position == m_entry->lastPosition()) {
        const bool inserting = m_items->state() == RowSet::State::Insert;
        // A failed save leaves the cursor where it is.
        if (!m_rules->save())
            return;
        refresh();
        if (inserting)
            actNew();
        else
            m_entry->goToPosition(0);
        return;
    }
    // Otherwise the rules decide whether to open the produce picker, stay in the cell, or move on.
    const auto exit = m_rules->cellLeft(field);
    if (exit.pickProduce)
        pickProduce();
    else if (exit.clear)
        m_entry->goToPosition(position);
    else if (exit.next) // past the name, which follows the code
        m_entry->goToPosition(position + 2);
}

void PurchaseItemsWindow::pickProduce()
{
    ProduceKindsWindow kinds(m_context, this);
    // Cancelling the picker, or a choice the rules refuse, sends the cursor back to the produce
    // code.
    const bool picked = kinds.exec() == ProduceKindsWindow::Picked;
    if (!picked ||
        !m_rules->produceChosen(m_context.booth->produceKinds->value(QStringLiteral("CodeKala"))))
        m_entry->goToField(QStringLiteral("CodeKala"));
}

void PurchaseItemsWindow::moveWaybill(LoadToolBar::Move move)
{
    m_entry->commitCell();
    // A line being edited that fails to save blocks the move.
    if (m_items->isEditing() && !m_rules->save())
        return;
    // The move result is ignored; at either end refresh() redraws the same waybill.
    LoadToolBar::apply(move, m_context.booth->waybills);
    refresh();
}

void PurchaseItemsWindow::actNew()
{
    m_entry->commitCell();
    if (m_items->isEditing() && !m_rules->save())
        return;
    // A new line needs a current waybill, and the cursor goes to the first column only when the
    // append succeeded.
    if (m_context.booth->waybills->currentIndex() >= 0 && m_items->append())
        m_entry->goToPosition(0);
}

void PurchaseItemsWindow::actSave()
{
    m_entry->commitCell();
    if (m_rules->save())
        refresh();
}

void PurchaseItemsWindow::reject()
{
    m_entry->commitCell();
    // Closing drops any unsaved change to the current line.
    if (m_items->isEditing())
        m_items->cancel();
    QDialog::reject();
}
