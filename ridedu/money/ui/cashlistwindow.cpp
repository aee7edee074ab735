/*
 * Implements the dialog shared by the receipt and payment lists: a RowSet over ParDar limited to
 * one side and one date range, shown through CashListModel in a grid the user types into. Keys and
 * the delegate move the cursor along a row. Leaving a cell asks CashListCells for a Step, and
 * apply turns that step into a cursor move or completes the row. Completing stores the row through
 * storeRow and appends a new row when the stored one was an insert. RowSet hooks drop empty rows,
 * refuse edits of locked rows, fill new rows, and refresh the total and person line after each
 * post.
 */
#include "cashlistwindow.h"

#include "accounttransferwindow.h"
#include "balanceline.h"
#include "boothdata.h"
#include "boothsettings.h"
#include "cashdesktext.h"
#include "cashlistdeletes.h"
#include "cashlistmodel.h"
#include "cashlistpickers.h"
#include "cashlistrules.h"
#include "cashlisttext.h"
#include "columnfit.h"
#include "columnsearch.h"
#include "daterangedialog.h"
#include "gridcelldelegate.h"
#include "gridlayoutstore.h"
#include "gridrowsync.h"
#include "ledgergrid.h"
#include "paths.h"
#include "personbalance.h"
#include "personhistory.h"
#include "personhistorymodel.h"
#include "prompter.h"
#include "rowset.h"
#include "vocabulary.h"
#include "windowkeys.h"
#include "workingdates.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

namespace
{
const QString kNoPerson = QStringLiteral("NoPerson");
const QString kNamePerson = QStringLiteral("NamePerson");
const QString kTypePar = QStringLiteral("TypePar");
const QString kDatec = QStringLiteral("Datec");
const QString kHesabNo = QStringLiteral("HesabNo");
} // namespace

CashListWindow::CashListWindow(const WindowContext &context, CashLists::Side side, Shape shape,
                               QWidget *parent)
    : QDialog(parent), m_context(context), m_side(side), m_shape(std::move(shape))
{
    setWindowTitle(m_shape.title);
    setLayoutDirection(Qt::RightToLeft);
    setSizeGripEnabled(true);
    resize(1100, 650);
    // The row set has the dialog as its parent, so Qt deletes it along with the window.
    m_rows =
        new RowSet(context.booth->db(), QStringLiteral("ParDar"), QStringLiteral("Auto"), this);
    m_rows->setPrompter(context.prompter);
    // Order matters here: installHooks creates m_rules, defaultPickers passes it to m_cells, and
    // buildGrid then needs m_cells for the kind list and the amount field.
    installHooks();
    defaultPickers();

    auto *layout = new QVBoxLayout(this);
    m_buttons = new QHBoxLayout;
    layout->addLayout(m_buttons);
    m_deleteButton = addButton("deleteButton", CashListText::Delete, [this] { actDelete(); });
    m_otherRangeButton =
        addButton("otherRangeButton", m_shape.otherRangeCaption, [this] { actOtherRange(); });
    buildGrid();
    layout->addWidget(m_grid, 3);
    auto *below = new QWidget(this);
    buildBelow(below);
    layout->addWidget(below);
    m_statusBar = new QStatusBar(this);
    for (const QString &text : std::as_const(m_shape.status))
        m_statusBar->addWidget(new QLabel(text, m_statusBar));
    layout->addWidget(m_statusBar);
    buildKeys();

    // The default range question starts from the working date; actOtherRange treats an empty
    // askRange as a refusal.
    askRange = [this](QString &from, QString &to) {
        DateRangeDialog range([this] { return m_context.workingDateText(); }, this);
        return range.askFromDay(m_context.workingDateText(), from, to);
    };
    // The working date's rows are read during construction, so m_from and m_to are set and the
    // grid is filled before openList or a test uses the window.
    const QString day = m_context.workingDateText();
    showRange(day, day);
}

CashListWindow::~CashListWindow()
{
    // m_cells is created with new in defaultPickers and is freed here.
    delete m_cells;
}

