/*
 * Shows every person's balance for the working date in a read-only grid, with a search box laid
 * over one column. prepare loads the RowSet from the BalancesList query, and the box opens once
 * the dialog is visible. Each keystroke goes through searchTyped and runSearch to a PersonSearch
 * step, which either moves to a row or changes m_searchCondition. reload applies that condition as
 * the filter, re-reads the list and goes back to the person who was current. Enter opens that
 * person's ledger through a callback, asking for a password for protected persons. F6 moves a
 * person's records to another person, and Space moves the person to the next group through the
 * shared persons row set.
 */
#include "balanceswindow.h"

#include "balancesgridmodel.h"
#include "balanceslist.h"
#include "balancesrules.h"
#include "boothdata.h"
#include "columnfit.h"
#include "listrefresh.h"
#include "gridcsv.h"
#include "columnsearch.h"
#include "gridlayoutstore.h"
#include "gridrowsync.h"
#include "paths.h"
#include "personsearch.h"
#include "prompter.h"
#include "rowset.h"
#include "sqlexec.h"
#include "vocabulary.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

namespace
{
const QString kCaption = QStringLiteral("اطلاعات مانده حساب اشخاص");
const QString kLayoutFile = QStringLiteral("MondePerson.Dbg");
const QString kCode = QStringLiteral("NoPerson");
const QString kName = QStringLiteral("NameFamily");
const QString kMonde = QStringLiteral("Monde");
const QString kPasswordCaption = QStringLiteral("رمـــــــز");
const QString kPasswordPrompt = QStringLiteral("!!!!!!لطفا رمز وارد کنيد!!!!!!!!!");
const QString kPasswordWrong = QStringLiteral("نامعتبر!!!!!!!!!!!!!!");
const QString kMoveCaption = QStringLiteral("انتقال گردش حساب");
const QString kMoveQuestion = QStringLiteral("آيا براي انتقال گردش حساب اطمينان داريد؟");
const QString kMovePrompt = QStringLiteral("لطفا كد شخص مورد نظر را وارد كنيد: ");
const QString kMoved = QStringLiteral(".اطلاعات منتقل شد");
const QString kBadCode = QStringLiteral("كد نامعتبر است!!!!!!!!!!!");
const QString kMoveFailed = QStringLiteral(".!!!!!!!!!!!!!!!!!!!!!عمليات ناموفق بود");
// The font chooser applies the chosen font to this many leading columns, counted from column 0.
constexpr int kFontColumns = 8;

} // namespace

// m_prompter binds to *context.prompter, so the context must carry a prompter that lives as long
// as the window. The font chooser starts as the font dialog and setFontChooser can replace it.
BalancesWindow::BalancesWindow(const WindowContext &context, QWidget *parent)
    : QDialog(parent), m_context(context), m_prompter(*context.prompter),
      m_chooseFont(fontDialogChooser())
{
    // Made before buildUi, because the grid model and the refresh callback both use it.
    m_rows = new RowSet(context.booth->db(), this);
    buildUi();
    // Keys come after the UI, because the Space action is scoped to m_grid, which must already
    // exist.
    buildKeys();
}

void BalancesWindow::setOpenLedger(std::function<void(int)> openLedger)
{
    m_openLedger = std::move(openLedger);
}

