/*
 * Runs the scale window: a dialog with a toolbar, the load header, the entry options, the editable
 * grid of scale lines, a panel of load sums and a status bar. It ties together three helpers:
 * ScaleRules, which is attached to the shared lines row set and saves, deletes and moves lines;
 * ScaleEntry, which holds the options and the column rules; and ScaleNavigator, which drives the
 * grid cursor. Most actions first call finishEdit, which commits the open cell editor and then
 * either drops a line with no buyer code or saves it, and they go on only when that succeeds. The
 * handlers for waybills, settlement, printing, statistics, receipts and daily sales come from
 * outside through the setters, and the actions that need them stay disabled until they are given.
 */
#include "scalewindow.h"

#include "boothdata.h"
#include "columnfit.h"
#include "columnsearch.h"
#include "daterangedialog.h"
#include "enternavigation.h"
#include "flowtoolbar.h"
#include "gridcelldelegate.h"
#include "gridlayoutstore.h"
#include "gridrowsync.h"
#include "listrefresh.h"
#include "money.h"
#include "paths.h"
#include "prompter.h"
#include "registersearch.h"
#include "reportfonts.h"
#include "rowset.h"
#include "scalefields.h"
#include "scalefilters.h"
#include "scalegridmodel.h"
#include "scalegridsettings.h"
#include "scaleheader.h"
#include "scalenavigator.h"
#include "scalerules.h"
#include "scalewindowtext.h"
#include "vocabulary.h"
#include "windowkeys.h"
#include "workingdate.h"
#include "workingdates.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

using namespace ScaleFields;

namespace
{
// The grid's layout file: it is loaded in buildGrid, registered for saving, and passed to the
// table settings window.
const QString kLayoutFile = QStringLiteral("Tamo.dbg");

// Pairs a load-sums field with its caption, in the same way as the header's boxes.
struct SumBox {
    const char *field;
    const QString &caption;
};
} // namespace

ScaleWindow::ScaleWindow(const WindowContext &context, DateRangeDialog *dateRange, QWidget *parent)
    : QDialog(parent), m_context(context), m_dateRange(dateRange), m_rows(context.booth->scaleLines)
{
    BoothData *booth = context.booth;
    // Reuses the rules already attached to the lines row set, so every window on that row set
    // shares one ScaleRules.
    m_rules = ScaleRules::of(m_rows);
    if (!m_rules) {
        // Normally hung at start-up; a window opened on its own still saves by the rules.
        ScaleRules::Setup s;
        s.db = booth->db();
        s.prompter = context.prompter;
        WorkingDate *wd = context.workingDate;
        // Takes the working date widget's text when there is one, and the booth's working date
        // otherwise. The lambda holds the two pointers, not the values.
        s.workingDate = [wd, booth] { return wd ? wd->text() : booth->workingDate(); };
        s.waybills = booth->waybills;
        s.ledger = booth->ledger;
        s.purchases = booth->purchaseLines;
        s.sums = booth->loadSums;
        s.daySums = booth->daySums;
        m_rules = ScaleRules::install(m_rows, s);
    }
    ScaleEntry::Setup e;
    e.db = booth->db();
    e.prompter = context.prompter;
    e.lines = m_rows;
    e.waybills = booth->waybills;
    e.rules = m_rules;
    WorkingDate *wd = context.workingDate;
    e.workingDate = [wd, booth] { return wd ? wd->text() : booth->workingDate(); };
    m_entry = std::make_unique<ScaleEntry>(e);

    setObjectName(QStringLiteral("ScaleWindow"));
    setWindowTitle(ScaleWindowText::WindowTitle);
    setLayoutDirection(Qt::RightToLeft);
    resize(1180, 700);

    auto *layout = new QVBoxLayout(this);
    // Wraps onto a second row rather than hiding buttons on a narrow screen.
    m_toolBar = new FlowToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("toolBar"));
    layout->addWidget(m_toolBar);
    m_header = new ScaleHeader(booth->waybills, booth->loadSums, this);
    layout->addWidget(m_header);
    auto *options = new QGroupBox(this);
    options->setObjectName(QStringLiteral("PanelOptions"));
    // buildOptions runs before buildGrid creates the navigator, which is why optionsChanged checks
    // m_navigator for null.
    buildOptions(options);
    layout->addWidget(options);
    // buildGrid must come before buildActions, which adds actions to m_grid's context menu.
    buildGrid();
    layout->addWidget(m_grid, 1);
    buildSums();
    layout->addWidget(m_sumsPanel);
    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("statusBar"));
    m_statusBar->setSizeGripEnabled(false);
    for (const QString &part : ScaleWindowText::StatusParts)
        m_statusBar->addWidget(new QLabel(part, m_statusBar));
    layout->addWidget(m_statusBar);
    buildActions();
    EnterNavigation::install(this);

    // The header's buttons move between loads in the same way as the move actions. First and Prior
    // keep the current column, while Next and Last go to the first visible column.
    connect(m_header->m_firstButton, &QPushButton::clicked, this,
            [this] { moveLoad(&RowSet::first, false); });
    connect(m_header->m_priorButton, &QPushButton::clicked, this,
            [this] { moveLoad(&RowSet::prior, false); });
    connect(m_header->m_nextButton, &QPushButton::clicked, this,
            [this] { moveLoad(&RowSet::next, true); });
    connect(m_header->m_lastButton, &QPushButton::clicked, this,
            [this] { moveLoad(&RowSet::last, true); });
    connect(booth->loadSums, &RowSet::reset, this, &ScaleWindow::updateSums);
    // Another load made current (the waybill window, a move): the filter row does not follow.
    connect(booth->waybills, &RowSet::currentChanged, this, [this] {
        if (m_filters->isOn())
            actToggleFilter();
    });
    // Fills the sums panel now, because a reset that happened before the connection would
    // otherwise be missed.
    updateSums();
}

