/*
 * Maps a database error to a message and an action. The error is classified by DbFaults first.
 * Kinds with a known cause get their own message, naming the year where DbFaults puts it in.
 * Unknown kinds get the booth's continue question. Before a quit, a note or a second question
 * covers a row still being typed.
 */
#include "dberrorpolicy.h"

#include "dbfaults.h"
#include "prompter.h"

namespace DbErrorPolicy
{

namespace
{
const QString kUnsavedLost = QStringLiteral("آنچه روي صفحه در حال ورود بود ثبت نشد.");
const QString kQuitWithUnsaved = QStringLiteral(
    "آنچه روي صفحه در حال ورود است ثبت نشده و با بستن برنامه از دست مي رود. برنامه بسته شود؟");
} // namespace

// Which kinds count here is decided by DbFaults::isFatal on the classified kind.
bool isLostConnection(const QSqlError &error)
{
    return DbFaults::isFatal(DbFaults::classify(error));
}

Action handle(const QSqlError &error, Prompter &prompter, const Context &context)
{
    const DbFaults::Kind kind = DbFaults::classify(error);
    switch (kind) {
    case DbFaults::Kind::Busy:
    case DbFaults::Kind::DiskFull:
    case DbFaults::Kind::ReadOnly:
        prompter.warn(DbFaults::message(kind, context.year));
        return Action::Continue;
    case DbFaults::Kind::LostConnection:
        // Only a year on a server is offered a reconnect; a lost connection to a local year falls
        // through to the message-and-quit path of the bad years.
        if (context.onServer) {
            prompter.error(DbFaults::serverAwayMessage());
            return Action::Reconnect;
        }
        [[fallthrough]];
    case DbFaults::Kind::Missing:
    case DbFaults::Kind::NotDatabase:
    case DbFaults::Kind::Corrupt:
    case DbFaults::Kind::NetworkFolder:
    case DbFaults::Kind::NewerVersion: {
        QString text = DbFaults::message(kind, context.year);
        // The note is added to the same message, so quitting never drops the row on screen without
        // a word.
        if (context.unsavedTyping)
            text += QStringLiteral("\n") + kUnsavedLost;
        prompter.error(text);
        return Action::Quit;
    }
    // None and Other leave the switch and get the generic question below.
    case DbFaults::Kind::None:
    case DbFaults::Kind::Other:
        break;
    }
    const Prompter::Button answer = prompter.show(
        {Prompter::Icon::Warning, QStringLiteral("هشدار ورود اطلاعات اشتباه"),
         QStringLiteral(
             "شـما در نحـوه ورود اطـلـاعـات خـطـا کـرده ايد آيـا مـايـل بـه ادامـه هـسـتـيـد؟"),
         Prompter::Yes | Prompter::No, Prompter::Yes});
    // Only an explicit No goes on to quit; Yes is the default button.
    if (answer != Prompter::No)
        return Action::Continue;
    // With a row being typed a second question is asked, and declining it keeps the program
    // running.
    if (context.unsavedTyping && !prompter.askYesNo(kQuitWithUnsaved))
        return Action::Continue;
    return Action::Quit;
}

} // namespace DbErrorPolicy
