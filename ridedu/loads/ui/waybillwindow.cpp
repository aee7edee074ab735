/*
 * Builds the waybill register window: a grid bound to the shared waybill row set, a row of
 * settled-state radio buttons, a totals panel and a toolbar of key-bound actions. The constructor
 * reuses the rules already attached to the row set, or installs its own, before any widget is
 * built, because the grid model and the navigator both take them. Keys and toolbar buttons run the
 * act* methods. Most of these first close the open row through finishEdit and then call the row
 * set, the rules, the filters or callbacks that the main window hands over later through
 * setAction. In pick mode, a plain Enter accepts the dialog on the current load.
 */
#include "waybillwindow.h"

#include "boothdata.h"
#include "columnfit.h"
#include "columnsearch.h"
#include "daterangedialog.h"
#include "flowtoolbar.h"
#include "gridcelldelegate.h"
#include "gridlayoutstore.h"
#include "gridrowsync.h"
#include "paths.h"
#include "prompter.h"
#include "registersearch.h"
#include "rowset.h"
#include "waybillfilters.h"
#include "waybillgridmodel.h"
#include "waybillnavigator.h"
#include "waybilltext.h"
#include "waybillwindowtext.h"
#include "vocabulary.h"
#include "windowkeys.h"
#include "workingdate.h"
#include "workingdates.h"

#include <QAction>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace
{
// Name of the layout file that GridLayoutStore loads from Paths::dbgFolder() and registers the
// grid under, so the column layout is shared across openings.
const QString kLayoutFile = QStringLiteral("Barnameh.dbg");

// Maps a field name to its column kind: Money and Number come from the two fixed lists, "DateR" is
// the only Date, and any other name is Text, e.g. "Fi" gives Money and "NameSaheb" gives Text.
RowSetModel::Kind kindOf(const QString &f)
{
    using K = RowSetModel::Kind;
    // Static lists are built once on first call; lookups are case-sensitive exact matches.
    static const QStringList money = {"Keraye", "AnotherCost", "Takhliye", "Fi", "SafiCost"};
    static const QStringList numbers = {"IdKamiun", "IdPage", "NoBarname", "CodeSaheb",
                                        "Tedad",    "WeighC", "WeighM",    "IdSpring",
                                        "IdBaste",  "TagKar", "WZ"};
    if (money.contains(f))
        return K::Money;
    if (numbers.contains(f))
        return K::Number;
    return f == QLatin1String("DateR") ? K::Date : K::Text;
}
} // namespace

WaybillWindow::WaybillWindow(const WindowContext &context, DateRangeDialog *dateRange,
                             QWidget *parent)
    : QDialog(parent), m_context(context), m_dateRange(dateRange), m_rows(context.booth->waybills)
{
    // Rules hang on the row set, so a second window over the same waybills finds and shares them.
    m_rules = WaybillRules::of(m_rows);
    if (!m_rules) {
        // Normally hung at start-up; a window opened on its own still saves by the rules.
        BoothData *booth = context.booth;
        WaybillRules::Setup s;
        s.db = booth->db();
        s.prompter = context.prompter;
        // The rules outlive the window (they hang on the shared row set): capture no window.
        WorkingDate *wd = context.workingDate;
        // With no WorkingDate object in the context, the booth's own working date is used.
        s.workingDate = [wd, booth] { return wd ? wd->text() : booth->workingDate(); };
        s.rebuildTotals = [booth] { booth->rebuildWaybillTotals(booth->waybills->filter()); };
        // The QPointer makes the callback return false once the window is gone, or while no opener
        // was set through setSettlementOpen.
        s.settlementOpen = [self = QPointer<WaybillWindow>(this)] {
            return self && self->m_settlementOpen && self->m_settlementOpen();
        };
        m_rules = WaybillRules::install(m_rows, s);
    }
    setObjectName(QStringLiteral("WaybillWindow"));
    setWindowTitle(WaybillText::WindowTitle);
    setLayoutDirection(Qt::RightToLeft);
    resize(1100, 640);

    auto *layout = new QVBoxLayout(this);
    // Wraps onto a second row rather than hiding buttons on a narrow screen.
    m_toolBar = new FlowToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("toolBar"));
    layout->addWidget(m_toolBar);
    buildGrid();
    buildPanels();
    m_filters = new WaybillFilters(context.booth, m_grid, m_filterColumns, m_allOption, this);
    // The settled-state group box goes directly below the toolbar and above the grid.
    layout->insertWidget(1, m_settledFilter->buttons().first()->parentWidget());
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_sumsPanel);
    layout->addWidget(m_statusBar);
    buildActions();

    connect(context.booth->waybillTotals, &RowSet::reset, this, &WaybillWindow::updateTotals);
    if (context.workingDate)
        connect(context.workingDate, &WorkingDate::changed, this,
                &WaybillWindow::workingDateChanged);
    // Fills the totals once now; later changes arrive through the reset signal connected above.
    updateTotals();
    // The totals panel starts hidden; F9 (actTotals) or setTotalsVisible shows it.
    m_sumsPanel->hide();
}