ScaleWindow::~ScaleWindow()
{
    // Tells the shared rules that the window is closed, as reject does.
    m_rules->setWindowOpen(false);
}

void ScaleWindow::buildOptions(QWidget *box)
{
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(6, 2, 6, 2);
    row->addWidget(new QLabel(ScaleWindowText::DateOption, box));
    m_byDayOption = new QRadioButton(ScaleWindowText::DateByDay, box);
    m_byLoadOption = new QRadioButton(ScaleWindowText::DateByLoad, box);
    auto *dates = new QButtonGroup(box);
    dates->addButton(m_byDayOption);
    dates->addButton(m_byLoadOption);
    // The defaults are set before the toggled signals are connected, so building the panel never
    // calls optionsChanged. showEvent calls it on every show instead.
    m_byDayOption->setChecked(true);
    m_produceCheck = new QCheckBox(ScaleWindowText::ProduceByLoad, box);
    m_priceCheck = new QCheckBox(ScaleWindowText::CheckPrice, box);
    m_autoPriceCheck = new QCheckBox(ScaleWindowText::AutoPrice, box);
    m_returnCheck = new QCheckBox(ScaleWindowText::ReturnColumn, box);
    m_returnCombo = new QComboBox(box);
    m_returnCombo->setObjectName(QStringLiteral("returnCombo"));
    m_returnCombo->addItems(ScaleWindowText::ReturnColumns);
    m_returnCombo->setEnabled(false);
    for (QCheckBox *c : {m_produceCheck, m_priceCheck, m_autoPriceCheck})
        c->setChecked(true);
    for (QWidget *w :
         std::initializer_list<QWidget *>{m_byDayOption, m_byLoadOption, m_produceCheck,
                                          m_priceCheck, m_autoPriceCheck, m_returnCheck}) {
        w->setFocusPolicy(Qt::NoFocus); // the options never take the typing cursor
        row->addWidget(w);
    }
    row->addWidget(m_returnCombo);
    row->addStretch(1);
    for (QAbstractButton *b :
         std::initializer_list<QAbstractButton *>{m_byDayOption, m_byLoadOption, m_produceCheck,
                                                  m_priceCheck, m_autoPriceCheck, m_returnCheck})
        connect(b, &QAbstractButton::toggled, this, &ScaleWindow::optionsChanged);
    // Every option change, including the choice of return column, goes through optionsChanged.
    connect(m_returnCombo, &QComboBox::currentIndexChanged, this, &ScaleWindow::optionsChanged);
}

