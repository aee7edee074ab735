/*
 * Runs the persons dialog over the shared persons RowSet: tool buttons and shortcuts, the edit
 * panel, a list filter, and a grid through RowSetModel with a column search. Row moves in the
 * RowSet drive the grid selection and the panel through wireRows. A row change in the grid moves
 * the RowSet in turn, and m_syncing breaks that loop. The rows listed are the list filter combined
 * with m_searchCondition from the name search, always applied through applyFilters. Closing
 * settles an unsaved edit through the prompter, and in picker mode Enter on the grid closes with
 * Picked.
 */
#include "personswindow.h"

#include "boothdata.h"
#include "boothsettings.h"
#include "columnfit.h"
#include "columnsearch.h"
#include "enternavigation.h"
#include "listrefresh.h"
#include "personeditpanel.h"
#include "personrules.h"
#include "personslistreport.h"
#include "prompter.h"
#include "reportpreview.h"
#include "rowset.h"
#include "rowsetmodel.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using PersonSearch::ListFilter;

namespace
{
const QString kCaption = QStringLiteral("مشخصات افراد");
const QString kListTitle = QStringLiteral(" طريقه نمايش ليست  ");
const QString kSaveQuestion = QStringLiteral("آيا مي خواهيد اين مشخصات ذخيره شود؟");
const QString kNameField = QStringLiteral("NameFamily");
} // namespace

PersonsWindow::PersonsWindow(const WindowContext &context, QWidget *parent)
    : QDialog(parent), m_context(context), m_persons(*context.booth->persons),
      m_prompter(*context.prompter)
{
    // The order is needed. buildUi creates m_grid, m_toolButtons and m_editPanel, which buildKeys,
    // wireRows and rules() all use.
    buildUi();
    buildKeys();
    wireRows();
    rules();
    m_editPanel->showRow();
    // A person changed at another desk shows when the clerk comes back to the window.
    ListRefresh::rereadOnActivation(this, [this] {
        // A row in edit is left alone, so no requery runs under the clerk's unsaved input.
        if (m_persons.isOpen() && !m_persons.isEditing())
            m_persons.requery();
    });
}

PersonRules *PersonsWindow::rules()
{
    // The data module may hang the rules on the persons after this window was made.
    if (!m_rules && (m_rules = PersonRules::of(m_persons))) {
        connect(m_rules, &PersonRules::focusField, this, &PersonsWindow::focusField);
        connect(m_rules, &PersonRules::saved, m_editPanel, &PersonEditPanel::rebuildGroups);
        // The connections are made once, the first time the rules are found. Until then each call
        // tries again and returns null.
        m_rules->setPickerMode(isPicker());
    }
    return m_rules;
}

void PersonsWindow::buildUi()
{
    setObjectName(QStringLiteral("PersonsWindow"));
    setWindowTitle(kCaption);
    setLayoutDirection(Qt::RightToLeft);
    resize(980, 640);

    auto *toolBar = new QHBoxLayout;
    toolBar->setSpacing(2);
    // The tool buttons get their actions from buildKeys().
    for (const char *name :
         {"TBNew", "TBEdit", "TBSave", "TBCancel", "TBRefresh", "TBDelete", "TBSearch", "TBExit"}) {
        auto *button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(name));
        // NoFocus keeps a click on a tool button from taking focus away from the box being edited.
        button->setFocusPolicy(Qt::NoFocus);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setMinimumWidth(64);
        toolBar->addWidget(button);
        m_toolButtons << button;
    }
    toolBar->addStretch();

    m_editPanel = new PersonEditPanel(m_persons, m_context.booth->db(), this);
    m_editPanel->setObjectName(QStringLiteral("editPanel"));
    // updateState reads this flag to decide whether a search may start.
    connect(m_editPanel, &PersonEditPanel::typedInNew, this, [this] {
        m_typedInNew = true;
        updateState();
    });
    auto *groups = new QVBoxLayout;
    groups->addWidget(m_editPanel->m_kindGroup);
    groups->addWidget(buildListFilter());
    groups->addStretch();
    auto *top = new QHBoxLayout;
    top->addWidget(m_editPanel, 3);
    top->addLayout(groups, 1);

    buildGrid();

    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("statusBar"));
    m_statusBar->setSizeGripEnabled(false);
    for (const QString &panel :
         {QStringLiteral("فرد جديد (Ins)"), QStringLiteral("ثبت (F2)"),
          QStringLiteral("حذف (Ctrl  + Del)"), QStringLiteral("انصراف (Ctrl + Q)"),
          QStringLiteral("جستجو (F3)"), QStringLiteral("نمايش همه (F8)"),
          QStringLiteral("خروج (Esc)"), QStringLiteral("نمايش مانده (F10)"),
          QStringLiteral("چاپ ليست (Ctrl+P)")}) {
        auto *label = new QLabel(panel, m_statusBar);
        label->setContentsMargins(6, 0, 6, 0);
        m_statusBar->addWidget(label);
    }

    auto *main = new QVBoxLayout(this);
    main->addLayout(toolBar);
    main->addLayout(top);
    main->addWidget(m_grid, 1);
    main->addWidget(m_statusBar);

    // Tab follows the panel's focus order and ends in the grid. Each box is also filtered, so
    // Ctrl+Home and Ctrl+End work from inside it.
    const QList<QWidget *> order = m_editPanel->focusOrder();
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
    setTabOrder(order.last(), m_grid);
    for (QWidget *box : order)
        box->installEventFilter(this);
    EnterNavigation::install(this);
}

