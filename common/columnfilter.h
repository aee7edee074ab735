#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The column filter of the list windows (F4): one choice per column, "همه" or one of the
// column's distinct values, turned into a SQL condition kept as text. Field names come only
// from the grid's known columns; every chosen value is quoted by SqlQuote.
class ColumnFilter
{
public:
    struct Column {
        QString field;
        QString title;
        bool isText = true;
    };

    ColumnFilter(const QSqlDatabase &db, const QString &table, const QList<Column> &columns);

    // The first item of every box: no condition.
    static QString allItem();

    const QList<Column> &columns() const { return m_columns; }
    QString table() const { return m_table; }

    // "Select Distinct <field> As N From <table> [Where <filter>] Order By <field> Desc".
    QString distinctStatement(int column, const QString &currentFilter) const;
    // The distinct values of a column under the current filter, as the boxes list them.
    QStringList distinctValues(int column, const QString &currentFilter) const;

    // One column's condition, or an empty text when the choice adds none.
    QString condition(int column, const QString &choice) const;
    // The conditions of all chosen columns joined by " And ", then the base filter.
    QString buildFilter(const QStringList &choices, const QString &baseFilter) const;

private:
    bool validColumn(int column) const;

    QSqlDatabase m_db;
    QString m_table;
    QList<Column> m_columns;
};
