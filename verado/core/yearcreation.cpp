#include "yearcreation.h"

#include "accountbalance.h"
#include "exclusiveyear.h"
#include "paths.h"
#include "personbalance.h"
#include "privatefiles.h"
#include "prompter.h"
#include "registry.h"
#include "sqldialect.h"
#include "sqlexec.h"
#include "sqlquote.h"
#include "vocabulary.h"
#include "workingdates.h"
#include "yeardatabase.h"
#include "yearnames.h"
#include "yearschema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace
{
namespace T = Vocab::TypePar;
namespace C = Vocab::Code;

const QString kOpeningPersonName = QStringLiteral("شخص اول دوره");
const QString kEarlierPeriod = QStringLiteral("دوره قبلي");
const QString kEarlierLoadsKind = QStringLiteral("بارهاي قبلي");
const QString kEarlierLoadsComment = QStringLiteral("بار هاي از قبل");

QString codeList(const QList<int> &codes)
{
    QString out;
    for (int code : codes)
        out += QStringLiteral(" , ") + QString::number(code);
    return out;
}

QList<int> codes(const QSqlDatabase &db, const QString &sql)
{
    QList<int> out;
    QSqlQuery q = SqlExec(db).select(sql);
    while (q.next())
        out << q.value(0).toInt();
    return out;
}

// The condition of a cheque that is still open at D: not cleared by D and not returned. Spent
// cheques whose payment is dated after D are still in the box at D. Values: D three times.
const QString kOpenCheque = QStringLiteral(
    "(TypePar in (?, ?) and Datec <= ? and ("
    "(coalesce(Pass, ?) = ? and (DateVosol is null or DateVosol in ('', ?))) or "
    "(DateVosol = ? and exists (select 1 from ParDar s where s.Auto = ParDar.KhCh and "
    "s.Datec > ?)) or "
    "(Pass = ? and DateVosol > ? and DateVosol <> ?)))");

QVariantList openChequeParams(const QString &d)
{
    return {T::ChequeReceipt,
            T::ChequePayment,
            d,
            Vocab::Pass::NotCleared,
            Vocab::Pass::NotCleared,
            Vocab::Dates::Empty,
            Vocab::Dates::SpentCheque,
            d,
            Vocab::Pass::Cleared,
            d,
            Vocab::Dates::SpentCheque};
}

// Deletes the rows of `table` whose `column` is among `keys`, in slices of bound values.
bool deleteKeys(const QSqlDatabase &db, const QString &table, const QString &column,
                const QList<qint64> &keys, QString *error)
{
    constexpr int kSlice = 400;
    for (int at = 0; at < keys.size(); at += kSlice) {
        const QList<qint64> slice = keys.mid(at, kSlice);
        QStringList marks;
        QVariantList params;
        for (qint64 k : slice) {
            marks << QStringLiteral("?");
            params << k;
        }
        SqlExec exec(db);
        if (!exec.runQuiet(QStringLiteral("delete from %1 where %2 in (%3)")
                               .arg(table, column, marks.join(QLatin1Char(','))),
                           params)) {
            *error = exec.lastError().text();
            return false;
        }
    }
    return true;
}

// The share of the sale lines' and ledger rows' count dated `comparison` D ("<=" or ">").
bool datedShare(const QSqlDatabase &db, const QString &comparison, const QString &d, double *share,
                QString *error)
{
    SqlExec e(db);
    const QVariant dated = e.scalar(QStringLiteral("select (select count(*) from Mizan where DateR "
                                                   "%1 ?) + (select count(*) from ParDar where "
                                                   "Datec %1 ?)")
                                        .arg(comparison),
                                    {d, d});
    const QVariant all = e.scalar(
        QStringLiteral("select (select count(*) from Mizan) + (select count(*) from ParDar)"));
    if (!dated.isValid() || !all.isValid()) {
        *error = e.lastError().text();
        return false;
    }
    *share = all.toLongLong() > 0 ? double(dated.toLongLong()) / double(all.toLongLong()) : 0;
    return true;
}

QList<qint64> keysOf(const QSqlDatabase &db, const QString &sql)
{
    QList<qint64> out;
    QSqlQuery q = SqlExec(db).select(sql);
    while (q.next())
        out << q.value(0).toLongLong();
    return out;
}

// One creation's state, so every failure can undo exactly what was done.
class Creation
{
public:
    Creation(const ConnectionString &oldYear, const ConnectionString &newYear,
             const YearCreation::Options &options, const YearCreation::Progress &progress)
        : m_old(oldYear), m_new(newYear), m_options(options), m_progress(progress), m_hold(oldYear),
          m_d(normalizeDigits(options.date)), m_before(BeforDate(m_d)),
          m_tempConnection(QStringLiteral("creating-") + QUuid::createUuid().toString())
    {
    }
    ~Creation() { undo(); }

    YearCreation::Result run();

private:
    using Stage = YearCreation::Stage;
    bool exec(const QString &sql, const QVariantList &params = {});
    void show(Stage stage)
    {
        m_stage = stage;
        report(m_percent);
    }
    void report(int percent)
    {
        m_percent = percent;
        if (m_progress)
            m_progress(YearCreation::caption(m_stage), m_percent);
    }
    // True when the stage's work stands; a test may make it fail here.
    bool done(bool ok)
    {
        if (ok && m_options.failAfter && *m_options.failAfter == m_stage) {
            m_error = QStringLiteral("failed on purpose after the step");
            return false;
        }
        return ok;
    }
    YearCreation::Result failed();
    void undo();

    bool openCopy();
    bool mostLeave(bool *most);
    bool removeRows(const QString &table, const QString &condition, const QVariantList &params);
    bool dropIndexes();
    bool remakeIndexes();
    bool carryPersons();
    bool keepLateOpenings(const QVariant &lastBefore);
    bool dropSettledWaybills();
    bool dropSaleLines();
    bool holdEarlierLoads();
    bool carryLedger();
    bool carryAccounts();
    bool dropSentLoads();
    bool check();
    bool place();
    bool closeOld(QSqlDatabase &old);
    bool cleanOld(QSqlDatabase &old);
    QString writeHistory() const;
    bool writeSettings();
    bool finishOld();

    ConnectionString m_old;
    ConnectionString m_new;
    YearCreation::Options m_options;
    YearCreation::Progress m_progress;
    ExclusiveYear m_hold;
    QString m_d;
    QString m_before;
    QString m_tempConnection;
    ConnectionString m_temp;
    QSqlDatabase m_db; // the new year while it is built
    Stage m_stage = Stage::Name;
    int m_percent = 1;
    QString m_error;
    QString m_message;
    bool m_copied = false;
    bool m_placed = false;
    QHash<int, PersonBalance::Sums> m_persons; // closing year, every person
    QHash<int, Money> m_accounts;              // closing year, every account
    QList<qint64> m_waybills;                  // waybills and sent loads now in the new year
    QList<qint64> m_sentLoads;
    QString m_oldConnectionText, m_oldDbName;
    QStringList m_indexes;    // statements that make the copy's secondary indexes again
    bool m_mostLeave = false; // most of the copy's rows are of the closing year (SQLite)
    bool m_settingsWritten = false;
    TravelledLoads m_travelled;
};

bool Creation::exec(const QString &sql, const QVariantList &params)
{
    if (m_options.trace)
        m_options.trace(sql, params);
    SqlExec e(m_db);
    if (e.runQuiet(sql, params))
        return true;
    m_error = e.lastError().text();
    return false;
}

YearCreation::Result Creation::failed()
{
    undo();
    YearCreation::Result r;
    r.outcome = YearCreation::Outcome::Failed;
    r.stage = m_stage;
    r.detail = m_error;
    r.message = m_message.isEmpty() ? YearCreation::failedMessage() + QLatin1Char('\n') +
                                          YearCreation::caption(m_stage)
                                    : m_message;
    return r;
}

void Creation::undo()
{
    if (m_db.isValid()) {
        if (Transactions::isOpen(m_db))
            Transactions::rollback(m_db);
        m_db = QSqlDatabase();
        YearDatabase::close(m_tempConnection);
    }
    if (m_settingsWritten) {
        Registry config(Registry::Key::ConfigDB);
        config.setValue(ConfigDB::ConnectionString, m_oldConnectionText);
        config.setValue(ConfigDB::DbName, m_oldDbName);
        config.sync();
        m_settingsWritten = false;
    }
    if (m_placed) {
        if (m_new.isSqlite())
            QFile::remove(m_new.value(QStringLiteral("Data Source")));
        else
            YearDatabase::dropPostgresYear(m_new, m_new.databaseName());
        m_placed = false;
    }
    if (m_copied) {
        if (m_temp.isSqlite()) {
            const QString file = m_temp.value(QStringLiteral("Data Source"));
            for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"),
                                          QStringLiteral("-journal")})
                QFile::remove(file + suffix);
        } else {
            YearDatabase::dropPostgresYear(m_temp, m_temp.databaseName());
        }
        m_copied = false;
    }
    m_hold.release();
}

