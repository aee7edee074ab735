/*
 * Shows the phone book's contact rows in a grid through a RowSetModel, edits them in place,
 * filters them by group radio buttons or a search panel, and moves through them with buttons and
 * shortcut keys. Each command first calls finishEditing, which closes any open cell editor and
 * reports whether the book has a contact row set, and only then asks PhoneBook or the RowSet to
 * act. The grid's current row and the row set's current index follow each other both ways:
 * currentChanged moves the grid through followRow, and a row change in the grid asks the row set
 * to move, with any correction deferred to a zero-delay timer. The book is opened and the grid
 * bound on the first showing, and the destructor detaches the model before the book is destroyed.
 */
#include "tfrmtel.h"

#include "columnsearch.h"
#include "enternavigation.h"
#include "prompter.h"
#include "rowset.h"
#include "rowsetmodel.h"
#include "telgriddelegate.h"
#include "tdm.h"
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

namespace {
// Field of the group column in bindGrid; it is the last of the eleven columns.
const QString kGroupField = QStringLiteral("Ridedu");
// Field that searchFamily opens the column search on, looked up by name through the model.
const QString kFamilyField = QStringLiteral("family");

// The grid lets the window finish a cell edit itself before a key moves or stores the row.
class TelGrid : public QTableView
{
public:
    using QTableView::QTableView;
    // Does nothing unless the view is in EditingState and the focused widget sits inside the
    // viewport, so a focused search box or button is never taken for the editor. With keep the
    // editor's text is written to the model first; without it the editor closes with
    // RevertModelCache and the typed text is thrown away.
    void finishEditor(bool keep)
    {
        QWidget *editor = QApplication::focusWidget();
        if (state() != EditingState || !editor || !viewport()->isAncestorOf(editor))
            return;
        if (keep)
            commitData(editor);
        closeEditor(editor, keep ? QAbstractItemDelegate::NoHint
                                 : QAbstractItemDelegate::RevertModelCache);
    }
};
} // namespace

// The prompter pointer from the context is dereferenced here, so the context must carry one. The
// widgets are built before the keys because buildKeys ties its actions to the buttons and the grid
// that buildUi creates.
TFrmTel::TFrmTel(const WindowContext &context, QWidget *parent)
    : QDialog(parent), m_dm(context.dm), m_prompter(*context.prompter)
{
    buildUi();
    buildKeys();
}

TFrmTel::~TFrmTel()
{
    // The grid's model reads the book's rows: let it go before the book closes.
    if (DBGrid1)
        DBGrid1->setModel(nullptr);
    // The model has this dialog as parent, but QObject's child cleanup would run only after
    // members such as m_book are destroyed, so it is deleted here, after the grid has let go of
    // it.
    delete m_model;
    m_model = nullptr;
}

