#pragma once

#include "users.h"

#include <QSqlDatabase>
#include <optional>

class Prompter;

// The checks of the login window, apart from its widgets. Each step tells the window where
// the focus goes next and whether a box is to be cleared.
class LoginRules
{
public:
    enum class Next { Stay, User, Password, Date, Accept };

    LoginRules(const QSqlDatabase &db, Prompter &prompter) : m_db(db), m_prompter(prompter) {}

    // Leaving the user box. Unknown name: message, the box is cleared, focus back on it.
    Next userLeft(const QString &typedUser);
    // Leaving the password box: checks it, and on success runs the confirm step at once.
    Next passwordLeft(const QString &typedUser, const QString &typedPassword,
                      const QString &dateText);
    // "تائيد": nothing unless both boxes are filled; the date must be there.
    Next confirm(const QString &typedUser, const QString &typedPassword, const QString &dateText);
    // Leaving the date box: the date check; a rejected date keeps the focus there.
    Next dateLeft(const QString &dateText);
    // Ctrl+F10: adds the first user to an empty table and shows the first user's name.
    void maintenanceKey();

    // The user who logged in (name and password), once confirm accepted.
    std::optional<Users::User> user() const { return m_accepted ? m_user : std::nullopt; }
    bool clearUser() const { return m_clearUser; }
    bool clearPassword() const { return m_clearPassword; }

private:
    QSqlDatabase m_db;
    Prompter &m_prompter;
    std::optional<Users::User> m_user;
    bool m_passwordOk = false;
    bool m_accepted = false;
    bool m_clearUser = false;
    bool m_clearPassword = false;
};
