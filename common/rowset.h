#pragma once

#include "money.h"

#include <QObject>
#include <QPointer>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

// Rows of one table (or of a read-only query) held in memory with a current row, the way the
// windows work with them: browse, edit, insert, post, cancel, remove, locate, requery. The save
// rules of each table hang on its hooks; a hook that returns false abandons the action.
// A detail row set can follow the current row of a master (scale lines follow the waybill).
class Prompter;

class RowSet : public QObject
{
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };
    using Hook = std::function<bool(RowSet &)>;
    using Notify = std::function<void(RowSet &)>;

    // A table row set: reads "select * from <table>", writes back by the key column.
    RowSet(const QSqlDatabase &db, const QString &table, const QString &keyField,
           QObject *parent = nullptr);
    // A read-only row set over a query of its own.
    explicit RowSet(const QSqlDatabase &db, QObject *parent = nullptr);

    QString table() const { return m_table; }
    QString keyField() const { return m_keyField; }
    bool isReadOnly() const { return m_table.isEmpty(); }
    QSqlDatabase database() const { return m_db; }

    // The select of a read-only row set, or of a table row set that reads a view of its table.
    void setSelect(const QString &sql, const QVariantList &params = {});
    QString select() const { return m_select; }
    // A SQL condition kept as text, applied by re-reading (values quoted with SqlQuote).
    void setFilter(const QString &condition);
    QString filter() const { return m_filter; }
    void setOrderBy(const QString &orderBy);
    // Rows whose detailField equals the master's current masterField value.
    void setMaster(RowSet *master, const QString &masterField, const QString &detailField);

    bool open();
    bool requery(); // keeps the current row by key when it is still there
    void close();
    bool isOpen() const { return m_state != State::Inactive; }
    State state() const { return m_state; }
    bool isEditing() const { return m_state == State::Edit || m_state == State::Insert; }

    int count() const { return m_rows.size(); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    int currentIndex() const { return m_current; }
    bool setCurrentIndex(int row); // posts a pending edit first, as moving in a grid does
    bool first() { return setCurrentIndex(0); }
    bool last() { return setCurrentIndex(count() - 1); }
    bool next();
    bool prior();
    bool atEnd() const { return m_current < 0 || m_current >= count() - 1; }

    const QStringList &fields() const { return m_fields; }
    int fieldIndex(const QString &field) const; // without regard to case; -1 when unknown
    bool hasField(const QString &field) const { return fieldIndex(field) >= 0; }

    QVariant value(const QString &field) const;
    QVariant valueAt(int row, const QString &field) const;
    QVariant valueAt(int row, int column) const;
    QString text(const QString &field) const; // trailing blanks of char columns removed
    Money money(const QString &field) const;
    int integer(const QString &field) const;
    double number(const QString &field) const;
    QVariant key() const;

    // Sets a field of the current row, entering edit mode when browsing.
    bool setValue(const QString &field, const QVariant &value);
    bool isModified(const QString &field) const;

    // Two desks on one row. An update or delete names the row as this desk read it (every
    // column of the table, compared null-safe in the statement), so a row another desk changed
    // or deleted meanwhile matches nothing and nothing is written. The desk is then told through
    // the prompter, and the row is read again: an update keeps what this desk typed in the
    // columns it changed, marked, so posting again applies it and cancel drops it (a row gone
    // comes back as a new row); a delete leaves the row as now stored, or drops a row already
    // gone. Only columns whose value this desk changed are written.
    enum class Conflict { None, Changed, Deleted };
    void setPrompter(Prompter *prompter) { m_prompter = prompter; }
    // Columns other rules keep up to date behind the row set (sums), left out of the check.
    void setUncheckedFields(const QStringList &fields) { m_unchecked = fields; }
    Conflict lastConflict() const { return m_conflict; }
    // The columns whose typed value waits over another desk's after a refused update.
    bool isConflicting(const QString &field) const;
    // The value another desk stored in a conflicting column, or null.
    QVariant storedValue(const QString &field) const;
    // The texts the desk is told; %1 is the row's key.
    static const QString kChangedElsewhere;
    static const QString kDeletedElsewhere;
    static const QString kNotDeletedChanged;
    static const QString kAlreadyDeleted;
    // Whether two values of a column are the same stored figure or text (a figure recomputed to
    // the same value, a text padded by the column, is no change).
    static bool sameValue(const QVariant &a, const QVariant &b);

    bool append();
    bool edit();
    bool post();
    void cancel();
    bool remove();

    // Moves to the first row whose field equals value (texts trimmed; optionally without
    // regard to case, or by prefix). False leaves the current row where it was.
    enum LocateOption { Exact = 0, CaseInsensitive = 1, Prefix = 2 };
    bool locate(const QString &field, const QVariant &value, int options = Exact);

    // Hooks where the save rules live. Several may be added; they run in order. A save runs the
    // before-post hooks (checks and questions; a rule may open a transaction and write linked
    // rows there), writes the row, then the commit hooks, which end the rules' transactions.
    // Only when every commit worked is the row saved and the after-post hooks run; otherwise
    // the abandon hooks undo what the rules began and the row stays in edit mode as typed.
    void addBeforePost(Hook hook) { m_beforePost.append(std::move(hook)); }
    void addCommit(Hook hook) { m_commit.append(std::move(hook)); }
    void addAbandon(Notify hook) { m_abandon.append(std::move(hook)); }
    void addAfterPost(Notify hook) { m_afterPost.append(std::move(hook)); }
    void addBeforeDelete(Hook hook) { m_beforeDelete.append(std::move(hook)); }
    void addAfterDelete(Notify hook) { m_afterDelete.append(std::move(hook)); }
    void addBeforeEdit(Hook hook) { m_beforeEdit.append(std::move(hook)); }
    void addOnNewRecord(Notify hook) { m_onNewRecord.append(std::move(hook)); }
    // After a refused update or delete, once the row shows what is stored (see Conflict).
    void addAfterConflict(Notify hook) { m_afterConflict.append(std::move(hook)); }

signals:
    void reset();             // rows re-read or closed
    void rowChanged(int row); // values of one row changed
    void rowInserted(int row);
    void rowRemoved(int row);
    void currentChanged(int row);
    void stateChanged();
    void conflicted(RowSet::Conflict conflict); // an update or delete found the row changed

private:
    bool readRows(const QVariant &keepKey);
    bool insertRow();
    bool updateRow();
    bool reloadRow(int row, const QVariant &key);
    void abandonSave();
    // The WHERE of an update or delete: the key and the row as this desk read it.
    QString rowAsRead(const QVector<QVariant> &read, QVariantList &values);
    bool checkedField(int column);
    Conflict findConflict(const QVariant &key, QVector<QVariant> *stored);
    void keepTypedOver(const QVector<QVariant> &typed, const QVector<QVariant> &stored);
    void retypeAsNewRow(const QVector<QVariant> &typed);
    void tellConflict(const QString &text, const QVariant &key);
    void setState(State s);
    QString buildSelect() const;
    void followMaster();

    QSqlDatabase m_db;
    QString m_table;
    QString m_keyField;
    QString m_select;
    QVariantList m_selectParams;
    QString m_filter;
    QString m_orderBy;
    QPointer<RowSet> m_master;
    QString m_masterField;
    QString m_detailField;

    QStringList m_fields;
    QVector<QVector<QVariant>> m_rows;
    QVector<QVariant> m_original; // the row as read, while editing
    QVector<bool> m_modified;
    int m_current = -1;
    int m_insertedAt = -1;
    State m_state = State::Inactive;

    Prompter *m_prompter = nullptr;
    QStringList m_unchecked;
    QVector<int> m_checkedColumns; // by field index: 1 checked, 0 not, empty until known
    Conflict m_conflict = Conflict::None;
    QVector<QVariant> m_storedOver; // another desk's values under the typed ones
    QVector<bool> m_conflicting;

    QList<Hook> m_beforePost, m_commit, m_beforeDelete, m_beforeEdit;
    QList<Notify> m_afterPost, m_abandon, m_afterDelete, m_onNewRecord, m_afterConflict;
};