void WaybillWindow::buildGrid()
{
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("grid"));
    // A dynamic property on the grid, read by code outside this window.
    m_grid->setProperty("ownEnter", true);
    m_model = new WaybillGridModel(m_rows, m_rules, this);
    QList<RowSetModel::Column> columns;
    for (const auto &c : WaybillWindowText::kColumns) {
        const QString f = QString::fromLatin1(c.field);
        // Columns filled in by the model rather than typed (IdKamiun, SpringName, NameBaste and
        // the remaining fields) are made read-only through the last member of the column entry.
        const bool computed = f == QLatin1String("IdKamiun") || f == QLatin1String("SpringName") ||
                              f == QLatin1String("NameBaste") ||
                              WaybillGridModel::isRemainingField(f);
        columns.append({f, c.title, kindOf(f), !computed});
    }
    m_model->setColumns(columns);
    m_grid->setModel(m_model);
    auto *delegate = new WaybillDelegate(m_grid);
    for (const RowSetModel::Column &c : columns) {
        // A partnership's loss and a bought load's profit may be below zero.
        NumberValidator::Rule rule;
        rule.negative =
            c.field == QLatin1String("TagKar") || c.field == QLatin1String("KomisiunCost");
        if (c.field == QLatin1String("NoBarname")) {
            // With decimals 0 and amount false, the editor takes digits only, with no thousands
            // grouping as an amount.
            rule.wholeDigits = 18; // a whole number of up to 18 digits, not an amount
            rule.decimals = 0;
            rule.amount = false;
        }
        // Numeric editors are attached only to editable Number or Money columns, so a rule built
        // for a Text or read-only column goes unused.
        if (c.editable && (c.kind == RowSetModel::Kind::Number || c.kind == RowSetModel::Kind::Money))
            delegate->setNumeric(c.field, rule);
    }
    delegate->setPrompter(m_context.prompter);
    m_grid->setItemDelegate(delegate);
    connect(delegate, &WaybillDelegate::enterPressed, this, &WaybillWindow::enterPressed);
    // Double-click is left out of the edit triggers because a double-click opens the scale window
    // instead.
    m_grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_grid->verticalHeader()->setDefaultSectionSize(24);
    m_grid->horizontalHeader()->setSectionsMovable(true);
    // The window filters the grid's key presses so Enter is handled by enterPressed rather than by
    // the view.
    m_grid->installEventFilter(this);
    for (int c = 0; c < m_model->columnCount(); ++c)
        m_grid->setColumnWidth(c, c == 7 || c == 8 || c == 21 ? 130 : 80);
    GridLayoutStore::load(m_grid, Paths::dbgFolder(), kLayoutFile);
    ColumnFit::install(m_grid);
    GridLayoutStore::registerGrid(m_grid, kLayoutFile);
    // Runs after the saved layout is applied, so the model learns whether any remaining column is
    // visible; the two connections below keep this current afterwards.
    updateRemainingShown();
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionCountChanged, this,
            &WaybillWindow::updateRemainingShown);
    // Hiding or showing a column (grid settings) resizes its section.
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionResized, this,
            &WaybillWindow::updateRemainingShown);
    new GridRowSync(m_grid, m_rows);
    m_navigator = new WaybillNavigator(m_grid, m_model, m_rules, m_context, this);
    connect(m_navigator, &WaybillNavigator::purchaseItemsRequested, this,
            &WaybillWindow::actPurchaseItems);
    connect(m_grid, &QTableView::doubleClicked, this, [this] { actScale(); });

    RegisterSearch::Options search;
    // Searching is blocked while the filter row is on. filterRowOn guards against m_filters still
    // being null, because it is created only after buildGrid returns.
    search.blocked = [this] { return filterRowOn(); };
    search.locate = RowSet::CaseInsensitive;
    m_search = RegisterSearch::attach(m_grid, m_rows, m_model, search);

    QList<ColumnFilter::Column> filterColumns;
    // Only the first 15 model columns are offered to the column filter, each flagged true when its
    // kind is Text or Date.
    for (int c = 0; c < 15; ++c) {
        const RowSetModel::Column &col = m_model->columns().at(c);
        filterColumns.append(
            {col.field, col.title,
             col.kind == RowSetModel::Kind::Text || col.kind == RowSetModel::Kind::Date});
    }
    m_filterColumns = filterColumns;
}

