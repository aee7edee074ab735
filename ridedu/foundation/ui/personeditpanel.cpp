/*
 * Binds line edits, a group combo and a group of kind radio buttons to the fields of the current
 * row of the persons RowSet. Each change the clerk makes calls edit(), which puts the row into
 * edit through beginEdit. If that is refused, showRow() refills every box from the row, so the
 * keystroke is undone on screen. While showRow fills the boxes it raises m_showing, so the signals
 * this fires are ignored rather than written back or used to start an edit. Money boxes store a
 * parsed Money, and a half-typed amount waits until the box is left. rebuildGroups reloads the
 * combo list from the database and then shows the row again.
 */
#include "personeditpanel.h"

#include "boxrefill.h"
#include "leavewatcher.h"
#include "money.h"
#include "numbervalidator.h"
#include "personrules.h"
#include "rowset.h"
#include "vocabulary.h"
#include "yearschema.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace
{
// The kinds in button order. A kind button's id is its index here, so kindClicked and showRow
// convert between id and the stored MoFo text through this list. Reordering it changes which
// stored value each button means.
QStringList kinds()
{
    return {Vocab::MoFo::Buyer,   Vocab::MoFo::Owner,  Vocab::MoFo::Other,
            Vocab::MoFo::Expense, Vocab::MoFo::Income, Vocab::MoFo::Partner};
}

// Scans the Person text widths case-insensitively, so a key spelled differently in case still
// matches. It returns 0 for an unknown field, and callers read 0 as no length limit.
int widthOf(const QString &field)
{
    // Built on the first call and kept from then on.
    static const QHash<QString, int> widths = YearSchema::textWidths(QStringLiteral("Person"));
    for (auto it = widths.cbegin(); it != widths.cend(); ++it) {
        if (it.key().compare(field, Qt::CaseInsensitive) == 0)
            return it.value();
    }
    return 0;
}

} // namespace

PersonEditPanel::PersonEditPanel(RowSet &persons, const QSqlDatabase &db, QWidget *parent)
    : QWidget(parent), m_persons(persons), m_db(db)
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    makeBox(m_nameBox, "nameBox", QStringLiteral("NameFamily"), false);
    makeBox(m_addressBox, "addressBox", QStringLiteral("Address"), false);
    makeBox(m_phoneBox, "phoneBox", QStringLiteral("Tel"), false);
    makeBox(m_mobileBox, "mobileBox", QStringLiteral("Mobile"), false);
    makeBox(m_guarantorBox, "guarantorBox", QStringLiteral("Zamen"), false);
    makeBox(m_openingDebitBox, "openingDebitBox", QStringLiteral("FirstCostBed"), true);
    makeBox(m_openingCreditBox, "openingCreditBox", QStringLiteral("FirstCostBes"), true);
    makeBox(m_account1Box, "account1Box", QStringLiteral("Hesab1"), false);
    makeBox(m_account2Box, "account2Box", QStringLiteral("Hesab2"), false);
    makeBox(m_creditLimitBox, "creditLimitBox", QStringLiteral("Etebar"), true);

    m_groupCombo = new QComboBox(this);
    m_groupCombo->setObjectName(QStringLiteral("groupCombo"));
    m_groupCombo->setEditable(true);
    m_groupCombo->setInsertPolicy(QComboBox::NoInsert);
    // A zero width leaves the combo's edit without a maximum length.
    if (const int w = widthOf(QStringLiteral("Fax")))
        m_groupCombo->lineEdit()->setMaxLength(w);
    connect(m_groupCombo->lineEdit(), &QLineEdit::textEdited, this, &PersonEditPanel::groupEdited);
    // Choosing from the drop-down changes the text without a textEdited signal, so textActivated
    // is connected as well.
    connect(m_groupCombo, &QComboBox::textActivated, this, &PersonEditPanel::groupEdited);

    const struct {
        QString label;
        QWidget *box;
    } rows[] = {
        {QStringLiteral("نام"), m_nameBox},
        {QStringLiteral("آدرس"), m_addressBox},
        {QStringLiteral("تلفن"), m_phoneBox},
        {QStringLiteral("همراه"), m_mobileBox},
        {QStringLiteral("ضامن"), m_guarantorBox},
        {QStringLiteral("گروه"), m_groupCombo},
        {QStringLiteral("بدهكاري اول دوره"), m_openingDebitBox},
        {QStringLiteral("بستانكاري اول دوره"), m_openingCreditBox},
        {QStringLiteral("مشخصات حساب يك"), m_account1Box},
        {QStringLiteral("مشخصات حساب دو"), m_account2Box},
        {QStringLiteral("سقف اعتبار"), m_creditLimitBox},
    };
    // Two label and box pairs go on each grid row. Entry i goes to row i/2, in columns 0 and 1 for
    // even i and columns 2 and 3 for odd i. For example, entry 5 (the group combo) lands in row 2,
    // columns 2 and 3.
    int i = 0;
    for (const auto &row : rows) {
        auto *label = new QLabel(row.label, this);
        label->setBuddy(row.box);
        grid->addWidget(label, i / 2, (i % 2) * 2);
        grid->addWidget(row.box, i / 2, (i % 2) * 2 + 1);
        ++i;
    }
    // Only the box columns stretch, so the labels keep their natural width.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    buildKindGroup();
}

