#pragma once

#include "money.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The loads dated up to the closing date that travel to the new year unsettled, and the owners
// whose balance at that date in the closing year changes because their loads leave it. The year
// end says them at its end and files them beside the new year, so an owner's closing-year
// figures that moved can always be explained.
struct TravelledLoads {
    struct Load {
        QString kind; // waybill or sent load, as the clerk reads it
        qint64 id = 0;
        QString number;
        QString date;
        int owner = 0;
        QString ownerName;
        QString produce;
    };
    struct Owner {
        int code = 0;
        QString name;
        Money before; // balance at D in the closing year before the year end
        Money after;  // and after it
    };

    QString closingDate;
    QList<Load> loads;
    QList<Owner> owners;

    bool isEmpty() const { return loads.isEmpty(); }
    // Reads the travelled loads from the new year as it is built.
    bool read(const QSqlDatabase &newYear, const QString &d, QString *error);
    // The owners of the loads, each once.
    QList<int> ownerCodes() const;
    // Fills the owners whose balance at D in the closing year went from `before` to `after`.
    void compare(const QHash<int, Money> &before, const QHash<int, Money> &after);
    // The lines of the summary shown to the clerk; none when nothing travelled.
    QStringList summary() const;
    // The same as a CSV file (UTF-8), for the owner's files.
    QString csv(const QString &closingYear, const QString &newYear) const;

    static QHash<int, Money> balancesAt(const QSqlDatabase &db, const QList<int> &codes,
                                        const QString &d);
    // Where the history of a year end goes: beside the new year's file, or in the data folder.
    static QString historyFile(const QString &folder, const QString &newYear);
};
