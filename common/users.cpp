/*
 * Looks up, checks and creates users in the Pas table. Stored names carry a leading "1" and are
 * compared in the program after trailing blanks are chopped. Passwords are trimmed and pass
 * through PasswordHash both when added and when checked. ensureFirstUser reads the first row by
 * Id, and adds the given user only when the table is empty.
 */
#include "users.h"

#include "passwordhash.h"
#include "registry.h"
#include "sqlexec.h"

namespace Users {

namespace {
constexpr int kMaxTypedName = 9; // `Pas.Name` holds ten characters with the "1" in front
}

QString storedName(const QString &typedName) { return QLatin1Char('1') + typedName; }

std::optional<User> findByName(const QSqlDatabase &db, const QString &typedName)
{
    if (typedName.isEmpty() || !db.isOpen())
        return std::nullopt;
    SqlExec sql(db);
    // Compared in the program, so that letter case always counts whatever the engine's collation.
    QSqlQuery q = sql.select(QStringLiteral("select Id, Name, CanEdit from Pas order by Id"));
    const QString wanted = storedName(typedName);
    while (q.next()) {
        QString name = q.value(1).toString();
        // Trailing blanks are chopped before comparing, so a padded stored value such as "1ali   "
        // matches the typed name "ali".
        while (name.endsWith(QLatin1Char(' ')))
            name.chop(1);
        if (name == wanted)
            return User{q.value(0).toInt(), typedName, q.value(2).toBool()};
    }
    return std::nullopt;
}

bool checkPassword(const QSqlDatabase &db, int userId, const QString &typedPassword)
{
    const QString stored =
        SqlExec(db).scalar(QStringLiteral("select Password from Pas where Id = ?"), {userId})
            .toString();
    // The password is trimmed here just as addUser trims it before hashing, so blanks around it
    // never decide the result.
    return PasswordHash::verify(typedPassword.trimmed(), stored);
}

FirstUser firstUserSettings()
{
    Registry zava(Registry::Key::Zava);
    return {zava.text(QStringLiteral("FirstUserName"), QStringLiteral("a")),
            zava.text(QStringLiteral("FirstUserPassword"), QStringLiteral("1"))};
}

bool addUser(const QSqlDatabase &db, const QString &typedName, const QString &password,
             bool restricted)
{
    // findByName gives nothing when db is closed, so in that case the insert is attempted and its
    // own result is returned.
    if (typedName.isEmpty() || typedName.size() > kMaxTypedName || findByName(db, typedName))
        return false;
    return SqlExec(db).run(QStringLiteral("insert into Pas (Name, Password, CanEdit) values (?, ?, ?)"),
                           {storedName(typedName), PasswordHash::make(password.trimmed()),
                            restricted ? 1 : 0});
}

std::optional<QString> ensureFirstUser(const QSqlDatabase &db, const FirstUser &user)
{
    if (!db.isOpen())
        return std::nullopt;
    SqlExec sql(db);
    bool ok = false;
    QSqlQuery q = sql.select(QStringLiteral("select Name from Pas order by Id"), {}, &ok);
    if (!ok)
        return std::nullopt;
    if (q.next()) {
        QString name = q.value(0).toString().trimmed();
        // The stored "1" is stripped, so "1a" gives "a"; a name without the prefix comes back as
        // it is.
        return name.startsWith(QLatin1Char('1')) ? name.mid(1) : name;
    }
    if (!addUser(db, user.name, user.password, false))
        return std::nullopt;
    return user.name;
}

} // namespace Users
