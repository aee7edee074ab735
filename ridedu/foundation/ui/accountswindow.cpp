/*
 * Shows the accounts of `BoothData::accounts` in a read-only grid, with an edit panel of boxes
 * above it. The user's edits flow from the boxes through `write` and `writeMoney` into the shared
 * rowset. Rowset signals flow back through `fill` into the boxes. The `m_filling` and `m_writing`
 * flags stop the two directions from feeding each other. Header clicks on the grid re-sort the
 * rowset, and that sort is undone when the window closes. `done` decides whether a pending edit is
 * posted or dropped, and the Enter filter decides between picking a row and editing it.
 */
#include "accountswindow.h"

#include "accountrules.h"
#include "boothdata.h"
#include "boxrefill.h"
#include "columnfit.h"
#include "columnsearch.h"
#include "enternavigation.h"
#include "gridrowsync.h"
#include "money.h"
#include "numbervalidator.h"
#include "rowset.h"
#include "rowsetmodel.h"
#include "vocabulary.h"
#include "windowkeys.h"
#include "workingdate.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace
{
// Field names of the accounts rowset. The same names drive the grid columns and the boxes that
// write into them.
const QString kNo = QStringLiteral("HesabNo");
const QString kName = QStringLiteral("NameHesab");
const QString kBes = QStringLiteral("MojodiBes");
const QString kBed = QStringLiteral("MojodiBed");
const QString kBank = QStringLiteral("NameBank");
const QString kBranch = QStringLiteral("NameSh");
const QString kType = QStringLiteral("TypeHesab");
const QString kPriority = QStringLiteral("CodeHesab");

QString typeTitle()
{
    // Reuses the kind group's caption without its colon and with spaces trimmed, for the grid
    // column header.
    return QStringLiteral("نوع حساب : ").remove(QLatin1Char(':')).trimmed();
}

QLineEdit *amountBox(QWidget *parent, const char *name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    // Opening amounts: no sign, and no more digits than an amount holds.
    box->setValidator(new NumberValidator({}, box));
    // Keeps digits left to right inside the right-to-left window.
    box->setLayoutDirection(Qt::LeftToRight);
    return box;
}
} // namespace

AccountsWindow::AccountsWindow(const WindowContext &context, QWidget *parent)
    : QDialog(parent), m_context(context), m_rows(context.booth->accounts)
{
    // The lambda captures the pointers, not a date, so the rules see the current working date each
    // time they ask. The booth's own date is used only when the context has no `WorkingDate`.
    WorkingDate *wd = context.workingDate;
    BoothData *booth = context.booth;
    m_rules = AccountRules::install(m_rows, *context.prompter,
                                    [wd, booth] { return wd ? wd->text() : booth->workingDate(); });
    setObjectName(QStringLiteral("AccountsWindow"));
    setWindowTitle(QStringLiteral("نـمـايـش حـسـاب هـا"));
    setLayoutDirection(Qt::RightToLeft);
    resize(860, 560);
    auto *layout = new QVBoxLayout(this);
    // The order of these calls matters. `buildGrid` chains tab order from the code combo made in
    // `buildPanel`. `connectBoxes` needs `m_search` from `buildGrid` and `m_rules` from above.
    layout->addWidget(buildPanel());
    buildGrid();
    layout->addWidget(m_grid, 1);
    buildActions();
    connectBoxes();
    EnterNavigation::install(this);
}

