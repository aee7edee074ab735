/*
 * Edits the booth's phone book directly in a grid, listed by group or narrowed by a search over
 * one column. The constructor builds the widgets and key actions; the first showing opens the
 * PhoneBook for the booth's connection and binds a RowSetModel over its contacts row set. The row
 * set's current row and the grid's current row follow each other both ways, and moving the grid to
 * another row stores the row being left. Every command first calls finishEditing, which commits or
 * reverts the open cell editor and tells whether the book has contacts. The list comes from the
 * checked group radio, or from the search panel while it is shown.
 */
#include "phonebookwindow.h"

#include "boothdata.h"
#include "columnsearch.h"
#include "enternavigation.h"
#include "phonebookdelegate.h"
#include "prompter.h"
#include "rowset.h"
#include "rowsetmodel.h"
#include "windowcontext.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace
{
// The column that holds a contact's group; the delegate shows a combo box for the same field name.
const QString kGroupField = QStringLiteral("Ridedu");
const QString kFamilyField = QStringLiteral("family");

// The grid lets the window finish a cell edit itself before a key moves or stores the row.
class TelGrid : public QTableView
{
public:
    using QTableView::QTableView;
    // Acts only while the focus widget is an editor inside the viewport; keep writes its text to
    // the model before closing, otherwise the model's cached edit is reverted.
    void finishEditor(bool keep)
    {
        QWidget *editor = QApplication::focusWidget();
        if (state() != EditingState || !editor || !viewport()->isAncestorOf(editor))
            return;
        if (keep)
            commitData(editor);
        closeEditor(editor,
                    keep ? QAbstractItemDelegate::NoHint : QAbstractItemDelegate::RevertModelCache);
    }
};
} // namespace

// The prompter is dereferenced here, so the context must carry one; a null booth only makes
// openBook fail later.
PhoneBookWindow::PhoneBookWindow(const WindowContext &context, QWidget *parent)
    : QDialog(parent), m_booth(context.booth), m_prompter(*context.prompter)
{
    buildUi();
    buildKeys();
}

PhoneBookWindow::~PhoneBookWindow()
{
    // The grid's model reads the book's rows: let it go before the book closes.
    if (m_grid)
        m_grid->setModel(nullptr);
    // Members such as m_book are destroyed before the QDialog base deletes its children, so the
    // model, a child of this window, is deleted here while the book's rows still exist.
    delete m_model;
    m_model = nullptr;
}