// Buttons are not auto-default and take no focus, so Enter never presses one and a click leaves
// focus where it was, in the grid or the search box.
QPushButton *TFrmTel::makeButton(const QString &text, const char *name)
{
    auto *b = new QPushButton(text, this);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

void TFrmTel::buildUi()
{
    setWindowTitle(QStringLiteral("دفترچه تلفن"));
    setLayoutDirection(Qt::RightToLeft);
    resize(1050, 560);

    BtnNew = makeButton(QStringLiteral("فرد جديد"), "BtnNew");
    BtnEdit = makeButton(QStringLiteral("ويرايش"), "BtnEdit");
    BtnSave = makeButton(QStringLiteral("ثبت"), "BtnSave");
    BtnCancel = makeButton(QStringLiteral("انصراف"), "BtnCancel");
    BtnRefresh = makeButton(QStringLiteral("بازسازي"), "BtnRefresh");
    BtnDelete = makeButton(QStringLiteral("حذف"), "BtnDelete");
    BtnDelete->hide(); // deleting is kept to Ctrl+Del
    BtnFirst = makeButton(QStringLiteral("اولين نفر"), "BtnFirst");
    BtnPrior = makeButton(QStringLiteral("نفر قبلي"), "BtnPrior");
    BtnNext = makeButton(QStringLiteral("نفر بعدي"), "BtnNext");
    BtnLast = makeButton(QStringLiteral("آخرين نفر"), "BtnLast");
    BtnFilter = makeButton(QStringLiteral("(F4)فيلتر"), "BtnFilter");
    BtnClose = makeButton(QStringLiteral("خروج"), "BtnClose");
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {BtnNew, BtnEdit, BtnSave, BtnCancel, BtnRefresh, BtnDelete, BtnFirst,
                           BtnPrior, BtnNext, BtnLast, BtnFilter, BtnClose})
        buttons->addWidget(b);
    buttons->addStretch();

    RadioGroup1 = new QGroupBox(QStringLiteral("نوع نمايش اشخاص"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    auto *radios = new QHBoxLayout(RadioGroup1);
    // Buttons are made from groups() entries 1, 2, then the everyone caption, then 3, then 0, so
    // at least four group names are needed. A button's text is both the caption passed to
    // PhoneBook::showGroup and the key groupButton matches on.
    const QStringList g = PhoneBook::groups();
    for (const QString &caption : {g.at(1), g.at(2), PhoneBook::everyone(), g.at(3), g.at(0)}) {
        auto *rb = new QRadioButton(caption, RadioGroup1);
        m_groupButtons << rb;
        radios->addWidget(rb);
        // The button being switched off also emits toggled; only the one turning on runs
        // showGroup, so one change filters once.
        connect(rb, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                showGroup();
        });
    }
    radios->addStretch();

    PanelSearch = new QWidget(this);
    PanelSearch->setObjectName(QStringLiteral("PanelSearch"));
    ComboSearch = new QComboBox(PanelSearch);
    ComboSearch->setObjectName(QStringLiteral("ComboSearch"));
    ComboSearch->addItems(PhoneBook::searchItems());
    ComboSearch->setCurrentText(PhoneBook::defaultSearchItem());
    EditSearch = new QLineEdit(PanelSearch);
    EditSearch->setObjectName(QStringLiteral("EditSearch"));
    // The filter selects the search text whenever the box gets focus; see eventFilter.
    EditSearch->installEventFilter(this);
    auto *searchRow = new QHBoxLayout(PanelSearch);
    searchRow->addWidget(new QLabel(QStringLiteral("جستجو بر اساس :"), PanelSearch));
    searchRow->addWidget(ComboSearch);
    searchRow->addWidget(new QLabel(QStringLiteral("مورد جستجو را وارد کنيد:"), PanelSearch));
    searchRow->addWidget(EditSearch, 1);
    // runSearch does nothing while the panel is hidden, so text or combo changes then do not
    // filter the list.
    PanelSearch->hide();
    connect(EditSearch, &QLineEdit::textChanged, this, [this] { runSearch(); });
    connect(ComboSearch, &QComboBox::currentIndexChanged, this, [this] { runSearch(); });

    auto *grid = new TelGrid(this);
    DBGrid1 = grid;
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setProperty("ownEnter", true);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Typing any key or double-clicking a cell starts its editor.
    DBGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked);
    DBGrid1->verticalHeader()->setDefaultSectionSize(24);
    m_columnSearch = new ColumnSearch(DBGrid1);
    // Opening the column search sorts the contacts by that column's field before any text is
    // searched in it.
    connect(m_columnSearch, &ColumnSearch::opened, this, [this](int column) {
        m_book.sortBy(fieldAt(column));
    });
    connect(m_columnSearch, &ColumnSearch::searched, this,
            [this](int column, const QString &text) {
                // With no book or empty text nothing moves; otherwise the row set locates a row
                // whose field begins with the text, ignoring case, and its currentChanged then
                // moves the grid.
                if (RowSet *rows = m_book.contacts(); rows && !text.isEmpty())
                    rows->locate(fieldAt(column), text, RowSet::Prefix | RowSet::CaseInsensitive);
            });

    auto *status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    status->addWidget(new QLabel(QStringLiteral("خـروج  Esc"), status), 1);
    status->addWidget(new QLabel(QStringLiteral("جـسـتـجـو   F3"), status), 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(RadioGroup1);
    layout->addWidget(PanelSearch);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(status);
    // Tab goes from the grid to the search box, then to the search combo.
    setTabOrder(DBGrid1, EditSearch);
    setTabOrder(EditSearch, ComboSearch);
    EnterNavigation::install(this);
}

// Each window action runs its lambda from its shortcut anywhere in the dialog, and its button, if
// any, triggers the same action, so a click and a key take one path; F3 has no button. The three
// Enter actions sit on the grid with WidgetWithChildrenShortcut, so they fire while focus is in
// the grid or in a cell editor inside it, and Enter elsewhere is left alone.
void TFrmTel::buildKeys()
{
    struct Key {
        const char *name;
        QList<QKeySequence> keys;
        QPushButton *button;
        std::function<void()> run;
    };
    const QList<Key> keys = {
        {"ActNew", {QKeySequence(Qt::Key_Insert)}, BtnNew, [this] { newContact(); }},
        {"ActEdit", {QKeySequence(Qt::CTRL | Qt::Key_E)}, BtnEdit, [this] { editContact(); }},
        {"ActSave", {QKeySequence(Qt::Key_F2)}, BtnSave, [this] { saveContact(); }},
        {"ActCancel", {QKeySequence(Qt::CTRL | Qt::Key_B)}, BtnCancel, [this] { cancelEdit(); }},
        {"ActRefresh", {QKeySequence(Qt::CTRL | Qt::Key_R)}, BtnRefresh, [this] { refresh(); }},
        {"ActDelete", {QKeySequence(Qt::CTRL | Qt::Key_Delete)}, BtnDelete,
         [this] { deleteContact(); }},
        {"ActFirst", {QKeySequence(Qt::CTRL | Qt::Key_Home)}, BtnFirst,
         [this] { moveTo(&RowSet::first); }},
        {"ActPrior", {QKeySequence(Qt::Key_PageUp)}, BtnPrior, [this] { moveTo(&RowSet::prior); }},
        {"ActNext", {QKeySequence(Qt::Key_PageDown)}, BtnNext, [this] { moveTo(&RowSet::next); }},
        {"ActLast", {QKeySequence(Qt::CTRL | Qt::Key_End)}, BtnLast,
         [this] { moveTo(&RowSet::last); }},
        {"ActSearch", {QKeySequence(Qt::Key_F3)}, nullptr, [this] { searchFamily(); }},
        {"ActFilter", {QKeySequence(Qt::Key_F4)}, BtnFilter, [this] { toggleSearchPanel(); }},
        {"ActClose", {QKeySequence(Qt::Key_Escape)}, BtnClose, [this] { reject(); }},
    };
    for (const Key &k : keys) {
        auto *action = new QAction(this);
        action->setObjectName(QString::fromLatin1(k.name));
        action->setShortcuts(k.keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, k.run);
        addAction(action);
        if (k.button)
            connect(k.button, &QPushButton::clicked, action, &QAction::trigger);
    }

    // Enter keys of the grid, also while a cell is being typed in.
    const QList<Key> gridKeys = {
        {"ActNextColumn", {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}, nullptr,
         [this] { moveColumn(1); }},
        {"ActPriorColumn",
         {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)},
         nullptr, [this] { moveColumn(-1); }},
        {"ActFirstColumn",
         {QKeySequence(Qt::SHIFT | Qt::Key_Return), QKeySequence(Qt::SHIFT | Qt::Key_Enter)},
         nullptr, [this] { moveColumn(0); }},
    };
    for (const Key &k : gridKeys) {
        auto *action = new QAction(DBGrid1);
        action->setObjectName(QString::fromLatin1(k.name));
        action->setShortcuts(k.keys);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(action, &QAction::triggered, this, k.run);
        DBGrid1->addAction(action);
    }
}

