/*
 * Holds one database connection per instance and a fixed set of row sets over it, created once
 * after connecting and opened for a working date. Waybill, sent-load and cold-storage rows are
 * filtered to the working day; the scale lines and purchase lines follow their master row by
 * IdKamiun; and several sum queries give totals for the current waybill, the day and the waybill
 * list. Calls go connectTo, then openShared, then installRules, with applyWorkingDate on each date
 * change. The installed rules get the row sets and callbacks that requery them or rebuild totals.
 */
#include "tdm.h"

#include "hesabrules.h"
#include "kalarules.h"
#include "ledgerqueries.h"
#include "ledgerrules.h"
#include "personrules.h"
#include "scalerules.h"
#include "settlementstate.h"
#include "sqlquote.h"
#include "startupbatches.h"
#include "waybillrules.h"
#include "yeardatabase.h"

#include <QUuid>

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

// A UUID suffix makes each instance's connection name unique, so two modules can be open at once
// without replacing each other's connection.
TDm::TDm(QObject *parent)
    : QObject(parent), m_connectionName(QStringLiteral("ADOConnectMain-") +
                                        QUuid::createUuid().toString(QUuid::WithoutBraces))
{
}

TDm::~TDm()
{
    // Dropping this handle first leaves only the row sets' copies, which go next, so the named
    // connection has no users when it is closed.
    m_db = QSqlDatabase();
    // Row sets hold copies of the connection handle; they go before the connection is removed.
    qDeleteAll(findChildren<RowSet *>(Qt::FindDirectChildrenOnly));
    YearDatabase::close(m_connectionName);
}

bool TDm::connectTo(const ConnectionString &cs, QString *error)
{
    // On failure nothing else is set and no row sets are made.
    m_db = YearDatabase::open(cs, m_connectionName, error);
    if (!m_db.isOpen())
        return false;
    m_connection = cs;
    // The Etebar batch runs before the row sets exist, so the Person row set is built over the
    // updated table.
    StartupBatches::runEtebar(m_db);
    makeRowSets();
    return true;
}

void TDm::makeRowSets()
{
    // Row sets are made only on the first successful connect; a later connectTo keeps the existing
    // ones, which stay bound to the handle they were created with.
    if (ADOTbBarnameh)
        return;
    ADOTbBarnameh = new RowSet(m_db, QStringLiteral("Barnameh"), QStringLiteral("IdKamiun"), this);
    ADOTbParDar = new RowSet(m_db, QStringLiteral("ParDar"), QStringLiteral("Auto"), this);
    ADOTbMizan = new RowSet(m_db, QStringLiteral("Mizan"), QStringLiteral("Auto"), this);
    // Scale lines follow the current waybill: moving in Barnameh changes the Mizan rows shown.
    ADOTbMizan->setMaster(ADOTbBarnameh, QStringLiteral("IdKamiun"), QStringLiteral("IdKamiun"));
    ADOTbMizan->setOrderBy(QStringLiteral("DateR, Auto"));
    ADOTbKala = new RowSet(m_db, QStringLiteral("Kala"), QStringLiteral("CodeKala"), this);
    ADOTbPerson = new RowSet(m_db, QStringLiteral("Person"), QStringLiteral("NoPerson"), this);
    ADOTbHesab = new RowSet(m_db, QStringLiteral("Hesab"), QStringLiteral("HesabNo"), this);
    ADOTbUser = new RowSet(m_db, QStringLiteral("Pas"), QStringLiteral("Id"), this);

    ADOQCheck = new RowSet(m_db, this);
    ADOQSum = new RowSet(m_db, this);
    // Gives ADOQSum its select before it is ever opened; since it is closed, no query runs yet.
    filterLineSums(QString());
    ADOQSum->setMaster(ADOTbBarnameh, QStringLiteral("IdKamiun"), QStringLiteral("IdKamiun"));
    ADOQSumAll = new RowSet(m_db, this);
    ADOQSumBar = new RowSet(m_db, this);

    AdoTbBar = new RowSet(m_db, QStringLiteral("Bar"), QStringLiteral("IdKamiun"), this);
    AdoTbKharid = new RowSet(m_db, QStringLiteral("Kharid"), QStringLiteral("Auto"), this);
    AdoTbKharid->setMaster(AdoTbBar, QStringLiteral("IdKamiun"), QStringLiteral("IdKamiun"));
    AdoTbGarden = new RowSet(m_db, QStringLiteral("Garden"), QStringLiteral("Code"), this);
    ADoTBSpring = new RowSet(m_db, QStringLiteral("Spring"), QStringLiteral("Code"), this);
    AdotbBaste = new RowSet(m_db, QStringLiteral("Baste"), QStringLiteral("Code"), this);
    ADOTSpringBar = new RowSet(m_db, QStringLiteral("SpringBar"), QStringLiteral("AutoId"), this);
    QSumSpringBar = new RowSet(m_db, this);
}