QWidget *AccountsWindow::buildPanel()
{
    auto *panel = new QGroupBox(this);
    panel->setObjectName(QStringLiteral("editPanel"));
    m_accountNumberBox = new QLineEdit(panel);
    m_accountNumberBox->setObjectName(QStringLiteral("accountNumberBox"));
    // The number is only shown and never typed, so the box also takes no focus.
    m_accountNumberBox->setReadOnly(true);
    m_accountNumberBox->setFocusPolicy(Qt::NoFocus);
    m_accountNumberBox->setMaximumWidth(90);
    m_accountNameBox = new QLineEdit(panel);
    m_accountNameBox->setObjectName(QStringLiteral("accountNameBox"));
    m_accountNameBox->setMaxLength(50);
    m_openingCreditBox = amountBox(panel, "openingCreditBox");
    m_openingDebitBox = amountBox(panel, "openingDebitBox");
    m_bankCombo = new QComboBox(panel);
    m_bankCombo->setObjectName(QStringLiteral("bankCombo"));
    m_bankCombo->setEditable(true);
    // Typed bank names are written to the row but not added to the list.
    m_bankCombo->setInsertPolicy(QComboBox::NoInsert);
    m_bankCombo->addItems({QStringLiteral("ملي"), QStringLiteral("صادرات"), QStringLiteral("سپه"),
                           QStringLiteral("تجارت"), QStringLiteral("ملت"), QStringLiteral("رفاه"),
                           QStringLiteral("كشاورزي")});
    m_bankCombo->lineEdit()->setMaxLength(25);
    m_branchBox = new QLineEdit(panel);
    m_branchBox->setObjectName(QStringLiteral("branchBox"));
    m_branchBox->setMaxLength(25);

    auto *typeBox = new QGroupBox(QStringLiteral("نوع حساب : "), panel);
    typeBox->setObjectName(QStringLiteral("kindGroup"));
    m_accountKindGroup = new QButtonGroup(typeBox);
    auto *typeRow = new QHBoxLayout(typeBox);
    for (const QString &t :
         {Vocab::TypeHesab::Bank, Vocab::TypeHesab::Expense, Vocab::TypeHesab::Income}) {
        auto *radio = new QRadioButton(t, typeBox);
        m_accountKindGroup->addButton(radio, int(m_types.size()));
        m_types << radio;
        typeRow->addWidget(radio);
    }
    m_accountCodeCombo = new QComboBox(panel);
    m_accountCodeCombo->setObjectName(QStringLiteral("accountCodeCombo"));
    // Item index i stands for priority i + 1, so "1" is index 0 and "25" is index 24.
    for (int i = 1; i <= 25; ++i)
        m_accountCodeCombo->addItem(QString::number(i));

    auto *grid = new QGridLayout(panel);
    auto label = [panel](const QString &text) { return new QLabel(text, panel); };
    grid->addWidget(label(QStringLiteral("كــد")), 0, 0);
    grid->addWidget(m_accountNumberBox, 0, 1);
    grid->addWidget(label(QStringLiteral("مشخصات حساب")), 1, 0);
    grid->addWidget(m_accountNameBox, 1, 1, 1, 3);
    grid->addWidget(label(QStringLiteral("مانده بدهكاري اول دوره")), 2, 0);
    grid->addWidget(m_openingCreditBox, 2, 1);
    grid->addWidget(label(QStringLiteral("مانده بستانكاري اول دوره")), 2, 2);
    grid->addWidget(m_openingDebitBox, 2, 3);
    grid->addWidget(label(QStringLiteral("نام بانك")), 3, 0);
    grid->addWidget(m_bankCombo, 3, 1);
    grid->addWidget(label(QStringLiteral("نام شعبه")), 3, 2);
    grid->addWidget(m_branchBox, 3, 3);
    grid->addWidget(typeBox, 4, 0, 1, 3);
    auto *priority = new QHBoxLayout;
    priority->addWidget(label(QStringLiteral("اولويت ") + QStringLiteral("نمايش")));
    priority->addWidget(m_accountCodeCombo);
    grid->addLayout(priority, 4, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    setTabOrder(m_accountNameBox, m_openingCreditBox);
    setTabOrder(m_openingCreditBox, m_openingDebitBox);
    setTabOrder(m_openingDebitBox, m_bankCombo);
    setTabOrder(m_bankCombo, m_branchBox);
    // The tab chain enters the kind group through its first radio and ends at the code combo;
    // `buildGrid` continues it to the grid.
    setTabOrder(m_branchBox, m_types.first());
    setTabOrder(m_types.first(), m_accountCodeCombo);
    return panel;
}

void AccountsWindow::buildGrid()
{
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setProperty("ownEnter", true);
    m_model = new RowSetModel(m_rows, this);
    using K = RowSetModel::Kind;
    m_model->setColumns({{kNo, QStringLiteral("كــد"), K::Number, false},
                         {kName, QStringLiteral("مشخصات حساب"), K::Text, false},
                         {kBank, QStringLiteral("نام بانك"), K::Text, false},
                         {kBranch, QStringLiteral("نام شعبه"), K::Text, false},
                         {kType, typeTitle(), K::Text, false},
                         {kPriority, QStringLiteral("اولويت نمايش"), K::Number, false},
                         {kBes, QStringLiteral("مانده بدهكاري اول دوره"), K::Money, false},
                         {kBed, QStringLiteral("مانده بستانكاري اول دوره"), K::Money, false}});
    m_grid->setModel(m_model);
    ColumnFit::install(m_grid);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // One width per column; the eight entries match the eight columns set above.
    const int widths[] = {45, 160, 80, 80, 70, 90, 150, 150};
    for (int c = 0; c < m_model->columnCount(); ++c)
        m_grid->setColumnWidth(c, widths[c]);
    // Lets `eventFilter` take Enter on the grid before the view handles it.
    m_grid->installEventFilter(this);
    setTabOrder(m_accountCodeCombo, m_grid);
    new GridRowSync(m_grid, m_rows);

    m_search = new ColumnSearch(m_grid);
    connect(m_search, &ColumnSearch::opened, this, [this](int column) {
        // An out-of-range column yields a default column whose field is empty, and that case is
        // ignored.
        const QString field = m_model->columns().value(column).field;
        // Sorting is skipped while a row is being edited, so the pending row is not requeried
        // away.
        if (field.isEmpty() || m_rows->isEditing())
            return;
        m_rows->setOrderBy(field);
        m_rows->requery();
        // Marks that `done` must clear the order and requery again.
        m_sorted = true;
    });
    connect(m_search, &ColumnSearch::searched, this, [this](int column, const QString &text) {
        const QString field = m_model->columns().value(column).field;
        if (!field.isEmpty() && !text.isEmpty() && !m_rows->isEditing())
            m_rows->locate(field, text, RowSet::Prefix);
    });
    connect(m_search, &ColumnSearch::closed, this, [this] {
        // Focus goes back to the grid only while the window is shown, since closing also closes
        // the search.
        if (isVisible())
            m_grid->setFocus(Qt::OtherFocusReason);
    });
}

void AccountsWindow::buildActions()
{
    addWindowKeys<AccountsWindow>(
        this, {
                  {"ActNew", QKeySequence(Qt::Key_Insert), &AccountsWindow::ActNew},
                  {"ActSave", QKeySequence(Qt::Key_F2), &AccountsWindow::ActSave},
                  {"ActCancel", QKeySequence(Qt::CTRL | Qt::Key_K), &AccountsWindow::ActCancel},
                  {"ActRefresh", QKeySequence(Qt::CTRL | Qt::Key_R), &AccountsWindow::ActRefresh},
                  {"ActEdit", QKeySequence(Qt::CTRL | Qt::Key_E), &AccountsWindow::ActEdit},
                  {"ActFirst", QKeySequence(Qt::CTRL | Qt::Key_Home), &AccountsWindow::ActFirst},
                  {"ActLast", QKeySequence(Qt::CTRL | Qt::Key_End), &AccountsWindow::ActLast},
                  {"ActPrior", QKeySequence(Qt::Key_PageUp), &AccountsWindow::ActPrior},
                  {"ActNext", QKeySequence(Qt::Key_PageDown), &AccountsWindow::ActNext},
                  {"ActExit", QKeySequence(Qt::Key_Escape), &AccountsWindow::reject},
              });
}

void AccountsWindow::connectBoxes()
{
    // `textEdited` fires only on the user's typing, not on `setText` from `fill`, so refilling
    // never writes back.
    connect(m_accountNameBox, &QLineEdit::textEdited, this,
            [this](const QString &t) { write(kName, t); });
    connect(m_branchBox, &QLineEdit::textEdited, this,
            [this](const QString &t) { write(kBranch, t); });
    connect(m_bankCombo->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString &t) { write(kBank, t); });
    connect(m_bankCombo, &QComboBox::textActivated, this,
            [this](const QString &t) { write(kBank, t); });
    connect(m_openingCreditBox, &QLineEdit::textEdited, this,
            [this](const QString &t) { writeMoney(kBes, t); });
    connect(m_openingDebitBox, &QLineEdit::textEdited, this,
            [this](const QString &t) { writeMoney(kBed, t); });
    connect(m_accountKindGroup, &QButtonGroup::idClicked, this,
            [this](int id) { write(kType, m_types.value(id)->text()); });
    connect(m_accountCodeCombo, &QComboBox::activated, this,
            [this](int index) { write(kPriority, index + 1); });
    // Amounts are shown grouped again once the box is left.
    for (QLineEdit *box : {m_openingCreditBox, m_openingDebitBox})
        connect(box, &QLineEdit::editingFinished, this, [this] { fill(); });

    connect(m_rows, &RowSet::currentChanged, this, [this] { fill(); });
    connect(m_rows, &RowSet::reset, this, [this] { fill(); });
    // Skipped during this window's own `setValue`, so the box being typed in is not rewritten
    // under the cursor.
    connect(m_rows, &RowSet::rowChanged, this, [this] {
        if (!m_writing)
            fill();
    });
    connect(m_rows, &RowSet::stateChanged, this, [this] {
        // Header sorting is blocked while a row is being edited. Leaving edit state, whether by
        // post or cancel, refreshes every box.
        m_search->setHeaderClicksEnabled(!m_rows->isEditing());
        if (!m_rows->isEditing())
            fill();
    });
    connect(m_rules, &AccountRules::openingRefused, this, [this] {
        if (isVisible())
            m_openingCreditBox->setFocus(Qt::OtherFocusReason);
    });
}