void ScaleWindow::optionsChanged()
{
    // Copies the panel into ScaleEntry's options on each call. The date choice also goes to the
    // rules, and the return column goes to the navigator once it exists.
    ScaleEntry::Options &o = m_entry->options();
    o.dateByLoad = m_byLoadOption->isChecked();
    o.produceByLoad = m_produceCheck->isChecked();
    o.checkPrice = m_priceCheck->isChecked();
    o.autoPrice = m_autoPriceCheck->isChecked();
    // The return column can be chosen only while the return option is on.
    m_returnCombo->setEnabled(m_returnCheck->isChecked());
    m_rules->setDateByLoad(o.dateByLoad);
    if (m_navigator)
        m_navigator->setReturnColumn(m_returnCheck->isChecked(), m_returnCombo->currentIndex());
}

void ScaleWindow::buildGrid()
{
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setProperty("ownEnter", true);
    m_model = new ScaleGridModel(m_rows, this);
    m_grid->setModel(m_model);
    auto *delegate = new GridCellDelegate(m_grid);
    delegate->setDateField(kDateR);
    delegate->setMaxLength(kName, 30);
    delegate->setMaxLength(kTypeKala, 30);
    delegate->setMaxLength(kComment, 100);
    delegate->setMaxLength(QStringLiteral("NoMachin"), 15);
    // Only number and money columns get a numeric editor, and only the two named fields may take a
    // minus sign.
    for (const RowSetModel::Column &c : m_model->columns()) {
        // A negative buyer code names a sent load; negative labour is charged to the buyer.
        NumberValidator::Rule rule;
        rule.negative = c.field == kNoBazar || c.field == QLatin1String("KarGar");
        if (c.kind == RowSetModel::Kind::Number || c.kind == RowSetModel::Kind::Money)
            delegate->setNumeric(c.field, rule);
    }
    delegate->setPrompter(m_context.prompter);
    m_grid->setItemDelegate(delegate);
    m_grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::DoubleClicked);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_grid->verticalHeader()->setDefaultSectionSize(24);
    m_grid->horizontalHeader()->setSectionsMovable(true);
    // The grid's Enter and Down keys reach eventFilter before the view handles them.
    m_grid->installEventFilter(this);
    // Sets default widths first, so a saved layout loaded next overrides them.
    for (int c = 0; c < m_model->columnCount(); ++c)
        m_grid->setColumnWidth(c, c == 2 || c == 12 ? 150 : 72);
    GridLayoutStore::load(m_grid, Paths::dbgFolder(), kLayoutFile);
    ColumnFit::install(m_grid);
    GridLayoutStore::registerGrid(m_grid, kLayoutFile);
    // The GridRowSync object is a child of the grid and is deleted with it.
    new GridRowSync(m_grid, m_rows);
    m_navigator = new ScaleNavigator(m_grid, m_model, m_entry.get(), m_rules, m_context, this);
    // Enter pressed inside an open cell editor comes through the delegate, while Enter on the grid
    // comes through eventFilter, and both reach the same navigator.
    connect(delegate, &GridCellDelegate::enterPressed, m_navigator, &ScaleNavigator::enterPressed);
    m_filters = new ScaleFilters(m_context.booth, m_grid, m_model, this);

    RegisterSearch::Options search;
    // The register search is blocked while the filter row is on.
    search.blocked = [this] { return filterRowOn(); };
    search.orderAfterClose = QStringLiteral("DateR, Auto");
    search.locate = RowSet::CaseInsensitive;
    m_search = RegisterSearch::attach(m_grid, m_rows, m_model, search);
}

