/*
 * Tests ChequePicker::pick, which runs its own loop and returns the ParDar Auto id of the cheque
 * taken, or 0 for none. pickTyping queues keystrokes on a zero timer, so they reach the picker
 * only once its loop runs and it is shown. Each test inserts four receipt cheques and turns the id
 * returned back into a cheque number for comparison.
 */
#include "moneytestbooth.h"
#include "cashdesktext.h"
#include "chequepicker.h"
#include "columnsearch.h"
#include "prompter.h"
#include "rowset.h"
#include "sqlexec.h"
#include "testyear.h"
#include "vocabulary.h"
#include "workingdate.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <QtTest>

// The cheque picker as a cashier meets it: it comes up on the cheque number, the number typed
// finds the cheque, Enter takes it, Esc takes nothing, and a cheque already held is refused.
namespace
{
const QString kDay = QStringLiteral("03/09/15");

struct Booth : MoneyTestBooth {
    Booth() : MoneyTestBooth(kDay) {}
    // Inserts a receipt of 100 in Bes on the given account (5 by default) and returns its
    // lastInsertId, the id pick() returns.
    qint64 cheque(const QString &number, const QString &due, int account = 5)
    {
        SqlExec sql(booth.db());
        sql.run(QStringLiteral("Insert Into ParDar (Datec, NoPerson, NamePerson, TypePar, Bed, "
                               "Bes, HesabNo, CheckNo, DateCheck) Values (?, 20, 'x', ?, 0, 100, "
                               "?, ?, ?)"),
                {kDay, Vocab::TypePar::ChequeReceipt, account, number, due});
        return sql.lastInsertId().toLongLong();
    }
};

// Runs the picker's own loop, typing into whatever has the focus once it is up.
qint64 pickTyping(ChequePicker &picker, const QString &dueBy, const QSet<qint64> &taken,
                  const QString &typed, Qt::Key end)
{
    // Captures by reference; pick() runs the timer inside its own loop before pickTyping returns,
    // so the captured locals still exist when it fires.
    QTimer::singleShot(0, &picker, [&] {
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        QWidget *focus = QApplication::focusWidget();
        if (!typed.isEmpty())
            QTest::keyClicks(focus, typed);
        QTest::keyClick(QApplication::focusWidget(), end);
        // Still visible after Enter means the pick was refused, so Esc leaves and pick() returns.
        if (picker.isVisible()) // refused: leave with Esc
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    return picker.pick(dueBy, taken);
}
} // namespace

class TestChequePicker : public QObject
{
    Q_OBJECT
private slots:
    void picksByTypedNumber_data();
    void picksByTypedNumber();
};

void TestChequePicker::picksByTypedNumber_data()
{
    QTest::addColumn<QString>("dueBy");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("end");
    QTest::addColumn<bool>("takenAlready");
    QTest::addColumn<QString>("expected"); // cheque number chosen, empty for none

    // Typing "55" lands on 5501. With nothing typed, Enter takes 1200, the lowest number listed,
    // since 1000 lies on account 7 and is not shown. With kDay as the limit, 5501 (due 03/12/01)
    // is not listed, so the same typing ends on 1200. Esc takes nothing. A held 5501 is refused
    // with ChequeTaken.
    QTest::newRow("number typed, Enter") << Vocab::Dates::None << "55" << int(Qt::Key_Return)
                                         << false << "5501";
    QTest::newRow("no number, first by number") << Vocab::Dates::None << "" << int(Qt::Key_Return)
                                                << false << "1200";
    QTest::newRow("due later than the limit is not there")
        << kDay << "55" << int(Qt::Key_Return) << false << "1200";
    QTest::newRow("Esc takes nothing") << Vocab::Dates::None << "55" << int(Qt::Key_Escape)
                                       << false << "";
    QTest::newRow("held on this page already") << Vocab::Dates::None << "55"
                                               << int(Qt::Key_Return) << true << "";
}

void TestChequePicker::picksByTypedNumber()
{
    QFETCH(QString, dueBy);
    QFETCH(QString, typed);
    QFETCH(int, end);
    QFETCH(bool, takenAlready);
    QFETCH(QString, expected);
    Booth b;
    b.cheque(QStringLiteral("3000"), QStringLiteral("03/09/01"));
    const qint64 later = b.cheque(QStringLiteral("5501"), QStringLiteral("03/12/01"));
    b.cheque(QStringLiteral("1200"), QStringLiteral("03/09/10"));
    b.cheque(QStringLiteral("1000"), QStringLiteral("03/09/10"), 7); // at a bank, not in the box

    ChequePicker picker(b.context());
    // The taken set holds 5501's id only in the row that expects the refusal.
    const QSet<qint64> taken = takenAlready ? QSet<qint64>{later} : QSet<qint64>{};
    const qint64 chosen = pickTyping(picker, dueBy, taken, typed, Qt::Key(end));
    const QString number = chosen ? SqlExec(b.booth.db())
                                        .scalar(QStringLiteral("Select CheckNo From ParDar "
                                                               "Where Auto = ?"),
                                                {chosen})
                                        .toString()
                                  : QString();
    QCOMPARE(number, expected);
    // The prompter speaks only for the refused cheque; in every other row its last text stays
    // empty.
    QCOMPARE(b.prompter.lastText(), takenAlready ? CashDeskText::ChequeTaken : QString());
}

QTEST_MAIN(TestChequePicker)
#include "tst_chequepicker.moc"
