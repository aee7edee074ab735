/*
 * Runs a window over the booth's shared sentLoads row set. The constructor wires an entry grid, a
 * column filter, a column search and a totals strip to that one set, and toolbar entries and
 * window keys send each action to a handler. Most handlers first commit the cell being typed and,
 * if the set is in edit mode, save through SentLoadRules, so a failed save stops the action.
 * Leaving some columns asks the rules where the cursor goes next. Totals are read again from the
 * database whenever the set is reset or a row changes, and choose() turns the same window into a
 * modal picker.
 */
#include "sentloadswindow.h"

#include "boothdata.h"
#include "columnsearch.h"
#include "daterangedialog.h"
#include "entrygrid.h"
#include "gridcelldelegate.h"
#include "gridlayoutstore.h"
#include "loadfigures.h"
#include "loadtoolbar.h"
#include "paths.h"
#include "personsearch.h"
#include "personswindow.h"
#include "prompter.h"
#include "registersearch.h"
#include "rowset.h"
#include "sentloadfilters.h"
#include "sentloadsettlementdialog.h"
#include "sentloadtext.h"
#include "sentloadtotals.h"
#include "vocabulary.h"
#include "windowkeys.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

namespace
{
const QString kIdKamiun = QStringLiteral("IdKamiun");
const QString kCodeSaheb = QStringLiteral("CodeSaheb");
const QString kNameSaheb = QStringLiteral("NameSaheb");
// The filter action's two captions: actFilter shows kFilterOn when toggleRow reports the filter on
// and kFilter otherwise, and followFilters puts kFilter back.
const QString kFilter = QStringLiteral("فيلتر");
const QString kFilterOn = QStringLiteral("حذف كليد");

// Built once on first use. refreshTotals fills the strip by index 0 to 5, so this order (SumTedad
// through SumKomisiunCost) must match the order of the texts it builds.
const QList<LoadFigures::Figure> &totals()
{
    static const QList<LoadFigures::Figure> list = {
        {QStringLiteral("SumTedad"), QStringLiteral("جـــمـــع تــعــداد : ")},
        {QStringLiteral("SumWeighC"), QStringLiteral("جــمــع وزن نـاخـالـص : ")},
        {QStringLiteral("SumWeighM"), QStringLiteral("جــمــع وزن خـالـص : ")},
        {QStringLiteral("SumSafiCost"), QStringLiteral("جمع كل خريد : ")},
        {QStringLiteral("SumSumForosh"), QStringLiteral("جمع فروش : ")},
        {QStringLiteral("SumKomisiunCost"), QStringLiteral("جمع كميسيون: ")}};
    return list;
}
} // namespace

// The grid layout is loaded from this name in Paths::dbgFolder() when the window is shown, and
// saved there when it closes.
QString SentLoadsWindow::layoutFile()
{
    return QStringLiteral("Bar.Dbg");
}

