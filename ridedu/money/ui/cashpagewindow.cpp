/*
 * Dialog for typing one receipt or payment page: a header with the person code, date and page
 * number, a grid over a CashPageRows model, and below it the person's history and sums. Leaving
 * the date box recomputes the free page number. Leaving the person box loads the person, or opens
 * the person picker when the box is empty. In the grid, Enter, Tab, arrow keys and clicks all end
 * in navigate. For the row being typed (m_editRow), navigate runs leaveCell and then completeRow
 * when the cursor leaves that row, and it appends a new row past the end. Closing goes through
 * done, which offers to store through storePage and LedgerPage::store. m_inRule is set whenever
 * code moves the cursor, so those moves do not feed back into navigate.
 */
#include "cashpagewindow.h"

#include "boothdata.h"
#include "cashdesktext.h"
#include "cashpagetext.h"
#include "columnfit.h"
#include "dateedit.h"
#include "enternavigation.h"
#include "gridcelldelegate.h"
#include "gridlayoutstore.h"
#include "leavewatcher.h"
#include "ledgerpage.h"
#include "paths.h"
#include "personbalance.h"
#include "personhistory.h"
#include "personhistorymodel.h"
#include "prompter.h"
#include "rowset.h"
#include "sqlexec.h"
#include "vocabulary.h"
#include "windowkeys.h"
#include "workingdates.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

namespace
{
// Field names of the page rows. They serve both as keys in the row maps and for looking up
// columns.
const QString kComment = QStringLiteral("Comment");
const QString kTypePar = QStringLiteral("TypePar");
const QString kDateCheck = QStringLiteral("DateCheck");
const QString kCheckNo = QStringLiteral("CheckNo");
const QString kTypeBank = QStringLiteral("TypeBank");
const QString kNameBank = QStringLiteral("NameBank");
const QString kHesabNo = QStringLiteral("HesabNo");
const QString kDateT = QStringLiteral("DateT");
// The person's name is cut to this length before it is shown and stored in rows.
const int kNameLength = 50;   // ParDar.NamePerson
const int kBranchLength = 15; // ParDar.NameBank

// Treats both blank text and text that isEmptyDate accepts as "no date".
bool isNoDate(const QString &text)
{
    return text.trimmed().isEmpty() || isEmptyDate(text);
}
} // namespace

CashPageWindow::CashPageWindow(const WindowContext &context, Setup setup, QWidget *parent)
    : QDialog(parent), m_context(context), m_setup(std::move(setup))
{
    setWindowTitle(m_setup.title);
    setLayoutDirection(Qt::RightToLeft);
    setSizeGripEnabled(true);
    resize(1100, 650);
    // Assigned to a member, so the picker functions can be swapped after construction.
    pickers = CashPagePickers::windows(context, this);
    auto *layout = new QVBoxLayout(this);
    buildHeader(layout);
    buildGrid();
    layout->addWidget(m_grid, 2);
    buildBelow(layout);
    // The tab order runs date → person → grid. The name and page boxes take no focus.
    setTabOrder(m_dateBox, m_personBox);
    setTabOrder(m_personBox, m_grid);
    EnterNavigation::install(this);
    addKey("ActStore", QKeySequence(Qt::Key_F2), [this] { ActStore(); });
    addKey("ActBalance", QKeySequence(Qt::Key_F8), [this] { ActBalance(); });
    addKey("ActCalculator", QKeySequence(Qt::Key_F7), [this] { ActCalculator(); });
    addKey("ActRemoveRow", QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] { ActRemoveRow(); });
}

// Every window key first commits the cell still being typed. For example, after typing an amount
// and pressing F2 without leaving the cell, the amount is in the model when storing starts.
void CashPageWindow::addKey(const char *name, const QKeySequence &key, std::function<void()> run)
{
    addWindowKey(this, name, key, [this, run = std::move(run)] {
        GridCellDelegate::commitOpenEditor(m_grid);
        run();
    });
}

