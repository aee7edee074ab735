/*
 * Shows the shared persons row set as a grid with an edit panel above it, either as the persons
 * editor or, in picker mode, as a window that returns the chosen person. Row changes in the row
 * set reach the grid through syncGrid() and the panel through showRow(), while moves in the grid
 * go back by setting the row set's current index, guarded by m_syncing. The visible list is the
 * row set's filter, built in applyFilters() from the checked list-filter button plus
 * m_searchCondition, which the column search fills as the clerk types. Keys are QActions made in
 * buildKeys(), and every way out goes through tryClose(), which settles a pending edit and clears
 * the filter before closing.
 */
#include "tfrmperson.h"

#include "columnsearch.h"
#include "enternavigation.h"
#include "personeditpanel.h"
#include "personrules.h"
#include "prompter.h"
#include "rowset.h"
#include "rowsetmodel.h"
#include "tdm.h"
#include "boothsettings.h"
#include "personslistreport.h"
#include "reportpreview.h"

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
// Field name of the person's name: the grid's name column, the default sort, the default search
// column and the text passed to showBalance.
const QString kNameField = QStringLiteral("NameFamily");
} // namespace

// The order matters: buildUi() creates DBGrid1 and the tool buttons, which buildKeys() needs to
// scope the Space key and attach buttons, and wireRows() needs DBGrid1's selection model and
// m_search. rules() is then tried once, so a rules object already on the persons gets connected.
TFrmPerson::TFrmPerson(const WindowContext &context, QWidget *parent)
    : QDialog(parent), m_context(context), m_persons(*context.dm->ADOTbPerson),
      m_prompter(*context.prompter)
{
    buildUi();
    buildKeys();
    wireRows();
    rules();
    Panel1->showRow();
}

// Finds the rules object lazily and connects it only the first time it is found, since m_rules
// stays set after that; until then each call tries PersonRules::of again and returns null.
PersonRules *TFrmPerson::rules()
{
    // The data module may hang the rules on the persons after this window was made.
    if (!m_rules && (m_rules = PersonRules::of(m_persons))) {
        connect(m_rules, &PersonRules::focusField, this, &TFrmPerson::focusField);
        connect(m_rules, &PersonRules::saved, Panel1, &PersonEditPanel::rebuildGroups);
        m_rules->setPickerMode(isPicker());
    }
    return m_rules;
}

void TFrmPerson::buildUi()
{
    setObjectName(QStringLiteral("TFrmPerson"));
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
        button->setFocusPolicy(Qt::NoFocus);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setMinimumWidth(64);
        toolBar->addWidget(button);
        // m_toolButtons keeps creation order, which buildKeys() relies on to pair buttons with
        // captioned actions.
        m_toolButtons << button;
    }
    toolBar->addStretch();

    Panel1 = new PersonEditPanel(m_persons, m_context.dm->db(), this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    // Typing in a new row marks it touched, which makes searchAllowed() refuse the search and
    // turns header clicks off.
    connect(Panel1, &PersonEditPanel::typedInNew, this, [this] {
        m_typedInNew = true;
        updateState();
    });
    auto *groups = new QVBoxLayout;
    groups->addWidget(Panel1->DBRadioGroup1);
    groups->addWidget(buildListFilter());
    groups->addStretch();
    auto *top = new QHBoxLayout;
    top->addWidget(Panel1, 3);
    top->addLayout(groups, 1);

    buildGrid();

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    for (const QString &panel :
         {QStringLiteral("فرد جديد (Ins)"), QStringLiteral("ثبت (F2)"),
          QStringLiteral("حذف (Ctrl  + Del)"), QStringLiteral("انصراف (Ctrl + Q)"),
          QStringLiteral("جستجو (F3)"), QStringLiteral("نمايش همه (F8)"),
          QStringLiteral("خروج (Esc)"), QStringLiteral("نمايش مانده (F10)"),
          QStringLiteral("چاپ ليست (Ctrl+P)")}) {
        auto *label = new QLabel(panel, StatusBar1);
        label->setContentsMargins(6, 0, 6, 0);
        StatusBar1->addWidget(label);
    }

    auto *main = new QVBoxLayout(this);
    main->addLayout(toolBar);
    main->addLayout(top);
    main->addWidget(DBGrid1, 1);
    main->addWidget(StatusBar1);

    // Tab runs through the panel's boxes in the panel's own order and then into the grid; the
    // filter on each box lets Ctrl+Home and Ctrl+End reach the window shortcuts.
    const QList<QWidget *> order = Panel1->focusOrder();
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
    setTabOrder(order.last(), DBGrid1);
    for (QWidget *box : order)
        box->installEventFilter(this);
    EnterNavigation::install(this);
}

