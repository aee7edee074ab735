// The benchmark suite: B1 to B5 on fresh copies of the one-year and three-year databases,
// each beside the same query run by the sqlite3 tool, and B1 beside ledger-cli's balance.
//   bench_suite --data DIR [--runs 5]
// DIR holds year.sqlite, year.ledger, 3years.sqlite, 3years.ledger (bench/run makes them).
#include "balancesgridmodel.h"
#include "clerkkeys.h"
#include "balanceslist.h"
#include "connectionstring.h"
#include "personbalance.h"
#include "personledger.h"
#include "rowset.h"
#include "sqlexec.h"
#include "statementgridmodel.h"
#include "statementrows.h"
#include "vocabulary.h"
#include "suiteparts.h"
#include "yeardatabase.h"
#include "yeargenerator.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTextStream>

namespace
{

QTextStream out(stdout);
const int kScreenRows = 40; // what a grid shows without scrolling

// What the grid asks of its model to paint one screen: the first rows, or the last (where the
// statement window opens).
void readScreen(const QAbstractItemModel &model, bool last = false)
{
    const int rows = qMin(model.rowCount(), kScreenRows);
    const int first = last ? model.rowCount() - rows : 0;
    for (int r = first; r < first + rows; ++r)
        for (int c = 0; c < model.columnCount(); ++c) {
            model.data(model.index(r, c), Qt::DisplayRole);
            model.data(model.index(r, c), Qt::ForegroundRole);
        }
}

// The statement window's columns, as its grid shows them.
QList<RowSetModel::Column> statementColumns()
{
    using K = RowSetModel::Kind;
    return {{QStringLiteral("radif"), QString(), K::Number},
            {QStringLiteral("d"), QString(), K::Date},
            {QStringLiteral("TypePar"), QString(), K::Text},
            {QStringLiteral("text1"), QString(), K::Text},
            {QStringLiteral("bed"), QString(), K::Money},
            {QStringLiteral("Bes"), QString(), K::Money},
            {QStringLiteral("Monde"), QString(), K::Money},
            {QStringLiteral("V"), QString(), K::Text}};
}

QString ms(double v)
{
    return QString::number(v, 'f', v < 10 ? 2 : 1);
}

void row(const QString &bench, const QString &size, const Suite::Figures &ours,
         const std::optional<Suite::Figures> &sql, const std::optional<Suite::Figures> &ledger,
         bool ledgerCompared = false)
{
    out << "| " << bench << " | " << size << " | " << ms(ours.median) << " | " << ms(ours.min)
        << " | " << (sql ? ms(sql->median) : QStringLiteral("-")) << " | "
        << (sql && sql->median > 0 ? QString::number(ours.median / sql->median, 'f', 2)
                                   : QStringLiteral("-"))
        << " | "
        << (ledger
                ? ms(ledger->median)
                : QString(ledgerCompared ? QStringLiteral("not installed") : QStringLiteral("-")))
        << " | "
        << (ledger && ours.median > 0 ? QString::number(ledger->median / ours.median, 'f', 1)
                                      : QStringLiteral("-"))
        << " |\n";
    out.flush();
}

// The five reads Statement::produce makes for one person, as bare SQL.
QStringList statementReads(int person)
{
    const QString p = QString::number(person);
    return {
        QStringLiteral("select Auto, Datec, TypePar, Bed, Bes, CheckNo, DateCheck, TypeBank, "
                       "NameBank, Comment from ParDar where NoPerson = ") +
            p,
        QStringLiteral("select Auto, DateR, TypeKala, Amount, WeighZ, WeighK, Fi, Cost, "
                       "Takhfif, KarGar, NoMachin, Comment, NameKharidar from Mizan where "
                       "NoBazar = ") +
            p,
        QStringLiteral("select IdKamiun, DateR, TypeKAla, Tedad, WeighC, WeighM, Fi, SafiCost, "
                       "NoMachin, NoBarname, Comment, TypeBar from Barnameh where CodeSaheb = ") +
            p,
        QStringLiteral("select IdKamiun, DateR, TypeKAla, Tedad, WeighC, WeighM, Fi, SafiCost, "
                       "SumForosh, TypeBar, NoMachin, Comment from Bar where CodeSaheb = ") +
            p,
        QStringLiteral("select Auto, DateR, TypeKala, Amount, WeighZ, WeighK, Fi, Cost, "
                       "Takhfif, Comment, NameKharidar from Kharid where NoBazar = ") +
            p + QStringLiteral(" and coalesce(TagPar,0) = 0")};
}

bool runSize(const QString &dataDir, const QString &size, int runs)
{
    const QString source = QDir(dataDir).filePath(size + QStringLiteral(".sqlite"));
    const QString journal = QDir(dataDir).filePath(size + QStringLiteral(".ledger"));
    QTemporaryDir work;
    const QString file = work.filePath(QStringLiteral("Ridedu.sqlite"));
    // A fresh copy per run: the statement moves opening rows, and nothing cached in the file
    // from an earlier run should help.
    if (!QFile::copy(source, file)) {
        QTextStream(stderr) << "missing " << source << "\n";
        return false;
    }
    const QString conn = QStringLiteral("suite-") + size;
    QString error;
    {
        QSqlDatabase db = YearDatabase::open(ConnectionString::forSqliteFile(file), conn, &error);
        if (!db.isOpen()) {
            QTextStream(stderr) << error << "\n";
            return false;
        }
        const Suite::Persons persons = Suite::pickPersons(db);
        const QString mid = SqlExec(db)
                                .scalar(QStringLiteral("select DateR from Barnameh order by "
                                                       "IdKamiun limit 1 offset (select count(*) "
                                                       "from Barnameh) / 2"))
                                .toString();
        out << "\n"
            << size << ": busiest person " << persons.busiest << " (" << persons.busiestRows
            << " rows), median person " << persons.median << " (" << persons.medianRows
            << " rows), mid-year date " << mid << "\n\n";
        out << "| Benchmark | Data | ours median ms | ours min ms | sqlite3 median ms | "
               "ours / sqlite3 | ledger-cli median ms | ledger-cli / ours |\n"
            << "|---|---|---|---|---|---|---|---|\n";

        // B1: the balances window's list, up to a filled model.
        const PersonBalance::Query list = BalancesList::query(BalancesList::nowDateFor(mid));
        RowSet balances(db);
        BalancesGridModel balancesModel(&balances);
        const Suite::Figures b1 = Suite::time(
            [&] {
                balances.setSelect(list.sql, list.params);
                balances.setOrderBy(QStringLiteral("NameFamily"));
                if (!(balances.isOpen() ? balances.requery() : balances.open()))
                    QTextStream(stderr) << "B1: the list did not open\n";
                readScreen(balancesModel);
            },
            runs);
        row(QStringLiteral("B1 all balances"), size, b1,
            Suite::sqliteTool(file, {Suite::inlined(list) + QStringLiteral(" order by NameFamily")},
                              runs),
            Suite::ledgerTool(journal, runs), true);

        // B2: the trial list as of the mid-year date.
        const Suite::Figures b2 = Suite::time([&] { PersonBalance::all(db, mid); }, runs);
        row(QStringLiteral("B2 trial list at ") + mid, size, b2,
            Suite::sqliteTool(file, {Suite::inlined(PersonBalance::sumsQuery(mid))}, runs),
            std::nullopt);

        // B3: one person's statement as the person ledger window shows it: opened, counted, and
        // the last screen read and formatted.
        for (const auto &who : {qMakePair(QStringLiteral("busiest"), persons.busiest),
                                qMakePair(QStringLiteral("median"), persons.median)}) {
            PersonLedger ledger(db);
            StatementRows rows(ledger);
            StatementGridModel model(&rows);
            model.setColumns(statementColumns());
            const auto open = [&] {
                if (!ledger.open(who.second, Vocab::Dates::AllFrom, Vocab::Dates::AllTo,
                                 Statement::Mode::Movements))
                    QTextStream(stderr) << "B3: the statement did not open\n";
            };
            const Suite::Figures b3 = Suite::time(
                [&] {
                    open();
                    rows.reload();
                    readScreen(model, true);
                },
                runs);
            row(QStringLiteral("B3 statement, %1 person %2").arg(who.first).arg(who.second), size,
                b3, Suite::sqliteTool(file, statementReads(who.second), runs), std::nullopt);
            if (who.second != persons.busiest)
                continue;
            // Where the busiest statement's time goes, and what the printouts and the column
            // filter pay when they ask for the statement written whole.
            const Suite::Figures opening = Suite::time(
                [&] {
                    open();
                    rows.reload();
                },
                runs);
            // The count and sums are kept by the open statement: this is the page read alone.
            const Suite::Figures read = Suite::time(
                [&] {
                    rows.reload();
                    readScreen(model, true);
                },
                runs);
            const Suite::Figures whole = Suite::time(
                [&] {
                    ledger.produce(who.second, Vocab::Dates::AllFrom, Vocab::Dates::AllTo,
                                   Statement::Mode::Movements);
                },
                runs);
            out << "|  of which opening and counting (PersonLedger::open, StatementRows::reload) | "
                << size << " | " << ms(opening.median) << " | " << ms(opening.min)
                << " | | | | |\n"
                << "|  of which reading and formatting the last screen | " << size << " | "
                << ms(read.median) << " | " << ms(read.min) << " | | | | |\n"
                << "|  the statement written whole (PersonLedger::produce, for printouts) | "
                << size << " | " << ms(whole.median) << " | " << ms(whole.min) << " | | | | |\n";
        }

        // B4: one person's balance.
        const Suite::Figures b4 =
            Suite::time([&] { PersonBalance::of(db, persons.busiest); }, runs);
        row(QStringLiteral("B4 balance of person %1").arg(persons.busiest), size, b4,
            Suite::sqliteTool(
                file, {Suite::inlined(PersonBalance::sumsQuery(QString(), persons.busiest))}, runs),
            std::nullopt);
    }
    YearDatabase::close(conn);
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("data"), QStringLiteral("Folder of the generated data."),
                      QStringLiteral("DIR")});
    parser.addOption({QStringLiteral("runs"), QStringLiteral("Timed runs after the warm-up."),
                      QStringLiteral("N"), QStringLiteral("5")});
    parser.addOption({QStringLiteral("sizes"), QStringLiteral("Comma-separated data sizes."),
                      QStringLiteral("LIST"), QStringLiteral("year,3years")});
    parser.process(app);
    const int runs = qMax(1, parser.value(QStringLiteral("runs")).toInt());
    out << "Ridedu benchmarks, " << YearGenerator::kVersion << ", " << QSysInfo::prettyProductName()
        << ", " << QSysInfo::currentCpuArchitecture() << ", median and minimum of " << runs
        << " runs after a warm-up\n";
    bool ok = true;
    const QStringList sizes = parser.value(QStringLiteral("sizes")).split(QLatin1Char(','));
    for (const QString &size : sizes)
        ok = runSize(parser.value(QStringLiteral("data")), size.trimmed(), runs) && ok;
    out << "\n## The clerk's keys\n";
    for (const QString &size : sizes)
        ok = ClerkKeys::run(QDir(parser.value(QStringLiteral("data")))
                                .filePath(size.trimmed() + QStringLiteral(".sqlite")),
                            size.trimmed(), runs, out) &&
             ok;
    out << "\nB5 skipped: no fiscal-year tool yet\n";
    return ok ? 0 : 1;
}