void CashPageWindow::buildHeader(QVBoxLayout *layout)
{
    auto *header = new QHBoxLayout;
    auto box = [this, header](const QString &label, QLineEdit *edit, const char *name) {
        edit->setObjectName(QString::fromLatin1(name));
        header->addWidget(new QLabel(label, this));
        header->addWidget(edit);
    };
    m_personBox = new QLineEdit(this);
    m_personBox->setMaximumWidth(90);
    box(CashPageText::CodeLabel, m_personBox, "personBox");
    m_nameBox = new QLineEdit(this);
    m_nameBox->setReadOnly(true);
    m_nameBox->setFocusPolicy(Qt::NoFocus);
    box(CashPageText::NameLabel, m_nameBox, "nameBox");
    m_dateBox = new DateEdit(this);
    box(CashPageText::DateLabel, m_dateBox, "dateBox");
    m_pageBox = new QLineEdit(this);
    m_pageBox->setReadOnly(true);
    m_pageBox->setFocusPolicy(Qt::NoFocus);
    m_pageBox->setMaximumWidth(90);
    box(CashPageText::PageLabel, m_pageBox, "pageBox");
    header->addStretch();
    // The header layout is kept so the buttons' row can be reached later.
    m_buttonRow = header;
    m_storeButton = new QPushButton(CashPageText::StoreButton, this);
    m_cancelButton = new QPushButton(CashPageText::CancelButton, this);
    for (QPushButton *b : {m_storeButton, m_cancelButton}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus); // the keys do the same; the boxes keep the focus
        header->addWidget(b);
    }
    connect(m_storeButton, &QPushButton::clicked, this, &CashPageWindow::ActStore);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    layout->addLayout(header);
    connect(m_dateBox, &DateEdit::dateLeft, this, &CashPageWindow::dateLeft);
    LeaveWatcher::watch(m_personBox, [this] { personLeft(); });
}

void CashPageWindow::buildGrid()
{
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("grid"));
    // Tells the shared Enter handling to leave Enter in the grid to this window.
    m_grid->setProperty("ownEnter", true);
    // Esc in a cell being typed keeps what was typed: it is part of the page the close asks about.
    m_grid->setProperty("escapeKeepsCell", true);
    m_rows = new CashPageRows(m_setup.columns, this);
    m_grid->setModel(m_rows);
    ColumnFit::install(m_grid);
    m_delegate = new GridCellDelegate(m_grid);
    // The kind and bank cells offer lists built from the setup's grid.
    m_delegate->setChoices(kTypePar, CashEntryCells::kindList(m_setup.grid));
    m_delegate->setChoices(kTypeBank, CashEntryCells::bankList(m_setup.grid));
    // The widths of the table's columns.
    const QList<QPair<QString, int>> lengths = {
        {kComment, 50}, {kCheckNo, 20}, {kTypePar, 25}, {kTypeBank, 25}, {kNameBank, kBranchLength}};
    for (const auto &[field, length] : lengths)
        m_delegate->setMaxLength(field, length);
    m_delegate->setDateField(kDateCheck);
    m_delegate->setDateField(kDateT);
    m_delegate->setNumeric(kHesabNo);
    m_delegate->setNumeric(m_setup.amountField);
    m_delegate->setPrompter(m_context.prompter);
    m_grid->setItemDelegate(m_delegate);
    connect(m_delegate, &GridCellDelegate::enterPressed, this, &CashPageWindow::gridEnter);
    m_grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    // The filter sends Enter, Tab, Backtab and Down to the window's own movement rules before the
    // view sees them.
    m_grid->installEventFilter(this);
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &CashPageWindow::currentCellChanged);
    // Only typing marks a row as the row being edited, so rules run only for rows the user
    // touched.
    connect(m_rows, &CashPageRows::edited, this, [this](int row) { m_editRow = row; });
    const QString layoutFile = m_setup.layoutFile;
    // The saved column layout is loaded first and then registered.
    GridLayoutStore::load(m_grid, Paths::dbgFolder(), layoutFile);
    GridLayoutStore::registerGrid(m_grid, layoutFile);
}

