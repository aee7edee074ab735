/*
 * Holds the password rule for protected persons and the moving of records between persons.
 * targetCode turns typed text into the code of an existing Person row. moveRecords then rewrites
 * the code and name in each table of kLinks inside one transaction. It cuts the name to each
 * table's column width and returns false without committing when any update fails.
 */
#include "balancesrules.h"

#include "sqlexec.h"
#include "users.h"
#include "vocabulary.h"
#include "workingdates.h"
#include "yearschema.h"

namespace BalancesRules
{

namespace
{
// The tables that hold a person's code and a copy of his name.
struct Link {
    const char *table;
    const char *codeField;
    const char *nameField;
};
// Each entry names a table and the code and name fields to rewrite; moveRecords updates them in
// this order.
const Link kLinks[] = {
    {"ParDar", "NoPerson", "NamePerson"},  {"Barnameh", "CodeSaheb", "NameSaheb"},
    {"Mizan", "NoBazar", "NameKharidar"},  {"Bar", "CodeSaheb", "NameSaheb"},
    {"Kharid", "NoBazar", "NameKharidar"},
};

// The name as it fits the column: only the narrower copies are cut.
QString fitted(const QString &name, const QString &table, const QString &field)
{
    // Field names are compared without case; a field missing from the widths keeps the whole name,
    // and a width of 20 cuts a 30-character name to its first 20.
    const QHash<QString, int> widths = YearSchema::textWidths(table);
    for (auto it = widths.cbegin(); it != widths.cend(); ++it) {
        if (it.key().compare(field, Qt::CaseInsensitive) == 0)
            return name.left(it.value());
    }
    return name;
}
} // namespace

bool needsPassword(Money etebar)
{
    // Only exactly one rial counts; any other limit, zero included, needs no password.
    return etebar == Money::fromRials(1);
}

bool passwordAccepted(const QSqlDatabase &db, int userId, const QString &typed)
{
    // A user id of zero or less is refused before any lookup.
    return userId > 0 && Users::checkPassword(db, userId, typed);
}

std::optional<int> targetCode(const QSqlDatabase &db, const QString &typed)
{
    const QString digits = normalizeDigits(typed.trimmed());
    bool ok = false;
    const int code = digits.toInt(&ok);
    // Empty or non-numeric text fails toInt and gives nothing.
    if (!ok)
        return std::nullopt;
    const QVariant found = SqlExec(db).scalar(
        QStringLiteral("select NoPerson from Person where NoPerson = ?"), {code});
    // A null scalar means no Person row has that code.
    if (found.isNull())
        return std::nullopt;
    return code;
}

bool moveRecords(const QSqlDatabase &db, int from, int to, const QString &name)
{
    TxGuard tx(db);
    if (!tx.isActive())
        return false;
    SqlExec sql(db);
    for (const Link &link : kLinks) {
        const QString table = QString::fromLatin1(link.table);
        const QString codeField = QString::fromLatin1(link.codeField);
        const QString nameField = QString::fromLatin1(link.nameField);
        // Rows are matched by the old code alone, so each table's rows of from take to's code and
        // fitted name together.
        QString statement = QStringLiteral("update %1 set %2 = ?, %3 = ? where %2 = ?")
                                .arg(table, codeField, nameField);
        QVariantList params{to, fitted(name, table, nameField), from};
        // The opening-balance row stays with its person; a row without a kind moves.
        if (table == QLatin1String("ParDar")) {
            statement += QStringLiteral(" and coalesce(TypePar,'') <> ?");
            params << Vocab::TypePar::PersonOpening;
        }
        // The first failing update stops the move and returns false without commit.
        if (!sql.runQuiet(statement, params))
            return false;
    }
    return tx.commit();
}

} // namespace BalancesRules
