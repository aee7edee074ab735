/*
 * Edits the money accounts in TDm::ADOTbHesab through a panel of widgets above a read-only grid,
 * both following the row set's current row. fill copies the current row into the widgets, and
 * write and writeMoney push the user's edits back. m_filling stops fill from feeding its own
 * setText calls back, and m_writing stops a row change caused by our own write from refilling the
 * box being typed in. HesabRules, installed on the same row set, gets the working date and the
 * window tag. Sorting chosen by a header click is recorded in m_sorted and undone when the window
 * closes.
 */
#include "tfrmhesab.h"

#include "columnsearch.h"
#include "enternavigation.h"
#include "gridrowsync.h"
#include "hesabrules.h"
#include "money.h"
#include "rowset.h"
#include "rowsetmodel.h"
#include "tdm.h"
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
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QVBoxLayout>

namespace
{
// Column names in the row set, shared by the grid columns and the panel bindings.
const QString kNo = QStringLiteral("HesabNo");
const QString kName = QStringLiteral("NameHesab");
const QString kBes = QStringLiteral("MojodiBes");
const QString kBed = QStringLiteral("MojodiBed");
const QString kBank = QStringLiteral("NameBank");
const QString kBranch = QStringLiteral("NameSh");
const QString kType = QStringLiteral("TypeHesab");
const QString kPriority = QStringLiteral("CodeHesab");

// Reuses the type group-box caption as the grid heading by removing the colon and surrounding
// spaces.
QString typeTitle()
{
    return QStringLiteral("نوع حساب : ").remove(QLatin1Char(':')).trimmed();
}

// Builds an amount box that accepts only ASCII, Arabic-Indic and Extended Arabic-Indic digits,
// comma, dot and the Arabic decimal and thousands separators. Because of the * the box may also be
// empty.
QLineEdit *amountBox(QWidget *parent, const char *name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setValidator(new QRegularExpressionValidator(
        QRegularExpression(
            QStringLiteral("[0-9\\x{06F0}-\\x{06F9}\\x{0660}-\\x{0669},.\\x{066B}\\x{066C}]*")),
        box));
    // Amounts read left to right even though the window is right-to-left.
    box->setLayoutDirection(Qt::LeftToRight);
    return box;
}
} // namespace

TFrmHesab::TFrmHesab(const WindowContext &context, QWidget *parent)
    : QDialog(parent), m_context(context), m_rows(context.dm->ADOTbHesab)
{
    WorkingDate *wd = context.workingDate;
    TDm *dm = context.dm;
    // The date provider runs on every call. It prefers the shared WorkingDate and falls back to
    // TDm's working date when the context has none.
    m_rules = HesabRules::install(m_rows, *context.prompter,
                                  [wd, dm] { return wd ? wd->text() : dm->workingDate(); });
    setObjectName(QStringLiteral("FrmHesab"));
    setWindowTitle(QStringLiteral("نـمـايـش حـسـاب هـا"));
    setLayoutDirection(Qt::RightToLeft);
    resize(860, 560);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buildPanel());
    // DBGrid1 only exists after buildGrid. Actions and connections come last because they refer to
    // widgets built above.
    buildGrid();
    layout->addWidget(DBGrid1, 1);
    buildActions();
    connectBoxes();
    EnterNavigation::install(this);
}

