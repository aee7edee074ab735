/*
 * Holds one named connection to the year database and a fixed set of RowSet children over its main
 * tables, which every window shares. connectTo opens the connection, registers the reopener, adds
 * the Etebar column and builds the row sets. openShared then opens them for a working date and
 * runs the repair batches, and applyWorkingDate re-filters the day-bound sets. reconnect reopens a
 * lost connection and queues a re-read of every shared row set not being typed in. The destructor
 * drops the row sets before closing the connection, because they hold copies of its handle.
 */
#include "boothdata.h"

#include "chequesinbox.h"
#include "reconnect.h"
#include "sqlquote.h"
#include "startupbatches.h"
#include "yeardatabase.h"

#include <QUuid>
#include <algorithm>

namespace
{
// Sums of scale lines; `g` counts positive labour only.
const QString kLineSums = QStringLiteral(
    "SUM(coalesce(Cost,0)-coalesce(Takhfif,0)) AS S, SUM(coalesce(WeighZ,0)) AS Z, "
    "SUM(coalesce(WeighK,0)) AS K, SUM(coalesce(NaghdPar,0)) AS N, "
    "(SUM(abs(coalesce(KarGar,0))) - (SUM(abs(coalesce(KarGar,0))) - SUM(coalesce(KarGar,0)))/2) "
    "AS g, SUM(Amount) AS t, SUM(coalesce(Takhfif,0)) AS T1, SUM(coalesce(T2,0)) AS t2, "
    "SUM(coalesce(Cost,0)-coalesce(Takhfif,0)) - SUM(coalesce(T2,0)) AS SumSafi");
} // namespace

// A UUID suffix gives each instance its own connection name, so two BoothData objects never share
// or close each other's connection.
BoothData::BoothData(QObject *parent)
    : QObject(parent), m_connectionName(QStringLiteral("booth-main-") +
                                        QUuid::createUuid().toString(QUuid::WithoutBraces))
{
}

BoothData::~BoothData()
{
    // Replaces the reopener from connectTo, whose lambda captures this, with an empty one before
    // the object goes away.
    Reconnect::setReopener(m_connectionName, {});
    // This object's own copy of the handle is released first; otherwise the named connection would
    // still be in use when it is closed.
    m_db = QSqlDatabase();
    // Row sets hold copies of the connection handle; they go before the connection is removed.
    qDeleteAll(findChildren<RowSet *>(Qt::FindDirectChildrenOnly));
    // Runs only after the row sets are deleted, so no handle to the connection remains.
    YearDatabase::close(m_connectionName);
}

bool BoothData::connectTo(const ConnectionString &cs, QString *error)
{
    // On failure, only the error is filled in; m_connection, the reopener and any row sets stay as
    // they were.
    m_db = YearDatabase::open(cs, m_connectionName, error);
    if (!m_db.isOpen())
        return false;
    m_connection = cs;
    // The reopener is registered only once an open has succeeded, so reconnect never runs before a
    // first connection exists.
    Reconnect::setReopener(m_connectionName, [this] { return reconnect(); });
    // Runs before the row sets are made, so Person already has Etebar when persons is opened.
    StartupBatches::runEtebar(m_db);
    // After a second successful connect, the existing row sets are kept, because makeRowSets
    // returns at once when waybills exists.
    makeRowSets();
    return true;
}

namespace
{
// Every shared row set that is not being typed in, and no master of one that is: a master's
// re-read would make its detail follow it, saving or dropping a typed line.
void rereadShared(BoothData &b)
{
    // Both flags are read before the loop. A master is skipped while its detail is typed in:
    // waybills while scaleLines is editing, and sentLoads while purchaseLines is editing.
    const bool lineTyped = b.scaleLines->isEditing();
    const bool purchaseTyped = b.purchaseLines->isEditing();
    for (RowSet *r : b.findChildren<RowSet *>(Qt::FindDirectChildrenOnly)) {
        if (r->isEditing() || (r == b.waybills && lineTyped) || (r == b.sentLoads && purchaseTyped))
            continue;
        // The cheques in the box are read only when a window asks for them.
        if (r == b.chequesInBox && !r->isOpen())
            continue;
        // Open sets are requeried. A closed set is opened only if it has a statement or a table,
        // so a row set that was never given SQL stays closed.
        if (r->isOpen())
            r->requery();
        else if (!r->select().isEmpty() || !r->table().isEmpty())
            r->open();
    }
}
} // namespace

bool BoothData::reconnect()
{
    // A handle that was never valid means there was never a connection, so no retry is tried.
    if (!m_db.isValid() || !Reconnect::reopenWithRetry(m_db))
        return false;
    // Not at once: the action that found the connection gone is still running.
    QMetaObject::invokeMethod(this, [this] { rereadShared(*this); }, Qt::QueuedConnection);
    return true;
}

