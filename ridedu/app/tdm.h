#pragma once

#include "connectionstring.h"
#include "rowset.h"

#include <QObject>
#include <QSqlDatabase>
#include <functional>

class Prompter;

// The shared data module: the main connection to the active year and one row set per main
// table, which every window reads and edits. The save rules of each table hang on its row set.
class TDm : public QObject
{
    Q_OBJECT
public:
    explicit TDm(QObject *parent = nullptr);
    ~TDm() override;

    // Opens the main connection `ADOConnectMain` and adds `Person.Etebar` where missing.
    bool connectTo(const ConnectionString &cs, QString *error = nullptr);
    bool isConnected() const { return m_db.isOpen(); }
    QSqlDatabase db() const { return m_db; }
    ConnectionString connection() const { return m_connection; }

    // Opens the shared row sets for the working date and runs the repair batches.
    // step() is called after each row set, to move the splash's progress bar.
    bool openShared(const QString &workingDate, const std::function<void(int)> &step = {});
    // A new working date: the day's waybills, sent loads and cold-storage loads and their totals.
    void applyWorkingDate(const QString &workingDate);
    QString workingDate() const { return m_workingDate; }

    // Hangs the save rules of each table on its row set. The rules ask their questions through
    // the prompter and date their rows by the working date.
    void installRules(Prompter &prompter, std::function<QString()> workingDate);

    // The waybill totals over the waybills that satisfy a condition (SQL text).
    void rebuildSumBar(const QString &condition);
    // The current waybill's line sums over the lines a filter keeps; empty: all its lines.
    void filterLineSums(const QString &condition);

    RowSet *ADOTbBarnameh = nullptr;
    RowSet *ADOTbParDar = nullptr;
    RowSet *ADOTbMizan = nullptr; // scale lines of the current waybill
    RowSet *ADOTbKala = nullptr;
    RowSet *ADOTbPerson = nullptr;
    RowSet *ADOTbHesab = nullptr;
    RowSet *ADOTbUser = nullptr;   // table Pas
    RowSet *ADOQCheck = nullptr;   // received cheques waiting in the cash box
    RowSet *ADOQSum = nullptr;     // sums of the current waybill's lines
    RowSet *ADOQSumAll = nullptr;  // sums of the working day's lines
    RowSet *ADOQSumBar = nullptr;  // waybill totals
    RowSet *AdoTbBar = nullptr;    // sent loads
    RowSet *AdoTbKharid = nullptr; // purchase lines of the current sent load
    RowSet *AdoTbGarden = nullptr;
    RowSet *ADoTBSpring = nullptr;
    RowSet *AdotbBaste = nullptr;
    RowSet *ADOTSpringBar = nullptr; // cold-storage loads
    RowSet *QSumSpringBar = nullptr; // cold-storage totals

    static QString dayFilter(const QString &workingDate);

private:
    void makeRowSets();
    bool rebuildDaySums(const QString &workingDate);
    void rebuildSumSpringBar(const QString &workingDate);

    QString m_connectionName;
    QSqlDatabase m_db;
    ConnectionString m_connection;
    QString m_workingDate;
};