void AccountsWindow::fill()
{
    // Setting box texts can raise signals that call back here; the flag makes those nested calls
    // return at once.
    if (m_filling)
        return;
    m_filling = true;
    const bool has = m_rows->isOpen() && m_rows->currentIndex() >= 0;
    auto amount = [this, has](const QString &f) {
        // A null amount shows as an empty box, and any other amount shows in the grouped form of
        // `Money::format`.
        return has && !m_rows->value(f).isNull() ? m_rows->money(f).format() : QString();
    };
    m_accountNumberBox->setText(has ? m_rows->value(kNo).toString() : QString());
    BoxRefill::refill(m_accountNameBox, has ? m_rows->text(kName) : QString());
    // Leave the box being typed in alone: refilling it would move the cursor.
    if (!m_openingCreditBox->hasFocus() || !m_rows->isEditing())
        m_openingCreditBox->setText(amount(kBes));
    if (!m_openingDebitBox->hasFocus() || !m_rows->isEditing())
        m_openingDebitBox->setText(amount(kBed));
    // The edit text is set only when it differs, so a matching bank name being typed is left as it
    // is.
    if (const QString bank = has ? m_rows->text(kBank) : QString();
        !BoxRefill::sameText(m_bankCombo->currentText(), bank))
        m_bankCombo->setEditText(bank);
    BoxRefill::refill(m_branchBox, has ? m_rows->text(kBranch) : QString());
    const QString type = has ? m_rows->text(kType).trimmed() : QString();
    // An exclusive group will not uncheck its checked radio, so exclusivity is lifted while all
    // three are set. This lets every radio be cleared when the type matches none of them, for
    // example when it is empty.
    m_accountKindGroup->setExclusive(false);
    for (QRadioButton *r : std::as_const(m_types))
        r->setChecked(r->text() == type);
    m_accountKindGroup->setExclusive(true);
    const int priority = has ? m_rows->integer(kPriority) : 0;
    // A priority from 1 to 25 selects index priority − 1, so 7 gives index 6. Anything else,
    // including a missing 0, clears the combo to -1.
    m_accountCodeCombo->setCurrentIndex(priority >= 1 && priority <= 25 ? priority - 1 : -1);
    m_filling = false;
}

