#pragma once

#include <QString>
#include <QVariant>

// The one place where a typed or chosen value becomes SQL text: filter conditions that are
// kept as text (register filters, column filters) quote each literal here. Everything else
// binds values as parameters.
namespace SqlQuote {
// 'text' with embedded quotes doubled; a null or invalid value gives NULL.
QString literal(const QVariant &value);
QString text(const QString &value);
// "name" for a name the statement cannot bind (a database of the server), quotes doubled.
QString name(const QString &value);
// A LIKE pattern matching values that contain the text, with the wildcards escaped.
QString containsPattern(const QString &value);
QString startsWithPattern(const QString &value);
// The ESCAPE clause to put after a pattern made above.
QString likeEscape();
} // namespace SqlQuote
