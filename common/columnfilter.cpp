/*
 * Builds the list windows' column filters: each column's distinct values feed its choice box, and
 * the choices become conditions joined into one filter text. Table and field names must match a
 * plain identifier pattern before they are pasted into SQL. A bad table name empties m_table,
 * which makes distinctStatement return nothing, and a bad field makes its column invalid.
 */
#include "columnfilter.h"

#include "sqlexec.h"
#include "sqlquote.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace {
// Names are pasted into SQL, so anything but a plain identifier is refused.
bool isIdentifier(const QString &name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(name).hasMatch();
}

bool isPlainNumber(const QString &text)
{
    // Accepts "12" and "-3.5" but refuses "1e3", ".5" and "12,000", which are then quoted.
    static const QRegularExpression re(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    return re.match(text).hasMatch();
}
} // namespace

ColumnFilter::ColumnFilter(const QSqlDatabase &db, const QString &table,
                           const QList<Column> &columns)
    : m_db(db), m_table(isIdentifier(table) ? table : QString()), m_columns(columns)
{
}

QString ColumnFilter::allItem()
{
    return QStringLiteral("همه");
}

bool ColumnFilter::validColumn(int column) const
{
    return column >= 0 && column < m_columns.size() && isIdentifier(m_columns[column].field);
}

QString ColumnFilter::distinctStatement(int column, const QString &currentFilter) const
{
    if (!validColumn(column) || m_table.isEmpty())
        return QString();
    const QString field = m_columns[column].field;
    QString sql = QStringLiteral("Select Distinct %1 As N From %2").arg(field, m_table);
    // The current filter is appended as given, so a box lists only the values that still occur
    // under it.
    if (!currentFilter.trimmed().isEmpty())
        sql += QStringLiteral(" Where ") + currentFilter;
    sql += QStringLiteral(" Order By %1 Desc").arg(field);
    return sql;
}

QStringList ColumnFilter::distinctValues(int column, const QString &currentFilter) const
{
    QStringList values;
    const QString sql = distinctStatement(column, currentFilter);
    if (sql.isEmpty())
        return values;
    bool ok = false;
    QSqlQuery q = SqlExec(m_db).select(sql, {}, &ok);
    if (!ok)
        return values;
    while (q.next()) {
        const QVariant v = q.value(0);
        // A box cannot offer a null as a choice distinct from "nothing chosen".
        if (v.isNull())
            continue;
        QString text = v.toString();
        // Text columns drop trailing spaces, and values that become equal after that are listed
        // once, keeping the query's descending order.
        if (m_columns[column].isText)
            while (text.endsWith(QLatin1Char(' ')))
                text.chop(1);
        if (!values.contains(text))
            values.append(text);
    }
    return values;
}

QString ColumnFilter::condition(int column, const QString &choice) const
{
    if (!validColumn(column))
        return QString();
    const Column &c = m_columns[column];
    // Choosing the column's own title adds no condition, just like the all item.
    if (choice.isEmpty() || choice == allItem() || choice == c.title)
        return QString();
    // A numeric column compares with a bare number; anything else is quoted, never pasted.
    const QString value = (c.isText || !isPlainNumber(choice)) ? SqlQuote::text(choice) : choice;
    // For a numeric field Kind, "3" gives Kind = 3, while "3a" is quoted by SqlQuote::text.
    return c.field + QStringLiteral(" = ") + value;
}

QString ColumnFilter::buildFilter(const QStringList &choices, const QString &baseFilter) const
{
    QStringList parts;
    // Choices past the last column are ignored.
    for (int i = 0; i < choices.size() && i < m_columns.size(); ++i) {
        const QString cond = condition(i, choices[i]);
        if (!cond.isEmpty())
            parts.append(cond);
    }
    QString filter = parts.join(QStringLiteral(" And "));
    const QString base = baseFilter.trimmed();
    // The base is tested trimmed but appended as given: choices giving Kind = 3 with the base
    // "Year = 1" make "Kind = 3 And Year = 1".
    if (!base.isEmpty())
        filter = filter.isEmpty() ? baseFilter : filter + QStringLiteral(" And ") + baseFilter;
    return filter;
}
