/*
 * The scale window, where the lines of the register's current waybill are typed into a grid. It
 * also has a header for moving between waybills, options that feed ScaleEntry and ScaleRules, and
 * a sums panel that follows ADOQSum. Saving, deleting, moving and rounding go to ScaleRules, and
 * Enter navigation and new lines go to MizanNavigator. Most actions first call finishEdit(), which
 * commits the open cell and saves or drops the line being typed; when a save is refused the action
 * stops. The print, settlement, statistics, receipt and other-days windows are handed in as
 * callbacks, and their actions stay disabled until a callback is set.
 */
#include "tfrmmizan.h"

#include "columnsearch.h"
#include "enternavigation.h"
#include "gridcelldelegate.h"
#include "gridlayoutstore.h"
#include "gridrowsync.h"
#include "mizanfilters.h"
#include "mizangridmodel.h"
#include "mizanheader.h"
#include "mizannavigator.h"
#include "mizantext.h"
#include "money.h"
#include "paths.h"
#include "prompter.h"
#include "reportfonts.h"
#include "rowset.h"
#include "scalefields.h"
#include "scalerules.h"
#include "tdm.h"
#include "tfrmazta.h"
#include "tfrmvariz.h"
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
// Name of the stored column layout; it is loaded, registered and also passed to the table settings
// window.
const QString kLayoutFile = QStringLiteral("Tamo.dbg");

// A sums field of ADOQSum with its caption; the caption refers to a MizanText constant.
struct SumBox {
    const char *field;
    const QString &caption;
};
} // namespace

TFrmMizan::TFrmMizan(const WindowContext &context, TFrmAzTa *dateRange, QWidget *parent)
    : QDialog(parent), m_context(context), m_dateRange(dateRange), m_rows(context.dm->ADOTbMizan)
{
    TDm *dm = context.dm;
    // The rules are normally attached to the lines already; when they are not, they are installed
    // here with the same data sources.
    m_rules = ScaleRules::of(m_rows);
    if (!m_rules) {
        // Normally hung at start-up; a window opened on its own still saves by the rules.
        ScaleRules::Setup s;
        s.db = dm->db();
        s.prompter = context.prompter;
        WorkingDate *wd = context.workingDate;
        // The working date comes from the WorkingDate widget when the context has one, otherwise
        // from the data module.
        s.workingDate = [wd, dm] { return wd ? wd->text() : dm->workingDate(); };
        s.waybills = dm->ADOTbBarnameh;
        s.ledger = dm->ADOTbParDar;
        s.purchases = dm->AdoTbKharid;
        s.sums = dm->ADOQSum;
        s.daySums = dm->ADOQSumAll;
        m_rules = ScaleRules::install(m_rows, s);
    }
    ScaleEntry::Setup e;
    e.db = dm->db();
    e.prompter = context.prompter;
    e.lines = m_rows;
    e.waybills = dm->ADOTbBarnameh;
    e.rules = m_rules;
    WorkingDate *wd = context.workingDate;
    e.workingDate = [wd, dm] { return wd ? wd->text() : dm->workingDate(); };
    // ScaleEntry takes m_rules, so it is built after the rules are found or installed.
    m_entry = std::make_unique<ScaleEntry>(e);

    setObjectName(QStringLiteral("FrmMizan"));
    setWindowTitle(MizanText::WindowTitle);
    setLayoutDirection(Qt::RightToLeft);
    resize(1180, 700);

    auto *layout = new QVBoxLayout(this);
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(ToolBar1);
    PanelHeader = new MizanHeader(dm->ADOTbBarnameh, dm->ADOQSum, this);
    layout->addWidget(PanelHeader);
    auto *options = new QGroupBox(this);
    options->setObjectName(QStringLiteral("PanelOptions"));
    buildOptions(options);
    layout->addWidget(options);
    // The grid is built before the sums and the actions, because buildActions() adds context-menu
    // actions to DBGrid1 and optionsChanged() uses the navigator created in buildGrid().
    buildGrid();
    layout->addWidget(DBGrid1, 1);
    buildSums();
    layout->addWidget(PanelSum);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    for (const QString &part : MizanText::StatusParts)
        StatusBar1->addWidget(new QLabel(part, StatusBar1));
    layout->addWidget(StatusBar1);
    buildActions();
    EnterNavigation::install(this);

    // Next and Last land on the navigator's first column of the new load's last line; First and
    // Prior keep the current column.
    connect(PanelHeader->BtnFirst, &QPushButton::clicked, this,
            [this] { moveLoad(&RowSet::first, false); });
    connect(PanelHeader->BtnPrior, &QPushButton::clicked, this,
            [this] { moveLoad(&RowSet::prior, false); });
    connect(PanelHeader->BtnNext, &QPushButton::clicked, this,
            [this] { moveLoad(&RowSet::next, true); });
    connect(PanelHeader->BtnLast, &QPushButton::clicked, this,
            [this] { moveLoad(&RowSet::last, true); });
    // The sum labels are rewritten each time ADOQSum resets.
    connect(dm->ADOQSum, &RowSet::reset, this, &TFrmMizan::updateSums);
    // Another load made current (the waybill window, a move): the filter row does not follow.
    connect(dm->ADOTbBarnameh, &RowSet::currentChanged, this, [this] {
        if (m_filters->isOn())
            actToggleFilter();
    });
    updateSums();
}