QWidget *TFrmHesab::buildPanel()
{
    auto *panel = new QGroupBox(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    DBEditHesabNo = new QLineEdit(panel);
    DBEditHesabNo->setObjectName(QStringLiteral("DBEditHesabNo"));
    // The account number comes from the row set and is never typed.
    DBEditHesabNo->setReadOnly(true);
    DBEditHesabNo->setFocusPolicy(Qt::NoFocus);
    DBEditHesabNo->setMaximumWidth(90);
    DBEditNameHesab = new QLineEdit(panel);
    DBEditNameHesab->setObjectName(QStringLiteral("DBEditNameHesab"));
    DBEditNameHesab->setMaxLength(50);
    DBEditMojodiBes = amountBox(panel, "DBEditMojodiBes");
    DBEditMojodiBed = amountBox(panel, "DBEditMojodiBed");
    DBComboNameBank = new QComboBox(panel);
    DBComboNameBank->setObjectName(QStringLiteral("DBComboNameBank"));
    DBComboNameBank->setEditable(true);
    // Typed bank names are stored in the row, not added to the list. They are limited to 25
    // characters, like the branch.
    DBComboNameBank->setInsertPolicy(QComboBox::NoInsert);
    DBComboNameBank->addItems({QStringLiteral("ملي"), QStringLiteral("صادرات"),
                               QStringLiteral("سپه"), QStringLiteral("تجارت"),
                               QStringLiteral("ملت"), QStringLiteral("رفاه"),
                               QStringLiteral("كشاورزي")});
    DBComboNameBank->lineEdit()->setMaxLength(25);
    DBEditNameSh = new QLineEdit(panel);
    DBEditNameSh->setObjectName(QStringLiteral("DBEditNameSh"));
    DBEditNameSh->setMaxLength(25);

    auto *typeBox = new QGroupBox(QStringLiteral("نوع حساب : "), panel);
    typeBox->setObjectName(QStringLiteral("DBRadioGroup1"));
    DBRadioTypeHesab = new QButtonGroup(typeBox);
    auto *typeRow = new QHBoxLayout(typeBox);
    for (const QString &t :
         {Vocab::TypeHesab::Bank, Vocab::TypeHesab::Expense, Vocab::TypeHesab::Income}) {
        auto *radio = new QRadioButton(t, typeBox);
        // Each button's id is its index in m_types, so idClicked maps back through m_types in the
        // order bank, expense, income.
        DBRadioTypeHesab->addButton(radio, int(m_types.size()));
        m_types << radio;
        typeRow->addWidget(radio);
    }
    DBComboCodeHesab = new QComboBox(panel);
    DBComboCodeHesab->setObjectName(QStringLiteral("DBComboCodeHesab"));
    // Item index is priority minus one. For example, index 0 holds 1 and index 24 holds 25. write
    // and fill both rely on this.
    for (int i = 1; i <= 25; ++i)
        DBComboCodeHesab->addItem(QString::number(i));

    auto *grid = new QGridLayout(panel);
    auto label = [panel](const QString &text) { return new QLabel(text, panel); };
    grid->addWidget(label(QStringLiteral("كــد")), 0, 0);
    grid->addWidget(DBEditHesabNo, 0, 1);
    grid->addWidget(label(QStringLiteral("مشخصات حساب")), 1, 0);
    grid->addWidget(DBEditNameHesab, 1, 1, 1, 3);
    grid->addWidget(label(QStringLiteral("مانده بدهكاري اول دوره")), 2, 0);
    grid->addWidget(DBEditMojodiBes, 2, 1);
    grid->addWidget(label(QStringLiteral("مانده بستانكاري اول دوره")), 2, 2);
    grid->addWidget(DBEditMojodiBed, 2, 3);
    grid->addWidget(label(QStringLiteral("نام بانك")), 3, 0);
    grid->addWidget(DBComboNameBank, 3, 1);
    grid->addWidget(label(QStringLiteral("نام شعبه")), 3, 2);
    grid->addWidget(DBEditNameSh, 3, 3);
    grid->addWidget(typeBox, 4, 0, 1, 3);
    auto *priority = new QHBoxLayout;
    priority->addWidget(label(QStringLiteral("اولويت ") + QStringLiteral("نمايش")));
    priority->addWidget(DBComboCodeHesab);
    grid->addLayout(priority, 4, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    // Tab runs through the editable boxes and ends at the grid, which is linked at the end of
    // buildGrid.
    setTabOrder(DBEditNameHesab, DBEditMojodiBes);
    setTabOrder(DBEditMojodiBes, DBEditMojodiBed);
    setTabOrder(DBEditMojodiBed, DBComboNameBank);
    setTabOrder(DBComboNameBank, DBEditNameSh);
    setTabOrder(DBEditNameSh, m_types.first());
    setTabOrder(m_types.first(), DBComboCodeHesab);
    return panel;
}

void TFrmHesab::buildGrid()
{
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setProperty("ownEnter", true);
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
    DBGrid1->setModel(m_model);
    // Rows are edited only in the panel, never in the grid cells.
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    // One width per model column. The array must stay as long as the column list above.
    const int widths[] = {45, 160, 80, 80, 70, 90, 150, 150};
    for (int c = 0; c < m_model->columnCount(); ++c)
        DBGrid1->setColumnWidth(c, widths[c]);
    DBGrid1->installEventFilter(this);
    setTabOrder(DBComboCodeHesab, DBGrid1);
    new GridRowSync(DBGrid1, m_rows);

    m_search = new ColumnSearch(DBGrid1);
    // A header click re-sorts the list on that column, except while a row is being edited. It sets
    // m_sorted so done can restore the default order. An out-of-range column gives an empty field
    // and is ignored.
    connect(m_search, &ColumnSearch::opened, this, [this](int column) {
        const QString field = m_model->columns().value(column).field;
        if (field.isEmpty() || m_rows->isEditing())
            return;
        m_rows->setOrderBy(field);
        m_rows->requery();
        m_sorted = true;
    });
    // Typing in the search box jumps to the first row whose field starts with the text. It does
    // not filter.
    connect(m_search, &ColumnSearch::searched, this, [this](int column, const QString &text) {
        const QString field = m_model->columns().value(column).field;
        if (!field.isEmpty() && !text.isEmpty() && !m_rows->isEditing())
            m_rows->locate(field, text, RowSet::Prefix);
    });
    connect(m_search, &ColumnSearch::closed, this, [this] {
        if (isVisible())
            DBGrid1->setFocus(Qt::OtherFocusReason);
    });
}

void TFrmHesab::buildActions()
{
    addWindowKeys<TFrmHesab>(this, {
        {"ActNew", QKeySequence(Qt::Key_Insert), &TFrmHesab::ActNew},
        {"ActSave", QKeySequence(Qt::Key_F2), &TFrmHesab::ActSave},
        {"ActCancel", QKeySequence(Qt::CTRL | Qt::Key_K), &TFrmHesab::ActCancel},
        {"ActRefresh", QKeySequence(Qt::CTRL | Qt::Key_R), &TFrmHesab::ActRefresh},
        {"ActEdit", QKeySequence(Qt::CTRL | Qt::Key_E), &TFrmHesab::ActEdit},
        {"ActFirst", QKeySequence(Qt::CTRL | Qt::Key_Home), &TFrmHesab::ActFirst},
        {"ActLast", QKeySequence(Qt::CTRL | Qt::Key_End), &TFrmHesab::ActLast},
        {"ActPrior", QKeySequence(Qt::Key_PageUp), &TFrmHesab::ActPrior},
        {"ActNext", QKeySequence(Qt::Key_PageDown), &TFrmHesab::ActNext},
        {"ActExit", QKeySequence(Qt::Key_Escape), &TFrmHesab::reject},
    });
}

void TFrmHesab::connectBoxes()
{
    // textEdited fires only on user typing, not on fill's setText, so these handlers see only real
    // edits.
    connect(DBEditNameHesab, &QLineEdit::textEdited, this,
            [this](const QString &t) { write(kName, t); });
    connect(DBEditNameSh, &QLineEdit::textEdited, this,
            [this](const QString &t) { write(kBranch, t); });
    connect(DBComboNameBank->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString &t) { write(kBank, t); });
    connect(DBComboNameBank, &QComboBox::textActivated, this,
            [this](const QString &t) { write(kBank, t); });
    connect(DBEditMojodiBes, &QLineEdit::textEdited, this,
            [this](const QString &t) { writeMoney(kBes, t); });
    connect(DBEditMojodiBed, &QLineEdit::textEdited, this,
            [this](const QString &t) { writeMoney(kBed, t); });
    connect(DBRadioTypeHesab, &QButtonGroup::idClicked, this,
            [this](int id) { write(kType, m_types.value(id)->text()); });
    // The index maps to a priority. For example, picking the third item (index 2) stores 3.
    connect(DBComboCodeHesab, &QComboBox::activated, this,
            [this](int index) { write(kPriority, index + 1); });
    // Amounts are shown grouped again once the box is left.
    for (QLineEdit *box : {DBEditMojodiBes, DBEditMojodiBed})
        connect(box, &QLineEdit::editingFinished, this, [this] { fill(); });

    // Any move, reset or outside change of the row refreshes the panel. Changes made by write
    // itself are skipped so the cursor stays put.
    connect(m_rows, &RowSet::currentChanged, this, [this] { fill(); });
    connect(m_rows, &RowSet::reset, this, [this] { fill(); });
    connect(m_rows, &RowSet::rowChanged, this, [this] {
        if (!m_writing)
            fill();
    });
    // Header sorting is disabled while a row is edited, and the panel is refilled once the edit
    // ends by post or cancel.
    connect(m_rows, &RowSet::stateChanged, this, [this] {
        m_search->setHeaderClicksEnabled(!m_rows->isEditing());
        if (!m_rows->isEditing())
            fill();
    });
    connect(m_rules, &HesabRules::openingRefused, this, [this] {
        if (isVisible())
            DBEditMojodiBes->setFocus(Qt::OtherFocusReason);
    });
}

void TFrmHesab::fill()
{
    // Guards against re-entry, because setting widgets here can emit signals that lead back to
    // fill.
    if (m_filling)
        return;
    m_filling = true;
    // With the row set closed or no current row, every box is cleared.
    const bool has = m_rows->isOpen() && m_rows->currentIndex() >= 0;
    auto amount = [this, has](const QString &f) {
        // A null amount shows as an empty box, not as a formatted zero.
        return has && !m_rows->value(f).isNull() ? m_rows->money(f).format() : QString();
    };
    DBEditHesabNo->setText(has ? m_rows->value(kNo).toString() : QString());
    DBEditNameHesab->setText(has ? m_rows->text(kName) : QString());
    // Leave the box being typed in alone: refilling it would move the cursor.
    if (!DBEditMojodiBes->hasFocus() || !m_rows->isEditing())
        DBEditMojodiBes->setText(amount(kBes));
    if (!DBEditMojodiBed->hasFocus() || !m_rows->isEditing())
        DBEditMojodiBed->setText(amount(kBed));
    DBComboNameBank->setEditText(has ? m_rows->text(kBank) : QString());
    DBEditNameSh->setText(has ? m_rows->text(kBranch) : QString());
    const QString type = has ? m_rows->text(kType).trimmed() : QString();
    // Exclusivity is turned off briefly so that all three buttons can be unchecked when the stored
    // type matches none of them.
    DBRadioTypeHesab->setExclusive(false);
    for (QRadioButton *r : std::as_const(m_types))
        r->setChecked(r->text() == type);
    DBRadioTypeHesab->setExclusive(true);
    const int priority = has ? m_rows->integer(kPriority) : 0;
    // A priority outside 1 to 25, such as 0 for a missing value, leaves the combo blank with index
    // -1.
    DBComboCodeHesab->setCurrentIndex(priority >= 1 && priority <= 25 ? priority - 1 : -1);
    m_filling = false;
}

void TFrmHesab::write(const QString &field, const QVariant &value)
{
    // Signals raised while filling, or with no current row, write nothing.
    if (m_filling || m_rows->currentIndex() < 0)
        return;
    m_writing = true;
    const bool ok = m_rows->setValue(field, value);
    m_writing = false;
    // A refused value is undone on screen by showing the row's stored value again.
    if (!ok)
        fill();
}

void TFrmHesab::writeMoney(const QString &field, const QString &text)
{
    // A cleared box stores 0 rather than null.
    if (text.trimmed().isEmpty()) {
        write(field, 0);
        return;
    }
    // Text that does not parse writes nothing, and the row keeps its previous amount.
    if (const std::optional<Money> m = Money::parse(text))
        write(field, m->toVariant());
}

void TFrmHesab::setTag(int tag)
{
    m_tag = tag;
    m_rules->setWindowTag(tag);
}

void TFrmHesab::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    setResult(Closed);
    // done resets the tag to 0, so the tag is set again on every showing. The row set is opened
    // only the first time.
    m_rules->setWindowTag(m_tag);
    if (!m_rows->isOpen())
        m_rows->open();
    fill();
    DBGrid1->setFocus(Qt::OtherFocusReason);
}