void CashListWindow::installHooks()
{
    // Before the store checks: a row without a person is dropped without a word.
    m_rows->addBeforePost([](RowSet &r) {
        if (!CashListRules::isEmptyRow(r))
            return true;
        // cancel throws away what was typed, and false stops the post. storeRow and done also drop
        // such rows before posting.
        r.cancel();
        return false;
    });
    // defaultPickers passes m_rules on to CashListCells, so it must exist before that call.
    m_rules = new CashListRules(m_rows, m_side, *m_context.prompter,
                                [this] { return m_context.workingDateText(); });
    m_rows->addBeforeEdit([this](RowSet &r) {
        // The lock test gets the range that showRange last set in m_from and m_to.
        if (!CashLists::isLocked(r, m_side, m_from, m_to))
            return true;
        m_context.prompter->warn(CashDeskText::RowLocked);
        return false;
    });
    m_rows->addOnNewRecord([this](RowSet &r) {
        // New rows start on the working date and the cash box account; appendRow then places the
        // cursor on the person column.
        r.setValue(kDatec, m_context.workingDateText());
        r.setValue(kHesabNo, Vocab::Code::CashBoxAccount);
    });
    m_rows->addAfterPost([this](RowSet &) {
        // The flag makes the next beginEdit requery before it edits.
        m_requeryBeforeEdit = true;
        refreshTotal();
        refreshPerson();
    });
    // When the current row changes, the balance line and history switch to that row's person.
    connect(m_rows, &RowSet::currentChanged, this, [this] { refreshPerson(); });
}

void CashListWindow::defaultPickers()
{
    // Each time the kind picker opens, it is narrowed to this window's kinds.
    pickers = CashListPickers::windows(m_context, this, [this] {
        LedgerKindPicker *picker = kindPicker();
        picker->showOnly(m_shape.pickerKinds);
        return picker;
    });
    // The cells call through these members, so a test's replacement is what runs.
    m_cells =
        new CashListCells(m_rows, m_side, m_rules, *m_context.prompter,
                          [this] { return m_context.workingDateText(); },
                          {[this] { return pickers.kind(); }, [this] { return pickers.person(); },
                           [this] { return pickers.account(); }, [this] { return pickers.bank(); },
                           [this](const QString &dueBy) { return pickers.cheque(dueBy); }});
}

void CashListWindow::openTransfers()
{
    // If the row being typed can't be stored, the transfer window is not opened at all.
    if (!storeRow())
        return;
    AccountTransferWindow window(m_context, this);
    window.openNew();
    // The list, total and person line are read again after the transfer window closes.
    reread();
}

QPushButton *CashListWindow::addButton(const char *name, const QString &caption,
                                       std::function<void()> run)
{
    auto *b = new QPushButton(caption, this);
    b->setObjectName(QString::fromLatin1(name));
    // The buttons never act as default and never take focus, so Enter and typed keys keep going to
    // the grid.
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    connect(b, &QPushButton::clicked, this, std::move(run));
    m_buttons->addWidget(b);
    return b;
}

void CashListWindow::buildGrid()
{
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setProperty("ownEnter", true);
    // The model receives two callbacks: one marks rows collected within the current range, the
    // other reports locked cells through cellLocked.
    m_model = new CashListModel(
        m_rows,
        [this](int row) { return CashLists::isCollectedInRange(*m_rows, row, m_from, m_to); },
        [this](int row, const QString &field) { return cellLocked(row, field); }, this);
    m_model->setColumns(m_shape.columns);
    m_grid->setModel(m_model);
    m_delegate = new GridCellDelegate(m_grid);
    // The kind column offers the choice list of the cells' grid setup, which is why m_cells must
    // already exist.
    m_delegate->setChoices(kTypePar, CashEntryCells::kindList(m_cells->grid()));
    NumberValidator::Rule code;
    code.negative = true; // "-5": the freight of a load
    code.amount = false;
    m_delegate->setNumeric(kNoPerson, code);
    NumberValidator::Rule account;
    account.amount = false;
    m_delegate->setNumeric(kHesabNo, account);
    // m_cells names the amount column rather than this window fixing it.
    m_delegate->setNumeric(m_cells->amountField());
    for (const QString &date : {kDatec, QStringLiteral("DateCheck"), QStringLiteral("DateT")})
        m_delegate->setDateField(date);
    LedgerGrid::prepare(m_grid, m_delegate, m_context.prompter);
    connect(m_delegate, &GridCellDelegate::enterPressed, this, &CashListWindow::moveColumn);
    // eventFilter handles the grid's key presses to move along the row and to start edits.
    m_grid->installEventFilter(this);
    // The cell rules run before the row sync posts a row that is being left.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &CashListWindow::cellLeft);
    new GridRowSync(m_grid, m_rows);
    LedgerGrid::loadLayout(m_grid, m_shape.layoutFile);

    // m_search is used by actSearch and is closed in done.
    m_search = LedgerGrid::installSearch(m_grid, m_model, m_rows);
}

