/*
 * Waybill register dialog: a grid over the shared waybill row set dm->ADOTbBarnameh, with a
 * toolbar of actions, a settled/all/unsettled choice, a filter row, column search and a totals
 * panel fed by dm->ADOQSumBar. Edits go through the WaybillRules attached to that row set, and the
 * constructor installs them if none are attached yet. Several actions are supplied from outside
 * through setAction(id, run); until then their QActions stay disabled, and runLater(id) dispatches
 * them. finishEdit() is the common gate before leaving a row or changing the view. In pick mode,
 * Enter accepts the dialog on the current row.
 */
#include "tfrmbarnameh.h"

#include "barnamehfilters.h"
#include "barnamehgridmodel.h"
#include "barnamehnavigator.h"
#include "barnamehtext.h"
#include "columnsearch.h"
#include "gridcelldelegate.h"
#include "gridlayoutstore.h"
#include "gridrowsync.h"
#include "paths.h"
#include "prompter.h"
#include "rowset.h"
#include "tdm.h"
#include "tfrmazta.h"
#include "waybilltext.h"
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
const QString kLayoutFile = QStringLiteral("Barnameh.dbg");

// Maps a field name to its column kind. Listed cost fields become Money, listed codes and counts
// become Number, DateR becomes Date, and anything else is Text. For example, "Fi" is Money and
// "NameSaheb" is Text.
RowSetModel::Kind kindOf(const QString &f)
{
    using K = RowSetModel::Kind;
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

TFrmBarnameh::TFrmBarnameh(const WindowContext &context, TFrmAzTa *dateRange, QWidget *parent)
    : QDialog(parent), m_context(context), m_dateRange(dateRange), m_rows(context.dm->ADOTbBarnameh)
{
    // of() gives the rules already attached to the row set, or null, in which case they are
    // installed here with this window's services.
    m_rules = WaybillRules::of(m_rows);
    if (!m_rules) {
        // Normally hung at start-up; a window opened on its own still saves by the rules.
        TDm *dm = context.dm;
        WaybillRules::Setup s;
        s.db = dm->db();
        s.prompter = context.prompter;
        // The rules outlive the window (they hang on the shared row set): capture no window.
        WorkingDate *wd = context.workingDate;
        // The WorkingDate object's text is used when the context has one; otherwise dm's working
        // date is used.
        s.workingDate = [wd, dm] { return wd ? wd->text() : dm->workingDate(); };
        s.rebuildTotals = [dm] { dm->rebuildSumBar(dm->ADOTbBarnameh->filter()); };
        // The QPointer makes this return false once the window is gone, and also while no
        // settlement-open check has been set.
        s.settlementOpen = [self = QPointer<TFrmBarnameh>(this)] {
            return self && self->m_settlementOpen && self->m_settlementOpen();
        };
        m_rules = WaybillRules::install(m_rows, s);
    }
    setObjectName(QStringLiteral("FrmBarnameh"));
    setWindowTitle(WaybillText::WindowTitle);
    setLayoutDirection(Qt::RightToLeft);
    resize(1100, 640);

    auto *layout = new QVBoxLayout(this);
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(ToolBar1);
    buildGrid();
    buildPanels();
    // The filters are created only after buildGrid() and buildPanels(), because they take DBGrid1,
    // m_filterColumns and RadioAll.
    m_filters = new BarnamehFilters(context.dm, DBGrid1, m_filterColumns, RadioAll, this);
    // The radio group box is the parent of the first radio button; inserting it at index 1 puts it
    // directly under the toolbar.
    layout->insertWidget(1, RadioGroup1->buttons().first()->parentWidget());
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(PanelSum);
    layout->addWidget(StatusBar1);
    buildActions();

    // Every reset of the sums row set refreshes the totals labels.
    connect(context.dm->ADOQSumBar, &RowSet::reset, this, &TFrmBarnameh::updateTotals);
    if (context.workingDate)
        connect(context.workingDate, &WorkingDate::changed, this,
                &TFrmBarnameh::workingDateChanged);
    updateTotals();
    // The totals panel starts hidden; F9 (actTotals) toggles it.
    PanelSum->hide();
}

void TFrmBarnameh::buildGrid()
{
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setProperty("ownEnter", true);
    m_model = new BarnamehGridModel(m_rows, m_rules, this);
    QList<RowSetModel::Column> columns;
    for (const auto &c : BarnamehText::kColumns) {
        const QString f = QString::fromLatin1(c.field);
        // These fields are derived rather than typed, and they are passed as false in the column's
        // last flag while all other columns get true.
        const bool computed = f == QLatin1String("IdKamiun") || f == QLatin1String("SpringName") ||
                              f == QLatin1String("NameBaste") ||
                              BarnamehGridModel::isRemainingField(f);
        columns.append({f, c.title, kindOf(f), !computed});
    }
    m_model->setColumns(columns);
    DBGrid1->setModel(m_model);
    auto *delegate = new BarnamehDelegate(DBGrid1);
    DBGrid1->setItemDelegate(delegate);
    connect(delegate, &BarnamehDelegate::enterPressed, this, &TFrmBarnameh::enterPressed);
    DBGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    DBGrid1->verticalHeader()->setDefaultSectionSize(24);
    DBGrid1->horizontalHeader()->setSectionsMovable(true);
    DBGrid1->installEventFilter(this);
    // Columns 7, 8 and 21 default to 130 pixels and the rest to 80. The saved layout is loaded
    // afterwards, so it overrides these widths.
    for (int c = 0; c < m_model->columnCount(); ++c)
        DBGrid1->setColumnWidth(c, c == 7 || c == 8 || c == 21 ? 130 : 80);
    GridLayoutStore::load(DBGrid1, Paths::dbgFolder(), kLayoutFile);
    GridLayoutStore::registerGrid(DBGrid1, kLayoutFile);
    // The model learns whether any remaining-field column is visible. This is checked again
    // whenever sections are added or resized.
    updateRemainingShown();
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionCountChanged, this,
            &TFrmBarnameh::updateRemainingShown);
    // Hiding or showing a column (grid settings) resizes its section.
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionResized, this,
            &TFrmBarnameh::updateRemainingShown);
    new GridRowSync(DBGrid1, m_rows);
    m_navigator = new BarnamehNavigator(DBGrid1, m_model, m_rules, m_context, this);
    connect(m_navigator, &BarnamehNavigator::purchaseItemsRequested, this,
            &TFrmBarnameh::actPurchaseItems);
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { actScale(); });

    m_search = new ColumnSearch(DBGrid1);
    // Opening a column search sorts the row set by that column and requeries it. While a row is
    // being edited or the filter row is on, the search is closed instead.
    connect(m_search, &ColumnSearch::opened, this, [this](int column) {
        if (m_rows->isEditing() || filterRowOn())
            return m_search->close();
        m_rows->setOrderBy(m_model->columns().value(column).field);
        m_rows->requery();
    });
    connect(m_search, &ColumnSearch::searched, this, [this](int column, const QString &text) {
        const QString field = m_model->columns().value(column).field;
        // Empty text is ignored, and so are fields the row set does not have, such as computed
        // columns. The match is a case-insensitive prefix.
        if (!text.isEmpty() && m_rows->hasField(field))
            m_rows->locate(field, text, RowSet::Prefix | RowSet::CaseInsensitive);
    });
    connect(m_search, &ColumnSearch::closed, this, [this] {
        if (isVisible())
            DBGrid1->setFocus(Qt::OtherFocusReason);
    });
    connect(m_rows, &RowSet::stateChanged, this,
            [this] { m_search->setHeaderClicksEnabled(!m_rows->isEditing() && !filterRowOn()); });

    QList<ColumnFilter::Column> filterColumns;
    // Only the first 15 model columns can be filtered, so the model needs at least that many; text
    // and date columns are flagged true.
    for (int c = 0; c < 15; ++c) {
        const RowSetModel::Column &col = m_model->columns().at(c);
        filterColumns.append(
            {col.field, col.title,
             col.kind == RowSetModel::Kind::Text || col.kind == RowSetModel::Kind::Date});
    }
    m_filterColumns = filterColumns;
}

