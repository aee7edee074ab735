#pragma once

#include <QSqlError>

class Prompter;

// The program-wide answer to a database error: the question whether to go on, or, when the
// connection itself is gone, the message that the program must be started again.
namespace DbErrorPolicy {
enum class Action { Continue, Quit };
Action handle(const QSqlError &error, Prompter &prompter);
bool isLostConnection(const QSqlError &error);
} // namespace DbErrorPolicy
