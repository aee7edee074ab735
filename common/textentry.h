#pragma once

#include <QString>

class Prompter;
class RowSet;

// Text as it may be stored: whatever typed it (a window, an import, another program), a control
// character never reaches a row, where it would hide the text from searches and filters, and a
// text longer than its column is cut to it with a word to the clerk instead of being refused.
namespace TextEntry
{
// The text without control characters (NUL, tab, line breaks, …); letters, digits, blanks and
// the joiners of Persian writing stay.
QString clean(const QString &text);
// Said once for a save in which a text was cut.
QString cutMessage(int width);
// Hangs the rule on a table's row set. Installed before its other rules, so they check and
// name the text as it will be stored.
void install(RowSet *rows, Prompter &prompter);
} // namespace TextEntry