SentLoadsWindow::SentLoadsWindow(const WindowContext &context, DateRangeDialog *range,
                                 QWidget *parent)
    : QDialog(parent), m_context(context), m_range(range),
      m_rules(SentLoadRules::of(context.booth->sentLoads))
{
    setObjectName(QStringLiteral("SentLoadsWindow"));
    setWindowTitle(SentLoadText::LoadsCaption);
    setLayoutDirection(Qt::RightToLeft);
    resize(1000, 520);
    m_toolBar = new LoadToolBar(this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->horizontalHeader()->setSectionsMovable(true);
    // The grid, the filters, the search and the rules all work on this one set, so moving or
    // saving here moves or saves the set every other user of it sees.
    RowSet *rows = context.booth->sentLoads;
    m_entry = new EntryGrid(m_grid, rows, context.prompter);
    using K = RowSetModel::Kind;
    // The order here is the grid's column order. The fourth value is false only for IdKamiun,
    // KomisiunCost, SafiCost and SumForosh, and the filter loop below leaves out the last entry,
    // TypeKAla.
    m_entry->setColumns(
        {{kIdKamiun, QStringLiteral("ش بار"), K::Number, false},
         {QStringLiteral("IdPage"), QStringLiteral("ش صفحه"), K::Number, true},
         {QStringLiteral("TypeBar"), QStringLiteral("نوع بار"), K::Text, true},
         {QStringLiteral("DateR"), QStringLiteral("تاريخ"), K::Date, true},
         {QStringLiteral("NoBarname"), QStringLiteral("ش بارنامه"), K::Number, true},
         {QStringLiteral("NoMachin"), QStringLiteral("ش ماشين"), K::Text, true},
         {kCodeSaheb, QStringLiteral("كــــد"), K::Number, true},
         {kNameSaheb, QStringLiteral("نام خريدار"), K::Text, true},
         {QStringLiteral("Tedad"), QStringLiteral("تعداد"), K::Number, true},
         {QStringLiteral("WeighC"), QStringLiteral("ناخالص"), K::Number, true},
         {QStringLiteral("WeighM"), QStringLiteral("خالص"), K::Number, true},
         {QStringLiteral("Keraye"), QStringLiteral("كرايه"), K::Money, true},
         {QStringLiteral("AnotherCost"), QStringLiteral("ساير هزينه ها"), K::Money, true},
         {QStringLiteral("Takhliye"), QStringLiteral("كارگري"), K::Money, true},
         {QStringLiteral("KomisiunCost"), QStringLiteral("كميسيون"), K::Money, false},
         {QStringLiteral("SafiCost"), QStringLiteral("جمع كل خريد"), K::Money, false},
         {QStringLiteral("SumForosh"), QStringLiteral("جمع فروش"), K::Money, false},
         {QStringLiteral("Comment"), QStringLiteral("توضيحات"), K::Text, true},
         {QStringLiteral("Fi"), QStringLiteral("في فروش"), K::Money, true},
         {QStringLiteral("TypeKAla"), QStringLiteral("نوع جنس"), K::Text, true}});
    GridCellDelegate *d = m_entry->delegate();
    d->setDateField(QStringLiteral("DateR"));
    // TypeBar can only take the two vocabulary values, consignment and bought.
    d->setChoices(QStringLiteral("TypeBar"), {Vocab::TypeBar::Consignment, Vocab::TypeBar::Bought});
    d->setMaxLength(QStringLiteral("NoMachin"), 15);
    d->setMaxLength(kNameSaheb, 30);
    d->setMaxLength(QStringLiteral("Comment"), 30);
    d->setMaxLength(QStringLiteral("TypeKAla"), 10);
    for (const char *f : {"IdPage", "NoBarname", "CodeSaheb", "Tedad", "WeighC", "WeighM", "Keraye",
                          "AnotherCost", "Takhliye", "Fi"})
        d->setNumeric(QString::fromLatin1(f));
    // The lambda captures the model's rows pointer and not this, so the tint of a row comes from
    // SentLoadRules::tint over the set alone.
    m_entry->setRowTint(
        [rows = m_entry->rows()](int row) { return SentLoadRules::tint(*rows, row); });
    // Called with the field just left and its position. Only four fields get a rule in columnLeft.
    m_entry->setColumnRule([this](const QString &f, int p) { columnLeft(f, p); });
    // In choose mode a double click picks the load, otherwise it opens the purchase lines.
    connect(m_grid, &QTableView::doubleClicked, this, [this] {
        if (m_choosing)
            actChoose();
        else
            actLines();
    });

    // Lists over every column but the last.
    QList<ColumnFilter::Column> filterColumns;
    const QList<RowSetModel::Column> &columns = m_entry->model()->columns();
    // The loop stops one column early: with 20 columns c runs from 0 to 18, so TypeKAla gets no
    // list.
    for (int c = 0; c + 1 < columns.size(); ++c)
        filterColumns << ColumnFilter::Column{columns.at(c).field, columns.at(c).title,
                                              columns.at(c).kind == K::Text ||
                                                  columns.at(c).kind == K::Date};
    m_filters = new SentLoadFilters(rows, m_grid, filterColumns, this);
    RegisterSearch::Options search;
    // While the filter row is shown, the column search is blocked. actFilter also closes any open
    // search before it toggles the row.
    search.blocked = [this] { return m_filters->rowShown(); };
    m_search = RegisterSearch::attach(m_grid, rows, m_entry->model(), search);

    m_totals = new LoadFigures(totals(), this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_totals);
    buildActions();
    // Saves and deletes of the shared rows re-read the totals, whichever window made them.
    connect(rows, &RowSet::reset, this, &SentLoadsWindow::refreshTotals);
    connect(rows, &RowSet::rowChanged, this, &SentLoadsWindow::refreshTotals);
}

void SentLoadsWindow::buildActions()
{
    using T = SentLoadsWindow;
    // Wraps a member-function pointer into a callable with no arguments bound to this, so each
    // toolbar entry can name its handler directly.
    auto run = [this](void (T::*member)()) { return [this, member] { (this->*member)(); }; };
    // The object names matter: actFilter and followFilters find the "ActFilter" action by name to
    // change its caption. ActSettle and ActLines each answer two shortcuts.
    m_toolBar->addKeys(
        {{"ActExit", QStringLiteral("خـروج"), {QKeySequence(Qt::Key_Escape)}, run(&T::reject)},
         {"ActFilter", kFilter, {}, run(&T::actFilter)},
         {"ActRange",
          QStringLiteral("ساير بارها"),
          {QKeySequence(Qt::CTRL | Qt::Key_A)},
          run(&T::actRange)},
         {"ActSettle",
          QStringLiteral("ارسال بار"),
          {QKeySequence(Qt::CTRL | Qt::Key_R), QKeySequence(Qt::CTRL | Qt::Key_S)},
          run(&T::actSettle)},
         {"ActLines",
          QStringLiteral("ريز خريد"),
          {QKeySequence(Qt::ALT | Qt::Key_R), QKeySequence(Qt::Key_F3)},
          run(&T::actLines)},
         {"ActCancel",
          QStringLiteral("انصراف"),
          {QKeySequence(Qt::CTRL | Qt::Key_Q)},
          run(&T::actCancel)},
         {"ActDelete",
          QStringLiteral("حذف"),
          {QKeySequence(Qt::CTRL | Qt::Key_Delete)},
          run(&T::actDelete)}});
    // These keys have no toolbar button and act only while this window has the keyboard.
    addWindowKeys<T>(
        this, {{"ActQuickDelete", QKeySequence(Qt::SHIFT | Qt::Key_Delete), &T::actQuickDelete},
               {"ActNew", QKeySequence(Qt::Key_Insert), &T::actNew},
               {"ActEdit", QKeySequence(Qt::CTRL | Qt::Key_E), &T::actEdit},
               {"ActSave", QKeySequence(Qt::Key_F2), &T::actSave},
               {"ActReceiver", QKeySequence(Qt::Key_F8), &T::pickReceiver}});
    RowSet *rows = m_context.booth->sentLoads;
    // Navigation keys move the set's cursor directly. Unlike the toolbar handlers, they commit no
    // cell and save nothing first.
    addWindowKey(this, "ActFirst", QKeySequence(Qt::CTRL | Qt::Key_Home),
                 [rows] { rows->first(); });
    addWindowKey(this, "ActPrior", QKeySequence(Qt::Key_PageUp), [rows] { rows->prior(); });
    addWindowKey(this, "ActNext", QKeySequence(Qt::Key_PageDown), [rows] { rows->next(); });
    addWindowKey(this, "ActLast", QKeySequence(Qt::CTRL | Qt::Key_End), [rows] { rows->last(); });
    // The calculator key is added only when the context supplies a way to open it.
    if (m_context.openCalculator)
        addWindowKey(this, "ActCalculator", QKeySequence(Qt::Key_F7), m_context.openCalculator);
}

// The saved layout is applied before followFilters, so a date condition replaced there is in place
// before refreshTotals reads sums under the set's filter. The grid then takes the focus.
void SentLoadsWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    GridLayoutStore::load(m_grid, Paths::dbgFolder(), layoutFile());
    followFilters();
    refreshTotals();
    m_grid->setFocus();
}

