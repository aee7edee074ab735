#include "personeditpanel.h"

#include "leavewatcher.h"
#include "money.h"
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
#include <QRegularExpressionValidator>

namespace
{
QStringList kinds()
{
    return {Vocab::MoFo::Buyer,   Vocab::MoFo::Owner,  Vocab::MoFo::Other,
            Vocab::MoFo::Expense, Vocab::MoFo::Income, Vocab::MoFo::Partner};
}

int widthOf(const QString &field)
{
    static const QHash<QString, int> widths = YearSchema::textWidths(QStringLiteral("Person"));
    for (auto it = widths.cbegin(); it != widths.cend(); ++it) {
        if (it.key().compare(field, Qt::CaseInsensitive) == 0)
            return it.value();
    }
    return 0;
}

QString withoutTrailingBlanks(QString s)
{
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}
} // namespace

PersonEditPanel::PersonEditPanel(RowSet &persons, const QSqlDatabase &db, QWidget *parent)
    : QWidget(parent), m_persons(persons), m_db(db)
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    makeBox(DBEditName, "DBEditName", QStringLiteral("NameFamily"), false);
    makeBox(DBEditAddress, "DBEditAddress", QStringLiteral("Address"), false);
    makeBox(DBEditTel, "DBEditTel", QStringLiteral("Tel"), false);
    makeBox(DBEditMobile, "DBEditMobile", QStringLiteral("Mobile"), false);
    makeBox(DBEditZamen, "DBEditZamen", QStringLiteral("Zamen"), false);
    makeBox(DBEditFirstCostBed, "DBEditFirstCostBed", QStringLiteral("FirstCostBed"), true);
    makeBox(DBEditFirstCostBes, "DBEditFirstCostBes", QStringLiteral("FirstCostBes"), true);
    makeBox(DBEditHesab1, "DBEditHesab1", QStringLiteral("Hesab1"), false);
    makeBox(DBEditHesab2, "DBEditHesab2", QStringLiteral("Hesab2"), false);
    makeBox(DBEditEtebar, "DBEditEtebar", QStringLiteral("Etebar"), true);

    DBComboBox1 = new QComboBox(this);
    DBComboBox1->setObjectName(QStringLiteral("DBComboBox1"));
    DBComboBox1->setEditable(true);
    DBComboBox1->setInsertPolicy(QComboBox::NoInsert);
    if (const int w = widthOf(QStringLiteral("Fax")))
        DBComboBox1->lineEdit()->setMaxLength(w);
    connect(DBComboBox1->lineEdit(), &QLineEdit::textEdited, this, &PersonEditPanel::groupEdited);
    connect(DBComboBox1, &QComboBox::textActivated, this, &PersonEditPanel::groupEdited);

    const struct {
        QString label;
        QWidget *box;
    } rows[] = {
        {QStringLiteral("نام"), DBEditName},
        {QStringLiteral("آدرس"), DBEditAddress},
        {QStringLiteral("تلفن"), DBEditTel},
        {QStringLiteral("همراه"), DBEditMobile},
        {QStringLiteral("ضامن"), DBEditZamen},
        {QStringLiteral("گروه"), DBComboBox1},
        {QStringLiteral("بدهكاري اول دوره"), DBEditFirstCostBed},
        {QStringLiteral("بستانكاري اول دوره"), DBEditFirstCostBes},
        {QStringLiteral("مشخصات حساب يك"), DBEditHesab1},
        {QStringLiteral("مشخصات حساب دو"), DBEditHesab2},
        {QStringLiteral("سقف اعتبار"), DBEditEtebar},
    };
    int i = 0;
    for (const auto &row : rows) {
        auto *label = new QLabel(row.label, this);
        label->setBuddy(row.box);
        grid->addWidget(label, i / 2, (i % 2) * 2);
        grid->addWidget(row.box, i / 2, (i % 2) * 2 + 1);
        ++i;
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    buildKindGroup();
}

