#include "dateedit.h"
#include "invoicewindow.h"
#include "salesprintouts.h"
#include "salestestdesk.h"
#include "salestext.h"
#include "scaletext.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace
{
struct Desk : SalesDesk {
    std::unique_ptr<InvoiceWindow> window;
    Desk() { window = std::make_unique<InvoiceWindow>(context); }
    bool open()
    {
        window->startNew();
        window->show();
        if (!QTest::qWaitForWindowActive(window.get()))
            return false;
        window->m_buyerBox->setFocus();
        return true;
    }
    QTableView *grid() const { return window->m_grid; }
    QString field() const { return currentField(grid()); }
    // A line typed from its load: the load proposes its produce, the cursor is on the net weight.
    void typeLine(int load, const QString &weighK, const QString &fi)
    {
        QCOMPARE(position(grid()), 0);
        typeCell(QString::number(load));
        QCOMPARE(field(), QStringLiteral("WeighK"));
        typeCell(weighK);
        typeCell(fi);
        QTest::keyClick(focus(), Qt::Key_Return); // the amount as computed
        QTest::keyClick(focus(), Qt::Key_Return); // load discount
        QTest::keyClick(focus(), Qt::Key_Return); // labour left: the line is finished
    }
};
} // namespace

class TestInvoiceWindow : public QObject
{
    Q_OBJECT
private slots:
    void threeProducesFromTwoLoads();
    void abandonedLeavesNothing();
    void escapeSaves();
    void numberBox();
    void unknownBuyer();
    void freshLineIsNoLine_data();
    void freshLineIsNoLine();
};