QString TDm::dayFilter(const QString &workingDate)
{
    // Builds "DateR=" followed by the quoted date, used as the row-set filter and as the SQL
    // condition for the waybill totals.
    return QStringLiteral("DateR=") + SqlQuote::text(workingDate);
}

void TDm::rebuildSumBar(const QString &condition)
{
    QString sql = QStringLiteral(
        "select sum(coalesce(WeighC,0)) as weighc, sum(coalesce(WeighM,0)) as weighm, "
        "sum(coalesce(Keraye,0)) as keraye, sum(coalesce(AnotherCost,0)) as anotherCost, "
        "sum(coalesce(SumForosh,0)) as SumForosh, sum(coalesce(Takhliye,0)) as Takhliye, "
        "sum(coalesce(KomisiunCost,0)) as Komisiun, sum(coalesce(SafiCost,0)) as Safi, "
        "sum(coalesce(Tedad,0)) as Tedad from Barnameh");
    // An empty or blank condition gives totals over every waybill in the year; otherwise the
    // caller's text goes in as SQL as it stands.
    if (!condition.trimmed().isEmpty())
        sql += QStringLiteral(" Where ") + condition;
    ADOQSumBar->setSelect(sql);
    ADOQSumBar->open();
}

void TDm::filterLineSums(const QString &condition)
{
    // Grouped by IdKamiun, so each waybill gets one row of sums. The labour column g keeps
    // positive amounts only: for KarGar values 5 and -3, the sum of absolute values is 8 and the
    // plain sum is 2, so g = 8 - (8 - 2)/2 = 5.
    QString sql = QStringLiteral("select IdKamiun, ") + kLineSums + QStringLiteral(" from Mizan");
    // Parentheses keep an OR in the caller's condition from escaping the where clause.
    if (!condition.trimmed().isEmpty())
        sql += QStringLiteral(" where (") + condition + QLatin1Char(')');
    ADOQSum->setSelect(sql + QStringLiteral(" group by IdKamiun"));
    // Before openShared the new select is only stored; once open, the sums are fetched again at
    // once.
    if (ADOQSum->isOpen())
        ADOQSum->requery();
}

bool TDm::rebuildDaySums(const QString &workingDate)
{
    // No group by, so the result is a single row of sums for the whole day, with the date passed
    // as a bound parameter.
    ADOQSumAll->setSelect(QStringLiteral("select ") + kLineSums +
                              QStringLiteral(" from Mizan where DateR = ?"),
                          {workingDate});
    return ADOQSumAll->open();
}

void TDm::rebuildSumSpringBar(const QString &workingDate)
{
    // One row of weight and count totals for the day's cold-storage loads.
    QSumSpringBar->setSelect(
        QStringLiteral("select sum(coalesce(WeighC,0)) as weighc, sum(coalesce(WeighM,0)) as "
                       "weighm, sum(coalesce(Tedad,0)) as Tedad from SpringBar where DateR = ?"),
        {workingDate});
    QSumSpringBar->open();
}

