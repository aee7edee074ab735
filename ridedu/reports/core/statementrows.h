#pragma once

#include "personledger.h"

#include <QHash>
#include <QObject>
#include <QVariant>

// The statement rows a window shows, with a current row, read from the person ledger a page at
// a time as they are asked for: a grid over the statement of a busy person reads the rows in
// sight and no others. Fields are those of TempTable (Autoid, auto, Number, d, TypePar, text1,
// bed, Bes, m, Ch, t) and the shown balance Monde (without sign) and V (its side).
class StatementRows : public QObject
{
    Q_OBJECT
public:
    explicit StatementRows(PersonLedger &ledger, QObject *parent = nullptr);

    // Rows read at once; a page is the rows around the one asked for.
    void setPageSize(int rows) { m_pageSize = qMax(1, rows); }
    // An SQL condition over TempTable (values quoted with SqlQuote); needs the statement
    // written. Applied by reload().
    void setFilter(const QString &filter) { m_filter = filter; }
    QString filter() const { return m_filter; }

    // Reads the count again and forgets the pages read; the current row stays on its Autoid
    // when that is still shown.
    void reload();

    int count() const { return m_count; }
    // Rows read and held, for tests and the benchmark.
    int loadedCount() const;

    int currentIndex() const { return m_current; }
    bool setCurrentIndex(int row);
    bool first() { return setCurrentIndex(0); }
    bool last() { return setCurrentIndex(m_count - 1); }
    // Moves to the row with this Autoid; false leaves the current row where it was.
    bool locateAutoId(int autoId);

    const PersonLedger::ShownRow *rowAt(int row) const;
    QVariant valueAt(int row, const QString &field) const;
    QVariant value(const QString &field) const { return valueAt(m_current, field); }

signals:
    void reset();
    void currentChanged(int row);

private:
    PersonLedger &m_ledger;
    QString m_filter;
    int m_pageSize = 100;
    int m_count = 0;
    int m_current = -1;
    // Pages by number; only a few are kept, so scrolling through everything stays small.
    mutable QHash<int, QList<PersonLedger::ShownRow>> m_pages;
};
