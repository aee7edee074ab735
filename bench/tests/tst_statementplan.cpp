// The person statement reads one person's rows from every big table through an index: a scan of
// a year's sale lines would make the statement of a busy buyer slow. The statements checked are
// the ones the statement actually sends, caught with SQLite's trace while it is produced.
#include "personledger.h"
#include "sqlexec.h"
#include "testengine.h"
#include "testyear.h"
#include "vocabulary.h"
#include "yeargenerator.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>
#include <sqlite3.h>

namespace
{
const QStringList kBigTables{QStringLiteral("ParDar"), QStringLiteral("Mizan"),
                             QStringLiteral("Barnameh"), QStringLiteral("Bar"),
                             QStringLiteral("Kharid")};

sqlite3 *handleOf(const QSqlDatabase &db)
{
    const QVariant v = db.driver()->handle();
    return v.isValid() ? *static_cast<sqlite3 *const *>(v.constData()) : nullptr;
}

int recordStatement(unsigned, void *context, void *, void *sql)
{
    auto *seen = static_cast<QStringList *>(context);
    const QString text = QString::fromUtf8(static_cast<const char *>(sql)).simplified();
    if (!seen->contains(text))
        seen->append(text);
    return 0;
}

// The big tables a statement reads, by name. Reading one means searching an index: a SCAN, even
// one in the order of an index, walks the whole table.
QStringList bigTablesIn(const QString &sql)
{
    QStringList found;
    for (const QString &t : kBigTables)
        if (QRegularExpression(QStringLiteral("\\b(from|update|join) %1\\b").arg(t),
                               QRegularExpression::CaseInsensitiveOption)
                .match(sql)
                .hasMatch())
            found << t;
    return found;
}

// Checks the plan of every statement sent that reads a big table: each such table is searched
// through an index or by its key, never scanned. Returns the big tables read.
QSet<QString> checkPlans(const QSqlDatabase &db, const QStringList &sent, int *checked)
{
    QSet<QString> tablesRead;
    for (const QString &sql : sent) {
        const QStringList tables = bigTablesIn(sql);
        if (tables.isEmpty())
            continue;
        // The values do not change the plan; each placeholder is given a null.
        QSqlQuery q(db);
        if (!q.prepare(QStringLiteral("explain query plan ") + sql)) {
            QTest::qFail(qPrintable(sql), __FILE__, __LINE__);
            return {};
        }
        for (int i = 0; i < sql.count(QLatin1Char(':')); ++i)
            q.bindValue(i, QVariant());
        if (!q.exec()) {
            QTest::qFail(qPrintable(sql + QLatin1Char('\n') + q.lastError().text()), __FILE__,
                         __LINE__);
            return {};
        }
        QStringList plan;
        while (q.next())
            plan << q.value(3).toString();
        const QString text = plan.join(QLatin1Char('\n'));
        for (const QString &t : tables) {
            if (QRegularExpression(QStringLiteral("\\bSCAN %1\\b").arg(t)).match(text).hasMatch() ||
                !QRegularExpression(
                     QStringLiteral("\\bSEARCH %1 USING (COVERING INDEX|INDEX|INTEGER PRIMARY "
                                    "KEY)\\b")
                         .arg(t))
                     .match(text)
                     .hasMatch()) {
                QTest::qFail(qPrintable(sql + QLatin1Char('\n') + text), __FILE__, __LINE__);
                return {};
            }
            tablesRead << t;
        }
        ++*checked;
    }
    return tablesRead;
}
} // namespace

class TstStatementPlan : public QObject
{
    Q_OBJECT
private slots:
    void everyReadUsesAnIndex_data();
    void everyReadUsesAnIndex();
    void pagedReadsUseAnIndex();
};

void TstStatementPlan::everyReadUsesAnIndex_data()
{
    QTest::addColumn<QString>("whoSql");
    QTest::addColumn<int>("mode");
    const auto most = [](const QString &column, const QString &table, const QString &where) {
        return QStringLiteral("select %1 from %2 where %1 > 12%3 group by %1 order by count(*) "
                              "desc limit 1")
            .arg(column, table, where);
    };
    QTest::newRow("busiest buyer") << most(QStringLiteral("NoBazar"), QStringLiteral("Mizan"), {})
                                   << int(Statement::Mode::Movements);
    QTest::newRow("busiest buyer, by day")
        << most(QStringLiteral("NoBazar"), QStringLiteral("Mizan"), {})
        << int(Statement::Mode::DailyTotals);
    QTest::newRow("owner, loads in detail")
        << most(QStringLiteral("CodeSaheb"), QStringLiteral("Barnameh"), {})
        << int(Statement::Mode::LoadDetail);
    QTest::newRow("receiver of sent loads, in detail")
        << most(QStringLiteral("CodeSaheb"), QStringLiteral("Bar"), {})
        << int(Statement::Mode::LoadDetail);
    QTest::newRow("seller of purchase lines")
        << most(QStringLiteral("NoBazar"), QStringLiteral("Kharid"),
                QStringLiteral(" and coalesce(TagPar,0) = 0"))
        << int(Statement::Mode::Movements);
}

