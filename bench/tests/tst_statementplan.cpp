// The person statement reads one person's rows from every big table through an index: a scan of
// a year's sale lines would make the statement of a busy buyer slow. The statements checked are
// the ones the statement actually sends, caught with SQLite's trace while it is produced.
#include "personledger.h"
#include "sqlexec.h"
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
} // namespace

class TstStatementPlan : public QObject
{
    Q_OBJECT
private slots:
    void everyReadUsesAnIndex_data();
    void everyReadUsesAnIndex();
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
    QSet<QString> tablesRead;
    for (const QString &sql : std::as_const(sent)) {
        const QStringList tables = bigTablesIn(sql);
        if (tables.isEmpty())
            continue;
        // The values do not change the plan; each placeholder is given a null.
        QSqlQuery q(year.db());
        QVERIFY2(q.prepare(QStringLiteral("explain query plan ") + sql), qPrintable(sql));
        for (int i = 0; i < sql.count(QLatin1Char(':')); ++i)
            q.bindValue(i, QVariant());
        QVERIFY2(q.exec(), qPrintable(sql + QLatin1Char('\n') + q.lastError().text()));
        QStringList plan;
        while (q.next())
            plan << q.value(3).toString();
        const QString text = plan.join(QLatin1Char('\n'));
        for (const QString &t : tables) {
            QVERIFY2(
                !QRegularExpression(QStringLiteral("\\bSCAN %1\\b").arg(t)).match(text).hasMatch(),
                qPrintable(sql + QLatin1Char('\n') + text));
            QVERIFY2(
                QRegularExpression(QStringLiteral("\\bSEARCH %1 USING (COVERING )?INDEX\\b").arg(t))
                    .match(text)
                    .hasMatch(),
                qPrintable(sql + QLatin1Char('\n') + text));
            tablesRead << t;
        }
        ++checked;
    }
    // The statement reads the person's rows in all five tables.
    QCOMPARE(tablesRead.size(), kBigTables.size());
    QVERIFY(checked >= 5);
}

QTEST_GUILESS_MAIN(TstStatementPlan)
#include "tst_statementplan.moc"