void AccountsWindow::write(const QString &field, const QVariant &value)
{
    // Nothing is written while `fill` is setting boxes or when there is no current row.
    if (m_filling || m_rows->currentIndex() < 0)
        return;
    m_writing = true;
    const bool ok = m_rows->setValue(field, value);
    m_writing = false;
    // A refused value is replaced in the boxes by what the row still holds.
    if (!ok)
        fill();
}

void AccountsWindow::writeMoney(const QString &field, const QString &text)
{
    // An emptied amount box stores 0, not null.
    if (text.trimmed().isEmpty()) {
        write(field, 0);
        return;
    }
    // Text that does not parse as money writes nothing; the box is regrouped from the row once it
    // is left.
    if (const std::optional<Money> m = Money::parse(text))
        write(field, m->toVariant());
}

void AccountsWindow::setTag(int tag)
{
    m_tag = tag;
    // The rules keep their own copy of the tag, so both must be changed together.
    m_rules->setWindowTag(tag);
}

void AccountsWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Resets any result left from the last showing, so a close by other means reads as `Closed`
    // rather than `Picked`.
    setResult(Closed);
    // `done` set the rules' tag to 0, so it is applied again on each showing.
    m_rules->setWindowTag(m_tag);
    if (!m_rows->isOpen())
        m_rows->open();
    fill();
    m_grid->setFocus(Qt::OtherFocusReason);
}

