#pragma once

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
class TFrmFirst : public QDialog
{
    Q_OBJECT
public:
    TFrmFirst(WorkingDate *workingDate, Prompter &prompter, QWidget *parent = nullptr);
    ~TFrmFirst() override;

    std::optional<Users::User> user() const { return m_user; }
    bool hasConnection() const { return m_db.isOpen(); }

    DateEdit *MaskEdit1 = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QLineEdit *EditUser = nullptr;
    QLineEdit *Password = nullptr;
    QPushButton *BitBtn2 = nullptr;
    QPushButton *BitBtn3 = nullptr;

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
    std::unique_ptr<LoginRules> m_rules;
    std::optional<Users::User> m_user;
};