void PersonEditPanel::makeBox(QLineEdit *&edit, const char *name, const QString &field, bool money)
{
    edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    if (money) {
        const QString digit = QStringLiteral("[0-9\u06F0-\u06F9\u0660-\u0669]");
        const QRegularExpression amount(
            QStringLiteral("^-?(%1|,)*([.\u066B]%1{0,4})?$").arg(digit));
        edit->setValidator(new QRegularExpressionValidator(amount, edit));
    } else if (const int w = widthOf(field)) {
        edit->setMaxLength(w);
    }
    const Box box{edit, field, money};
    m_boxes << box;
    connect(edit, &QLineEdit::textEdited, this, [this, box] { boxEdited(box); });
    if (money)
        LeaveWatcher::watch(edit, [this, box] { moneyBoxLeft(box); });
}

void PersonEditPanel::buildKindGroup()
{
    DBRadioGroup1 = new QGroupBox(QStringLiteral(" نــوع شخص"), this);
    DBRadioGroup1->setObjectName(QStringLiteral("DBRadioGroup1"));
    m_kinds = new QButtonGroup(this);
    auto *grid = new QGridLayout(DBRadioGroup1);
    const QStringList all = kinds();
    for (int i = 0; i < all.size(); ++i) {
        auto *button = new QRadioButton(all.at(i), DBRadioGroup1);
        button->setObjectName(QStringLiteral("RadioKind%1").arg(i + 1));
        m_kinds->addButton(button, i);
        grid->addWidget(button, i / 3, i % 3);
    }
    connect(m_kinds, &QButtonGroup::idClicked, this, &PersonEditPanel::kindClicked);
}

QList<QWidget *> PersonEditPanel::focusOrder() const
{
    QList<QWidget *> order{DBEditName,   DBEditAddress,      DBEditTel,          DBEditMobile,
                           DBEditZamen,  DBEditFirstCostBed, DBEditFirstCostBes, DBEditHesab1,
                           DBEditHesab2, DBComboBox1,        DBEditEtebar};
    for (QAbstractButton *b : m_kinds->buttons())
        order << b;
    return order;
}

bool PersonEditPanel::beginEdit(RowSet &persons)
{
    if (persons.isEditing())
        return true;
    return persons.currentIndex() >= 0 && persons.edit();
}

bool PersonEditPanel::edit()
{
    if (beginEdit(m_persons))
        return true;
    showRow();
    return false;
}

void PersonEditPanel::boxEdited(const Box &box)
{
    if (m_showing || !edit())
        return;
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
    if (m_persons.state() == RowSet::State::Insert)
        emit typedInNew();
    m_persons.setValue(box.field, value);
}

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
    if (!m_showing && edit())
        m_persons.setValue(QStringLiteral("MoFo"), kinds().value(index));
}

void PersonEditPanel::groupEdited(const QString &text)
{
    if (!m_showing && edit())
        m_persons.setValue(QStringLiteral("Fax"), text);
}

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
            const bool same =
                v.isNull() ? shown.trimmed().isEmpty() : typed && *typed == Money::fromVariant(v);
            if (!same)
                box.edit->setText(v.isNull() ? QString() : Money::fromVariant(v).toString());
        } else {
            const QString text = withoutTrailingBlanks(v.toString());
            if (shown != text)
                box.edit->setText(text);
        }
    }
    const QString group = hasRow ? m_persons.text(QStringLiteral("Fax")) : QString();
    if (DBComboBox1->currentText() != group)
        DBComboBox1->setEditText(group);
    const int kind = hasRow ? kinds().indexOf(m_persons.text(QStringLiteral("MoFo"))) : -1;
    m_kinds->setExclusive(false);
    for (QAbstractButton *b : m_kinds->buttons())
        b->setChecked(m_kinds->id(b) == kind);
    m_kinds->setExclusive(true);
    m_showing = false;
}

void PersonEditPanel::rebuildGroups()
{
    m_showing = true;
    DBComboBox1->clear();
    DBComboBox1->addItems(PersonRules::groupList(m_db));
    m_showing = false;
    showRow();
}

void PersonEditPanel::focusField(const QString &field)
{
    for (const Box &box : std::as_const(m_boxes)) {
        if (box.field.compare(field, Qt::CaseInsensitive) == 0) {
            box.edit->setFocus(Qt::OtherFocusReason);
            box.edit->selectAll();
        }
    }
}
