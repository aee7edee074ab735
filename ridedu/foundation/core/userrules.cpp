/*
 * Checks the users window's boxes and writes them into the current Pas row. The name must be
 * filled, a new user needs a password, and no other row may hold the same name, compared with
 * trailing blanks dropped. Each refusal warns through the prompter and returns false before any
 * value is set.
 */
#include "userrules.h"

#include "passwordhash.h"
#include "prompter.h"
#include "rowset.h"
#include "sqlexec.h"
#include "users.h"

namespace UserRules
{

const QString kEnterName = QStringLiteral("!نام كاربر را وارد كنيد");
const QString kEnterPassword = QStringLiteral("!رمز عبور را وارد كنيد");
const QString kNameTaken = QStringLiteral("!اين نام كاربر قبلا ثبت شده است");

namespace
{
const QString kName = QStringLiteral("Name");
const QString kPassword = QStringLiteral("Password");
const QString kCanEdit = QStringLiteral("CanEdit");

QString withoutTrailingBlanks(QString s)
{
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}

// Login finds a user by name, so a name held by another row would lock one of them out.
bool nameTaken(const RowSet &pas, const QString &storedName)
{
    // A new row has no key yet, so every stored row counts as another user.
    const QVariant ownId = pas.state() == RowSet::State::Insert ? QVariant() : pas.key();
    QSqlQuery q = SqlExec(pas.database()).select(QStringLiteral("select Id, Name from Pas"));
    // Only trailing spaces are dropped: a stored "Ali  " matches a wanted "Ali".
    const QString wanted = withoutTrailingBlanks(storedName);
    while (q.next()) {
        if (withoutTrailingBlanks(q.value(1).toString()) == wanted &&
            !(ownId.isValid() && q.value(0) == ownId))
            return true;
    }
    return false;
}
} // namespace

QString shownName(const RowSet &pas)
{
    return pas.state() == RowSet::State::Insert ? QString() : pas.text(kName);
}

bool isRestricted(const RowSet &pas)
{
    return pas.value(kCanEdit).toBool();
}

bool save(RowSet &pas, const Boxes &boxes, Prompter &prompter)
{
    // With no current row there is nothing to save.
    if (pas.currentIndex() < 0)
        return false;
    // A browsed row is put into edit first; if edit() fails, nothing is written.
    if (pas.state() == RowSet::State::Browse && !pas.edit())
        return false;
    const bool adding = pas.state() == RowSet::State::Insert;
    const QString name = adding ? Users::storedName(boxes.name.trimmed()) : boxes.name;
    const QString password = boxes.password.trimmed();

    // For a new user the typed box is tested rather than its stored form, so a box of blanks is
    // refused whatever storedName adds to it.
    if ((adding ? boxes.name : name).trimmed().isEmpty()) {
        prompter.warn(kEnterName);
        return false;
    }
    if (adding && password.isEmpty()) {
        prompter.warn(kEnterPassword);
        return false;
    }
    // An existing user who keeps the shown name is not checked against its own row.
    if ((adding || name != pas.text(kName)) && nameTaken(pas, name)) {
        prompter.warn(kNameTaken);
        return false;
    }

    if (adding || name != pas.text(kName))
        pas.setValue(kName, name);
    // An empty box keeps the stored hash.
    if (!password.isEmpty())
        pas.setValue(kPassword, PasswordHash::make(password));
    // CanEdit is written as 1 or 0.
    if (adding || boxes.restricted != isRestricted(pas))
        pas.setValue(kCanEdit, boxes.restricted ? 1 : 0);
    return pas.post();
}

} // namespace UserRules
