#pragma once

#include <QString>

// How typed text is compared with stored text in every search, filter and name comparison.
// The Persian keyboard gives Persian yeh and keheh (U+06CC, U+06A9) and Persian digits, while
// stored names and vocabulary use Arabic yeh and kaf (U+064A, U+0643) and whatever digits were
// typed then; both forms are the same letter to a clerk. Stored text is never rewritten.
namespace SearchText
{
// Both yehs (and alef maksura) as Arabic yeh, keheh as Arabic kaf, Persian and Arabic-Indic
// digits as Latin digits, Latin capitals as small letters (SQLite's LIKE ignores their case,
// PostgreSQL's does not; folded on both sides, a search finds the same rows on both engines).
QString fold(const QString &text);
// The name of the SQL function, registered on every connection, that folds a column the same
// way: compare `fold(Column) like ?` with a pattern made from fold(typed).
QString sqlFold(const QString &expression);
} // namespace SearchText
