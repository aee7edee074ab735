/*
 * Builds a test year the way the program runs one. The booth's shared row sets are connected to
 * the year and opened for kDay, the booth save rules are installed with the scripted prompter, and
 * every database error is routed through the program-wide error policy to that same prompter. It
 * then seeds produce, a buyer, a waybill and sent load kSentLoad, and requeries so the row sets
 * see these rows. The destructor removes the error handler. The run, scalar and count helpers all
 * go through booth's database.
 */
#include "faultyear.h"

#include "accountrules.h"
#include "boothrules.h"
#include "dberrors.h"
#include "rowset.h"

FaultYear::FaultYear()
{
    booth.connectTo(year.connection());
    booth.openShared(kDay);
    BoothRules::install(booth, prompter, [] { return kDay; });
    // New accounts are made only from the accounts window.
    AccountRules::of(booth.accounts)->setWindowTag(1);
    // The handler captures this, so the destructor must clear it before the fixture is gone.
    DbErrors::setHandler([this](const QSqlError &error, const QString &) {
        DbErrorPolicy::handle(error, prompter,
                              {year.file(), booth.hasUnsavedEdit(),
                               year.connection().isPostgres()});
    });
    run(QStringLiteral("insert into Kala (CodeKala, Name) values (?, 'سيب')"), {kApple});
    run(QStringLiteral("insert into Person (NoPerson, NameFamily) values (?, 'رضا ميوه')"),
        {kBuyer});
    run(QStringLiteral("insert into Barnameh (NameSaheb, DateR) values ('حسن كشاورز', ?)"), {kDay});
    // This key is taken as the waybill just inserted, and the waybills row set is then placed on
    // it.
    load = scalar(QStringLiteral("select max(IdKamiun) from Barnameh")).toInt();
    run(QStringLiteral("insert into Bar (IdKamiun, CodeSaheb, NameSaheb, DateR) "
                       "values (?, ?, 'رضا ميوه', ?)"),
        {kSentLoad, kBuyer, kDay});
    // The row sets were opened before these rows existed, so without a requery they would not show
    // them.
    booth.waybills->requery();
    booth.waybills->locate(QStringLiteral("IdKamiun"), load);
    booth.sentLoads->requery();
}

FaultYear::~FaultYear()
{
    DbErrors::setHandler({});
}

bool FaultYear::run(const QString &sql, const QVariantList &params)
{
    return SqlExec(booth.db()).run(sql, params);
}

QVariant FaultYear::scalar(const QString &sql, const QVariantList &params)
{
    return SqlExec(booth.db()).scalar(sql, params);
}

int FaultYear::count(const QString &table)
{
    return scalar(QStringLiteral("select count(*) from ") + table).toInt();
}
