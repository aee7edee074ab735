#pragma once

#include <QSqlError>
#include <QString>

class Prompter;

// The program-wide answer to a database error. A statement the data refused gets the booth's
// question whether to go on; a busy year, a full disk or a read-only year gets its own message
// and the work stays on screen; a year that is gone or bad gets a message naming it, after which
// the program cannot go on. A lost server (PostgreSQL restarted, network cut) gets a message that
// it cannot be reached and the work is kept; the connection is made again at the next action and
// the row being typed stays on screen.
// Ending the program never drops typing on screen without a word.
namespace DbErrorPolicy
{
enum class Action { Continue, Quit, Reconnect };
struct Context {
    QString year;               // the year's file or database name, shown where it helps
    bool unsavedTyping = false; // a row is being typed and would be lost by quitting
    bool onServer = false;      // the year is on a database server, which may come back
};
Action handle(const QSqlError &error, Prompter &prompter, const Context &context = {});
bool isLostConnection(const QSqlError &error);
} // namespace DbErrorPolicy