// No focus and no auto-default: a click leaves focus in the grid, and Enter reaches the grid's
// actions instead of pressing a button.
QPushButton *PhoneBookWindow::makeButton(const QString &text, const char *name)
{
    auto *b = new QPushButton(text, this);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

void PhoneBookWindow::buildUi()
{
    setWindowTitle(QStringLiteral("دفترچه تلفن"));
    setLayoutDirection(Qt::RightToLeft);
    resize(1050, 560);

    m_newButton = makeButton(QStringLiteral("فرد جديد"), "newButton");
    m_editButton = makeButton(QStringLiteral("ويرايش"), "editButton");
    m_saveButton = makeButton(QStringLiteral("ثبت"), "saveButton");
    m_cancelButton = makeButton(QStringLiteral("انصراف"), "cancelButton");
    m_refreshButton = makeButton(QStringLiteral("بازسازي"), "refreshButton");
    m_deleteButton = makeButton(QStringLiteral("حذف"), "deleteButton");
    m_deleteButton->hide(); // deleting is kept to Ctrl+Del
    m_firstButton = makeButton(QStringLiteral("اولين نفر"), "firstButton");
    m_priorButton = makeButton(QStringLiteral("نفر قبلي"), "priorButton");
    m_nextButton = makeButton(QStringLiteral("نفر بعدي"), "nextButton");
    m_lastButton = makeButton(QStringLiteral("آخرين نفر"), "lastButton");
    m_filterButton = makeButton(QStringLiteral("(F4)فيلتر"), "filterButton");
    m_closeButton = makeButton(QStringLiteral("خروج"), "closeButton");
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b :
         {m_newButton, m_editButton, m_saveButton, m_cancelButton, m_refreshButton, m_deleteButton,
          m_firstButton, m_priorButton, m_nextButton, m_lastButton, m_filterButton, m_closeButton})
        buttons->addWidget(b);
    buttons->addStretch();

    m_groupFilter = new QGroupBox(QStringLiteral("نوع نمايش اشخاص"), this);
    m_groupFilter->setObjectName(QStringLiteral("groupFilter"));
    auto *radios = new QHBoxLayout(m_groupFilter);
    const QStringList g = PhoneBook::groups();
    // Radio order is group 1, group 2, the everyone caption, group 3, then group 0, so groups()
    // must hold at least four entries; only a radio turning on reloads, so each switch runs
    // showGroup once.
    for (const QString &caption : {g.at(1), g.at(2), PhoneBook::everyone(), g.at(3), g.at(0)}) {
        auto *rb = new QRadioButton(caption, m_groupFilter);
        m_groupButtons << rb;
        radios->addWidget(rb);
        connect(rb, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                showGroup();
        });
    }
    radios->addStretch();

    m_searchPanel = new QWidget(this);
    m_searchPanel->setObjectName(QStringLiteral("searchPanel"));
    m_searchCombo = new QComboBox(m_searchPanel);
    m_searchCombo->setObjectName(QStringLiteral("searchCombo"));
    m_searchCombo->addItems(PhoneBook::searchItems());
    m_searchCombo->setCurrentText(PhoneBook::defaultSearchItem());
    m_searchBox = new QLineEdit(m_searchPanel);
    m_searchBox->setObjectName(QStringLiteral("searchBox"));
    m_searchBox->installEventFilter(this);
    auto *searchRow = new QHBoxLayout(m_searchPanel);
    searchRow->addWidget(new QLabel(QStringLiteral("جستجو بر اساس :"), m_searchPanel));
    searchRow->addWidget(m_searchCombo);
    searchRow->addWidget(new QLabel(QStringLiteral("مورد جستجو را وارد کنيد:"), m_searchPanel));
    searchRow->addWidget(m_searchBox, 1);
    m_searchPanel->hide();
    // Typing and changing the column both rerun the search; runSearch does nothing while the panel
    // is hidden.
    connect(m_searchBox, &QLineEdit::textChanged, this, [this] { runSearch(); });
    connect(m_searchCombo, &QComboBox::currentIndexChanged, this, [this] { runSearch(); });

    auto *grid = new TelGrid(this);
    m_grid = grid;
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setProperty("ownEnter", true);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Any typed key or a double click starts editing a cell; Enter is taken by the grid actions
    // built in buildKeys.
    m_grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked);
    m_grid->verticalHeader()->setDefaultSectionSize(24);
    m_columnSearch = new ColumnSearch(m_grid);
    // Opening the column search sorts the book by that column; each text then locates a row whose
    // field starts with it, ignoring case, and an empty text moves nothing.
    connect(m_columnSearch, &ColumnSearch::opened, this,
            [this](int column) { m_book.sortBy(fieldAt(column)); });
    connect(m_columnSearch, &ColumnSearch::searched, this, [this](int column, const QString &text) {
        if (RowSet *rows = m_book.contacts(); rows && !text.isEmpty())
            rows->locate(fieldAt(column), text, RowSet::Prefix | RowSet::CaseInsensitive);
    });

    auto *status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    status->addWidget(new QLabel(QStringLiteral("خـروج  Esc"), status), 1);
    status->addWidget(new QLabel(QStringLiteral("جـسـتـجـو   F3"), status), 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_groupFilter);
    layout->addWidget(m_searchPanel);
    layout->addWidget(m_grid, 1);
    layout->addWidget(status);
    // Tab goes from the grid to the search box, then to the column combo.
    setTabOrder(m_grid, m_searchBox);
    setTabOrder(m_searchBox, m_searchCombo);
    EnterNavigation::install(this);
}

