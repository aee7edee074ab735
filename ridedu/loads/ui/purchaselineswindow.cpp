/*
 * Builds the dialog that shows and edits the purchase lines (table Kharid) of the current sent
 * load: a toolbar, a header of the load's figures with a return-column chooser, a fourteen-column
 * entry grid and a totals strip. Typing flows from EntryGrid's column rule into columnLeft, which
 * asks PurchaseLineRules what follows a cell, may open a seller or produce picker through follow,
 * and saves and appends a line at the chosen column. The purchaseLines and sentLoads row sets are
 * shared through the booth, and their signals keep header and totals current. Most actions first
 * commit the open cell and save an edited line, stopping when that save fails.
 */
#include "purchaselineswindow.h"

#include "boothdata.h"
#include "boothsettings.h"
#include "daterangedialog.h"
#include "entrygrid.h"
#include "gridcelldelegate.h"
#include "gridlayoutstore.h"
#include "loadfigures.h"
#include "loadreportprint.h"
#include "loadtoolbar.h"
#include "paths.h"
#include "personsearch.h"
#include "personswindow.h"
#include "producekindswindow.h"
#include "prompter.h"
#include "purchasereport.h"
#include "registersearch.h"
#include "rowset.h"
#include "sentloadrules.h"
#include "sentloadtext.h"
#include "sentloadtotals.h"
#include "sqlexec.h"
#include "vocabulary.h"
#include "windowkeys.h"

#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

namespace
{
// Leaving either of these two cells still runs the rules but never triggers the save-and-append in
// columnLeft; the date is also what appendLine copies from the load.
const QString kDateR = QStringLiteral("DateR");
const QString kNoBazar = QStringLiteral("NoBazar");

// Keys and captions in the index order refreshTotals writes them: 0 to 2 counts and weights, 3
// cost, 4 mark-up sales, 5 the grand total. The static list gives LoadFigures the same entries on
// every call.
const QList<LoadFigures::Figure> &totalNames()
{
    static const QList<LoadFigures::Figure> list = {
        {QStringLiteral("SumAmount"), QStringLiteral("جمع تعداد :")},
        {QStringLiteral("SumWeighZ"), QStringLiteral("جمع ناخالص : ")},
        {QStringLiteral("SumWeighK"), QStringLiteral("جمع خالص :")},
        {QStringLiteral("SumCost"), QStringLiteral("جمع مبلغ : ")},
        {QStringLiteral("Sumkargari"), QStringLiteral("جمع اضافه فروش : ")},
        {QStringLiteral("SumForosh"), QStringLiteral("جمع کل : ")}};
    return list;
}
} // namespace