void WaybillWindow::buildPanels()
{
    auto *box = new QGroupBox(WaybillText::SettledBoxTitle, this);
    box->setObjectName(QStringLiteral("settledFilter"));
    auto *row = new QHBoxLayout(box);
    m_settledFilter = new QButtonGroup(box);
    m_settledOption = new QRadioButton(WaybillText::ChoiceSettled, box);
    m_allOption = new QRadioButton(WaybillText::ChoiceAll, box);
    m_unsettledOption = new QRadioButton(WaybillText::ChoiceUnsettled, box);
    int id = 0;
    // Button ids follow this order, 0 settled, 1 all, 2 unsettled, and settledChoice relies on
    // that mapping. NoFocus keeps keyboard focus in the grid.
    for (QRadioButton *r : {m_settledOption, m_allOption, m_unsettledOption}) {
        r->setFocusPolicy(Qt::NoFocus);
        m_settledFilter->addButton(r, id++);
        row->addWidget(r);
    }
    row->addStretch(1);
    m_allOption->setChecked(true);
    connect(m_settledFilter, &QButtonGroup::idClicked, this, &WaybillWindow::settledChoice);

    m_sumsPanel = new QFrame(this);
    m_sumsPanel->setObjectName(QStringLiteral("sumsPanel"));
    m_sumsPanel->setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(m_sumsPanel);
    int i = 0;
    for (const auto &t : WaybillWindowText::kTotals) {
        // Three totals per row, each label followed by its value: entry 4 goes to row 1, with its
        // label in column 2 and its value in column 3.
        grid->addWidget(new QLabel(t.label, m_sumsPanel), i / 3, (i % 3) * 2);
        auto *value = new QLabel(m_sumsPanel);
        value->setObjectName(QStringLiteral("Sum_") + QString::fromLatin1(t.field));
        // updateTotals reads this property to know which total field the label shows.
        value->setProperty("field", QString::fromLatin1(t.field));
        value->setStyleSheet(QStringLiteral("font-weight: bold"));
        grid->addWidget(value, i / 3, (i % 3) * 2 + 1);
        m_totals << value;
        ++i;
    }

    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("statusBar"));
    m_statusBar->setSizeGripEnabled(false);
    for (const QString &part : WaybillWindowText::StatusParts)
        m_statusBar->addWidget(new QLabel(part, m_statusBar));
}

