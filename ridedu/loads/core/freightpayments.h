#pragma once

#include "money.h"

#include <QObject>
#include <QSqlDatabase>
#include <QVariant>

class RowSet;

// The cash paid out for the freight and other costs of one incoming load: ledger rows of the
// pseudo person -5 whose page is the load. They are written by this row set of its own, so the
// save rules of the shared ledger do not run for them.
class FreightPayments : public QObject
{
    Q_OBJECT
public:
    explicit FreightPayments(const QSqlDatabase &db, QObject *parent = nullptr);

    RowSet *rows() const { return m_rows; }
    QVariant load() const { return m_load; }

    // Re-reads the payment rows of a load; loadDate dates rows left without one.
    bool openFor(const QVariant &idKamiun, const QString &loadDate);
    bool requery();
    // A load without payments whose freight is not 0 gets a row of its freight from the cash
    // box, dated with the load, not yet saved. True when a row was started.
    bool startFirstRow(Money keraye);
    // Leaving the date column: a blank date of a row being typed becomes the working date.
    void dateLeft(const QString &workingDate);

    static QString namePerson();

private:
    bool beforePost(RowSet &rows);

    RowSet *m_rows;
    QVariant m_load;
    QString m_loadDate;
};