void CashPageWindow::buildBelow(QVBoxLayout *layout)
{
    m_history = new PersonHistoryModel(PersonHistoryModel::Layout::Page, this);
    m_historyGrid = new QTableView(this);
    m_historyGrid->setObjectName(QStringLiteral("historyGrid"));
    m_historyGrid->setModel(m_history);
    ColumnFit::install(m_historyGrid);
    m_historyGrid->setFocusPolicy(Qt::NoFocus);
    m_historyGrid->verticalHeader()->hide();
    layout->addWidget(m_historyGrid, 1);
    auto *sums = new QHBoxLayout;
    auto sum = [this, sums](const QString &title, QLabel *&label, const char *name) {
        sums->addWidget(new QLabel(title, this));
        label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(name));
        sums->addWidget(label);
    };
    sum(CashPageText::DebitTotal, m_debitLabel, "debitLabel");
    sum(CashPageText::CreditTotal, m_creditLabel, "creditLabel");
    sum(CashPageText::Balance, m_balanceLabel, "balanceLabel");
    sums->addStretch();
    layout->addLayout(sums);
    m_statusBar = new QStatusBar(this);
    // Each status text gets its own label, in the order the setup lists them.
    for (const QString &text : m_setup.status)
        m_statusBar->addWidget(new QLabel(text, m_statusBar));
    layout->addWidget(m_statusBar);
}

QString CashPageWindow::dateText() const
{
    return m_dateBox->dateText();
}

int CashPageWindow::columnOf(const QString &field) const
{
    return m_rows->columnOf(field);
}

int CashPageWindow::commentColumn() const
{
    return columnOf(kComment);
}

void CashPageWindow::moveTo(int row, int column)
{
    m_grid->setCurrentIndex(m_rows->index(row, column));
}

bool CashPageWindow::isCurrentRowOfKind(const QString &kind) const
{
    const int row = m_grid->currentIndex().row();
    // Returns false when there is no current cell.
    return row >= 0 && m_rows->text(row, kTypePar) == kind;
}

void CashPageWindow::startPage()
{
    // Keeps the clearing and cursor moves below from running any cell rules.
    QScopedValueRollback guard(m_inRule, true);
    discardPage();
    // The date is set before the page number is asked for, because the free number depends on the
    // date.
    m_dateBox->setDateText(m_context.workingDateText());
    m_pageNumber = LedgerPage::freeNumber(m_context.booth->db(), dateText());
    m_pageBox->setText(QString::number(m_pageNumber));
    clearPerson();
    appendNewRow();
    // The cursor waits on the first row's comment cell, but the focus starts on the date box.
    moveTo(0, commentColumn());
    m_dateBox->setFocus();
}

void CashPageWindow::discardPage()
{
    QScopedValueRollback guard(m_inRule, true);
    m_rows->clear();
    m_editRow = -1;
}

int CashPageWindow::appendNewRow()
{
    // A new row gets the header date in DateT at the time it is appended. Rows already made keep
    // their own DateT when the date changes later.
    m_editRow = m_rows->appendRow({{kDateT, dateText()}});
    return m_editRow;
}

void CashPageWindow::focusGrid(int column)
{
    QScopedValueRollback guard(m_inRule, true);
    if (m_rows->rowCount() == 0)
        appendNewRow();
    // Keeps the current row. With no current cell it uses the last row.
    const int row = m_grid->currentIndex().isValid() ? m_grid->currentIndex().row()
                                                     : m_rows->rowCount() - 1;
    m_grid->setFocus();
    moveTo(row, column);
}

// ---- header boxes ----

void CashPageWindow::dateLeft()
{
    // Ignored while the window is hidden, so closing it runs no checks.
    if (!isVisible())
        return;
    // An empty date falls back to the working date before it is checked.
    if (isNoDate(dateText()))
        m_dateBox->setDateText(m_context.workingDateText());
    // Any result from CheckDate other than 4 keeps the user in the date box.
    if (CheckDate(dateText(), *m_context.prompter) != 4) {
        m_dateBox->setFocus();
        return;
    }
    // The number shown follows the date; the number stored is taken again when storing.
    m_pageNumber = LedgerPage::freeNumber(m_context.booth->db(), dateText());
    m_pageBox->setText(QString::number(m_pageNumber));
}

