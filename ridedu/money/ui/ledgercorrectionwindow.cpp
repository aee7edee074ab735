/*
 * Edits the booth's shared ledger row set in a grid: a RowSetModel shows it in a QTableView whose
 * delegate, row sync, column search and filter row are wired in buildGrid, with the Act slots
 * bound to keys in buildActions. openFromMenu asks a date range, applyRange turns it into a base
 * filter and requeries, and after the modal run the ledger's earlier filter is put back. Whenever
 * the current cell changes during an edit, cellLeft runs a rule for the cell just left, checking
 * the kind, person or account against the database or choosing it in a picker. done settles an
 * open row before the window may close.
 */
#include "ledgercorrectionwindow.h"

#include "accountswindow.h"
#include "chequepicker.h"
#include "chequespending.h"
#include "boothdata.h"
#include "columnfilterrow.h"
#include "columnfit.h"
#include "columnsearch.h"
#include "daterangedialog.h"
#include "enternavigation.h"
#include "gridcelldelegate.h"
#include "gridlayoutstore.h"
#include "gridrowsync.h"
#include "ledgergrid.h"
#include "ledgerkindpicker.h"
#include "ledgerqueries.h"
#include "ledgerrules.h"
#include "ledgertext.h"
#include "paths.h"
#include "personswindow.h"
#include "prompter.h"
#include "rowset.h"
#include "rowsetmodel.h"
#include "sqlexec.h"
#include "vocabulary.h"
#include "windowkeys.h"
#include "workingdates.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace
{
const QString kTypePar = QStringLiteral("TypePar");
const QString kNoPerson = QStringLiteral("NoPerson");
const QString kNamePerson = QStringLiteral("NamePerson");
const QString kHesabNo = QStringLiteral("HesabNo");
const QString kFilterCaption = QStringLiteral("فيلتر");
const QString kUnfilterCaption = QStringLiteral("حذف كليد");
// The filter row offers the first eleven model columns, Auto through HesabNo; DateCheck, Pass,
// DateVosol, Comment and DateT are not offered.
const int kFilterColumns = 11;

QString invalidCodeMessage()
{
    return QStringLiteral("!كد نامعتبر است");
}
QString invalidValueMessage()
{
    return QStringLiteral("!مقدار نامعتبر وارد كرده ايد");
}

// Empty text is not digits, so an empty kind never reaches the digit lookup.
bool isDigits(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (!c.isDigit())
            return false;
    return true;
}
} // namespace

LedgerCorrectionWindow::LedgerCorrectionWindow(const WindowContext &context, QWidget *parent)
    : QDialog(parent), m_context(context), m_rows(context.booth->ledger),
      m_rules(LedgerRules::install(context.booth->ledger, *context.prompter))
{
    setObjectName(QStringLiteral("LedgerCorrectionWindow"));
    setWindowTitle(QStringLiteral("ويرايش پرداخت و دريافت"));
    setLayoutDirection(Qt::RightToLeft);
    setSizeGripEnabled(true);
    resize(1100, 600);
    auto *layout = new QVBoxLayout(this);
    // Buttons must exist before the loop below lays them out, and the grid with its filter row
    // must exist before any range is applied.
    buildButtons();
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b :
         {m_filterButton, m_deleteButton, m_allButton, m_searchButton, m_closeButton})
        buttons->addWidget(b);
    buttons->addStretch();
    layout->addLayout(buttons);
    buildGrid();
    layout->addWidget(m_grid);
    buildActions();
    EnterNavigation::install(this);
    // Default asker for Ctrl+A: m_range is a QPointer, so when the menu's dialog was never given
    // or is gone, a dialog made for this call is used instead.
    askRange = [this](QString &from, QString &to) {
        // The main window's range dialog when the window was opened through it.
        DateRangeDialog own([this] { return m_context.workingDateText(); }, this);
        DateRangeDialog &range = m_range ? *m_range : own;
        return range.askFromDay(m_context.workingDateText(), from, to);
    };
}