void TFrmBarnameh::buildPanels()
{
    auto *box = new QGroupBox(WaybillText::SettledBoxTitle, this);
    box->setObjectName(QStringLiteral("RadioGroup1"));
    auto *row = new QHBoxLayout(box);
    RadioGroup1 = new QButtonGroup(box);
    RadioSettled = new QRadioButton(WaybillText::ChoiceSettled, box);
    RadioAll = new QRadioButton(WaybillText::ChoiceAll, box);
    RadioUnsettled = new QRadioButton(WaybillText::ChoiceUnsettled, box);
    // The button ids are 0 for settled, 1 for all and 2 for unsettled; settledChoice() maps them
    // back.
    int id = 0;
    for (QRadioButton *r : {RadioSettled, RadioAll, RadioUnsettled}) {
        r->setFocusPolicy(Qt::NoFocus);
        RadioGroup1->addButton(r, id++);
        row->addWidget(r);
    }
    row->addStretch(1);
    RadioAll->setChecked(true);
    connect(RadioGroup1, &QButtonGroup::idClicked, this, &TFrmBarnameh::settledChoice);

    PanelSum = new QFrame(this);
    PanelSum->setObjectName(QStringLiteral("PanelSum"));
    PanelSum->setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(PanelSum);
    int i = 0;
    for (const auto &t : BarnamehText::kTotals) {
        // Totals are laid out three per row, each as a label with its value in the next column.
        // For example, the fifth total (i = 4) goes to row 1, with its label in column 2 and its
        // value in column 3.
        grid->addWidget(new QLabel(t.label, PanelSum), i / 3, (i % 3) * 2);
        auto *value = new QLabel(PanelSum);
        value->setObjectName(QStringLiteral("Sum_") + QString::fromLatin1(t.field));
        // updateTotals() reads this property to know which sum field a label shows.
        value->setProperty("field", QString::fromLatin1(t.field));
        value->setStyleSheet(QStringLiteral("font-weight: bold"));
        grid->addWidget(value, i / 3, (i % 3) * 2 + 1);
        m_totals << value;
        ++i;
    }

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    for (const QString &part : BarnamehText::StatusParts)
        StatusBar1->addWidget(new QLabel(part, StatusBar1));
}

