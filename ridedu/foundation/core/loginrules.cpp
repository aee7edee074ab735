/*
 * Runs the login checks in the order the window's focus moves. m_user caches the last user looked
 * up and m_passwordOk whether the password checked against that user. userLeft looks up the name.
 * passwordLeft checks the password and then runs confirm. confirm checks again when needed and
 * demands a date before accepting. dateLeft passes the date to CheckDate. The clear flags describe
 * only the last step, for the window to read after it.
 */
#include "loginrules.h"

#include "prompter.h"
#include "workingdates.h"

namespace {
const QString kNoSuchUser = QStringLiteral("!چنين كاربري وجود ندارد");
const QString kEnterUser = QStringLiteral("!نام كاربر را وارد كنيد");
const QString kWrongPassword = QStringLiteral("!رمز عبور اشتباه است");
const QString kEnterDate = QStringLiteral("لطفا تاريخ را وارد كنيد");
} // namespace

LoginRules::Next LoginRules::userLeft(const QString &typedUser)
{
    // Every step starts by resetting the clear flags, so a request from an earlier step is never
    // repeated.
    m_clearUser = m_clearPassword = false;
    if (typedUser.isEmpty())
        return Next::Stay;
    // Leaving the box with the same name again skips the lookup and keeps the earlier password
    // result.
    if (m_user && m_user->typedName == typedUser)
        return Next::Stay;
    m_user = Users::findByName(m_db, typedUser);
    // A new lookup makes any earlier password check void.
    m_passwordOk = false;
    if (!m_user) {
        m_prompter.inform(kNoSuchUser);
        m_clearUser = true;
        return Next::User;
    }
    return Next::Stay;
}

LoginRules::Next LoginRules::passwordLeft(const QString &typedUser, const QString &typedPassword,
                                          const QString &dateText)
{
    m_clearUser = m_clearPassword = false;
    if (typedUser.isEmpty()) {
        m_prompter.inform(kEnterUser);
        return Next::User;
    }
    if (typedPassword.isEmpty())
        return Next::Stay;
    // When no user, or another user, was looked up, the user step runs first and a refused name
    // stops here; after it, m_user is set.
    if (!m_user || m_user->typedName != typedUser) {
        const Next n = userLeft(typedUser);
        if (n != Next::Stay)
            return n;
    }
    m_passwordOk = Users::checkPassword(m_db, m_user->id, typedPassword);
    if (!m_passwordOk) {
        m_prompter.inform(kWrongPassword);
        m_clearPassword = true;
        return Next::Password;
    }
    return confirm(typedUser, typedPassword, dateText);
}

LoginRules::Next LoginRules::confirm(const QString &typedUser, const QString &typedPassword,
                                     const QString &dateText)
{
    if (typedUser.isEmpty() || typedPassword.isEmpty())
        return Next::Stay;
    // The confirm button can be reached without leaving the password box: check it here too.
    if (!m_passwordOk || !m_user || m_user->typedName != typedUser) {
        m_user = Users::findByName(m_db, typedUser);
        m_passwordOk = m_user && Users::checkPassword(m_db, m_user->id, typedPassword);
        if (!m_user) {
            m_prompter.inform(kNoSuchUser);
            m_clearUser = true;
            return Next::User;
        }
        if (!m_passwordOk) {
            m_prompter.inform(kWrongPassword);
            m_clearPassword = true;
            return Next::Password;
        }
    }
    // Name and password are right, but acceptance waits for a date.
    if (isEmptyDate(dateText)) {
        m_prompter.inform(kEnterDate);
        return Next::Date;
    }
    m_accepted = true;
    return Next::Accept;
}

LoginRules::Next LoginRules::dateLeft(const QString &dateText)
{
    // Any CheckDate result below 4 keeps the focus on the date box.
    return CheckDate(dateText, m_prompter) < 4 ? Next::Date : Next::Stay;
}

void LoginRules::maintenanceKey()
{
    const auto name = Users::ensureFirstUser(m_db, Users::firstUserSettings());
    // Nothing is shown when ensureFirstUser returns no name.
    if (name)
        m_prompter.inform(*name);
}