YearCreation::Result Creation::run()
{
    show(Stage::Name);
    // The refusals checked the year file a moment ago.
    if (!m_hold.acquire(&m_error, true)) {
        YearCreation::Result r;
        // Another program in the year, or a missing or bad year (refused untouched).
        r.outcome = m_hold.others().isEmpty() && m_hold.fault() == DbFaults::Kind::None
                        ? YearCreation::Outcome::Failed
                        : YearCreation::Outcome::Refused;
        r.stage = Stage::Name;
        r.message = r.outcome == YearCreation::Outcome::Refused
                        ? m_error
                        : YearCreation::failedMessage() + QLatin1Char('\n') +
                              YearCreation::caption(Stage::Name);
        r.detail = m_error;
        return r;
    }
    if (!done(true))
        return failed();
    report(11);

    show(Stage::Copy);
    if (m_new.isSqlite()) {
        const QString file = m_new.value(QStringLiteral("Data Source"));
        if (!QDir().mkpath(QFileInfo(file).absolutePath())) {
            m_error = QStringLiteral("cannot make the folder ") + QFileInfo(file).absolutePath();
            return failed();
        }
        // Not a year's name while it is built: the year list never shows it.
        m_temp = ConnectionString::forSqliteFile(file + QStringLiteral(".creating"));
        QFile::remove(m_temp.value(QStringLiteral("Data Source")));
    } else {
        m_temp = m_new.withDatabase(QStringLiteral("creating_") +
                                    QUuid::createUuid().toString(QUuid::Id128).left(12) +
                                    QLatin1Char('_') + m_new.databaseName());
    }
    m_copied = m_hold.copyTo(m_temp.isSqlite() ? m_temp.value(QStringLiteral("Data Source"))
                                               : m_temp.databaseName(),
                             &m_error);
    if (!done(m_copied))
        return failed();
    report(21);

    show(Stage::Build);
    if (!done(openCopy() && Transactions::begin(m_db)))
        return failed();
    // The copy is the closing year as it stands: the balances every carried one must equal.
    m_persons = PersonBalance::all(m_db);
    m_accounts = AccountBalance::all(m_db);
    report(31);

    show(Stage::Persons);
    if (!done(carryPersons()))
        return failed();
    report(60);
    // Much of the closing year's rows leave the copy: without its secondary indexes they leave
    // several times faster, and the indexes are made again over what stays. When nearly all
    // leave (the usual year end), the tables are emptied whole around the few that stay.
    if (!mostLeave(&m_mostLeave) || (!m_mostLeave && !dropIndexes()))
        return failed();
    show(Stage::Waybills);
    if (!done(dropSettledWaybills()))
        return failed();
    show(Stage::SaleLines);
    if (!done(dropSaleLines()))
        return failed();
    show(Stage::EarlierLoads);
    if (!done(holdEarlierLoads()))
        return failed();
    show(Stage::Ledger);
    if (!done(carryLedger()))
        return failed();
    report(84);
    show(Stage::SentLoads);
    if (!done(dropSentLoads()))
        return failed();
    report(94);

    m_stage = Stage::Check;
    if (!done(remakeIndexes() && check() && Transactions::commit(m_db)))
        return failed();
    if (!m_travelled.read(m_db, m_d, &m_error))
        return failed();
    m_waybills = keysOf(m_db, QStringLiteral("select IdKamiun from Barnameh"));
    m_sentLoads = keysOf(m_db, QStringLiteral("select IdKamiun from Bar"));
    // The emptied pages would go to the disk with the file; a year of few rows is rewritten
    // small instead.
    if (m_mostLeave && !exec(QStringLiteral("VACUUM")))
        return failed();
    m_db = QSqlDatabase();
    YearDatabase::close(m_tempConnection);
    // The copy was written without waiting for the disk; it is on the disk before it is named.
    if (m_temp.isSqlite() &&
        !PrivateFiles::syncToDisk(m_temp.value(QStringLiteral("Data Source")))) {
        m_error = QStringLiteral("cannot write the new year to the disk");
        return failed();
    }

    show(Stage::Place);
    if (!done(place()))
        return failed();
    report(96);
    if (!finishOld())
        return failed();
    m_hold.release();
    report(100);

    YearCreation::Result r;
    r.outcome = YearCreation::Outcome::Done;
    r.newName = m_new.databaseName();
    r.newYear = m_new;
    r.message = QStringLiteral(".اطلاعات به سال مالي جديد انتقال يافت");
    m_settingsWritten = m_placed = m_copied = false;
    r.travelled = m_travelled;
    r.historyFile = writeHistory();
    QStringList summary = m_travelled.summary();
    if (!summary.isEmpty() && !r.historyFile.isEmpty())
        summary << r.historyFile;
    if (!summary.isEmpty())
        r.message += QLatin1Char('\n') + summary.join(QLatin1Char('\n'));
    return r;
}

