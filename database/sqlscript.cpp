/*
 * Cuts a schema script into statements and runs them one by one, passing them through DdlDialect
 * first on PostgreSQL. split walks the text as a state machine and cuts only at semicolons in
 * plain code. Quoted text and $$ bodies are kept whole, comments are dropped, and each statement
 * is trimmed, with empty ones skipped.
 */
#include "sqlscript.h"

#include "ddldialect.h"

#include <QSqlError>
#include <QSqlQuery>

namespace SqlScript {

QStringList split(const QString &script)
{
    enum State { Code, Literal, QuotedName, DollarQuoted, LineComment, BlockComment };
    QStringList statements;
    QString current;
    State state = Code;
    const int n = script.size();

    auto flush = [&] {
        const QString s = current.trimmed();
        if (!s.isEmpty())
            statements << s;
        current.clear();
    };

    for (int i = 0; i < n; ++i) {
        const QChar c = script.at(i);
        // At the last character, next is a null QChar, so a final lone '$', '-' or '/' stays plain
        // text.
        const QChar next = i + 1 < n ? script.at(i + 1) : QChar();
        switch (state) {
        case Code:
            if (c == u'\'') {
                state = Literal;
                current += c;
            } else if (c == u'"') {
                state = QuotedName;
                current += c;
            } else if (c == u'$' && next == u'$') {
                // A function body: its semicolons belong to it.
                state = DollarQuoted;
                current += QStringLiteral("$$");
                ++i;
            } else if (c == u'-' && next == u'-') {
                state = LineComment;
                ++i;
            } else if (c == u'/' && next == u'*') {
                state = BlockComment;
                ++i;
            } else if (c == u';') {
                flush();
            } else {
                current += c;
            }
            break;
        case Literal:
        case QuotedName: {
            current += c;
            const QChar quote = state == Literal ? u'\'' : u'"';
            if (c == quote) {
                // A doubled quote is an escaped quote, not the end.
                if (next == quote) {
                    current += next;
                    ++i;
                } else {
                    state = Code;
                }
            }
            break;
        }
        case DollarQuoted:
            current += c;
            if (c == u'$' && next == u'$') {
                current += next;
                ++i;
                state = Code;
            }
            break;
        case LineComment:
            if (c == u'\n') {
                state = Code;
                // The newline is kept, so the line before and the line after the comment do not
                // run together.
                current += c;
            }
            break;
        case BlockComment:
            if (c == u'*' && next == u'/') {
                state = Code;
                current += u' ';
                ++i;
            }
            break;
        }
    }
    // A last statement with no closing semicolon still counts.
    flush();
    return statements;
}

bool run(QSqlDatabase db, const QString &script, QString *error)
{
    // run opens no transaction: it stops at the first failure, and the statements before it stay
    // executed.
    const QStringList statements =
        DdlDialect::isPostgres(db) ? DdlDialect::forPostgres(split(script)) : split(script);
    for (const QString &statement : statements) {
        QSqlQuery q(db);
        if (!q.exec(statement)) {
            if (error)
                *error = q.lastError().text() + QStringLiteral(" [")
                         + statement.section(u'\n', 0, 0) + u']';
            return false;
        }
    }
    return true;
}

} // namespace SqlScript