void CashPageWindow::personLeft()
{
    if (!isVisible())
        return;
    const QString typed = normalizeDigits(m_personBox->text().trimmed());
    // An empty box opens the person picker. The picked code must still be found by takePerson, and
    // otherwise the focus stays in the box.
    if (typed.isEmpty()) {
        const std::optional<int> code = pickers.person ? pickers.person() : std::nullopt;
        if (!code || !takePerson(*code)) {
            m_personBox->setFocus();
            return;
        }
        m_personBox->setText(QString::number(*code));
        focusGrid(commentColumn());
        return;
    }
    bool ok = false;
    const int code = typed.toInt(&ok);
    // The refusal check runs only for numeric codes. A refused person clears the header entirely.
    const QString refusal = ok ? refusedPerson(code) : QString();
    if (!refusal.isEmpty()) {
        clearPerson();
        m_context.prompter->warn(refusal);
        m_personBox->setFocus();
        return;
    }
    // A non-numeric or unknown code clears the person but puts the typed text back, so it can be
    // corrected.
    if (!ok || !takePerson(code)) {
        clearPerson();
        m_personBox->setText(typed);
        m_context.prompter->warn(CashDeskText::InvalidCode);
        m_personBox->setFocus();
        return;
    }
    focusGrid(commentColumn());
}

bool CashPageWindow::takePerson(int code)
{
    QSqlQuery q = SqlExec(m_context.booth->db())
                      .select(QStringLiteral("Select NameFamily, MoFo From Person Where NoPerson = ?"),
                              {code});
    // An unknown code returns false and leaves the current person as it was.
    if (!q.next())
        return false;
    m_person = code;
    m_personName = q.value(0).toString().trimmed().left(kNameLength);
    // The name box shows the name followed by MoFo in parentheses.
    m_nameBox->setText(m_personName + QStringLiteral("  ( ") + q.value(1).toString().trimmed() +
                       QStringLiteral(" )"));
    refreshPerson();
    return true;
}

// The same outcome as picking a person, but for callers that already have the code.
bool CashPageWindow::choosePerson(int code)
{
    if (!takePerson(code))
        return false;
    m_personBox->setText(QString::number(code));
    focusGrid(commentColumn());
    return true;
}

void CashPageWindow::clearPerson()
{
    m_person.reset();
    m_personName.clear();
    m_personBox->clear();
    m_nameBox->clear();
    refreshPerson();
}

void CashPageWindow::refreshPerson()
{
    // With no person, the history and labels are emptied and the balance is zero, so F8 then fills
    // in a zero amount.
    if (!m_person) {
        m_history->clear();
        m_balance = Money();
        for (QLabel *l : {m_debitLabel, m_creditLabel, m_balanceLabel})
            l->clear();
        return;
    }
    const QSqlDatabase db = m_context.booth->db();
    m_history->setEntries(PersonHistory::ofPage(db, *m_person));
    const PersonBalance::Sums sums = PersonBalance::of(db, *m_person);
    // Kept so that F8 can fill a row's amount with it.
    m_balance = sums.balance();
    m_debitLabel->setText(sums.bed.format());
    m_creditLabel->setText(sums.bes.format());
    m_balanceLabel->setText(m_balance.format());
}

// ---- moving in the grid ----