// Exact caption match; returns the first such button, or nullptr when none has it.
QRadioButton *TFrmTel::groupButton(const QString &caption) const
{
    for (QRadioButton *rb : m_groupButtons) {
        if (rb->text() == caption)
            return rb;
    }
    return nullptr;
}

// Opens once; later calls return true at once. Returns false, leaving the grid unbound, when there
// is no data module or the book file chosen for its connection cannot be opened. bindGrid
// therefore runs only on the first successful open, so the model and its connections are made
// once.
bool TFrmTel::openBook()
{
    if (m_book.isOpen())
        return true;
    if (!m_dm || !m_book.open(PhoneBook::fileFor(m_dm->connection())))
        return false;
    bindGrid();
    return true;
}

// Builds the model over the contact row set with eleven text columns in a fixed order; fieldAt,
// moveColumn and the width table all index columns by this order.
void TFrmTel::bindGrid()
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
    DBGrid1->setModel(m_model);
    DBGrid1->setItemDelegate(new TelGridDelegate(m_model, DBGrid1));
    // One width per column in setColumns order; the loop reads widths by column index, so the
    // table needs as many entries as the model has columns.
    const int widths[] = {80, 110, 80, 80, 80, 140, 80, 80, 100, 50, 90};
    for (int c = 0; c < m_model->columnCount(); ++c)
        DBGrid1->setColumnWidth(c, widths[c]);

    // Row set to grid: any move of the current contact, from locate, add, drop or navigation,
    // moves the grid's current cell.
    connect(rows, &RowSet::currentChanged, this, [this](int row) { followRow(row); });
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                RowSet *rs = m_book.contacts();
                // An invalid index, or one already matching the row set, as followRow's own move
                // produces, is ignored, so the two directions do not loop.
                if (!current.isValid() || current.row() == rs->currentIndex())
                    return;
                // Leaving a row stores it; when that fails the grid goes back to it. A blank
                // new row is dropped instead, once the grid has finished moving.
                const int row = current.row();
                if (m_book.isBlankNew()) {
                    // Deferred so the row is dropped after the view has finished its own change.
                    // Example: rows 0 to 2 plus a blank new row 3; clicking row 1 drops row 3,
                    // leaving three rows, and qMin(1, 2) makes row 1 current.
                    QTimer::singleShot(0, this, [this, row] {
                        RowSet *rows = m_book.contacts();
                        m_book.dropBlankNew();
                        if (!rows->setCurrentIndex(qMin(row, rows->count() - 1)))
                            followRow(rows->currentIndex());
                    });
                } else if (!rs->setCurrentIndex(row)) {
                    // A refused move leaves the row set where it was; the timer then puts the grid
                    // back on that row once the view's change has completed.
                    QTimer::singleShot(0, this, [this] {
                        followRow(m_book.contacts()->currentIndex());
                    });
                }
            });
}