bool TFrmHesab::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            !(key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier))) {
            // Enter without Shift or Ctrl is consumed. With tag 0 and a current row it picks and
            // closes. Otherwise it moves to the name box to edit the row.
            if (m_tag == 0 && m_rows->currentIndex() >= 0)
                done(Picked);
            else
                DBEditNameHesab->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmHesab::ActNew()
{
    // A pending edit is saved first, and a refused save cancels the new row.
    if (m_rows->isEditing() && !m_rows->post())
        return;
    // Nothing is filled unless append really left the row set in Insert state.
    if (!m_rows->append() || m_rows->state() != RowSet::State::Insert)
        return;
    fill();
    DBEditNameHesab->setFocus(Qt::OtherFocusReason);
}

void TFrmHesab::ActSave()
{
    if (!m_rows->isEditing())
        return;
    if (m_rows->post())
        DBGrid1->setFocus(Qt::OtherFocusReason);
}

void TFrmHesab::ActCancel()
{
    m_rows->cancel();
    fill();
    DBGrid1->setFocus(Qt::OtherFocusReason);
}

void TFrmHesab::ActRefresh()
{
    m_rows->requery();
}

void TFrmHesab::ActEdit()
{
    // Focus moves to the panel only if the row set agreed to enter edit mode.
    if (m_rows->currentIndex() >= 0 && m_rows->edit())
        DBEditNameHesab->setFocus(Qt::OtherFocusReason);
}

void TFrmHesab::ActFirst()
{
    m_rows->first();
}
void TFrmHesab::ActLast()
{
    m_rows->last();
}
void TFrmHesab::ActPrior()
{
    m_rows->prior();
}
void TFrmHesab::ActNext()
{
    m_rows->next();
}

void TFrmHesab::done(int result)
{
    if (m_rows->isEditing()) {
        // A named account is saved, an unnamed one abandoned; a refused save keeps the window.
        if (m_rows->text(kName).trimmed().isEmpty())
            m_rows->cancel();
        else if (!m_rows->post() && m_rows->isEditing())
            return;
    }
    // The search box is closed and a header sort is undone, so the next opening shows the default
    // order.
    m_search->close();
    if (m_sorted) {
        m_rows->setOrderBy(QString());
        m_rows->requery();
        m_sorted = false;
    }
    // The tag goes back to 0, so a later opening without setTag behaves as a picker.
    setTag(0);
    QDialog::done(result);
}
