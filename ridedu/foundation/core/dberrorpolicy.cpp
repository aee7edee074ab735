#include "dberrorpolicy.h"

#include "prompter.h"

namespace DbErrorPolicy {

bool isLostConnection(const QSqlError &error)
{
    // SQLite reports every failed statement as a "connection" error, so the kind alone says
    // nothing; the engine's own code does: SQLite's I/O, corrupt, can't-open and not-a-database
    // results, or an SQLSTATE of the connection class 08.
    const QString code = error.nativeErrorCode();
    bool numeric = false;
    const int sqlite = code.toInt(&numeric);
    if (numeric && code.size() != 5) {
        const int primary = sqlite & 0xff;
        return primary == 10 || primary == 11 || primary == 14 || primary == 26;
    }
    if (code.startsWith(QLatin1String("08")))
        return true;
    return error.type() == QSqlError::ConnectionError && code.isEmpty();
}

Action handle(const QSqlError &error, Prompter &prompter)
{
    if (isLostConnection(error)) {
        prompter.error(
            QStringLiteral(".  اتصال با داده ها قطع شد لطفا نرم افزار را دوباره راه اندازي نماييد"));
        return Action::Quit;
    }
    const Prompter::Button answer = prompter.show(
        {Prompter::Icon::Warning, QStringLiteral("هشدار ورود اطلاعات اشتباه"),
         QStringLiteral("شـما در نحـوه ورود اطـلـاعـات خـطـا کـرده ايد آيـا مـايـل بـه ادامـه هـسـتـيـد؟"),
         Prompter::Yes | Prompter::No, Prompter::Yes});
    return answer == Prompter::No ? Action::Quit : Action::Continue;
}

} // namespace DbErrorPolicy