bool CashPageWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const int k = key->key();
        // Tab always moves forward, because its modifiers are dropped. Backtab moves one column
        // back, like Ctrl+Enter.
        if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Tab) {
            gridEnter(k == Qt::Key_Tab ? Qt::NoModifier : key->modifiers());
            return true;
        }
        if (k == Qt::Key_Backtab) {
            gridEnter(Qt::ControlModifier);
            return true;
        }
        const QModelIndex at = m_grid->currentIndex();
        // Down on the last row begins a new row once this one holds an amount.
        if (k == Qt::Key_Down && at.isValid() && at.row() == m_rows->rowCount() - 1) {
            if (!m_rows->isBlank(at.row(), m_setup.amountField))
                navigate(at, at.row() + 1, commentColumn());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CashPageWindow::gridEnter(Qt::KeyboardModifiers modifiers)
{
    const QModelIndex at = m_grid->currentIndex();
    // With no current cell, Enter just brings the focus into the grid.
    if (!at.isValid()) {
        focusGrid(commentColumn());
        return;
    }
    const int last = m_rows->columnCount() - 1;
    // Alt jumps to the last column. Shift jumps back to the comment cell and Ctrl moves one column
    // back, both without running the rules of the cell left. Ctrl at or before the comment cell
    // goes up to the person box. Example: with 6 columns, Enter in column 5 goes to the next row's
    // comment cell.
    if (modifiers & Qt::AltModifier) {
        navigate(at, at.row(), last);
    } else if (modifiers & Qt::ShiftModifier) {
        m_skipRulesOnce = true;
        navigate(at, at.row(), commentColumn());
    } else if (modifiers & Qt::ControlModifier) {
        if (at.column() <= commentColumn()) {
            m_personBox->setFocus();
            return;
        }
        m_skipRulesOnce = true;
        navigate(at, at.row(), at.column() - 1);
    } else if (at.column() >= last) {
        navigate(at, at.row() + 1, commentColumn());
    } else {
        navigate(at, at.row(), at.column() + 1);
    }
}

void CashPageWindow::currentCellChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // Reacts only to moves made by the user, such as clicks and the view's own keys. Moves made by
    // code happen with m_inRule set and are ignored here.
    if (m_inRule || !previous.isValid() || !current.isValid())
        return;
    navigate(previous, current.row(), current.column());
}

// Runs the rule of the cell left, completes the row when the move leaves it, and moves.
void CashPageWindow::navigate(const QModelIndex &from, int row, int column)
{
    QScopedValueRollback guard(m_inRule, true);
    // The skip flag is read and cleared, so it covers exactly one move.
    const bool skip = std::exchange(m_skipRulesOnce, false);
    const int fromRow = from.row();
    // Cell rules run only for the row being edited. The returned Move can keep the cursor in
    // place, send it to another column, or turn the move into a jump to the next row.
    if (!skip && fromRow == m_editRow) {
        const Move move = leaveCell(fromRow, m_rows->fieldAt(from.column()));
        switch (move.kind) {
        case Move::Stay:
            moveTo(fromRow, from.column());
            return;
        case Move::Column:
            moveTo(fromRow, move.column);
            return;
        case Move::NextRow:
            row = fromRow + 1;
            column = move.column;
            break;
        case Move::Keep:
            break;
        }
    }
    if (row != fromRow) {
        if (fromRow == m_editRow) {
            bool dropped = false;
            // A row that fails completion stops the move. completeRow has already put the cursor
            // on the cell at fault.
            if (!completeRow(fromRow, &dropped))
                return;
            // A dropped row moves the rows below it up by one. Example: leaving a blank row 2 for
            // row 3 lands on what is now row 2.
            if (dropped && row > fromRow)
                --row;
        }
        // Moving past the end appends a new row and goes there.
        if (row >= m_rows->rowCount())
            row = appendNewRow();
    }
    // Keeps the target row at 0 or above.
    moveTo(qMax(0, row), column);
}

// ---- completing a row and storing the page ----