// Accept, reject and choose all end here, so the layout is saved on every way of closing.
void SentLoadsWindow::done(int result)
{
    GridLayoutStore::save(m_grid, Paths::dbgFolder(), layoutFile());
    QDialog::done(result);
}

// Sums come from the database under the set's current filter, not from the rows loaded in the
// grid. Index i goes to the figure in the same position in totals().
void SentLoadsWindow::refreshTotals()
{
    const SentLoadTotals t =
        SentLoadTotals::read(m_context.booth->db(), m_context.booth->sentLoads->filter());
    using K = RowSetModel::Kind;
    const QList<QString> texts = {RowSetModel::displayText(t.tedad, K::Number),
                                  RowSetModel::displayText(t.weighC, K::Number),
                                  RowSetModel::displayText(t.weighM, K::Number),
                                  t.safiCost.format(),
                                  t.sumForosh.format(),
                                  t.komisiun.format()};
    for (int i = 0; i < texts.size(); ++i)
        m_totals->setText(i, texts.at(i));
}

QString SentLoadsWindow::totalText(const QString &name) const
{
    return m_totals->text(name);
}

// pickReceiver takes precedence and ends the step. Otherwise back returns to the column that was
// left, or goTo jumps to a named field. An Exit with none of these leaves the cursor where it is.
void SentLoadsWindow::follow(const SentLoadRules::Exit &exit, int position)
{
    if (exit.pickReceiver) {
        pickReceiver();
        return;
    }
    if (exit.back)
        m_entry->goToPosition(position);
    else if (!exit.goTo.isEmpty())
        m_entry->goToField(exit.goTo);
}

