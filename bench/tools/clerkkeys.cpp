/*
 * Times the clerk's everyday actions on a copy of a generated year through the application's own
 * data module, rules and windows, one markdown row per action, beside sqlite3 running comparable
 * bare SQL. run copies the file and uses pickDay to fix a day, a load, a buyer, a goods item and a
 * sent load. It then times start-up, the login-time file check, three kinds of scale line through
 * saveLines, and four windows through timeOpen, and ends with the peak resident memory. The
 * start-up, check and window loops make runs+1 passes and drop the first as a warm-up. Database
 * errors go to an empty DbErrors handler while it runs, which is reset on the normal return.
 */
#include "clerkkeys.h"

#include "balanceswindow.h"
#include "boothdata.h"
#include "boothrules.h"
#include "daterangedialog.h"
#include "dberrors.h"
#include "prompter.h"
#include "rowset.h"
#include "scalewindow.h"
#include "sqlexec.h"
#include "statementwindow.h"
#include "suiteparts.h"
#include "waybillwindow.h"
#include "windowcontext.h"
#include "workingdate.h"
#include "yeardatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>

namespace ClerkKeys
{

namespace
{

QString ms(double v)
{
    return QString::number(v, 'f', 1);
}

double percentile(QVector<double> v, double p)
{
    if (v.isEmpty())
        return 0;
    std::sort(v.begin(), v.end());
    return v.at(qMin(int(v.size()) - 1, int(p * v.size())));
}

// Reads the "VmRSS:" line of /proc/self/status, for example "VmRSS:   152340 kB". It skips the
// six-character label, trims, and takes the first token as kilobytes. It gives 0 where the file
// cannot be opened or has no such line.
long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

// The ratio column is our median over sqlite3's median to one decimal, and only when sqlite3 gave
// a median above zero.
void row(QTextStream &out, const QString &what, const QString &size, double median, double p99,
         const std::optional<Suite::Figures> &sql)
{
    out << "| " << what << " | " << size << " | " << ms(median) << " | " << ms(p99) << " | "
        << (sql ? ms(sql->median) : QStringLiteral("-")) << " | "
        << (sql && sql->median > 0 ? QString::number(median / sql->median, 'f', 1)
                                   : QStringLiteral("-"))
        << " |\n";
    out.flush();
}

// Picked once per run, so every start-up, saved line and window works on the same day, load,
// person and goods item.
struct Day {
    QString date;
    int load = 0;
    int buyer = 0;
    QString buyerName;
    int kala = 0;
    QString kalaName;
    int sentLoad = 0;
};

// Takes the latest DateR in Barnameh, the highest IdKamiun on that date, the first Person numbered
// above 12, the first Kala by code, and the highest IdKamiun in Bar. A table that yields no row
// leaves its fields at zero or empty.
Day pickDay(const QSqlDatabase &db)
{
    SqlExec sql(db);
    Day d;
    d.date = sql.scalar(QStringLiteral("select max(DateR) from Barnameh")).toString();
    d.load =
        sql.scalar(QStringLiteral("select max(IdKamiun) from Barnameh where DateR = ?"), {d.date})
            .toInt();
    QSqlQuery b = sql.select(QStringLiteral(
        "select NoPerson, NameFamily from Person where NoPerson > 12 order by NoPerson limit 1"));
    if (b.next()) {
        d.buyer = b.value(0).toInt();
        d.buyerName = b.value(1).toString();
    }
    QSqlQuery k =
        sql.select(QStringLiteral("select CodeKala, Name from Kala order by CodeKala limit 1"));
    if (k.next()) {
        d.kala = k.value(0).toInt();
        d.kalaName = k.value(1).toString();
    }
    d.sentLoad = sql.scalar(QStringLiteral("select max(IdKamiun) from Bar")).toInt();
    return d;
}

// Saves `count` lines of one kind, each timed from Enter to the line stored.
QVector<double> saveLines(BoothData &booth, const Day &d, const QString &kind, int count)
{
    // Every line goes to the same scale row set. A sent line stores the negative of the sent load
    // in NoBazar, in place of the buyer's number. The fixed values agree with each other: WeighK
    // 100 times Fi 30000 is the Cost of 3000000. A cash line pays that same amount in NaghdPar.
    RowSet *rows = booth.scaleLines;
    QVector<double> times;
    for (int i = 0; i < count; ++i) {
        rows->append();
        const bool sent = kind == QLatin1String("sent");
        rows->setValue(QStringLiteral("NoBazar"), sent ? -d.sentLoad : d.buyer);
        rows->setValue(QStringLiteral("NameKharidar"),
                       sent ? QStringLiteral("به ماشين") : d.buyerName);
        rows->setValue(QStringLiteral("CodeKala"), d.kala);
        rows->setValue(QStringLiteral("TypeKala"), d.kalaName);
        rows->setValue(QStringLiteral("WeighK"), 100);
        rows->setValue(QStringLiteral("Fi"), 30000);
        rows->setValue(QStringLiteral("Cost"), 3000000);
        if (kind == QLatin1String("cash"))
            rows->setValue(QStringLiteral("NaghdPar"), 3000000);
        // The timer starts only after the fields are set, so each figure is the post alone.
        QElapsedTimer t;
        t.start();
        // A line that fails to post is cancelled and left out of the times, so the list can be
        // shorter than count. The row label reports times.size() for that reason.
        if (!rows->post()) {
            rows->cancel();
            continue;
        }
        times << t.nsecsElapsed() / 1e6;
    }
    return times;
}

// The time covers construction, show() and one processEvents(), so the events that show() queues
// are handled inside it. The widget is deleted after each pass, so every pass builds a new one.
template <typename Open> double timeOpen(Open open)
{
    QElapsedTimer t;
    t.start();
    QWidget *w = open();
    w->show();
    QApplication::processEvents();
    const double elapsed = t.nsecsElapsed() / 1e6;
    w->hide();
    delete w;
    return elapsed;
}

} // namespace

bool run(const QString &sourceFile, const QString &size, int runs, QTextStream &out)
{
    QTemporaryDir work;
    const QString file = work.filePath(QStringLiteral("Ridedu.sqlite"));
    if (!QFile::copy(sourceFile, file))
        return false;
    // While the clerk's keys run, reported database errors go nowhere.
    DbErrors::setHandler([](const QSqlError &, const QString &) {});
    const ConnectionString cs = ConnectionString::forSqliteFile(file);
    ScriptedPrompter prompter;
    Day day;
    {
        BoothData probe;
        if (!probe.connectTo(cs))
            return false;
        day = pickDay(probe.db());
    }
    out << "\n"
        << size << ": the clerk's keys on " << day.date << ", load " << day.load << "\n\n"
        << "| Key | Data | median ms | p99 / max ms | sqlite3 median ms | ours / sqlite3 |\n"
        << "|---|---|---|---|---|---|\n";

    // Start-up: the data module, the repair batches, the first row sets and the rules.
    QVector<double> starts;
    long memory = 0;
    // Pass 0 is the warm-up. Each pass builds a new BoothData, and the one from the previous pass
    // is destroyed at the end of the loop body, after its time is taken. Memory keeps the highest
    // resident size seen over all passes.
    for (int i = 0; i <= runs; ++i) {
        QElapsedTimer t;
        t.start();
        auto booth = std::make_unique<BoothData>();
        booth->connectTo(cs);
        booth->openShared(day.date);
        BoothRules::install(*booth, prompter, [&day] { return day.date; });
        if (i > 0)
            starts << t.nsecsElapsed() / 1e6;
        memory = qMax(memory, residentKb());
    }
    // The date quoted as an SQL string for the bare statements below.
    const QString q = QStringLiteral("'%1'").arg(day.date);
    // sqlite3 runs five whole-table or one-date selects as the bare counterpart of what start-up
    // reads.
    row(out, QStringLiteral("start-up to the main window ready"), size, percentile(starts, 0.5),
        percentile(starts, 1.0),
        Suite::sqliteTool(file,
                          {QStringLiteral("select * from Barnameh where DateR = ") + q,
                           QStringLiteral("select * from ParDar where Datec = ") + q,
                           QStringLiteral("select * from Person"),
                           QStringLiteral("select * from Kala"),
                           QStringLiteral("select * from Bar where DateR = ") + q},
                          runs));

    // The login window checks the whole file once, while the clerk types his name.
    QVector<double> checks;
    for (int i = 0; i <= runs; ++i) {
        QElapsedTimer t;
        t.start();
        YearDatabase::checkSqliteYear(file);
        if (i > 0)
            checks << t.nsecsElapsed() / 1e6;
    }
    row(out, QStringLiteral("the year file checked at login (while the clerk types)"), size,
        percentile(checks, 0.5), percentile(checks, 1.0),
        Suite::sqliteTool(file, {QStringLiteral("PRAGMA quick_check")}, runs));

    // This booth stays open for the saved lines and the windows. The waybill rows are located on
    // the picked load before any scale line is saved.
    BoothData booth;
    booth.connectTo(cs);
    booth.openShared(day.date);
    BoothRules::install(booth, prompter, [&day] { return day.date; });
    booth.waybills->locate(QStringLiteral("IdKamiun"), day.load);
    const int lines = 300;
    // The bare side is a single insert with the same columns and values, run once per sqlite3 run.
    const QString insert =
        QStringLiteral("insert into Mizan (IdKamiun, NoBazar, NameKharidar, CodeKala, TypeKala, "
                       "WeighK, Fi, Cost, DateR) values (%1, %2, 'x', %3, 'y', 100, 30000, "
                       "3000000, %4)")
            .arg(day.load)
            .arg(day.buyer)
            .arg(day.kala)
            .arg(q);
    // The three kinds run in order on the same copy, so each kind saves into a file that already
    // holds the 300 lines of the kinds before it.
    for (const auto &kind :
         {qMakePair(QStringLiteral("plain"), QStringLiteral("a plain scale line saved")),
          qMakePair(QStringLiteral("cash"), QStringLiteral("a cash line saved with its receipt")),
          qMakePair(QStringLiteral("sent"),
                    QStringLiteral("a sent-load line saved with its purchase line"))}) {
        const QVector<double> times = saveLines(booth, day, kind.first, lines);
        // The second figure here is p99, not the maximum. With 300 lines that is the sorted time
        // at index 297.
        row(out, kind.second + QStringLiteral(" (%1 lines)").arg(times.size()), size,
            percentile(times, 0.5), percentile(times, 0.99),
            Suite::sqliteTool(file, {insert}, runs));
    }

    // The windows a clerk opens all day.
    WorkingDate workingDate;
    workingDate.set(day.date);
    WindowContext context;
    context.booth = &booth;
    context.workingDate = &workingDate;
    context.prompter = &prompter;
    DateRangeDialog range([&day] { return day.date; });
    // The same person B3 calls busiest, so this window matches the suite's statement row.
    const int busiest = Suite::pickPersons(booth.db()).busiest;
    // Each entry returns a new widget, and timeOpen shows it and deletes it after the timing.
    const struct {
        QString what;
        std::function<QWidget *()> open;
    } windows[] = {
        {QStringLiteral("the waybill window opened"),
         [&] { return new WaybillWindow(context, &range); }},
        {QStringLiteral("the scale window opened"),
         [&] { return new ScaleWindow(context, &range); }},
        {QStringLiteral("the balances window opened"),
         [&] {
             auto *w = new BalancesWindow(context);
             w->prepare(QString());
             return w;
         }},
        {QStringLiteral("the busiest person's statement opened"),
         [&] {
             auto *w = new StatementWindow(context);
             w->prepare(busiest);
             return w;
         }},
    };
    // The windows have no bare SQL counterpart, so their sqlite3 columns show "-".
    for (const auto &w : windows) {
        QVector<double> times;
        for (int i = 0; i <= runs; ++i) {
            const double t = timeOpen(w.open);
            if (i > 0)
                times << t;
        }
        row(out, w.what, size, percentile(times, 0.5), percentile(times, 1.0), std::nullopt);
    }
    memory = qMax(memory, residentKb());
    // Kilobytes divided by 1024 as integers, so 152340 kB prints as 148 MB.
    out << "| memory with the year open (resident, MB) | " << size << " | " << memory / 1024
        << " | | | |\n";
    // Puts back the default error handling after the silent handler set at the start.
    DbErrors::setHandler({});
    return true;
}

} // namespace ClerkKeys
