/*
 * Builds and inspects the year and telephone databases from SQL scripts embedded as Qt resources.
 * runInTransaction reads every script first, then runs them all through SqlScript::run in one
 * transaction and, when asked, stamps the version, so create and upgrade either finish or leave
 * the database as it was. The same scripts are parsed once, on first use, into TableDef entries
 * kept in function-local statics. columnSpelling, autoKeyOf and textWidths answer from that script
 * text alone and need no connection. On PostgreSQL the server's function script runs first, and
 * stamps go to a SchemaVersion table instead of user_version.
 */
#include "yearschema.h"

#include "ddldialect.h"
#include "sqlscript.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVector>

// Q_INIT_RESOURCE must be used outside any namespace; without it the linker
// drops the embedded scripts from this static library.
static void initDatabaseResources()
{
    Q_INIT_RESOURCE(ridedu_database);
}

namespace
{

const QString kYearScript = QStringLiteral(":/database/year.sql");
const QString kReservedScript = QStringLiteral(":/database/reserved.sql");
const QString kTempScript = QStringLiteral(":/database/temptables.sql");
const QString kIndexScript = QStringLiteral(":/database/indexes.sql");
const QString kTelephoneScript = QStringLiteral(":/database/telephone.sql");
const QString kPostgresScript = QStringLiteral(":/database/postgres.sql");

QString readScript(const QString &path)
{
    // The static runs initDatabaseResources exactly once, on the first read, before any resource
    // path is opened.
    static const bool loaded = (initDatabaseResources(), true);
    Q_UNUSED(loaded);
    QFile f(path);
    // An unreadable script comes back as an empty string, just like an empty one, and callers
    // report either as a missing script.
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

// One CREATE TABLE of a script: its column names in order, the VARCHAR or CHAR width of each such
// column, and the column declared PRIMARY KEY AUTOINCREMENT, or an empty name when there is none.
struct TableDef {
    QString name;
    QStringList columns;
    QHash<QString, int> widths;
    QString autoKey;
};

// Splits the body of a CREATE TABLE at commas that are not inside
// parentheses or literals, giving one column or constraint per item.
QStringList splitDefinitions(const QString &body)
{
    QStringList items;
    QString current;
    int depth = 0;
    bool inLiteral = false;
    // Example: for "a VARCHAR(10), b NUMERIC(10,2), c TEXT DEFAULT 'x,y'" the comma in
    // NUMERIC(10,2) is at depth 1 and the one in 'x,y' is inside a literal, so three items come
    // back.
    for (const QChar c : body) {
        if (inLiteral) {
            // A doubled '' leaves the literal and at once re-enters it, so escaped quotes keep it
            // open.
            inLiteral = c != u'\'';
        } else if (c == u'\'') {
            inLiteral = true;
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            --depth;
        } else if (c == u',' && depth == 0) {
            items << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    if (!current.trimmed().isEmpty())
        items << current.trimmed();
    return items;
}

QVector<TableDef> parseTables(const QString &script)
{
    // Anchored at the start of the statement, which works because split drops comments; inserts,
    // indexes and other statements do not match and are skipped.
    static const QRegularExpression header(
        QStringLiteral(
            R"(^CREATE\s+(?:TEMP(?:ORARY)?\s+)?TABLE\s+(?:IF\s+NOT\s+EXISTS\s+)?(\w+)\s*\()"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression textType(
        QStringLiteral(R"(^\w+\s+(?:VARCHAR|CHAR|CHARACTER\s+VARYING)\s*\(\s*(\d+)\s*\))"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression autoKey(
        QStringLiteral(R"(\bPRIMARY\s+KEY\s+AUTOINCREMENT\b)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QStringList tableConstraints = {
        QStringLiteral("CONSTRAINT"), QStringLiteral("PRIMARY"), QStringLiteral("UNIQUE"),
        QStringLiteral("CHECK"), QStringLiteral("FOREIGN")};
    QVector<TableDef> tables;
    for (const QString &statement : SqlScript::split(script)) {
        const QRegularExpressionMatch m = header.match(statement);
        if (!m.hasMatch())
            continue;
        TableDef def;
        def.name = m.captured(1);
        const int open = m.capturedEnd(0);
        // The body runs from the header's ( to the statement's last ), so parentheses inside
        // column types do not end it early.
        const int close = statement.lastIndexOf(u')');
        for (const QString &item : splitDefinitions(statement.mid(open, close - open))) {
            // The first word of each item is taken as the column name; items that open with a
            // table constraint keyword are not columns.
            const QString first = item.section(QRegularExpression(QStringLiteral("\\s+")), 0, 0);
            if (first.isEmpty() || tableConstraints.contains(first, Qt::CaseInsensitive))
                continue;
            def.columns << first;
            const QRegularExpressionMatch t = textType.match(item);
            // Only VARCHAR, CHAR and CHARACTER VARYING with a number record a width: "NameFamily
            // VARCHAR(50) NOT NULL" gives NameFamily -> 50, while a numeric column gives nothing.
            if (t.hasMatch())
                def.widths.insert(first, t.captured(1).toInt());
            if (autoKey.match(item).hasMatch())
                def.autoKey = first;
        }
        tables << def;
    }
    return tables;
}

const QVector<TableDef> &yearTables()
{
    // Only the year script's tables, so a year file is judged without its scratch or telephone
    // tables.
    static const QVector<TableDef> tables = parseTables(readScript(kYearScript));
    return tables;
}

const QVector<TableDef> &allTables()
{
    // Year tables come first, so a lookup that searches every table takes a year table's spelling
    // when a name appears in more than one table.
    static const QVector<TableDef> tables = [] {
        QVector<TableDef> all = yearTables();
        all += parseTables(readScript(kTempScript));
        all += parseTables(readScript(kTelephoneScript));
        return all;
    }();
    return tables;
}

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

// Runs the scripts as one transaction so that a failure leaves no half-made schema.
// Runs the scripts in one transaction; with a version, the year is stamped in it too.
bool runInTransaction(QSqlDatabase db, const QStringList &scripts, QString *error,
                      int version = -1)
{
    if (!db.isOpen())
        return fail(error, QStringLiteral("database is not open"));
    // Every script is read before the transaction opens, so a missing script fails without
    // touching the database.
    QStringList texts;
    for (const QString &path : scripts) {
        const QString text = readScript(path);
        if (text.isEmpty())
            return fail(error, QStringLiteral("schema script missing: ") + path);
        texts << text;
    }
    if (!db.transaction())
        return fail(error, db.lastError().text());
    for (const QString &text : texts) {
        if (!SqlScript::run(db, text, error)) {
            db.rollback();
            return false;
        }
    }
    // A negative version, the default that the telephone schema uses, skips the stamp; any other
    // version is written inside the same transaction as the scripts.
    if (version >= 0 && !YearSchema::stamp(db, version, error)) {
        db.rollback();
        return false;
    }
    if (!db.commit()) {
        // The commit's error text is taken before the rollback, which may replace lastError.
        const QString text = db.lastError().text();
        db.rollback();
        return fail(error, text);
    }
    return true;
}

// A year made by hand on the server, or restored from a plain dump, may lack our functions.
bool hasPostgresFunctions(QSqlDatabase db)
{
    QSqlQuery q(db);
    return q.exec(QStringLiteral("select count(*) from pg_proc p join pg_namespace n "
                                 "on n.oid = p.pronamespace where n.nspname = 'public' "
                                 "and p.proname in ('fold', 'keep_sequence', 'round')")) &&
           q.next() && q.value(0).toInt() >= 4;
}

} // namespace

namespace YearSchema
{

bool create(QSqlDatabase db, QString *error)
{
    // On the server, the function script runs before the year tables, indexes and reserved rows;
    // on both engines kVersion is stamped in the same transaction.
    if (DdlDialect::isPostgres(db))
        return runInTransaction(db, {kPostgresScript, kYearScript, kIndexScript, kReservedScript},
                                error, kVersion);
    return runInTransaction(db, {kYearScript, kIndexScript, kReservedScript}, error, kVersion);
}

int version(QSqlDatabase db)
{
    QSqlQuery q(db);
    if (!DdlDialect::isPostgres(db))
        return q.exec(QStringLiteral("PRAGMA user_version")) && q.next() ? q.value(0).toInt() : -1;
    // The server keeps unquoted names in lower case.
    if (!db.tables().contains(QStringLiteral("schemaversion")))
        return 0;
    // max gives a single value however many rows the table holds; stamp keeps it at one row.
    return q.exec(QStringLiteral("select max(Version) from SchemaVersion")) && q.next()
               ? q.value(0).toInt()
               : -1;
}

bool stamp(QSqlDatabase db, int version, QString *error)
{
    QSqlQuery q(db);
    if (!DdlDialect::isPostgres(db)) {
        // On failure, fail stores the error text and returns false, which then becomes the result
        // of the ||.
        return q.exec(QStringLiteral("PRAGMA user_version = %1").arg(version)) ||
               fail(error, q.lastError().text());
    }
    // Deleting and then inserting leaves exactly one row; the && chain stops at the first
    // statement that fails, and q then holds that statement's error.
    return (q.exec(QStringLiteral("create table if not exists SchemaVersion "
                                  "(Version integer not null)")) &&
            q.exec(QStringLiteral("delete from SchemaVersion")) &&
            q.exec(QStringLiteral("insert into SchemaVersion (Version) values (%1)")
                       .arg(version))) ||
           fail(error, q.lastError().text());
}

bool upgrade(QSqlDatabase db, QString *error)
{
    // Version 1 is the first stamp: it brings the indexes of the balance sums (and the
    // server's functions) that years of earlier versions may lack.
    QStringList scripts;
    // The function script is added only when the server lacks the functions; the index script
    // always runs, then the stamp, all in one transaction.
    if (DdlDialect::isPostgres(db) && !hasPostgresFunctions(db))
        scripts << kPostgresScript;
    scripts << kIndexScript;
    return runInTransaction(db, scripts, error, kVersion);
}

bool ensureIndexes(QSqlDatabase db, QString *error)
{
    if (!db.isOpen())
        return fail(error, QStringLiteral("database is not open"));
    // A database without Mizan is not taken as a year, so it is left alone and reported as a
    // success.
    if (!db.tables().contains(QStringLiteral("Mizan"), Qt::CaseInsensitive))
        return true;
    if (DdlDialect::isPostgres(db) && !hasPostgresFunctions(db)) {
        const QString functions = readScript(kPostgresScript);
        // Unlike upgrade, these scripts run without a transaction of their own, so any transaction
        // is the caller's.
        if (!SqlScript::run(db, functions, error))
            return false;
    }
    const QString text = readScript(kIndexScript);
    if (text.isEmpty())
        return fail(error, QStringLiteral("schema script missing: ") + kIndexScript);
    return SqlScript::run(db, text, error);
}

bool createTempTables(QSqlDatabase db, QString *error)
{
    if (!db.isOpen())
        return fail(error, QStringLiteral("database is not open"));
    const QString text = readScript(kTempScript);
    if (text.isEmpty())
        return fail(error, QStringLiteral("schema script missing: ") + kTempScript);
    // No transaction here either, so a failure leaves in place whatever statements ran before it.
    return SqlScript::run(db, text, error);
}

bool isYearDatabase(QSqlDatabase db)
{
    // An unreadable year script would leave the list empty, and the loop below would then accept
    // any database; the early false prevents that.
    if (!db.isOpen() || yearTables().isEmpty())
        return false;
    for (const TableDef &table : yearTables()) {
        // The server keeps unquoted names in lower case, and this driver looks them up as given.
        const QSqlRecord record =
            db.record(DdlDialect::isPostgres(db) ? table.name.toLower() : table.name);
        for (const QString &column : table.columns) {
            // Every column of every year table must exist, and a single missing column fails the
            // check.
            if (!record.contains(column))
                return false;
        }
    }
    return true;
}

QString columnSpelling(const QString &column, const QString &table)
{
    // Returns the column as the schema spells it, matching the given name in any case.
    auto find = [&column](const TableDef &def) {
        for (const QString &c : def.columns) {
            if (c.compare(column, Qt::CaseInsensitive) == 0)
                return c;
        }
        return QString();
    };
    // Example: ("namefamily", "person") finds Person and returns NameFamily; if the table is
    // unknown or lacks the column, the search falls through to every table in the order of
    // allTables.
    if (!table.isEmpty()) {
        for (const TableDef &def : allTables()) {
            if (def.name.compare(table, Qt::CaseInsensitive) == 0) {
                const QString c = find(def);
                if (!c.isEmpty())
                    return c;
            }
        }
    }
    for (const TableDef &def : allTables()) {
        const QString c = find(def);
        if (!c.isEmpty())
            return c;
    }
    return {};
}

QString autoKeyOf(const QString &table)
{
    // The first table with the given name, in any case; the result is empty when that table has no
    // AUTOINCREMENT key or no table has the name.
    for (const TableDef &def : allTables()) {
        if (def.name.compare(table, Qt::CaseInsensitive) == 0)
            return def.autoKey;
    }
    return {};
}

QHash<QString, int> textWidths(const QString &table)
{
    for (const TableDef &def : allTables()) {
        // An unknown table gives an empty map.
        if (def.name.compare(table, Qt::CaseInsensitive) == 0)
            return def.widths;
    }
    return {};
}

} // namespace YearSchema

namespace TelephoneSchema
{

bool create(QSqlDatabase db, QString *error)
{
    // No version is passed, so the telephone database is not stamped.
    if (DdlDialect::isPostgres(db))
        return runInTransaction(db, {kPostgresScript, kTelephoneScript}, error);
    return runInTransaction(db, {kTelephoneScript}, error);
}

} // namespace TelephoneSchema