void PhoneBookWindow::buildKeys()
{
    // One command: the action's object name, its shortcuts, an optional button that triggers the
    // same action, and the handler.
    struct Key {
        const char *name;
        QList<QKeySequence> keys;
        QPushButton *button;
        std::function<void()> run;
    };
    const QList<Key> keys = {
        {"ActNew", {QKeySequence(Qt::Key_Insert)}, m_newButton, [this] { newContact(); }},
        {"ActEdit", {QKeySequence(Qt::CTRL | Qt::Key_E)}, m_editButton, [this] { editContact(); }},
        {"ActSave", {QKeySequence(Qt::Key_F2)}, m_saveButton, [this] { saveContact(); }},
        {"ActCancel",
         {QKeySequence(Qt::CTRL | Qt::Key_B)},
         m_cancelButton,
         [this] { cancelEdit(); }},
        {"ActRefresh",
         {QKeySequence(Qt::CTRL | Qt::Key_R)},
         m_refreshButton,
         [this] { refresh(); }},
        {"ActDelete",
         {QKeySequence(Qt::CTRL | Qt::Key_Delete)},
         m_deleteButton,
         [this] { deleteContact(); }},
        {"ActFirst",
         {QKeySequence(Qt::CTRL | Qt::Key_Home)},
         m_firstButton,
         [this] { moveTo(&RowSet::first); }},
        {"ActPrior",
         {QKeySequence(Qt::Key_PageUp)},
         m_priorButton,
         [this] { moveTo(&RowSet::prior); }},
        {"ActNext",
         {QKeySequence(Qt::Key_PageDown)},
         m_nextButton,
         [this] { moveTo(&RowSet::next); }},
        {"ActLast",
         {QKeySequence(Qt::CTRL | Qt::Key_End)},
         m_lastButton,
         [this] { moveTo(&RowSet::last); }},
        {"ActSearch", {QKeySequence(Qt::Key_F3)}, nullptr, [this] { searchFamily(); }},
        {"ActFilter", {QKeySequence(Qt::Key_F4)}, m_filterButton, [this] { toggleSearchPanel(); }},
        {"ActClose", {QKeySequence(Qt::Key_Escape)}, m_closeButton, [this] { reject(); }},
    };
    for (const Key &k : keys) {
        auto *action = new QAction(this);
        action->setObjectName(QString::fromLatin1(k.name));
        action->setShortcuts(k.keys);
        // Window-wide keys, and the button clicks trigger the same action, so a key and a click
        // run one path.
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, k.run);
        addAction(action);
        if (k.button)
            connect(k.button, &QPushButton::clicked, action, &QAction::trigger);
    }

    // Enter keys of the grid, also while a cell is being typed in.
    const QList<Key> gridKeys = {
        {"ActNextColumn",
         {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)},
         nullptr,
         [this] { moveColumn(1); }},
        {"ActPriorColumn",
         {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)},
         nullptr,
         [this] { moveColumn(-1); }},
        {"ActFirstColumn",
         {QKeySequence(Qt::SHIFT | Qt::Key_Return), QKeySequence(Qt::SHIFT | Qt::Key_Enter)},
         nullptr,
         [this] { moveColumn(0); }},
    };
    for (const Key &k : gridKeys) {
        auto *action = new QAction(m_grid);
        action->setObjectName(QString::fromLatin1(k.name));
        action->setShortcuts(k.keys);
        // Parented to the grid with WidgetWithChildrenShortcut, these keys act only while focus is
        // in the grid or its cell editor.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(action, &QAction::triggered, this, k.run);
        m_grid->addAction(action);
    }
}

QRadioButton *PhoneBookWindow::groupButton(const QString &caption) const
{
    for (QRadioButton *rb : m_groupButtons) {
        if (rb->text() == caption)
            return rb;
    }
    return nullptr;
}

// Opens the book only once; with no booth or a failed open it returns false and m_model stays
// null, which makes searchFamily, moveColumn and followRow do nothing.
bool PhoneBookWindow::openBook()
{
    if (m_book.isOpen())
        return true;
    if (!m_booth || !m_book.open(PhoneBook::locationFor(m_booth->connection())))
        return false;
    bindGrid();
    return true;
}