void ScaleWindow::buildSums()
{
    m_sumsPanel = new QFrame(this);
    m_sumsPanel->setObjectName(QStringLiteral("sumsPanel"));
    m_sumsPanel->setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(m_sumsPanel);
    grid->setContentsMargins(6, 2, 6, 2);
    // There are nine sums at five per row, so they fill two rows, with each caption on an even
    // column and its figure on the next column.
    const SumBox sums[] = {
        {"S", ScaleWindowText::SumS},   {"K", ScaleWindowText::SumK},
        {"Z", ScaleWindowText::SumZ},   {"N", ScaleWindowText::SumN},
        {"g", ScaleWindowText::Sumg},   {"t", ScaleWindowText::Sumt},
        {"T1", ScaleWindowText::SumT1}, {"SumSafi", ScaleWindowText::SumSafi},
        {"t2", ScaleWindowText::Sumt2},
    };
    int i = 0;
    for (const SumBox &s : sums) {
        grid->addWidget(new QLabel(s.caption, m_sumsPanel), i / 5, (i % 5) * 2);
        auto *value = new QLabel(m_sumsPanel);
        value->setObjectName(QStringLiteral("Sum_") + QString::fromLatin1(s.field));
        // updateSums reads the field name back from this property.
        value->setProperty("field", QString::fromLatin1(s.field));
        value->setStyleSheet(QStringLiteral("font-weight: bold; color: navy"));
        value->setMinimumWidth(110);
        // Figures sit against their own caption, whatever the direction of their digits.
        value->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
        grid->addWidget(value, i / 5, (i % 5) * 2 + 1);
        m_sums << value;
        ++i;
    }
}

void ScaleWindow::updateSums()
{
    RowSet *sums = m_context.booth->loadSums;
    // When the sums row set is closed or empty, every figure shows 0.
    const bool has = sums->isOpen() && sums->count() > 0;
    for (QLabel *label : std::as_const(m_sums)) {
        const QString f = label->property("field").toString();
        const QVariant v = has ? sums->value(f) : QVariant(0);
        // K, Z and t are weights, formatted like the header's numbers: 1500 gives "1500" and 12.5
        // gives "12.50". The other sums are formatted as money.
        const bool weight =
            f == QLatin1String("K") || f == QLatin1String("Z") || f == QLatin1String("t");
        const double d = v.toDouble();
        label->setText(weight ? QLocale::c().toString(d, 'f', d == qRound64(d) ? 0 : 2)
                              : Money::fromVariant(v).format());
    }
}