PurchaseLinesWindow::PurchaseLinesWindow(const WindowContext &context, DateRangeDialog *range,
                                         QWidget *parent)
    : QDialog(parent), m_context(context), m_range(range),
      m_rules(PurchaseLineRules::of(context.booth->purchaseLines))
{
    setObjectName(QStringLiteral("PurchaseLinesWindow"));
    setWindowTitle(SentLoadText::LinesCaption);
    setLayoutDirection(Qt::RightToLeft);
    resize(1000, 520);
    m_toolBar = new LoadToolBar(this);
    m_header = LoadFigures::loadHeader(this);
    m_returnColumn = new QComboBox(this);
    m_returnColumn->setObjectName(QStringLiteral("returnColumn"));
    // Offers columns 5 to 14; columnLeft compares the choice with position + 1, so the preset 11
    // saves a line when the cursor leaves position 10, the eleventh column.
    for (int c = 5; c <= 14; ++c)
        m_returnColumn->addItem(QString::number(c));
    m_returnColumn->setCurrentText(QStringLiteral("11"));
    m_header->addBox(QStringLiteral(" ستون برگشت "), m_returnColumn);

    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->horizontalHeader()->setSectionsMovable(true);
    // The order of this column list gives the zero-based positions that goToPosition and
    // columnLeft use, e.g. 0 the date and 1 the buyer code.
    m_entry = new EntryGrid(m_grid, context.booth->purchaseLines, context.prompter);
    using K = RowSetModel::Kind;
    m_entry->setColumns(
        {{kDateR, QStringLiteral("تاريخ"), K::Date, true},
         {kNoBazar, QStringLiteral("كــد"), K::Number, true},
         {QStringLiteral("NameKharidar"), QStringLiteral("نـــــام"), K::Text, true},
         {QStringLiteral("CodeKala"), QStringLiteral("كــد ميوه"), K::Number, true},
         {QStringLiteral("TypeKala"), QStringLiteral("نـام ميوه"), K::Text, true},
         {QStringLiteral("Amount"), QStringLiteral("تعداد"), K::Number, true},
         {QStringLiteral("WeighZ"), QStringLiteral("ناخالص"), K::Number, true},
         {QStringLiteral("WeighK"), QStringLiteral("خالص"), K::Number, true},
         {QStringLiteral("Fi"), QStringLiteral("فــي"), K::Money, true},
         {QStringLiteral("Cost"), QStringLiteral("مبلغ"), K::Money, true},
         {QStringLiteral("Takhfif"), QStringLiteral("تخفيف"), K::Money, true},
         {QStringLiteral("NaghdPar"), QStringLiteral("في اضافه"), K::Money, true},
         {QStringLiteral("KarGar"), QStringLiteral("اضافه فروش"), K::Money, true},
         {QStringLiteral("Comment"), QStringLiteral("توضيحات"), K::Text, true}});
    // The date field gets date editing, three text fields are capped at 30, 30 and 50 characters,
    // and the ten number and money fields are marked numeric.
    GridCellDelegate *d = m_entry->delegate();
    d->setDateField(kDateR);
    d->setMaxLength(QStringLiteral("NameKharidar"), 30);
    d->setMaxLength(QStringLiteral("TypeKala"), 30);
    d->setMaxLength(QStringLiteral("Comment"), 50);
    for (const char *f : {"NoBazar", "CodeKala", "Amount", "WeighZ", "WeighK", "Fi", "Cost",
                          "Takhfif", "NaghdPar", "KarGar"})
        d->setNumeric(QString::fromLatin1(f));
    // The lambda holds the row set pointer, not the window, and asks PurchaseLineRules for the
    // tint of each painted row.
    m_entry->setRowTint(
        [rows = m_entry->rows()](int row) { return PurchaseLineRules::tint(*rows, row); });
    // Runs as the cursor leaves a cell; this is the path that drives derived values, pickers and
    // the automatic save.
    m_entry->setColumnRule([this](const QString &f, int p) { columnLeft(f, p); });

    m_search = RegisterSearch::attach(m_grid, context.booth->purchaseLines, m_entry->model(),
                                      RegisterSearch::Options{});
    m_totals = new LoadFigures(totalNames(), this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_header);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_totals);
    buildActions();
    // A reset or a changed line recomputes the totals; a new current sent load refreshes the
    // header, which recomputes them too.
    RowSet *lines = context.booth->purchaseLines;
    connect(lines, &RowSet::reset, this, &PurchaseLinesWindow::refreshTotals);
    connect(lines, &RowSet::rowChanged, this, &PurchaseLinesWindow::refreshTotals);
    connect(context.booth->sentLoads, &RowSet::currentChanged, this,
            &PurchaseLinesWindow::showHeader);
}

QString PurchaseLinesWindow::layoutFile()
{
    return QStringLiteral("Kharid.Dbg");
}