void TFrmPerson::buildGrid()
{
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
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
    DBGrid1->setModel(m_model);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->verticalHeader()->setDefaultSectionSize(24);
    DBGrid1->setAlternatingRowColors(true);
    // One width per column, in setColumns order: column 0, NoPerson, gets 55 and column 1, the
    // name, gets 190. The array must have at least as many entries as the model has columns.
    const int widths[] = {55, 190, 80, 200, 100, 100, 130, 150, 150};
    for (int c = 0; c < m_model->columnCount(); ++c)
        DBGrid1->horizontalHeader()->resizeSection(c, widths[c]);
    // Enter on the grid picks or moves on by the window's rule, not the navigation's.
    DBGrid1->setProperty("ownEnter", true);
    DBGrid1->installEventFilter(this);
    m_search = new ColumnSearch(DBGrid1);
}

QWidget *TFrmPerson::buildListFilter()
{
    RadioGroup1 = new QGroupBox(kListTitle, this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    auto *row = new QHBoxLayout(RadioGroup1);
    m_listFilters = new QButtonGroup(RadioGroup1);
    // Each item holds a reference to a member pointer, so assigning item.button inside the loop
    // fills RadioButton1 to RadioButton4 themselves.
    const struct {
        QRadioButton *&button;
        const char *name;
        QString caption;
        ListFilter filter;
    } items[] = {
        {RadioButton1, "RadioButton1", QStringLiteral("فقط مشتري ها"), ListFilter::Buyers},
        {RadioButton2, "RadioButton2", QStringLiteral("فقط صاحب بار ها"), ListFilter::Owners},
        {RadioButton3, "RadioButton3", QStringLiteral("همه(F8)"), ListFilter::All},
        {RadioButton4, "RadioButton4", QStringLiteral("ساير اشخاص"), ListFilter::Others},
    };
    for (const auto &item : items) {
        item.button = new QRadioButton(item.caption, RadioGroup1);
        item.button->setObjectName(QString::fromLatin1(item.name));
        // A view setting, not a field: Enter passes it by.
        item.button->setFocusPolicy(Qt::ClickFocus);
        // The button id is the ListFilter value, which listFilter() and selectListFilter() convert
        // back and forth.
        m_listFilters->addButton(item.button, int(item.filter));
        row->addWidget(item.button);
    }
    // RadioButton3 is ListFilter::All, the starting choice.
    RadioButton3->setChecked(true);
    // idClicked fires only on a click, so code that calls setChecked() must apply the filters
    // itself, as selectListFilter() and showAll() do.
    connect(m_listFilters, &QButtonGroup::idClicked, this, [this] { applyFilters(false); });
    return RadioGroup1;
}

void TFrmPerson::buildKeys()
{
    struct Key {
        const char *name;
        QKeySequence key;
        void (TFrmPerson::*run)();
        QString caption; // tool button caption, empty for keys without one
        QStyle::StandardPixmap icon;
        QWidget *scope; // null: the whole window
    };
    // Keys with a caption get tool buttons in table order: the eight captioned entries, ActNew
    // through ActClose, land on TBNew through TBExit. The rest are shortcuts only.
    const Key keys[] = {
        {"ActNew", QKeySequence(Qt::Key_Insert), &TFrmPerson::insertPerson, QStringLiteral("جديد"),
         QStyle::SP_FileIcon, nullptr},
        {"ActEdit", QKeySequence(Qt::CTRL | Qt::Key_E), &TFrmPerson::editPerson,
         QStringLiteral("ويرايش"), QStyle::SP_FileDialogDetailedView, nullptr},
        {"ActSave", QKeySequence(Qt::Key_F2), &TFrmPerson::actSave, QStringLiteral("ثبت"),
         QStyle::SP_DialogSaveButton, nullptr},
        {"ActCancel", QKeySequence(Qt::CTRL | Qt::Key_Q), &TFrmPerson::cancelPerson,
         QStringLiteral("انصراف"), QStyle::SP_DialogCancelButton, nullptr},
        {"ActCancel2", QKeySequence(Qt::CTRL | Qt::Key_B), &TFrmPerson::cancelPerson, QString(),
         QStyle::SP_CustomBase, nullptr},
        {"ActRefresh", QKeySequence(Qt::CTRL | Qt::Key_R), &TFrmPerson::refreshList,
         QStringLiteral("بازخواني"), QStyle::SP_BrowserReload, nullptr},
        {"ActDelete", QKeySequence(Qt::CTRL | Qt::Key_Delete), &TFrmPerson::deletePerson,
         QStringLiteral("حذف"), QStyle::SP_TrashIcon, nullptr},
        {"ActSearch", QKeySequence(Qt::Key_F3), &TFrmPerson::openNameSearch,
         QStringLiteral("جستجو"), QStyle::SP_FileDialogContentsView, nullptr},
        {"ActClose", QKeySequence(Qt::Key_Escape), &TFrmPerson::reject, QStringLiteral("خروج"),
         QStyle::SP_DialogCloseButton, nullptr},
        {"ActFirst", QKeySequence(Qt::CTRL | Qt::Key_Home), &TFrmPerson::firstPerson, QString(),
         QStyle::SP_CustomBase, nullptr},
        {"ActLast", QKeySequence(Qt::CTRL | Qt::Key_End), &TFrmPerson::lastPerson, QString(),
         QStyle::SP_CustomBase, nullptr},
        {"ActAll", QKeySequence(Qt::Key_F8), &TFrmPerson::showAll, QString(), QStyle::SP_CustomBase,
         nullptr},
        {"ActCalc", QKeySequence(Qt::Key_F7), &TFrmPerson::calculator, QString(),
         QStyle::SP_CustomBase, nullptr},
        {"ActBalance", QKeySequence(Qt::Key_F10), &TFrmPerson::showBalance, QString(),
         QStyle::SP_CustomBase, nullptr},
        {"ActPrint", QKeySequence(Qt::CTRL | Qt::Key_P), &TFrmPerson::printList, QString(),
         QStyle::SP_CustomBase, nullptr},
        {"ActGroup", QKeySequence(Qt::Key_Space), &TFrmPerson::cycleGroup, QString(),
         QStyle::SP_CustomBase, DBGrid1},
    };
    int button = 0;
    for (const Key &k : keys) {
        // A scoped key is owned by its widget and fires only while that widget has focus, so Space
        // cycles the group only from the grid.
        QWidget *owner = k.scope ? k.scope : this;
        auto *action = new QAction(k.caption, owner);
        action->setObjectName(QString::fromLatin1(k.name));
        action->setShortcut(k.key);
        action->setShortcutContext(k.scope ? Qt::WidgetShortcut : Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, k.run);
        owner->addAction(action);
        if (!k.caption.isEmpty() && button < m_toolButtons.size()) {
            action->setIcon(style()->standardIcon(k.icon));
            m_toolButtons.at(button++)->setDefaultAction(action);
        }
    }
}

void TFrmPerson::wireRows()
{
    // Any change of current row, or a full reload, moves the grid's cursor and refills the panel.
    auto follow = [this] {
        syncGrid();
        Panel1->showRow();
    };
    connect(&m_persons, &RowSet::currentChanged, this, follow);
    connect(&m_persons, &RowSet::reset, this, follow);
    // An edit to another row leaves the panel alone; only the row being shown is redrawn.
    connect(&m_persons, &RowSet::rowChanged, this, [this](int row) {
        if (row == m_persons.currentIndex())
            Panel1->showRow();
    });
    connect(&m_persons, &RowSet::stateChanged, this, &TFrmPerson::updateState);
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                // m_syncing drops the echo of syncGrid()'s own setCurrentIndex; a row that is
                // already current is ignored too.
                if (m_syncing || !current.isValid() || current.row() == m_persons.currentIndex())
                    return;
                // Leaving a row saves it; a refused save keeps the grid on that row.
                if (!m_persons.setCurrentIndex(current.row()))
                    syncGrid();
            });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TFrmPerson::gridEnter);
    connect(m_search, &ColumnSearch::opened, this, &TFrmPerson::searchOpened);
    connect(m_search, &ColumnSearch::searched, this, &TFrmPerson::searchTyped);
    connect(m_search, &ColumnSearch::closed, this, &TFrmPerson::searchClosed);
    connect(m_search->box(), &QLineEdit::returnPressed, this,
            [this] { DBGrid1->setFocus(Qt::OtherFocusReason); });
}