void BalancesWindow::buildUi()
{
    setObjectName(QStringLiteral("BalancesWindow"));
    setWindowTitle(kCaption);
    setLayoutDirection(Qt::RightToLeft);
    resize(1100, 640);

    auto *top = new QHBoxLayout;
    auto button = [this, top](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        // The buttons never take focus, so the keyboard stays with the grid or the search box.
        b->setFocusPolicy(Qt::NoFocus);
        top->addWidget(b);
        return b;
    };
    m_fontButton = button("fontButton", QStringLiteral("?"));
    m_fontButton->setFixedWidth(32);
    m_exitButton = button("exitButton", QStringLiteral("خــــروج"));
    m_searchButton = button("searchButton", QStringLiteral("جستجو (F3)"));
    m_advancedSearchCheck = new QCheckBox(QStringLiteral("جستجوي پيشرفته (F4)"), this);
    m_advancedSearchCheck->setObjectName(QStringLiteral("advancedSearchCheck"));
    m_advancedSearchCheck->setFocusPolicy(Qt::NoFocus);
    // On by default, so typing a name filters the list instead of only jumping within it.
    m_advancedSearchCheck->setChecked(true);
    top->addWidget(m_advancedSearchCheck);
    top->addStretch();
    connect(m_fontButton, &QPushButton::clicked, this, &BalancesWindow::chooseFont);
    connect(m_exitButton, &QPushButton::clicked, this, &BalancesWindow::reject);
    connect(m_searchButton, &QPushButton::clicked, this, &BalancesWindow::openNameSearch);
    connect(m_advancedSearchCheck, &QCheckBox::toggled, this, &BalancesWindow::advancedToggled);

    buildGrid();

    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("statusBar"));
    m_statusBar->setSizeGripEnabled(false);
    for (const QString &panel : {QStringLiteral("خروج     ESC"), QStringLiteral("جستجو      F3"),
                                 QStringLiteral("نمايش گردش حساب شخص      دوبار كليك  يا Enter "),
                                 QStringLiteral("تغيير گروه   Space")}) {
        auto *label = new QLabel(panel, m_statusBar);
        label->setContentsMargins(6, 0, 6, 0);
        m_statusBar->addWidget(label);
    }

    // A person added or paid at another desk shows on F5, or on coming back to the window.
    ListRefresh::install(this, m_statusBar, [this] {
        // The current person's code is kept across the refresh; with no current row an invalid
        // QVariant is passed and reload locates nothing.
        reload(m_rows->currentIndex() >= 0 ? m_rows->value(kCode) : QVariant());
    });

    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(m_grid, 1);
    main->addWidget(m_statusBar);
}

void BalancesWindow::buildGrid()
{
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_model = new BalancesGridModel(m_rows, this);
    m_grid->setModel(m_model);
    m_grid->setItemDelegate(new GridColumnStyleDelegate(m_grid));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(24);
    // One width per model column in model order: 12 values for the 12 columns set in
    // BalancesGridModel.
    const int widths[] = {55, 200, 70, 120, 120, 130, 75, 60, 90, 100, 100, 200};
    for (int c = 0; c < m_model->columnCount(); ++c)
        m_grid->horizontalHeader()->resizeSection(c, widths[c]);
    // The balance stands out: shaded, larger and bold, until the clerk's layout says otherwise.
    const int monde = m_model->columnOf(kMonde);
    QFont big = m_grid->font();
    big.setPointSize(big.pointSize() + 2);
    big.setBold(true);
    GridLayoutStore::setColumnColor(m_grid, monde, QColor(0xE0, 0xE8, 0xF0));
    GridLayoutStore::setColumnFont(m_grid, monde, big);
    // Loaded after the defaults above, so a saved layout replaces them.
    GridLayoutStore::load(m_grid, Paths::dbgFolder(), kLayoutFile);
    ColumnFit::install(m_grid);
    GridCsv::install(m_grid, m_context.prompter, QStringLiteral("مانده اشخاص"));
    GridLayoutStore::registerGrid(m_grid, kLayoutFile);
    // Enter opens the ledger: the grid does not pass it on.
    m_grid->setProperty("ownEnter", true);
    // The filter sees the grid's key presses first; eventFilter takes Enter there and opens the
    // ledger.
    m_grid->installEventFilter(this);
    new GridRowSync(m_grid, m_rows);
    connect(m_grid, &QAbstractItemView::doubleClicked, this, &BalancesWindow::openLedger);

    m_search = new ColumnSearch(m_grid);
    // Installed after the search's own filter, so Up and Down are ours first.
    m_search->box()->installEventFilter(this);
    connect(m_search, &ColumnSearch::opened, this, &BalancesWindow::searchOpened);
    connect(m_search, &ColumnSearch::searched, this, &BalancesWindow::searchTyped);
}

void BalancesWindow::buildKeys()
{
    // A null scope gives a window-wide shortcut owned by the dialog. A widget gives a widget
    // shortcut, so Space acts only while the grid has focus and a space typed in the search box is
    // left alone.
    struct Key {
        const char *name;
        QKeySequence key;
        void (BalancesWindow::*run)();
        QWidget *scope; // null: the whole window
    };
    const Key keys[] = {
        {"ActSearch", QKeySequence(Qt::Key_F3), &BalancesWindow::openNameSearch, nullptr},
        {"ActAdvanced", QKeySequence(Qt::Key_F4), &BalancesWindow::toggleAdvanced, nullptr},
        {"ActMove", QKeySequence(Qt::Key_F6), &BalancesWindow::moveRecords, nullptr},
        {"ActCalc", QKeySequence(Qt::Key_F7), &BalancesWindow::calculator, nullptr},
        {"ActClose", QKeySequence(Qt::Key_Escape), &BalancesWindow::reject, nullptr},
        {"ActGroup", QKeySequence(Qt::Key_Space), &BalancesWindow::nextGroup, m_grid},
    };
    for (const Key &k : keys) {
        QWidget *owner = k.scope ? k.scope : this;
        auto *action = new QAction(owner);
        action->setObjectName(QString::fromLatin1(k.name));
        action->setShortcut(k.key);
        action->setShortcutContext(k.scope ? Qt::WidgetShortcut : Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, k.run);
        owner->addAction(action);
    }
}

