/*
 * Edits the user rows of the shared row set m_pas through a name box, a password box and a
 * restricted check box, with actions for new, save, cancel, previous and next. Row-set signals
 * refill the boxes through loadBoxes, and typing in a box puts the row into edit. Every move, new
 * row or close first goes through saveRow, which hands the boxes to UserRules::save. On each show
 * and activation, showCurrentUser locates the logged-in user's row; when that row is missing or
 * restricted, it hides the toolbar and disables the editing actions.
 */
#include "userswindow.h"

#include "boothdata.h"
#include "choiceenter.h"
#include "enternavigation.h"
#include "prompter.h"
#include "rowset.h"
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
constexpr int kStoredNameLength = 10;
} // namespace

UsersWindow::UsersWindow(const WindowContext &context, QWidget *parent)
    : QDialog(parent), m_pas(context.booth->users), m_prompter(*context.prompter)
{
    buildUi();
    // Every move or refresh of the row set refills the boxes, so step only moves the row and
    // leaves the refill to these signals.
    connect(m_pas, &RowSet::currentChanged, this, &UsersWindow::loadBoxes);
    connect(m_pas, &RowSet::reset, this, &UsersWindow::loadBoxes);
    loadBoxes();
}

void UsersWindow::buildUi()
{
    setWindowTitle(QStringLiteral("كاربران"));
    setLayoutDirection(Qt::RightToLeft);

    m_nameBox = new QLineEdit(this);
    m_nameBox->setObjectName(QStringLiteral("nameBox"));
    m_passwordBox = new QLineEdit(this);
    m_passwordBox->setObjectName(QStringLiteral("passwordBox"));
    m_passwordBox->setEchoMode(QLineEdit::Password);
    m_passwordBox->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    m_canEditCheck = new QCheckBox(QStringLiteral("کاربر محدود"), this);
    m_canEditCheck->setObjectName(QStringLiteral("canEditCheck"));

    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("toolBar"));
    m_closeBar = new QToolBar(this);
    m_closeBar->setObjectName(QStringLiteral("closeBar"));

    struct Command {
        QAction **action;
        const char *name;
        QString text;
        QKeySequence key;
        QToolBar *bar;
        std::function<void()> run;
    };
    const Command commands[] = {
        {&m_newAction, "newAction", QStringLiteral("جديد"), {}, m_toolBar, [this] { newRow(); }},
        {&m_saveAction, "saveAction", QStringLiteral("ثبت"), {}, m_toolBar, [this] { saveRow(); }},
        {&m_cancelAction,
         "cancelAction",
         QStringLiteral("انصراف"),
         {},
         m_toolBar,
         [this] { cancelRow(); }},
        {&m_priorAction,
         "priorAction",
         QStringLiteral("قبلي"),
         {},
         m_toolBar,
         [this] { step(false); }},
        {&m_nextAction,
         "nextAction",
         QStringLiteral("بعدي"),
         {},
         m_toolBar,
         [this] { step(true); }},
        {&m_closeAction, "closeAction", QStringLiteral("خروج"), QKeySequence(Qt::Key_Escape),
         m_closeBar, [this] { reject(); }},
        {&m_restrictAction, "restrictAction", QString(), QKeySequence(Qt::Key_F5), nullptr,
         [this] { flipRestricted(); }},
    };
    // Each action is also added to the dialog, so its window shortcut works even when it sits on
    // no toolbar (as with F5) or its toolbar is hidden for a restricted user.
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
    form->addRow(QStringLiteral("نام كاربر"), m_nameBox);
    form->addRow(QStringLiteral("رمز عبور"), m_passwordBox);
    form->addRow(QString(), m_canEditCheck);
    auto *bars = new QHBoxLayout;
    bars->addWidget(m_toolBar);
    bars->addStretch(1);
    bars->addWidget(m_closeBar);
    auto *main = new QVBoxLayout(this);
    main->addLayout(bars);
    main->addLayout(form);
    setTabOrder(m_nameBox, m_passwordBox);
    setTabOrder(m_passwordBox, m_canEditCheck);

    // Typing into a box puts the row into edit, as a data-aware box would.
    connect(m_nameBox, &QLineEdit::textEdited, this, &UsersWindow::startEdit);
    connect(m_passwordBox, &QLineEdit::textEdited, this, &UsersWindow::startEdit);
    connect(m_canEditCheck, &QCheckBox::clicked, this, &UsersWindow::startEdit);
    EnterNavigation::install(this);
    ChoiceEnter::install(this);
}