void BoothData::makeRowSets()
{
    // The sets are built once for the life of the object.
    if (waybills)
        return;
    waybills = new RowSet(m_db, QStringLiteral("Barnameh"), QStringLiteral("IdKamiun"), this);
    ledger = new RowSet(m_db, QStringLiteral("ParDar"), QStringLiteral("Auto"), this);
    scaleLines = new RowSet(m_db, QStringLiteral("Mizan"), QStringLiteral("Auto"), this);
    // The lines follow the current waybill through IdKamiun, in DateR order and then Auto order.
    scaleLines->setMaster(waybills, QStringLiteral("IdKamiun"), QStringLiteral("IdKamiun"));
    scaleLines->setOrderBy(QStringLiteral("DateR, Auto"));
    produceKinds = new RowSet(m_db, QStringLiteral("Kala"), QStringLiteral("CodeKala"), this);
    persons = new RowSet(m_db, QStringLiteral("Person"), QStringLiteral("NoPerson"), this);
    accounts = new RowSet(m_db, QStringLiteral("Hesab"), QStringLiteral("HesabNo"), this);
    users = new RowSet(m_db, QStringLiteral("Pas"), QStringLiteral("Id"), this);

    // These sets have no table. Their SQL comes later: chequesInBox from ChequesInBox::prepare,
    // loadSums just below, and the others from their rebuild methods.
    chequesInBox = new RowSet(m_db, this);
    loadSums = new RowSet(m_db, this);
    // loadSums is not open yet, so this only sets its statement.
    filterLineSums(QString());
    // The grouped sums follow the current waybill, so loadSums shows one IdKamiun row at a time.
    loadSums->setMaster(waybills, QStringLiteral("IdKamiun"), QStringLiteral("IdKamiun"));
    daySums = new RowSet(m_db, this);
    waybillTotals = new RowSet(m_db, this);

    sentLoads = new RowSet(m_db, QStringLiteral("Bar"), QStringLiteral("IdKamiun"), this);
    purchaseLines = new RowSet(m_db, QStringLiteral("Kharid"), QStringLiteral("Auto"), this);
    purchaseLines->setMaster(sentLoads, QStringLiteral("IdKamiun"), QStringLiteral("IdKamiun"));
    gardens = new RowSet(m_db, QStringLiteral("Garden"), QStringLiteral("Code"), this);
    coldStores = new RowSet(m_db, QStringLiteral("Spring"), QStringLiteral("Code"), this);
    packagings = new RowSet(m_db, QStringLiteral("Baste"), QStringLiteral("Code"), this);
    coldStorageLoads =
        new RowSet(m_db, QStringLiteral("SpringBar"), QStringLiteral("AutoId"), this);
    coldStorageTotals = new RowSet(m_db, this);
}

QString BoothData::yearLocation() const
{
    // For SQLite, the file comes from the connection string's "Data Source" value; for a server,
    // it is the database name.
    return m_connection.isSqlite() ? m_connection.value(QStringLiteral("Data Source"))
                                   : m_connection.databaseName();
}

bool BoothData::hasUnsavedEdit() const
{
    const QList<RowSet *> rows = findChildren<RowSet *>(Qt::FindDirectChildrenOnly);
    // Any direct child RowSet counts, including those with no table.
    return std::any_of(rows.begin(), rows.end(), [](RowSet *r) { return r->isEditing(); });
}

QString BoothData::dayFilter(const QString &workingDate)
{
    // The date is quoted into the text because setFilter takes SQL text, whereas the statements of
    // rebuildDaySums and rebuildColdStorageTotals bind it as a parameter.
    return QStringLiteral("DateR=") + SqlQuote::text(workingDate);
}

QString BoothData::ledgerDayFilter(const QString &workingDate)
{
    // applyWorkingDate compares the ledger's filter against this exact text to tell whether the
    // ledger still shows the working day.
    return QStringLiteral("Datec=") + SqlQuote::text(workingDate);
}

bool BoothData::openChequesInBox(const QString &dueBy)
{
    ChequesInBox::prepare(*chequesInBox, dueBy);
    // prepare resets the statement with the new due date; an open set is requeried and a closed
    // one is opened.
    return chequesInBox->isOpen() ? chequesInBox->requery() : chequesInBox->open();
}

void BoothData::rebuildWaybillTotals(const QString &condition)
{
    QString sql = QStringLiteral(
        "select sum(coalesce(WeighC,0)) as weighc, sum(coalesce(WeighM,0)) as weighm, "
        "sum(coalesce(Keraye,0)) as keraye, sum(coalesce(AnotherCost,0)) as anotherCost, "
        "sum(coalesce(SumForosh,0)) as SumForosh, sum(coalesce(Takhliye,0)) as Takhliye, "
        "sum(coalesce(KomisiunCost,0)) as Komisiun, sum(coalesce(SafiCost,0)) as Safi, "
        "sum(coalesce(Tedad,0)) as Tedad from Barnameh");
    // An empty or whitespace-only condition adds no WHERE, so the totals cover every waybill.
    if (!condition.trimmed().isEmpty())
        sql += QStringLiteral(" Where ") + condition;
    waybillTotals->setSelect(sql);
    waybillTotals->open();
}