void LedgerCorrectionWindow::buildButtons()
{
    // Every button is non-default, so Enter in the grid or a filter box never clicks one.
    auto make = [this](const char *name, const QString &text,
                       void (LedgerCorrectionWindow::*run)()) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, run);
        return b;
    };
    m_filterButton = make("filterButton", kFilterCaption + QStringLiteral(" (F4)"),
                          &LedgerCorrectionWindow::ActFilter);
    m_deleteButton =
        make("deleteButton", QStringLiteral("حذف (Ctrl+Del)"), &LedgerCorrectionWindow::ActDelete);
    m_allButton =
        make("allButton", QStringLiteral("همه (Ctrl+A)"), &LedgerCorrectionWindow::ActAll);
    m_searchButton =
        make("searchButton", QStringLiteral("جستجو (F3)"), &LedgerCorrectionWindow::ActSearch);
    // Closing goes through reject and so through done, where an open row is settled.
    m_closeButton =
        make("closeButton", QStringLiteral("خروج (Esc)"), &LedgerCorrectionWindow::reject);
}

void LedgerCorrectionWindow::buildGrid()
{
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setProperty("ownEnter", true);
    m_model = new RowSetModel(m_rows, this);
    using K = RowSetModel::Kind;
    // Column order is relied on elsewhere: applyRange puts the cursor in column 1 (Datec),
    // moveColumn wraps after the sixteenth, and the filter row takes the first eleven. The last
    // flag marks a column editable; only Auto is not.
    m_model->setColumns({{QStringLiteral("Auto"), QStringLiteral("ش سند"), K::Number, false},
                         {QStringLiteral("Datec"), QStringLiteral("تاريخ"), K::Date, true},
                         {kTypePar, QStringLiteral("نوع عمل"), K::Text, true},
                         {kNoPerson, QStringLiteral("كد"), K::Number, true},
                         {kNamePerson, QStringLiteral("نام شخص"), K::Text, true},
                         {QStringLiteral("Bed"), QStringLiteral("بدهكار"), K::Money, true},
                         {QStringLiteral("Bes"), QStringLiteral("بستانكاري"), K::Money, true},
                         {QStringLiteral("CheckNo"), QStringLiteral("شماره چك"), K::Text, true},
                         {QStringLiteral("TypeBank"), QStringLiteral("نام بانك"), K::Text, true},
                         {QStringLiteral("NameBank"), QStringLiteral("نام شعبه"), K::Text, true},
                         {kHesabNo, QStringLiteral("كد حساب"), K::Number, true},
                         {QStringLiteral("DateCheck"), QStringLiteral("تاريخ چك"), K::Date, true},
                         {QStringLiteral("Pass"), QStringLiteral("پاس"), K::Text, true},
                         {QStringLiteral("DateVosol"), QStringLiteral("تاريخ وصول"), K::Date, true},
                         {QStringLiteral("Comment"), QStringLiteral("توضيحات"), K::Text, true},
                         {QStringLiteral("DateT"), QStringLiteral("تاريخ تسويه"), K::Date, true}});
    m_grid->setModel(m_model);
    m_delegate = new GridCellDelegate(m_grid);
    m_delegate->setChoices(kTypePar, LedgerQueries::kindList());
    m_delegate->setChoices(QStringLiteral("Pass"), {Vocab::Pass::NotCleared, Vocab::Pass::Cleared});
    for (const RowSetModel::Column &c : m_model->columns()) {
        // Reserved pages and the load freight persons are negative codes.
        NumberValidator::Rule rule;
        rule.negative = c.field == kNoPerson || c.field == QLatin1String("IdPage");
        // Five columns get a numeric validator, Auto, NoPerson, Bed, Bes and HesabNo, and of them
        // only NoPerson accepts a minus sign.
        if (c.kind == K::Number || c.kind == K::Money)
            m_delegate->setNumeric(c.field, rule);
    }
    LedgerGrid::prepare(m_grid, m_delegate, m_context.prompter);
    connect(m_delegate, &GridCellDelegate::enterPressed, this, &LedgerCorrectionWindow::moveColumn);
    // Lets eventFilter take Enter, Tab and Backtab on the grid before the view uses them.
    m_grid->installEventFilter(this);
    // The cell rules must run before the row sync posts a row that is being left.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &, const QModelIndex &previous) { cellLeft(previous); });
    new GridRowSync(m_grid, m_rows);
    LedgerGrid::loadLayout(m_grid, QString::fromLatin1(kLayoutFile));

    m_search = LedgerGrid::installSearch(m_grid, m_model, m_rows);

    QList<ColumnFilter::Column> columns;
    for (int c = 0; c < kFilterColumns; ++c) {
        const RowSetModel::Column &col = m_model->columns().at(c);
        // Text and date columns are marked textual and number and money columns are not; Datec,
        // for one, is textual and Bed is not.
        const bool text = col.kind == K::Text || col.kind == K::Date;
        columns.append({col.field, col.title, text});
    }
    m_filterRow = new ColumnFilterRow(
        m_grid, ColumnFilter(m_rows->database(), QStringLiteral("Pardar"), columns));
    // The emitted text replaces the ledger's whole filter; the base filter reaches the filter row
    // through applyRange and ActFilter.
    connect(m_filterRow, &ColumnFilterRow::changed, this, [this](const QString &filter) {
        m_rows->setFilter(filter);
        m_rows->requery();
    });
}