void TFrmPerson::setMode(int mode)
{
    m_mode = mode;
    // The mode is pushed into the rules only if they exist now; rules found later get it inside
    // rules() through isPicker().
    if (rules())
        m_rules->setPickerMode(mode == PickerMode);
}

void TFrmPerson::selectListFilter(ListFilter filter)
{
    if (QAbstractButton *b = m_listFilters->button(int(filter)))
        b->setChecked(true);
    // Before the window is shown only the button is checked, and showEvent() applies it.
    // setChecked() emits no idClicked, hence the explicit call.
    if (isVisible())
        applyFilters(false);
}

ListFilter TFrmPerson::listFilter() const
{
    const int id = m_listFilters->checkedId();
    // checkedId() is -1 when no button is checked, which reads as All.
    return id < 0 ? ListFilter::All : ListFilter(id);
}

void TFrmPerson::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_result = NotPicked;
    m_closing = false;
    // A picker keeps the filter chosen through selectListFilter(); the editor always opens on All.
    if (!isPicker())
        RadioButton3->setChecked(true);
    // Each showing starts from the whole filtered list sorted by name, dropping any search left
    // from the last showing.
    m_searchCondition.clear();
    applyFilters(true);
    Panel1->rebuildGroups();
    // A search asked for while the window was hidden opens now, still subject to searchAllowed().
    if (m_searchOnShow) {
        m_searchOnShow = false;
        if (searchAllowed())
            m_search->open(m_model->columnOf(kNameField));
    }
    if (m_search->isOpen())
        m_search->box()->setFocus(Qt::OtherFocusReason);
    else
        DBGrid1->setFocus(Qt::OtherFocusReason);
}