void SentLoadsWindow::columnLeft(const QString &field, int position)
{
    if (field == QLatin1String("TypeBar"))
        follow(m_rules->typeLeft(), position);
    else if (field == QLatin1String("DateR"))
        follow(m_rules->dateLeft(), position);
    else if (field == kCodeSaheb)
        follow(m_rules->receiverCodeLeft(), position);
    else if (field == kNameSaheb)
        follow(m_rules->receiverNameLeft(), position);
}

// Opens the persons window as a picker limited to buyers, with the name search ready. The list
// filter and mode are set back after it closes.
void SentLoadsWindow::pickReceiver()
{
    PersonsWindow persons(m_context, this);
    persons.setMode(PersonsWindow::PickerMode);
    persons.selectListFilter(PersonSearch::ListFilter::Buyers);
    persons.openNameSearch();
    const bool picked = persons.exec() == PersonsWindow::Picked;
    persons.selectListFilter(PersonSearch::ListFilter::All);
    persons.setMode(PersonsWindow::NormalMode);
    RowSet *p = m_context.booth->persons;
    // receiverChosen gets a null number when nothing was picked or the person is not a buyer. The
    // name is read from the persons set's current row either way.
    const bool customer = picked && p->text(QStringLiteral("MoFo")) == Vocab::MoFo::Buyer;
    follow(m_rules->receiverChosen(customer ? p->value(QStringLiteral("NoPerson")) : QVariant(),
                                   p->text(QStringLiteral("NameFamily"))),
           m_entry->position());
}

// The pending cell is committed first so the rules see it. startSettlement must agree before the
// dialog opens, and isPurchased chooses which of the dialog's two forms it shows.
void SentLoadsWindow::actSettle()
{
    m_entry->commitCell();
    if (!m_rules->startSettlement())
        return;
    SentLoadSettlementDialog dialog(m_context, m_rules->isPurchased(), this);
    RowSet *rows = m_context.booth->sentLoads;
    if (dialog.exec() == QDialog::Accepted)
        m_rules->save();
    else
        rows->cancel();
}

void SentLoadsWindow::actLines()
{
    m_entry->commitCell();
    RowSet *rows = m_context.booth->sentLoads;
    // A load being typed is saved when it has a receiver, otherwise dropped.
    if (rows->isEditing()) {
        // A receiver code of only spaces counts as empty, so that load is dropped.
        if (rows->value(kCodeSaheb).toString().trimmed().isEmpty())
            rows->cancel();
        else if (!m_rules->save())
            return;
    }
    // The lines action is optional. followFilters runs either way, so a range chosen there
    // replaces the date condition here.
    if (m_openLines)
        m_openLines();
    followFilters();
}

