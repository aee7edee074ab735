/*
 * Rewrites only CREATE TABLE statements for PostgreSQL: first every whole-word INTEGER becomes
 * BIGINT, then an autoincrement key becomes BIGSERIAL and is followed by a trigger statement for
 * that table.
 */
#include "ddldialect.h"

#include <QRegularExpression>

namespace DdlDialect
{

bool isPostgres(const QSqlDatabase &db) { return db.driverName() == QLatin1String("QPSQL"); }

QStringList forPostgres(const QStringList &statements)
{
    // The table name is taken from the statement's start; a statement that does not begin this
    // way, such as an index or insert, goes out untouched.
    static const QRegularExpression table(
        QStringLiteral(R"(^CREATE\s+(?:TEMP(?:ORARY)?\s+)?TABLE\s+(?:IF\s+NOT\s+EXISTS\s+)?(\w+))"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression autoKey(
        QStringLiteral(R"((\w+)\s+BIGINT\s+PRIMARY\s+KEY\s+AUTOINCREMENT)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression integer(QStringLiteral(R"(\bINTEGER\b)"),
                                            QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    for (QString statement : statements) {
        const QRegularExpressionMatch t = table.match(statement);
        if (!t.hasMatch()) {
            out << statement;
            continue;
        }
        // SQLite's integers are 64-bit; some columns hold amounts or links beyond 2^31.
        statement.replace(integer, QStringLiteral("BIGINT"));
        // The INTEGER rewrite runs first, so the key is sought as BIGINT: "Id INTEGER PRIMARY KEY
        // AUTOINCREMENT" has become "Id BIGINT PRIMARY KEY AUTOINCREMENT" by now.
        const QRegularExpressionMatch k = autoKey.match(statement);
        if (!k.hasMatch()) {
            out << statement;
            continue;
        }
        const QString column = k.captured(1);
        // For "CREATE TABLE Orders (Id …)" this gives "Id BIGSERIAL PRIMARY KEY", then the trigger
        // Orders_keep_sequence, which calls keep_sequence('id').
        statement.replace(k.capturedStart(0), k.capturedLength(0),
                          column + QStringLiteral(" BIGSERIAL PRIMARY KEY"));
        out << statement;
        // Unquoted names are folded to lower case by the server; the trigger argument must match.
        out << QStringLiteral("CREATE OR REPLACE TRIGGER %1_keep_sequence AFTER INSERT ON %1 "
                              "FOR EACH ROW EXECUTE FUNCTION keep_sequence('%2')")
                   .arg(t.captured(1), column.toLower());
    }
    return out;
}

} // namespace DdlDialect