// Moves the grid to the given row, keeping the current column, or column 0 when there is no
// current cell. Rows out of range and a row already current are ignored.
void TFrmTel::followRow(int row)
{
    if (!m_model || row < 0 || row >= m_model->rowCount())
        return;
    const QModelIndex current = DBGrid1->currentIndex();
    if (current.isValid() && current.row() == row)
        return;
    DBGrid1->setCurrentIndex(m_model->index(row, current.isValid() ? current.column() : 0));
}

QString TFrmTel::fieldAt(int column) const
{
    // Empty when the grid is not bound yet or the column is out of range, as QList::value then
    // gives a default column.
    return m_model ? m_model->columns().value(column).field : QString();
}

bool TFrmTel::finishEditing(bool keep)
{
    // The cast holds because buildUi creates DBGrid1 as a TelGrid. The return tells whether the
    // book has a contact row set; the callers below use contacts() only once it is true.
    static_cast<TelGrid *>(DBGrid1)->finishEditor(keep);
    return m_book.contacts() != nullptr;
}

void TFrmTel::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Called on every showing; openBook returns at once after the first success.
    openBook();
    // Each showing starts from the group list, not from a search left open last time.
    PanelSearch->hide();
    BtnFilter->setText(QStringLiteral("(F4)فيلتر"));
    // Checking the button fires showGroup through its toggled signal; an already checked button
    // emits nothing, so showGroup is then called directly. Either way each showing refilters to
    // that group.
    QRadioButton *other = groupButton(PhoneBook::otherGroup());
    if (other->isChecked())
        showGroup();
    else
        other->setChecked(true);
    DBGrid1->setFocus(Qt::OtherFocusReason);
}

bool TFrmTel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == EditSearch && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, EditSearch, &QLineEdit::selectAll);
    return QDialog::eventFilter(watched, event);
}

void TFrmTel::done(int result)
{
    // What was typed in the grid is kept, as leaving the row would keep it.
    if (finishEditing(true) && !m_book.dropBlankNew() && m_book.contacts()->isEditing() &&
        !m_book.contacts()->post())
        return;
    QDialog::done(result);
}

// Sets the group filter to the checked button's caption after committing any open cell; with no
// book or no checked button nothing happens.
void TFrmTel::showGroup()
{
    for (QRadioButton *rb : std::as_const(m_groupButtons)) {
        if (rb->isChecked() && finishEditing(true)) {
            m_book.showGroup(rb->text());
            return;
        }
    }
}

// Every keystroke in the search box and every combo change refilters by the chosen field and the
// typed text, but only while the panel is shown.
void TFrmTel::runSearch()
{
    if (!PanelSearch->isHidden() && finishEditing(true))
        m_book.search(ComboSearch->currentText(), EditSearch->text());
}