void TstStatementPlan::everyReadUsesAnIndex()
{
    // SQLite's query plans.
    SQLITE_ONLY_CASE();
    QFETCH(QString, whoSql);
    QFETCH(int, mode);
    TestYear year;
    QString error;
    QVERIFY2(YearGenerator::fill(year.db(), YearGenerator::Options{}, &error), qPrintable(error));
    const int person = SqlExec(year.db()).scalar(whoSql).toInt();
    QVERIFY(person > 12);

    sqlite3 *handle = handleOf(year.db());
    QVERIFY(handle);
    QStringList sent;
    sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, recordStatement, &sent);
    PersonLedger ledger(year.db());
    const bool produced =
        ledger.produce(person, Vocab::Dates::AllFrom, Vocab::Dates::AllTo, Statement::Mode(mode));
    sqlite3_trace_v2(handle, 0, nullptr, nullptr);
    QVERIFY(produced);

    int checked = 0;
    const QSet<QString> tablesRead = checkPlans(year.db(), sent, &checked);
    // The statement reads the person's rows in all five tables.
    QCOMPARE(tablesRead.size(), kBigTables.size());
    QVERIFY(checked >= 5);
}

// The statement read a page at a time, as the window opens it on the busiest buyer: counted,
// its last, first and a middle page read, a row marked, a fold, and the last zero balance
// found. No page may cost a scan of a big table.
void TstStatementPlan::pagedReadsUseAnIndex()
{
    // SQLite's query plans.
    SQLITE_ONLY_CASE();
    TestYear year;
    QString error;
    QVERIFY2(YearGenerator::fill(year.db(), YearGenerator::Options{}, &error), qPrintable(error));
    const int person =
        SqlExec(year.db())
            .scalar(QStringLiteral("select NoBazar from Mizan where NoBazar > 12 group by NoBazar "
                                   "order by count(*) desc limit 1"))
            .toInt();
    QVERIFY(person > 12);
    // A range from a third of the way through his sales to the end, with rows carried into it.
    const QString from =
        SqlExec(year.db())
            .scalar(QStringLiteral("select DateR from Mizan where NoBazar = ? order by DateR "
                                   "limit 1 offset (select count(*) / 3 from Mizan where "
                                   "NoBazar = ?)"),
                    {person, person})
            .toString();
    sqlite3 *handle = handleOf(year.db());
    QVERIFY(handle);
    for (const bool dated : {false, true}) {
        QStringList sent;
        sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, recordStatement, &sent);
        PersonLedger ledger(year.db());
        const bool opened = ledger.open(
            person, dated ? from : Vocab::Dates::AllFrom, Vocab::Dates::AllTo,
            Statement::Mode::Movements);
        const int count = ledger.shownCount();
        const int last = ledger.shownRows(count - 40, 40).size();
        const int first = ledger.shownRows(0, 40).size();
        const QList<PersonLedger::ShownRow> middle = ledger.shownRows(count / 2, 40);
        const bool marked = !middle.isEmpty() && ledger.toggleMark(middle.first().autoId);
        const bool folded = !middle.isEmpty() && ledger.foldFrom(middle.first().autoId);
        ledger.foldFromLastZero();
        sqlite3_trace_v2(handle, 0, nullptr, nullptr);
        QVERIFY(opened);
        QVERIFY(count > 80);
        QCOMPARE(last, 40);
        QCOMPARE(first, 40);
        QVERIFY(marked && folded);
        int checked = 0;
        const QSet<QString> tablesRead = checkPlans(year.db(), sent, &checked);
        QCOMPARE(tablesRead.size(), kBigTables.size());
        QVERIFY(checked >= 5);
    }
}

QTEST_GUILESS_MAIN(TstStatementPlan)
#include "tst_statementplan.moc"