bool Creation::openCopy()
{
    if (!m_temp.isSqlite()) {
        m_db = YearDatabase::open(m_temp, m_tempConnection, &m_error);
        return m_db.isOpen();
    }
    // The copy is this creation's alone until it is named, and a failure throws it away: it
    // needs neither the checks of a year opened for work nor a journal on the disk.
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_tempConnection);
    m_db.setDatabaseName(m_temp.value(QStringLiteral("Data Source")));
    if (!m_db.open() || !SqlDialect::prepareConnection(m_db)) {
        m_error = m_db.lastError().text();
        return false;
    }
    QSqlQuery q(m_db);
    // Debian's SQLite zeroes every freed page by default; the closing year's rows that leave
    // the copy are in the closing year still, so nothing is gained by writing zeros over them.
    return q.exec(QStringLiteral("PRAGMA journal_mode=MEMORY")) &&
           q.exec(QStringLiteral("PRAGMA synchronous=OFF")) &&
           q.exec(QStringLiteral("PRAGMA secure_delete=OFF")) &&
           q.exec(QStringLiteral("PRAGMA temp_store=MEMORY"));
}

bool Creation::mostLeave(bool *most)
{
    *most = false;
    if (!m_temp.isSqlite())
        return true;
    double share = 0;
    if (!datedShare(m_db, QStringLiteral("<="), m_d, &share, &m_error))
        return false;
    *most = share > 0.75;
    return true;
}

bool Creation::removeRows(const QString &table, const QString &condition,
                          const QVariantList &params)
{
    if (!m_mostLeave)
        return exec(QStringLiteral("delete from %1 where %2").arg(table, condition), params);
    // A delete without a condition frees the table's and its indexes' pages whole; the emptied
    // indexes then go too, cheaply, and are made again over the few rows that come back.
    const QString kept = QStringLiteral("kept_") + table;
    if (!exec(QStringLiteral("create temp table %1 as select * from %2 where (%3) is not true")
                  .arg(kept, table, condition),
              params) ||
        !exec(QStringLiteral("delete from ") + table))
        return false;
    QSqlQuery q = SqlExec(m_db).select(QStringLiteral("select name, sql from sqlite_master where "
                                                      "type = 'index' and tbl_name = ? and "
                                                      "sql is not null"),
                                       {table});
    QStringList names;
    while (q.next()) {
        names << q.value(0).toString();
        m_indexes << q.value(1).toString();
    }
    q.finish();
    for (const QString &name : std::as_const(names)) {
        if (!exec(QStringLiteral("DROP INDEX ") + SqlQuote::name(name)))
            return false;
    }
    return exec(QStringLiteral("insert into %1 select * from %2").arg(table, kept)) &&
           exec(QStringLiteral("drop table ") + kept);
}

// Drops the secondary indexes of the database, and gives the statements that make them again.
bool dropIndexes(const QSqlDatabase &db, QStringList *remake, QString *error)
{
    const bool sqlite = !SqlDialect::isPostgres(db);
    QSqlQuery q = SqlExec(db).select(
        sqlite ? QStringLiteral("select name, sql from sqlite_master where type = 'index' and "
                                "sql is not null")
               : QStringLiteral("select indexname, indexdef from pg_indexes i where "
                                "schemaname = current_schema() and not exists (select 1 from "
                                "pg_constraint c where c.conname = i.indexname)"));
    QStringList names;
    while (q.next()) {
        names << q.value(0).toString();
        *remake << q.value(1).toString();
    }
    q.finish();
    for (const QString &name : names) {
        SqlExec e(db);
        if (!e.runQuiet(QStringLiteral("DROP INDEX ") + SqlQuote::name(name))) {
            *error = e.lastError().text();
            return false;
        }
    }
    return true;
}

bool remakeIndexes(const QSqlDatabase &db, const QStringList &remake, QString *error)
{
    for (const QString &sql : remake) {
        SqlExec e(db);
        if (!e.runQuiet(sql)) {
            *error = e.lastError().text();
            return false;
        }
    }
    return true;
}

