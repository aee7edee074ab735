/*
 * Keeps the contacts of a telephone book in table Tel1 of a separate database: a SQLite file next
 * to the year's file, or one shared Postgres database for all the booth's years. Each PhoneBook
 * opens the database under a connection name of its own and works through one RowSet on Tel1.
 * Showing a group, searching, sorting, adding and saving all first discard a brand-new row left
 * blank, so an empty row is never stored. m_group remembers the group shown and supplies the group
 * of new contacts.
 */
#include "phonebook.h"

#include "privatefiles.h"

#include "dberrors.h"
#include "paths.h"
#include "rowset.h"
#include "searchtext.h"
#include "sqldialect.h"
#include "yeardatabase.h"
#include "yearschema.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QUuid>

namespace
{
const QString kTable = QStringLiteral("Tel1");
const QString kKey = QStringLiteral("Autoinc");
const QString kGroupField = QStringLiteral("Ridedu");
const QString kFamily = QStringLiteral("family");
const QString kFileName = QStringLiteral("telephone.sqlite");

struct SearchItem {
    QString caption;
    QString field;
};

// Maps each search caption the window shows to the column it searches. Index 1, family, is the
// default search item.
const QList<SearchItem> &searchList()
{
    static const QList<SearchItem> items = {
        {QStringLiteral("نام"), QStringLiteral("name")},
        {QStringLiteral("فاميل"), QStringLiteral("family")},
        {QStringLiteral("تلفن1"), QStringLiteral("tel1")},
        {QStringLiteral("تلفن2"), QStringLiteral("tel2")},
        {QStringLiteral("تلفن3"), QStringLiteral("tel3")},
        {QStringLiteral("تلفن4"), QStringLiteral("tel4")},
        {QStringLiteral("تلفن5"), QStringLiteral("tel5")},
        {QStringLiteral("خيابان"), QStringLiteral("street")},
        {QStringLiteral("پلاک"), QStringLiteral("pelak")},
        {QStringLiteral("توضيحات"), QStringLiteral("Comment")},
    };
    return items;
}

// The text columns a list may be sorted by: the only names that reach the SQL text.
const QStringList &sortableFields()
{
    // setOrderBy places the field name in the SQL text itself, so sortBy accepts only names from
    // this list.
    static const QStringList fields = {
        QStringLiteral("name"),  QStringLiteral("family"), QStringLiteral("tel1"),
        QStringLiteral("tel2"),  QStringLiteral("tel3"),   QStringLiteral("Comment"),
        QStringLiteral("tel4"),  QStringLiteral("tel5"),   QStringLiteral("street"),
        QStringLiteral("pelak"), QStringLiteral("Ridedu")};
    return fields;
}

// Typed text is bound as a value; only LIKE's own wildcards need escaping in it.
QString startsWith(const QString &text)
{
    // Example: 1_2 becomes 1\_2%, matching contacts whose folded field begins with 1_2.
    QString v = text;
    v.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    v.replace(QLatin1Char('%'), QLatin1String("\\%"));
    v.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return v + QLatin1Char('%');
}

bool fail(const QString &text)
{
    // Wraps a plain message as a connection error so that it is reported the same way as driver
    // errors, and returns false for one-line failure returns.
    DbErrors::report(QSqlError(text, text, QSqlError::ConnectionError),
                     QStringLiteral("telephone"));
    return false;
}
} // namespace

QStringList PhoneBook::groups()
{
    return {otherGroup(), QStringLiteral("سپاد"), QStringLiteral("رضوي"), QStringLiteral("نوغان")};
}

QString PhoneBook::otherGroup()
{
    return QStringLiteral("ساير اشخاص");
}

QString PhoneBook::everyone()
{
    return QStringLiteral("همه");
}

QStringList PhoneBook::searchItems()
{
    QStringList out;
    for (const SearchItem &i : searchList())
        out << i.caption;
    return out;
}

QString PhoneBook::defaultSearchItem()
{
    return searchList().at(1).caption;
}

QString PhoneBook::searchField(const QString &item)
{
    for (const SearchItem &i : searchList()) {
        if (i.caption == item)
            return i.field;
    }
    return QString();
}

QString PhoneBook::fileFor(const ConnectionString &year)
{
    // A SQLite year keeps the book in its own folder; any other year uses the default data folder.
    const QString folder = year.isSqlite() ? year.folder() : Paths::defaultDataBasePath();
    return QDir(folder).filePath(kFileName);
}

ConnectionString PhoneBook::locationFor(const ConnectionString &year)
{
    if (!year.isPostgres())
        return ConnectionString::forSqliteFile(fileFor(year));
    // Every year of the booth shares one book: the years' name without the year's number.
    static const QRegularExpression yearNumber(QStringLiteral("_\\d+$"));
    QString years = year.databaseName();
    years.remove(yearNumber);
    return year.withDatabase(QStringLiteral("Telephone_") + years);
}

PhoneBook::PhoneBook()
    : m_connectionName(QStringLiteral("telephone-") + QUuid::createUuid().toString())
{
}

PhoneBook::~PhoneBook()
{
    close();
}

