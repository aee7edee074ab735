#pragma once

#include "dbfaults.h"

#include "loginrules.h"

#include <QDialog>
#include <QSqlDatabase>
#include <memory>

class DateEdit;
class QLineEdit;
class QPushButton;
class QToolButton;
class QStatusBar;
class Prompter;
class WorkingDate;

// The login window: working date, user name and password, checked against the users of the
// year named in the registry, over a connection of its own that closes after login.
class LoginWindow : public QDialog
{
    Q_OBJECT
public:
    LoginWindow(WorkingDate *workingDate, Prompter &prompter, QWidget *parent = nullptr);
    ~LoginWindow() override;

    std::optional<Users::User> user() const { return m_user; }
    bool hasConnection() const { return m_db.isOpen(); }
    // Why the year could not be opened, when its file is missing or bad.
    DbFaults::Kind yearFault() const { return m_yearFault; }

    DateEdit *m_dateBox = nullptr;
    QToolButton *m_dateButton = nullptr;
    QLineEdit *m_userBox = nullptr;
    QLineEdit *m_passwordBox = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildUi();
    void openLoginConnection();
    void closeLoginConnection();
    void follow(LoginRules::Next next);
    void ActNowDate();
    void AcTShowUser();
    void confirm();

    WorkingDate *m_workingDate;
    Prompter &m_prompter;
    QString m_connectionName;
    QSqlDatabase m_db;
    DbFaults::Kind m_yearFault = DbFaults::Kind::None;
    std::unique_ptr<LoginRules> m_rules;
    std::optional<Users::User> m_user;
};