bool Creation::dropIndexes()
{
    if (m_options.trace) {
        // The bare statements the benchmark runs do the same.
        QStringList remake;
        QSqlQuery q = SqlExec(m_db).select(QStringLiteral(
            "select name from sqlite_master where type = 'index' and sql is not null"));
        while (SqlDialect::engineOf(m_db) == SqlDialect::Engine::SQLite && q.next())
            m_options.trace(QStringLiteral("DROP INDEX ") + SqlQuote::name(q.value(0).toString()),
                            {});
    }
    return ::dropIndexes(m_db, &m_indexes, &m_error);
}

bool Creation::remakeIndexes()
{
    if (m_options.trace) {
        for (const QString &sql : std::as_const(m_indexes))
            m_options.trace(sql, {});
    }
    return ::remakeIndexes(m_db, m_indexes, &m_error);
}

bool Creation::carryPersons()
{
    // Buyers, load owners and others carry their balance at D; expense, income and partner
    // headings start at zero. The balance is the one formula's, cut off at D.
    const PersonBalance::Query sums = PersonBalance::sumsQuery(m_d);
    // An unsettled waybill that travels and already credits its owner (a bought load's price)
    // goes on crediting him in the new year: that part of his balance travels with the load.
    const QString travelling = QStringLiteral(
        "select CodeSaheb as NoPerson, sum(coalesce(SafiCost,0)) as Credit from Barnameh "
        "where DateR <= ? and coalesce(SumForosh,0) = 0 and not (CodeSaheb = ? and TypeKAla = ?) "
        "and 1 = ? group by CodeSaheb");
    const QString m =
        QStringLiteral("(coalesce(s.Bed,0) - coalesce(s.Bes,0) + coalesce(t.Credit,0))");
    const QString carried = QStringLiteral("p.MoFo in (?, ?, ?)");
    QVariantList params{C::PersonOpeningPage,
                        m_before,
                        m_before,
                        T::PersonOpening,
                        C::OpeningCapitalAccount,
                        QStringLiteral("مانده قبل از ") + m_d + QStringLiteral("از سال مالي قبل"),
                        Vocab::MoFo::Buyer,
                        Vocab::MoFo::Owner,
                        Vocab::MoFo::Other,
                        Vocab::MoFo::Buyer,
                        Vocab::MoFo::Owner,
                        Vocab::MoFo::Other};
    const QVariant lastBefore =
        SqlExec(m_db).scalar(QStringLiteral("select coalesce(max(Auto), 0) from ParDar"));
    if (!lastBefore.isValid())
        return false;
    params << sums.params << m_d << C::OpeningPerson << kEarlierLoadsKind
           << (m_options.keepUnsettledLoads ? 1 : 0) << C::LastReservedPerson;
    if (!exec(QStringLiteral("insert into ParDar (IdPage, Datec, DateT, TypePar, HesabNo, Comment, "
                             "NoPerson, NamePerson, Bed, Bes) "
                             "select ?, ?, ?, ?, ?, ?, p.NoPerson, trim(p.NameFamily), "
                             "case when %1 and %2 > 0 then %2 else 0 end, "
                             "case when %1 and %2 <= 0 then -%2 else 0 end "
                             "from Person p left join (%3) s on s.NoPerson = p.NoPerson "
                             "left join (%4) t on t.NoPerson = p.NoPerson "
                             "where p.NoPerson > ?")
                  .arg(carried, m, sums.sql, travelling),
              params))
        return false;
    // The new opening rows are the only ones past the highest key before them.
    return keepLateOpenings(lastBefore) &&
           exec(QStringLiteral("update Person set TagPar = (select min(r.Auto) from ParDar r "
                               "where r.NoPerson = Person.NoPerson and r.Auto > ?) "
                               "where NoPerson > ? and exists (select 1 from ParDar r "
                               "where r.NoPerson = Person.NoPerson and r.Auto > ?)"),
                {lastBefore, C::LastReservedPerson, lastBefore}) &&
           exec(QStringLiteral("update Person set "
                               "FirstCostBed = (select coalesce(r.Bed,0) from ParDar r "
                               "where r.Auto = Person.TagPar), "
                               "FirstCostBes = (select coalesce(r.Bes,0) from ParDar r "
                               "where r.Auto = Person.TagPar) where NoPerson > ?"),
                {C::LastReservedPerson});
}

bool Creation::keepLateOpenings(const QVariant &lastBefore)
{
    // A person whose opening row is dated after D (created a few days into the new year) keeps
    // it: like every row after D it belongs to the new year. His balance at D, if any, is added
    // to it, and the row just made for him goes.
    struct Late {
        QVariant opening, made;
        Money net;
    };
    QList<Late> late;
    QSqlQuery q = SqlExec(m_db).select(
        QStringLiteral("select o.Auto, o.Bed, o.Bes, n.Auto, n.Bed, n.Bes from Person p "
                       "join ParDar o on o.Auto = p.TagPar and o.TypePar = ? and o.Datec > ? "
                       "join ParDar n on n.NoPerson = p.NoPerson and n.Auto > ? "
                       "where p.NoPerson > ?"),
        {T::PersonOpening, m_d, lastBefore, C::LastReservedPerson});
    while (q.next())
        late << Late{q.value(0), q.value(3),
                     Money::fromVariant(q.value(1)) - Money::fromVariant(q.value(2)) +
                         Money::fromVariant(q.value(4)) - Money::fromVariant(q.value(5))};
    if (q.lastError().isValid()) {
        m_error = q.lastError().text();
        return false;
    }
    q.finish();
    for (const Late &row : std::as_const(late)) {
        const Money zero;
        if (row.net.isOverflow()) {
            m_error = QStringLiteral("an opening balance past the money range");
            return false;
        }
        if (!exec(QStringLiteral("update ParDar set Bed = ?, Bes = ? where Auto = ?"),
                  {(row.net > zero ? row.net : zero).toVariant(),
                   (row.net < zero ? -row.net : zero).toVariant(), row.opening}) ||
            !exec(QStringLiteral("delete from ParDar where Auto = ?"), {row.made}))
            return false;
    }
    return true;
}