// Clears the window-open flag of the rules also when the window is destroyed without passing
// through reject().
TFrmMizan::~TFrmMizan()
{
    m_rules->setWindowOpen(false);
}

void TFrmMizan::buildOptions(QWidget *box)
{
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(6, 2, 6, 2);
    row->addWidget(new QLabel(MizanText::DateOption, box));
    RadioByDay = new QRadioButton(MizanText::DateByDay, box);
    RadioByLoad = new QRadioButton(MizanText::DateByLoad, box);
    auto *dates = new QButtonGroup(box);
    dates->addButton(RadioByDay);
    dates->addButton(RadioByLoad);
    // The defaults are set before the toggled signals are connected below, so they do not call
    // optionsChanged() while the navigator does not exist yet.
    RadioByDay->setChecked(true);
    CheckProduce = new QCheckBox(MizanText::ProduceByLoad, box);
    CheckPrice = new QCheckBox(MizanText::CheckPrice, box);
    CheckAutoPrice = new QCheckBox(MizanText::AutoPrice, box);
    CheckReturn = new QCheckBox(MizanText::ReturnColumn, box);
    ComboReturn = new QComboBox(box);
    ComboReturn->setObjectName(QStringLiteral("ComboReturn"));
    ComboReturn->addItems(MizanText::ReturnColumns);
    ComboReturn->setEnabled(false);
    for (QCheckBox *c : {CheckProduce, CheckPrice, CheckAutoPrice})
        c->setChecked(true);
    for (QWidget *w : std::initializer_list<QWidget *>{RadioByDay, RadioByLoad, CheckProduce,
                                                       CheckPrice, CheckAutoPrice, CheckReturn}) {
        w->setFocusPolicy(Qt::NoFocus); // the options never take the typing cursor
        row->addWidget(w);
    }
    row->addWidget(ComboReturn);
    row->addStretch(1);
    // A radio switch fires toggled twice, once for the button turned off and once for the one
    // turned on. optionsChanged() reads every control's current state, so the second call gives
    // the same result.
    for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{
             RadioByDay, RadioByLoad, CheckProduce, CheckPrice, CheckAutoPrice, CheckReturn})
        connect(b, &QAbstractButton::toggled, this, &TFrmMizan::optionsChanged);
    connect(ComboReturn, &QComboBox::currentIndexChanged, this, &TFrmMizan::optionsChanged);
}

void TFrmMizan::optionsChanged()
{
    // All options are copied on each call, so the order in which controls change does not matter.
    ScaleEntry::Options &o = m_entry->options();
    o.dateByLoad = RadioByLoad->isChecked();
    o.produceByLoad = CheckProduce->isChecked();
    o.checkPrice = CheckPrice->isChecked();
    o.autoPrice = CheckAutoPrice->isChecked();
    ComboReturn->setEnabled(CheckReturn->isChecked());
    m_rules->setDateByLoad(o.dateByLoad);
    // Return column settings reach the navigator only once it exists.
    if (m_navigator)
        m_navigator->setReturnColumn(CheckReturn->isChecked(), ComboReturn->currentIndex());
}