void CashListWindow::buildBelow(QWidget *holder)
{
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *line = new QHBoxLayout;
    m_totalLabel = new QLabel(holder);
    m_totalLabel->setObjectName(QStringLiteral("totalLabel"));
    line->addWidget(m_totalLabel);
    m_balance = new BalanceLine(holder);
    line->addWidget(m_balance, 1);
    m_historyBox = new QCheckBox(CashListText::ShowHistory, holder);
    m_historyBox->setObjectName(QStringLiteral("historyBox"));
    m_historyBox->setFocusPolicy(Qt::NoFocus);
    line->addWidget(m_historyBox);
    m_returnBox = new QCheckBox(CashListText::ReturnColumn, holder);
    m_returnBox->setObjectName(QStringLiteral("returnBox"));
    m_returnBox->setFocusPolicy(Qt::NoFocus);
    line->addWidget(m_returnBox);
    layout->addLayout(line);
    // The history grid stays hidden until the box is ticked; showEvent brings its visibility in
    // line with the box again.
    m_history = new PersonHistoryModel(PersonHistoryModel::Layout::Short, this);
    m_historyGrid = new QTableView(holder);
    m_historyGrid->setObjectName(QStringLiteral("historyGrid"));
    m_historyGrid->setModel(m_history);
    ColumnFit::install(m_historyGrid);
    m_historyGrid->setFocusPolicy(Qt::NoFocus);
    m_historyGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_historyGrid->verticalHeader()->hide();
    m_historyGrid->horizontalHeader()->setStretchLastSection(true);
    m_historyGrid->setVisible(false);
    layout->addWidget(m_historyGrid);
    connect(m_historyBox, &QCheckBox::toggled, this, [this, holder](bool on) {
        m_historyGrid->setVisible(on);
        // The grid takes the whole height unless the history shares it.
        if (auto *outer = qobject_cast<QBoxLayout *>(this->layout()))
            outer->setStretchFactor(holder, on ? 2 : 0);
        // Ticking the box fills the history at once, because refreshPerson loads entries only
        // while the box is ticked.
        refreshPerson();
    });
}

void CashListWindow::buildKeys()
{
    // Ctrl+A and Ctrl+Delete run the same actions as the two buttons; F10 and Alt+S both run
    // actShowBalance.
    addWindowKeys<CashListWindow>(
        this,
        {
            {"ActInsert", QKeySequence(Qt::Key_Insert), &CashListWindow::actInsert},
            {"ActEdit", QKeySequence(Qt::CTRL | Qt::Key_E), &CashListWindow::actEdit},
            {"ActStore", QKeySequence(Qt::Key_F2), &CashListWindow::actStore},
            {"ActCancel", QKeySequence(Qt::CTRL | Qt::Key_Q), &CashListWindow::actCancel},
            {"ActRefresh", QKeySequence(Qt::CTRL | Qt::Key_R), &CashListWindow::actRefresh},
            {"ActDelete", QKeySequence(Qt::CTRL | Qt::Key_Delete), &CashListWindow::actDelete},
            {"ActOtherRange", QKeySequence(Qt::CTRL | Qt::Key_A), &CashListWindow::actOtherRange},
            {"ActBalanceAmount", QKeySequence(Qt::Key_F8), &CashListWindow::actBalanceAmount},
            {"ActShowBalance", QKeySequence(Qt::Key_F10), &CashListWindow::actShowBalance},
            {"ActShowBalanceAlt", QKeySequence(Qt::ALT | Qt::Key_S),
             &CashListWindow::actShowBalance},
            {"ActSearch", QKeySequence(Qt::Key_F3), &CashListWindow::actSearch},
            {"ActCalculator", QKeySequence(Qt::Key_F7), &CashListWindow::actCalculator},
            {"ActHistory", QKeySequence(Qt::Key_F9), &CashListWindow::actToggleHistory},
        });
    // These four keys move the row set's cursor directly rather than the grid's.
    addWindowKey(this, "ActFirst", QKeySequence(Qt::CTRL | Qt::Key_Home),
                 [this] { m_rows->first(); });
    addWindowKey(this, "ActPrior", QKeySequence(Qt::Key_PageUp), [this] { m_rows->prior(); });
    addWindowKey(this, "ActNext", QKeySequence(Qt::Key_PageDown), [this] { m_rows->next(); });
    addWindowKey(this, "ActLast", QKeySequence(Qt::CTRL | Qt::Key_End), [this] { m_rows->last(); });
}

