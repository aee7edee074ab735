/*
 * Caches code-to-name lists read from five tables, one Entries per list keyed by the List value as
 * int. Each entry keeps a hash for lookups and the codes in the query's order for listing. A list
 * returns nothing until reload() or reloadAll() has read it.
 */
#include "coldstoragenames.h"

#include "searchtext.h"
#include "sqlexec.h"

namespace
{
// Persons, and any value not listed, read the Person table.
QString statementOf(ColdStorageNames::List list)
{
    using L = ColdStorageNames::List;
    switch (list) {
    case L::ColdStores:
        return QStringLiteral("select Code, Name from Spring order by Code");
    case L::Gardens:
        return QStringLiteral("select Code, Name from Garden order by Code");
    case L::Produce:
        return QStringLiteral("select CodeKala, Name from Kala order by CodeKala");
    case L::Packagings:
        return QStringLiteral("select Code, Name from Baste order by Code");
    case L::Persons:
        break;
    }
    return QStringLiteral("select NoPerson, NameFamily from Person order by NoPerson");
}
} // namespace

void ColdStorageNames::reload(List list)
{
    Entries entries;
    QSqlQuery q = SqlExec(m_db).select(statementOf(list));
    while (q.next()) {
        // Rows with a null code are skipped. A repeated code keeps its last name in the hash but
        // appears twice in order, so names() repeats that name.
        if (q.value(0).isNull())
            continue;
        const qlonglong code = q.value(0).toLongLong();
        entries.byCode.insert(code, q.value(1).toString().trimmed());
        entries.order.append(code);
    }
    m_lists.insert(int(list), entries);
}

void ColdStorageNames::reloadAll()
{
    for (List l : {List::ColdStores, List::Gardens, List::Produce, List::Packagings, List::Persons})
        reload(l);
}

QString ColdStorageNames::name(List list, const QVariant &code) const
{
    bool ok = false;
    const qlonglong c = code.toString().trimmed().toLongLong(&ok);
    // Null or non-numeric codes give an empty name rather than a lookup of 0.
    if (code.isNull() || !ok)
        return QString();
    return m_lists.value(int(list)).byCode.value(c);
}

QVariant ColdStorageNames::code(List list, const QString &name) const
{
    // Typed with the Persian keyboard's yeh and keheh, a name is still the listed one.
    const QString wanted = SearchText::fold(name.trimmed());
    if (wanted.isEmpty())
        return QVariant();
    const Entries entries = m_lists.value(int(list));
    // Codes are walked in listed order, so when two names fold alike the first code wins.
    for (qlonglong c : entries.order) {
        if (SearchText::fold(entries.byCode.value(c)) == wanted)
            return c;
    }
    return QVariant();
}

QStringList ColdStorageNames::names(List list) const
{
    const Entries entries = m_lists.value(int(list));
    QStringList out;
    for (qlonglong c : entries.order)
        out << entries.byCode.value(c);
    return out;
}