void BoothData::filterLineSums(const QString &condition)
{
    // In kLineSums, g = sum|x| − (sum|x| − sum x)/2. For example, KarGar values 3 and −2 give 5 −
    // (5 − 1)/2 = 3, so the negative lines drop out.
    QString sql = QStringLiteral("select IdKamiun, ") + kLineSums + QStringLiteral(" from Mizan");
    if (!condition.trimmed().isEmpty())
        sql += QStringLiteral(" where (") + condition + QLatin1Char(')');
    // The statement gives one row per IdKamiun, which the master link narrows to the current
    // waybill.
    loadSums->setSelect(sql + QStringLiteral(" group by IdKamiun"));
    // A closed set only takes the new statement here; openShared opens it later.
    if (loadSums->isOpen())
        loadSums->requery();
}

bool BoothData::rebuildDaySums(const QString &workingDate)
{
    daySums->setSelect(QStringLiteral("select ") + kLineSums +
                           QStringLiteral(" from Mizan where DateR = ?"),
                       {workingDate});
    return daySums->open();
}

void BoothData::rebuildColdStorageTotals(const QString &workingDate)
{
    coldStorageTotals->setSelect(
        QStringLiteral("select sum(coalesce(WeighC,0)) as weighc, sum(coalesce(WeighM,0)) as "
                       "weighm, sum(coalesce(Tedad,0)) as Tedad from SpringBar where DateR = ?"),
        {workingDate});
    coldStorageTotals->open();
}

bool BoothData::openShared(const QString &workingDate, const std::function<void(int)> &step)
{
    // Returns false before any successful connectTo, since nothing is open yet.
    if (!isConnected())
        return false;
    // advance lets callers pass no progress callback.
    auto advance = [&step](int by) {
        if (step)
            step(by);
    };
    // Stored first, so applyWorkingDate can later recognise the ledger's day filter.
    m_workingDate = workingDate;
    StartupBatches::runEtebar(m_db);
    advance(5);
    // Each step is written as `open() && ok` with the call first, so every set is still opened
    // after an earlier failure. The progress steps add up to 85.
    bool ok = true;
    waybills->setFilter(dayFilter(workingDate));
    ok = waybills->open() && ok;
    advance(5);
    // The ledger shows the working day until a window asks for another range.
    ledger->setFilter(ledgerDayFilter(workingDate));
    for (RowSet *r : {ledger, scaleLines, produceKinds, persons}) {
        ok = r->open() && ok;
        advance(5);
    }
    // Repairs run after persons and the ledger are open and before accounts is opened.
    ok = StartupBatches::runRepairs(m_db) && ok;
    advance(5);
    ok = accounts->open() && ok;
    ok = users->open() && ok;
    // Read when a window asks for them, never at start-up.
    ChequesInBox::prepare(*chequesInBox, workingDate);
    advance(5);
    // Opened after waybills, its master.
    ok = loadSums->open() && ok;
    ok = rebuildDaySums(workingDate) && ok;
    rebuildWaybillTotals(dayFilter(workingDate));
    advance(15);
    sentLoads->setFilter(dayFilter(workingDate));
    ok = sentLoads->open() && ok;
    ok = purchaseLines->open() && ok;
    for (RowSet *r : {gardens, coldStores, packagings}) {
        ok = r->open() && ok;
        advance(5);
    }
    coldStorageLoads->setFilter(dayFilter(workingDate));
    ok = coldStorageLoads->open() && ok;
    rebuildColdStorageTotals(workingDate);
    advance(15);
    return ok;
}

void BoothData::applyWorkingDate(const QString &workingDate)
{
    // The ledger moves to the new day only if it still shows the old working day and no row is
    // being typed. A range that a window chose is left alone.
    if (ledger->filter() == ledgerDayFilter(m_workingDate) && !ledger->isEditing()) {
        ledger->setFilter(ledgerDayFilter(workingDate));
        ledger->requery();
    }
    // Updated only after the comparison above, which needs the old date.
    m_workingDate = workingDate;
    // Each day-bound set is re-filtered and requeried, and both totals are rebuilt for the new
    // date.
    waybills->setFilter(dayFilter(workingDate));
    waybills->requery();
    rebuildWaybillTotals(dayFilter(workingDate));
    rebuildDaySums(workingDate);
    sentLoads->setFilter(dayFilter(workingDate));
    sentLoads->requery();
    coldStorageLoads->setFilter(dayFilter(workingDate));
    coldStorageLoads->requery();
    rebuildColdStorageTotals(workingDate);
}