void LedgerCorrectionWindow::buildActions()
{
    // Each entry binds an action name and key to a slot; Esc needs none, since QDialog rejects on
    // Escape and that ends in done.
    addWindowKeys<LedgerCorrectionWindow>(
        this,
        {
            {"ActFilter", QKeySequence(Qt::Key_F4), &LedgerCorrectionWindow::ActFilter},
            {"ActDelete", QKeySequence(Qt::CTRL | Qt::Key_Delete),
             &LedgerCorrectionWindow::ActDelete},
            {"ActAll", QKeySequence(Qt::CTRL | Qt::Key_A), &LedgerCorrectionWindow::ActAll},
            {"ActSearch", QKeySequence(Qt::Key_F3), &LedgerCorrectionWindow::ActSearch},
            {"ActEdit", QKeySequence(Qt::CTRL | Qt::Key_E), &LedgerCorrectionWindow::ActEdit},
            {"ActSave", QKeySequence(Qt::Key_F2), &LedgerCorrectionWindow::ActSave},
            {"ActCancel", QKeySequence(Qt::CTRL | Qt::Key_K), &LedgerCorrectionWindow::ActCancel},
            {"ActRefresh", QKeySequence(Qt::CTRL | Qt::Key_R), &LedgerCorrectionWindow::ActRefresh},
            {"ActFirst", QKeySequence(Qt::CTRL | Qt::Key_Home), &LedgerCorrectionWindow::ActFirst},
            {"ActPrior", QKeySequence(Qt::Key_PageUp), &LedgerCorrectionWindow::ActPrior},
            {"ActNext", QKeySequence(Qt::Key_PageDown), &LedgerCorrectionWindow::ActNext},
            {"ActLast", QKeySequence(Qt::CTRL | Qt::Key_End), &LedgerCorrectionWindow::ActLast},
            {"ActPerson", QKeySequence(Qt::Key_F5), &LedgerCorrectionWindow::ActPerson},
            {"ActHesab", QKeySequence(Qt::Key_F7), &LedgerCorrectionWindow::ActHesab},
        });
}

int LedgerCorrectionWindow::columnOf(const QString &field) const
{
    return m_model->columnOf(field);
}

bool LedgerCorrectionWindow::openFromMenu(DateRangeDialog &range)
{
    // Remembered so a later Ctrl+A asks through the same dialog.
    m_range = &range;
    // Both ends start on the working date, a single day unless the user widens it.
    range.setRange(m_context.workingDateText(), m_context.workingDateText());
    if (!range.ask())
        return false;
    // The shared ledger goes back to what it showed before, never to the whole table.
    const QString shared = m_rows->filter();
    applyRange(range.fromText(), range.toText());
    showMaximized();
    // Blocks until done lets the window close, so the restore below follows a settled row.
    exec();
    m_rows->setFilter(shared);
    m_rows->requery();
    return true;
}

