#pragma once

#include <QSqlDatabase>
#include <QString>
#include <optional>

// Users are rows of `Pas`; the stored name is the typed name with "1" put in front.
namespace Users {

QString storedName(const QString &typedName);

struct User {
    int id = 0;
    QString typedName;
    bool restricted = false; // `CanEdit` set
};

// The row whose stored name equals "1" + the typed name exactly (letter case counts).
std::optional<User> findByName(const QSqlDatabase &db, const QString &typedName);
// The password is compared with its surrounding blanks trimmed.
bool checkPassword(const QSqlDatabase &db, int userId, const QString &typedPassword);

// The first user's name and password come from settings with our defaults (see README).
struct FirstUser {
    QString name;
    QString password;
};
FirstUser firstUserSettings();

// Adds the first user when `Pas` has no row. Returns the typed name of the first user now in
// the table (the one added, or the existing first row), or nothing on error.
std::optional<QString> ensureFirstUser(const QSqlDatabase &db, const FirstUser &user);

// Adds a user; false when the name is taken, too long (nine characters) or empty.
bool addUser(const QSqlDatabase &db, const QString &typedName, const QString &password,
             bool restricted);

} // namespace Users
