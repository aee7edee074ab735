#pragma once

#include <QObject>
#include <QSqlDatabase>
#include <QString>

class RowSet;

// The bank names, branch names and drivers already typed into the ledger and the waybills,
// offered back as read-only lists: bank and branch names most used first, drivers by name.
class BankLists : public QObject
{
    Q_OBJECT
public:
    enum class List { Banks, Branches, Drivers };

    explicit BankLists(const QSqlDatabase &db, QObject *parent = nullptr);

    RowSet *rows(List list) const;
    // The field each list shows.
    static QString field(List list);
    // Reopens the three lists in their usual order.
    bool reopen();
    // Reopens one list sorted by its name (the search of the bank window).
    bool sortByName(List list);
    static QString selectFor(List list, bool byName);

private:
    RowSet *m_banks;
    RowSet *m_branches;
    RowSet *m_drivers;
};
