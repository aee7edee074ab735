/*
 * Runs the login dialog, which takes a working date, user name and password over its own named
 * database connection. The constructor builds the widgets, opens the connection and LoginRules,
 * then fills today's date and stores it in WorkingDate. Leave-watchers on the three boxes and the
 * confirm button ask LoginRules for the next step. follow then clears boxes, moves focus or
 * finishes the login. On Accept, the user is copied out and the connection is closed before the
 * dialog accepts, and the destructor closes it again for every other way out.
 */
#include "tfrmfirst.h"

#include "dateedit.h"
#include "dberrors.h"
#include "enternavigation.h"
#include "leavewatcher.h"
#include "prompter.h"
#include "registry.h"
#include "windowkeys.h"
#include "workingdate.h"
#include "workingdates.h"
#include "yeardatabase.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QStatusBar>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>

// The connection name has a fresh UUID in it, so this connection never shares a name with another
// registered QSqlDatabase connection.
TFrmFirst::TFrmFirst(WorkingDate *workingDate, Prompter &prompter, QWidget *parent)
    : QDialog(parent), m_workingDate(workingDate), m_prompter(prompter),
      m_connectionName(QStringLiteral("login-") + QUuid::createUuid().toString())
{
    buildUi();
    openLoginConnection();
    // The date is pushed into WorkingDate at once, so it holds a date even if the user never
    // leaves the date box.
    MaskEdit1->setDateText(tNdate());
    m_workingDate->set(MaskEdit1->dateText());
}

TFrmFirst::~TFrmFirst() { closeLoginConnection(); }

void TFrmFirst::buildUi()
{
    setWindowTitle(Prompter::defaultTitle());
    setLayoutDirection(Qt::RightToLeft);

    MaskEdit1 = new DateEdit(this);
    MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("تاريخ روز"));
    // The today button takes no focus, so the tab chain set below stays date, user, password,
    // confirm, cancel.
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    EditUser = new QLineEdit(this);
    EditUser->setObjectName(QStringLiteral("EditUser"));
    EditUser->setMaxLength(9);
    Password = new QLineEdit(this);
    Password->setObjectName(QStringLiteral("Password"));
    Password->setEchoMode(QLineEdit::Password);
    BitBtn2 = new QPushButton(QStringLiteral("تائيد"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    // Neither button is auto-default, so Enter never presses a button only because it has focus.
    // Enter movement is left to EnterNavigation.
    BitBtn2->setAutoDefault(false);
    BitBtn3 = new QPushButton(QStringLiteral("انصراف"), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn3->setAutoDefault(false);

    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(MaskEdit1);
    dateRow->addWidget(SpeedButton1);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("تاريخ روز جاري : "), dateRow);
    form->addRow(QStringLiteral("نام كاربر : "), EditUser);
    form->addRow(QStringLiteral("كلمه عبور :"), Password);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn2);
    buttons->addWidget(BitBtn3);
    auto *status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    status->addWidget(new QLabel(QStringLiteral("(F1) تـاريـخ روز "), status));
    auto *main = new QVBoxLayout(this);
    main->addLayout(form);
    main->addLayout(buttons);
    main->addWidget(status);
    setTabOrder(MaskEdit1, EditUser);
    setTabOrder(EditUser, Password);
    setTabOrder(Password, BitBtn2);
    setTabOrder(BitBtn2, BitBtn3);

    // F1 and the today button both run ActNowDate. Esc rejects the dialog, and Ctrl+F10 goes to
    // the rules' maintenance handler.
    addWindowKeys<TFrmFirst>(this, {
        {"ActNowDate", QKeySequence(Qt::Key_F1), &TFrmFirst::ActNowDate},
        {"ActClose", QKeySequence(Qt::Key_Escape), &TFrmFirst::reject},
        {"AcTShowUser", QKeySequence(Qt::CTRL | Qt::Key_F10), &TFrmFirst::AcTShowUser},
    });
    connect(SpeedButton1, &QToolButton::clicked, this, &TFrmFirst::ActNowDate);
    connect(BitBtn2, &QPushButton::clicked, this, &TFrmFirst::confirm);
    connect(BitBtn3, &QPushButton::clicked, this, [this] {
        // A click on cancel leaves the password box first, which may already have logged in.
        if (isVisible())
            reject();
    });
    EnterNavigation::install(this);

    // m_rules is created in the constructor, so the else branches only matter if it is missing. In
    // that case a non-empty name keeps focus in the name box.
    LeaveWatcher::watch(EditUser, [this] {
        if (m_rules)
            follow(m_rules->userLeft(EditUser->text()));
        else if (!EditUser->text().isEmpty())
            follow(LoginRules::Next::User);
    });
    LeaveWatcher::watch(Password, [this] {
        if (m_rules)
            follow(m_rules->passwordLeft(EditUser->text(), Password->text(),
                                         MaskEdit1->dateText()));
    });
    // The date is stored in WorkingDate before the rules run, whatever they decide. Without rules,
    // a CheckDate result below 4 sends focus back to the date box.
    LeaveWatcher::watch(MaskEdit1, [this] {
        m_workingDate->set(MaskEdit1->dateText());
        if (m_rules)
            follow(m_rules->dateLeft(MaskEdit1->dateText()));
        else if (CheckDate(MaskEdit1->dateText(), m_prompter) < 4)
            follow(LoginRules::Next::Date);
    });
}

