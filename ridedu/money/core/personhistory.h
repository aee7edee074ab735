#pragma once

#include "money.h"

#include <QSqlDatabase>
#include <QString>
#include <QVector>

// A person's history beside the receipt and payment windows: ledger rows, loads received, sent
// loads, purchases at the scale and purchase lines, as one list newest first.
namespace PersonHistory
{

struct Entry {
    QString page; // the ledger page number; empty for rows of other tables
    QString date;
    QString kind;
    QString text;
    Money bed;
    Money bes;
    QString dateCheck;
    QString checkNo;
    QString typeBank;
    QString nameBank;
    QString dateVosol;
    QString pass;
    QString hesabNo;
};

// The page windows' history: every ledger row of the person, his waybills as owner and his
// purchases at the scale, newest date first.
QVector<Entry> ofPage(const QSqlDatabase &db, int person);

// The list windows' history: the person's latest entries over all five tables.
QVector<Entry> latest(const QSqlDatabase &db, int person, int count = 28);

} // namespace PersonHistory
