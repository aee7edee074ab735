/*
 * Edits the user table one row at a time through a name box, a password box and a restriction
 * check box, with commands to add, save, cancel and step through rows. loadBoxes fills the boxes
 * from the row set's current row whenever it moves or resets, and typing in a box puts the row
 * into edit. saveRow passes the boxes to UserRules::save, which may refuse and so keep the row and
 * the window where they are. Each showing or activation finds the user with m_currentUserId;
 * unless that user is found and not restricted, the editing commands are hidden, and when the user
 * is not found the boxes are also disabled.
 */
#include "tfrmuser.h"

#include "choiceenter.h"
#include "enternavigation.h"
#include "prompter.h"
#include "rowset.h"
#include "tdm.h"
#include "userrules.h"
#include "windowcontext.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>
#include <functional>

namespace
{
constexpr int kTypedNameLength = 9; // ten characters with the "1" in front
// Length allowed when browsing an existing row; while adding, the box takes one character fewer.
constexpr int kStoredNameLength = 10;
} // namespace

// m_pas is the data module's user table and is not owned here; the boxes are filled once now and
// again on every current-row change or reset.
TFrmUser::TFrmUser(const WindowContext &context, QWidget *parent)
    : QDialog(parent), m_pas(context.dm->ADOTbUser), m_prompter(*context.prompter)
{
    buildUi();
    connect(m_pas, &RowSet::currentChanged, this, &TFrmUser::loadBoxes);
    connect(m_pas, &RowSet::reset, this, &TFrmUser::loadBoxes);
    loadBoxes();
}

void TFrmUser::buildUi()
{
    setWindowTitle(QStringLiteral("كاربران"));
    setLayoutDirection(Qt::RightToLeft);

    DBEditName = new QLineEdit(this);
    DBEditName->setObjectName(QStringLiteral("DBEditName"));
    EditPassword = new QLineEdit(this);
    EditPassword->setObjectName(QStringLiteral("EditPassword"));
    EditPassword->setEchoMode(QLineEdit::Password);
    EditPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    DBCheckBoxCanEdit = new QCheckBox(QStringLiteral("کاربر محدود"), this);
    DBCheckBoxCanEdit->setObjectName(QStringLiteral("DBCheckBoxCanEdit"));

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar2 = new QToolBar(this);
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));

    struct Command {
        QAction **action;
        const char *name;
        QString text;
        QKeySequence key;
        QToolBar *bar;
        std::function<void()> run;
    };
    // ActRestrict has no text and no toolbar, so F5 is its only way in. Only ActClose sits on
    // ToolBar2, which stays visible when applyRestriction hides ToolBar1.
    const Command commands[] = {
        {&ActNew, "ActNew", QStringLiteral("جديد"), {}, ToolBar1, [this] { newRow(); }},
        {&ActSave, "ActSave", QStringLiteral("ثبت"), {}, ToolBar1, [this] { saveRow(); }},
        {&ActCancel, "ActCancel", QStringLiteral("انصراف"), {}, ToolBar1, [this] { cancelRow(); }},
        {&ActPrior, "ActPrior", QStringLiteral("قبلي"), {}, ToolBar1, [this] { step(false); }},
        {&ActNext, "ActNext", QStringLiteral("بعدي"), {}, ToolBar1, [this] { step(true); }},
        {&ActClose, "ActClose", QStringLiteral("خروج"), QKeySequence(Qt::Key_Escape), ToolBar2,
         [this] { reject(); }},
        {&ActRestrict, "ActRestrict", QString(), QKeySequence(Qt::Key_F5), nullptr,
         [this] { flipRestricted(); }},
    };
    for (const Command &c : commands) {
        auto *action = new QAction(c.text, this);
        action->setObjectName(QString::fromLatin1(c.name));
        action->setShortcut(c.key);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, c.run);
        addAction(action);
        if (c.bar)
            c.bar->addAction(action);
        *c.action = action;
    }

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("نام كاربر"), DBEditName);
    form->addRow(QStringLiteral("رمز عبور"), EditPassword);
    form->addRow(QString(), DBCheckBoxCanEdit);
    auto *bars = new QHBoxLayout;
    bars->addWidget(ToolBar1);
    bars->addStretch(1);
    bars->addWidget(ToolBar2);
    auto *main = new QVBoxLayout(this);
    main->addLayout(bars);
    main->addLayout(form);
    setTabOrder(DBEditName, EditPassword);
    setTabOrder(EditPassword, DBCheckBoxCanEdit);

    // Typing into a box puts the row into edit, as a data-aware box would.
    connect(DBEditName, &QLineEdit::textEdited, this, &TFrmUser::startEdit);
    connect(EditPassword, &QLineEdit::textEdited, this, &TFrmUser::startEdit);
    connect(DBCheckBoxCanEdit, &QCheckBox::clicked, this, &TFrmUser::startEdit);
    EnterNavigation::install(this);
    ChoiceEnter::install(this);
}