bool Creation::dropSettledWaybills()
{
    // A holder of earlier loads from a former year end never travels again: its new-year sales
    // go to this year's holder.
    const QString holder = QStringLiteral("(CodeSaheb = ? and TypeKAla = ?)");
    if (!m_options.keepUnsettledLoads)
        return removeRows(QStringLiteral("Barnameh"), QStringLiteral("DateR <= ?"), {m_d});
    return removeRows(
        QStringLiteral("Barnameh"),
        QStringLiteral("DateR <= ? and (coalesce(SumForosh,0) <> 0 or %1)").arg(holder),
        {m_d, C::OpeningPerson, kEarlierLoadsKind});
}

bool Creation::dropSaleLines()
{
    return removeRows(
        QStringLiteral("Mizan"),
        QStringLiteral("DateR <= ? and not exists "
                       "(select 1 from Barnameh b where b.IdKamiun = Mizan.IdKamiun)"),
        {m_d});
}

bool Creation::holdEarlierLoads()
{
    const QString orphans = QStringLiteral(
        "DateR > ? and not exists (select 1 from Barnameh b where b.IdKamiun = Mizan.IdKamiun)");
    SqlExec e(m_db);
    const QVariant count =
        e.scalar(QStringLiteral("select count(*) from Mizan where ") + orphans, {m_d});
    if (!count.isValid()) {
        m_error = e.lastError().text();
        return false;
    }
    if (count.toInt() > 0) {
        // A waybill of its own holds them, owned by the opening-balance person; no real load is
        // ever turned into it.
        SqlExec insert(m_db);
        const QString holderSql = QStringLiteral(
            "insert into Barnameh (DateR, TypeBar, CodeSaheb, NameSaheb, TypeKAla, "
            "Comment, NoMachin, IdPage, NoBarname, Tedad, WeighC, AnotherCost, WeighM, "
            "Keraye, SumForosh, Darsad, KomisiunCost, SafiCost, TagKeraye, TagKar, "
            "Takhliye, Fi, IdBaste, IdSpring, WZ) values (?, ?, ?, ?, ?, ?, '', 0, 0, 0, "
            "0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)");
        const QVariantList holderValues{m_d,
                                        Vocab::TypeBar::Consignment,
                                        C::OpeningPerson,
                                        kOpeningPersonName,
                                        kEarlierLoadsKind,
                                        kEarlierLoadsComment};
        if (m_options.trace)
            m_options.trace(holderSql, holderValues);
        if (!insert.runQuiet(holderSql, holderValues)) {
            m_error = insert.lastError().text();
            return false;
        }
        const QVariant holder = insert.lastInsertId();
        if (!holder.isValid()) {
            m_error = QStringLiteral("no key for the waybill of earlier loads");
            return false;
        }
        if (!exec(QStringLiteral("update Mizan set IdKamiun = ? where ") + orphans, {holder, m_d}))
            return false;
    }
    // Sales up to D of the loads that travel are in their buyers' opening balances already.
    return exec(QStringLiteral("update Mizan set Comment = ?, NoBazar = ?, NameKharidar = ? "
                               "where DateR <= ?"),
                {kEarlierPeriod, C::OpeningPerson, kOpeningPersonName, m_d});
}

bool Creation::carryLedger()
{
    QVariantList params{m_d};
    params << openChequeParams(m_d) << T::PersonOpening << T::AccountOpening;
    if (!removeRows(QStringLiteral("ParDar"),
                    QStringLiteral("Datec <= ? and (case when %1 then 1 else 0 end) = 0 and "
                                   "coalesce(TypePar,'') not in (?, ?)")
                        .arg(kOpenCheque),
                    params))
        return false;
    report(70);
    QVariantList moved{C::OpeningPerson, kOpeningPersonName};
    moved << openChequeParams(m_d);
    // The open cheques go to the opening-balance person; the holder's name stays in the comment.
    if (!exec(QStringLiteral("update ParDar set NoPerson = ?, "
                             "Comment = substr(coalesce(Comment,' ') || ' ' || "
                             "coalesce(NamePerson,''), 1, 50), NamePerson = ? where ") +
                  kOpenCheque,
              moved))
        return false;
    // The persons' former opening rows: linked from no person any more.
    if (!exec(QStringLiteral("delete from ParDar where TypePar = ? and Auto not in "
                             "(select TagPar from Person where TagPar is not null)"),
              {T::PersonOpening}))
        return false;
    return carryAccounts();
}

bool Creation::carryAccounts()
{
    // Each account opens the new year with its balance at D: what makes its balance in the new
    // year the closing year's, given the rows that travel (open cheques, rows after D, the
    // persons' opening rows on the opening capital).
    const QHash<int, Money> now = AccountBalance::all(m_db);
    QSqlQuery q = SqlExec(m_db).select(
        QStringLiteral("select h.HesabNo, h.TagPar, r.Auto, r.Bed, r.Bes, r.Pass, h.NameHesab "
                       "from Hesab h left join ParDar r on r.Auto = h.TagPar and r.TypePar = ? "
                       "order by h.HesabNo"),
        {T::AccountOpening});
    struct Row {
        int account;
        QVariant opening;
        Money counted;
        QString name;
    };
    QList<Row> rows;
    while (q.next()) {
        Row row{q.value(0).toInt(), q.value(2), Money(), q.value(6).toString()};
        if (!row.opening.isNull() && q.value(5).toString() != Vocab::Pass::Returned)
            row.counted = Money::fromVariant(q.value(4)) - Money::fromVariant(q.value(3));
        rows << row;
    }
    q.finish();
    for (const Row &row : rows) {
        const Money opening =
            m_accounts.value(row.account) - (now.value(row.account) - row.counted);
        const QVariant bes = (opening > Money() ? opening : Money()).toVariant();
        const QVariant bed = (opening < Money() ? -opening : Money()).toVariant();
        if (!row.opening.isNull()) {
            if (!exec(QStringLiteral("update ParDar set Bed = ?, Bes = ?, Pass = ?, Datec = ?, "
                                     "DateT = ? where Auto = ?"),
                      {bed, bes, Vocab::Pass::NotCleared, m_before, m_before, row.opening}))
                return false;
        } else if (!opening.isZero()) {
            // An account never given an opening row (the reserved ones) gets one now.
            SqlExec insert(m_db);
            if (!insert.runQuiet(
                    QStringLiteral("insert into ParDar (IdPage, Datec, DateT, NoPerson, "
                                   "NamePerson, TypePar, Comment, Bed, Bes, HesabNo) "
                                   "select ?, ?, ?, p.NoPerson, p.NameFamily, ?, ?, ?, ?, ? "
                                   "from Person p where p.NoPerson = 1"),
                    {C::AccountOpeningPage, m_before, m_before, T::AccountOpening,
                     QStringLiteral("مانده قبل از ") + m_d, bed, bes, row.account})) {
                m_error = insert.lastError().text();
                return false;
            }
            if (!exec(QStringLiteral("update Hesab set TagPar = ? where HesabNo = ?"),
                      {insert.lastInsertId(), row.account}))
                return false;
        }
        if (!exec(QStringLiteral("update Hesab set MojodiBed = ?, MojodiBes = ? where HesabNo = ?"),
                  {bed, bes, row.account}))
            return false;
    }
    return true;
}