bool CashPageWindow::completeRow(int row, bool *dropped)
{
    *dropped = false;
    // A row with no amount is not an error. It is removed, and the row being edited is cleared.
    if (m_rows->isBlank(row, m_setup.amountField)) {
        m_rows->removeAt(row);
        m_editRow = -1;
        *dropped = true;
        return true;
    }
    // A typed 0 is no amount, as in the lists and the transfers.
    if (Money::fromVariant(m_rows->value(row, m_setup.amountField)).isZero()) {
        m_context.prompter->warn(CashDeskText::EnterAmount);
        moveTo(row, columnOf(m_setup.amountField));
        return false;
    }
    // A row whose kind is not one of the storable kinds is turned down with the setup's own
    // message. The setup decides whether the kind cell is cleared as well.
    if (!CashEntryCells::storableKinds(m_setup.grid).contains(m_rows->text(row, kTypePar))) {
        const QString title = m_setup.kindRefusedTitle.isEmpty() ? Prompter::defaultTitle()
                                                                 : m_setup.kindRefusedTitle;
        m_context.prompter->show(
            {Prompter::Icon::Critical, title, m_setup.kindRefused, Prompter::Ok, Prompter::Ok});
        if (m_setup.clearKindOnRefusal)
            m_rows->setValue(row, kTypePar, QVariant());
        moveTo(row, commentColumn());
        return false;
    }
    // A missing account gets the cash box account code.
    if (m_rows->isBlank(row, kHesabNo))
        m_rows->setValue(row, kHesabNo, Vocab::Code::CashBoxAccount);
    if (!m_person) {
        m_context.prompter->warn(CashDeskText::ChoosePerson);
        moveTo(row, commentColumn());
        m_personBox->setFocus();
        return false;
    }
    // From here on the row is stamped with the header's person, page number and date.
    m_rows->setValue(row, QStringLiteral("NoPerson"), *m_person);
    m_rows->setValue(row, QStringLiteral("NamePerson"), m_personName);
    m_rows->setValue(row, QStringLiteral("IdPage"), m_pageNumber);
    m_rows->setValue(row, QStringLiteral("Datec"), dateText());
    if (isNoDate(m_rows->text(row, kDateT)))
        m_rows->setValue(row, kDateT, dateText());
    // An empty-looking cheque date is stored as null, so it is not checked below.
    if (isNoDate(m_rows->text(row, kDateCheck)))
        m_rows->setValue(row, kDateCheck, QVariant());
    Prompter &p = *m_context.prompter;
    // The header date is checked again here, because it may have been changed after it was left.
    if (CheckDate(dateText(), p) != 4) {
        p.error(CashDeskText::BadDate);
        m_dateBox->setFocus();
        return false;
    }
    const QString chequeDate = m_rows->text(row, kDateCheck);
    if (!chequeDate.isEmpty() && CheckDate(chequeDate, p) != 4) {
        p.error(CashDeskText::BadChequeDate);
        moveTo(row, columnOf(kDateCheck));
        return false;
    }
    if (CheckDate(m_rows->text(row, kDateT), p) != 4) {
        p.error(CashDeskText::BadSettlementDate);
        moveTo(row, columnOf(kDateT));
        return false;
    }
    // m_setup.otherField is set to 0, and the row stops being the edited row.
    m_rows->setValue(row, m_setup.otherField, 0);
    m_editRow = -1;
    return true;
}

bool CashPageWindow::storePage()
{
    QScopedValueRollback guard(m_inRule, true);
    // A page with no date is never stored.
    if (isEmptyDate(dateText())) {
        m_context.prompter->error(CashDeskText::EnterDate);
        m_dateBox->setFocus();
        return false;
    }
    bool dropped = false;
    if (m_editRow >= 0 && !completeRow(m_editRow, &dropped))
        return false;
    // Rows are removed from the end backwards, so each removal leaves the rows still to be checked
    // where they were.
    for (int row = m_rows->rowCount() - 1; row >= 0; --row)
        if (m_rows->isBlank(row, m_setup.amountField))
            m_rows->removeAt(row);
    // A page with no rows left counts as done. Nothing is written, and done tells this case apart
    // by the row count.
    if (m_rows->rowCount() == 0)
        return true;
    if (!m_person) {
        m_context.prompter->warn(CashDeskText::ChoosePerson);
        m_personBox->setFocus();
        return false;
    }
    // The page belongs to the person in the header, whenever its rows were typed.
    QList<LedgerPage::Row> rows = m_rows->rows();
    // The rows are stamped on a copy, so rows typed before the person changed still go to the
    // current person.
    for (LedgerPage::Row &r : rows) {
        r.fields.insert(QStringLiteral("NoPerson"), *m_person);
        r.fields.insert(QStringLiteral("NamePerson"), m_personName);
    }
    QString failure;
    const std::optional<int> stored =
        LedgerPage::store(m_context.booth->db(), dateText(), m_pageNumber, rows, &failure);
    if (!stored) {
        m_context.prompter->error(failure.isEmpty() ? CashDeskText::PageStoreFailed : failure);
        focusGrid(commentColumn());
        return false;
    }
    // The store can use a different number than the one shown. When it does, done reports the
    // number the page was stored under.
    m_renumbered = m_pageNumber != *stored;
    m_pageNumber = *stored;
    m_pageBox->setText(QString::number(m_pageNumber));
    // Requeried so the shared ledger row set shows the new rows, and the person's sums are
    // refreshed.
    m_context.booth->ledger->requery();
    refreshPerson();
    return true;
}

