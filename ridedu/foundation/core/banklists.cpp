/*
 * Keeps three read-only lists of distinct names: bank types and bank names from ParDar, and
 * drivers from Barnameh. Each list is a RowSet owned by this object and all share one database.
 * selectFor builds the query of each list. reopen points all three at their usual order.
 * sortByName re-queries one list in name order and keeps the current row where it can.
 */
#include "banklists.h"

#include "rowset.h"

BankLists::BankLists(const QSqlDatabase &db, QObject *parent)
    : QObject(parent), m_banks(new RowSet(db, this)), m_branches(new RowSet(db, this)),
      m_drivers(new RowSet(db, this))
{
}

RowSet *BankLists::rows(List list) const
{
    // Drivers breaks out to the final return, which also answers any value outside the three named
    // ones.
    switch (list) {
    case List::Banks:
        return m_banks;
    case List::Branches:
        return m_branches;
    case List::Drivers:
        break;
    }
    return m_drivers;
}

QString BankLists::field(List list)
{
    switch (list) {
    case List::Banks:
        return QStringLiteral("TypeBank");
    case List::Branches:
        return QStringLiteral("NameBank");
    case List::Drivers:
        break;
    }
    return QStringLiteral("Driver");
}

QString BankLists::selectFor(List list, bool byName)
{
    // For Banks in usual order this gives "select rtrim(TypeBank) as TypeBank from ParDar where
    // TypeBank is not null and trim(TypeBank) <> '' group by rtrim(TypeBank) order by count(*)
    // desc, rtrim(TypeBank)".
    const QString f = field(list);
    const QString table =
        list == List::Drivers ? QStringLiteral("Barnameh") : QStringLiteral("ParDar");
    // Names differing only in trailing blanks are one name, and blanks alone are no name, as
    // the booth's old server compared them.
    const QString name = QStringLiteral("rtrim(%1)").arg(f);
    QString order;
    // Drivers ignore byName and are always in name order; in usage order, names used equally often
    // fall back to name order.
    if (byName || list == List::Drivers)
        order = name;
    else
        order = QStringLiteral("count(*) desc, ") + name;
    return QStringLiteral("select %1 as %2 from %3 where %2 is not null and trim(%2) <> '' "
                          "group by %1 order by %4")
        .arg(name, f, table, order);
}

bool BankLists::reopen()
{
    bool ok = true;
    for (List l : {List::Banks, List::Branches, List::Drivers}) {
        rows(l)->setSelect(selectFor(l, false));
        // open() comes before && so every list is opened even after an earlier one failed; the
        // result is false if any failed.
        ok = rows(l)->open() && ok;
    }
    return ok;
}

bool BankLists::sortByName(List list)
{
    RowSet *r = rows(list);
    // The value is read before the list is re-queried, since reopening moves the current row; a
    // null value, as on an empty list, skips locate.
    const QVariant current = r->value(field(list));
    r->setSelect(selectFor(list, true));
    if (!r->open())
        return false;
    if (!current.isNull())
        r->locate(field(list), current);
    return true;
}