// Creates one box, records it in m_boxes with its field and money flag, and connects its handlers.
// The Box is captured by value, so each lambda keeps its own field.
void PersonEditPanel::makeBox(QLineEdit *&edit, const char *name, const QString &field, bool money)
{
    edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    if (money) {
        // No more digits than an amount holds; the sign stays allowed, as it was.
        NumberValidator::Rule rule;
        rule.negative = true;
        // The validator is parented to the box, so it is destroyed with it.
        edit->setValidator(new NumberValidator(rule, edit));
    } else if (const int w = widthOf(field)) {
        edit->setMaxLength(w);
    }
    const Box box{edit, field, money};
    m_boxes << box;
    connect(edit, &QLineEdit::textEdited, this, [this, box] { boxEdited(box); });
    // Only money boxes are watched on leave, because only they can hold text that was never
    // written to the row.
    if (money)
        LeaveWatcher::watch(edit, [this, box] { moneyBoxLeft(box); });
}

void PersonEditPanel::buildKindGroup()
{
    m_kindGroup = new QGroupBox(QStringLiteral(" نــوع شخص"), this);
    m_kindGroup->setObjectName(QStringLiteral("kindGroup"));
    m_kinds = new QButtonGroup(this);
    auto *grid = new QGridLayout(m_kindGroup);
    const QStringList all = kinds();
    for (int i = 0; i < all.size(); ++i) {
        auto *button = new QRadioButton(all.at(i), m_kindGroup);
        button->setObjectName(QStringLiteral("RadioKind%1").arg(i + 1));
        m_kinds->addButton(button, i);
        // Positions i/3 and i%3 lay the six kinds out in two rows of three.
        grid->addWidget(button, i / 3, i % 3);
    }
    connect(m_kinds, &QButtonGroup::idClicked, this, &PersonEditPanel::kindClicked);
}

QList<QWidget *> PersonEditPanel::focusOrder() const
{
    QList<QWidget *> order{m_nameBox,      m_addressBox,      m_phoneBox,         m_mobileBox,
                           m_guarantorBox, m_openingDebitBox, m_openingCreditBox, m_account1Box,
                           m_account2Box,  m_groupCombo,      m_creditLimitBox};
    // The kind buttons follow in the button group's order.
    for (QAbstractButton *b : m_kinds->buttons())
        order << b;
    return order;
}

bool PersonEditPanel::beginEdit(RowSet &persons)
{
    if (persons.isEditing())
        return true;
    // With no current row (index -1), the edit is not attempted at all.
    return persons.currentIndex() >= 0 && persons.edit();
}

// Returns whether the current person is now in edit. On refusal the boxes are refilled from the
// row, so the clerk's change disappears from the screen.
bool PersonEditPanel::edit()
{
    if (beginEdit(m_persons))
        return true;
    showRow();
    return false;
}

