#include "dbfaults.h"
#include "faultyear.h"
#include "reconnect.h"
#include "rowset.h"
#include "sqlexec.h"
#include "testengine.h"
#include "vocabulary.h"

#include <QProcess>
#include <QSqlError>
#include <QtTest>

// The year's server goes away and comes back: a save while it is away is refused with one
// message that it cannot be reached, the typing stays on screen, and the same save stores the
// row once when it is back; rows read while it was away are read again.
namespace
{
bool cluster(const QString &command)
{
    return QProcess::execute(QStringLiteral(PG_CLUSTER),
                             {command, qEnvironmentVariable("RIDEDU_TEST_PGHOST"),
                              qEnvironmentVariable("RIDEDU_TEST_PGPORT")}) == 0;
}

// The server of this run, stopped for a while; started again when the case ends either way.
class ServerAway
{
public:
    ServerAway() { m_stopped = cluster(QStringLiteral("pause")); }
    ~ServerAway() { back(); }
    bool isStopped() const { return m_stopped; }
    bool back()
    {
        if (m_stopped)
            m_stopped = !cluster(QStringLiteral("resume"));
        return !m_stopped;
    }

private:
    bool m_stopped = false;
};

enum class Rule { ProduceKind, LedgerRow, ScaleLine };

struct Typed {
    RowSet *rows = nullptr;
    QString table;
    QString field;
    QString value;
};

Typed type(FaultYear &y, Rule rule)
{
    Typed t;
    QVariantMap f;
    switch (rule) {
    case Rule::ProduceKind:
        t = {y.booth.produceKinds, QStringLiteral("Kala"), QStringLiteral("Name"),
             QStringLiteral("به")};
        f = {{t.field, t.value}};
        break;
    case Rule::LedgerRow:
        t = {y.booth.ledger, QStringLiteral("ParDar"), QStringLiteral("Comment"),
             QStringLiteral("پس از قطع سرور")};
        f = {{QStringLiteral("NoPerson"), FaultYear::kBuyer},
             {QStringLiteral("NamePerson"), QStringLiteral("رضا ميوه")},
             {QStringLiteral("TypePar"), Vocab::TypePar::CashReceipt},
             {QStringLiteral("Datec"), FaultYear::kDay},
             {QStringLiteral("DateT"), FaultYear::kDay},
             {QStringLiteral("Bes"), 1000},
             {QStringLiteral("HesabNo"), Vocab::Code::CashBoxAccount},
             {t.field, t.value}};
        break;
    case Rule::ScaleLine:
        t = {y.booth.scaleLines, QStringLiteral("Mizan"), QStringLiteral("Comment"),
             QStringLiteral("پس از قطع سرور")};
        f = {{QStringLiteral("NoBazar"), FaultYear::kBuyer},
             {QStringLiteral("NameKharidar"), QStringLiteral("رضا ميوه")},
             {QStringLiteral("CodeKala"), FaultYear::kApple},
             {QStringLiteral("TypeKala"), QStringLiteral("سيب")},
             {QStringLiteral("WeighK"), 100},
             {QStringLiteral("Cost"), 8000},
             {t.field, t.value}};
        break;
    }
    if (!t.rows->append())
        return {};
    for (auto it = f.cbegin(); it != f.cend(); ++it)
        t.rows->setValue(it.key(), it.value());
    return t;
}

int stored(FaultYear &y, const Typed &t)
{
    return y.scalar(QStringLiteral("select count(*) from %1 where %2 = ?").arg(t.table, t.field),
                    {t.value})
        .toInt();
}
} // namespace

class TestServerAway : public QObject
{
    Q_OBJECT
private slots:
    void noCodeOnClosedConnectionIsLost_data();
    void noCodeOnClosedConnectionIsLost();
    void stoppedAndStartedBetweenSaves_data();
    void stoppedAndStartedBetweenSaves();
};

void TestServerAway::noCodeOnClosedConnectionIsLost_data()
{
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("empty");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("lost");

    // A closed connection gives Qt's empty error, or one without a code.
    QTest::newRow("closed, empty error") << true << true << QString() << true;
    QTest::newRow("closed, error without code") << true << false << QString() << true;
    QTest::newRow("open, error without code") << false << false << QString() << false;
    QTest::newRow("closed, refused with a code") << true << false << QStringLiteral("23505")
                                                 << false;
}

void TestServerAway::noCodeOnClosedConnectionIsLost()
{
    QFETCH(bool, closed);
    QFETCH(bool, empty);
    QFETCH(QString, code);
    QFETCH(bool, lost);

    FaultYear y;
    QSqlDatabase db = y.booth.db();
    if (closed)
        db.close();
    const QSqlError error = empty ? QSqlError()
                                  : QSqlError(QStringLiteral("driver"), QStringLiteral("refused"),
                                              QSqlError::StatementError, code);
    // A year file closed on purpose is not a server that went away: its errors are as they are.
    const DbFaults::Kind expected = lost && TestEngine::isPostgres()
                                        ? DbFaults::Kind::LostConnection
                                        : DbFaults::classify(error);
    QCOMPARE(int(DbFaults::classify(error, db)), int(expected));
}

void TestServerAway::stoppedAndStartedBetweenSaves_data()
{
    QTest::addColumn<int>("rule");
    QTest::newRow("produce kind") << int(Rule::ProduceKind);
    QTest::newRow("ledger row") << int(Rule::LedgerRow);
    QTest::newRow("scale line") << int(Rule::ScaleLine);
}

void TestServerAway::stoppedAndStartedBetweenSaves()
{
    QFETCH(int, rule);
    if (!TestEngine::isPostgres())
        QSKIP("a year on a database server");
    FaultYear y;
    QVERIFY2(y.booth.isConnected(), qPrintable(y.year.error()));
    const int persons = y.count(QStringLiteral("Person"));
    const Typed t = type(y, Rule(rule));
    QVERIFY(t.rows && t.rows->isEditing());
    y.prompter.clear();
    {
        ServerAway away;
        QVERIFY(away.isStopped());
        // Saved while the server is away: one message, nothing else, and the typing stays.
        QVERIFY(!t.rows->post());
        QCOMPARE(y.prompter.texts(), QStringList{DbFaults::serverAwayMessage()});
        QVERIFY(t.rows->isEditing());
        QCOMPARE(t.rows->text(t.field), t.value);
        // A list read meanwhile comes back empty...
        QVERIFY(!y.booth.persons->requery());
        y.prompter.clear();
        QVERIFY(!t.rows->post());
        QCOMPARE(y.prompter.texts(), QStringList{DbFaults::serverAwayMessage()});
        QVERIFY(away.back());
    }
    // The same key saves it once the server is back, once, without a word.
    y.prompter.clear();
    QVERIFY2(t.rows->post(), qPrintable(y.prompter.texts().join('|')));
    QVERIFY2(y.prompter.texts().isEmpty(), qPrintable(y.prompter.texts().join('|')));
    QCOMPARE(stored(y, t), 1);
    // ...and is read again once the connection is back.
    QCoreApplication::processEvents();
    QCOMPARE(y.booth.persons->count(), persons);
    QVERIFY(!Reconnect::isLost(y.booth.db()));
}

QTEST_GUILESS_MAIN(TestServerAway)
#include "tst_serveraway.moc"
