/*
 * Gives a window a paged view of one person's statement: a row count, a current row index and rows
 * fetched from PersonLedger in fixed-size pages only when asked for. setFilter() changes nothing
 * until reload(), which rereads the count under the filter, drops every cached page and tries to
 * keep the current row by its Autoid. rowAt() loads the page holding a row and drops the page
 * farthest from it once kKeptPages are held. valueAt() maps field names, in any letter case, onto
 * the ShownRow members. reset and currentChanged tell viewers to refresh.
 */
#include "statementrows.h"

#include "personledger.h"
#include "statementtext.h"

namespace
{
// With the default page size of 100, at most 800 rows are held at once.
constexpr int kKeptPages = 8;
}

StatementRows::StatementRows(PersonLedger &ledger, QObject *parent)
    : QObject(parent), m_ledger(ledger)
{
}

void StatementRows::reload()
{
    // The Autoid is read before the pages are cleared, because value() reads the current row
    // through the old cache and count. The range guard matters: out of range, value() gives an
    // invalid QVariant, and its toInt() of 0 would then be looked up as Autoid 0.
    const int keep = m_current >= 0 && m_current < m_count ? value(QStringLiteral("Autoid")).toInt()
                                                           : -1;
    m_pages.clear();
    m_count = m_ledger.shownCount(m_filter);
    const int at = keep >= 0 ? m_ledger.shownRowOf(keep, m_filter) : -1;
    // For example, if the kept Autoid sits at row 17 under the new filter, the current row is 17.
    // If it is gone and five rows are shown, it is 0. With no rows, it is -1.
    m_current = at >= 0 ? at : (m_count > 0 ? 0 : -1);
    emit reset();
    // This is emitted even when the index is unchanged, since after a reload the same index may
    // name another row.
    emit currentChanged(m_current);
}

// The result is at most kKeptPages × page size, and less when a page came back short.
int StatementRows::loadedCount() const
{
    int n = 0;
    for (const auto &page : m_pages)
        n += page.size();
    return n;
}

// Any row outside 0..count-1 returns false without a signal, so first() and last() on an empty
// list fail. Choosing the row that is already current returns true without a signal.
bool StatementRows::setCurrentIndex(int row)
{
    if (row < 0 || row >= m_count)
        return false;
    if (row != m_current) {
        m_current = row;
        emit currentChanged(row);
    }
    return true;
}

// A negative row from the ledger means the Autoid is not shown under the filter. The current row
// then stays put.
bool StatementRows::locateAutoId(int autoId)
{
    const int row = m_ledger.shownRowOf(autoId, m_filter);
    return row >= 0 && setCurrentIndex(row);
}

// The method is const but fills the mutable cache. The pointer points into a cached page, so hold
// it only until the next rowAt(), which may drop that page.
const PersonLedger::ShownRow *StatementRows::rowAt(int row) const
{
    if (row < 0 || row >= m_count)
        return nullptr;
    // With a page size of 100, row 250 is on page 2. That page reads rows 200..299, and the row
    // sits at index 50 in it.
    const int page = row / m_pageSize;
    auto it = m_pages.find(page);
    if (it == m_pages.end()) {
        // For example, with pages 0..7 held and page 12 wanted, page 0 is 12 away and is dropped.
        // On a tie, the page met first in hash order goes.
        if (m_pages.size() >= kKeptPages) {
            // The page farthest from this one goes.
            auto far = m_pages.begin();
            for (auto p = m_pages.begin(); p != m_pages.end(); ++p)
                if (qAbs(p.key() - page) > qAbs(far.key() - page))
                    far = p;
            m_pages.erase(far);
        }
        it = m_pages.insert(page, m_ledger.shownRows(page * m_pageSize, m_pageSize, m_filter));
    }
    const int at = row - page * m_pageSize;
    // The ledger may return fewer rows than a page holds, as on the last page, and then a row past
    // the end gives nullptr.
    return at < it->size() ? &it->at(at) : nullptr;
}

QVariant StatementRows::valueAt(int row, const QString &field) const
{
    const PersonLedger::ShownRow *r = rowAt(row);
    if (!r)
        return QVariant();
    // Lower-casing lets "Autoid", "Bes" or "TypePar" match. An unknown field, or a row with no
    // data, gives an invalid QVariant.
    const QString f = field.toLower();
    if (f == QLatin1String("autoid"))
        return r->autoId;
    if (f == QLatin1String("auto"))
        return r->autoRef;
    // Number is the ledger's person, the same on every row.
    if (f == QLatin1String("number"))
        return m_ledger.person();
    if (f == QLatin1String("d"))
        return r->date;
    if (f == QLatin1String("typepar"))
        return r->typePar;
    if (f == QLatin1String("text1"))
        return r->text;
    if (f == QLatin1String("bed"))
        return r->bed.toVariant();
    if (f == QLatin1String("bes"))
        return r->bes.toVariant();
    if (f == QLatin1String("m"))
        return r->m.toVariant();
    // Ch and t are given as the integers 1 or 0, not as bools.
    if (f == QLatin1String("ch"))
        return r->marked ? 1 : 0;
    if (f == QLatin1String("t"))
        return r->carried ? 1 : 0;
    // Monde is the size of m without its sign. V gives its side through PersonLedger::side.
    if (f == QLatin1String("monde"))
        return r->m.abs().toVariant();
    if (f == QLatin1String("v"))
        return PersonLedger::side(r->m);
    return QVariant();
}
