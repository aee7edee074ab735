#include "dberrorpolicy.h"

#include "prompter.h"

namespace DbErrorPolicy {

bool isLostConnection(const QSqlError &error)
{
    return error.type() == QSqlError::ConnectionError;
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
