/*
 * Keeps an in-memory copy of a query's rows, with a current row and a Browse, Edit, Insert or
 * Inactive state, and writes changes back to one table by one key field. readRows fills the rows
 * from buildSelect, which combines a custom select or the plain table with the filter and the
 * master link. A detail set rereads whenever its master's current row changes or the master
 * resets. Changes start with edit or append. Leaving the row, or calling post, runs the hooks,
 * writes through insertRow or updateRow and the commit hooks, then reloads the stored row. Updates
 * and deletes match the row as it was read, so a change made at another desk becomes a conflict
 * that keeps this desk's typing and warns through the prompter.
 */
#include "rowset.h"

#include "dberrors.h"
#include "prompter.h"
#include "reconnect.h"
#include "searchtext.h"
#include "sqldialect.h"
#include "sqlexec.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

// tellConflict fills %1 in each of these warnings with the row's trimmed key.
const QString RowSet::kChangedElsewhere = QStringLiteral(
    "!رديف شماره %1 در ميز ديگري تغيير كرده است\n"
    "رديف دوباره خوانده شد و آنچه اينجا وارد شده بود در خانه هاي نشان دار مانده است؛ "
    "با ثبت دوباره همان ثبت مي شود و با Esc كنار گذاشته مي شود");
const QString RowSet::kDeletedElsewhere = QStringLiteral(
    "!رديف شماره %1 در ميز ديگري حذف شده است\n"
    "آنچه اينجا وارد شده بود مانده است؛ با ثبت دوباره به صورت رديف تازه ثبت مي شود و با Esc "
    "كنار گذاشته مي شود");
const QString RowSet::kNotDeletedChanged = QStringLiteral(
    "!رديف شماره %1 در ميز ديگري تغيير كرده است و حذف نشد\n"
    "رديف دوباره خوانده شد؛ اگر هنوز بايد حذف شود دوباره حذف كنيد");
const QString RowSet::kAlreadyDeleted =
    QStringLiteral("!رديف شماره %1 پيش از اين در ميز ديگري حذف شده است");

RowSet::RowSet(const QSqlDatabase &db, const QString &table, const QString &keyField,
               QObject *parent)
    : QObject(parent), m_db(db), m_table(table), m_keyField(keyField)
{
}

RowSet::RowSet(const QSqlDatabase &db, QObject *parent) : QObject(parent), m_db(db) {}

void RowSet::setSelect(const QString &sql, const QVariantList &params)
{
    m_select = sql;
    m_selectParams = params;
}

void RowSet::setFilter(const QString &condition)
{
    // The text is trimmed, so a condition of only spaces counts as no filter.
    m_filter = condition.trimmed();
}

void RowSet::setOrderBy(const QString &orderBy)
{
    m_orderBy = orderBy;
}

void RowSet::setMaster(RowSet *master, const QString &masterField, const QString &detailField)
{
    // Every connection from the old master to this set is dropped, so a set follows only one
    // master.
    if (m_master)
        disconnect(m_master, nullptr, this, nullptr);
    m_master = master;
    m_masterField = masterField;
    m_detailField = detailField;
    if (master) {
        connect(master, &RowSet::currentChanged, this, [this] { followMaster(); });
        connect(master, &RowSet::reset, this, [this] { followMaster(); });
    }
}

void RowSet::followMaster()
{
    if (isOpen()) {
        // The reread runs whether or not the post succeeds, and it replaces the rows, including
        // any typing that failed to save.
        if (isEditing())
            post();
        // No key is kept, so the first detail row becomes current.
        readRows(QVariant());
    }
}

QString RowSet::buildSelect() const
{
    QStringList conditions;
    // The parentheses stop an "or" inside the filter from escaping the "and" with the master
    // condition.
    if (!m_filter.isEmpty())
        conditions << QLatin1Char('(') + m_filter + QLatin1Char(')');
    if (m_master)
        conditions << m_detailField + QStringLiteral(" = ?");
    QString sql;
    if (m_select.isEmpty()) {
        sql = QStringLiteral("select * from ") + m_table;
        if (!conditions.isEmpty())
            sql += QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));
    } else if (conditions.isEmpty()) {
        sql = m_select;
    } else {
        // The custom select becomes a subquery named q, so its own clauses stay intact. The filter
        // and the detail field must then name columns of q.
        sql = QStringLiteral("select * from (") + m_select + QStringLiteral(") q where ") +
              conditions.join(QStringLiteral(" and "));
    }
    if (!m_orderBy.isEmpty())
        sql += QStringLiteral(" order by ") + m_orderBy;
    return sql;
}