// Buyer 25, apple and grape from the first load, pear from the second: nothing is written while
// the lines are typed; F2 writes the three lines under one number, prints and starts the next.
void TestInvoiceWindow::threeProducesFromTwoLoads()
{
    Desk d;
    QVERIFY(d.open());
    QCOMPARE(d.window->m_numberBox->text(), QStringLiteral("1"));
    SalesDesk::typeCell("25");
    QCOMPARE(d.window->m_nameLabel->text(), SalesYear::Buyer25);
    QCOMPARE(d.grid()->model()->rowCount(), 1);
    d.typeLine(d.loads[0], "10", "20000");
    QCOMPARE(d.grid()->model()->rowCount(), 2);
    // Second line: the first load again, its produce changed to grape by code.
    SalesDesk::typeCell(QString::number(d.loads[0]));
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(SalesDesk::focus(), Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(d.field(), QStringLiteral("CodeKala"));
    QTest::keyClick(SalesDesk::focus(), Qt::Key_Delete);
    SalesDesk::typeCell(QString::number(SalesYear::GrapeCode));
    QCOMPARE(d.field(), QStringLiteral("WeighK"));
    SalesDesk::typeCell("5");
    SalesDesk::typeCell("30000");
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(SalesDesk::focus(), Qt::Key_Return);
    d.typeLine(d.loads[1], "8", "25000");
    QCOMPARE(d.count("Mizan"), 0); // held in memory
    QCOMPARE(d.window->findChild<QLabel *>("totalSumFact")->text(),
             LoadReportParts::amount(Money::fromRials(550000)));

    QTest::keyClick(d.grid(), Qt::Key_F2);
    QCOMPARE(d.scalar("select count(*) from Mizan where NoPage = 1 and NoBazar = 25").toInt(), 3);
    QCOMPARE(d.scalar("select count(distinct CodeKala) from Mizan").toInt(), 3);
    QCOMPARE(d.scalar("select count(distinct IdKamiun) from Mizan").toInt(), 2);
    QCOMPARE(d.printed.size(), 1);
    QCOMPARE(d.printed[0].titleBand.parameters.last(),
             SalesText::InvoiceAddressee + SalesYear::Buyer25);
    // The next invoice waits.
    QCOMPARE(d.window->m_numberBox->text(), QStringLiteral("2"));
    QVERIFY(d.window->m_buyerBox->text().isEmpty());
    QCOMPARE(d.window->draft().lines.size(), 0);
}

void TestInvoiceWindow::abandonedLeavesNothing()
{
    Desk d;
    QVERIFY(d.open());
    SalesDesk::typeCell("12");
    QCOMPARE(SalesDesk::focus(), d.window->m_remarkBox); // the cash buyer is asked who took it
    SalesDesk::typeCell("x");
    d.typeLine(d.loads[0], "10", "20000");
    d.typeLine(d.loads[1], "10", "20000");
    QTest::mouseClick(d.window->m_cancelButton, Qt::LeftButton);
    QVERIFY(!d.window->isVisible());
    QCOMPARE(d.count("Mizan"), 0);
    QCOMPARE(d.count("ParDar"), 0);

    // The tool bar's exit drops the invoice too, then ends the program.
    int exits = 0;
    d.window->setAction("Exit", [&exits] { ++exits; });
    QVERIFY(d.open());
    SalesDesk::typeCell("25");
    d.typeLine(d.loads[0], "10", "20000");
    d.window->action("ActExit")->trigger();
    QCOMPARE(exits, 1);
    QVERIFY(!d.window->isVisible());
    QCOMPARE(d.count("Mizan"), 0);
}

// Esc saves and closes (the cancel button is the only way to drop an invoice); a cash buyer's
// lines are all paid.
void TestInvoiceWindow::escapeSaves()
{
    Desk d;
    QVERIFY(d.open());
    SalesDesk::typeCell("12");
    SalesDesk::typeCell("x");
    d.typeLine(d.loads[0], "10", "20000");
    QTest::keyClick(d.grid(), Qt::Key_Escape);
    QVERIFY(!d.window->isVisible());
    QCOMPARE(d.scalar("select count(*) from Mizan where NoPage = 1 and NaghdPar = 200000").toInt(),
             1);
    QCOMPARE(d.count("ParDar"), 1);
    QCOMPARE(d.scalar("select Comment from Mizan").toString(), QStringLiteral("x"));
    SalesPrintouts::InvoiceHeader h{1, 12, SalesYear::CashName, SalesYear::Day, "x"};
    QCOMPARE(SalesPrintouts::invoiceAddressee(h),
             SalesText::InvoiceAddressee + "x" + SalesText::InvoiceCashMark);
}

void TestInvoiceWindow::numberBox()
{
    Desk d;
    QVERIFY(d.open());
    SalesDesk::typeCell("25");
    d.typeLine(d.loads[0], "10", "20000");
    // Moving to another number saves the invoice on screen first.
    d.window->m_numberBox->setFocus();
    d.window->m_numberBox->selectAll();
    SalesDesk::typeCell("7");
    QCOMPARE(d.prompter.lastText(), SalesText::InvoiceNumberInvalid);
    QCOMPARE(d.scalar("select count(*) from Mizan where NoPage = 1").toInt(), 1);
    QCOMPARE(d.window->m_numberBox->text(), QStringLiteral("2"));
    // PgUp recalls invoice 1 with its buyer and its lines.
    QTest::keyClick(d.window->m_numberBox, Qt::Key_PageUp);
    QCOMPARE(d.window->m_numberBox->text(), QStringLiteral("1"));
    QCOMPARE(d.window->m_buyerBox->text(), QStringLiteral("25"));
    QCOMPARE(d.window->draft().lines.size(), 1);
    QCOMPARE(d.window->m_dateBox->dateText(), SalesYear::Day);
}

void TestInvoiceWindow::unknownBuyer()
{
    Desk d;
    QVERIFY(d.open());
    SalesDesk::typeCell("77");
    QCOMPARE(d.prompter.lastText(), ScaleText::InvalidCode);
    QVERIFY(d.window->m_buyerBox->text().isEmpty());
    QCOMPARE(SalesDesk::focus(), d.window->m_buyerBox);
}

void TestInvoiceWindow::freshLineIsNoLine_data()
{
    QTest::addColumn<bool>("typed"); // a line typed before the key
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("stored"); // lines of invoice 1
    QTest::addColumn<bool>("open");
    QTest::addColumn<int>("printed");
    QTest::addColumn<QString>("message"); // the only message, or none
    QTest::newRow("F2") << true << int(Qt::Key_F2) << 1 << true << 1 << QString();
    QTest::newRow("F5") << true << int(Qt::Key_F5) << 1 << false << 1 << QString();
    QTest::newRow("Esc") << true << int(Qt::Key_Escape) << 1 << false << 0 << QString();
    QTest::newRow("up to the line") << true << int(Qt::Key_Up) << 0 << true << 0 << QString();
    QTest::newRow("F5 on nothing") << false << int(Qt::Key_F5) << 0 << true << 0
                                   << SalesText::NothingToPrint;
}

// The blank line waiting under a finished one is not a line: nothing checks it, nothing says
// it lacks a produce, and going back up to an earlier line is free. F5 without a line says so.
void TestInvoiceWindow::freshLineIsNoLine()
{
    QFETCH(bool, typed);
    QFETCH(int, key);
    QFETCH(int, stored);
    QFETCH(bool, open);
    QFETCH(int, printed);
    QFETCH(QString, message);
    Desk d;
    QVERIFY(d.open());
    SalesDesk::typeCell("25");
    if (typed) {
        d.typeLine(d.loads[0], "10", "20000");
        QCOMPARE(d.grid()->model()->rowCount(), 2);
    }
    d.prompter.clear();
    QTest::keyClick(SalesDesk::focus(), Qt::Key(key));
    QStringList shown;
    for (const Prompter::Message &m : d.prompter.messages())
        shown << m.text;
    QCOMPARE(shown, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(d.scalar("select count(*) from Mizan where NoPage = 1").toInt(), stored);
    QCOMPARE(d.window->isVisible(), open);
    QCOMPARE(d.printed.size(), printed);
    if (key == Qt::Key_Up) {
        QCOMPARE(d.grid()->currentIndex().row(), 0);
        QCOMPARE(d.window->draft().lines.size(), 1);
    }
}

QTEST_MAIN(TestInvoiceWindow)
#include "tst_invoicewindow.moc"
