#pragma once

#include "connectionstring.h"
#include "rowset.h"

#include <QObject>
#include <QSqlDatabase>
#include <functional>

// The booth's shared data: the main connection to the active year and one row set per main
// table, which every window reads and edits. The save rules of each table are hung on its row
// set from above (BoothRules), so this layer knows no subsystem.
class BoothData : public QObject
{
    Q_OBJECT
public:
    explicit BoothData(QObject *parent = nullptr);
    ~BoothData() override;

    // Opens the main connection and adds `Person.Etebar` where missing.
    bool connectTo(const ConnectionString &cs, QString *error = nullptr);
    bool isConnected() const { return m_db.isOpen(); }
    QSqlDatabase db() const { return m_db; }
    ConnectionString connection() const { return m_connection; }
    // After a lost server: the connection made again (a few short tries); the row being typed
    // stays, and the shared rows are re-read once control returns to the event loop. False
    // while the server is still away. The data layer calls it at the start of the next action.
    bool reconnect();
    // The year as the booth knows it: the SQLite file, or the server's database name.
    QString yearLocation() const;
    // A shared row is being typed and not yet saved.
    bool hasUnsavedEdit() const;

    // Opens the shared row sets for the working date and runs the repair batches.
    // step() is called after each row set, to move the splash's progress bar.
    bool openShared(const QString &workingDate, const std::function<void(int)> &step = {});
    // A new working date: the day's waybills, sent loads and cold-storage loads and their totals.
    void applyWorkingDate(const QString &workingDate);
    QString workingDate() const { return m_workingDate; }

    // The waybill totals over the waybills that satisfy a condition (SQL text).
    void rebuildWaybillTotals(const QString &condition);
    // The current waybill's line sums over the lines a filter keeps; empty: all its lines.
    void filterLineSums(const QString &condition);

    RowSet *waybills = nullptr;
    RowSet *ledger = nullptr;
    RowSet *scaleLines = nullptr; // of the current waybill
    RowSet *produceKinds = nullptr;
    RowSet *persons = nullptr;
    RowSet *accounts = nullptr;
    RowSet *users = nullptr;         // table Pas
    RowSet *chequesInBox = nullptr;  // received cheques in the box, read on request
    RowSet *loadSums = nullptr;      // sums of the current waybill's lines
    RowSet *daySums = nullptr;       // sums of the working day's lines
    RowSet *waybillTotals = nullptr; // over the waybills the waybill filter keeps
    RowSet *sentLoads = nullptr;     // table Bar
    RowSet *purchaseLines = nullptr; // of the current sent load
    RowSet *gardens = nullptr;
    RowSet *coldStores = nullptr;
    RowSet *packagings = nullptr;
    RowSet *coldStorageLoads = nullptr;  // of the working day
    RowSet *coldStorageTotals = nullptr; // of the working day

    static QString dayFilter(const QString &workingDate);
    // The shared ledger's own filter: the rows of the working day.
    static QString ledgerDayFilter(const QString &workingDate);
    // Reads the cheques in the box due by a date; nothing reads them before a window asks.
    bool openChequesInBox(const QString &dueBy);

private:
    void makeRowSets();
    bool rebuildDaySums(const QString &workingDate);
    void rebuildColdStorageTotals(const QString &workingDate);

    QString m_connectionName;
    QSqlDatabase m_db;
    ConnectionString m_connection;
    QString m_workingDate;
};