bool RowSet::readRows(const QVariant &keepKey)
{
    QVariantList params = m_selectParams;
    if (m_master) {
        QVariant link = m_master->isOpen() && m_master->currentIndex() >= 0
                            ? m_master->value(m_masterField)
                            : QVariant();
        // No master row: "= null" matches nothing, so the detail is empty rather than everything
        // (and the null fits a column of any type on either engine).
        params << (link.isNull() ? QVariant() : link);
    }
    SqlExec sql(m_db);
    bool ok = false;
    QSqlQuery q = sql.select(buildSelect(), params, &ok);
    // All row state is cleared before the result is checked, so a failed query leaves an empty,
    // Inactive set.
    m_rows.clear();
    m_current = -1;
    m_insertedAt = -1;
    m_original.clear();
    m_modified.clear();
    m_conflicting.clear();
    m_storedOver.clear();
    if (!ok) {
        m_fields.clear();
        setState(State::Inactive);
        emit reset();
        emit currentChanged(m_current);
        return false;
    }
    const QSqlRecord rec = q.record();
    const QStringList fields = SqlDialect::fieldNames(m_db, rec, m_select, m_table);
    // checkedField rebuilds its cache only when the column count changes, so a different set of
    // columns of the same count must clear it here.
    if (fields != m_fields)
        m_checkedColumns.clear();
    m_fields = fields;
    while (q.next()) {
        QVector<QVariant> row(m_fields.size());
        for (int i = 0; i < m_fields.size(); ++i)
            row[i] = q.value(i);
        m_rows.append(row);
    }
    if (!m_rows.isEmpty())
        m_current = 0;
    // After a reread, the row with the same key becomes current again. If that key is gone, the
    // first row stays current.
    if (keepKey.isValid() && !m_keyField.isEmpty()) {
        const int k = fieldIndex(m_keyField);
        for (int r = 0; k >= 0 && r < m_rows.size(); ++r) {
            if (m_rows[r][k] == keepKey) {
                m_current = r;
                break;
            }
        }
    }
    // The state becomes Browse even with no rows, when m_current is -1.
    setState(State::Browse);
    emit reset();
    emit currentChanged(m_current);
    return true;
}

bool RowSet::open()
{
    return readRows(QVariant());
}

bool RowSet::requery()
{
    // If a pending change cannot be saved, the rows are not reread.
    if (isEditing() && !post())
        return false;
    return readRows(m_current >= 0 ? key() : QVariant());
}

void RowSet::close()
{
    m_rows.clear();
    m_current = -1;
    m_insertedAt = -1;
    setState(State::Inactive);
    emit reset();
    emit currentChanged(m_current);
}

bool RowSet::setCurrentIndex(int row)
{
    if (row < 0 || row >= count())
        return false;
    if (row == m_current)
        return true;
    // Leaving an edited row saves it first. If the save fails, the cursor stays on that row.
    if (isEditing() && !post())
        return false;
    m_current = row;
    emit currentChanged(m_current);
    return true;
}

bool RowSet::next()
{
    // At the last row this returns false without posting anything.
    return m_current + 1 < count() && setCurrentIndex(m_current + 1);
}

bool RowSet::prior()
{
    return m_current > 0 && setCurrentIndex(m_current - 1);
}