void TFrmBarnameh::buildActions()
{
    using T = TFrmBarnameh;
    // Each entry gives an action's object name, caption, shortcuts, slot and whether it appears on
    // the toolbar. The four moves have no slot here and are wired to the row set after the loop.
    struct Key {
        const char *name;
        QString caption;
        QList<QKeySequence> keys;
        void (T::*run)();
        bool onToolBar;
    };
    const QKeySequence none;
    const Key keys[] = {
        {"ActExit", BarnamehText::Exit, {QKeySequence(Qt::Key_Escape)}, &T::reject, true},
        {"ActFilter",
         BarnamehText::Filter,
         {QKeySequence(Qt::Key_F4)},
         &T::actToggleFilterRow,
         true},
        {"ActSettle",
         BarnamehText::Settle,
         {QKeySequence(Qt::CTRL | Qt::Key_S)},
         &T::actSettle,
         true},
        {"ActOtherLoads",
         BarnamehText::OtherLoads,
         {QKeySequence(Qt::CTRL | Qt::Key_A)},
         &T::actDateRange,
         true},
        {"ActRevert",
         BarnamehText::Revert,
         {QKeySequence(Qt::CTRL | Qt::Key_F)},
         &T::actRevert,
         true},
        {"ActReconcile",
         BarnamehText::Reconcile,
         {QKeySequence(Qt::CTRL | Qt::Key_F9)},
         &T::actReconcile,
         true},
        {"ActPurchaseItems",
         BarnamehText::PurchaseItems,
         {QKeySequence(Qt::ALT | Qt::Key_R)},
         &T::actPurchaseItems,
         true},
        {"ActDelete",
         BarnamehText::Delete,
         {QKeySequence(Qt::CTRL | Qt::Key_Delete)},
         &T::actDelete,
         true},
        {"ActCancel",
         BarnamehText::Cancel,
         {QKeySequence(Qt::CTRL | Qt::Key_Q)},
         &T::actCancel,
         true},
        {"ActRefresh",
         BarnamehText::Refresh,
         {QKeySequence(Qt::CTRL | Qt::Key_R)},
         &T::actRefresh,
         true},
        {"ActNew", BarnamehText::New, {QKeySequence(Qt::Key_Insert)}, &T::actNew, true},
        {"ActEdit", BarnamehText::Edit, {QKeySequence(Qt::CTRL | Qt::Key_E)}, &T::actEdit, true},
        {"ActSave", BarnamehText::Save, {QKeySequence(Qt::Key_F2)}, &T::actSave, true},
        {"ActFirst", BarnamehText::First, {QKeySequence(Qt::CTRL | Qt::Key_Home)}, nullptr, true},
        {"ActPrior", BarnamehText::Prior, {QKeySequence(Qt::Key_PageUp)}, nullptr, true},
        {"ActNext", BarnamehText::Next, {QKeySequence(Qt::Key_PageDown)}, nullptr, true},
        {"ActLast", BarnamehText::Last, {QKeySequence(Qt::CTRL | Qt::Key_End)}, nullptr, true},
        {"ActFreight", BarnamehText::Freight, {QKeySequence(Qt::Key_F8)}, &T::actFreight, false},
        {"ActTotals", BarnamehText::Totals, {QKeySequence(Qt::Key_F9)}, &T::actTotals, false},
        {"ActRoundPurchase", QString(), {QKeySequence(Qt::Key_F1)}, &T::actRoundPurchase, false},
        {"ActSearch", QString(), {QKeySequence(Qt::Key_F3)}, &T::actSearch, false},
        {"ActCalculator", QString(), {QKeySequence(Qt::Key_F7)}, &T::actCalculator, false},
        {"ActBalance", QString(), {QKeySequence(Qt::Key_F10)}, &T::actBalance, false},
        {"ActUnsettled", QString(), {QKeySequence(Qt::Key_F12)}, &T::actUnsettled, false},
        {"ActScale",
         BarnamehText::Scale,
         {QKeySequence(Qt::CTRL | Qt::Key_P), QKeySequence(Qt::Key_F6)},
         &T::actScale,
         true},
    };
    for (const Key &k : keys) {
        auto *action = new QAction(k.caption, this);
        action->setObjectName(QString::fromLatin1(k.name));
        action->setShortcuts(k.keys);
        // A window shortcut fires from any widget inside this dialog, not just the grid.
        action->setShortcutContext(Qt::WindowShortcut);
        if (k.run)
            connect(action, &QAction::triggered, this, k.run);
        addAction(action);
        if (k.onToolBar)
            ToolBar1->addAction(action);
    }
    action(QStringLiteral("ActSettle"))->setToolTip(BarnamehText::SettleHint);
    action(QStringLiteral("ActRevert"))->setToolTip(BarnamehText::RevertHint);
    action(QStringLiteral("ActPurchaseItems"))->setToolTip(BarnamehText::PurchaseItemsHint);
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
    const Later later[] = {
        {"PrintLoads", BarnamehText::PrintLoads, QKeySequence(Qt::Key_F5)},
        {"PrintSettlement", BarnamehText::PrintSettlement, QKeySequence(Qt::ALT | Qt::Key_S)},
        {"AllSales", BarnamehText::AllSales, none},
        {"TableSettings", BarnamehText::TableSettings, QKeySequence(Qt::CTRL | Qt::Key_T)},
        {"PrintRegister", BarnamehText::PrintRegister, QKeySequence(Qt::CTRL | Qt::Key_F5)},
        {"DailySales", QString(), QKeySequence(Qt::Key_F11)},
    };
    // These actions start disabled and run through runLater(), so setAction() can later enable
    // them and supply what they do.
    for (const Later &l : later) {
        const QString id = QString::fromLatin1(l.id);
        auto *a = new QAction(l.caption, this);
        a->setObjectName(QStringLiteral("Act") + id);
        a->setShortcut(l.key);
        a->setShortcutContext(Qt::WindowShortcut);
        a->setEnabled(false);
        connect(a, &QAction::triggered, this, [this, id] { runLater(id); });
        addAction(a);
        // An action with a blank caption, such as DailySales, gets only its shortcut and no
        // toolbar button.
        if (!l.caption.isEmpty())
            ToolBar1->addAction(a);
        m_later.insert(id, a);
    }
    action(QStringLiteral("ActPrintLoads"))->setToolTip(BarnamehText::PrintLoadsHint);
    // These ids are registered with no action of their own, so setAction() only records their run;
    // Scale and Settlement enable ActScale and ActSettle instead.
    for (const char *id : {"Scale", "Settlement", "CombinedSettlement", "PurchaseItems", "Freight",
                           "PrintCombinedSettlement"})
        m_later.insert(QString::fromLatin1(id), nullptr);
    // Scale and settle stay disabled until setAction() supplies "Scale" or "Settlement".
    action(QStringLiteral("ActScale"))->setEnabled(false);
    action(QStringLiteral("ActSettle"))->setEnabled(false);
    // Balance and calculator are enabled only when the context provides their callbacks.
    action(QStringLiteral("ActBalance"))->setEnabled(bool(m_context.showBalance));
    action(QStringLiteral("ActCalculator"))->setEnabled(bool(m_context.openCalculator));

    // The context menu: scale, date range, register printout, freight, settlement, all sales,
    // settlement sheet and the four moves.
    for (const char *name :
         {"ActScale", "ActOtherLoads", "ActPrintRegister", "ActFreight", "ActSettle", "ActAllSales",
          "ActPrintSettlement", "ActFirst", "ActPrior", "ActNext", "ActLast"})
        DBGrid1->addAction(action(QString::fromLatin1(name)));
}

