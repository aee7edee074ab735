// A desk of the booth run as its own process by the fault suite, so it can be killed or can
// write at the same moment as another desk.
//   faultdesk open <year>                       prints the fault kind of opening the year
//   faultdesk check <year file>                 prints the kinds of the open-time check and of
//                                               opening the year, then the refusal's message
//   faultdesk save <year> <kind> <count> <seed> saves lines, printing each key once committed
//   faultdesk backup <year> <target> <count>    backs the year up, again and again
// Kinds of saves: cash (a scale line with its receipt), sent (a sent-load line with its
// purchase line), ledger (a receipt row).
#include "boothdata.h"
#include "boothrules.h"
#include "dberrors.h"
#include "prompter.h"
#include "rowset.h"
#include "sqlexec.h"
#include "vocabulary.h"
#include "yearbackup.h"
#include "yeardatabase.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTextStream>

namespace
{
const QString kDay = QStringLiteral("03/09/15");

// The year a desk works on: a connection text, or an SQLite year file.
ConnectionString yearAt(const QString &where)
{
    return where.contains(QLatin1String("Provider="))
               ? ConnectionString::parse(where)
               : ConnectionString::forSqliteFile(where);
}

int openYear(const QString &file)
{
    QString error;
    DbFaults::Kind fault = DbFaults::Kind::None;
    {
        QSqlDatabase db = YearDatabase::open(yearAt(file),
                                             QStringLiteral("desk"), &error, &fault);
    }
    YearDatabase::close(QStringLiteral("desk"));
    QTextStream(stdout) << int(fault) << Qt::endl;
    return 0;
}

int checkYear(const QString &file)
{
    const DbFaults::Kind checked = YearDatabase::checkSqliteYear(file);
    QString error;
    DbFaults::Kind fault = DbFaults::Kind::None;
    {
        QSqlDatabase db = YearDatabase::open(yearAt(file), QStringLiteral("desk"), &error, &fault);
    }
    YearDatabase::close(QStringLiteral("desk"));
    QTextStream(stdout) << int(checked) << ' ' << int(fault) << Qt::endl
                        << error.replace(QLatin1Char('\n'), QLatin1Char('|')) << Qt::endl;
    return 0;
}

bool typeLine(BoothData &booth, const QString &kind, QRandomGenerator &random, int load)
{
    RowSet *rows = kind == QLatin1String("ledger") ? booth.ledger : booth.scaleLines;
    if (!rows->append())
        return false;
    const int amount = 1000 + int(random.bounded(9000));
    if (kind == QLatin1String("ledger")) {
        rows->setValue(QStringLiteral("NoPerson"), 25);
        rows->setValue(QStringLiteral("NamePerson"), QStringLiteral("رضا ميوه"));
        rows->setValue(QStringLiteral("TypePar"), Vocab::TypePar::CashReceipt);
        rows->setValue(QStringLiteral("Datec"), kDay);
        rows->setValue(QStringLiteral("DateT"), kDay);
        rows->setValue(QStringLiteral("Bes"), amount);
        rows->setValue(QStringLiteral("HesabNo"), Vocab::Code::CashBoxAccount);
        return true;
    }
    const bool sent = kind == QLatin1String("sent");
    rows->setValue(QStringLiteral("IdKamiun"), load);
    rows->setValue(QStringLiteral("NoBazar"), sent ? -7 : 25);
    rows->setValue(QStringLiteral("NameKharidar"),
                   sent ? QStringLiteral("به ماشين") : QStringLiteral("رضا ميوه"));
    rows->setValue(QStringLiteral("CodeKala"), 101);
    rows->setValue(QStringLiteral("TypeKala"), QStringLiteral("سيب"));
    rows->setValue(QStringLiteral("WeighK"), 10);
    rows->setValue(QStringLiteral("Cost"), amount);
    if (!sent)
        rows->setValue(QStringLiteral("NaghdPar"), amount);
    return true;
}

int save(const QString &file, const QString &kind, int count, quint32 seed)
{
    BoothData booth;
    if (!booth.connectTo(yearAt(file)))
        return 2;
    booth.openShared(kDay);
    ScriptedPrompter prompter;
    BoothRules::install(booth, prompter, [] { return kDay; });
    DbErrors::setHandler([](const QSqlError &, const QString &) {});
    const int load =
        SqlExec(booth.db()).scalar(QStringLiteral("select min(IdKamiun) from Barnameh")).toInt();
    booth.waybills->locate(QStringLiteral("IdKamiun"), load);
    QRandomGenerator random(seed);
    QTextStream out(stdout);
    for (int i = 0; i < count; ++i) {
        RowSet *rows = kind == QLatin1String("ledger") ? booth.ledger : booth.scaleLines;
        if (!typeLine(booth, kind, random, load))
            return 3;
        if (rows->post())
            out << "saved " << rows->key().toString() << Qt::endl;
        else {
            out << "failed" << Qt::endl;
            rows->cancel();
        }
    }
    return 0;
}

int backup(const QString &file, const QString &target, int count)
{
    QString error;
    QSqlDatabase db =
        YearDatabase::open(yearAt(file), QStringLiteral("desk"), &error);
    if (!db.isOpen())
        return 2;
    QTextStream out(stdout);
    for (int i = 0; i < count; ++i)
        out << (YearBackup::backupTo(db, target) ? "backed up" : "failed") << Qt::endl;
    return 0;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() >= 3 && a.at(1) == QLatin1String("open"))
        return openYear(a.at(2));
    if (a.size() >= 3 && a.at(1) == QLatin1String("check"))
        return checkYear(a.at(2));
    if (a.size() >= 6 && a.at(1) == QLatin1String("save"))
        return save(a.at(2), a.at(3), a.at(4).toInt(), a.at(5).toUInt());
    if (a.size() >= 5 && a.at(1) == QLatin1String("backup"))
        return backup(a.at(2), a.at(3), a.at(4).toInt());
    return 1;
}