void TFrmMizan::buildGrid()
{
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setProperty("ownEnter", true);
    m_model = new MizanGridModel(m_rows, this);
    DBGrid1->setModel(m_model);
    auto *delegate = new GridCellDelegate(DBGrid1);
    delegate->setDateField(kDateR);
    delegate->setMaxLength(kName, 30);
    delegate->setMaxLength(kTypeKala, 30);
    delegate->setMaxLength(kComment, 100);
    delegate->setMaxLength(QStringLiteral("NoMachin"), 15);
    // Number and money columns get numeric editors.
    for (const RowSetModel::Column &c : m_model->columns())
        if (c.kind == RowSetModel::Kind::Number || c.kind == RowSetModel::Kind::Money)
            delegate->setNumeric(c.field);
    DBGrid1->setItemDelegate(delegate);
    DBGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::DoubleClicked);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    DBGrid1->verticalHeader()->setDefaultSectionSize(24);
    DBGrid1->horizontalHeader()->setSectionsMovable(true);
    DBGrid1->installEventFilter(this);
    // Columns 2 and 12 start at 150 pixels and the rest at 72, and a stored layout loaded next
    // overrides these widths.
    for (int c = 0; c < m_model->columnCount(); ++c)
        DBGrid1->setColumnWidth(c, c == 2 || c == 12 ? 150 : 72);
    GridLayoutStore::load(DBGrid1, Paths::dbgFolder(), kLayoutFile);
    GridLayoutStore::registerGrid(DBGrid1, kLayoutFile);
    new GridRowSync(DBGrid1, m_rows);
    m_navigator = new MizanNavigator(DBGrid1, m_model, m_entry.get(), m_rules, m_context, this);
    connect(delegate, &GridCellDelegate::enterPressed, m_navigator, &MizanNavigator::enterPressed);
    m_filters = new MizanFilters(m_context.dm, DBGrid1, m_model, this);

    m_search = new ColumnSearch(DBGrid1);
    // Opening a column search sorts the lines by that column and re-reads them. It is refused
    // while a line is being edited or the filter row is on.
    connect(m_search, &ColumnSearch::opened, this, [this](int column) {
        if (m_rows->isEditing() || filterRowOn())
            return m_search->close();
        m_rows->setOrderBy(m_model->columns().value(column).field);
        m_rows->requery();
    });
    // Prefix match, case-insensitive. Empty text, or a column with no field in the row set, is
    // ignored.
    connect(m_search, &ColumnSearch::searched, this, [this](int column, const QString &text) {
        const QString field = m_model->columns().value(column).field;
        if (!text.isEmpty() && m_rows->hasField(field))
            m_rows->locate(field, text, RowSet::Prefix | RowSet::CaseInsensitive);
    });
    // The DateR, Auto order is restored only when no line is being edited, since a requery would
    // drop the edit.
    connect(m_search, &ColumnSearch::closed, this, [this] {
        // Back to the register's order, on the line the search found.
        if (!m_rows->isEditing()) {
            m_rows->setOrderBy(QStringLiteral("DateR, Auto"));
            m_rows->requery();
        }
        if (isVisible())
            DBGrid1->setFocus(Qt::OtherFocusReason);
    });
    // Sorting by header click is possible only when no line is being edited and the filter row is
    // off.
    connect(m_rows, &RowSet::stateChanged, this,
            [this] { m_search->setHeaderClicksEnabled(!m_rows->isEditing() && !filterRowOn()); });
}