RowSetModel *CashListWindow::model() const
{
    return m_model;
}

int CashListWindow::columnOf(const QString &field) const
{
    return m_model->columnOf(field);
}

LedgerKindPicker *CashListWindow::kindPicker()
{
    // m_kindPicker is a QPointer, so it reads as null if the picker window has been deleted, and a
    // new one is created.
    if (!m_kindPicker)
        m_kindPicker = new LedgerKindPicker(this);
    return m_kindPicker;
}

int CashListWindow::openList()
{
    const QString day = m_context.workingDateText();
    showRange(day, day);
    showMaximized();
    const int result = exec();
    // After exec returns, the booth's ledger row set is requeried so that it includes what was
    // stored in this window.
    m_context.booth->ledger->requery();
    return result;
}

void CashListWindow::showRange(const QString &from, const QString &to)
{
    // A row that is being typed is cancelled, not stored, before the range changes.
    if (m_rows->isEditing())
        m_rows->cancel();
    m_from = from;
    m_to = to;
    CashLists::prepare(*m_rows, m_side, from, to);
    // prepare sets the row set's query for the side and range. The first call opens the row set;
    // later calls requery it.
    m_rows->isOpen() ? m_rows->requery() : m_rows->open();
    m_requeryBeforeEdit = true;
    refreshTotal();
    refreshPerson();
}

void CashListWindow::reread()
{
    // A row being typed is kept, because the requery happens only when nothing is being edited.
    // The total and the person line are refreshed in either case.
    if (!m_rows->isEditing())
        m_rows->requery();
    refreshTotal();
    refreshPerson();
}

void CashListWindow::refreshTotal()
{
    // The total is computed by CashLists from the database for the side and range, not summed from
    // the grid; the caption is put in front of it.
    m_total = CashLists::total(m_rows->database(), m_side, m_from, m_to);
    m_totalLabel->setText(m_shape.totalCaption + m_total.format());
}

void CashListWindow::refreshPerson()
{
    // With no current row, or a person code of 0 or less (a blank, or the -5 freight code), both
    // the balance line and the history are cleared.
    const int person = m_rows->currentIndex() >= 0 ? m_rows->integer(kNoPerson) : 0;
    if (person <= 0) {
        m_balance->clear();
        m_history->clear();
        return;
    }
    m_balance->showPerson(m_rows->text(kNamePerson).trimmed(),
                          PersonBalance::of(m_rows->database(), person));
    if (m_historyBox->isChecked())
        m_history->setEntries(PersonHistory::latest(m_rows->database(), person, 28));
}

void CashListWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_historyGrid->setVisible(m_historyBox->isChecked());
    // The window opens on the last row unless a row is being typed. The cursor goes to the first
    // column; with no rows, moveTo ignores the request for row 0.
    if (m_rows->count() > 0 && !m_rows->isEditing())
        m_rows->last();
    moveTo(qMax(0, m_rows->currentIndex()), 0);
    m_grid->setFocus();
    refreshPerson();
}

QString CashListWindow::currentField() const
{
    // With no current cell the column is -1, so value() returns a default Column and the field is
    // empty.
    return m_model->columns().value(m_grid->currentIndex().column()).field;
}

void CashListWindow::moveTo(int row, int column)
{
    // Rows out of range are ignored, while columns are clamped: asking for column 12 in a
    // 10-column grid lands on column 9.
    if (row < 0 || row >= m_model->rowCount())
        return;
    m_grid->setCurrentIndex(m_model->index(row, qBound(0, column, m_model->columnCount() - 1)));
}

bool CashListWindow::cellLocked(int row, const QString &field) const
{
    // Only the current row outside insert state can be locked, because isBoundCheque reads the row
    // set's current row.
    if (row != m_rows->currentIndex() || m_rows->state() == RowSet::State::Insert)
        return false;
    // A passed-on or returned cheque keeps what its links copied.
    const bool bound = field == m_cells->amountField() || field == kNoPerson ||
                       field == kNamePerson || field == kTypePar;
    return bound && CashLists::isBoundCheque(*m_rows);
}