// Ask lets the rules confirm first. AtOnce, from Shift+Delete, deletes the current load straight
// away.
void SentLoadsWindow::actDelete()
{
    m_entry->commitCell();
    m_rules->deleteCurrent(SentLoadRules::DeleteMode::Ask);
}

void SentLoadsWindow::actQuickDelete()
{
    m_entry->commitCell();
    m_rules->deleteCurrent(SentLoadRules::DeleteMode::AtOnce);
}

// A pending load is saved first. Nothing changes without a range dialog or when its question is
// cancelled. Otherwise the chosen range, built with Vocab::Dates::AllFrom, replaces the filter's
// date condition.
void SentLoadsWindow::actRange()
{
    m_entry->commitCell();
    RowSet *rows = m_context.booth->sentLoads;
    if (rows->isEditing() && !m_rules->save())
        return;
    if (!m_range || !m_range->ask())
        return;
    m_filters->applyRange(SentLoadTotals::rangeCondition(m_range->fromText(), m_range->toText(),
                                                         Vocab::Dates::AllFrom));
}

void SentLoadsWindow::actFilter()
{
    m_entry->commitCell();
    RowSet *rows = m_context.booth->sentLoads;
    if (rows->isEditing() && !m_rules->save())
        return;
    m_search->close();
    const bool on = m_filters->toggleRow();
    // The caption follows the state toggleRow returns.
    findChild<QAction *>(QStringLiteral("ActFilter"))->setText(on ? kFilterOn : kFilter);
}

// A range chosen in the purchase lines, or a new working date, replaces the date condition.
void SentLoadsWindow::followFilters()
{
    if (m_filters->follow())
        findChild<QAction *>(QStringLiteral("ActFilter"))->setText(kFilter);
}

// A new row is added only after any pending load saves. The cursor goes to position 1 only when
// append succeeds.
void SentLoadsWindow::actNew()
{
    m_entry->commitCell();
    RowSet *rows = m_context.booth->sentLoads;
    if (rows->isEditing() && !m_rules->save())
        return;
    if (rows->append())
        m_entry->goToPosition(1);
}

// Unlike the other handlers, this commits nothing and saves nothing first. It only puts the
// current row into edit mode.
void SentLoadsWindow::actEdit()
{
    m_context.booth->sentLoads->edit();
}

void SentLoadsWindow::actSave()
{
    m_entry->commitCell();
    m_rules->save();
}

void SentLoadsWindow::actCancel()
{
    m_entry->commitCell();
    m_context.booth->sentLoads->cancel();
}

// A pending load must save before it can be chosen. With no current row the window stays open and
// m_chosen stays null.
void SentLoadsWindow::actChoose()
{
    RowSet *rows = m_context.booth->sentLoads;
    if (rows->isEditing() && !m_rules->save())
        return;
    if (rows->currentIndex() < 0)
        return;
    m_chosen = rows->value(kIdKamiun);
    accept();
}

// m_chosen is cleared first, so closing without a pick returns a null QVariant. While a load is
// being edited, the Enter override returns false and Enter keeps its normal grid behaviour. The
// override and the choosing flag are cleared after exec, so a later normal showing double-clicks
// into the lines again.
QVariant SentLoadsWindow::choose()
{
    m_choosing = true;
    m_chosen = QVariant();
    m_entry->setEnterOverride([this] {
        if (m_context.booth->sentLoads->isEditing())
            return false;
        actChoose();
        return true;
    });
    exec();
    m_entry->setEnterOverride({});
    m_choosing = false;
    return m_chosen;
}

// settleBeforeClosing deals with a pending load, asking SaveRowQuestion and saving through the
// rules. The window closes only when that returns true.
void SentLoadsWindow::reject()
{
    if (m_entry->settleBeforeClosing(SentLoadText::SaveRowQuestion,
                                     [this] { return m_rules->save(); }))
        QDialog::reject();
}