// Only direct children are searched, by object name; the result is null when there is no such
// action.
QAction *TFrmBarnameh::action(const QString &objectName) const
{
    return findChild<QAction *>(objectName, Qt::FindDirectChildrenOnly);
}

// The run is stored even when it is empty, and an empty run disables the matching action. For
// example, setAction("Scale", {}) disables ActScale.
void TFrmBarnameh::setAction(const QString &id, std::function<void()> run)
{
    m_laterRuns.insert(id, run);
    if (QAction *a = m_later.value(id))
        a->setEnabled(bool(run));
    if (id == QLatin1String("Scale"))
        action(QStringLiteral("ActScale"))->setEnabled(bool(run));
    if (id == QLatin1String("Settlement"))
        action(QStringLiteral("ActSettle"))->setEnabled(bool(run));
}

// Nothing happens for an id without a run. While the filter row is on, PrintSettlement is
// redirected to PrintCombinedSettlement if that run exists.
void TFrmBarnameh::runLater(const QString &id)
{
    const auto run = m_laterRuns.value(id);
    if (!run)
        return;
    if (id == QLatin1String("PrintSettlement") && filterRowOn() &&
        m_laterRuns.value(QStringLiteral("PrintCombinedSettlement")))
        return m_laterRuns.value(QStringLiteral("PrintCombinedSettlement"))();
    run();
}

