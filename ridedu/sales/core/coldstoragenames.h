#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

// The names shown beside the codes of the cold-storage windows, read from their lists and never
// stored with the rows: cold stores, gardens, produce kinds, packaging kinds and persons.
class ColdStorageNames
{
public:
    enum class List { ColdStores, Gardens, Produce, Packagings, Persons };

    explicit ColdStorageNames(const QSqlDatabase &db) : m_db(db) {}

    // Reads one list again, or all of them.
    void reload(List list);
    void reloadAll();

    // The name of a code; empty for a null or unknown code.
    QString name(List list, const QVariant &code) const;
    // The code of a name as listed (trailing blanks, the two yehs and kafs alike); null when no
    // entry has it.
    QVariant code(List list, const QString &name) const;
    // The names of the list, in code order, for a drop-down.
    QStringList names(List list) const;

private:
    struct Entries {
        QHash<qlonglong, QString> byCode;
        QList<qlonglong> order;
    };
    QSqlDatabase m_db;
    QHash<int, Entries> m_lists;
};