void PersonsWindow::buildGrid()
{
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_model = new RowSetModel(&m_persons, this);
    m_model->setColumns({
        {QStringLiteral("NoPerson"), QStringLiteral("كد"), RowSetModel::Kind::Number},
        {kNameField, QStringLiteral("نام")},
        {QStringLiteral("MoFo"), QStringLiteral("نوع")},
        {QStringLiteral("Address"), QStringLiteral("آدرس")},
        {QStringLiteral("Tel"), QStringLiteral("تلفن")},
        {QStringLiteral("Mobile"), QStringLiteral("همراه")},
        {QStringLiteral("Zamen"), QStringLiteral("ضامن")},
        {QStringLiteral("Hesab1"), QStringLiteral("مشخصات حساب يك")},
        {QStringLiteral("Hesab2"), QStringLiteral("مشخصات حساب دو")},
    });
    m_grid->setModel(m_model);
    ColumnFit::install(m_grid);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(24);
    m_grid->setAlternatingRowColors(true);
    // There is one width per column, in setColumns order. The nine values match the nine columns
    // set above.
    const int widths[] = {55, 190, 80, 200, 100, 100, 130, 150, 150};
    for (int c = 0; c < m_model->columnCount(); ++c)
        m_grid->horizontalHeader()->resizeSection(c, widths[c]);
    // Enter on the grid picks or moves on by the window's rule, not the navigation's.
    m_grid->setProperty("ownEnter", true);
    m_grid->installEventFilter(this);
    m_search = new ColumnSearch(m_grid);
}

QWidget *PersonsWindow::buildListFilter()
{
    m_listFilter = new QGroupBox(kListTitle, this);
    m_listFilter->setObjectName(QStringLiteral("listFilter"));
    auto *row = new QHBoxLayout(m_listFilter);
    m_listFilters = new QButtonGroup(m_listFilter);
    const struct {
        QRadioButton *&button;
        const char *name;
        QString caption;
        ListFilter filter;
    } items[] = {
        {m_buyersOption, "buyersOption", QStringLiteral("فقط مشتري ها"), ListFilter::Buyers},
        {m_ownersOption, "ownersOption", QStringLiteral("فقط صاحب بار ها"), ListFilter::Owners},
        {m_allOption, "allOption", QStringLiteral("همه(F8)"), ListFilter::All},
        {m_othersOption, "othersOption", QStringLiteral("ساير اشخاص"), ListFilter::Others},
    };
    for (const auto &item : items) {
        item.button = new QRadioButton(item.caption, m_listFilter);
        item.button->setObjectName(QString::fromLatin1(item.name));
        // A view setting, not a field: Enter passes it by.
        item.button->setFocusPolicy(Qt::ClickFocus);
        // The button id is the ListFilter value itself. listFilter() and selectListFilter convert
        // with a cast.
        m_listFilters->addButton(item.button, int(item.filter));
        row->addWidget(item.button);
    }
    m_allOption->setChecked(true);
    // A filter click requeries without sorting by name, so the order set by the last search column
    // stays.
    connect(m_listFilters, &QButtonGroup::idClicked, this, [this] { applyFilters(false); });
    return m_listFilter;
}

