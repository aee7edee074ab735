// The person ledger while its movements are read a page at a time, and the rows it shows.
#include "personledger.h"

#include "sqlexec.h"
#include "statementtext.h"

#include <QSqlQuery>

namespace
{
// As Statement::produce cuts them for TempTable.
constexpr int kTypeWidth = 25;
constexpr int kTextWidth = 124;
// The autoRef that carriedPaged gives to the fold's carried row.
constexpr int kFoldAuto = -8;

// Adds bed and bes field by field; a is taken by value, so its updated copy is returned.
StatementPages::Sums plus(StatementPages::Sums a, const StatementPages::Sums &b)
{
    a.bed += b.bed;
    a.bes += b.bes;
    return a;
}

// A filter is bracketed so that an or inside it cannot bind to the condition: filter "bed > 0"
// with condition "Autoid = ?" gives " where (bed > 0) and Autoid = ?".
QString where(const QString &filter, const QString &condition)
{
    return QStringLiteral(" where ") +
           (filter.isEmpty() ? condition : QStringLiteral("(") + filter + QStringLiteral(") and ") + condition);
}
} // namespace

// Only the Movements mode is paged: it leaves TempTable empty and reads movements through a new
// StatementPages over m_from and m_to. Every other mode writes TempTable at once through produce.
// If moveOpeningRow or the delete fails, false is returned before m_pages is set.
bool PersonLedger::open(int person, const QString &from, const QString &to, Statement::Mode mode)
{
    if (mode != Statement::Mode::Movements)
        return produce(person, from, to, mode);
    setRange(person, from, to);
    if (!Statement::moveOpeningRow(m_db, person))
        return false;
    // Nothing may read the last person's rows as this one's.
    if (!SqlExec(m_db).run(QStringLiteral("delete from TempTable")))
        return false;
    m_pages = std::make_shared<StatementPages>(m_db, person, m_from, m_to);
    return true;
}

// Clearing m_pages is what makes the shown* methods read TempTable again; the fold and mark
// bookkeeping goes with it, while m_foldRow and m_foldCount are left alone.
void PersonLedger::forgetPaged()
{
    m_pages.reset();
    m_folded = 0;
    m_foldId = 0;
    m_foldSums = {};
    m_foldedMovements = {};
    m_rangeCarriedGone = false;
    m_folds.clear();
    m_marks.clear();
}

// Turns the paged state into TempTable rows: it writes the movements in full, replays each fold,
// then sets Ch = 1 on each marked Autoid. With nothing paged it does nothing and succeeds. If
// produce fails, the snapshot of m_pages is put back, so the ledger stays paged.
bool PersonLedger::write()
{
    if (!m_pages)
        return true;
    const QList<int> folds = m_folds;
    const QList<int> marks = m_marks.keys();
    const std::shared_ptr<StatementPages> pages = m_pages;
    m_pages.reset();
    if (!Statement::produce(m_db, m_person, m_from, m_to, Statement::Mode::Movements)) {
        m_pages = pages;
        return false;
    }
    // The same folds in the same order give the same carried row under the same Autoid.
    for (int row : folds)
        if (!fold(QStringLiteral("TempTable"), row, rangeCarriedRow(), true))
            return false;
    // Each mark left names a row that survives the folds, because foldPaged erased the marks on
    // every row a fold deletes.
    for (int id : marks)
        if (!SqlExec(m_db).run(QStringLiteral("update TempTable set Ch = 1 where Autoid = ?"), {id}))
            return false;
    // These keep the values that the replayed folds left, across forgetPaged.
    const int foldRow = m_foldRow, foldCount = m_foldCount;
    forgetPaged();
    m_foldRow = foldRow;
    m_foldCount = foldCount;
    return true;
}