// When the sums are closed or empty, each value is an invalid QVariant and shows as zero. Fields
// starting with lowercase "weigh", and Tedad, show as C-locale numbers with no decimals when whole
// and two otherwise; for example 1500 shows as "1500" and 12.5 as "12.50". All others are
// formatted as Money.
void TFrmBarnameh::updateTotals()
{
    RowSet *sums = m_context.dm->ADOQSumBar;
    for (QLabel *label : std::as_const(m_totals)) {
        const QString f = label->property("field").toString();
        const QVariant v = sums->isOpen() && sums->count() > 0 ? sums->value(f) : QVariant();
        const bool weight = f.startsWith(QLatin1String("weigh")) || f == QLatin1String("Tedad");
        label->setText(weight
                           ? QLocale::c().toString(v.toDouble(), 'f',
                                                   v.toDouble() == qRound64(v.toDouble()) ? 0 : 2)
                           : Money::fromVariant(v).format());
    }
}

// The result is true as soon as any remaining-field column is not hidden.
void TFrmBarnameh::updateRemainingShown()
{
    bool shown = false;
    for (int c = 0; c < m_model->columnCount(); ++c)
        shown = shown || (BarnamehGridModel::isRemainingField(m_model->columns().at(c).field) &&
                          !DBGrid1->isColumnHidden(c));
    m_model->setRemainingShown(shown);
}

void TFrmBarnameh::setTotalsVisible(bool on)
{
    PanelSum->setVisible(on);
}

bool TFrmBarnameh::totalsVisible() const
{
    // isHidden() reflects the panel's own flag, so this works before the dialog is shown, when
    // isVisible() would be false.
    return !PanelSum->isHidden();
}

QString TFrmBarnameh::baseFilter() const
{
    return m_filters->base();
}

bool TFrmBarnameh::filterRowOn() const
{
    // This is false until the filters object exists.
    return m_filters && m_filters->rowOn();
}

void TFrmBarnameh::enterPressed(Qt::KeyboardModifiers modifiers)
{
    // Outside pick mode, or with any modifier held, Enter goes to the navigator. In pick mode, a
    // plain Enter on a current row that is not being edited marks it picked and accepts.
    if (!m_pickMode || modifiers)
        return m_navigator->enterPressed(modifiers);
    if (m_rows->currentIndex() >= 0 && !m_rows->isEditing()) {
        m_picked = true;
        accept();
    }
}