// ---- opening and closing

void BalancesWindow::prepare(const QString &searchText)
{
    // Each prepare rebuilds the query for the current working date. It also drops any search
    // filter, so the list starts whole and sorted by name.
    m_nowDate = BalancesList::nowDateFor(m_context.workingDateText());
    const PersonBalance::Query query = BalancesList::query(m_nowDate);
    m_searchCondition.clear();
    m_rows->setSelect(query.sql, query.params);
    m_rows->setFilter(QString());
    m_rows->setOrderBy(kName);
    if (m_rows->isOpen())
        m_rows->requery();
    else
        m_rows->open();
    m_pendingSearch = searchText;
    // A hidden window defers the search to showEvent, because the box can only be placed over its
    // column once the window has a size.
    m_searchPending = true;
    // The box is placed over its column once the window has its size.
    if (isVisible())
        startSearch();
}

// Opens the box on the name column and runs any pending text once. m_reopening keeps searchOpened
// from re-sorting and reloading. The text is run with a null character, so none of it is counted
// as typed digits.
void BalancesWindow::startSearch()
{
    m_searchPending = false;
    const int name = m_model->columnOf(kName);
    m_reopening = true;
    m_search->open(name);
    m_reopening = false;
    if (!m_pendingSearch.isEmpty()) {
        m_search->box()->setText(m_pendingSearch);
        runSearch(name, m_pendingSearch, QChar());
    }
    m_pendingSearch.clear();
}

// Returns the dialog's exec() result once it closes.
int BalancesWindow::showOn(const QString &name)
{
    prepare(name);
    return exec();
}

void BalancesWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_searchPending)
        startSearch();
    // Focus goes to the search box when it is open, otherwise to the grid.
    if (m_search->isOpen())
        m_search->box()->setFocus(Qt::OtherFocusReason);
    else
        m_grid->setFocus(Qt::OtherFocusReason);
}

void BalancesWindow::reject()
{
    // The filter and typed state are cleared before closing, so the next prepare or show starts
    // from the full list.
    emptySearch();
    m_search->close();
    QDialog::reject();
}