void TFrmMizan::buildSums()
{
    PanelSum = new QFrame(this);
    PanelSum->setObjectName(QStringLiteral("PanelSum"));
    PanelSum->setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(PanelSum);
    grid->setContentsMargins(6, 2, 6, 2);
    // Nine sums, five to a row: index i goes to row i/5, so the sixth sum, t, starts the second
    // row at column 0.
    const SumBox sums[] = {
        {"S", MizanText::SumS},   {"K", MizanText::SumK},          {"Z", MizanText::SumZ},
        {"N", MizanText::SumN},   {"g", MizanText::Sumg},          {"t", MizanText::Sumt},
        {"T1", MizanText::SumT1}, {"SumSafi", MizanText::SumSafi}, {"t2", MizanText::Sumt2},
    };
    int i = 0;
    for (const SumBox &s : sums) {
        grid->addWidget(new QLabel(s.caption, PanelSum), i / 5, (i % 5) * 2);
        auto *value = new QLabel(PanelSum);
        value->setObjectName(QStringLiteral("Sum_") + QString::fromLatin1(s.field));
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

// When ADOQSum is closed or empty every label shows 0. K, Z and t are weights in the C locale: a
// whole value shows no decimals (12 gives "12") and others show two (12.345 gives "12.35"). Every
// other field is formatted as money.
void TFrmMizan::updateSums()
{
    RowSet *sums = m_context.dm->ADOQSum;
    const bool has = sums->isOpen() && sums->count() > 0;
    for (QLabel *label : std::as_const(m_sums)) {
        const QString f = label->property("field").toString();
        const QVariant v = has ? sums->value(f) : QVariant(0);
        const bool weight =
            f == QLatin1String("K") || f == QLatin1String("Z") || f == QLatin1String("t");
        const double d = v.toDouble();
        label->setText(weight ? QLocale::c().toString(d, 'f', d == qRound64(d) ? 0 : 2)
                              : Money::fromVariant(v).format());
    }
}

void TFrmMizan::buildActions()
{
    using T = TFrmMizan;
    // One row per window action: its object name, toolbar caption, shortcuts, handler and toolbar
    // flag. The four load moves have no handler here and are connected below, because they need
    // arguments.
    struct Key {
        const char *name;
        QString caption;
        QList<QKeySequence> keys;
        void (T::*run)();
        bool onToolBar;
    };
    const Key keys[] = {
        {"ActExit", MizanText::Exit, {QKeySequence(Qt::Key_Escape)}, &T::reject, true},
        {"ActWaybills",
         MizanText::Waybills,
         {QKeySequence(Qt::CTRL | Qt::Key_B)},
         &T::actWaybills,
         true},
        {"ActFilter", MizanText::Filter, {QKeySequence(Qt::Key_F4)}, &T::actToggleFilter, true},
        {"ActOtherDays",
         MizanText::OtherDays,
         {QKeySequence(Qt::CTRL | Qt::Key_A)},
         &T::actOtherDays,
         true},
        {"ActPrint", MizanText::Print, {QKeySequence(Qt::Key_F5)}, &T::actPrint, true},
        {"ActSettle", MizanText::Settle, {QKeySequence(Qt::CTRL | Qt::Key_S)}, &T::actSettle, true},
        {"ActMoveLine", MizanText::Move, {}, &T::actMoveLine, true},
        {"ActTableSettings",
         MizanText::TableSettings,
         {QKeySequence(Qt::CTRL | Qt::Key_T)},
         &T::actTableSettings,
         true},
        {"ActStatistics",
         MizanText::Statistics,
         {QKeySequence(Qt::Key_F9)},
         &T::actStatistics,
         true},
        {"ActNew", MizanText::New, {QKeySequence(Qt::Key_Insert)}, &T::actNew, true},
        {"ActSave", MizanText::Save, {QKeySequence(Qt::Key_F2)}, &T::actSave, true},
        {"ActCancel", MizanText::Cancel, {QKeySequence(Qt::CTRL | Qt::Key_Q)}, &T::actCancel, true},
        {"ActEdit", MizanText::Edit, {QKeySequence(Qt::CTRL | Qt::Key_E)}, &T::actEdit, true},
        {"ActRefresh",
         MizanText::Refresh,
         {QKeySequence(Qt::CTRL | Qt::Key_R)},
         &T::actRefresh,
         true},
        {"ActDelete",
         MizanText::Delete,
         {QKeySequence(Qt::CTRL | Qt::Key_Delete)},
         &T::actDelete,
         true},
        {"ActDeleteAll",
         MizanText::DeleteAll,
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete)},
         &T::actDeleteAll,
         true},
        {"ActReceipt",
         MizanText::Receipt,
         {QKeySequence(Qt::CTRL | Qt::Key_F)},
         &T::actReceipt,
         true},
        {"ActCalculator",
         MizanText::Calculator,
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
        {"ActSellRemainder", QString(), {QKeySequence(Qt::Key_F6)}, &T::actSellRemainder, false},
        {"ActFirst",
         MizanText::FirstWaybill,
         {QKeySequence(Qt::CTRL | Qt::Key_Home)},
         nullptr,
         false},
        {"ActPrior", MizanText::PriorWaybill, {QKeySequence(Qt::Key_PageUp)}, nullptr, false},
        {"ActNext", MizanText::NextWaybill, {QKeySequence(Qt::Key_PageDown)}, nullptr, false},
        {"ActLast", MizanText::LastWaybill, {QKeySequence(Qt::CTRL | Qt::Key_End)}, nullptr, false},
    };
    for (const Key &k : keys) {
        auto *action = new QAction(k.caption, this);
        action->setObjectName(QString::fromLatin1(k.name));
        action->setShortcuts(k.keys);
        // Window scope lets the keys work while focus is in the grid or any other child.
        action->setShortcutContext(Qt::WindowShortcut);
        if (k.run)
            connect(action, &QAction::triggered, this, k.run);
        // Added to the dialog so that actions not shown on the toolbar still answer their
        // shortcuts.
        addAction(action);
        if (k.onToolBar)
            ToolBar1->addAction(action);
    }
    connect(action(QStringLiteral("ActFirst")), &QAction::triggered, this,
            [this] { moveLoad(&RowSet::first, false); });
    connect(action(QStringLiteral("ActPrior")), &QAction::triggered, this,
            [this] { moveLoad(&RowSet::prior, false); });
    connect(action(QStringLiteral("ActNext")), &QAction::triggered, this,
            [this] { moveLoad(&RowSet::next, true); });
    connect(action(QStringLiteral("ActLast")), &QAction::triggered, this,
            [this] { moveLoad(&RowSet::last, true); });
    action(QStringLiteral("ActWaybills"))->setToolTip(MizanText::WaybillsHint);
    action(QStringLiteral("ActFilter"))->setToolTip(MizanText::FilterHint);
    action(QStringLiteral("ActOtherDays"))->setToolTip(MizanText::OtherDaysHint);
    action(QStringLiteral("ActMoveLine"))->setToolTip(MizanText::MoveHint);
    action(QStringLiteral("ActTableSettings"))->setToolTip(MizanText::TableSettingsHint);
    action(QStringLiteral("ActPrint"))->setText(MizanText::Print);

    // Windows of later work stay disabled until handed over.
    for (const char *name :
         {"ActOtherDays", "ActPrint", "ActSettle", "ActStatistics", "ActReceipt"})
        action(QString::fromLatin1(name))->setEnabled(false);
    action(QStringLiteral("ActBalance"))->setEnabled(bool(m_context.showBalance));
    action(QStringLiteral("ActCalculator"))->setEnabled(bool(m_context.openCalculator));

    // The context menu: the waybill window, the print, line and load moves, table settings
    // and the statistics.
    auto *print = new QAction(MizanText::PrintMenu, this);
    connect(print, &QAction::triggered, this, &TFrmMizan::actPrint);
    connect(action(QStringLiteral("ActPrint")), &QAction::changed, print,
            [this, print] { print->setEnabled(action(QStringLiteral("ActPrint"))->isEnabled()); });
    print->setEnabled(false);
    DBGrid1->addAction(action(QStringLiteral("ActWaybills")));
    DBGrid1->addAction(print);
    DBGrid1->addAction(action(QStringLiteral("ActMoveLine")));
    for (const char *name :
         {"ActFirst", "ActPrior", "ActNext", "ActLast", "ActTableSettings", "ActStatistics"})
        DBGrid1->addAction(action(QString::fromLatin1(name)));
}

// Looks only at direct children; an unknown name gives null.
QAction *TFrmMizan::action(const QString &objectName) const
{
    return findChild<QAction *>(objectName, Qt::FindDirectChildrenOnly);
}

// Stores the callback under its id. An empty callback disables the matching action. ActPrint is
// enabled only when both PrintScaleSheet and PrintPriceGroups are set.
void TFrmMizan::setAction(const QString &id, std::function<void()> run)
{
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

void TFrmMizan::setReceiptAction(std::function<void(const QString &)> run)
{
    m_receipt = std::move(run);
    action(QStringLiteral("ActReceipt"))->setEnabled(bool(m_receipt));
}

void TFrmMizan::setDailySalesAction(
    std::function<void(const QString &, const QString &, const QString &)> run)
{
    m_dailySales = std::move(run);
    action(QStringLiteral("ActOtherDays"))->setEnabled(bool(m_dailySales));
}

void TFrmMizan::setSentLoadChooser(std::function<QVariant()> choose)
{
    m_navigator->setSentLoadChooser(std::move(choose));
}

// The fonts are kept for the table settings window, and the cash-sale colour is applied to the
// grid at once.
void TFrmMizan::setReportFonts(ReportFonts *fonts)
{
    m_reportFonts = fonts;
    if (fonts)
        m_model->setCashColor(fonts->color(ReportFonts::CashSale));
}

// Also answers while m_filters has not been created yet.
bool TFrmMizan::filterRowOn() const
{
    return m_filters && m_filters->isOn();
}

void TFrmMizan::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Marks the rules open before re-reading, then pushes the current options to the entry and the
    // rules.
    m_rules->setWindowOpen(true);
    optionsChanged();
    // The register may have changed behind the window: re-read it, the lines follow.
    if (!m_rows->isEditing()) {
        // The lines are re-read only when their row set is open; nothing is re-read while a line
        // is being edited.
        m_context.dm->ADOTbBarnameh->requery();
        if (m_rows->isOpen())
            m_rows->requery();
    }
    toLastLine(true);
}

// With no lines, the grid just takes focus. Otherwise the current row becomes the last line, and
// the column is the navigator's first column or the current column, clamped to 0 when there is no
// current index.
void TFrmMizan::toLastLine(bool firstColumn)
{
    DBGrid1->setFocus(Qt::OtherFocusReason);
    if (m_rows->count() == 0)
        return;
    m_rows->last();
    const int column =
        firstColumn ? m_navigator->firstColumn() : qMax(0, DBGrid1->currentIndex().column());
    DBGrid1->setCurrentIndex(m_model->index(m_rows->currentIndex(), column));
}

void TFrmMizan::commitCell()
{
    GridCellDelegate::commitOpenEditor(DBGrid1);
}

// A line being typed is saved when it names a buyer, otherwise dropped.
bool TFrmMizan::finishEdit()
{
    commitCell();
    if (!m_rows->isEditing())
        return true;
    const QVariant code = m_rows->value(kNoBazar);
    // A buyer code that is null, blank or "0" after trimming (" 0 " included) drops the line and
    // counts as finished. Otherwise the result of the rules' save decides.
    if (isBlank(code) || code.toString().trimmed() == QLatin1String("0")) {
        m_rows->cancel();
        return true;
    }
    return m_rules->save();
}

void TFrmMizan::reject()
{
    // A refused save keeps the window open with the line as typed.
    if (!finishEdit())
        return;
    if (m_search->isOpen())
        m_search->close();
    m_rules->setWindowOpen(false);
    QDialog::reject();
}

bool TFrmMizan::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Enter goes to the navigator with its modifiers and is consumed, so the grid does not act
        // on it itself.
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
    return QDialog::eventFilter(watched, event);
}