void WaybillWindow::buildActions()
{
    using T = WaybillWindow;
    const QKeySequence none;
    // Each entry gives an object name, caption, key list, handler and a flag. The four moves have
    // no handler here and are connected to the row set below.
    addToolKeys<T>(
        this, m_toolBar,
        {
            {"ActExit", WaybillWindowText::Exit, {QKeySequence(Qt::Key_Escape)}, &T::reject, true},
            {"ActFilter",
             WaybillWindowText::Filter,
             {QKeySequence(Qt::Key_F4)},
             &T::actToggleFilterRow,
             true},
            {"ActSettle",
             WaybillWindowText::Settle,
             {QKeySequence(Qt::CTRL | Qt::Key_S)},
             &T::actSettle,
             true},
            {"ActOtherLoads",
             WaybillWindowText::OtherLoads,
             {QKeySequence(Qt::CTRL | Qt::Key_A)},
             &T::actDateRange,
             true},
            {"ActRevert",
             WaybillWindowText::Revert,
             {QKeySequence(Qt::CTRL | Qt::Key_F)},
             &T::actRevert,
             true},
            {"ActReconcile",
             WaybillWindowText::Reconcile,
             {QKeySequence(Qt::CTRL | Qt::Key_F9)},
             &T::actReconcile,
             true},
            {"ActPurchaseItems",
             WaybillWindowText::PurchaseItems,
             {QKeySequence(Qt::ALT | Qt::Key_R)},
             &T::actPurchaseItems,
             true},
            {"ActDelete",
             WaybillWindowText::Delete,
             {QKeySequence(Qt::CTRL | Qt::Key_Delete)},
             &T::actDelete,
             true},
            {"ActCancel",
             WaybillWindowText::Cancel,
             {QKeySequence(Qt::CTRL | Qt::Key_Q)},
             &T::actCancel,
             true},
            {"ActRefresh",
             WaybillWindowText::Refresh,
             {QKeySequence(Qt::CTRL | Qt::Key_R)},
             &T::actRefresh,
             true},
            {"ActNew", WaybillWindowText::New, {QKeySequence(Qt::Key_Insert)}, &T::actNew, true},
            {"ActEdit",
             WaybillWindowText::Edit,
             {QKeySequence(Qt::CTRL | Qt::Key_E)},
             &T::actEdit,
             true},
            {"ActSave", WaybillWindowText::Save, {QKeySequence(Qt::Key_F2)}, &T::actSave, true},
            {"ActFirst",
             WaybillWindowText::First,
             {QKeySequence(Qt::CTRL | Qt::Key_Home)},
             nullptr,
             true},
            {"ActPrior", WaybillWindowText::Prior, {QKeySequence(Qt::Key_PageUp)}, nullptr, true},
            {"ActNext", WaybillWindowText::Next, {QKeySequence(Qt::Key_PageDown)}, nullptr, true},
            {"ActLast",
             WaybillWindowText::Last,
             {QKeySequence(Qt::CTRL | Qt::Key_End)},
             nullptr,
             true},
            {"ActFreight",
             WaybillWindowText::Freight,
             {QKeySequence(Qt::Key_F8)},
             &T::actFreight,
             false},
            {"ActTotals",
             WaybillWindowText::Totals,
             {QKeySequence(Qt::Key_F9)},
             &T::actTotals,
             false},
            {"ActRoundPurchase",
             QString(),
             {QKeySequence(Qt::Key_F1)},
             &T::actRoundPurchase,
             false},
            {"ActSearch", QString(), {QKeySequence(Qt::Key_F3)}, &T::actSearch, false},
            {"ActCalculator", QString(), {QKeySequence(Qt::Key_F7)}, &T::actCalculator, false},
            {"ActBalance", QString(), {QKeySequence(Qt::Key_F10)}, &T::actBalance, false},
            {"ActUnsettled", QString(), {QKeySequence(Qt::Key_F12)}, &T::actUnsettled, false},
            {"ActScale",
             WaybillWindowText::Scale,
             {QKeySequence(Qt::CTRL | Qt::Key_P), QKeySequence(Qt::Key_F6)},
             &T::actScale,
             true},
        });
    action(QStringLiteral("ActSettle"))->setToolTip(WaybillWindowText::SettleHint);
    action(QStringLiteral("ActRevert"))->setToolTip(WaybillWindowText::RevertHint);
    action(QStringLiteral("ActPurchaseItems"))->setToolTip(WaybillWindowText::PurchaseItemsHint);
    // The move actions step the row set directly; the grid follows through GridRowSync.
    connect(action(QStringLiteral("ActFirst")), &QAction::triggered, m_rows, &RowSet::first);
    connect(action(QStringLiteral("ActLast")), &QAction::triggered, m_rows, &RowSet::last);
    connect(action(QStringLiteral("ActPrior")), &QAction::triggered, m_rows, &RowSet::prior);
    connect(action(QStringLiteral("ActNext")), &QAction::triggered, m_rows, &RowSet::next);

    // Windows of later issues: present, disabled until handed over.
    struct Later {
        const char *id;
        QString caption;
        QKeySequence key;
    };
    // Object names become "Act" plus the id, e.g. "ActPrintLoads", which is how action() and the
    // context menu find them.
    const Later later[] = {
        {"PrintLoads", WaybillWindowText::PrintLoads, QKeySequence(Qt::Key_F5)},
        {"PrintSettlement", WaybillWindowText::PrintSettlement, QKeySequence(Qt::ALT | Qt::Key_S)},
        {"AllSales", WaybillWindowText::AllSales, none},
        {"TableSettings", WaybillWindowText::TableSettings, QKeySequence(Qt::CTRL | Qt::Key_T)},
        {"PrintRegister", WaybillWindowText::PrintRegister, QKeySequence(Qt::CTRL | Qt::Key_F5)},
        {"DailySales", QString(), QKeySequence(Qt::Key_F11)},
    };
    // Each placeholder starts disabled, gets its shortcut in window context and calls runLater
    // with its id. Only captioned entries appear on the toolbar.
    for (const Later &l : later) {
        const QString id = QString::fromLatin1(l.id);
        auto *a = new QAction(l.caption, this);
        a->setObjectName(QStringLiteral("Act") + id);
        a->setShortcut(l.key);
        a->setShortcutContext(Qt::WindowShortcut);
        a->setEnabled(false);
        connect(a, &QAction::triggered, this, [this, id] { runLater(id); });
        addAction(a);
        if (!l.caption.isEmpty())
            m_toolBar->addAction(a);
        m_later.insert(id, a);
    }
    action(QStringLiteral("ActPrintLoads"))->setToolTip(WaybillWindowText::PrintLoadsHint);
    // These ids have no placeholder action, so setAction finds null in m_later and enables nothing
    // for them. "Scale" and "Settlement" instead enable ActScale and ActSettle.
    for (const char *id : {"Scale", "Settlement", "CombinedSettlement", "PurchaseItems", "Freight",
                           "PrintCombinedSettlement"})
        m_later.insert(QString::fromLatin1(id), nullptr);
    action(QStringLiteral("ActScale"))->setEnabled(false);
    action(QStringLiteral("ActSettle"))->setEnabled(false);
    // Balance and calculator are enabled only when the context supplies their callbacks.
    action(QStringLiteral("ActBalance"))->setEnabled(bool(m_context.showBalance));
    action(QStringLiteral("ActCalculator"))->setEnabled(bool(m_context.openCalculator));

    // The context menu: scale, date range, register printout, freight, settlement, all sales,
    // settlement sheet and the four moves.
    for (const char *name :
         {"ActScale", "ActOtherLoads", "ActPrintRegister", "ActFreight", "ActSettle", "ActAllSales",
          "ActPrintSettlement", "ActFirst", "ActPrior", "ActNext", "ActLast"})
        m_grid->addAction(action(QString::fromLatin1(name)));
}