void PersonsWindow::buildKeys()
{
    struct Key {
        const char *name;
        QKeySequence key;
        void (PersonsWindow::*run)();
        QString caption; // tool button caption, empty for keys without one
        QStyle::StandardPixmap icon;
        QWidget *scope; // null: the whole window
    };
    // Space is scoped to the grid with a widget shortcut, so in the boxes it still types a space.
    const Key keys[] = {
        {"ActNew", QKeySequence(Qt::Key_Insert), &PersonsWindow::insertPerson,
         QStringLiteral("جديد"), QStyle::SP_FileIcon, nullptr},
        {"ActEdit", QKeySequence(Qt::CTRL | Qt::Key_E), &PersonsWindow::editPerson,
         QStringLiteral("ويرايش"), QStyle::SP_FileDialogDetailedView, nullptr},
        {"ActSave", QKeySequence(Qt::Key_F2), &PersonsWindow::actSave, QStringLiteral("ثبت"),
         QStyle::SP_DialogSaveButton, nullptr},
        {"ActCancel", QKeySequence(Qt::CTRL | Qt::Key_Q), &PersonsWindow::cancelPerson,
         QStringLiteral("انصراف"), QStyle::SP_DialogCancelButton, nullptr},
        {"ActCancel2", QKeySequence(Qt::CTRL | Qt::Key_B), &PersonsWindow::cancelPerson, QString(),
         QStyle::SP_CustomBase, nullptr},
        {"ActRefresh", QKeySequence(Qt::CTRL | Qt::Key_R), &PersonsWindow::refreshList,
         QStringLiteral("بازخواني"), QStyle::SP_BrowserReload, nullptr},
        {"ActDelete", QKeySequence(Qt::CTRL | Qt::Key_Delete), &PersonsWindow::deletePerson,
         QStringLiteral("حذف"), QStyle::SP_TrashIcon, nullptr},
        {"ActSearch", QKeySequence(Qt::Key_F3), &PersonsWindow::openNameSearch,
         QStringLiteral("جستجو"), QStyle::SP_FileDialogContentsView, nullptr},
        {"ActClose", QKeySequence(Qt::Key_Escape), &PersonsWindow::reject, QStringLiteral("خروج"),
         QStyle::SP_DialogCloseButton, nullptr},
        {"ActFirst", QKeySequence(Qt::CTRL | Qt::Key_Home), &PersonsWindow::firstPerson, QString(),
         QStyle::SP_CustomBase, nullptr},
        {"ActLast", QKeySequence(Qt::CTRL | Qt::Key_End), &PersonsWindow::lastPerson, QString(),
         QStyle::SP_CustomBase, nullptr},
        {"ActAll", QKeySequence(Qt::Key_F8), &PersonsWindow::showAll, QString(),
         QStyle::SP_CustomBase, nullptr},
        {"ActCalc", QKeySequence(Qt::Key_F7), &PersonsWindow::calculator, QString(),
         QStyle::SP_CustomBase, nullptr},
        {"ActBalance", QKeySequence(Qt::Key_F10), &PersonsWindow::showBalance, QString(),
         QStyle::SP_CustomBase, nullptr},
        {"ActPrint", QKeySequence(Qt::CTRL | Qt::Key_P), &PersonsWindow::printList, QString(),
         QStyle::SP_CustomBase, nullptr},
        {"ActGroup", QKeySequence(Qt::Key_Space), &PersonsWindow::cycleGroup, QString(),
         QStyle::SP_CustomBase, m_grid},
    };
    // Actions with a caption take the tool buttons in order. The eight captioned entries line up
    // with the eight buttons made in buildUi, TBNew through TBExit.
    int button = 0;
    for (const Key &k : keys) {
        // buildKeys must run after buildGrid, because ActGroup uses m_grid as its owner.
        QWidget *owner = k.scope ? k.scope : this;
        auto *action = new QAction(k.caption, owner);
        action->setObjectName(QString::fromLatin1(k.name));
        action->setShortcut(k.key);
        action->setShortcutContext(k.scope ? Qt::WidgetShortcut : Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, k.run);
        owner->addAction(action);
        // The size check keeps a captioned action beyond the eighth from reaching past the
        // buttons.
        if (!k.caption.isEmpty() && button < m_toolButtons.size()) {
            action->setIcon(style()->standardIcon(k.icon));
            m_toolButtons.at(button++)->setDefaultAction(action);
        }
    }
}