bool PersonLedger::foldPaged(int autoId)
{
    // What folding TempTable deletes: every row up to the chosen one, the range's own carried
    // row and an earlier fold; the new carried row takes the next Autoid.
    const int n = m_pages->count();
    // next is one past the highest Autoid left: the unfolded movements 1..n (dropped once all are
    // folded), the range's carried row and the last fold row. With 40 movements, the carried row
    // at 41 and no fold, next is 42; a second fold gives 43.
    const int carriedRow = rangeCarriedRow();
    const int next = qMax(qMax(m_folded < n ? n : 0, carriedRow), m_foldId) + 1;
    // The number of folded movements only grows. An autoId at or below m_folded folds no more, and
    // one past the movements folds them all; with m_folded 0, autoId 10 and n 40, upTo is 10.
    const int upTo = qBound(m_folded, autoId, n);
    const StatementPages::Sums folded =
        upTo == m_folded ? m_foldedMovements : m_pages->before(upTo);
    // The new fold row sums the newly folded movements plus the range's carried row and any
    // earlier fold row, which this fold deletes. Movements with bed 500 and bes 200 over an
    // earlier fold row of bed 100 give bed 600 and bes 200.
    StatementPages::Sums gone{folded.bed - m_foldedMovements.bed,
                              folded.bes - m_foldedMovements.bes};
    if (carriedRow > 0)
        gone = plus(gone, m_pages->carried());
    if (m_foldId > 0)
        gone = plus(gone, m_foldSums);
    // Marks on the rows this fold deletes are dropped, so write never marks an Autoid that no
    // longer exists.
    for (auto it = m_marks.begin(); it != m_marks.end();) {
        if (it.key() <= autoId || it.key() == carriedRow || it.key() == m_foldId)
            it = m_marks.erase(it);
        else
            ++it;
    }
    m_foldSums = gone;
    m_foldId = next;
    m_folded = upTo;
    m_foldedMovements = folded;
    // Once a fold has deleted the range's carried row, this stays true through later folds.
    m_rangeCarriedGone = m_rangeCarriedGone || carriedRow > 0;
    // The chosen Autoid, not upTo, is kept, because write replays fold with the same argument.
    m_folds << autoId;
    return true;
}

// Removes an existing mark; when setting one, it stores the row's bed and bes with it. The fold
// row is matched first, then the range's carried row, then an unfolded movement read at page
// position autoId - 1. Any other id is ignored with success, and the method fails only if that
// movement cannot be read.
bool PersonLedger::toggleMarkPaged(int autoId)
{
    if (m_marks.remove(autoId))
        return true;
    StatementPages::Sums s;
    if (m_foldId > 0 && autoId == m_foldId) {
        s = m_foldSums;
    } else if (autoId == rangeCarriedRow()) {
        s = m_pages->carried();
    } else if (autoId > m_folded && autoId <= m_pages->count()) {
        const QList<StatementPages::Row> rows = m_pages->rows(autoId - 1, 1);
        if (rows.isEmpty())
            return false;
        s = {rows.first().line.bed, rows.first().line.bes};
    } else {
        return true; // no such row: nothing to mark
    }
    m_marks.insert(autoId, s);
    return true;
}

// Gives at most one row: the last fold row when there is one, since its sums already include the
// range's carried row, otherwise the range's carried row if it exists.
QList<PersonLedger::ShownRow> PersonLedger::carriedPaged() const
{
    ShownRow r;
    r.date = Vocab::Dates::Empty;
    r.typePar = StatementText::Carried;
    r.text = StatementText::CarriedText;
    r.carried = true;
    StatementPages::Sums s;
    if (m_foldId > 0) {
        r.autoId = m_foldId;
        r.autoRef = kFoldAuto;
        s = m_foldSums;
    } else if (rangeCarriedRow() > 0) {
        r.autoId = rangeCarriedRow();
        s = m_pages->carried();
    } else {
        return {};
    }
    r.bed = s.bed;
    r.bes = s.bes;
    r.m = s.net();
    r.marked = m_marks.contains(r.autoId);
    return {r};
}

int PersonLedger::shownCount(const QString &filter) const
{
    // The filter is not applied while paged: with one carried row, 40 movements and 10 folded, the
    // count is 1 + 30 = 31.
    if (m_pages)
        return int(carriedPaged().size()) + m_pages->count() - m_folded;
    return SqlExec(m_db)
        .scalar(QStringLiteral("select count(*) from TempTable") +
                    (filter.isEmpty() ? QString() : QStringLiteral(" where ") + filter),
                {}, 0)
        .toInt();
}