QAction *WaybillWindow::action(const QString &objectName) const
{
    // Searches only the window's direct children and returns null when no action has that name.
    return findChild<QAction *>(objectName, Qt::FindDirectChildrenOnly);
}

// Passing an empty function disables the matching action again, because the enabled state follows
// bool(run).
void WaybillWindow::setAction(const QString &id, std::function<void()> run)
{
    m_laterRuns.insert(id, run);
    if (QAction *a = m_later.value(id))
        a->setEnabled(bool(run));
    if (id == QLatin1String("Scale"))
        action(QStringLiteral("ActScale"))->setEnabled(bool(run));
    if (id == QLatin1String("Settlement"))
        action(QStringLiteral("ActSettle"))->setEnabled(bool(run));
}

void WaybillWindow::runLater(const QString &id)
{
    // An id never handed over yields an empty function, and the call does nothing.
    const auto run = m_laterRuns.value(id);
    if (!run)
        return;
    // While the filter row is on and a combined settlement printout was handed over,
    // PrintSettlement runs that instead of the single one.
    if (id == QLatin1String("PrintSettlement") && filterRowOn() &&
        m_laterRuns.value(QStringLiteral("PrintCombinedSettlement")))
        return m_laterRuns.value(QStringLiteral("PrintCombinedSettlement"))();
    run();
}