bool TFrmPerson::eventFilter(QObject *watched, QEvent *event)
{
    // Ignoring the override and swallowing the event keeps the focused box from taking Ctrl+Home
    // and Ctrl+End as its own cursor keys, so the window shortcuts fire. The grid is left out.
    if (event->type() == QEvent::ShortcutOverride && watched != DBGrid1) {
        // Ctrl+Home and Ctrl+End go to the first and last person even from a box.
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->modifiers() & Qt::ControlModifier) &&
            (key->key() == Qt::Key_Home || key->key() == Qt::Key_End)) {
            event->ignore();
            return true;
        }
    }
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Shift+Enter or Ctrl+Enter steps focus back out of the grid, and plain Enter picks or
            // goes to the name box. In both cases the key is consumed here.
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

void TFrmPerson::insertPerson()
{
    // A pending edit must save first; if that save is refused, no new row is started.
    if (m_persons.isEditing() && !savePerson())
        return;
    if (!m_persons.isOpen() && !m_persons.open())
        return;
    if (!m_persons.append())
        return;
    // The new row starts untouched, so a search can still replace it until the clerk types.
    m_typedInNew = false;
    // The new person's MoFo kind is derived from the list filter in view.
    m_persons.setValue(QStringLiteral("MoFo"), PersonSearch::kindForNew(listFilter()));
    updateState();
    Panel1->DBEditName->setFocus(Qt::OtherFocusReason);
}

void TFrmPerson::editPerson()
{
    // Editing needs a current row; focus moves to the name only if the row set accepted edit().
    if (m_persons.currentIndex() >= 0 && m_persons.edit())
        Panel1->DBEditName->setFocus(Qt::OtherFocusReason);
}

bool TFrmPerson::savePerson()
{
    // Nothing pending counts as saved, so callers can call savePerson() without checking first.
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
    // On refusal, focus returns to the name box only when the rules asked to go back to editing;
    // other refusals leave focus where it is.
    if (rules() && m_rules->lastRefusal() == PersonRules::Refusal::BackToEditing)
        Panel1->DBEditName->setFocus(Qt::OtherFocusReason);
    return false;
}

void TFrmPerson::cancelPerson()
{
    m_persons.cancel();
    // The panel is redrawn after cancel so the boxes drop the unsaved text.
    Panel1->showRow();
}

void TFrmPerson::refreshList()
{
    applyFilters(false);
}

void TFrmPerson::deletePerson()
{
    if (m_persons.currentIndex() >= 0)
        m_persons.remove();
}

void TFrmPerson::firstPerson()
{
    m_persons.first();
}

void TFrmPerson::lastPerson()
{
    m_persons.last();
}