void ScaleWindow::buildActions()
{
    using T = ScaleWindow;
    // Actions with a null slot are the load moves, which are connected below because they need
    // arguments.
    addToolKeys<T>(
        this, m_toolBar,
        {
            {"ActExit", ScaleWindowText::Exit, {QKeySequence(Qt::Key_Escape)}, &T::reject, true},
            {"ActWaybills",
             ScaleWindowText::Waybills,
             {QKeySequence(Qt::CTRL | Qt::Key_B)},
             &T::actWaybills,
             true},
            {"ActFilter",
             ScaleWindowText::Filter,
             {QKeySequence(Qt::Key_F4)},
             &T::actToggleFilter,
             true},
            {"ActOtherDays",
             ScaleWindowText::OtherDays,
             {QKeySequence(Qt::CTRL | Qt::Key_A)},
             &T::actOtherDays,
             true},
            {"ActPrint", ScaleWindowText::Print, {QKeySequence(Qt::Key_F5)}, &T::actPrint, true},
            {"ActSettle",
             ScaleWindowText::Settle,
             {QKeySequence(Qt::CTRL | Qt::Key_S)},
             &T::actSettle,
             true},
            {"ActMoveLine", ScaleWindowText::Move, {}, &T::actMoveLine, true},
            {"ActTableSettings",
             ScaleWindowText::TableSettings,
             {QKeySequence(Qt::CTRL | Qt::Key_T)},
             &T::actTableSettings,
             true},
            {"ActStatistics",
             ScaleWindowText::Statistics,
             {QKeySequence(Qt::Key_F9)},
             &T::actStatistics,
             true},
            {"ActNew", ScaleWindowText::New, {QKeySequence(Qt::Key_Insert)}, &T::actNew, true},
            {"ActSave", ScaleWindowText::Save, {QKeySequence(Qt::Key_F2)}, &T::actSave, true},
            {"ActCancel",
             ScaleWindowText::Cancel,
             {QKeySequence(Qt::CTRL | Qt::Key_Q)},
             &T::actCancel,
             true},
            {"ActEdit",
             ScaleWindowText::Edit,
             {QKeySequence(Qt::CTRL | Qt::Key_E)},
             &T::actEdit,
             true},
            {"ActRefresh",
             ScaleWindowText::Refresh,
             {QKeySequence(Qt::CTRL | Qt::Key_R)},
             &T::actRefresh,
             true},
            {"ActDelete",
             ScaleWindowText::Delete,
             {QKeySequence(Qt::CTRL | Qt::Key_Delete)},
             &T::actDelete,
             true},
            {"ActDeleteAll",
             ScaleWindowText::DeleteAll,
             {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete)},
             &T::actDeleteAll,
             true},
            {"ActReceipt",
             ScaleWindowText::Receipt,
             {QKeySequence(Qt::CTRL | Qt::Key_F)},
             &T::actReceipt,
             true},
            {"ActCalculator",
             ScaleWindowText::Calculator,
             {QKeySequence(Qt::CTRL | Qt::Key_M), QKeySequence(Qt::Key_F7)},
             &T::actCalculator,
             true},
            {"ActBalance",
             QString(),
             {QKeySequence(Qt::Key_F10), QKeySequence(Qt::ALT | Qt::Key_S)},
             &T::actBalance,
             false},
            {"ActSearch", QString(), {QKeySequence(Qt::Key_F3)}, &T::actSearch, false},
            {"ActReturn", QString(), {QKeySequence(Qt::Key_F8)}, &T::actToggleReturn, false},
            {"ActRound", QString(), {QKeySequence(Qt::Key_F1)}, &T::actRound, false},
            {"ActSellRemainder",
             QString(),
             {QKeySequence(Qt::Key_F6)},
             &T::actSellRemainder,
             false},
            {"ActFirst",
             ScaleWindowText::FirstWaybill,
             {QKeySequence(Qt::CTRL | Qt::Key_Home)},
             nullptr,
             false},
            {"ActPrior",
             ScaleWindowText::PriorWaybill,
             {QKeySequence(Qt::Key_PageUp)},
             nullptr,
             false},
            {"ActNext",
             ScaleWindowText::NextWaybill,
             {QKeySequence(Qt::Key_PageDown)},
             nullptr,
             false},
            {"ActLast",
             ScaleWindowText::LastWaybill,
             {QKeySequence(Qt::CTRL | Qt::Key_End)},
             nullptr,
             false},
        });
    // These keys move between loads in the same way as the header's four buttons.
    connect(action(QStringLiteral("ActFirst")), &QAction::triggered, this,
            [this] { moveLoad(&RowSet::first, false); });
    connect(action(QStringLiteral("ActPrior")), &QAction::triggered, this,
            [this] { moveLoad(&RowSet::prior, false); });
    connect(action(QStringLiteral("ActNext")), &QAction::triggered, this,
            [this] { moveLoad(&RowSet::next, true); });
    connect(action(QStringLiteral("ActLast")), &QAction::triggered, this,
            [this] { moveLoad(&RowSet::last, true); });
    action(QStringLiteral("ActWaybills"))->setToolTip(ScaleWindowText::WaybillsHint);
    action(QStringLiteral("ActFilter"))->setToolTip(ScaleWindowText::FilterHint);
    action(QStringLiteral("ActOtherDays"))->setToolTip(ScaleWindowText::OtherDaysHint);
    action(QStringLiteral("ActMoveLine"))->setToolTip(ScaleWindowText::MoveHint);
    action(QStringLiteral("ActTableSettings"))->setToolTip(ScaleWindowText::TableSettingsHint);
    // Sets the Print action's text again after it has been created from its table entry.
    action(QStringLiteral("ActPrint"))->setText(ScaleWindowText::Print);

    // Windows of later work stay disabled until handed over.
    for (const char *name :
         {"ActOtherDays", "ActPrint", "ActSettle", "ActStatistics", "ActReceipt"})
        action(QString::fromLatin1(name))->setEnabled(false);
    // Balance and the calculator are enabled only when the window context supplies their
    // callbacks.
    action(QStringLiteral("ActBalance"))->setEnabled(bool(m_context.showBalance));
    action(QStringLiteral("ActCalculator"))->setEnabled(bool(m_context.openCalculator));

    // The context menu: the waybill window, the print, line and load moves, table settings
    // and the statistics.
    auto *print = new QAction(ScaleWindowText::PrintMenu, this);
    connect(print, &QAction::triggered, this, &ScaleWindow::actPrint);
    connect(action(QStringLiteral("ActPrint")), &QAction::changed, print,
            [this, print] { print->setEnabled(action(QStringLiteral("ActPrint"))->isEnabled()); });
    print->setEnabled(false);
    m_grid->addAction(action(QStringLiteral("ActWaybills")));
    m_grid->addAction(print);
    m_grid->addAction(action(QStringLiteral("ActMoveLine")));
    for (const char *name :
         {"ActFirst", "ActPrior", "ActNext", "ActLast", "ActTableSettings", "ActStatistics"})
        m_grid->addAction(action(QString::fromLatin1(name)));
}