void WaybillWindow::updateTotals()
{
    RowSet *sums = m_context.booth->waybillTotals;
    for (QLabel *label : std::as_const(m_totals)) {
        const QString f = label->property("field").toString();
        // With the totals row set closed or empty, every label is fed an invalid QVariant.
        const QVariant v = sums->isOpen() && sums->count() > 0 ? sums->value(f) : QVariant();
        // Fields starting with "weigh" and Tedad are plain numbers in the C locale, with no
        // decimals when whole: 1250.0 shows "1250", and 1250.375 shows "1250.38". All other totals
        // are formatted as money.
        const bool weight = f.startsWith(QLatin1String("weigh")) || f == QLatin1String("Tedad");
        label->setText(weight
                           ? QLocale::c().toString(v.toDouble(), 'f',
                                                   v.toDouble() == qRound64(v.toDouble()) ? 0 : 2)
                           : Money::fromVariant(v).format());
    }
}

void WaybillWindow::updateRemainingShown()
{
    bool shown = false;
    // True if at least one column holding a remaining field is not hidden; the model is told so it
    // can skip work for hidden columns.
    for (int c = 0; c < m_model->columnCount(); ++c)
        shown = shown || (WaybillGridModel::isRemainingField(m_model->columns().at(c).field) &&
                          !m_grid->isColumnHidden(c));
    m_model->setRemainingShown(shown);
}

void WaybillWindow::setTotalsVisible(bool on)
{
    m_sumsPanel->setVisible(on);
}

bool WaybillWindow::totalsVisible() const
{
    // isHidden rather than isVisible, so the answer is right even before the window is shown.
    return !m_sumsPanel->isHidden();
}

QString WaybillWindow::baseFilter() const
{
    return m_filters->base();
}

bool WaybillWindow::filterRowOn() const
{
    // May be called before the filters exist, from the search's blocked callback set up in
    // buildGrid.
    return m_filters && m_filters->rowOn();
}

void WaybillWindow::enterPressed(Qt::KeyboardModifiers modifiers)
{
    // Outside pick mode, or with any modifier held, Enter moves the cursor through the navigator.
    if (!m_pickMode || modifiers)
        return m_navigator->enterPressed(modifiers);
    // In pick mode a plain Enter accepts only on a current row that is not being edited; m_picked
    // is set before accept so the caller sees it.
    if (m_rows->currentIndex() >= 0 && !m_rows->isEditing()) {
        m_picked = true;
        accept();
    }
}

bool WaybillWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Enter pressed with no editor open arrives here; with an editor open, the delegate's
        // enterPressed signal reaches the same method.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            enterPressed(key->modifiers());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool WaybillWindow::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate) {
        // The rules are told about each activation, and showEvent tells them on showing as well.
        m_rules->newActivation();
    }
    return QDialog::event(event);
}

void WaybillWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_rules->newActivation();
    m_grid->setFocus(Qt::OtherFocusReason);
    const int first = m_navigator->firstColumn();
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(qMax(0, m_rows->currentIndex()), first));
    if (m_pickMode) {
        const int name = m_navigator->columnOf(QStringLiteral("NameSaheb"));
        // In pick mode the loads are sorted by NameSaheb and the search opens on that column, so
        // typing a name finds the load.
        m_rows->setOrderBy(QStringLiteral("NameSaheb"));
        m_rows->requery();
        m_search->open(name);
    }
}

void WaybillWindow::commitCell()
{
    GridCellDelegate::commitOpenEditor(m_grid);
}

bool WaybillWindow::finishEdit()
{
    // Writes any open cell editor into the row before checking the edit state.
    commitCell();
    if (!m_rows->isEditing())
        return true;
    const QVariant code = m_rows->value(QStringLiteral("CodeSaheb"));
    // An owner code that is blank or "0" after trimming (e.g. " 0 ") counts as no owner.
    if (code.toString().trimmed().isEmpty() || code.toString().trimmed() == QLatin1String("0")) {
        m_rows->cancel(); // a row without owner is discarded without a question
        return true;
    }
    // A failed post leaves the row in edit and returns false, so callers stop.
    return m_rows->post();
}

void WaybillWindow::reject()
{
    commitCell();
    // If the open row cannot be posted, the window stays open with the row still in edit.
    if (!finishEdit())
        return;
    // The search box is closed before the dialog rejects.
    if (m_search->isOpen())
        m_search->close();
    QDialog::reject();
}

void WaybillWindow::actNew()
{
    // Only after a successful append does the cursor move to the new row's first column, with
    // focus in the grid.
    if (m_rows->append()) {
        m_grid->setCurrentIndex(m_model->index(m_rows->currentIndex(), m_navigator->firstColumn()));
        m_grid->setFocus(Qt::OtherFocusReason);
    }
}

void WaybillWindow::actEdit()
{
    m_rows->edit();
}

void WaybillWindow::actSave()
{
    commitCell();
    m_rows->post();
}

void WaybillWindow::actCancel()
{
    m_rows->cancel();
}

void WaybillWindow::actRefresh()
{
    if (finishEdit())
        m_rows->requery();
}

void WaybillWindow::actDelete()
{
    // Needs a current row and the rules' consent. The question defaults to No.
    if (m_rows->currentIndex() < 0 || !m_rules->canDelete())
        return;
    if (!m_context.prompter->askYesNo(WaybillText::DeleteQuestion, WaybillText::DeleteTitle,
                                      Prompter::No))
        return;
    m_rules->deleteCurrent();
}

void WaybillWindow::actDateRange()
{
    if (!m_dateRange || !finishEdit() || !m_dateRange->ask())
        return;
    QString from = m_dateRange->fromText(), to = m_dateRange->toText();
    // Blankness of the start is taken before the substitution below, so it stays true when both
    // dates were blank.
    const bool fromBlank = isEmptyDate(from);
    // Both dates blank means the whole range, from Vocab's all-from to its all-to dates.
    if (fromBlank && isEmptyDate(to)) {
        from = Vocab::Dates::AllFrom;
        to = Vocab::Dates::AllTo;
    }
    m_filters->applyDateRange(from, to, fromBlank);
}

void WaybillWindow::workingDateChanged(const QString &date)
{
    m_filters->workingDateChanged(date);
    // Puts the filter action's caption back to its plain text.
    action(QStringLiteral("ActFilter"))->setText(WaybillWindowText::Filter);
}

void WaybillWindow::settledChoice(int id)
{
    if (!finishEdit())
        return;
    // Id 0 means settled and id 2 unsettled; any other id means all.
    m_filters->choose(id == 0   ? WaybillRules::Settled::Settled
                      : id == 2 ? WaybillRules::Settled::Unsettled
                                : WaybillRules::Settled::All);
}

void WaybillWindow::actUnsettled()
{
    // setChecked does not emit idClicked, so the choice is applied by calling settledChoice
    // directly.
    m_unsettledOption->setChecked(true);
    settledChoice(2);
}