// Calls the given RowSet move on the waybill register, not on the lines. The filter row is turned
// off first so that it does not carry over to the next load.
void TFrmMizan::moveLoad(bool (RowSet::*move)(), bool firstColumn)
{
    if (!finishEdit())
        return;
    if (m_filters->isOn())
        actToggleFilter();
    (m_context.dm->ADOTbBarnameh->*move)();
    toLastLine(firstColumn);
}

void TFrmMizan::actNew()
{
    commitCell();
    // finishEdit() is reached only when a line is being edited. If its save is refused, no new
    // line is started.
    if (m_rows->isEditing() && !finishEdit())
        return;
    m_navigator->appendLine();
}

void TFrmMizan::actEdit()
{
    m_rows->edit();
}

// Unlike finishEdit(), this saves through the rules even when no buyer is set.
void TFrmMizan::actSave()
{
    commitCell();
    m_rules->save();
}

void TFrmMizan::actCancel()
{
    commitCell();
    m_rows->cancel();
}

void TFrmMizan::actRefresh()
{
    if (finishEdit())
        m_rows->requery();
}

void TFrmMizan::actDelete()
{
    commitCell();
    m_rules->deleteLine();
}

void TFrmMizan::actDeleteAll()
{
    if (finishEdit())
        m_rules->deleteAll();
}