// Shown index 0 is the carried row when there is one, and each later index k is page position
// m_folded + k - 1. With one carried row and 10 folded, first 0 and count 50 give the carried row
// and positions 10 to 58; first 50 starts at position 59.
QList<PersonLedger::ShownRow> PersonLedger::shownRows(int first, int count,
                                                      const QString &filter) const
{
    if (!m_pages)
        return readTempTable(first, count, filter);
    const QList<ShownRow> carried = carriedPaged();
    QList<ShownRow> out;
    for (int i = first; i < carried.size() && out.size() < count; ++i)
        out << carried.at(i);
    const int position = m_folded + qMax(0, first - int(carried.size()));
    for (const StatementPages::Row &row : m_pages->rows(position, count - int(out.size()))) {
        ShownRow r;
        r.autoId = row.autoId;
        r.autoRef = row.line.autoRef;
        r.date = row.line.date;
        r.typePar = row.line.typePar.left(kTypeWidth);
        r.text = row.line.text.left(kTextWidth);
        r.bed = row.line.bed;
        r.bes = row.line.bes;
        r.m = row.m;
        r.marked = m_marks.contains(r.autoId);
        out << r;
    }
    return out;
}

// Returns the shown index of autoId, or -1 when it is not shown. While paged it inverts shownRows:
// with one carried row and 10 folded, Autoid 15 is at 1 + 14 - 10 = 5. From TempTable it counts
// the filtered rows that come earlier: those with a greater t, or with the same t and a smaller
// Autoid.
int PersonLedger::shownRowOf(int autoId, const QString &filter) const
{
    if (m_pages) {
        const QList<ShownRow> carried = carriedPaged();
        if (!carried.isEmpty() && carried.first().autoId == autoId)
            return 0;
        if (autoId <= m_folded || autoId > m_pages->count())
            return -1;
        return int(carried.size()) + autoId - 1 - m_folded;
    }
    SqlExec sql(m_db);
    QSqlQuery q = sql.select(QStringLiteral("select coalesce(t,0) from TempTable") +
                                 where(filter, QStringLiteral("Autoid = ?")),
                             {autoId});
    if (!q.next())
        return -1;
    const int t = q.value(0).toInt();
    return sql
        .scalar(QStringLiteral("select count(*) from TempTable") +
                    where(filter, QStringLiteral("(coalesce(t,0) > ? or (coalesce(t,0) = ? and "
                                                 "Autoid < ?))")),
                {t, t, autoId}, -1)
        .toInt();
}

QList<PersonLedger::ShownRow> PersonLedger::readTempTable(int first, int count,
                                                          const QString &filter) const
{
    // Shown as PersonLedgerReport::shownOrder() says, carried rows first; the movements are
    // read in the order of the key, so a page of a long statement needs no sort.
    const QString columns =
        QStringLiteral("select Autoid, auto, d, TypePar, text1, bed, Bes, m, Ch, coalesce(t,0) "
                       "from TempTable");
    SqlExec sql(m_db);
    // The page is split at the count of carried rows. With 1 carried row, first 0 and count 50
    // read it and then movements from offset 0 with limit 49; first 50 skips the carried read (its
    // limit is negative) and reads movements from offset 49.
    const int carried =
        sql.scalar(QStringLiteral("select count(*) from TempTable") +
                       where(filter, QStringLiteral("coalesce(t,0) <> 0")),
                   {}, 0)
            .toInt();
    QList<ShownRow> out;
    auto read = [&](const QString &condition, const QString &order, int offset, int limit) {
        if (limit <= 0)
            return;
        QSqlQuery q = sql.select(columns + where(filter, condition) + QStringLiteral(" order by ") +
                                     order + QStringLiteral(" limit ? offset ?"),
                                 {limit, offset});
        while (q.next()) {
            ShownRow r;
            r.autoId = q.value(0).toInt();
            r.autoRef = q.value(1).toInt();
            r.date = q.value(2).toString();
            r.typePar = q.value(3).toString();
            r.text = q.value(4).toString();
            r.bed = Money::fromVariant(q.value(5));
            r.bes = Money::fromVariant(q.value(6));
            r.m = Money::fromVariant(q.value(7));
            // Ch is the column that write sets to 1 for a mark.
            r.marked = q.value(8).toInt() == 1;
            r.carried = q.value(9).toInt() != 0;
            out << r;
        }
    };
    read(QStringLiteral("coalesce(t,0) <> 0"), QStringLiteral("coalesce(t,0) desc, Autoid"), first,
         qMin(count, carried - first));
    read(QStringLiteral("coalesce(t,0) = 0"), QStringLiteral("Autoid"), qMax(0, first - carried),
         count - int(out.size()));
    return out;
}