void PurchaseLinesWindow::buildActions()
{
    using T = PurchaseLinesWindow;
    // Turns a member pointer into a callable with no arguments so the key tables can hold plain
    // functions; both Exit and Loads close through reject, which settles an edited line first.
    auto run = [this](void (T::*member)()) { return [this, member] { (this->*member)(); }; };
    m_toolBar->addKeys(
        {{"ActExit", QStringLiteral("خـروج"), {QKeySequence(Qt::Key_Escape)}, run(&T::reject)},
         {"ActLoads",
          QStringLiteral("بارها"),
          {QKeySequence(Qt::ALT | Qt::Key_E)},
          run(&T::reject)},
         {"ActPrint", QStringLiteral("چـاپ"), {QKeySequence(Qt::Key_F5)}, run(&T::actPrint)},
         {"ActDelete",
          QStringLiteral("حذف"),
          {QKeySequence(Qt::CTRL | Qt::Key_Delete)},
          run(&T::actDelete)},
         {"ActForcedDelete",
          QStringLiteral("حذف اجباري"),
          {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete)},
          run(&T::actForcedDelete)}});
    // The toolbar's move buttons go through moveLoad, which saves an edited line before changing
    // load.
    m_toolBar->addMoves([this](LoadToolBar::Move move) { moveLoad(move); });
    addWindowKeys<T>(
        this, {{"ActNew", QKeySequence(Qt::Key_Insert), &T::actNew},
               {"ActEdit", QKeySequence(Qt::CTRL | Qt::Key_E), &T::actEdit},
               {"ActSave", QKeySequence(Qt::Key_F2), &T::actSave},
               {"ActCancel", QKeySequence(Qt::CTRL | Qt::Key_K), &T::actCancel},
               {"ActQuickDelete", QKeySequence(Qt::SHIFT | Qt::Key_Delete), &T::actQuickDelete},
               {"ActRound", QKeySequence(Qt::Key_F1), &T::actRound},
               {"ActSeller", QKeySequence(Qt::Key_F3), &T::pickSeller},
               {"ActRange", QKeySequence(Qt::CTRL | Qt::Key_A), &T::actRange},
               {"ActRefresh", QKeySequence(Qt::CTRL | Qt::Key_R), &T::actRefresh}});
    // These two keys move within the lines straight on the row set, without the cell commit and
    // save the other actions do first.
    RowSet *rows = m_context.booth->purchaseLines;
    addWindowKey(this, "ActFirst", QKeySequence(Qt::CTRL | Qt::Key_Home),
                 [rows] { rows->first(); });
    addWindowKey(this, "ActLast", QKeySequence(Qt::CTRL | Qt::Key_End), [rows] { rows->last(); });
    // The calculator key exists only when the opener supplied a calculator.
    if (m_context.openCalculator)
        addWindowKey(this, "ActCalculator", QKeySequence(Qt::Key_F7), m_context.openCalculator);
}

void PurchaseLinesWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The column layout is restored at every showing and written back in done, so moved columns
    // persist between openings; showHeader then matches header and totals to the current load.
    GridLayoutStore::load(m_grid, Paths::dbgFolder(), layoutFile());
    showHeader();
    m_grid->setFocus();
}

bool PurchaseLinesWindow::event(QEvent *event)
{
    // Sales onto a sent load, corrected in another window or at another desk, change its
    // purchase lines: each activation reads them again unless a line is being typed.
    RowSet *rows = m_context.booth->purchaseLines;
    // Besides the row set's edit state, a widget sitting in the current cell also holds back the
    // requery.
    if (event->type() == QEvent::WindowActivate && rows->isOpen() && !rows->isEditing() &&
        !m_grid->indexWidget(m_grid->currentIndex()))
        rows->requery();
    return QDialog::event(event);
}

void PurchaseLinesWindow::done(int result)
{
    // Saving here, before the base done, covers accept and reject alike.
    GridLayoutStore::save(m_grid, Paths::dbgFolder(), layoutFile());
    QDialog::done(result);
}

void PurchaseLinesWindow::showHeader()
{
    m_header->showCurrent(*m_context.booth->sentLoads);
    refreshTotals();
}

void PurchaseLinesWindow::refreshTotals()
{
    RowSet *load = m_context.booth->sentLoads;
    // Sums are read from the table for the load's IdKamiun, not from the rows in memory. The first
    // three are wrapped so no lines give 0; cost is net of discount, e.g. Cost 1000 with Takhfif
    // 100 adds 900, and the last two sums stay NULL when there is no line.
    QSqlQuery q =
        SqlExec(m_context.booth->db())
            .select(QStringLiteral("select coalesce(sum(coalesce(Amount, 0)), 0), "
                                   "coalesce(sum(coalesce(WeighZ, 0)), 0), "
                                   "coalesce(sum(coalesce(WeighK, 0)), 0), "
                                   "sum(coalesce(Cost, 0) - coalesce(Takhfif, 0)), "
                                   "sum(coalesce(KarGar, 0)) from Kharid where IdKamiun = ?"),
                    {load->currentIndex() >= 0 ? load->value(QStringLiteral("IdKamiun"))
                                               : QVariant(-1)});
    // With no result row the counts show 0 and both money values come from an empty QVariant.
    const bool read = q.next();
    using K = RowSetModel::Kind;
    for (int i = 0; i < 3; ++i)
        m_totals->setText(i, RowSetModel::displayText(read ? q.value(i) : QVariant(0), K::Number));
    const Money cost = Money::fromVariant(read ? q.value(3) : QVariant());
    const Money kargar = Money::fromVariant(read ? q.value(4) : QVariant());
    m_totals->setText(3, cost.format());
    m_totals->setText(4, kargar.format());
    // Grand total is net cost plus mark-up sales, e.g. 900 + 50 = 950.
    m_totals->setText(5, (cost + kargar).format());
}

