#pragma once

#include "connectionstring.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <memory>

class RowSet;

// The booth's contacts: table Tel1 of the telephone database, beside the year databases on the
// same engine (a file of its own for SQLite, a database of the server for PostgreSQL), reached
// through a connection of its own. What the list shows is chosen here:
// one group, everyone, or a search on one column.
class PhoneBook
{
public:
    // The stored groups of the Ridedu column, in the order the grid offers them.
    static QStringList groups();
    static QString otherGroup();
    // The choice that shows every group.
    static QString everyone();
    // The captions of the search list, in order; the column each one searches.
    static QStringList searchItems();
    static QString defaultSearchItem();
    static QString searchField(const QString &item);

    // The telephone file beside the active year.
    static QString fileFor(const ConnectionString &year);
    // Where the book of the active year's booth lives: the file beside an SQLite year, or the
    // server database "Telephone_<years' name>" beside a PostgreSQL year ("Telephone_Ridedu").
    static ConnectionString locationFor(const ConnectionString &year);

    PhoneBook();
    ~PhoneBook();
    PhoneBook(const PhoneBook &) = delete;
    PhoneBook &operator=(const PhoneBook &) = delete;

    // Opens the book, making it with its table when missing. A failure goes to the
    // program-wide handler and leaves the book closed (the window then shows no rows).
    bool open(const ConnectionString &location);
    bool open(const QString &file) { return open(ConnectionString::forSqliteFile(file)); }
    void close();
    bool isOpen() const { return m_db.isOpen() && m_contacts; }
    QSqlDatabase database() const { return m_db; }
    QString file() const { return m_file; }
    // The contacts shown; null until the book is open.
    RowSet *contacts() const { return m_contacts.get(); }

    // One group's contacts by family name; everyone() lists all of them.
    bool showGroup(const QString &group);
    QString shownGroup() const { return m_group; }
    // Contacts whose column of the search item begins with the text, in any group.
    bool search(const QString &item, const QString &text);
    // The same list read again.
    bool refresh();
    // The same list sorted by one of the table's text columns.
    bool sortBy(const QString &field);

    // A new contact of the group shown (of otherGroup() when all or a search are shown), so
    // that it is still in the list once saved.
    bool addContact();
    // Stores the pending edit and reads the list again.
    bool save();
    // A new contact left with nothing typed but its group is dropped rather than stored as an
    // empty row; true when it was. Every re-read and save does this first.
    bool dropBlankNew();
    bool isBlankNew() const;
    bool removeCurrent();

private:
    QString m_connectionName;
    QString m_file;
    QSqlDatabase m_db;
    std::unique_ptr<RowSet> m_contacts;
    QString m_group;
};