void TFrmPerson::showAll()
{
    // F8 resets both parts of the filter: the list choice back to All, and the name search.
    RadioButton3->setChecked(true);
    m_searchCondition.clear();
    applyFilters(false);
}

void TFrmPerson::calculator()
{
    if (m_context.openCalculator)
        m_context.openCalculator();
}

void TFrmPerson::showBalance()
{
    // The balance is looked up by the person's name text, and only when the context supplies a
    // handler and a row is current.
    if (m_context.showBalance && m_persons.currentIndex() >= 0)
        m_context.showBalance(m_persons.text(kNameField));
}

void TFrmPerson::printList()
{
    // The report is built from the database and the stored booth settings, not from the grid's
    // rows.
    ReportPreview::show(PersonsListReport::build(m_context.dm->db(), BoothSettings::load(),
                                                 m_context.workingDateText()),
                        this);
}

void TFrmPerson::cycleGroup()
{
    if (m_persons.currentIndex() < 0)
        return;
    // The next value is computed from the current Fax text; an empty result means there is no next
    // group, and nothing changes.
    const QString next = PersonRules::nextGroup(m_persons.text(QStringLiteral("Fax")));
    // beginEdit() must succeed before the value is set, and the change is then posted at once
    // through savePerson().
    if (next.isEmpty() || !PersonEditPanel::beginEdit(m_persons))
        return;
    m_persons.setValue(QStringLiteral("Fax"), next);
    savePerson();
}

void TFrmPerson::gridEnter()
{
    // In picker mode, Enter or a double click chooses the person; otherwise it moves into the edit
    // panel.
    if (isPicker())
        pick();
    else
        Panel1->DBEditName->setFocus(Qt::TabFocusReason);
}

// ---- rows

void TFrmPerson::syncGrid()
{
    // m_syncing is raised so the grid's currentRowChanged handler doesn't push the row back into
    // the row set.
    m_syncing = true;
    const int row = m_persons.currentIndex();
    if (row >= 0) {
        const QModelIndex current = DBGrid1->currentIndex();
        // Keeps the clerk's current column. With none, the name column is used, which is column 1
        // in setColumns order, and a negative columnOf() falls back to column 0.
        const int column =
            current.isValid() ? current.column() : qMax(0, m_model->columnOf(kNameField));
        const QModelIndex target = m_model->index(row, column);
        DBGrid1->setCurrentIndex(target);
        // Follow the row only: the clerk's sideways scroll (the code column first) stays.
        const int sideways = DBGrid1->horizontalScrollBar()->value();
        DBGrid1->scrollTo(target);
        DBGrid1->horizontalScrollBar()->setValue(sideways);
    } else {
        // With no current row, the grid's cursor is cleared.
        DBGrid1->setCurrentIndex(QModelIndex());
    }
    m_syncing = false;
}

void TFrmPerson::focusField(const QString &field)
{
    // Field-focus requests from the rules are dropped while the window is hidden.
    if (isVisible())
        Panel1->focusField(field);
}

void TFrmPerson::updateState()
{
    // Leaving insert state forgets that the new row was typed in, so the next new row starts
    // untouched.
    if (m_persons.state() != RowSet::State::Insert)
        m_typedInNew = false;
    // Header clicks open a column search, so they follow searchAllowed().
    m_search->setHeaderClicksEnabled(searchAllowed());
}

// ---- list and search

void TFrmPerson::applyFilters(bool sortByName)
{
    // The filter is the list choice combined with the name-search condition.
    m_persons.setFilter(
        PersonSearch::combine(PersonSearch::listCondition(listFilter()), m_searchCondition));
    // Sorting by name is optional, so the column order set by searchOpened() survives refreshes
    // and filter clicks, which pass false.
    if (sortByName)
        m_persons.setOrderBy(kNameField);
    // requery() reloads an open set in place; a closed set is opened with the new filter.
    if (m_persons.isOpen())
        m_persons.requery();
    else
        m_persons.open();
}

bool TFrmPerson::searchAllowed() const
{
    // An untouched new row gives way to the search and is started again afterwards.
    const RowSet::State state = m_persons.state();
    // For example, Edit gives false, Insert with nothing typed gives true, Insert after typing
    // gives false, and browsing gives true.
    return state != RowSet::State::Edit && !(state == RowSet::State::Insert && m_typedInNew);
}