QString PurchaseLinesWindow::totalText(const QString &name) const
{
    // An empty totals text falls back to the header's figure of the same name.
    const QString total = m_totals->text(name);
    return total.isEmpty() ? m_header->text(name) : total;
}

void PurchaseLinesWindow::setReturnColumn(int column)
{
    m_returnColumn->setCurrentText(QString::number(column));
}

void PurchaseLinesWindow::follow(const PurchaseLineRules::Exit &exit, int position)
{
    // A picker takes precedence over any cursor move; otherwise back returns to the given
    // position, else goTo names a field, and an exit with none of these leaves the cursor where it
    // is.
    if (exit.picker == PurchaseLineRules::Picker::Seller)
        return pickSeller();
    if (exit.picker == PurchaseLineRules::Picker::Produce)
        return pickProduce();
    if (exit.back)
        m_entry->goToPosition(position);
    else if (!exit.goTo.isEmpty())
        m_entry->goToField(exit.goTo);
}

void PurchaseLinesWindow::columnLeft(const QString &field, int position)
{
    // The rules run for every field first, including the date and buyer code that then return
    // before the save step.
    follow(m_rules->cellLeft(field), position);
    if (field == kDateR || field == kNoBazar)
        return;
    RowSet *rows = m_context.booth->purchaseLines;
    // Saves only while a line is in edit and the cursor leaves either the chosen return column or
    // the last column; a refused save keeps the cursor on the line.
    const bool saveHere = m_returnColumn->currentText().toInt() == position + 1 ||
                          position == m_entry->lastPosition();
    if (!saveHere || !rows->isEditing())
        return;
    if (!m_rules->save())
        return;
    // The new line takes the load's date, so the cursor waits at the seller.
    if (appendLine())
        m_entry->goToPosition(1);
}

void PurchaseLinesWindow::pickSeller()
{
    // An existing current line is put into edit before picking, and a refused edit opens nothing;
    // with no current line the picker still opens.
    RowSet *rows = m_context.booth->purchaseLines;
    if (!rows->isEditing() && rows->currentIndex() >= 0 && !rows->edit())
        return;
    // The persons window opens as a picker limited to owners with name search, and its filter and
    // mode are put back to all and normal before the shared persons row set is read.
    PersonsWindow persons(m_context, this);
    persons.setMode(PersonsWindow::PickerMode);
    persons.selectListFilter(PersonSearch::ListFilter::Owners);
    persons.openNameSearch();
    const bool picked = persons.exec() == PersonsWindow::Picked;
    persons.selectListFilter(PersonSearch::ListFilter::All);
    persons.setMode(PersonsWindow::NormalMode);
    RowSet *p = m_context.booth->persons;
    // The person's number is passed only when a person was picked, while the name is read either
    // way; the rules' answer decides where the cursor goes.
    follow(m_rules->sellerChosen(picked ? p->value(QStringLiteral("NoPerson")) : QVariant(),
                                 p->text(QStringLiteral("NameFamily"))),
           m_entry->position());
}

void PurchaseLinesWindow::pickProduce()
{
    RowSet *kala = m_context.booth->produceKinds;
    ProduceKindsWindow kinds(m_context, this);
    const bool picked = kinds.exec() == ProduceKindsWindow::Picked;
    // Same pattern as the seller: the code only on Picked, the name always, and the rules choose
    // the next cell.
    follow(m_rules->produceChosen(picked ? kala->value(QStringLiteral("CodeKala")) : QVariant(),
                                  kala->text(QStringLiteral("Name"))),
           m_entry->position());
}