QAction *ScaleWindow::action(const QString &objectName) const
{
    // Looks only among the dialog's own direct children, by the object names given in
    // buildActions, and returns null for a name that is not there.
    return findChild<QAction *>(objectName, Qt::FindDirectChildrenOnly);
}

void ScaleWindow::setAction(const QString &id, std::function<void()> run)
{
    // Stores the handler and then updates the action it belongs to, where an empty function
    // disables it. For the Print ids, printing is enabled only once both print handlers are set,
    // because actPrint can ask for either of them.
    m_runs.insert(id, run);
    if (id == QLatin1String("Settlement"))
        action(QStringLiteral("ActSettle"))->setEnabled(bool(run));
    else if (id == QLatin1String("Statistics"))
        action(QStringLiteral("ActStatistics"))->setEnabled(bool(run));
    else if (id.startsWith(QLatin1String("Print")))
        action(QStringLiteral("ActPrint"))
            ->setEnabled(m_runs.value(QStringLiteral("PrintScaleSheet")) &&
                         m_runs.value(QStringLiteral("PrintPriceGroups")));
}

void ScaleWindow::setReceiptAction(std::function<void(const QString &)> run)
{
    m_receipt = std::move(run);
    action(QStringLiteral("ActReceipt"))->setEnabled(bool(m_receipt));
}

void ScaleWindow::setDailySalesAction(
    std::function<void(const QString &, const QString &, const QString &)> run)
{
    m_dailySales = std::move(run);
    action(QStringLiteral("ActOtherDays"))->setEnabled(bool(m_dailySales));
}

void ScaleWindow::setSentLoadChooser(std::function<QVariant()> choose)
{
    m_navigator->setSentLoadChooser(std::move(choose));
}

void ScaleWindow::setReportFonts(ReportFonts *fonts)
{
    m_reportFonts = fonts;
    // A null font set leaves the model's cash colour as it was.
    if (fonts)
        m_model->setCashColor(ScaleGridModel::cashSaleColor(*fonts));
}

bool ScaleWindow::filterRowOn() const
{
    // m_filters is null until buildGrid creates it.
    return m_filters && m_filters->isOn();
}

void ScaleWindow::showEvent(QShowEvent *event)
{
    // Installs the reread on activation once, on the first show. Later shows would otherwise add
    // it again.
    if (!m_activationReread) {
        // Other desks' lines show when the clerk comes back to the window, not under a line
        // being typed.
        m_activationReread = true;
        ListRefresh::rereadOnActivation(this, [this] {
            if (m_rows->isOpen() && !m_rows->isEditing())
                m_rows->requery();
        });
    }
    QDialog::showEvent(event);
    // The rules are marked open and the option state is pushed to the helpers on every show, since
    // reject marks the rules closed.
    m_rules->setWindowOpen(true);
    optionsChanged();
    // The register may have changed behind the window: re-read it, the lines follow.
    if (!m_rows->isEditing()) {
        m_context.booth->waybills->requery();
        if (m_rows->isOpen())
            m_rows->requery();
    }
    // Every show ends on the last line, in the first visible column.
    toLastLine(true);
}

void ScaleWindow::toLastLine(bool firstColumn)
{
    // Focuses the grid even when there are no lines, so the keys still reach the grid.
    m_grid->setFocus(Qt::OtherFocusReason);
    if (m_rows->count() == 0)
        return;
    m_rows->last();
    const int column =
        firstColumn ? m_navigator->firstColumn() : qMax(0, m_grid->currentIndex().column());
    // Puts the view on the row that last() made current in the row set.
    m_grid->setCurrentIndex(m_model->index(m_rows->currentIndex(), column));
}

void ScaleWindow::commitCell()
{
    GridCellDelegate::commitOpenEditor(m_grid);
}