// The eleven column entries fix each field name and caption; the widths array is indexed by column
// and has one width per entry, e.g. column 5, "Comment", is 140 pixels wide.
void PhoneBookWindow::bindGrid()
{
    RowSet *rows = m_book.contacts();
    m_model = new RowSetModel(rows, this);
    using K = RowSetModel::Kind;
    m_model->setColumns({
        {QStringLiteral("name"), QStringLiteral("نام"), K::Text, true},
        {QStringLiteral("family"), QStringLiteral("نام خانوادگي"), K::Text, true},
        {QStringLiteral("tel1"), QStringLiteral("تلفن 1"), K::Text, true},
        {QStringLiteral("tel2"), QStringLiteral("تلفن2 "), K::Text, true},
        {QStringLiteral("tel3"), QStringLiteral("تلفن 3"), K::Text, true},
        {QStringLiteral("Comment"), QStringLiteral("توضيحات"), K::Text, true},
        {QStringLiteral("tel4"), QStringLiteral("تلفن4"), K::Text, true},
        {QStringLiteral("tel5"), QStringLiteral("تلفن 5"), K::Text, true},
        {QStringLiteral("street"), QStringLiteral("خيابان"), K::Text, true},
        {QStringLiteral("pelak"), QStringLiteral("پلاک"), K::Text, true},
        {kGroupField, QStringLiteral("نوع اشخاص"), K::Text, true},
    });
    m_grid->setModel(m_model);
    m_grid->setItemDelegate(new PhoneBookDelegate(m_model, m_grid));
    const int widths[] = {80, 110, 80, 80, 80, 140, 80, 80, 100, 50, 90};
    for (int c = 0; c < m_model->columnCount(); ++c)
        m_grid->setColumnWidth(c, widths[c]);

    // The row set's moves drive the grid here, and the grid's moves drive the row set below.
    connect(rows, &RowSet::currentChanged, this, [this](int row) { followRow(row); });
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                RowSet *rs = m_book.contacts();
                // The grid already on the row set's row means followRow moved it, so nothing is
                // stored and the two do not chase each other.
                if (!current.isValid() || current.row() == rs->currentIndex())
                    return;
                // Leaving a row stores it; when that fails the grid goes back to it. A blank
                // new row is dropped instead, once the grid has finished moving.
                const int row = current.row();
                if (m_book.isBlankNew()) {
                    // Deferred so the grid is not changed while it is still emitting this signal;
                    // the target is clamped because dropping removes a row.
                    QTimer::singleShot(0, this, [this, row] {
                        RowSet *rows = m_book.contacts();
                        m_book.dropBlankNew();
                        if (!rows->setCurrentIndex(qMin(row, rows->count() - 1)))
                            followRow(rows->currentIndex());
                    });
                } else if (!rs->setCurrentIndex(row)) {
                    // A failed store leaves the row set on the old row, and the deferred call
                    // moves the grid back to it.
                    QTimer::singleShot(0, this,
                                       [this] { followRow(m_book.contacts()->currentIndex()); });
                }
            });
}

void PhoneBookWindow::followRow(int row)
{
    // Ignores rows out of range and the row the grid is already on; keeps the current column, or
    // column 0 when the grid has no current cell.
    if (!m_model || row < 0 || row >= m_model->rowCount())
        return;
    const QModelIndex current = m_grid->currentIndex();
    if (current.isValid() && current.row() == row)
        return;
    m_grid->setCurrentIndex(m_model->index(row, current.isValid() ? current.column() : 0));
}

QString PhoneBookWindow::fieldAt(int column) const
{
    return m_model ? m_model->columns().value(column).field : QString();
}

bool PhoneBookWindow::finishEditing(bool keep)
{
    // The cast holds because buildUi always creates the grid as a TelGrid; a true result lets
    // callers dereference contacts().
    static_cast<TelGrid *>(m_grid)->finishEditor(keep);
    return m_book.contacts() != nullptr;
}

void PhoneBookWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Later showings find the book open and return at once.
    openBook();
    // Each showing starts from the group list, not from a search left open last time.
    m_searchPanel->hide();
    m_filterButton->setText(QStringLiteral("(F4)فيلتر"));
    QRadioButton *other = groupButton(PhoneBook::otherGroup());
    // Checking a radio that is already checked emits no toggled, so the list is reloaded directly;
    // otherGroup() has to be one of the radio captions.
    if (other->isChecked())
        showGroup();
    else
        other->setChecked(true);
    m_grid->setFocus(Qt::OtherFocusReason);
}

bool PhoneBookWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Deferred to the event loop so the selection survives the focus change and any click that
    // places the cursor.
    if (watched == m_searchBox && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, m_searchBox, &QLineEdit::selectAll);
    return QDialog::eventFilter(watched, event);
}

void PhoneBookWindow::done(int result)
{
    // What was typed in the grid is kept, as leaving the row would keep it.
    if (finishEditing(true) && !m_book.dropBlankNew() && m_book.contacts()->isEditing() &&
        !m_book.contacts()->post())
        return;
    QDialog::done(result);
}