bool Creation::dropSentLoads()
{
    namespace B = Vocab::TypeBar;
    bool ok =
        m_options.keepUnsettledSentLoads
            ? exec(QStringLiteral("delete from Bar where DateR <= ? and "
                                  "((TypeBar = ? and coalesce(SumForosh,0) <> 0) or "
                                  "(coalesce(TypeBar,'') <> ? and coalesce(SafiCost,0) <> 0))"),
                   {m_d, B::Consignment, B::Consignment})
            : exec(QStringLiteral("delete from Bar where DateR <= ?"), {m_d});
    // Purchase lines up to D of the loads that left go with them; later ones stay with their
    // sellers. Purchase items of an incoming load stay while the load does.
    return ok &&
           removeRows(QStringLiteral("Kharid"),
                      QStringLiteral("coalesce(TagPar,0) = 0 and DateR <= ? and not exists "
                                     "(select 1 from Bar b where b.IdKamiun = Kharid.IdKamiun)"),
                      {m_d}) &&
           exec(QStringLiteral("delete from Kharid where coalesce(TagPar,0) <> 0 and not exists "
                               "(select 1 from Barnameh w where w.IdKamiun = Kharid.TagPar)")) &&
           exec(QStringLiteral("update Kharid set Comment = ?, NoBazar = ?, NameKharidar = ? "
                               "where coalesce(TagPar,0) = 0 and DateR <= ?"),
                {kEarlierPeriod, C::OpeningPerson, kOpeningPersonName, m_d});
}

bool Creation::check()
{
    const QHash<int, PersonBalance::Sums> after = PersonBalance::all(m_db);
    QSqlQuery q = SqlExec(m_db).select(
        QStringLiteral("select NoPerson from Person where NoPerson > ? and MoFo in (?, ?, ?) "
                       "order by NoPerson"),
        {C::LastReservedPerson, Vocab::MoFo::Buyer, Vocab::MoFo::Owner, Vocab::MoFo::Other});
    while (q.next()) {
        const int person = q.value(0).toInt();
        const Money was = m_persons.value(person).balance();
        const Money is = after.value(person).balance();
        if (was != is) {
            m_error = QStringLiteral("person %1: %2 before, %3 after")
                          .arg(person)
                          .arg(was.toString(), is.toString());
            m_message =
                YearCreation::failedMessage() + QLatin1Char('\n') +
                QStringLiteral("مانده شخص با كد %1 در سال جديد برابر سال قبل نيست").arg(person);
            return false;
        }
    }
    const QHash<int, Money> accounts = AccountBalance::all(m_db);
    QSqlQuery h =
        SqlExec(m_db).select(QStringLiteral("select HesabNo from Hesab order by HesabNo"));
    while (h.next()) {
        const int account = h.value(0).toInt();
        if (m_accounts.value(account) != accounts.value(account)) {
            m_error =
                QStringLiteral("account %1: %2 before, %3 after")
                    .arg(account)
                    .arg(m_accounts.value(account).toString(), accounts.value(account).toString());
            m_message =
                YearCreation::failedMessage() + QLatin1Char('\n') +
                QStringLiteral("مانده حساب با كد %1 در سال جديد برابر سال قبل نيست").arg(account);
            return false;
        }
    }
    return true;
}

bool Creation::place()
{
    if (m_new.isSqlite()) {
        const QString from = m_temp.value(QStringLiteral("Data Source"));
        const QString to = m_new.value(QStringLiteral("Data Source"));
        // The closed copy has written its log into the file; what is left of the log is empty.
        QFile::remove(from + QStringLiteral("-wal"));
        QFile::remove(from + QStringLiteral("-shm"));
        if (QFileInfo::exists(to) || !QFile::rename(from, to)) {
            m_error = QStringLiteral("cannot name the new year ") + to;
            return false;
        }
    } else {
        const QString conn = QStringLiteral("placing-") + QUuid::createUuid().toString();
        bool ok = false;
        {
            QSqlDatabase server = YearDatabase::openServer(m_new, conn);
            SqlExec e(server);
            ok = server.isOpen() &&
                 e.runQuiet(QStringLiteral("ALTER DATABASE ") +
                            SqlQuote::name(m_temp.databaseName()) + QStringLiteral(" RENAME TO ") +
                            SqlQuote::name(m_new.databaseName()));
            if (!ok)
                m_error = server.isOpen() ? e.lastError().text() : server.lastError().text();
            server.close();
        }
        QSqlDatabase::removeDatabase(conn);
        if (!ok)
            return false;
    }
    m_copied = false;
    m_placed = true;
    return true;
}