bool AccountsWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            !(key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier))) {
            // With tag 0 and a current row, Enter picks and closes. In any other case it starts
            // entering data in the name box. The key is consumed either way.
            if (m_tag == 0 && m_rows->currentIndex() >= 0)
                done(Picked);
            else
                m_accountNameBox->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void AccountsWindow::ActNew()
{
    // A pending edit must post before a new row is added; a refused post keeps the user on it.
    if (m_rows->isEditing() && !m_rows->post())
        return;
    // Both the append itself and the resulting Insert state are required before the panel is
    // refilled.
    if (!m_rows->append() || m_rows->state() != RowSet::State::Insert)
        return;
    fill();
    m_accountNameBox->setFocus(Qt::OtherFocusReason);
}

void AccountsWindow::ActSave()
{
    if (!m_rows->isEditing())
        return;
    // Focus leaves the panel only when the post succeeded; a refused post leaves focus where it
    // was.
    if (m_rows->post())
        m_grid->setFocus(Qt::OtherFocusReason);
}

void AccountsWindow::ActCancel()
{
    m_rows->cancel();
    // Refilled at once so the boxes drop the cancelled values.
    fill();
    m_grid->setFocus(Qt::OtherFocusReason);
}

void AccountsWindow::ActRefresh()
{
    m_rows->requery();
}

void AccountsWindow::ActEdit()
{
    if (m_rows->currentIndex() >= 0 && m_rows->edit())
        m_accountNameBox->setFocus(Qt::OtherFocusReason);
}

void AccountsWindow::ActFirst()
{
    m_rows->first();
}
void AccountsWindow::ActLast()
{
    m_rows->last();
}
void AccountsWindow::ActPrior()
{
    m_rows->prior();
}
void AccountsWindow::ActNext()
{
    m_rows->next();
}

void AccountsWindow::done(int result)
{
    if (m_rows->isEditing()) {
        // A named account is saved, an unnamed one abandoned; a refused save keeps the window.
        if (m_rows->text(kName).trimmed().isEmpty())
            m_rows->cancel();
        else if (!m_rows->post() && m_rows->isEditing())
            return;
    }
    m_search->close();
    // A header sort is undone by clearing the order and requerying, so other users of the shared
    // rowset get the default order back.
    if (m_sorted) {
        m_rows->setOrderBy(QString());
        m_rows->requery();
        m_sorted = false;
    }
    // Every close leaves the window as a picker (tag 0) for its next showing.
    setTag(0);
    QDialog::done(result);
}