void WaybillWindow::actToggleFilterRow()
{
    if (!finishEdit())
        return;
    const bool on = m_filters->toggleRow();
    action(QStringLiteral("ActFilter"))
        ->setText(on ? WaybillWindowText::FilterOn : WaybillWindowText::Filter);
    // Header clicks are allowed only while no row is being edited and the filter row is off.
    m_search->setHeaderClicksEnabled(!m_rows->isEditing() && !on);
}

void WaybillWindow::actSearch()
{
    if (m_rows->isEditing() || filterRowOn())
        return;
    // With no current cell the first column is used; the rows are re-sorted by that field before
    // the search opens on it.
    const int column = qMax(0, m_grid->currentIndex().column());
    m_rows->setOrderBy(m_model->columns().value(column).field);
    m_rows->requery();
    m_search->open(column);
}

void WaybillWindow::actTotals()
{
    // Restricted users cannot toggle the totals panel.
    if (!m_restricted)
        m_sumsPanel->setVisible(m_sumsPanel->isHidden());
}

void WaybillWindow::actBalance()
{
    if (m_context.showBalance && m_rows->currentIndex() >= 0)
        m_context.showBalance(m_rows->text(QStringLiteral("NameSaheb")));
}

void WaybillWindow::actCalculator()
{
    if (m_context.openCalculator)
        m_context.openCalculator();
}

void WaybillWindow::actRevert()
{
    // The revert runs only on an explicit Ok; Ok is also the default button.
    if (m_context.prompter->show({Prompter::Icon::Warning, WaybillText::RevertTitle,
                                  WaybillText::RevertQuestion, Prompter::Ok | Prompter::Cancel,
                                  Prompter::Ok}) == Prompter::Ok)
        m_rules->revertSettlement();
}

void WaybillWindow::actReconcile()
{
    if (m_context.prompter->show({Prompter::Icon::Warning, WaybillText::ReconcileTitle,
                                  WaybillText::ReconcileQuestion, Prompter::Ok | Prompter::Cancel,
                                  Prompter::Ok}) == Prompter::Ok)
        m_rules->reconcileWeights();
}

void WaybillWindow::actRoundPurchase()
{
    // Commits the open cell first so the rounding sees the value just typed.
    commitCell();
    m_rules->roundPurchaseTotal();
}

void WaybillWindow::actSettle()
{
    if (m_restricted)
        return;
    // With the filter row on, the combined settlement runs after the edit is finished; the single
    // settlement is not tried.
    if (filterRowOn()) {
        if (finishEdit())
            runLater(QStringLiteral("CombinedSettlement"));
        return;
    }
    // The single settlement needs a handed-over runner and the rules' consent.
    if (m_laterRuns.value(QStringLiteral("Settlement")) && m_rules->settlementMayOpen())
        runLater(QStringLiteral("Settlement"));
}

void WaybillWindow::actPurchaseItems()
{
    // A row whose IdKamiun is null cannot open purchase items; the user is told to choose a load
    // first.
    if (m_rows->currentIndex() < 0 || m_rows->value(QStringLiteral("IdKamiun")).isNull())
        return m_context.prompter->inform(WaybillText::ChooseLoadFirst);
    runLater(QStringLiteral("PurchaseItems"));
}

void WaybillWindow::actFreight()
{
    // An empty register and a row still in edit each get their own message instead of opening the
    // freight window.
    if (m_rows->isEmpty())
        return m_context.prompter->inform(WaybillText::EnterWaybillFirst);
    if (m_rows->isEditing())
        return m_context.prompter->inform(WaybillText::SaveWaybillFirst);
    runLater(QStringLiteral("Freight"));
}

void WaybillWindow::actScale()
{
    // The edit is finished only when a scale runner exists, so with none the open row is left as
    // it is.
    if (m_laterRuns.value(QStringLiteral("Scale")) && finishEdit())
        runLater(QStringLiteral("Scale"));
}