void TFrmPerson::openNameSearch()
{
    // F3 pressed while the window is hidden is remembered and served by showEvent().
    if (!isVisible()) {
        m_searchOnShow = true;
        return;
    }
    if (searchAllowed())
        m_search->open(m_model->columnOf(kNameField));
}

void TFrmPerson::searchOpened(int column)
{
    // A new search starts with an empty digit memory and empty text.
    m_digits.clear();
    m_searchText.clear();
    // An untouched new row is dropped so the search can move the cursor; searchClosed() starts a
    // new one afterwards.
    if (m_persons.state() == RowSet::State::Insert) {
        m_persons.cancel();
        m_searchFromInsert = true;
    }
    // The list is re-sorted by the searched column; a column outside the model leaves the order as
    // it was.
    if (column >= 0 && column < m_model->columns().size()) {
        m_persons.setOrderBy(m_model->columns().at(column).field);
        m_persons.requery();
    }
}

void TFrmPerson::searchTyped(int column, const QString &text, QChar last)
{
    // Only a character added counts as typed: deleting one leaves the digits memory alone.
    const QChar typed = text.size() > m_searchText.size() ? last : QChar();
    m_searchText = text;
    // Any Unicode digit, such as an Arabic-Indic five, is stored as its ASCII digit through
    // digitValue(), so m_digits gets '5' either way.
    if (!typed.isNull() && typed.isDigit())
        m_digits += QChar(u'0' + typed.digitValue());
    const bool nameColumn = column == m_model->columnOf(kNameField);
    // PersonSearch chooses the step from whether this is the name column, the text, the key just
    // typed and the digit memory.
    const PersonSearch::Step step = PersonSearch::onTyped(nameColumn, text, typed, m_digits);
    switch (step.kind) {
    case PersonSearch::Step::Kind::JumpToCode:
        m_persons.locate(QStringLiteral("NoPerson"), QVariant(step.code));
        break;
    case PersonSearch::Step::Kind::JumpToPrefix:
        // Prefix jumps in any column ignore case; the locate after a name filter below doesn't
        // pass CaseInsensitive.
        m_persons.locate(m_model->columns().at(column).field, step.text,
                         RowSet::Prefix | RowSet::CaseInsensitive);
        break;
    case PersonSearch::Step::Kind::FilterByName:
        // Narrowing by name refilters and re-sorts by name, then puts the cursor on the first name
        // that starts with the text.
        m_searchCondition = PersonSearch::nameCondition(step.text);
        applyFilters(true);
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

void TFrmPerson::searchClosed()
{
    m_searchText.clear();
    // Only a search that displaced an untouched new row restarts one, and never while the window
    // is closing.
    if (!m_searchFromInsert || m_closing)
        return;
    m_searchFromInsert = false;
    // The list is widened back to the whole filter, sorted by name, before the new row is
    // appended.
    m_searchCondition.clear();
    applyFilters(true);
    insertPerson();
}

// ---- closing

void TFrmPerson::pick()
{
    // Picking needs a current row; with none, the window stays open.
    if (m_persons.currentIndex() >= 0)
        tryClose(Picked);
}

void TFrmPerson::reject()
{
    // Escape and closing the dialog both go through tryClose(), so a pending edit is settled
    // first.
    tryClose(NotPicked);
}

void TFrmPerson::tryClose(int result)
{
    if (m_persons.isEditing()) {
        // Cancel is the default answer, and any answer other than Yes or No keeps the window open
        // with the edit intact.
        const Prompter::Button answer =
            m_prompter.show({Prompter::Icon::Question, Prompter::defaultTitle(), kSaveQuestion,
                             Prompter::Yes | Prompter::No | Prompter::Cancel, Prompter::Cancel});
        if (answer == Prompter::Yes) {
            // A refused save keeps the window open.
            if (!savePerson())
                return;
        } else if (answer == Prompter::No) {
            m_persons.cancel();
        } else {
            return;
        }
    }
    // m_closing is set before the search is closed, so searchClosed(), which closing the search
    // may trigger, doesn't start a new person.
    m_closing = true;
    m_search->close();
    m_searchFromInsert = false;
    // Other windows read the shared persons whole, on the person chosen here.
    m_searchCondition.clear();
    m_persons.setFilter(QString());
    m_persons.requery();
    // m_result holds Picked or NotPicked for callers after done().
    m_result = result;
    QDialog::done(result);
}