void TFrmMizan::actMoveLine()
{
    if (finishEdit())
        m_rules->moveLine();
}

void TFrmMizan::actWaybills()
{
    // The waybill window is reached by closing this one, with the same finishEdit() check.
    reject();
}

void TFrmMizan::actToggleFilter()
{
    if (!finishEdit())
        return;
    QAction *a = action(QStringLiteral("ActFilter"));
    // turnOn() may refuse; the caption changes only when the filter row really turns on.
    if (m_filters->isOn()) {
        m_filters->turnOff();
        a->setText(MizanText::Filter);
    } else if (m_filters->turnOn()) {
        a->setText(MizanText::FilterOn);
    }
    m_search->setHeaderClicksEnabled(!filterRowOn());
}

void TFrmMizan::actOtherDays()
{
    // When the date dialog is cancelled, empty from and to texts are passed on. An empty end date
    // widens the range to 00/00/00–99/99/99.
    if (!m_dailySales || !m_dateRange || !finishEdit())
        return;
    QString from, to;
    if (m_dateRange->ask()) {
        from = m_dateRange->fromText();
        to = m_dateRange->toText();
        if (isEmptyDate(to)) {
            from = QStringLiteral("00/00/00");
            to = QStringLiteral("99/99/99");
        }
    }
    m_dailySales(from, to, MizanText::DailyCaptionFrom + from + MizanText::DailyCaptionTo + to);
}