// A line being typed is saved when it names a buyer, otherwise dropped.
bool ScaleWindow::finishEdit()
{
    // Commits the open cell first, so a value still in the editor counts in the checks below.
    commitCell();
    if (!m_rows->isEditing())
        return true;
    const QVariant code = m_rows->value(kNoBazar);
    // A blank code or a code of "0" drops the line. Any other code goes through the rules' save,
    // and a refusal returns false with the line still in edit.
    if (isBlank(code) || code.toString().trimmed() == QLatin1String("0")) {
        m_rows->cancel();
        return true;
    }
    return m_rules->save();
}

void ScaleWindow::reject()
{
    // When the save is refused, the window stays open with the line as typed.
    if (!finishEdit())
        return;
    if (m_search->isOpen())
        m_search->close();
    m_rules->setWindowOpen(false);
    QDialog::reject();
}

bool ScaleWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // This handles Enter on the grid itself; Enter inside a cell editor comes through the
        // delegate's signal instead.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            m_navigator->enterPressed(key->modifiers());
            return true;
        }
        // Down on the last line starts a new one, as the booth's grids always did.
        if (key->key() == Qt::Key_Down && key->modifiers() == Qt::NoModifier &&
            !m_rows->isEditing() && m_rows->currentIndex() == m_rows->count() - 1) {
            actNew();
            return true;
        }
    }
    // Every other key and object goes on to the normal handling.
    return QDialog::eventFilter(watched, event);
}

// move is a member of RowSet, such as first or next, applied to the waybills row set. firstColumn
// decides whether the cursor ends in the first visible column or keeps its current column.
void ScaleWindow::moveLoad(bool (RowSet::*move)(), bool firstColumn)
{
    if (!finishEdit())
        return;
    // Turns the filter row off before the move. The connection made in the constructor would also
    // turn it off on currentChanged, but that call goes through actToggleFilter's finishEdit
    // again.
    if (m_filters->isOn())
        actToggleFilter();
    (m_context.booth->waybills->*move)();
    toLastLine(firstColumn);
}

void ScaleWindow::actNew()
{
    commitCell();
    // When the line being typed is refused, no new line is started.
    if (m_rows->isEditing() && !finishEdit())
        return;
    m_navigator->appendLine();
}

void ScaleWindow::actEdit()
{
    m_rows->edit();
}

void ScaleWindow::actSave()
{
    // Commits the open editor so its value reaches the row set before the rules save.
    commitCell();
    m_rules->save();
}

void ScaleWindow::actCancel()
{
    commitCell();
    // Commits the open editor first, so the editor holds no value after the line is cancelled.
    m_rows->cancel();
}

void ScaleWindow::actRefresh()
{
    // A refused save leaves the lines as they are and does not re-read them.
    if (finishEdit())
        m_rows->requery();
}

void ScaleWindow::actDelete()
{
    commitCell();
    // Commits the open cell first, so the row set holds the editor's value before the rules delete
    // the line.
    m_rules->deleteLine();
}

void ScaleWindow::actDeleteAll()
{
    if (finishEdit())
        m_rules->deleteAll();
}

void ScaleWindow::actMoveLine()
{
    if (finishEdit())
        m_rules->moveLine();
}

// Back to the waybill window, as the key's caption says: the scale closes, and the waybill
// window opens unless it is the one the scale was opened from.
void ScaleWindow::actWaybills()
{
    // Reads the handler before reject. If finishEdit refuses, the window stays visible and the
    // handler does not run.
    const auto run = m_runs.value(QStringLiteral("Waybills"));
    reject();
    if (!isVisible() && run)
        run();
}

void ScaleWindow::actToggleFilter()
{
    if (!finishEdit())
        return;
    QAction *a = action(QStringLiteral("ActFilter"));
    if (m_filters->isOn()) {
        // If turnOn fails, the caption stays unchanged.
        m_filters->turnOff();
        a->setText(ScaleWindowText::Filter);
    } else if (m_filters->turnOn()) {
        a->setText(ScaleWindowText::FilterOn);
    }
    // Sorting by clicking a header is turned off while the filter row is showing.
    m_search->setHeaderClicksEnabled(!filterRowOn());
}