void PhoneBookWindow::showGroup()
{
    // Nothing reloads when no radio is checked or the book has no contacts.
    for (QRadioButton *rb : std::as_const(m_groupButtons)) {
        if (rb->isChecked() && finishEditing(true)) {
            m_book.showGroup(rb->text());
            return;
        }
    }
}

void PhoneBookWindow::runSearch()
{
    if (!m_searchPanel->isHidden() && finishEditing(true))
        m_book.search(m_searchCombo->currentText(), m_searchBox->text());
}

void PhoneBookWindow::newContact()
{
    // The new row becomes current in the row set, and the grid is put on its first column.
    if (finishEditing(true) && m_book.addContact()) {
        m_grid->setFocus(Qt::OtherFocusReason);
        m_grid->setCurrentIndex(m_model->index(m_book.contacts()->currentIndex(), 0));
    }
}

void PhoneBookWindow::editContact()
{
    // Puts the row set into edit and opens the editor on the grid's current cell.
    if (!finishEditing(true) || !m_book.contacts()->edit())
        return;
    m_grid->setFocus(Qt::OtherFocusReason);
    m_grid->edit(m_grid->currentIndex());
}

void PhoneBookWindow::saveContact()
{
    // Focus goes back to the grid even when there is nothing to save.
    if (finishEditing(true))
        m_book.save();
    m_grid->setFocus(Qt::OtherFocusReason);
}

void PhoneBookWindow::cancelEdit()
{
    // keep is false: the typed text is thrown away before the row set cancels its pending changes.
    if (finishEditing(false))
        m_book.contacts()->cancel();
}

void PhoneBookWindow::refresh()
{
    if (finishEditing(true))
        m_book.refresh();
}

void PhoneBookWindow::deleteContact()
{
    // Nothing is asked when there is no current row; Cancel is the default answer and only Ok
    // removes the row.
    if (!finishEditing(true) || m_book.contacts()->currentIndex() < 0)
        return;
    const Prompter::Message question{Prompter::Icon::Critical,
                                     QStringLiteral("دفترچه تلفن - ") + Prompter::defaultTitle(),
                                     QStringLiteral("آيا براي حذف کردن اطمينان کامل داريد؟"),
                                     Prompter::Ok | Prompter::Cancel, Prompter::Cancel};
    if (m_prompter.show(question) == Prompter::Ok)
        m_book.removeCurrent();
}

void PhoneBookWindow::moveTo(bool (RowSet::*move)())
{
    if (!finishEditing(true))
        return;
    // Dropping a blank new row (always the last) already lands on the row before it.
    if (m_book.dropBlankNew() && move == &RowSet::prior)
        return;
    (m_book.contacts()->*move)();
}

void PhoneBookWindow::searchFamily()
{
    // F3 opens the column search on the family-name column.
    if (m_model)
        m_columnSearch->open(m_model->columnOf(kFamilyField));
}

void PhoneBookWindow::toggleSearchPanel()
{
    // The filter button's caption shows which way the next F4 goes.
    if (!m_searchPanel->isHidden()) {
        m_searchPanel->hide();
        m_filterButton->setText(QStringLiteral("(F4)فيلتر"));
        // Without the search the list is the chosen group's again.
        showGroup();
        m_grid->setFocus(Qt::OtherFocusReason);
    } else {
        m_searchPanel->show();
        m_filterButton->setText(QStringLiteral("حذف کليد"));
        m_searchBox->setFocus(Qt::OtherFocusReason);
    }
}

// step 1: next column, after the last back to the first; -1: the one before; 0: the first.
void PhoneBookWindow::moveColumn(int step)
{
    // Without a current cell the row comes from the row set, or 0 when it has none. With 11
    // columns, last is 10: step 1 from column 10 wraps to 0, while step -1 from column 0 stays at
    // 0.
    if (!m_model || m_model->columnCount() == 0)
        return;
    const QModelIndex current = m_grid->currentIndex();
    const int row = current.isValid() ? current.row() : qMax(0, m_book.contacts()->currentIndex());
    const int last = m_model->columnCount() - 1;
    int column = current.isValid() ? current.column() : 0;
    if (step == 0)
        column = 0;
    else if (step > 0)
        column = column >= last ? 0 : column + 1;
    else
        column = qMax(0, column - 1);
    // Moving within the row commits the cell being typed in, as the grid does.
    m_grid->setCurrentIndex(m_model->index(row, column));
}