void TFrmMizan::actPrint()
{
    if (!finishEdit())
        return;
    // Ok prints by price groups; Cancel or anything else prints the scale sheet.
    const bool byPrice =
        m_context.prompter->show({Prompter::Icon::Question, QString(), MizanText::PrintQuestion,
                                  Prompter::Ok | Prompter::Cancel, Prompter::Ok}) == Prompter::Ok;
    const auto run = m_runs.value(byPrice ? QStringLiteral("PrintPriceGroups")
                                          : QStringLiteral("PrintScaleSheet"));
    if (run)
        run();
}

void TFrmMizan::actSettle()
{
    const auto run = m_runs.value(QStringLiteral("Settlement"));
    if (run && finishEdit())
        run();
}

void TFrmMizan::actTableSettings()
{
    if (!finishEdit())
        return;
    // The settings window is created once as a child and reused on later calls.
    if (!m_settings) {
        m_settings = new TFrmVariz(m_context, this);
        m_settings->setReportFonts(m_reportFonts);
    }
    m_settings->prepare(DBGrid1, kLayoutFile);
    m_settings->exec();
    // After the settings close, the cash colour is applied again from the shared fonts, or else
    // from fonts loaded from the dbg folder. If neither is available the colour stays as it was.
    ReportFonts fonts;
    if (m_reportFonts)
        m_model->setCashColor(m_reportFonts->color(ReportFonts::CashSale));
    else if (fonts.load(Paths::dbgFolder()))
        m_model->setCashColor(fonts.color(ReportFonts::CashSale));
}

void TFrmMizan::actStatistics()
{
    const auto run = m_runs.value(QStringLiteral("Statistics"));
    if (run && finishEdit())
        run();
}

void TFrmMizan::actReceipt()
{
    if (!m_receipt)
        return;
    commitCell();
    // The receipt is refused while a line is being typed.
    if (m_rows->isEditing())
        return m_context.prompter->inform(MizanText::SaveLineFirst);
    // The buyer is taken from the column the navigator places at position 2. The row is clamped to
    // 0 only to build the index, and an empty name is passed when there is no current line.
    const QModelIndex buyer =
        m_model->index(qMax(0, m_rows->currentIndex()), m_navigator->columnAtPosition(2));
    m_receipt(m_rows->currentIndex() >= 0 ? buyer.data(Qt::DisplayRole).toString() : QString());
}

void TFrmMizan::actBalance()
{
    // Opens the balance for the buyer name of the current line; nothing happens with no line or no
    // callback.
    if (m_context.showBalance && m_rows->currentIndex() >= 0)
        m_context.showBalance(m_rows->text(kName));
}

void TFrmMizan::actSearch()
{
    if (m_rows->isEditing() || filterRowOn())
        return;
    // Searches the current column, or column 0 when none is current.
    const int column = qMax(0, DBGrid1->currentIndex().column());
    m_search->open(column);
}

void TFrmMizan::actToggleReturn()
{
    // Toggling the check runs optionsChanged(). When Return is turned on, focus moves to the
    // column combo so the return column can be picked.
    CheckReturn->setChecked(!CheckReturn->isChecked());
    if (CheckReturn->isChecked())
        ComboReturn->setFocus(Qt::ShortcutFocusReason);
}

void TFrmMizan::actRound()
{
    commitCell();
    m_rules->roundAmount();
}

void TFrmMizan::actSellRemainder()
{
    commitCell();
    m_rules->sellRemainder();
}

void TFrmMizan::actCalculator()
{
    if (m_context.openCalculator)
        m_context.openCalculator();
}