void UsersWindow::loadBoxes()
{
    // Raised while the boxes are filled, so startEdit ignores any signal the filling raises and a
    // plain refill never puts the row into edit.
    m_loading = true;
    const bool adding = m_pas->state() == RowSet::State::Insert;
    m_nameBox->setMaxLength(adding ? kTypedNameLength : kStoredNameLength);
    m_nameBox->setText(m_pas->currentIndex() >= 0 ? UserRules::shownName(*m_pas) : QString());
    m_passwordBox->clear();
    // A row being inserted, or no current row, always shows unchecked, whatever the stored flag
    // says.
    m_canEditCheck->setChecked(!adding && m_pas->currentIndex() >= 0 &&
                               UserRules::isRestricted(*m_pas));
    m_loading = false;
}

void UsersWindow::startEdit()
{
    // Only a browsing row is put into edit; a row already in insert or edit is left as it is.
    if (!m_loading && m_pas->state() == RowSet::State::Browse)
        m_pas->edit();
}

bool UsersWindow::saveRow()
{
    // Nothing in edit counts as saved, so callers such as step, newRow and reject go on.
    if (!m_pas->isEditing())
        return true;
    const UserRules::Boxes boxes{m_nameBox->text(), m_passwordBox->text(),
                                 m_canEditCheck->isChecked()};
    // A refused save leaves the row in edit with the typed values and returns false, so the caller
    // stops.
    if (!UserRules::save(*m_pas, boxes, m_prompter))
        return false;
    loadBoxes();
    return true;
}

void UsersWindow::newRow()
{
    // A refused save stops here, so a new row never starts over an unsaved one; loadBoxes then
    // applies the shorter insert length.
    if (!saveRow() || !m_pas->append())
        return;
    loadBoxes();
    m_nameBox->setFocus(Qt::OtherFocusReason);
}

void UsersWindow::cancelRow()
{
    m_pas->cancel();
    loadBoxes();
}

void UsersWindow::step(bool forward)
{
    if (!saveRow())
        return;
    if (forward)
        m_pas->next();
    else
        m_pas->prior();
}

void UsersWindow::flipRestricted()
{
    // Restricted users, and a view with no current row, cannot flip the flag; otherwise the toggle
    // is saved at once.
    if (m_restricted || m_pas->currentIndex() < 0)
        return;
    m_canEditCheck->setChecked(!m_canEditCheck->isChecked());
    startEdit();
    saveRow();
}

void UsersWindow::reject()
{
    // What was typed is kept: closing saves the row first, and a refused save keeps the window.
    if (!saveRow())
        return;
    QDialog::reject();
}

void UsersWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A row in edit is not requeried, so typed values survive the window being hidden and shown
    // again; a row set never opened is opened instead.
    if (!m_pas->isEditing())
        m_pas->isOpen() ? m_pas->requery() : m_pas->open();
    showCurrentUser();
    m_nameBox->setFocus(Qt::OtherFocusReason);
}

void UsersWindow::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // Each activation moves back to the logged-in user's row, as long as nothing is being edited.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        showCurrentUser();
}

void UsersWindow::showCurrentUser()
{
    // A row in edit keeps its place, since locating another row would move away from the values
    // being typed.
    if (m_pas->isEditing())
        return;
    // An Id of 0 or less never matches, so until setCurrentUserId is called the view stays
    // restricted and the name box stays blank.
    const bool found = m_currentUserId > 0 && m_pas->locate(QStringLiteral("Id"), m_currentUserId);
    // Without a known current user nobody gets more than a restricted user would.
    m_restricted = !found || UserRules::isRestricted(*m_pas);
    loadBoxes();
    applyRestriction();
    // Nor may they see or change somebody else's row.
    m_nameBox->setEnabled(found);
    m_passwordBox->setEnabled(found);
    if (!found)
        m_nameBox->clear();
}

void UsersWindow::applyRestriction()
{
    m_toolBar->setVisible(!m_restricted);
    m_canEditCheck->setVisible(!m_restricted);
    // m_closeAction is left out, so a restricted user can still close the window.
    for (QAction *a :
         {m_newAction, m_saveAction, m_cancelAction, m_priorAction, m_nextAction, m_restrictAction})
        a->setEnabled(!m_restricted);
}