// After addContact the new row is the row set's current one; the grid is focused on its first
// column so typing starts there.
void TFrmTel::newContact()
{
    if (finishEditing(true) && m_book.addContact()) {
        DBGrid1->setFocus(Qt::OtherFocusReason);
        DBGrid1->setCurrentIndex(m_model->index(m_book.contacts()->currentIndex(), 0));
    }
}

// Puts the current row into edit, then opens the editor on the grid's current cell; nothing
// happens when the book is closed or edit() refuses.
void TFrmTel::editContact()
{
    if (!finishEditing(true) || !m_book.contacts()->edit())
        return;
    DBGrid1->setFocus(Qt::OtherFocusReason);
    DBGrid1->edit(DBGrid1->currentIndex());
}

void TFrmTel::saveContact()
{
    // Focus returns to the grid even when the book is closed.
    if (finishEditing(true))
        m_book.save();
    DBGrid1->setFocus(Qt::OtherFocusReason);
}

void TFrmTel::cancelEdit()
{
    // The editor is closed with its text discarded before the row set cancels, so nothing typed is
    // written into the row being cancelled.
    if (finishEditing(false))
        m_book.contacts()->cancel();
}

void TFrmTel::refresh()
{
    if (finishEditing(true))
        m_book.refresh();
}

// Nothing happens with no book or no current row. Cancel is passed as the default answer, and only
// an Ok answer removes the current contact.
void TFrmTel::deleteContact()
{
    if (!finishEditing(true) || m_book.contacts()->currentIndex() < 0)
        return;
    const Prompter::Message question{Prompter::Icon::Critical,
                                     QStringLiteral("دفترچه تلفن - ") + Prompter::defaultTitle(),
                                     QStringLiteral("آيا براي حذف کردن اطمينان کامل داريد؟"), Prompter::Ok | Prompter::Cancel,
                                     Prompter::Cancel};
    if (m_prompter.show(question) == Prompter::Ok)
        m_book.removeCurrent();
}

// Calls the given RowSet move after committing the open cell. Example: rows 0 to 3 plus a blank
// new row 4 that is current; PageUp drops row 4, which lands on row 3, and returns there, so prior
// does not go on to row 2.
void TFrmTel::moveTo(bool (RowSet::*move)())
{
    if (!finishEditing(true))
        return;
    // Dropping a blank new row (always the last) already lands on the row before it.
    if (m_book.dropBlankNew() && move == &RowSet::prior)
        return;
    (m_book.contacts()->*move)();
}

// Goes through the column search, whose opened signal sorts the contacts by family before any text
// is typed.
void TFrmTel::searchFamily()
{
    if (m_model)
        m_columnSearch->open(m_model->columnOf(kFamilyField));
}

void TFrmTel::toggleSearchPanel()
{
    // While the panel is shown the Filter button has a different text; hiding restores it, and
    // showing puts focus in the search box, whose filter then selects its text.
    if (!PanelSearch->isHidden()) {
        PanelSearch->hide();
        BtnFilter->setText(QStringLiteral("(F4)فيلتر"));
        // Without the search the list is the chosen group's again.
        showGroup();
        DBGrid1->setFocus(Qt::OtherFocusReason);
    } else {
        PanelSearch->show();
        BtnFilter->setText(QStringLiteral("حذف کليد"));
        EditSearch->setFocus(Qt::OtherFocusReason);
    }
}

// step 1: next column, after the last back to the first; -1: the one before; 0: the first.
void TFrmTel::moveColumn(int step)
{
    if (!m_model || m_model->columnCount() == 0)
        return;
    const QModelIndex current = DBGrid1->currentIndex();
    // With no current cell the row comes from the row set, raised to 0 when it has no current row.
    const int row = current.isValid() ? current.row() : qMax(0, m_book.contacts()->currentIndex());
    const int last = m_model->columnCount() - 1;
    int column = current.isValid() ? current.column() : 0;
    // Example with eleven columns, so last is 10: step 1 from 10 wraps to 0, step -1 from 0 stays
    // at 0, and step 0 always gives 0.
    if (step == 0)
        column = 0;
    else if (step > 0)
        column = column >= last ? 0 : column + 1;
    else
        column = qMax(0, column - 1);
    // Moving within the row commits the cell being typed in, as the grid does.
    DBGrid1->setCurrentIndex(m_model->index(row, column));
}