// Only key presses are handled. Enter in the grid or the box opens the ledger and is consumed. Up
// and Down in the box move the current row and are consumed too, so the box never sees them.
bool BalancesWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == m_grid && enter) {
        openLedger();
        return true;
    }
    if (watched == m_search->box()) {
        if (enter) {
            openLedger();
            return true;
        }
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            // The list moves while the typed text stays selected, ready to be typed over.
            stepRow(key->key() == Qt::Key_Up ? -1 : 1);
            m_search->box()->selectAll();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---- keys

void BalancesWindow::openNameSearch()
{
    m_search->open(m_model->columnOf(kName));
}

void BalancesWindow::toggleAdvanced()
{
    m_advancedSearchCheck->toggle();
}

void BalancesWindow::calculator()
{
    if (m_context.openCalculator)
        m_context.openCalculator();
}

void BalancesWindow::openLedger()
{
    // With no current row nothing opens. When the Etebar amount calls for a password, cancelling
    // the prompt or typing a wrong one stops here, the latter with a message.
    const QVariant code = currentCode();
    if (!code.isValid())
        return;
    if (BalancesRules::needsPassword(m_rows->money(QStringLiteral("Etebar")))) {
        const std::optional<QString> typed =
            m_prompter.askPassword(kPasswordCaption, kPasswordPrompt);
        if (!typed)
            return;
        if (!BalancesRules::passwordAccepted(m_context.booth->db(), m_userId, *typed)) {
            m_prompter.inform(kPasswordWrong);
            return;
        }
    }
    if (m_openLedger)
        m_openLedger(code.toInt());
    // Back on the list: the box empty and ready, the list on the same person.
    m_reopening = true;
    // The box reopens on the column it last searched, or on the name column if it has none.
    // m_reopening stops that from re-sorting the list.
    m_search->open(m_search->column() >= 0 ? m_search->column() : m_model->columnOf(kName));
    m_reopening = false;
    emptySearch();
    // emptySearch has just dropped the filter, so the person is found again in the whole list.
    m_rows->locate(kCode, code);
}

void BalancesWindow::nextGroup()
{
    const QVariant code = currentCode();
    // No current row, or the load freight person's code, and nothing changes.
    if (!code.isValid() || code.toInt() == Vocab::Code::LoadFreightPerson)
        return;
    // Saved through the shared persons, so the persons' save rules run.
    RowSet &persons = *m_context.booth->persons;
    // The persons row set may be filtered elsewhere. If the code is not found, the filter is
    // dropped and the rows re-read once; if it is still missing, nothing changes.
    if (!persons.locate(kCode, code)) {
        persons.setFilter(QString());
        if (persons.isOpen())
            persons.requery();
        else
            persons.open();
        if (!persons.locate(kCode, code))
            return;
    }
    // The next group is chosen from the groups in the database and the person's current Fax value.
    // An empty answer, or a row that cannot be edited, leaves the person unchanged.
    const QString next = BalancesList::nextGroup(BalancesList::groups(m_context.booth->db()),
                                                 persons.text(QStringLiteral("Fax")));
    if (next.isEmpty() || !persons.edit())
        return;
    persons.setValue(QStringLiteral("Fax"), next);
    if (!persons.post()) {
        // A failed post is cancelled, so the shared row set does not stay in edit mode.
        persons.cancel();
        return;
    }
    // The balances list is re-read so the new group shows, staying on the same person.
    reload(code);
}

// The move is refused for no current row or the load freight person. It needs a Yes (No is the
// default) and a typed code. The code must resolve to a person other than the source; otherwise a
// message shows and nothing is moved.
void BalancesWindow::moveRecords()
{
    const QVariant from = currentCode();
    if (!from.isValid() || from.toInt() == Vocab::Code::LoadFreightPerson)
        return;
    if (m_prompter.show({Prompter::Icon::Warning, kMoveCaption, kMoveQuestion,
                         Prompter::Yes | Prompter::No, Prompter::No}) != Prompter::Yes)
        return;
    const std::optional<QString> typed = m_prompter.askText(kMoveCaption, kMovePrompt);
    if (!typed)
        return;
    QSqlDatabase db = m_context.booth->db();
    const std::optional<int> to = BalancesRules::targetCode(db, *typed);
    if (!to || *to == from.toInt()) {
        m_prompter.inform(kBadCode);
        return;
    }
    const QString name =
        SqlExec(db)
            .scalar(QStringLiteral("select NameFamily from Person where NoPerson = ?"), {*to})
            .toString();
    if (!BalancesRules::moveRecords(db, from.toInt(), *to, name)) {
        m_prompter.error(kMoveFailed);
        return;
    }
    // The whole list again, so that the second person is in it.
    m_search->box()->clear();
    // The search state is cleared by hand rather than through emptySearch, whose reload would go
    // back to the source person. This way a single reload ends on the target.
    m_searchText.clear();
    m_digits.clear();
    m_searchCondition.clear();
    reload(*to);
    BoothData *booth = m_context.booth;
    // Shared row sets that are open are re-read so they show the moved records; null or closed
    // ones are skipped.
    for (RowSet *shared : {booth->ledger, booth->waybills, booth->scaleLines, booth->sentLoads,
                           booth->purchaseLines}) {
        if (shared && shared->isOpen())
            shared->requery();
    }
    m_prompter.inform(kMoved);
}

void BalancesWindow::chooseFont()
{
    // The dialog starts from column 4's font. If no font comes back, nothing changes.
    const std::optional<QFont> font = m_chooseFont(GridLayoutStore::columnFont(m_grid, 4), this);
    if (!font)
        return;
    for (int c = 0; c < kFontColumns; ++c)
        GridLayoutStore::setColumnFont(m_grid, c, *font);
    // The balance column gets the chosen font 2 points larger, and it is bold only if the chosen
    // font is. The layout is then saved to the same file buildGrid loads.
    QFont big = *font;
    big.setPointSizeF(font->pointSizeF() + 2);
    GridLayoutStore::setColumnFont(m_grid, m_model->columnOf(kMonde), big);
    m_grid->viewport()->update();
    GridLayoutStore::save(m_grid, Paths::dbgFolder(), kLayoutFile);
}

// ---- list and search

QVariant BalancesWindow::currentCode() const
{
    // Invalid when no row is current; callers check isValid before using the code.
    return m_rows->currentIndex() >= 0 ? m_rows->value(kCode) : QVariant();
}

void BalancesWindow::reload(const QVariant &keepCode)
{
    // The current condition becomes the filter, and the rows are re-read, or opened the first
    // time. A valid code is then located again.
    m_rows->setFilter(m_searchCondition);
    if (m_rows->isOpen())
        m_rows->requery();
    else
        m_rows->open();
    if (keepCode.isValid())
        m_rows->locate(kCode, keepCode);
}

void BalancesWindow::setSearchCondition(const QString &condition)
{
    // An unchanged condition returns early, so keystrokes that keep the same filter cause no
    // re-read.
    if (condition == m_searchCondition)
        return;
    m_searchCondition = condition;
    reload(currentCode());
}

void BalancesWindow::emptySearch()
{
    m_search->box()->clear();
    m_searchText.clear();
    m_digits.clear();
    setSearchCondition(QString());
}

// Turning advanced search off drops the filter. Turning it on with the box open reruns the box's
// text, with no typed character, so the name filter applies at once.
void BalancesWindow::advancedToggled(bool on)
{
    if (!on) {
        emptySearch();
        return;
    }
    if (m_search->isOpen())
        runSearch(m_search->column(), m_search->text(), QChar());
}

// Every open resets the typed text and digits. An open by the window stops there; any other open
// sorts by that column's field and shows the whole list.
void BalancesWindow::searchOpened(int column)
{
    m_searchText.clear();
    m_digits.clear();
    if (m_reopening)
        return;
    // A title click sorts by that column; the emptied box shows the whole list.
    const QString field = m_model->columns().value(column).field;
    if (!field.isEmpty())
        m_rows->setOrderBy(field);
    m_searchCondition.clear();
    reload(currentCode());
}

// A key counts as typed only when the text grew by exactly one character at the end: "ab" to "abc"
// types 'c', while "abc" to "ab" types nothing. A typed digit is stored as its ASCII form, so a
// Persian digit five is added to m_digits as '5'.
void BalancesWindow::searchTyped(int column, const QString &text, QChar last)
{
    // Only a character added counts as typed: a deletion leaves the digits alone.
    const bool grew = text.size() == m_searchText.size() + 1 && text.startsWith(m_searchText);
    const QChar typed = grew ? last : QChar();
    m_searchText = text;
    if (!typed.isNull() && typed.isDigit())
        m_digits += QChar(u'0' + typed.digitValue());
    runSearch(column, text, typed);
}

void BalancesWindow::runSearch(int column, const QString &text, QChar typed)
{
    // Set here too, because startSearch and advancedToggled call runSearch without going through
    // searchTyped.
    m_searchText = text;
    const bool nameColumn = column == m_model->columnOf(kName);
    const PersonSearch::Step step = PersonSearch::onTyped(nameColumn, text, typed, m_digits);
    switch (step.kind) {
    case PersonSearch::Step::Kind::JumpToCode:
        m_rows->locate(kCode, QVariant(step.code));
        break;
    case PersonSearch::Step::Kind::JumpToPrefix:
        m_rows->locate(m_model->columns().at(column).field, step.text,
                       RowSet::Prefix | RowSet::CaseInsensitive);
        break;
    case PersonSearch::Step::Kind::FilterByName:
        // The name filter applies only with advanced search on. Either way the list then jumps to
        // the first name that starts with the text.
        if (m_advancedSearchCheck->isChecked())
            setSearchCondition(PersonSearch::nameCondition(step.text));
        m_rows->locate(kName, step.text, RowSet::Prefix);
        break;
    case PersonSearch::Step::Kind::ShowAll:
        setSearchCondition(QString());
        break;
    case PersonSearch::Step::Kind::None:
        break;
    }
}

// A step past either end is ignored, so Up on the first row stays on it.
void BalancesWindow::stepRow(int delta)
{
    const int row = m_rows->currentIndex() + delta;
    if (row >= 0 && row < m_rows->count())
        m_rows->setCurrentIndex(row);
}