bool TFrmBarnameh::eventFilter(QObject *watched, QEvent *event)
{
    // Return and Enter on the grid are consumed here and routed to enterPressed(); the delegate
    // emits the same signal while an editor is open.
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            enterPressed(key->modifiers());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool TFrmBarnameh::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate) {
        // Each activation is reported to the rules; showEvent() reports one too.
        m_rules->newActivation();
    }
    return QDialog::event(event);
}

void TFrmBarnameh::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_rules->newActivation();
    DBGrid1->setFocus(Qt::OtherFocusReason);
    // The cursor goes to the row set's current row, or row 0 when there is none, in the
    // navigator's first column.
    const int first = m_navigator->firstColumn();
    if (m_model->rowCount() > 0)
        DBGrid1->setCurrentIndex(m_model->index(qMax(0, m_rows->currentIndex()), first));
    // In pick mode, the list is sorted by NameSaheb and a search on that column opens at once.
    if (m_pickMode) {
        const int name = m_navigator->columnOf(QStringLiteral("NameSaheb"));
        m_rows->setOrderBy(QStringLiteral("NameSaheb"));
        m_rows->requery();
        m_search->open(name);
    }
}

void TFrmBarnameh::commitCell()
{
    GridCellDelegate::commitOpenEditor(DBGrid1);
}

// Returns true when nothing is left pending. A row whose CodeSaheb is blank or "0" after trimming
// is cancelled; for example " 0 " is discarded. Otherwise the result of post() is returned.
bool TFrmBarnameh::finishEdit()
{
    commitCell();
    if (!m_rows->isEditing())
        return true;
    const QVariant code = m_rows->value(QStringLiteral("CodeSaheb"));
    if (code.toString().trimmed().isEmpty() || code.toString().trimmed() == QLatin1String("0")) {
        m_rows->cancel(); // a row without owner is discarded without a question
        return true;
    }
    return m_rows->post();
}

void TFrmBarnameh::reject()
{
    commitCell();
    // The dialog stays open when posting fails; an open search is closed before it shuts.
    if (!finishEdit())
        return;
    if (m_search->isOpen())
        m_search->close();
    QDialog::reject();
}

void TFrmBarnameh::actNew()
{
    // After a successful append, the cursor moves to the new row at the navigator's first column.
    if (m_rows->append()) {
        DBGrid1->setCurrentIndex(
            m_model->index(m_rows->currentIndex(), m_navigator->firstColumn()));
        DBGrid1->setFocus(Qt::OtherFocusReason);
    }
}

void TFrmBarnameh::actEdit()
{
    m_rows->edit();
}

void TFrmBarnameh::actSave()
{
    commitCell();
    m_rows->post();
}

void TFrmBarnameh::actCancel()
{
    m_rows->cancel();
}

void TFrmBarnameh::actRefresh()
{
    if (finishEdit())
        m_rows->requery();
}

void TFrmBarnameh::actDelete()
{
    if (m_rows->currentIndex() < 0 || !m_rules->canDelete())
        return;
    // The question defaults to No.
    if (!m_context.prompter->askYesNo(WaybillText::DeleteQuestion, WaybillText::DeleteTitle,
                                      Prompter::No))
        return;
    m_rules->deleteCurrent();
}

void TFrmBarnameh::actDateRange()
{
    // Nothing happens without a date dialog, if the pending row cannot be finished, or if the user
    // declines.
    if (!m_dateRange || !finishEdit() || !m_dateRange->ask())
        return;
    QString from = m_dateRange->fromText(), to = m_dateRange->toText();
    const bool fromBlank = isEmptyDate(from);
    // When both dates are blank, the range widens to "00/00/00" to "99/99/99", and fromBlank is
    // still passed as true.
    if (fromBlank && isEmptyDate(to)) {
        from = QStringLiteral("00/00/00");
        to = QStringLiteral("99/99/99");
    }
    m_filters->applyDateRange(from, to, fromBlank);
}

void TFrmBarnameh::workingDateChanged(const QString &date)
{
    m_filters->workingDateChanged(date);
    // The filter action's caption returns to its plain text after a working date change.
    action(QStringLiteral("ActFilter"))->setText(BarnamehText::Filter);
}