bool CashListWindow::beginEdit()
{
    // Already editing counts as success. With no current row the call fails without a message.
    if (m_rows->isEditing())
        return true;
    if (m_rows->currentIndex() < 0)
        return false;
    if (m_requeryBeforeEdit) {
        // Another desk may have changed the row since it was read.
        m_requeryBeforeEdit = false;
        m_rows->requery();
    }
    // edit runs the before-edit hooks, so the locked-row warning from installHooks can make this
    // return false.
    return m_rows->edit();
}

bool CashListWindow::startsEdit(const QKeyEvent *key) const
{
    // Only printable keys pressed without Ctrl or Alt start an edit. 'a' or '5' does; Enter and
    // the arrow keys don't, since their text is empty or not printable.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    const QString text = key->text();
    return !text.isEmpty() && text.at(0).isPrint();
}

bool CashListWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Move keys that LedgerGrid recognises are consumed here and handled by moveColumn.
        if (const auto move = LedgerGrid::moveKey(key)) {
            moveColumn(*move);
            return true;
        }
        if (startsEdit(key)) { // an open cell editor takes its own keys
            // A key typed into a locked cell is swallowed after the warning, so no editor opens.
            if (cellLocked(m_rows->currentIndex(), currentField())) {
                m_context.prompter->warn(CashDeskText::RowLocked);
                return true;
            }
            if (!beginEdit())
                return true; // refused with its message
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CashListWindow::moveColumn(Qt::KeyboardModifiers modifiers)
{
    const QModelIndex at = m_grid->currentIndex();
    if (!at.isValid())
        return;
    const int last = m_model->columnCount() - 1;
    // With columns 0 to 5 and the cursor at 3: no modifier goes to 4, and from 5 wraps to 0. Alt
    // jumps to 5. Shift goes to 0 and Ctrl to 2; both are marked as backward, so cellLeft runs no
    // cell rule.
    int column = at.column() + 1;
    m_backward = false;
    if (modifiers & Qt::AltModifier) {
        column = last;
    } else if (modifiers & Qt::ShiftModifier) {
        column = 0;
        m_backward = true;
    } else if (modifiers & Qt::ControlModifier) {
        column = qMax(0, at.column() - 1);
        m_backward = true;
    } else if (column > last) {
        column = 0;
    }
    moveTo(at.row(), column);
    // The flag is cleared only after moveTo, because currentChanged reaches cellLeft synchronously
    // inside that call.
    m_backward = false;
}

void CashListWindow::cellLeft(const QModelIndex &current, const QModelIndex &previous)
{
    // Rows are left through the store checks; only moves along the row run the cell rules.
    if (m_inCellRule || m_backward || !previous.isValid() || !current.isValid() ||
        previous.row() != current.row() || !m_rows->isEditing())
        return;
    const QString field = m_model->columns().value(previous.column()).field;
    // The flag keeps the moves made inside apply from starting cellLeft again for a cell of the
    // same row.
    m_inCellRule = true;
    apply(m_cells->leave(field), previous.row(), previous.column());
    m_inCellRule = false;
    // The rule may have filled or changed the person, so the balance line is refreshed after it.
    if (field == kNoPerson || field == kNamePerson)
        refreshPerson();
}

void CashListWindow::apply(const CashListCells::Step &step, int row, int left)
{
    using S = CashListCells::Step;
    const int last = m_model->columnCount() - 1;
    switch (step.kind) {
    case S::Back:
        moveTo(row, left);
        return;
    case S::Skip:
        // Skip moves right by step.columns, capped at the last column: leaving column 2 with
        // columns 3 in a 7-column grid gives min(5, 6) = 5.
        moveTo(row, qMin(left + step.columns, last));
        return;
    case S::ToField:
        moveTo(row, columnOf(step.field));
        return;
    case S::Complete:
        completeRow(row, left);
        return;
    case S::Onward:
        break;
    }
    // For Onward, the row is completed when the completing field or the last column was left. When
    // the return box is ticked, the move already under way simply continues.
    const QString field = m_model->columns().value(left).field;
    if (!m_returnBox->isChecked() && (field == m_shape.completingField || left == last))
        completeRow(row, left);
}

void CashListWindow::completeRow(int row, int left)
{
    // The state is read before storeRow, which may post or cancel the row.
    const bool inserting = m_rows->state() == RowSet::State::Insert;
    if (!storeRow()) {
        // When the store is refused, the cursor goes back to the cell that was just left.
        moveTo(row, left);
        return;
    }
    // An edited existing row sends the cursor back to its date column; only a newly inserted row
    // leads to appending the next row.
    if (!inserting) {
        moveTo(m_rows->currentIndex(), columnOf(kDatec));
        return;
    }
    appendRow();
}

void CashListWindow::appendRow()
{
    if (!m_rows->append())
        return;
    // The new row starts at the person column, since the new-record hook has already filled the
    // date and account.
    moveTo(m_rows->currentIndex(), columnOf(kNoPerson));
}

bool CashListWindow::storeRow()
{
    // An editor that is still open holds the last keystrokes; committing it first makes them part
    // of the post.
    GridCellDelegate::commitOpenEditor(m_grid);
    if (!m_rows->isEditing())
        return true;
    // An empty row counts as stored once it is cancelled.
    if (CashListRules::isEmptyRow(*m_rows)) {
        m_rows->cancel();
        return true;
    }
    if (!m_rows->post())
        return false;
    if (BoothSettings::load().network)
        m_rows->requery(); // other desks' rows; the row set finds this row again by key
    return true;
}

void CashListWindow::done(int result)
{
    // A row without a person is dropped whatever the answer, so it is not asked about.
    GridCellDelegate::commitOpenEditor(m_grid);
    if (m_rows->isEditing() && CashListRules::isEmptyRow(*m_rows))
        m_rows->cancel();
    // settleRow deals with a row still being typed, using storeRow. When it returns false the
    // dialog stays open and the search box is left as it is.
    if (!LedgerGrid::settleRow(m_grid, *m_rows, *m_context.prompter, [this] { return storeRow(); }))
        return;
    m_search->close();
    QDialog::done(result);
}

void CashListWindow::actInsert()
{
    if (!storeRow())
        return;
    appendRow();
}

void CashListWindow::actEdit()
{
    if (cellLocked(m_rows->currentIndex(), currentField())) {
        m_context.prompter->warn(CashDeskText::RowLocked);
        return;
    }
    if (!beginEdit())
        return;
    m_grid->setFocus();
    m_grid->edit(m_grid->currentIndex());
}

void CashListWindow::actStore()
{
    m_grid->setFocus();
    storeRow();
}

void CashListWindow::actCancel()
{
    m_grid->setFocus();
    m_rows->cancel();
}

void CashListWindow::actRefresh()
{
    reread();
}

void CashListWindow::actDelete()
{
    // The column is taken first, so the cursor comes back to the same column on whichever row is
    // current after the delete.
    const int column = qMax(0, m_grid->currentIndex().column());
    GridCellDelegate::commitOpenEditor(m_grid);
    CashListDeletes::deleteCurrent(*m_rows, m_side, m_from, m_to, *m_context.prompter);
    refreshTotal();
    refreshPerson();
    moveTo(qMax(0, m_rows->currentIndex()), column);
}

void CashListWindow::actOtherRange()
{
    QString from, to;
    // A missing askRange or a refused dialog leaves the range unchanged.
    if (!askRange || !askRange(from, to))
        return;
    // An empty start date means all dates, so the range is widened to the all-from and all-to
    // bounds in Vocab.
    if (isEmptyDate(from)) {
        from = Vocab::Dates::AllFrom;
        to = Vocab::Dates::AllTo;
    }
    showRange(from, to);
}

void CashListWindow::actBalanceAmount()
{
    GridCellDelegate::commitOpenEditor(m_grid);
    if (!m_rows->isEditing())
        return;
    // Copies the balance line's amount into the amount field and moves one column right. moveTo
    // clamps this at the last column, and nothing happens unless a row is being edited.
    m_rows->setValue(m_cells->amountField(), m_balance->amount().toVariant());
    const QModelIndex at = m_grid->currentIndex();
    moveTo(at.row(), at.column() + 1);
}

void CashListWindow::actShowBalance()
{
    // This needs both the callback and a current row; the person is passed by trimmed name, not by
    // code.
    if (m_context.showBalance && m_rows->currentIndex() >= 0)
        m_context.showBalance(m_rows->text(kNamePerson).trimmed());
}

void CashListWindow::actSearch()
{
    // The search starts in the current column, or in column 0 when there is no current cell.
    m_search->open(qMax(0, m_grid->currentIndex().column()));
}

void CashListWindow::actCalculator()
{
    if (m_context.openCalculator)
        m_context.openCalculator();
}

void CashListWindow::actToggleHistory()
{
    m_historyBox->toggle();
}