// The closing year gives up what travelled, in one transaction; the settings name the new year
// before it is committed, and are put back when the commit fails.
bool Creation::finishOld()
{
    show(Stage::CloseOld);
    QSqlDatabase old = m_hold.db(&m_error);
    if (!old.isOpen() || !Transactions::begin(old))
        return false;
    if (!done(closeOld(old))) {
        Transactions::rollback(old);
        return false;
    }
    m_stage = Stage::Settings;
    if (!done(writeSettings())) {
        Transactions::rollback(old);
        return false;
    }
    m_stage = Stage::CloseOld;
    if (!Transactions::commit(old)) {
        m_error = old.lastError().text();
        return false;
    }
    return true;
}

QString Creation::writeHistory() const
{
    // The year is open already; a history that cannot be written is only missing.
    QString folder = m_new.isSqlite()
                         ? QFileInfo(m_new.value(QStringLiteral("Data Source"))).absolutePath()
                         : Registry(Registry::Key::ConfigDB).text(ConfigDB::DataBasePath);
    if (folder.isEmpty())
        folder = Paths::defaultDataBasePath();
    if (folder.isEmpty() || !PrivateFiles::makeFolder(folder))
        return QString();
    const QString file = TravelledLoads::historyFile(folder, m_new.databaseName());
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    PrivateFiles::restrict(file);
    out.write(m_travelled.csv(m_old.databaseName(), m_new.databaseName()).toUtf8());
    return out.flush() ? file : QString();
}

bool Creation::closeOld(QSqlDatabase &old)
{
    // The owners of the loads that travelled, at D, before and after their loads leave.
    const QList<int> owners = m_travelled.ownerCodes();
    const QHash<int, Money> before = TravelledLoads::balancesAt(old, owners, m_d);
    if (!cleanOld(old))
        return false;
    m_travelled.compare(before, TravelledLoads::balancesAt(old, owners, m_d));
    return true;
}

bool Creation::cleanOld(QSqlDatabase &old)
{
    SqlExec e(old);
    // When much of the closing year leaves it (an early date), the rows leave faster without
    // the secondary indexes, made again in the same transaction; when little does (the usual
    // year end), making them again would cost more than it saves.
    double leaving = 0;
    if (!datedShare(old, QStringLiteral(">"), m_d, &leaving, &m_error))
        return false;
    QStringList remake;
    if (leaving > 0.25 && !::dropIndexes(old, &remake, &m_error))
        return false;
    auto run = [&](const QString &sql, const QVariantList &params) {
        if (e.runQuiet(sql, params))
            return true;
        m_error = e.lastError().text();
        return false;
    };
    return deleteKeys(old, QStringLiteral("Barnameh"), QStringLiteral("IdKamiun"), m_waybills,
                      &m_error) &&
           run(QStringLiteral("delete from Mizan where DateR > ?"), {m_d}) &&
           deleteKeys(old, QStringLiteral("Bar"), QStringLiteral("IdKamiun"), m_sentLoads,
                      &m_error) &&
           run(QStringLiteral("delete from Kharid where DateR > ?"), {m_d}) &&
           run(QStringLiteral("delete from ParDar where Datec > ?"), {m_d}) &&
           ::remakeIndexes(old, remake, &m_error);
}

bool Creation::writeSettings()
{
    Registry config(Registry::Key::ConfigDB);
    m_oldConnectionText = config.text(ConfigDB::ConnectionString);
    m_oldDbName = config.text(ConfigDB::DbName);
    m_settingsWritten = true;
    config.setValue(ConfigDB::ConnectionString, m_new.toString());
    config.setValue(ConfigDB::DbName, m_new.databaseName());
    config.sync();
    return true;
}

} // namespace

YearCreation::YearCreation(const ConnectionString &active) : m_active(active)
{
    for (const QString &name : YearDatabase::listYears(active)) {
        if (YearNames::isYearName(name))
            m_years << name;
    }
}

QString YearCreation::nextName() const
{
    return YearNames::next(m_years);
}

ConnectionString YearCreation::yearConnection(const QString &name, const QString &dataPath) const
{
    if (m_active.isSqlite())
        return ConnectionString::forSqliteFile(
            YearDatabase::sqliteFile(dataPath.isEmpty() ? m_active.folder() : dataPath, name));
    return m_active.withDatabase(name);
}

QString YearCreation::caption(Stage stage)
{
    switch (stage) {
    case Stage::Name:
        return QStringLiteral("انتخاب نام سال مالي");
    case Stage::Copy:
        return QStringLiteral("تهيه پشتيبان از اطلاعات");
    case Stage::Build:
        return QStringLiteral("ساخت سال مالي جديد");
    case Stage::Persons:
        return QStringLiteral("انتقال مانده حساب اشخاص ");
    case Stage::Waybills:
        return QStringLiteral("انتقال بارنامه ها");
    case Stage::SaleLines:
        return QStringLiteral("انتقال پاي باسكول");
    case Stage::EarlierLoads:
        return QStringLiteral("انتقال بار هاي مانده");
    case Stage::Ledger:
        return QStringLiteral("انتقال دريافتي ها  و پرداختي ها");
    case Stage::SentLoads:
        return QStringLiteral("انتقال بار بارکني");
    case Stage::Check:
        return QStringLiteral("بررسي مانده هاي انتقال يافته");
    case Stage::Place:
        return QStringLiteral("نامگذاري سال مالي جديد");
    case Stage::CloseOld:
        return QStringLiteral("پاكسازي سال مالي قبل");
    case Stage::Settings:
        return QStringLiteral("فعال كردن سال مالي جديد");
    }
    return QString();
}

QString YearCreation::missingYearMessage(const QString &name)
{
    return QStringLiteral("!فايل سال مالي %1 وجود ندارد. ابتدا آن را از پشتيبان بازيابي كنيد")
        .arg(name);
}

QString YearCreation::failedMessage()
{
    return QStringLiteral("!عمليات ناموفق بود");
}