bool TDm::openShared(const QString &workingDate, const std::function<void(int)> &step)
{
    // Without a connection nothing opens and the progress callback is never called.
    if (!isConnected())
        return false;
    auto advance = [&step](int by) {
        if (step)
            step(by);
    };
    m_workingDate = workingDate;
    StartupBatches::runEtebar(m_db);
    advance(5);
    bool ok = true;
    ADOTbBarnameh->setFilter(dayFilter(workingDate));
    // Each step is written as open() && ok so every row set is still opened after an earlier one
    // fails; ok only records that some step failed.
    ok = ADOTbBarnameh->open() && ok;
    advance(5);
    for (RowSet *r : {ADOTbParDar, ADOTbMizan, ADOTbKala, ADOTbPerson}) {
        ok = r->open() && ok;
        advance(5);
    }
    // The repair batches run after Person is open and before the account and user tables are
    // opened.
    ok = StartupBatches::runRepairs(m_db) && ok;
    advance(5);
    ok = ADOTbHesab->open() && ok;
    ok = ADOTbUser->open() && ok;
    // The cheque query is built with the working date before it is opened.
    LedgerQueries::prepareChequesInBox(*ADOQCheck, workingDate);
    ok = ADOQCheck->open() && ok;
    advance(5);
    ok = ADOQSum->open() && ok;
    ok = rebuildDaySums(workingDate) && ok;
    rebuildSumBar(dayFilter(workingDate));
    advance(15);
    AdoTbBar->setFilter(dayFilter(workingDate));
    ok = AdoTbBar->open() && ok;
    ok = AdoTbKharid->open() && ok;
    for (RowSet *r : {AdoTbGarden, ADoTBSpring, AdotbBaste}) {
        ok = r->open() && ok;
        advance(5);
    }
    ADOTSpringBar->setFilter(dayFilter(workingDate));
    ok = ADOTSpringBar->open() && ok;
    rebuildSumSpringBar(workingDate);
    // With every step run the callback receives 85 in total: 5+5, four times 5, 5, 5, 15, three
    // times 5, then 15.
    advance(15);
    return ok;
}

// Only the day-filtered row sets and their totals are refreshed, by requery rather than reopening;
// the other tables stay as they are.
void TDm::applyWorkingDate(const QString &workingDate)
{
    m_workingDate = workingDate;
    ADOTbBarnameh->setFilter(dayFilter(workingDate));
    ADOTbBarnameh->requery();
    rebuildSumBar(dayFilter(workingDate));
    rebuildDaySums(workingDate);
    AdoTbBar->setFilter(dayFilter(workingDate));
    AdoTbBar->requery();
    ADOTSpringBar->setFilter(dayFilter(workingDate));
    ADOTSpringBar->requery();
    rebuildSumSpringBar(workingDate);
}

// Needs the row sets from connectTo; the working-date function is called by the rules whenever
// they need the date, not read once.
void TDm::installRules(Prompter &prompter, std::function<QString()> workingDate)
{
    KalaRules::install(ADOTbKala, prompter);
    LedgerRules::install(ADOTbParDar, prompter);
    HesabRules::install(ADOTbHesab, prompter, workingDate);
    PersonRules::Setup persons;
    persons.db = m_db;
    persons.prompter = &prompter;
    persons.workingDate = workingDate;
    // A person change requeries the row sets that carry person data of their own, so they show it.
    persons.reopenCopies = [this] {
        for (RowSet *r : {ADOTbParDar, ADOTbBarnameh, ADOTbMizan, AdoTbBar, AdoTbKharid})
            r->requery();
    };
    PersonRules::install(*ADOTbPerson, persons);
    WaybillRules::Setup waybills;
    waybills.db = m_db;
    waybills.prompter = &prompter;
    waybills.workingDate = workingDate;
    // Totals are rebuilt over the waybill filter currently in force, so they match the rows the
    // waybill grid shows.
    waybills.rebuildTotals = [this] { rebuildSumBar(ADOTbBarnameh->filter()); };
    // The commission settlement window comes later; until then it is never open.
    waybills.settlementOpen = &SettlementState::commissionOpen;
    WaybillRules::install(ADOTbBarnameh, waybills);
    ScaleRules::Setup scale;
    scale.db = m_db;
    scale.prompter = &prompter;
    scale.workingDate = workingDate;
    scale.waybills = ADOTbBarnameh;
    scale.ledger = ADOTbParDar;
    scale.purchases = AdoTbKharid;
    scale.sums = ADOQSum;
    scale.daySums = ADOQSumAll;
    // Scale rules get the waybills, the ledger, the purchase lines and both line-sum queries, so a
    // saved line can update them.
    ScaleRules::install(ADOTbMizan, scale);
}