void TFrmFirst::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The program starts here: the window must take the keyboard at once.
    raise();
    activateWindow();
    MaskEdit1->setFocus(Qt::ActiveWindowFocusReason);
}

// The connection string comes from the ConfigDB registry key. An open failure is reported but not
// fatal: the rules are still built over the closed handle, and hasConnection lets the caller see
// the failure.
void TFrmFirst::openLoginConnection()
{
    const ConnectionString cs =
        ConnectionString::parse(Registry(Registry::Key::ConfigDB).text(ConfigDB::ConnectionString));
    QString error;
    m_db = YearDatabase::open(cs, m_connectionName, &error);
    if (!m_db.isOpen()) {
        // Without a year nobody can log in; the handler says so and Esc ends the program.
        DbErrors::report(QSqlError(error, error, QSqlError::UnknownError),
                         QStringLiteral("login connection"));
    }
    m_rules = std::make_unique<LoginRules>(m_db, m_prompter);
}

void TFrmFirst::closeLoginConnection()
{
    // The rules and this object's QSqlDatabase copy are dropped before the named connection is
    // closed. Qt warns when a connection that is still in use is removed.
    m_rules.reset();
    m_db = QSqlDatabase();
    YearDatabase::close(m_connectionName);
}

void TFrmFirst::follow(LoginRules::Next next)
{
    // The rules decide separately from next whether either box is emptied, so a wrong password can
    // clear it while focus goes elsewhere.
    if (m_rules && m_rules->clearUser())
        EditUser->clear();
    if (m_rules && m_rules->clearPassword())
        Password->clear();
    switch (next) {
    case LoginRules::Next::User:
        EditUser->setFocus(Qt::OtherFocusReason);
        break;
    case LoginRules::Next::Password:
        Password->setFocus(Qt::OtherFocusReason);
        break;
    case LoginRules::Next::Date:
        MaskEdit1->setFocus(Qt::OtherFocusReason);
        break;
    // The user is copied before closeLoginConnection, because that call destroys m_rules. The date
    // is stored again in case it changed since the box was last left.
    case LoginRules::Next::Accept:
        m_workingDate->set(MaskEdit1->dateText());
        m_user = m_rules->user();
        closeLoginConnection();
        accept();
        break;
    case LoginRules::Next::Stay:
        break;
    }
}

// Confirm sends all three values at once, so it works even when no box has been left yet.
void TFrmFirst::confirm()
{
    if (m_rules)
        follow(m_rules->confirm(EditUser->text(), Password->text(), MaskEdit1->dateText()));
}

void TFrmFirst::ActNowDate()
{
    MaskEdit1->setDateText(tNdate());
    m_workingDate->set(MaskEdit1->dateText());
}

// Does nothing when there are no rules.
void TFrmFirst::AcTShowUser()
{
    if (m_rules)
        m_rules->maintenanceKey();
}