void LedgerCorrectionWindow::applyRange(const QString &from, const QString &to)
{
    // Stored for ActFilter, which hands it to the filter row again each time it opens.
    m_baseFilter = LedgerQueries::editorFilter(from, to);
    m_filterRow->setBaseFilter(m_baseFilter);
    m_rows->setFilter(m_baseFilter);
    m_rows->requery();
    // Clamping to 0 means an empty result still asks for row 0, and column 1 puts the cursor on
    // the date rather than on the read-only number.
    m_grid->setCurrentIndex(m_model->index(qMax(0, m_rows->currentIndex()), 1));
}

LedgerKindPicker *LedgerCorrectionWindow::kindPicker()
{
    // Made on first use and kept; the QPointer empties if the dialog is destroyed, so it is then
    // made again.
    if (!m_kindPicker) {
        m_kindPicker = new LedgerKindPicker(this);
        m_kindPicker->showOnly(LedgerKindPicker::ledgerKinds());
    }
    return m_kindPicker;
}

void LedgerCorrectionWindow::moveTo(int row, int column)
{
    m_grid->setCurrentIndex(m_model->index(row, column));
}

void LedgerCorrectionWindow::moveColumn(Qt::KeyboardModifiers modifiers)
{
    // Worked moves over the 16 columns: Enter on 3 goes to 4, Enter on 15 wraps to 0, Shift+Enter
    // goes to 0, and Ctrl+Enter or Backtab on 0 stays on 0.
    const QModelIndex at = m_grid->currentIndex();
    if (!at.isValid())
        return;
    int column = at.column() + 1;
    if (modifiers & Qt::ShiftModifier)
        column = 0;
    else if (modifiers & Qt::ControlModifier)
        column = qMax(0, at.column() - 1);
    else if (column >= m_model->columnCount())
        column = 0;
    moveTo(at.row(), column);
}

void LedgerCorrectionWindow::cellLeft(const QModelIndex &previous)
{
    // Rules run only for a real cell left during an edit; m_inCellRule stops the moves a rule
    // makes, which change the current cell again, from starting another rule.
    if (m_inCellRule || !previous.isValid() || !m_rows->isEditing())
        return;
    const QString field = m_model->columns().value(previous.column()).field;
    m_inCellRule = true;
    if (field == kTypePar)
        leaveKind(previous.column());
    else if (field == kNoPerson || field == kNamePerson)
        leavePerson(previous.column());
    else if (field == kHesabNo)
        leaveAccount(previous.column());
    m_inCellRule = false;
}

void LedgerCorrectionWindow::leaveKind(int column)
{
    // Cases: empty opens the kind picker, digits are looked up as a kind number, the spent-cheque
    // kind is taken as typed, and any other text is left as it stands.
    const QString typed = m_rows->text(kTypePar).trimmed();
    const int row = m_rows->currentIndex();
    QString kind;
    if (typed.isEmpty()) {
        LedgerKindPicker *picker = kindPicker();
        picker->showOnly(LedgerKindPicker::ledgerKinds());
        if (picker->exec() != QDialog::Accepted) {
            // On cancel the cursor steps back one column, so re-entering the kind cell runs the
            // rule again.
            moveTo(row, qMax(0, column - 1));
            return;
        }
        kind = picker->chosenText();
    } else if (isDigits(normalizeDigits(typed))) {
        const auto found = LedgerQueries::kindForDigit(typed);
        if (!found) {
            m_context.prompter->warn(invalidValueMessage());
            // An unknown number warns and keeps the cursor in the kind cell with the typed text
            // still in place.
            moveTo(row, column);
            return;
        }
        kind = *found;
    } else if (typed == Vocab::TypePar::ChequeSpent) {
        kind = typed;
    } else {
        return;
    }
    // A spent cheque needs a cheque; when none is chosen the kind is cleared, so the row is not
    // left with that kind and no cheque.
    if (kind == Vocab::TypePar::ChequeSpent && !pickCheque()) {
        m_rows->setValue(kTypePar, QVariant());
        moveTo(row, column);
        return;
    }
    m_rows->setValue(kTypePar, kind);
}