void PersonsWindow::wireRows()
{
    // Any move or reset of the current row moves the grid selection and refills the panel.
    auto follow = [this] {
        syncGrid();
        m_editPanel->showRow();
    };
    connect(&m_persons, &RowSet::currentChanged, this, follow);
    connect(&m_persons, &RowSet::reset, this, follow);
    // Only a change to the current row refreshes the boxes.
    connect(&m_persons, &RowSet::rowChanged, this, [this](int row) {
        if (row == m_persons.currentIndex())
            m_editPanel->showRow();
    });
    connect(&m_persons, &RowSet::stateChanged, this, &PersonsWindow::updateState);
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                // This skips selection changes made by syncGrid itself, invalid indexes, and the
                // row already current.
                if (m_syncing || !current.isValid() || current.row() == m_persons.currentIndex())
                    return;
                // Leaving a row saves it; a refused save keeps the grid on that row.
                if (!m_persons.setCurrentIndex(current.row()))
                    syncGrid();
            });
    connect(m_grid, &QAbstractItemView::doubleClicked, this, &PersonsWindow::gridEnter);
    connect(m_search, &ColumnSearch::opened, this, &PersonsWindow::searchOpened);
    connect(m_search, &ColumnSearch::searched, this, &PersonsWindow::searchTyped);
    connect(m_search, &ColumnSearch::closed, this, &PersonsWindow::searchClosed);
    connect(m_search->box(), &QLineEdit::returnPressed, this,
            [this] { m_grid->setFocus(Qt::OtherFocusReason); });
}

void PersonsWindow::setMode(int mode)
{
    // The mode is kept even before the rules exist. rules() applies isPicker() when it finds them.
    m_mode = mode;
    if (rules())
        m_rules->setPickerMode(mode == PickerMode);
}

void PersonsWindow::selectListFilter(ListFilter filter)
{
    // While the window is hidden only the button is set, and showEvent applies the filters.
    // Outside picker mode, showEvent checks All again first.
    if (QAbstractButton *b = m_listFilters->button(int(filter)))
        b->setChecked(true);
    if (isVisible())
        applyFilters(false);
}

ListFilter PersonsWindow::listFilter() const
{
    const int id = m_listFilters->checkedId();
    // With no checked button (id -1), the list counts as All.
    return id < 0 ? ListFilter::All : ListFilter(id);
}

void PersonsWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Each showing starts fresh: result NotPicked, closing flag off, name search cleared, list
    // requeried by name and groups reloaded.
    m_result = NotPicked;
    m_closing = false;
    if (!isPicker())
        m_allOption->setChecked(true);
    m_searchCondition.clear();
    applyFilters(true);
    m_editPanel->rebuildGroups();
    // A search requested while the window was hidden is opened now, if the row state allows it.
    if (m_searchOnShow) {
        m_searchOnShow = false;
        if (searchAllowed())
            m_search->open(m_model->columnOf(kNameField));
    }
    if (m_search->isOpen())
        m_search->box()->setFocus(Qt::OtherFocusReason);
    else
        m_grid->setFocus(Qt::OtherFocusReason);
}

bool PersonsWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride && watched != m_grid) {
        // Ctrl+Home and Ctrl+End go to the first and last person even from a box.
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->modifiers() & Qt::ControlModifier) &&
            (key->key() == Qt::Key_Home || key->key() == Qt::Key_End)) {
            // Ignoring the override stops the box from claiming these keys, so the window's
            // ActFirst and ActLast shortcuts receive them.
            event->ignore();
            return true;
        }
    }
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Shift or Ctrl with Enter moves focus to the previous widget, out of the grid.
            if (key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier))
                focusNextPrevChild(false);
            else
                gridEnter();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---- keys

void PersonsWindow::insertPerson()
{
    // A row in edit is saved first. If that save is refused, no new row is made.
    if (m_persons.isEditing() && !savePerson())
        return;
    if (!m_persons.isOpen() && !m_persons.open())
        return;
    if (!m_persons.append())
        return;
    // Reset here because the setValue below is not a typed edit.
    m_typedInNew = false;
    // The new row's kind comes from PersonSearch::kindForNew for the filter in use.
    m_persons.setValue(QStringLiteral("MoFo"), PersonSearch::kindForNew(listFilter()));
    updateState();
    m_editPanel->m_nameBox->setFocus(Qt::OtherFocusReason);
}

void PersonsWindow::editPerson()
{
    if (m_persons.currentIndex() >= 0 && m_persons.edit())
        m_editPanel->m_nameBox->setFocus(Qt::OtherFocusReason);
}