void CashPageWindow::done(int result)
{
    // Every close passes through here, including Esc, the cancel button and F2. The open cell is
    // committed first so its text counts.
    GridCellDelegate::commitOpenEditor(m_grid);
    bool pending = false;
    for (int row = 0; row < m_rows->rowCount() && !pending; ++row)
        for (const QString &field : {m_setup.amountField, kComment, kTypePar, kCheckNo})
            pending = pending || !m_rows->isBlank(row, field);
    if (pending) {
        const Prompter::Button answer = m_context.prompter->show(
            {Prompter::Icon::Information, Prompter::defaultTitle(), CashDeskText::StorePageQuestion,
             Prompter::Yes | Prompter::No | Prompter::Cancel, Prompter::Yes});
        // Cancel keeps the window open and the page as it is.
        if (answer == Prompter::Cancel)
            return;
        if (answer == Prompter::Yes) {
            // A failed store keeps the window open, and the error has already been shown.
            if (!storePage())
                return;
            const bool stored = m_rows->rowCount() > 0;
            const QString question =
                (m_renumbered ? CashDeskText::PageStoredUnder.arg(m_pageNumber) : QString()) +
                m_setup.continueText;
            // After a successful store, Ok starts a fresh page and keeps the window open.
            // Otherwise the window closes.
            if (stored && m_context.prompter->show({Prompter::Icon::Question,
                                                    m_setup.continueTitle, question,
                                                    Prompter::Ok | Prompter::Cancel,
                                                    Prompter::Ok}) == Prompter::Ok) {
                startPage();
                m_personBox->setFocus();
                return;
            }
        }
    }
    // Choosing No, or declining to continue, throws the rows away and closes.
    discardPage();
    QDialog::done(result);
}

// ---- keys ----

void CashPageWindow::ActStore()
{
    // F2 and the store button both store by closing, so the same question and continue flow
    // applies.
    done(QDialog::Accepted);
}

void CashPageWindow::ActBalance()
{
    const QModelIndex at = m_grid->currentIndex();
    if (!at.isValid())
        return;
    // The amount becomes the absolute value of the person's balance. Because setValue does not
    // emit edited, the row is marked as edited by hand here.
    m_rows->setValue(at.row(), m_setup.amountField, m_balance.abs().toVariant());
    m_editRow = at.row();
    // Moves one column right, which runs the current cell's rules. On the last column the cursor
    // stays where it is.
    if (at.column() + 1 < m_rows->columnCount())
        navigate(at, at.row(), at.column() + 1);
}

void CashPageWindow::ActCalculator()
{
    // Does nothing when the context gives no calculator.
    if (m_context.openCalculator)
        m_context.openCalculator();
}

void CashPageWindow::ActRemoveRow()
{
    const QModelIndex at = m_grid->currentIndex();
    if (!at.isValid())
        return;
    QScopedValueRollback guard(m_inRule, true);
    m_rows->removeAt(at.row());
    // Keeps m_editRow on the same row after removal. Example: with row 3 being edited, removing
    // row 1 makes it row 2.
    if (m_editRow == at.row())
        m_editRow = -1;
    else if (m_editRow > at.row())
        --m_editRow;
    // The grid is never left empty.
    if (m_rows->rowCount() == 0)
        appendNewRow();
    // The cursor stays at the same row index, clamped to the new last row.
    moveTo(qMin(at.row(), m_rows->rowCount() - 1), at.column());
}