bool LedgerCorrectionWindow::pickCheque()
{
    if (m_rows->integer(QStringLiteral("KhCh")) != 0)
        return true; // a stored spending row keeps its cheque
    if (!m_chequePicker)
        m_chequePicker = new ChequePicker(m_context, this);
    // The picker opens at its last due date; a result of zero or less means nothing was picked.
    const qint64 cheque = m_chequePicker->pick(m_chequePicker->lastDueBy());
    // The row set is put into edit mode if it left one while the picker was up; if that fails,
    // nothing is written.
    if (cheque <= 0 || (!m_rows->isEditing() && !m_rows->edit()))
        return false;
    QVariantMap fields = ChequeSpending::paymentFields(m_rows->database(), cheque);
    // The link writes the cheque's number there when the row is saved; as a cell it is no date.
    fields.remove(QStringLiteral("DateVosol"));
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        m_rows->setValue(it.key(), it.value());
    m_rules->chooseSpentCheque(cheque);
    return true;
}

void LedgerCorrectionWindow::leavePerson(int column)
{
    const int row = m_rows->currentIndex();
    // In the name column only an empty name opens the picker; a typed name is kept without any
    // check.
    if (m_model->columns().value(column).field == kNamePerson) {
        if (m_rows->text(kNamePerson).trimmed().isEmpty())
            pickPerson();
        return;
    }
    const QVariant code = m_rows->value(kNoPerson);
    if (code.isNull() || code.toString().trimmed().isEmpty()) {
        pickPerson();
        return;
    }
    bool ok = false;
    // Example: a code of " 12 " is trimmed to "12", read as 12 and looked up; on a match both the
    // number and the trimmed family name are written back.
    const int number = normalizeDigits(code.toString().trimmed()).toInt(&ok);
    bool found = false;
    QSqlQuery q =
        SqlExec(m_rows->database())
            .select(QStringLiteral("Select NameFamily From Person Where NoPerson = ?"), {number});
    if (ok && q.next()) {
        found = true;
        m_rows->setValue(kNoPerson, number);
        m_rows->setValue(kNamePerson, q.value(0).toString().trimmed());
    }
    // An unreadable or unknown code warns, clears the code and keeps the cursor on it.
    if (!found) {
        m_context.prompter->show({Prompter::Icon::Warning, Prompter::defaultTitle(),
                                  invalidCodeMessage(), Prompter::Ok, Prompter::Ok});
        m_rows->setValue(kNoPerson, QVariant());
        moveTo(row, column);
    }
}

void LedgerCorrectionWindow::leaveAccount(int column)
{
    const int row = m_rows->currentIndex();
    // Same flow as the person code, except that a match shows the account name in quotes instead
    // of writing a second field.
    const QVariant code = m_rows->value(kHesabNo);
    if (code.isNull() || code.toString().trimmed().isEmpty()) {
        pickAccount();
        return;
    }
    bool ok = false;
    const int number = normalizeDigits(code.toString().trimmed()).toInt(&ok);
    QSqlQuery q =
        SqlExec(m_rows->database())
            .select(QStringLiteral("Select NameHesab From Hesab Where HesabNo = ?"), {number});
    if (ok && q.next()) {
        m_rows->setValue(kHesabNo, number);
        m_context.prompter->inform(QLatin1Char('\'') + q.value(0).toString().trimmed() +
                                   QLatin1Char('\''));
        return;
    }
    m_context.prompter->show({Prompter::Icon::Warning, Prompter::defaultTitle(),
                              invalidCodeMessage(), Prompter::Ok, Prompter::Ok});
    m_rows->setValue(kHesabNo, QVariant());
    moveTo(row, column);
}

bool LedgerCorrectionWindow::pickPerson()
{
    if (!m_persons)
        m_persons = new PersonsWindow(m_context, this);
    // Switched to picking only for this run and back to normal afterwards, picked or not.
    m_persons->setMode(PersonsWindow::PickerMode);
    m_persons->openNameSearch();
    const bool picked = m_persons->exec() == PersonsWindow::Picked;
    m_persons->setMode(PersonsWindow::NormalMode);
    if (!picked || (!m_rows->isEditing() && !m_rows->edit()))
        return false;
    RowSet *persons = m_context.booth->persons;
    m_rows->setValue(kNoPerson, persons->value(QStringLiteral("NoPerson")));
    m_rows->setValue(kNamePerson, persons->text(QStringLiteral("NameFamily")));
    return true;
}