int RowSet::fieldIndex(const QString &field) const
{
    for (int i = 0; i < m_fields.size(); ++i) {
        // Names are matched without regard to case. If a name appears twice, the first match wins.
        if (m_fields.at(i).compare(field, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant RowSet::valueAt(int row, int column) const
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_fields.size())
        return QVariant();
    return m_rows.at(row).at(column);
}

QVariant RowSet::valueAt(int row, const QString &field) const
{
    return valueAt(row, fieldIndex(field));
}

QVariant RowSet::value(const QString &field) const
{
    return valueAt(m_current, field);
}

QString RowSet::text(const QString &field) const
{
    QString s = value(field).toString();
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}

Money RowSet::money(const QString &field) const
{
    return Money::fromVariant(value(field));
}

int RowSet::integer(const QString &field) const
{
    return value(field).toInt();
}

double RowSet::number(const QString &field) const
{
    return value(field).toDouble();
}

QVariant RowSet::key() const
{
    // While editing, the key comes from the row as read, so a key typed over on screen still finds
    // the stored row. A new row has no snapshot and uses its typed key.
    if (m_state == State::Edit && !m_original.isEmpty())
        return m_original.value(fieldIndex(m_keyField));
    return value(m_keyField);
}

bool RowSet::isModified(const QString &field) const
{
    const int i = fieldIndex(field);
    return isEditing() && i >= 0 && i < m_modified.size() && m_modified.at(i);
}

bool RowSet::isConflicting(const QString &field) const
{
    const int i = fieldIndex(field);
    return isEditing() && i >= 0 && i < m_conflicting.size() && m_conflicting.at(i);
}

QVariant RowSet::storedValue(const QString &field) const
{
    const int i = fieldIndex(field);
    return isConflicting(field) && i < m_storedOver.size() ? m_storedOver.at(i) : QVariant();
}

bool RowSet::sameValue(const QVariant &a, const QVariant &b)
{
    // Two nulls are equal. A null never equals a value, not even 0 or empty text.
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    auto isNumber = [](const QVariant &v) {
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong:
            return true;
        default:
            return false;
        }
    };
    if (isNumber(a) || isNumber(b)) {
        // Figures are compared exactly as stored: integral ones as integers, others as doubles.
        bool okA = false, okB = false;
        // Integer 5 and text "5" both convert and compare as integers. Text "5.0" does not convert
        // to an integer, so it is compared as the double 5.0.
        const qlonglong ia = a.toLongLong(&okA), ib = b.toLongLong(&okB);
        const bool integral = okA && okB && a.typeId() != QMetaType::Double &&
                              b.typeId() != QMetaType::Double;
        if (integral)
            return ia == ib;
        const double da = a.toDouble(&okA), db = b.toDouble(&okB);
        if (okA && okB)
            return da == db;
    }
    // For text, trailing spaces are ignored, so "abc" and "abc  " match.
    QString ta = a.toString(), tb = b.toString();
    while (ta.endsWith(QLatin1Char(' ')))
        ta.chop(1);
    while (tb.endsWith(QLatin1Char(' ')))
        tb.chop(1);
    return ta == tb;
}

bool RowSet::setValue(const QString &field, const QVariant &value)
{
    const int i = fieldIndex(field);
    if (i < 0 || m_current < 0 || isReadOnly())
        return false;
    // The first change made while browsing starts the edit, which a beforeEdit hook may refuse.
    if (m_state == State::Browse && !edit())
        return false;
    if (!isEditing())
        return false;
    m_rows[m_current][i] = value;
    // Only flagged fields are written by insertRow and updateRow.
    m_modified[i] = true;
    emit rowChanged(m_current);
    return true;
}

bool RowSet::edit()
{
    if (isEditing())
        return true;
    if (m_state != State::Browse || m_current < 0 || isReadOnly())
        return false;
    // The first hook that returns false refuses the edit, and later hooks are not run.
    for (const Hook &h : std::as_const(m_beforeEdit)) {
        if (!h(*this))
            return false;
    }
    // This snapshot of the row as read serves key(), cancel and the where clause that detects
    // changes made elsewhere.
    m_original = m_rows.at(m_current);
    m_modified = QVector<bool>(m_fields.size(), false);
    m_conflicting.clear();
    m_storedOver.clear();
    m_conflict = Conflict::None;
    setState(State::Edit);
    return true;
}

bool RowSet::append()
{
    if (isReadOnly() || m_state == State::Inactive)
        return false;
    if (isEditing() && !post())
        return false;
    // The new row goes at the end, whatever the sort order, with every field null.
    m_rows.append(QVector<QVariant>(m_fields.size()));
    m_insertedAt = m_rows.size() - 1;
    m_current = m_insertedAt;
    m_original.clear();
    m_modified = QVector<bool>(m_fields.size(), false);
    if (m_master) {
        // A new detail row belongs to the master's current row.
        const int i = fieldIndex(m_detailField);
        if (i >= 0 && m_master->currentIndex() >= 0) {
            // The link is flagged as changed so that insertRow writes it, even though nobody typed
            // it.
            m_rows[m_current][i] = m_master->value(m_masterField);
            m_modified[i] = true;
        }
    }
    setState(State::Insert);
    emit rowInserted(m_current);
    emit currentChanged(m_current);
    // These hooks run after the signals, so they can fill in defaults with setValue.
    for (const Notify &h : std::as_const(m_onNewRecord))
        h(*this);
    return true;
}

bool RowSet::post()
{
    // Outside editing, post succeeds only when browsing. An Inactive set returns false.
    if (!isEditing())
        return m_state == State::Browse;
    // A server that went away is reached again before the rules read anything; while it cannot
    // be, the row stays as typed.
    if (!Reconnect::ensureOpen(m_db, true))
        return false;
    // Copies of the typed row and its flags let a failed save restore exactly what was typed, even
    // after hooks or reloadRow changed the row.
    const QVector<QVariant> typed = m_rows[m_current];
    const QVector<bool> typedModified = m_modified;
    m_conflict = Conflict::None;
    for (const Hook &h : std::as_const(m_beforePost)) {
        // A refusal, or a hook that cancelled the edit.
        if (!h(*this) || !isEditing()) {
            abandonSave();
            return false;
        }
    }
    const bool inserting = m_state == State::Insert;
    // The commit hooks run only after the row itself was written, and the first one that returns
    // false stops the rest.
    bool saved = inserting ? insertRow() : updateRow();
    for (int i = 0; saved && i < m_commit.size(); ++i)
        saved = m_commit.at(i)(*this);
    if (!saved) {
        // Nothing of this save stays: the rules undo their writes and the row shows what was
        // typed, still in edit mode, so the clerk can correct it and save again.
        m_rows[m_current] = typed;
        m_modified = typedModified;
        abandonSave();
        if (m_conflict != Conflict::None) {
            // Nothing was written; the row now shows what is stored, with this desk's typing.
            const QVariant key = m_original.value(fieldIndex(m_keyField));
            QVector<QVariant> stored;
            // The stored row is read again by its key to tell a changed row from a deleted one.
            m_conflict = findConflict(key, &stored);
            if (m_conflict == Conflict::Changed)
                keepTypedOver(typed, stored);
            else if (m_conflict == Conflict::Deleted)
                retypeAsNewRow(typed);
            for (const Notify &h : std::as_const(m_afterConflict))
                h(*this);
            emit rowChanged(m_current);
            tellConflict(m_conflict == Conflict::Deleted ? kDeletedElsewhere : kChangedElsewhere,
                         key);
            emit conflicted(m_conflict);
            return false;
        }
        emit rowChanged(m_current);
        return false;
    }
    m_insertedAt = -1;
    m_original.clear();
    m_conflicting.clear();
    m_storedOver.clear();
    setState(State::Browse);
    emit rowChanged(m_current);
    // Followers such as detail sets learn that the new row now exists with its stored key.
    if (inserting)
        emit currentChanged(m_current);
    for (const Notify &h : std::as_const(m_afterPost))
        h(*this);
    return true;
}

void RowSet::abandonSave()
{
    for (const Notify &h : std::as_const(m_abandon))
        h(*this);
}

bool RowSet::insertRow()
{
    QStringList names, marks;
    QVariantList values;
    for (int i = 0; i < m_fields.size(); ++i) {
        // Only changed, non-null fields are written, and the rest take the table's defaults. When
        // nothing was typed, "insert into T default values" is run.
        if (!m_modified.value(i) || m_rows[m_current][i].isNull())
            continue;
        names << m_fields.at(i);
        marks << QStringLiteral("?");
        values << m_rows[m_current][i];
    }
    const QString sql =
        names.isEmpty()
            ? QStringLiteral("insert into %1 default values").arg(m_table)
            : QStringLiteral("insert into %1 (%2) values (%3)")
                  .arg(m_table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    SqlExec exec(m_db);
    if (!exec.run(sql, values))
        return false;
    QVariant newKey = exec.lastInsertId();
    const int k = fieldIndex(m_keyField);
    if (!newKey.isValid() && k >= 0)
        newKey = m_rows[m_current][k];
    // reloadRow also returns true when the key finds no row; the row then keeps its typed values.
    return reloadRow(m_current, newKey);
}

bool RowSet::updateRow()
{
    QStringList sets;
    QVariantList values;
    for (int i = 0; i < m_fields.size(); ++i) {
        // Only what this desk changed is written; a value set again to what was read is not.
        if (!m_modified.value(i) || sameValue(m_rows[m_current][i], m_original.value(i)))
            continue;
        sets << m_fields.at(i) + QStringLiteral(" = ?");
        values << m_rows[m_current][i];
    }
    const QVariant oldKey = m_original.value(fieldIndex(m_keyField));
    SqlExec exec(m_db);
    if (sets.isEmpty()) {
        // Nothing to write, but the rules may have written rows derived from this one: they
        // stand only while the row is still as read.
        QVariantList read;
        // Even with nothing to write, the row must still match as read. A count of zero means
        // another desk changed or deleted it.
        const QString where = rowAsRead(m_original, read);
        const QVariant found = exec.scalar(
            QStringLiteral("select count(*) from %1 where %2").arg(m_table, where), read);
        // An invalid count means the query failed, which is not treated as a conflict.
        if (!found.isValid())
            return false;
        if (found.toInt() == 0)
            m_conflict = Conflict::Changed;
        return found.toInt() > 0;
    }
    const QString where = rowAsRead(m_original, values);
    // The "?" marks run in this order: the set values first, then the key, then the values as
    // read. This matches the order of values.
    const QString sql = QStringLiteral("update %1 set %2 where %3")
                            .arg(m_table, sets.join(QStringLiteral(", ")), where);
    if (!exec.run(sql, values))
        return false;
    // No row matched the row as read.
    if (exec.rowsAffected() == 0) {
        m_conflict = Conflict::Changed; // told apart from a deleted row once rolled back
        return false;
    }
    const int k = fieldIndex(m_keyField);
    // The row is reloaded by its current key value, which may have been edited. Without a key
    // field, the key as read is used.
    return reloadRow(m_current, k >= 0 ? m_rows[m_current][k] : oldKey);
}

bool RowSet::checkedField(int column)
{
    if (m_checkedColumns.size() != m_fields.size()) {
        // A row set over a view of its table also reads columns the table does not have.
        const QSqlRecord table = m_select.isEmpty() ? QSqlRecord() : m_db.record(m_table);
        m_checkedColumns = QVector<int>(m_fields.size(), 1);
        for (int i = 0; i < m_fields.size(); ++i) {
            bool inTable = m_select.isEmpty();
            for (int t = 0; !inTable && t < table.count(); ++t)
                inTable = table.fieldName(t).compare(m_fields.at(i), Qt::CaseInsensitive) == 0;
            const bool unchecked = m_unchecked.contains(m_fields.at(i), Qt::CaseInsensitive) ||
                                   m_fields.at(i).compare(m_keyField, Qt::CaseInsensitive) == 0;
            m_checkedColumns[i] = inTable && !unchecked ? 1 : 0;
        }
    }
    return m_checkedColumns.value(column) == 1;
}

QString RowSet::rowAsRead(const QVector<QVariant> &read, QVariantList &values)
{
    // The key condition and its value always come first.
    QStringList conditions{m_keyField + QStringLiteral(" = ?")};
    values << read.value(fieldIndex(m_keyField));
    for (int i = 0; i < m_fields.size() && i < read.size(); ++i) {
        if (!checkedField(i))
            continue;
        conditions << SqlDialect::sameAs(m_db, m_fields.at(i));
        values << read.at(i);
    }
    return conditions.join(QStringLiteral(" and "));
}

RowSet::Conflict RowSet::findConflict(const QVariant &key, QVector<QVariant> *stored)
{
    SqlExec exec(m_db);
    bool ok = false;
    QSqlQuery q = exec.select(
        QStringLiteral("select * from %1 where %2 = ?").arg(m_table, m_keyField), {key}, &ok);
    // A failed read counts as Changed, so the row is kept rather than treated as gone.
    if (!ok)
        return Conflict::Changed;
    if (!q.next())
        return Conflict::Deleted;
    const QSqlRecord rec = q.record();
    *stored = m_original.isEmpty() ? QVector<QVariant>(m_fields.size()) : m_original;
    stored->resize(m_fields.size());
    for (int i = 0; i < rec.count(); ++i) {
        // Columns are matched by name, because the table's column order may differ from m_fields.
        const int f = fieldIndex(rec.fieldName(i));
        if (f >= 0)
            (*stored)[f] = q.value(i);
    }
    return Conflict::Changed;
}

void RowSet::keepTypedOver(const QVector<QVariant> &typed, const QVector<QVariant> &stored)
{
    // What this desk changed stays in its cells over the stored row; the rest is the other
    // desk's. The row is now read as stored, so posting again writes just those columns.
    QVector<QVariant> row = stored;
    m_modified = QVector<bool>(m_fields.size(), false);
    m_conflicting = QVector<bool>(m_fields.size(), false);
    m_storedOver = stored;
    for (int i = 0; i < m_fields.size(); ++i) {
        // Suppose a price was 10 when read, 12 typed here, and 11 stored elsewhere. The cell shows
        // 12, flagged modified and conflicting. If 12 was also stored elsewhere, it is modified
        // but not conflicting.
        if (sameValue(typed.value(i), m_original.value(i)))
            continue;
        row[i] = typed.value(i);
        m_modified[i] = true;
        m_conflicting[i] = !sameValue(typed.value(i), stored.value(i));
    }
    // The stored row becomes the row as read, so the next update's where clause matches the other
    // desk's version.
    m_original = stored;
    m_rows[m_current] = row;
}

void RowSet::retypeAsNewRow(const QVector<QVariant> &typed)
{
    // The row is gone: what this desk had on screen waits as a new row under a new key.
    const int k = fieldIndex(m_keyField);
    m_rows[m_current] = typed;
    m_modified = QVector<bool>(m_fields.size(), false);
    m_conflicting = QVector<bool>(m_fields.size(), false);
    m_storedOver = QVector<QVariant>(m_fields.size());
    for (int i = 0; i < m_fields.size(); ++i) {
        // The key is cleared so the insert does not write the old key.
        if (i == k) {
            m_rows[m_current][i] = QVariant();
            continue;
        }
        // Every field that will be written is also flagged conflicting, so the screen marks all of
        // them.
        m_modified[i] = checkedField(i) && !typed.value(i).isNull();
        m_conflicting[i] = m_modified[i];
    }
    m_original.clear();
    // The row becomes a pending insert, so cancel removes it from the set.
    m_insertedAt = m_current;
    setState(State::Insert);
}

void RowSet::tellConflict(const QString &text, const QVariant &key)
{
    // Without a prompter no warning is shown, though the conflicted signal is still emitted.
    if (m_prompter)
        m_prompter->warn(text.arg(key.toString().trimmed()));
}

bool RowSet::reloadRow(int row, const QVariant &key)
{
    // Read back what the database stored: defaults, widths, the new key.
    SqlExec exec(m_db);
    bool ok = false;
    QSqlQuery q = exec.select(
        QStringLiteral("select * from %1 where %2 = ?").arg(m_table, m_keyField), {key}, &ok);
    // A failed query gives false. A missing row gives true and leaves the row's values unchanged.
    if (!ok || !q.next())
        return ok;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i) {
        const int f = fieldIndex(rec.fieldName(i));
        if (f >= 0)
            m_rows[row][f] = q.value(i);
    }
    return true;
}

void RowSet::cancel()
{
    if (m_state == State::Insert) {
        const int row = m_insertedAt;
        m_rows.remove(row);
        m_insertedAt = -1;
        m_conflicting.clear();
        m_storedOver.clear();
        // With five rows and the new row at index 4, the set keeps four rows and row 3 becomes
        // current.
        m_current = m_rows.isEmpty() ? -1 : qMin(row, int(m_rows.size()) - 1);
        setState(State::Browse);
        emit rowRemoved(row);
        emit currentChanged(m_current);
    } else if (m_state == State::Edit) {
        // The snapshot replaces the typed values.
        m_rows[m_current] = m_original;
        m_original.clear();
        m_conflicting.clear();
        m_storedOver.clear();
        setState(State::Browse);
        emit rowChanged(m_current);
    }
}

bool RowSet::remove()
{
    if (m_state == State::Insert) {
        // Removing an unsaved new row only discards it.
        cancel();
        return true;
    }
    if (m_current < 0 || isReadOnly() || m_state == State::Inactive)
        return false;
    if (m_state == State::Edit)
        cancel();
    m_conflict = Conflict::None;
    for (const Hook &h : std::as_const(m_beforeDelete)) {
        if (!h(*this))
            return false;
    }
    const QVariant oldKey = key();
    QVariantList values;
    // The delete matches the row as read, so nothing is deleted if another desk changed a checked
    // column.
    const QString where = rowAsRead(m_rows.at(m_current), values);
    SqlExec exec(m_db);
    if (!exec.run(QStringLiteral("delete from %1 where %2").arg(m_table, where), values)) {
        abandonSave();
        return false;
    }
    if (exec.rowsAffected() == 0) {
        // Nothing is deleted: the rules undo what they began, and the desk sees the row as it
        // now is, or no more when it is gone.
        abandonSave();
        QVector<QVariant> stored;
        // findConflict builds on m_original, so the current row is set as the snapshot just for
        // this call.
        m_original = m_rows.at(m_current);
        m_conflict = findConflict(oldKey, &stored);
        m_original.clear();
        const int row = m_current;
        if (m_conflict == Conflict::Changed) {
            // A changed row stays current and shows what is stored.
            m_rows[row] = stored;
            emit rowChanged(row);
        } else {
            m_rows.remove(row);
            m_current = m_rows.isEmpty() ? -1 : qMin(row, int(m_rows.size()) - 1);
            emit rowRemoved(row);
            emit currentChanged(m_current);
        }
        for (const Notify &h : std::as_const(m_afterConflict))
            h(*this);
        tellConflict(m_conflict == Conflict::Changed ? kNotDeletedChanged : kAlreadyDeleted,
                     oldKey);
        emit conflicted(m_conflict);
        return false;
    }
    const int row = m_current;
    m_rows.remove(row);
    m_current = m_rows.isEmpty() ? -1 : qMin(row, int(m_rows.size()) - 1);
    emit rowRemoved(row);
    emit currentChanged(m_current);
    for (const Notify &h : std::as_const(m_afterDelete))
        h(*this);
    return true;
}

bool RowSet::locate(const QString &field, const QVariant &value, int options)
{
    const int f = fieldIndex(field);
    if (f < 0)
        return false;
    const Qt::CaseSensitivity cs =
        (options & CaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // Text values, or any prefix search, are compared as folded text. Other values must have the
    // same text, and null cells never match.
    const bool isText = value.typeId() == QMetaType::QString;
    // Typed text finds stored text whichever yeh, kaf or digits either was written with.
    const QString wanted = SearchText::fold(value.toString().trimmed());
    for (int r = 0; r < m_rows.size(); ++r) {
        const QVariant &v = m_rows[r][f];
        bool match;
        if (isText || (options & Prefix)) {
            const QString have = SearchText::fold(v.toString().trimmed());
            match = (options & Prefix) ? have.startsWith(wanted, cs)
                                       : have.compare(wanted, cs) == 0;
        } else {
            match = !v.isNull() && v.toString() == value.toString();
        }
        if (match)
            return setCurrentIndex(r);
    }
    return false;
}

void RowSet::setState(State s)
{
    // No signal is emitted when the state does not change.
    if (m_state == s)
        return;
    m_state = s;
    emit stateChanged();
}