void ScaleWindow::actOtherDays()
{
    if (!m_dailySales || !m_dateRange || !finishEdit())
        return;
    QString from, to;
    // When the date dialog is cancelled, the handler still runs, with empty dates. An empty end
    // date widens the range to the whole span.
    if (m_dateRange->ask()) {
        from = m_dateRange->fromText();
        to = m_dateRange->toText();
        if (isEmptyDate(to)) {
            from = Vocab::Dates::AllFrom;
            to = Vocab::Dates::AllTo;
        }
    }
    m_dailySales(from, to,
                 ScaleWindowText::DailyCaptionFrom + from + ScaleWindowText::DailyCaptionTo + to);
}

void ScaleWindow::actPrint()
{
    if (!finishEdit())
        return;
    // Ok prints by price groups. Cancel, or closing the question, prints the scale sheet.
    const bool byPrice = m_context.prompter->show(
                             {Prompter::Icon::Question, QString(), ScaleWindowText::PrintQuestion,
                              Prompter::Ok | Prompter::Cancel, Prompter::Ok}) == Prompter::Ok;
    const auto run = m_runs.value(byPrice ? QStringLiteral("PrintPriceGroups")
                                          : QStringLiteral("PrintScaleSheet"));
    if (run)
        run();
}

void ScaleWindow::actSettle()
{
    const auto run = m_runs.value(QStringLiteral("Settlement"));
    if (run && finishEdit())
        run();
}

void ScaleWindow::actTableSettings()
{
    if (!finishEdit())
        return;
    // The settings window is made once, on the first use, and reused after that.
    if (!m_settings) {
        m_settings = new ScaleGridSettings(m_context, this);
        m_settings->setReportFonts(m_reportFonts);
    }
    m_settings->prepare(m_grid, kLayoutFile);
    m_settings->exec();
    // The settings window may change the cash colour, so the colour is read again after it closes,
    // from the report fonts when they are set.
    m_model->setCashColor(m_reportFonts ? ScaleGridModel::cashSaleColor(*m_reportFonts)
                                        : ScaleGridModel::cashSaleColor());
}

void ScaleWindow::actStatistics()
{
    const auto run = m_runs.value(QStringLiteral("Statistics"));
    if (run && finishEdit())
        run();
}

void ScaleWindow::actReceipt()
{
    if (!m_receipt)
        return;
    commitCell();
    // A receipt is not started while a line is being edited; the clerk is told to save it first.
    if (m_rows->isEditing())
        return m_context.prompter->inform(ScaleWindowText::SaveLineFirst);
    const QModelIndex buyer =
        m_model->index(qMax(0, m_rows->currentIndex()), m_navigator->columnAtPosition(2));
    m_receipt(m_rows->currentIndex() >= 0 ? buyer.data(Qt::DisplayRole).toString() : QString());
}

void ScaleWindow::actBalance()
{
    // Passes the current line's Name field and does nothing when there is no current line.
    if (m_context.showBalance && m_rows->currentIndex() >= 0)
        m_context.showBalance(m_rows->text(kName));
}

void ScaleWindow::actSearch()
{
    // The search does not open while a line is being edited or the filter row is on. It opens on
    // the current column, or on column 0 when there is none.
    if (m_rows->isEditing() || filterRowOn())
        return;
    const int column = qMax(0, m_grid->currentIndex().column());
    m_search->open(column);
}

void ScaleWindow::actToggleReturn()
{
    // Toggling the check emits toggled, so optionsChanged updates the combo and the navigator.
    // Turning it on also moves focus to the combo so a column can be chosen at once.
    m_returnCheck->setChecked(!m_returnCheck->isChecked());
    if (m_returnCheck->isChecked())
        m_returnCombo->setFocus(Qt::ShortcutFocusReason);
}

void ScaleWindow::actRound()
{
    // Commits the open editor first, so the rule works on the amount as typed.
    commitCell();
    m_rules->roundAmount();
}

void ScaleWindow::actSellRemainder()
{
    commitCell();
    // Commits the open editor first, so the rule sees the current value.
    m_rules->sellRemainder();
}

void ScaleWindow::actCalculator()
{
    // Does nothing when the window context has no calculator callback.
    if (m_context.openCalculator)
        m_context.openCalculator();
}