bool LedgerCorrectionWindow::pickAccount()
{
    if (!m_accounts)
        m_accounts = new AccountsWindow(m_context, this);
    // Tag 0 is set before every run; the choice is read from the current row of the booth's shared
    // accounts row set.
    m_accounts->setTag(0);
    if (m_accounts->exec() != AccountsWindow::Picked || (!m_rows->isEditing() && !m_rows->edit()))
        return false;
    m_rows->setValue(kHesabNo, m_context.booth->accounts->value(kHesabNo));
    return true;
}

bool LedgerCorrectionWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        // Enter, Return, Tab and Backtab on the grid become column moves and are consumed; other
        // keys go on as usual.
        if (const auto move = LedgerGrid::moveKey(static_cast<QKeyEvent *>(event))) {
            moveColumn(*move);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void LedgerCorrectionWindow::done(int result)
{
    m_grid->setFocus(); // closes an open cell editor, writing its value back
    // Cancel to the store question, or a failed post, keeps the window open.
    if (!LedgerGrid::settleRow(m_grid, *m_rows, *m_context.prompter,
                               [this] { return m_rows->post(); }))
        return;
    // Closing the filter row through ActFilter also resets the button caption for the next
    // opening.
    if (m_filterRow->isShown())
        ActFilter();
    m_search->close();
    QDialog::done(result);
}

void LedgerCorrectionWindow::ActFilter()
{
    if (m_filterRow->isShown()) {
        m_filterRow->hide();
        m_filterButton->setText(kFilterCaption + QStringLiteral(" (F4)"));
        return;
    }
    m_filterRow->setBaseFilter(m_baseFilter);
    // Opened on the ledger's current filter, and the first box takes focus when there is one.
    m_filterRow->show(m_rows->filter());
    m_filterButton->setText(kUnfilterCaption + QStringLiteral(" (F4)"));
    if (m_filterRow->count() > 0)
        m_filterRow->box(0)->setFocus();
}

void LedgerCorrectionWindow::ActDelete()
{
    // The column is kept so the cursor stays in it on whatever row is current after the delete.
    const int column = qMax(0, m_grid->currentIndex().column());
    if (m_rules->deleteCurrent())
        moveTo(qMax(0, m_rows->currentIndex()), column);
}

void LedgerCorrectionWindow::ActAll()
{
    QString from, to;
    // askRange is a replaceable std::function; when it is empty or the range is cancelled, the
    // filter stays as it is.
    if (!askRange || !askRange(from, to))
        return;
    applyRange(from, to);
}

void LedgerCorrectionWindow::ActSearch()
{
    m_search->open(qMax(0, m_grid->currentIndex().column()));
}

void LedgerCorrectionWindow::ActEdit()
{
    if (!m_rows->edit())
        return;
    m_grid->setFocus();
    m_grid->edit(m_grid->currentIndex());
}

void LedgerCorrectionWindow::ActSave()
{
    // Focusing the grid first writes an open editor's value back, so the post includes it.
    m_grid->setFocus();
    m_rows->post();
}

void LedgerCorrectionWindow::ActCancel()
{
    // Closing the open editor first means its value is written and then discarded with the rest of
    // the row.
    m_grid->setFocus();
    m_rows->cancel();
}

void LedgerCorrectionWindow::ActRefresh()
{
    // Refresh is ignored during an edit, so an edit is never interrupted by a requery.
    if (!m_rows->isEditing())
        m_rows->requery();
}

void LedgerCorrectionWindow::ActFirst()
{
    m_rows->first();
}
void LedgerCorrectionWindow::ActPrior()
{
    m_rows->prior();
}
void LedgerCorrectionWindow::ActNext()
{
    m_rows->next();
}
void LedgerCorrectionWindow::ActLast()
{
    m_rows->last();
}

void LedgerCorrectionWindow::ActPerson()
{
    // F5 and F7 need a current row; the pick's result is not used, so a cancelled pick changes
    // nothing.
    if (m_rows->currentIndex() >= 0)
        pickPerson();
}

void LedgerCorrectionWindow::ActHesab()
{
    if (m_rows->currentIndex() >= 0)
        pickAccount();
}