// m_loading marks the fill so startEdit does not put the row into edit while the boxes change. The
// password box is always left empty, and the check box is cleared for a new row or when there is
// no current row.
void TFrmUser::loadBoxes()
{
    m_loading = true;
    const bool adding = m_pas->state() == RowSet::State::Insert;
    DBEditName->setMaxLength(adding ? kTypedNameLength : kStoredNameLength);
    DBEditName->setText(m_pas->currentIndex() >= 0 ? UserRules::shownName(*m_pas) : QString());
    EditPassword->clear();
    DBCheckBoxCanEdit->setChecked(!adding && m_pas->currentIndex() >= 0 &&
                                  UserRules::isRestricted(*m_pas));
    m_loading = false;
}

// Only a browsing row is put into edit; a row already in insert or edit is left as it is.
void TFrmUser::startEdit()
{
    if (!m_loading && m_pas->state() == RowSet::State::Browse)
        m_pas->edit();
}

// True when nothing is being edited. False when UserRules::save refuses, and the boxes then keep
// what was typed; on success they are reloaded, which empties the password box.
bool TFrmUser::saveRow()
{
    if (!m_pas->isEditing())
        return true;
    const UserRules::Boxes boxes{DBEditName->text(), EditPassword->text(),
                                 DBCheckBoxCanEdit->isChecked()};
    if (!UserRules::save(*m_pas, boxes, m_prompter))
        return false;
    loadBoxes();
    return true;
}

// Any row being edited is saved first, and a refused save stops the new row.
void TFrmUser::newRow()
{
    if (!saveRow() || !m_pas->append())
        return;
    loadBoxes();
    DBEditName->setFocus(Qt::OtherFocusReason);
}

void TFrmUser::cancelRow()
{
    m_pas->cancel();
    loadBoxes();
}

// A refused save keeps the current row.
void TFrmUser::step(bool forward)
{
    if (!saveRow())
        return;
    if (forward)
        m_pas->next();
    else
        m_pas->prior();
}

// F5 flips the check box and saves at once; it is ignored for a restricted viewer or when there is
// no current row.
void TFrmUser::flipRestricted()
{
    if (m_restricted || m_pas->currentIndex() < 0)
        return;
    DBCheckBoxCanEdit->setChecked(!DBCheckBoxCanEdit->isChecked());
    startEdit();
    saveRow();
}

void TFrmUser::reject()
{
    // What was typed is kept: closing saves the row first, and a refused save keeps the window.
    if (!saveRow())
        return;
    QDialog::reject();
}

void TFrmUser::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_pas->isEditing())
        m_pas->isOpen() ? m_pas->requery() : m_pas->open();
    showCurrentUser();
    DBEditName->setFocus(Qt::OtherFocusReason);
}

void TFrmUser::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // Rechecks the user each time the window becomes active, as the table may have moved while the
    // window was inactive.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        showCurrentUser();
}

void TFrmUser::showCurrentUser()
{
    if (m_pas->isEditing())
        return;
    // A non-positive id counts as not found; locate moves the table onto that user's row, so their
    // own row becomes current.
    const bool found = m_currentUserId > 0 && m_pas->locate(QStringLiteral("Id"), m_currentUserId);
    // Without a known current user nobody gets more than a restricted user would.
    m_restricted = !found || UserRules::isRestricted(*m_pas);
    loadBoxes();
    applyRestriction();
    // Nor may they see or change somebody else's row.
    DBEditName->setEnabled(found);
    EditPassword->setEnabled(found);
    if (!found)
        DBEditName->clear();
}

void TFrmUser::applyRestriction()
{
    // The toolbar, the check box and every command except close follow m_restricted.
    ToolBar1->setVisible(!m_restricted);
    DBCheckBoxCanEdit->setVisible(!m_restricted);
    for (QAction *a : {ActNew, ActSave, ActCancel, ActPrior, ActNext, ActRestrict})
        a->setEnabled(!m_restricted);
}
