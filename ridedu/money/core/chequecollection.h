#pragma once

#include "money.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

class RowSet;

// Collecting cheques that are due: the received cheques not yet collected nor passed on, and the
// booth's own cheques not yet cleared, both due by a date. Marks are held in memory while the
// window is open and written together, or not at all, when the clerk confirms.
namespace ChequeCollection
{

enum class List { Received, Issued };

// The condition on ParDar (as P) of a cheque still outstanding: not cleared (a row written
// without Pass counts as not cleared) and, for a received cheque, not passed on; its values.
QString outstanding(List list);
QVariantList outstandingParams(List list);

// The list's rows due by the date, latest cheque date first, with the account's name as
// NameHesab (where a received cheque was deposited, or the account an own cheque is drawn on).
void prepare(RowSet &rows, List list, const QString &dueBy);
Money total(const QSqlDatabase &db, List list, const QString &dueBy);

struct Mark {
    qint64 cheque = 0;
    List list = List::Received;
    QString date; // the collection date
};

// The marks of one opening of the window, in the order they were made.
class Marks
{
public:
    // Marks an outstanding cheque collected on the date, or takes a mark back.
    void toggle(qint64 cheque, List list, const QString &date);
    bool isMarked(qint64 cheque) const { return m_index.contains(cheque); }
    QString dateOf(qint64 cheque) const;
    const QList<Mark> &all() const { return m_marks; }
    bool isEmpty() const { return m_marks.isEmpty(); }
    void clear();

private:
    QList<Mark> m_marks;
    QHash<qint64, int> m_index;
};

struct Outcome {
    bool written = false;
    // Cheque numbers another desk changed meanwhile (collected, passed on, returned, deleted):
    // then nothing was written.
    QStringList changed;
};

// Writes every mark in one transaction, each cheque checked to be still outstanding.
Outcome write(QSqlDatabase db, const QList<Mark> &marks);

} // namespace ChequeCollection