void PurchaseLinesWindow::moveLoad(LoadToolBar::Move move)
{
    // Committing first puts the typed value into the row before the save decides whether the move
    // may go ahead.
    m_entry->commitCell();
    RowSet *lines = m_context.booth->purchaseLines;
    if (lines->isEditing() && !m_rules->save())
        return;
    LoadToolBar::apply(move, m_context.booth->sentLoads);
    showHeader();
    // When the lines of the newly shown load have a last row, the cursor lands on its first
    // column.
    if (lines->last())
        m_entry->goToPosition(0);
}

void PurchaseLinesWindow::actNew()
{
    m_entry->commitCell();
    RowSet *rows = m_context.booth->purchaseLines;
    if (rows->isEditing() && !m_rules->save())
        return;
    // A line started by key begins at the date (position 0), unlike the append in columnLeft,
    // which starts at position 1.
    if (appendLine())
        m_entry->goToPosition(0);
}

bool PurchaseLinesWindow::appendLine()
{
    RowSet *rows = m_context.booth->purchaseLines;
    if (!rows->append())
        return false;
    RowSet *load = m_context.booth->sentLoads;
    // Without a current load the date is left as append set it.
    if (load->currentIndex() >= 0)
        rows->setValue(kDateR, load->value(kDateR));
    return true;
}

void PurchaseLinesWindow::actEdit()
{
    m_context.booth->purchaseLines->edit();
}

void PurchaseLinesWindow::actSave()
{
    m_entry->commitCell();
    m_rules->save();
}

void PurchaseLinesWindow::actCancel()
{
    m_entry->commitCell();
    m_context.booth->purchaseLines->cancel();
}

void PurchaseLinesWindow::actDelete()
{
    m_entry->commitCell();
    // The three delete actions differ only in the mode they pass to the rules: Ask, AtOnce or
    // Forced.
    m_rules->deleteCurrent(PurchaseLineRules::DeleteMode::Ask);
}

void PurchaseLinesWindow::actQuickDelete()
{
    m_entry->commitCell();
    m_rules->deleteCurrent(PurchaseLineRules::DeleteMode::AtOnce);
}

void PurchaseLinesWindow::actForcedDelete()
{
    m_entry->commitCell();
    m_rules->deleteCurrent(PurchaseLineRules::DeleteMode::Forced);
}

void PurchaseLinesWindow::actRound()
{
    m_entry->commitCell();
    // The toman setting is read afresh from BoothSettings on each press.
    m_rules->roundAmount(BoothSettings::load().toman);
}

void PurchaseLinesWindow::actRefresh()
{
    m_entry->commitCell();
    RowSet *rows = m_context.booth->purchaseLines;
    if (rows->isEditing() && !m_rules->save())
        return;
    // Runs only after any edited line was saved, so pending typing is not dropped by the requery.
    rows->requery();
}

void PurchaseLinesWindow::actRange()
{
    m_entry->commitCell();
    RowSet *lines = m_context.booth->purchaseLines;
    if (lines->isEditing() && !m_rules->save())
        return;
    // With no range dialog, or when it is cancelled, nothing changes.
    if (!m_range || !m_range->ask())
        return;
    // Both empty: the whole year, whatever century its dates are in.
    RowSet *loads = m_context.booth->sentLoads;
    // The range narrows the sent loads rather than the lines; showHeader then shows whichever load
    // is current after the requery.
    loads->setFilter(SentLoadTotals::rangeCondition(m_range->fromText(), m_range->toText(),
                                                    Vocab::Dates::AllFrom));
    loads->requery();
    showHeader();
}

void PurchaseLinesWindow::actPrint()
{
    m_entry->commitCell();
    // A print supplied by the opener replaces the built-in purchase report entirely.
    if (m_print)
        return m_print();
    RowSet *loads = m_context.booth->sentLoads;
    // With no current load nothing is printed.
    if (loads->currentIndex() < 0)
        return;
    LoadReportPrint::show(PurchaseReport::build(m_context.booth->db(),
                                                loads->value(QStringLiteral("IdKamiun")),
                                                LoadReportPrint::stamp(m_context)),
                          this);
}

void PurchaseLinesWindow::reject()
{
    // The window closes only when settleBeforeClosing returns true; it may ask the save question
    // and save through the rules.
    if (m_entry->settleBeforeClosing(SentLoadText::SaveRowQuestion,
                                     [this] { return m_rules->save(); }))
        QDialog::reject();
}