bool PersonsWindow::savePerson()
{
    // Nothing to save counts as success, so callers carry on.
    if (!m_persons.isEditing())
        return true;
    if (m_persons.post()) {
        // A saved person is shown in the whole list, not in the last name search.
        if (!m_searchCondition.isEmpty()) {
            m_searchCondition.clear();
            applyFilters(true);
        }
        return true;
    }
    // Focus returns to the name only when the rules report BackToEditing as the refusal.
    if (rules() && m_rules->lastRefusal() == PersonRules::Refusal::BackToEditing)
        m_editPanel->m_nameBox->setFocus(Qt::OtherFocusReason);
    return false;
}

void PersonsWindow::cancelPerson()
{
    m_persons.cancel();
    // The boxes are refilled from whatever row the cancel leaves current.
    m_editPanel->showRow();
}

void PersonsWindow::refreshList()
{
    applyFilters(false);
}

void PersonsWindow::deletePerson()
{
    if (m_persons.currentIndex() >= 0)
        m_persons.remove();
}

void PersonsWindow::firstPerson()
{
    m_persons.first();
}

void PersonsWindow::lastPerson()
{
    m_persons.last();
}

void PersonsWindow::showAll()
{
    // F8 drops both the kind filter and the name search but keeps the current sort.
    m_allOption->setChecked(true);
    m_searchCondition.clear();
    applyFilters(false);
}

void PersonsWindow::calculator()
{
    if (m_context.openCalculator)
        m_context.openCalculator();
}

void PersonsWindow::showBalance()
{
    // The balance is asked for by name, and only when a person is current.
    if (m_context.showBalance && m_persons.currentIndex() >= 0)
        m_context.showBalance(m_persons.text(kNameField));
}

void PersonsWindow::printList()
{
    ReportPreview::show(PersonsListReport::build(m_context.booth->db(), BoothSettings::load(),
                                                 m_context.workingDateText()),
                        this);
}

// Space on the grid moves the current person to the next group and saves at once. An empty next
// group, or a refused edit, leaves the row as it was.
void PersonsWindow::cycleGroup()
{
    if (m_persons.currentIndex() < 0)
        return;
    const QString next = PersonRules::nextGroup(m_persons.text(QStringLiteral("Fax")));
    if (next.isEmpty() || !PersonEditPanel::beginEdit(m_persons))
        return;
    m_persons.setValue(QStringLiteral("Fax"), next);
    savePerson();
}

void PersonsWindow::gridEnter()
{
    // In picker mode Enter chooses the person. Otherwise it sends focus into the boxes.
    if (isPicker())
        pick();
    else
        m_editPanel->m_nameBox->setFocus(Qt::TabFocusReason);
}

// ---- rows

void PersonsWindow::syncGrid()
{
    // m_syncing makes the grid's currentRowChanged handler ignore the move made here.
    m_syncing = true;
    const int row = m_persons.currentIndex();
    if (row >= 0) {
        const QModelIndex current = m_grid->currentIndex();
        // The clerk's column is kept. With no current index the name column is used, or column 0
        // when columnOf gives -1.
        const int column =
            current.isValid() ? current.column() : qMax(0, m_model->columnOf(kNameField));
        const QModelIndex target = m_model->index(row, column);
        m_grid->setCurrentIndex(target);
        // Follow the row only: the clerk's sideways scroll (the code column first) stays.
        const int sideways = m_grid->horizontalScrollBar()->value();
        m_grid->scrollTo(target);
        m_grid->horizontalScrollBar()->setValue(sideways);
    } else {
        m_grid->setCurrentIndex(QModelIndex());
    }
    m_syncing = false;
}

void PersonsWindow::focusField(const QString &field)
{
    if (isVisible())
        m_editPanel->focusField(field);
}

void PersonsWindow::updateState()
{
    // The flag only holds in Insert state. The search header clicks follow searchAllowed.
    if (m_persons.state() != RowSet::State::Insert)
        m_typedInNew = false;
    m_search->setHeaderClicksEnabled(searchAllowed());
}

// ---- list and search

void PersonsWindow::applyFilters(bool sortByName)
{
    // sortByName only adds the name order. With false, the order set by the last search column
    // stays.
    m_persons.setFilter(
        PersonSearch::combine(PersonSearch::listCondition(listFilter()), m_searchCondition));
    if (sortByName)
        m_persons.setOrderBy(kNameField);
    // The RowSet is opened on first use and requeried afterwards.
    if (m_persons.isOpen())
        m_persons.requery();
    else
        m_persons.open();
}

