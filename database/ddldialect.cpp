#include "ddldialect.h"

#include <QRegularExpression>

namespace DdlDialect
{

bool isPostgres(const QSqlDatabase &db) { return db.driverName() == QLatin1String("QPSQL"); }

QStringList forPostgres(const QStringList &statements)
{
    static const QRegularExpression table(
        QStringLiteral(R"(^CREATE\s+(?:TEMP(?:ORARY)?\s+)?TABLE\s+(?:IF\s+NOT\s+EXISTS\s+)?(\w+))"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression autoKey(
        QStringLiteral(R"((\w+)\s+INTEGER\s+PRIMARY\s+KEY\s+AUTOINCREMENT)"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    for (QString statement : statements) {
        const QRegularExpressionMatch t = table.match(statement);
        const QRegularExpressionMatch k = autoKey.match(statement);
        if (!t.hasMatch() || !k.hasMatch()) {
            out << statement;
            continue;
        }
        const QString column = k.captured(1);
        statement.replace(k.capturedStart(0), k.capturedLength(0),
                          column + QStringLiteral(" SERIAL PRIMARY KEY"));
        out << statement;
        // Unquoted names are folded to lower case by the server; the trigger argument must match.
        out << QStringLiteral("CREATE OR REPLACE TRIGGER %1_keep_sequence AFTER INSERT ON %1 "
                              "FOR EACH ROW EXECUTE FUNCTION keep_sequence('%2')")
                   .arg(t.captured(1), column.toLower());
    }
    return out;
}

} // namespace DdlDialect