bool PhoneBook::open(const ConnectionString &location)
{
    // Closing first lets open be called again to move the book to another location.
    close();
    m_file = location.isPostgres() ? location.databaseName()
                                   : location.value(QStringLiteral("Data Source"));
    if (location.isPostgres()) {
        // A missing Postgres database is created before the connection is made.
        if (!YearDatabase::listServerDatabases(location).contains(m_file)) {
            QString error;
            if (!YearDatabase::createServerDatabase(location, m_file, &error))
                return fail(error);
        }
        m_db = YearDatabase::addPostgres(location, m_connectionName);
    } else {
        const QString file = m_file;
        if (!QFileInfo::exists(file) && !Paths::ensureFolder(QFileInfo(file).absolutePath()))
            return fail(QStringLiteral("cannot make the folder of ") + file);
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
        m_db.setDatabaseName(file);
        // The SQLite connection waits up to 5000 ms for a lock held by another connection instead
        // of failing at once.
        m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    }
    // Checked before opening, because opening SQLite creates a missing file; only a file new to
    // this call is restricted below.
    const bool existed = location.isPostgres() || QFileInfo::exists(m_file);
    if (!m_db.open()) {
        const QSqlError error = m_db.lastError();
        close();
        DbErrors::report(error, QStringLiteral("telephone"));
        return false;
    }
    SqlDialect::prepareConnection(m_db);
    // The schema is created only when Tel1 is missing, so an existing book is opened as it is.
    if (!m_db.tables().contains(kTable, Qt::CaseInsensitive)) {
        QString error;
        if (!TelephoneSchema::create(m_db, &error)) {
            close();
            return fail(error);
        }
    }
    if (!existed)
        PrivateFiles::restrict(m_file);
    m_contacts = std::make_unique<RowSet>(m_db, kTable, kKey);
    return true;
}

void PhoneBook::close()
{
    // The row set is released before the connection is removed, so it holds no query on a
    // connection being closed.
    m_contacts.reset();
    if (m_db.isValid()) {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
    }
}

bool PhoneBook::isBlankNew() const
{
    // A blank new row is one being inserted whose fields, apart from the group that addContact
    // fills in, are all empty after trimming.
    if (!m_contacts || m_contacts->state() != RowSet::State::Insert)
        return false;
    for (const QString &field : m_contacts->fields()) {
        if (field.compare(kGroupField, Qt::CaseInsensitive) != 0 &&
            !m_contacts->value(field).toString().trimmed().isEmpty())
            return false;
    }
    return true;
}

bool PhoneBook::dropBlankNew()
{
    if (!isBlankNew())
        return false;
    m_contacts->cancel();
    return true;
}

bool PhoneBook::showGroup(const QString &group)
{
    if (!m_contacts)
        return false;
    dropBlankNew();
    m_group = group;
    // Choosing everyone clears the select text; any other group selects only the rows with that
    // Ridedu.
    if (group == everyone())
        m_contacts->setSelect(QString());
    else
        m_contacts->setSelect(QStringLiteral("select * from Tel1 where Ridedu = ?"), {group});
    m_contacts->setOrderBy(kFamily);
    return m_contacts->isOpen() ? m_contacts->requery() : m_contacts->open();
}

bool PhoneBook::search(const QString &item, const QString &text)
{
    const QString field = searchField(item);
    // Unknown captions are refused, so only column names from searchList reach the formatted
    // query.
    if (!m_contacts || field.isEmpty())
        return false;
    dropBlankNew();
    // A search shows rows from any group, so the group is forgotten and new contacts go to the
    // other group.
    m_group.clear();
    m_contacts->setSelect(
        QStringLiteral("select * from Tel1 where fold(%1) like ? escape '\\'").arg(field),
        {startsWith(SearchText::fold(text))});
    m_contacts->setOrderBy(kFamily);
    return m_contacts->isOpen() ? m_contacts->requery() : m_contacts->open();
}

bool PhoneBook::refresh()
{
    if (!m_contacts)
        return false;
    dropBlankNew();
    return m_contacts->requery();
}

bool PhoneBook::sortBy(const QString &field)
{
    if (!m_contacts || !sortableFields().contains(field, Qt::CaseInsensitive))
        return false;
    dropBlankNew();
    m_contacts->setOrderBy(field);
    return m_contacts->requery();
}

bool PhoneBook::addContact()
{
    if (!m_contacts)
        return false;
    dropBlankNew();
    if (!m_contacts->append())
        return false;
    // After a search or while everyone is shown, m_group is not one of the groups, so the new
    // contact goes to the other group.
    const QString group = groups().contains(m_group) ? m_group : otherGroup();
    return m_contacts->setValue(kGroupField, group);
}

bool PhoneBook::save()
{
    if (!m_contacts)
        return false;
    // A blank new row is cancelled rather than posted; the requery then shows the stored order and
    // values.
    dropBlankNew();
    if (!m_contacts->post())
        return false;
    return m_contacts->requery();
}

bool PhoneBook::removeCurrent()
{
    // A current row is required; an index below 0 means there is none to remove.
    if (!m_contacts || m_contacts->currentIndex() < 0)
        return false;
    return m_contacts->remove();
}