QString YearCreation::refusal(const QString &date, const QString &dataPath) const
{
    if (m_years.isEmpty())
        return QStringLiteral("!سيستم قادر به شناسايي فايل ها نيست");
    ScriptedPrompter silent;
    if (CheckDate(date, silent) != 4)
        return silent.lastText();
    // A year the settings know whose file is gone is restored first: otherwise the next name
    // could be that very year's, built again from the one before it.
    const QString known = Registry(Registry::Key::ConfigDB).text(ConfigDB::DbName);
    for (const QString &name : {m_active.databaseName(), known}) {
        if (YearNames::isYearName(name) && !m_years.contains(name))
            return missingYearMessage(name);
    }
    const QString next = nextName();
    const bool taken =
        m_active.isSqlite()
            ? QFileInfo::exists(yearConnection(next, dataPath).value(QStringLiteral("Data Source")))
            : YearDatabase::listServerDatabases(m_active).contains(next);
    if (taken)
        return QStringLiteral("نام سال مالي تكراري است");
    const QString conn = QStringLiteral("creation-check-") + QUuid::createUuid().toString();
    QString out;
    {
        QString error;
        const ConnectionString newest = yearConnection(newestYear(), QString());
        QSqlDatabase db;
        // A bad year is refused as Ridedu refuses it, by a check that only reads it; reading
        // the links of one would leave a log file beside it.
        const DbFaults::Kind kind =
            newest.isSqlite()
                ? YearDatabase::checkSqliteYear(newest.value(QStringLiteral("Data Source")))
                : DbFaults::Kind::None;
        if (kind != DbFaults::Kind::None) {
            out = DbFaults::message(kind, newest.value(QStringLiteral("Data Source")));
        } else if (newest.isSqlite()) {
            db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conn);
            db.setDatabaseName(newest.value(QStringLiteral("Data Source")));
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            if (!QFileInfo(db.databaseName()).isFile() || !db.open() ||
                !YearSchema::isYearDatabase(db))
                db.close();
        } else {
            db = YearDatabase::open(newest, conn, &error);
        }
        if (out.isEmpty() && !db.isOpen())
            out = QStringLiteral("!سيستم قادر به شناسايي فايل ها نيست");
        if (out.isEmpty()) {
            // The reserved persons and accounts keep their own rows and need no link.
            const QList<int> persons =
                codes(db, QStringLiteral("select NoPerson from Person where (TagPar = 0 or TagPar "
                                         "is null) and NoPerson > 12 order by NoPerson"));
            const QList<int> accounts =
                codes(db, QStringLiteral("select HesabNo from Hesab where (TagPar = 0 or TagPar is "
                                         "null) and HesabNo not in (1, 5) order by HesabNo"));
            if (!persons.isEmpty())
                out = QStringLiteral("لطفا ابتدا اطلاعات افراد با كد هاي") + codeList(persons) +
                      QStringLiteral(" را ويرايش كنيد");
            else if (!accounts.isEmpty())
                out = QStringLiteral("لطفا ابتدا اطلاعات حساب ها  با كد هاي") + codeList(accounts) +
                      QStringLiteral(" را ويرايش كنيد.");
        }
        db = QSqlDatabase();
    }
    YearDatabase::close(conn);
    return out;
}

bool YearCreation::readNewest(const std::function<void(const QSqlDatabase &)> &work) const
{
    const QString conn = QStringLiteral("creation-read-") + QUuid::createUuid().toString();
    bool ok = false;
    {
        const ConnectionString newest = yearConnection(newestYear(), QString());
        QSqlDatabase db;
        if (newest.isSqlite()) {
            db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conn);
            db.setDatabaseName(newest.value(QStringLiteral("Data Source")));
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            if (QFileInfo(db.databaseName()).isFile() && db.open() &&
                YearSchema::isYearDatabase(db))
                ok = true;
        } else {
            db = YearDatabase::open(newest, conn);
            ok = db.isOpen();
        }
        if (ok)
            work(db);
        db.close();
        db = QSqlDatabase();
    }
    YearDatabase::close(conn);
    return ok;
}

QString YearCreation::afterLastRowQuestion(const QString &date) const
{
    struct Dated {
        const char *table, *date, *key;
        QString caption;
    };
    const Dated tables[] = {
        {"ParDar", "Datec", "Auto", QStringLiteral("رديف دريافت و پرداخت")},
        {"Mizan", "DateR", "Auto", QStringLiteral("رديف پاي باسكول")},
        {"Barnameh", "DateR", "IdKamiun", QStringLiteral("بارنامه")},
        {"Bar", "DateR", "IdKamiun", QStringLiteral("بار ارسالي")},
        {"Kharid", "DateR", "Auto", QStringLiteral("رديف خريد")},
    };
    const QString d = normalizeDigits(date);
    QString lastDate, lastCaption, lastKey;
    bool after = true;
    readNewest([&](const QSqlDatabase &db) {
        for (const Dated &t : tables) {
            // Only real dates: an empty date box or a spent cheque's mark is no day of the year.
            QSqlQuery q = SqlExec(db).select(
                QStringLiteral("select %2, %3 from %1 where %2 like '__/__/__' and %2 <> ? "
                               "and %2 <> ? order by %2 desc, %3 desc limit 1")
                    .arg(QLatin1String(t.table), QLatin1String(t.date), QLatin1String(t.key)),
                {Vocab::Dates::Empty, Vocab::Dates::SpentCheque});
            if (q.next() && q.value(0).toString() > lastDate) {
                lastDate = q.value(0).toString();
                lastCaption = t.caption;
                lastKey = q.value(1).toString();
            }
        }
    });
    after = !lastDate.isEmpty() && d > lastDate;
    if (!after)
        return QString();
    return QStringLiteral("تاريخ %1 بعد از آخرين رديف تاريخ دار سال مالي است: %2 شماره %3 به "
                          "تاريخ %4.\nآيا سال مالي از تاريخ %1 بسته شود؟")
        .arg(d, lastCaption, lastKey, lastDate);
}

YearCreation::Result YearCreation::run(const Options &options, const Progress &progress)
{
    const QString why = refusal(options.date, options.dataPath);
    if (!why.isEmpty()) {
        Result r;
        r.outcome = Outcome::Refused;
        r.message = why;
        return r;
    }
    Creation creation(yearConnection(newestYear(), QString()),
                      yearConnection(nextName(), options.dataPath), options, progress);
    return creation.run();
}