void TFrmBarnameh::settledChoice(int id)
{
    if (!finishEdit())
        return;
    // Button id 0 selects Settled and 2 selects Unsettled; any other id selects All. If the
    // pending row cannot be finished, the choice is not applied.
    m_filters->choose(id == 0   ? WaybillRules::Settled::Settled
                      : id == 2 ? WaybillRules::Settled::Unsettled
                                : WaybillRules::Settled::All);
}

void TFrmBarnameh::actUnsettled()
{
    // setChecked() does not emit idClicked, so the choice is applied directly afterwards.
    RadioUnsettled->setChecked(true);
    settledChoice(2);
}

void TFrmBarnameh::actToggleFilterRow()
{
    if (!finishEdit())
        return;
    // The action caption shows whether the filter row is now on, and header clicks are disabled
    // while it is.
    const bool on = m_filters->toggleRow();
    action(QStringLiteral("ActFilter"))
        ->setText(on ? BarnamehText::FilterOn : BarnamehText::Filter);
    m_search->setHeaderClicksEnabled(!m_rows->isEditing() && !on);
}

void TFrmBarnameh::actSearch()
{
    if (m_rows->isEditing() || filterRowOn())
        return;
    // The search uses the grid's current column, or column 0 when there is none, and is refused
    // while editing or filtering.
    const int column = qMax(0, DBGrid1->currentIndex().column());
    m_rows->setOrderBy(m_model->columns().value(column).field);
    m_rows->requery();
    m_search->open(column);
}

void TFrmBarnameh::actTotals()
{
    // In restricted mode, the totals panel cannot be toggled.
    if (!m_restricted)
        PanelSum->setVisible(PanelSum->isHidden());
}

void TFrmBarnameh::actBalance()
{
    if (m_context.showBalance && m_rows->currentIndex() >= 0)
        m_context.showBalance(m_rows->text(QStringLiteral("NameSaheb")));
}

void TFrmBarnameh::actCalculator()
{
    if (m_context.openCalculator)
        m_context.openCalculator();
}

void TFrmBarnameh::actRevert()
{
    // The warning defaults to Ok, so Enter confirms the revert.
    if (m_context.prompter->show({Prompter::Icon::Warning, WaybillText::RevertTitle,
                                  WaybillText::RevertQuestion, Prompter::Ok | Prompter::Cancel,
                                  Prompter::Ok}) == Prompter::Ok)
        m_rules->revertSettlement();
}

void TFrmBarnameh::actReconcile()
{
    // Weights are reconciled only when the user confirms with Ok.
    if (m_context.prompter->show({Prompter::Icon::Warning, WaybillText::ReconcileTitle,
                                  WaybillText::ReconcileQuestion, Prompter::Ok | Prompter::Cancel,
                                  Prompter::Ok}) == Prompter::Ok)
        m_rules->reconcileWeights();
}

void TFrmBarnameh::actRoundPurchase()
{
    commitCell();
    m_rules->roundPurchaseTotal();
}

void TFrmBarnameh::actSettle()
{
    if (m_restricted)
        return;
    // With the filter row on, Ctrl+S finishes the pending row and runs the combined settlement.
    // Otherwise the single settlement runs only if it has been supplied and the rules allow it to
    // open.
    if (filterRowOn()) {
        if (finishEdit())
            runLater(QStringLiteral("CombinedSettlement"));
        return;
    }
    if (m_laterRuns.value(QStringLiteral("Settlement")) && m_rules->settlementMayOpen())
        runLater(QStringLiteral("Settlement"));
}

void TFrmBarnameh::actPurchaseItems()
{
    // A current row with an IdKamiun is required; otherwise the user is told to choose a load
    // first.
    if (m_rows->currentIndex() < 0 || m_rows->value(QStringLiteral("IdKamiun")).isNull())
        return m_context.prompter->inform(WaybillText::ChooseLoadFirst);
    runLater(QStringLiteral("PurchaseItems"));
}

void TFrmBarnameh::actFreight()
{
    // Freight needs at least one waybill row and no unsaved edit.
    if (m_rows->isEmpty())
        return m_context.prompter->inform(WaybillText::EnterWaybillFirst);
    if (m_rows->isEditing())
        return m_context.prompter->inform(WaybillText::SaveWaybillFirst);
    runLater(QStringLiteral("Freight"));
}

void TFrmBarnameh::actScale()
{
    // Double-click also comes here; the pending row must be finished before the scale runs.
    if (m_laterRuns.value(QStringLiteral("Scale")) && finishEdit())
        runLater(QStringLiteral("Scale"));
}