void PersonEditPanel::boxEdited(const Box &box)
{
    // This also skips the changes showRow makes itself, and a refused edit ends here.
    if (m_showing || !edit())
        return;
    // A cleared money box stores null, not zero. For text " 12 ", the trimmed "12" is parsed and
    // stored as the Money's variant.
    QVariant value = box.edit->text();
    if (box.money) {
        const QString text = box.edit->text().trimmed();
        if (!text.isEmpty()) {
            const std::optional<Money> amount = Money::parse(text);
            if (!amount)
                return; // half typed; the box is put right when it is left
            value = amount->toVariant();
        } else {
            value = QVariant();
        }
    }
    // The signal goes to the window before the value is written, while the row is still a new one.
    if (m_persons.state() == RowSet::State::Insert)
        emit typedInNew();
    m_persons.setValue(box.field, value);
}

// When a money box loses focus, text that still does not parse is cleared. showRow then puts back
// the stored amount, which boxEdited never replaced.
void PersonEditPanel::moneyBoxLeft(const Box &box)
{
    const QString text = box.edit->text().trimmed();
    if (!text.isEmpty() && !Money::parse(text)) {
        box.edit->clear();
        showRow();
    }
}

void PersonEditPanel::kindClicked(int index)
{
    // An id outside kinds() gives an empty string through value().
    if (!m_showing && edit())
        m_persons.setValue(QStringLiteral("MoFo"), kinds().value(index));
}

void PersonEditPanel::groupEdited(const QString &text)
{
    if (!m_showing && edit())
        m_persons.setValue(QStringLiteral("Fax"), text);
}

// With no current row (index -1), every box is emptied and no kind button is checked.
void PersonEditPanel::showRow()
{
    m_showing = true;
    const bool hasRow = m_persons.currentIndex() >= 0;
    for (const Box &box : std::as_const(m_boxes)) {
        const QVariant v = hasRow ? m_persons.value(box.field) : QVariant();
        const QString shown = box.edit->text();
        if (box.money) {
            // A box whose amount already equals the field keeps what the clerk typed.
            const std::optional<Money> typed = Money::parse(shown);
            // For a null field the box matches only when it is blank. Otherwise its text must
            // parse to an amount equal to the field.
            const bool same =
                v.isNull() ? shown.trimmed().isEmpty() : typed && *typed == Money::fromVariant(v);
            if (!same)
                box.edit->setText(v.isNull() ? QString() : Money::fromVariant(v).toString());
        } else {
            BoxRefill::refill(box.edit, v.toString());
        }
    }
    const QString group = hasRow ? m_persons.text(QStringLiteral("Fax")) : QString();
    // The edit text is written only when BoxRefill::sameText says the texts differ.
    if (!BoxRefill::sameText(m_groupCombo->currentText(), group))
        m_groupCombo->setEditText(group);
    // indexOf gives -1 for a stored kind outside the list, which leaves every button unchecked.
    const int kind = hasRow ? kinds().indexOf(m_persons.text(QStringLiteral("MoFo"))) : -1;
    // An exclusive group does not let its checked button be cleared, so exclusivity is lifted
    // while the buttons are set.
    m_kinds->setExclusive(false);
    for (QAbstractButton *b : m_kinds->buttons())
        b->setChecked(m_kinds->id(b) == kind);
    m_kinds->setExclusive(true);
    m_showing = false;
}

// clear() and addItems change the combo's text. m_showing keeps those changes from being written
// as group edits, and showRow then restores the row's group text.
void PersonEditPanel::rebuildGroups()
{
    m_showing = true;
    m_groupCombo->clear();
    m_groupCombo->addItems(PersonRules::groupList(m_db));
    m_showing = false;
    showRow();
}

// The match is case-insensitive. The group and the kind have no Box, so naming them focuses
// nothing.
void PersonEditPanel::focusField(const QString &field)
{
    for (const Box &box : std::as_const(m_boxes)) {
        if (box.field.compare(field, Qt::CaseInsensitive) == 0) {
            box.edit->setFocus(Qt::OtherFocusReason);
            box.edit->selectAll();
        }
    }
}