bool PersonsWindow::searchAllowed() const
{
    // An untouched new row gives way to the search and is started again afterwards.
    const RowSet::State state = m_persons.state();
    // For example, Insert with nothing typed allows a search. Insert after typing, or any Edit,
    // does not.
    return state != RowSet::State::Edit && !(state == RowSet::State::Insert && m_typedInNew);
}

void PersonsWindow::openNameSearch()
{
    // While the window is hidden the request is remembered, and showEvent opens the search.
    if (!isVisible()) {
        m_searchOnShow = true;
        return;
    }
    if (searchAllowed())
        m_search->open(m_model->columnOf(kNameField));
}

void PersonsWindow::searchOpened(int column)
{
    m_digits.clear();
    m_searchText.clear();
    // An untouched new row is cancelled and remembered, so searchClosed can start a new one.
    if (m_persons.state() == RowSet::State::Insert) {
        m_persons.cancel();
        m_searchFromInsert = true;
    }
    // The rows are ordered by the searched column, as long as the index names a model column.
    if (column >= 0 && column < m_model->columns().size()) {
        m_persons.setOrderBy(m_model->columns().at(column).field);
        m_persons.requery();
    }
}

void PersonsWindow::searchTyped(int column, const QString &text, QChar last)
{
    // Only a character added counts as typed: deleting one leaves the digits memory alone.
    const QChar typed = text.size() > m_searchText.size() ? last : QChar();
    m_searchText = text;
    if (!typed.isNull() && typed.isDigit())
        m_digits += QChar(u'0' + typed.digitValue());
    const bool nameColumn = column == m_model->columnOf(kNameField);
    // PersonSearch picks the step from whether the name column is searched, the text, the
    // character typed and the digit memory.
    const PersonSearch::Step step = PersonSearch::onTyped(nameColumn, text, typed, m_digits);
    switch (step.kind) {
    case PersonSearch::Step::Kind::JumpToCode:
        m_persons.locate(QStringLiteral("NoPerson"), QVariant(step.code));
        break;
    case PersonSearch::Step::Kind::JumpToPrefix:
        m_persons.locate(m_model->columns().at(column).field, step.text,
                         RowSet::Prefix | RowSet::CaseInsensitive);
        break;
    case PersonSearch::Step::Kind::FilterByName:
        m_searchCondition = PersonSearch::nameCondition(step.text);
        applyFilters(true);
        // After filtering by name, the row with the typed prefix becomes current.
        m_persons.locate(kNameField, step.text, RowSet::Prefix);
        break;
    case PersonSearch::Step::Kind::ShowAll:
        m_searchCondition.clear();
        applyFilters(true);
        break;
    case PersonSearch::Step::Kind::None:
        break;
    }
}

void PersonsWindow::searchClosed()
{
    m_searchText.clear();
    // Insertion restarts only after a search that cancelled a new row, and not while the window is
    // closing.
    if (!m_searchFromInsert || m_closing)
        return;
    m_searchFromInsert = false;
    m_searchCondition.clear();
    applyFilters(true);
    insertPerson();
}

// ---- closing

void PersonsWindow::pick()
{
    // With no current person, Enter does nothing.
    if (m_persons.currentIndex() >= 0)
        tryClose(Picked);
}

void PersonsWindow::reject()
{
    tryClose(NotPicked);
}

void PersonsWindow::tryClose(int result)
{
    // Yes saves, and a refused save keeps the window open. No drops the edit. Cancel or any other
    // answer keeps the window open.
    if (m_persons.isEditing()) {
        const Prompter::Button answer =
            m_prompter.show({Prompter::Icon::Question, Prompter::defaultTitle(), kSaveQuestion,
                             Prompter::Yes | Prompter::No | Prompter::Cancel, Prompter::Cancel});
        if (answer == Prompter::Yes) {
            if (!savePerson())
                return;
        } else if (answer == Prompter::No) {
            m_persons.cancel();
        } else {
            return;
        }
    }
    // m_closing stops searchClosed, which closing the search triggers, from inserting a new
    // person.
    m_closing = true;
    m_search->close();
    m_searchFromInsert = false;
    // Other windows read the shared persons whole, on the person chosen here.
    m_searchCondition.clear();
    m_persons.setFilter(QString());
    m_persons.requery();
    // The result is kept in m_result as well as passed to done.
    m_result = result;
    QDialog::done(result);
}
