/*
 * Runs the login dialog over its own database connection, opened under a unique name, with a
 * LoginRules built on it. Each time a box is left or the dialog confirmed, the rules decide which
 * box gets focus next and whether the user or password box is cleared. The date box feeds the
 * shared working date on construction, on each leave, on F1 and on acceptance. Acceptance takes
 * the user from the rules and closes the connection before the dialog closes; otherwise the
 * destructor closes it.
 */
#include "loginwindow.h"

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

LoginWindow::LoginWindow(WorkingDate *workingDate, Prompter &prompter, QWidget *parent)
    : QDialog(parent), m_workingDate(workingDate), m_prompter(prompter),
      m_connectionName(QStringLiteral("login-") + QUuid::createUuid().toString())
{
    buildUi();
    openLoginConnection();
    m_dateBox->setDateText(tNdate());
    // The working date is set at once from today's date, before any box is left.
    m_workingDate->set(m_dateBox->dateText());
}

LoginWindow::~LoginWindow()
{
    closeLoginConnection();
}

void LoginWindow::buildUi()
{
    setWindowTitle(Prompter::defaultTitle());
    setLayoutDirection(Qt::RightToLeft);

    m_dateBox = new DateEdit(this);
    m_dateBox->setObjectName(QStringLiteral("dateBox"));
    m_dateButton = new QToolButton(this);
    m_dateButton->setObjectName(QStringLiteral("dateButton"));
    m_dateButton->setText(QStringLiteral("تاريخ روز"));
    // With no focus of its own, clicking the button does not make the date box lose focus and run
    // its leave handler.
    m_dateButton->setFocusPolicy(Qt::NoFocus);
    m_userBox = new QLineEdit(this);
    m_userBox->setObjectName(QStringLiteral("userBox"));
    m_userBox->setMaxLength(9);
    m_passwordBox = new QLineEdit(this);
    m_passwordBox->setObjectName(QStringLiteral("passwordBox"));
    m_passwordBox->setEchoMode(QLineEdit::Password);
    m_okButton = new QPushButton(QStringLiteral("تائيد"), this);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_okButton->setAutoDefault(false);
    m_cancelButton = new QPushButton(QStringLiteral("انصراف"), this);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_cancelButton->setAutoDefault(false);

    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(m_dateBox);
    dateRow->addWidget(m_dateButton);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("تاريخ روز جاري : "), dateRow);
    form->addRow(QStringLiteral("نام كاربر : "), m_userBox);
    form->addRow(QStringLiteral("كلمه عبور :"), m_passwordBox);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    auto *status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    status->addWidget(new QLabel(QStringLiteral("(F1) تـاريـخ روز "), status));
    auto *main = new QVBoxLayout(this);
    main->addLayout(form);
    main->addLayout(buttons);
    main->addWidget(status);
    setTabOrder(m_dateBox, m_userBox);
    setTabOrder(m_userBox, m_passwordBox);
    setTabOrder(m_passwordBox, m_okButton);
    setTabOrder(m_okButton, m_cancelButton);

    addWindowKeys<LoginWindow>(
        this, {
                  {"ActNowDate", QKeySequence(Qt::Key_F1), &LoginWindow::ActNowDate},
                  {"ActClose", QKeySequence(Qt::Key_Escape), &LoginWindow::reject},
                  {"AcTShowUser", QKeySequence(Qt::CTRL | Qt::Key_F10), &LoginWindow::AcTShowUser},
              });
    connect(m_dateButton, &QToolButton::clicked, this, &LoginWindow::ActNowDate);
    connect(m_okButton, &QPushButton::clicked, this, &LoginWindow::confirm);
    connect(m_cancelButton, &QPushButton::clicked, this, [this] {
        // A click on cancel leaves the password box first, which may already have logged in.
        if (isVisible())
            reject();
    });
    EnterNavigation::install(this);

    LeaveWatcher::watch(m_userBox, [this] {
        // m_rules is null once the connection has been closed. In that case the fallback only
        // refocuses the user box, and only when it holds text.
        if (m_rules)
            follow(m_rules->userLeft(m_userBox->text()));
        else if (!m_userBox->text().isEmpty())
            follow(LoginRules::Next::User);
    });
    LeaveWatcher::watch(m_passwordBox, [this] {
        if (m_rules)
            follow(m_rules->passwordLeft(m_userBox->text(), m_passwordBox->text(),
                                         m_dateBox->dateText()));
    });
    LeaveWatcher::watch(m_dateBox, [this] {
        // The working date follows the box on every leave, whether or not the date is then
        // accepted. Without rules, a CheckDate result below 4 sends focus back to the date box.
        m_workingDate->set(m_dateBox->dateText());
        if (m_rules)
            follow(m_rules->dateLeft(m_dateBox->dateText()));
        else if (CheckDate(m_dateBox->dateText(), m_prompter) < 4)
            follow(LoginRules::Next::Date);
    });
}

void LoginWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The program starts here: the window must take the keyboard at once.
    raise();
    activateWindow();
    m_dateBox->setFocus(Qt::ActiveWindowFocusReason);
}

void LoginWindow::openLoginConnection()
{
    const ConnectionString cs =
        ConnectionString::parse(Registry(Registry::Key::ConfigDB).text(ConfigDB::ConnectionString));
    QString error;
    m_db = YearDatabase::open(cs, m_connectionName, &error, &m_yearFault);
    // A year fault gets its own message. Only other open failures go to the shared database error
    // handler, and the rules are built either way, even over a closed database.
    if (m_yearFault != DbFaults::Kind::None) {
        // A missing or bad year file: one message that names it, and nothing is written to it.
        m_prompter.error(error);
    } else if (!m_db.isOpen()) {
        // Without a year nobody can log in; the handler says so and Esc ends the program.
        DbErrors::report(QSqlError(error, error, QSqlError::UnknownError),
                         QStringLiteral("login connection"));
    }
    m_rules = std::make_unique<LoginRules>(m_db, m_prompter);
}

void LoginWindow::closeLoginConnection()
{
    // The rules and the database handle are dropped before the named connection is closed, so
    // nothing still refers to it.
    m_rules.reset();
    m_db = QSqlDatabase();
    YearDatabase::close(m_connectionName);
}

void LoginWindow::follow(LoginRules::Next next)
{
    // The clear flags are applied before focus moves, so the box that gets focus is already empty.
    if (m_rules && m_rules->clearUser())
        m_userBox->clear();
    if (m_rules && m_rules->clearPassword())
        m_passwordBox->clear();
    switch (next) {
    case LoginRules::Next::User:
        m_userBox->setFocus(Qt::OtherFocusReason);
        break;
    case LoginRules::Next::Password:
        m_passwordBox->setFocus(Qt::OtherFocusReason);
        break;
    case LoginRules::Next::Date:
        m_dateBox->setFocus(Qt::OtherFocusReason);
        break;
    case LoginRules::Next::Accept:
        m_workingDate->set(m_dateBox->dateText());
        // The user must be read from the rules before closeLoginConnection resets them.
        m_user = m_rules->user();
        closeLoginConnection();
        accept();
        break;
    case LoginRules::Next::Stay:
        break;
    }
}

void LoginWindow::confirm()
{
    // The OK button goes through the rules the same way leaving a box does, but with all three
    // values at once.
    if (m_rules)
        follow(m_rules->confirm(m_userBox->text(), m_passwordBox->text(), m_dateBox->dateText()));
}

void LoginWindow::ActNowDate()
{
    m_dateBox->setDateText(tNdate());
    m_workingDate->set(m_dateBox->dateText());
}

void LoginWindow::AcTShowUser()
{
    if (m_rules)
        m_rules->maintenanceKey();
}
