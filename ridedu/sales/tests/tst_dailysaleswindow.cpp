#include "dailysaleswindow.h"
#include "invoicewindow.h"
#include "keytyping.h"
#include "paths.h"
#include "reportfonts.h"
#include "saleentryoptions.h"
#include "dateedit.h"
#include "daterangedialog.h"
#include "gridcelldelegate.h"
#include "loadreportparts.h"
#include "saleload.h"
#include "salesgridmodel.h"
#include "salestestdesk.h"
#include "salestext.h"
#include "scaletext.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QBrush>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTimer>

namespace
{
struct Desk : SalesDesk {
    DateRangeDialog dateRange{[] { return Day; }};
    std::unique_ptr<DailySalesWindow> window;
    Desk() { window = std::make_unique<DailySalesWindow>(context, &dateRange); }
    bool open(const QString &from, const QString &to)
    {
        window->showRange(from, to, SalesText::DailyCaptionFrom + from);
        window->show();
        return QTest::qWaitForWindowActive(window.get());
    }
    QTableView *grid() const { return window->m_grid; }
    RowSet &lines() { return *window->lines(); }
    QString label(const QString &name) const { return window->findChild<QLabel *>(name)->text(); }
    // F4, then the buyer's name chosen in the filter row.
    void filterBuyer(const QString &name)
    {
        QTest::keyClick(grid(), Qt::Key_F4);
        QList<QComboBox *> boxes;
        for (QComboBox *b : window->findChildren<QComboBox *>())
            if (b != window->m_options->m_returnAt)
                boxes << b;
        QComboBox *nameBox = boxes.at(3);
        const int choice = nameBox->findText(name);
        nameBox->setCurrentIndex(choice);
        emit nameBox->activated(choice);
        grid()->setFocus();
    }
    // Ctrl+A, answering the date-range dialog if it opens; whether it opened.
    bool otherDays(const QString &from, const QString &to)
    {
        bool opened = false;
        QTimer::singleShot(0, &dateRange, [&] {
            opened = dateRange.isVisible();
            if (!opened)
                return;
            dateRange.m_fromBox->setDateText(from);
            if (to.isEmpty())
                dateRange.m_toBox->clearDate();
            else
                dateRange.m_toBox->setDateText(to);
            dateRange.m_okButton->click();
        });
        QTest::keyClick(grid(), Qt::Key_A, Qt::ControlModifier);
        QApplication::setActiveWindow(window.get());
        return QTest::qWaitForWindowActive(window.get()) && opened;
    }
};
} // namespace

class TestDailySalesWindow : public QObject
{
    Q_OBJECT
private slots:
    void sellALineByKeys();
    void correctYesterdayAcrossLoads();
    void printouts();
    void closingAsksAboutTheLine();
    void otherDays();
    void lineColours_data();
    void lineColours();
    void cashColourInEverySalesGrid_data();
    void cashColourInEverySalesGrid();
    void otherDaysAsksAboutTheLine_data();
    void otherDaysAsksAboutTheLine();
    void netListNamesItsRows_data();
    void netListNamesItsRows();
    void produceNameTyped_data();
    void produceNameTyped();
    void statisticsKeyInTheHeader();
};

// Ins, load, date, buyer (the load's produce follows), net weight, price, amount, load discount:
// the line is saved and a fresh one dated today waits on the date.
void TestDailySalesWindow::sellALineByKeys()
{
    Desk d;
    QVERIFY(d.open(SalesYear::Day, SalesYear::Day));
    QTest::keyClick(d.grid(), Qt::Key_Insert);
    QCOMPARE(SalesDesk::position(d.grid()), 0);
    SalesDesk::typeCell(QString::number(d.loads[0]));
    QCOMPARE(d.label("headerTypeKAla"), SalesYear::Apple);
    QCOMPARE(d.label("headerMondeTedadeBar"), QStringLiteral("100"));
    QTest::keyClick(SalesDesk::focus(), Qt::Key_Return); // the empty date takes the day
    QCOMPARE(d.lines().text("DateR"), SalesYear::Day);
    SalesDesk::typeCell("25");
    QCOMPARE(d.lines().text("NameKharidar"), SalesYear::Buyer25);
    QCOMPARE(d.lines().integer("CodeKala"), SalesYear::AppleCode);
    QCOMPARE(SalesDesk::currentField(d.grid()), QStringLiteral("WeighK"));
    SalesDesk::typeCell("10");
    SalesDesk::typeCell("1500");
    QCOMPARE(d.lines().money("Cost"), Money::fromRials(15000));
    QTest::keyClick(SalesDesk::focus(), Qt::Key_Return); // the amount as computed
    QCOMPARE(SalesDesk::currentField(d.grid()), QStringLiteral("T2"));
    QTest::keyClick(SalesDesk::focus(), Qt::Key_Return); // load discount left: saved
    QCOMPARE(d.scalar("select count(*) from Mizan where IdKamiun = ? and NoBazar = 25 and "
                      "Cost = 15000 and DateR = ?",
                      {d.loads[0], SalesYear::Day})
                 .toInt(),
             1);
    QCOMPARE(d.lines().state(), RowSet::State::Insert);
    QCOMPARE(d.lines().integer("IdKamiun"), d.loads[0]); // the last load
    QCOMPARE(SalesDesk::position(d.grid()), 1);
    QCOMPARE(d.label("totalS"), LoadReportParts::amount(Money::fromRials(15000)));

    // A load that does not exist is refused where it is typed.
    QTest::keyClick(SalesDesk::focus(), Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(SalesDesk::position(d.grid()), 0);
    QTest::keyClick(SalesDesk::focus(), Qt::Key_Backspace);
    SalesDesk::typeCell("999");
    QCOMPARE(d.prompter.lastText(), ScaleText::InvalidLoad);
    QCOMPARE(d.prompter.messages().last().title, SalesText::DailyTitle);
    QCOMPARE(SalesDesk::position(d.grid()), 0);
}

// Yesterday's lines of three loads, corrected here: each load's remainder follows, and a line
// moved to the cash buyer gets its receipt.
void TestDailySalesWindow::correctYesterdayAcrossLoads()
{
    Desk d;
    for (int i = 0; i < 3; ++i)
        d.addLine(d.loads[i], 25, SalesYear::Buyer25, SalesYear::AppleCode, SalesYear::Apple, 10,
                  100, 1000, SalesYear::Yesterday);
    QVERIFY(d.open(SalesYear::Yesterday, SalesYear::Yesterday));
    QCOMPARE(d.lines().count(), 3);
    // Count of the first line: 10 → 40.
    d.grid()->setCurrentIndex(d.grid()->model()->index(0, 6));
    SalesDesk::typeAtFocus("40");
    QTest::keyClick(SalesDesk::focus(), Qt::Key_F2);
    QCOMPARE(SaleLoad::read(d.db(), d.loads[0]).remainingCount.toInt(), 60);
    // Second line's count 10 → 20.
    d.grid()->setCurrentIndex(d.grid()->model()->index(1, 6));
    SalesDesk::typeAtFocus("20");
    QTest::keyClick(SalesDesk::focus(), Qt::Key_F2);
    QCOMPARE(SaleLoad::read(d.db(), d.loads[1]).remainingCount.toInt(), 30);
    // Third line to the cash buyer.
    d.grid()->setCurrentIndex(d.grid()->model()->index(2, 2));
    SalesDesk::typeAtFocus("12");
    QTest::keyClick(SalesDesk::focus(), Qt::Key_Return);
    QCOMPARE(d.lines().text("NameKharidar"), SalesYear::CashName);
    QTest::keyClick(SalesDesk::focus(), Qt::Key_F2);
    QCOMPARE(d.count("ParDar"), 1);
    QCOMPARE(d.scalar("select count(*) from Mizan where NoBazar = 12 and TagPar > 0").toInt(), 1);
    // Ctrl+Del on it: the line and its receipt go together.
    d.prompter.queueAnswer(Prompter::Yes);
    QTest::keyClick(d.grid(), Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(d.prompter.lastText(), ScaleText::LineAndCashDeleted);
    QCOMPARE(d.count("ParDar"), 0);
    QCOMPARE(d.count("Mizan"), 2);
}

void TestDailySalesWindow::printouts()
{
    Desk d;
    d.addLine(d.loads[0], 25, SalesYear::Buyer25, SalesYear::AppleCode, SalesYear::Apple, 10, 100,
              1000, SalesYear::Day);
    d.addLine(d.loads[1], 25, SalesYear::Buyer25, SalesYear::PearCode, SalesYear::Pear, 5, 50, 2000,
              SalesYear::Day);
    d.addLine(d.loads[1], 26, SalesYear::Buyer26, SalesYear::PearCode, SalesYear::Pear, 5, 50, 2000,
              SalesYear::Day);
    QVERIFY(d.open(SalesYear::Day, SalesYear::Day));
    d.grid()->setCurrentIndex(d.grid()->model()->index(0, 0));
    QTest::keyClick(d.grid(), Qt::Key_F5);
    QTest::keyClick(d.grid(), Qt::Key_F1);
    QCOMPARE(d.printed.size(), 2);
    QCOMPARE(d.previewed, (QList<bool>{true, false}));
    QCOMPARE(d.printed[0].rows.size(), d.printed[1].rows.size() + 1); // the balance sentence
    QCOMPARE(d.printed[0].titleBand.parameters.last(),
             SalesText::DayInvoiceAddressee + SalesYear::Buyer25);
    // The net list needs the buyer filtered first.
    QTest::keyClick(d.grid(), Qt::Key_F8);
    QCOMPARE(d.prompter.lastText(), SalesText::ChooseBuyerFirst);
    QCOMPARE(d.printed.size(), 2);
    QTest::keyClick(d.grid(), Qt::Key_F5, Qt::ControlModifier);
    QCOMPARE(d.printed.size(), 3);
    QCOMPARE(d.printed[2].titleBand.title, QStringLiteral("گــــزارش فـــروش"));
    QCOMPARE(d.printed[2].rows.count(), 3 + 1); // the lines and the totals line

    // F4, the buyer's name chosen: the lines, the totals and the net list are his.
    QTest::keyClick(d.grid(), Qt::Key_F4);
    QComboBox *nameBox = nullptr;
    QList<QComboBox *> boxes;
    for (QComboBox *b : d.window->findChildren<QComboBox *>())
        if (b != d.window->m_options->m_returnAt)
            boxes << b;
    QCOMPARE(boxes.size(), 12);
    nameBox = boxes.at(3);
    const int choice = nameBox->findText(SalesYear::Buyer25);
    QVERIFY(choice > 0);
    nameBox->setCurrentIndex(choice);
    emit nameBox->activated(choice);
    QCOMPARE(d.lines().count(), 2);
    QCOMPARE(d.label("totalS"), LoadReportParts::amount(Money::fromRials(200000)));
    d.grid()->setFocus();
    QTest::keyClick(d.grid(), Qt::Key_F8);
    QCOMPARE(d.printed.size(), 4);
    QCOMPARE(d.printed[3].titleBand.title, SalesText::NetListHeading);
    QCOMPARE(d.printed[3].rows.count(), 2 + 2); // the lines, the totals and the balance
    QTest::keyClick(d.grid(), Qt::Key_F4);
    QCOMPARE(d.lines().count(), 3);
}

void TestDailySalesWindow::closingAsksAboutTheLine()
{
    Desk d;
    d.addLine(d.loads[0], 25, SalesYear::Buyer25, SalesYear::AppleCode, SalesYear::Apple, 10, 100,
              1000, SalesYear::Day);
    QVERIFY(d.open(SalesYear::Day, SalesYear::Day));
    d.grid()->setCurrentIndex(d.grid()->model()->index(0, 6));
    SalesDesk::typeAtFocus("30");
    GridCellDelegate::commitOpenEditor(d.grid());
    d.prompter.queueAnswer(Prompter::Cancel);
    QTest::keyClick(d.grid(), Qt::Key_Escape);
    QVERIFY(d.window->isVisible());
    d.prompter.queueAnswer(Prompter::Yes);
    QTest::keyClick(d.grid(), Qt::Key_Escape);
    QVERIFY(!d.window->isVisible());
    QCOMPARE(d.scalar("select Amount from Mizan").toDouble(), 30.0);
}

// Ctrl+A with an empty "to" date shows every line of the year.
void TestDailySalesWindow::otherDays()
{
    Desk d;
    d.addLine(d.loads[0], 25, SalesYear::Buyer25, SalesYear::AppleCode, SalesYear::Apple, 1, 10,
              1000, SalesYear::Yesterday);
    d.addLine(d.loads[0], 25, SalesYear::Buyer25, SalesYear::AppleCode, SalesYear::Apple, 1, 10,
              1000, QStringLiteral("03/01/01"));
    QVERIFY(d.open(SalesYear::Day, SalesYear::Day));
    QCOMPARE(d.lines().count(), 0);
    QTimer::singleShot(0, &d.dateRange, [&d] {
        d.dateRange.m_fromBox->setDateText(SalesYear::Yesterday);
        d.dateRange.m_toBox->clearDate();
        d.dateRange.m_okButton->click();
    });
    QTest::keyClick(d.grid(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(d.lines().count(), 2);
    QCOMPARE(d.window->captionLine(), SalesText::DailyCaptionFrom + QStringLiteral("00/00/00") +
                                          SalesText::DailyCaptionTo + QStringLiteral("99/99/99"));
}

void TestDailySalesWindow::lineColours_data()
{
    QTest::addColumn<QVariant>("load");
    QTest::addColumn<QVariant>("cost");
    QTest::addColumn<QVariant>("net");
    QTest::addColumn<int>("buyer");
    QTest::addColumn<QColor>("colour");
    const QColor cash(Qt::darkCyan);
    QTest::newRow("no load") << QVariant() << QVariant(100) << QVariant(1.0) << 25
                             << QColor(Qt::darkMagenta);
    QTest::newRow("load 0") << QVariant(0) << QVariant(100) << QVariant(1.0) << 12
                            << QColor(Qt::darkMagenta);
    QTest::newRow("no amount") << QVariant(3) << QVariant(0) << QVariant(1.0) << 25
                               << QColor(Qt::blue);
    QTest::newRow("no net weight")
        << QVariant(3) << QVariant(100) << QVariant(0.0) << 12 << QColor(Qt::blue);
    QTest::newRow("cash sale") << QVariant(3) << QVariant(100) << QVariant(1.0) << 12 << cash;
    QTest::newRow("normal") << QVariant(3) << QVariant(100) << QVariant(1.0) << 25 << QColor();
}

void TestDailySalesWindow::lineColours()
{
    QFETCH(QVariant, load);
    QFETCH(QVariant, cost);
    QFETCH(QVariant, net);
    QFETCH(int, buyer);
    QFETCH(QColor, colour);
    QCOMPARE(SalesGridModel::lineColor(load, cost, net, buyer, QColor(Qt::darkCyan)), colour);
}

void TestDailySalesWindow::cashColourInEverySalesGrid_data()
{
    QTest::addColumn<QColor>("chosen"); // in the table settings; invalid: never chosen
    QTest::addColumn<QColor>("shown");
    QTest::newRow("never chosen") << QColor() << QColor(Qt::darkGreen);
    QTest::newRow("red chosen") << QColor(Qt::red) << QColor(Qt::red);
}

// A cash sale is drawn in one colour in the daily grid and in the invoice grid: the table
// settings' choice, dark green until one is made.
void TestDailySalesWindow::cashColourInEverySalesGrid()
{
    QFETCH(QColor, chosen);
    QFETCH(QColor, shown);
    QFile::remove(QDir(Paths::dbgFolder()).filePath(ReportFonts::fileName()));
    if (chosen.isValid()) {
        ReportFonts fonts;
        fonts.set(ReportFonts::CashSale, ReportFonts::defaultFont(), chosen);
        QVERIFY(fonts.save(Paths::dbgFolder()));
    }
    Desk d;
    d.addLine(d.loads[0], 12, SalesYear::CashName, SalesYear::AppleCode, SalesYear::Apple, 1, 10,
              1000, SalesYear::Day);
    d.run("update Mizan set NoPage = 1");
    QVERIFY(d.open(SalesYear::Day, SalesYear::Day));
    const QModelIndex daily = d.grid()->model()->index(0, 5);
    QCOMPARE(daily.data(Qt::ForegroundRole).value<QBrush>().color(), shown);
    InvoiceWindow invoice(d.context);
    invoice.startNew();
    invoice.show();
    QVERIFY(QTest::qWaitForWindowActive(&invoice));
    QTest::keyClick(invoice.m_numberBox, Qt::Key_PageUp); // invoice 1, the cash sale
    QCOMPARE(invoice.draft().lines.size(), 1);
    const QModelIndex line = invoice.m_grid->model()->index(0, 2);
    QCOMPARE(line.data(Qt::ForegroundRole).value<QBrush>().color(), shown);
    QFile::remove(QDir(Paths::dbgFolder()).filePath(ReportFonts::fileName()));
}

void TestDailySalesWindow::otherDaysAsksAboutTheLine_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("opened"); // the date-range dialog
    QTest::addColumn<double>("stored"); // the line's amount afterwards
    QTest::newRow("yes saves, then the range") << int(Prompter::Yes) << true << 30.0;
    QTest::newRow("no drops, then the range") << int(Prompter::No) << true << 10.0;
    QTest::newRow("cancel keeps typing") << int(Prompter::Cancel) << false << 10.0;
}

// Another range re-reads the grid: a line being typed is asked about before the dialog opens.
void TestDailySalesWindow::otherDaysAsksAboutTheLine()
{
    QFETCH(int, answer);
    QFETCH(bool, opened);
    QFETCH(double, stored);
    Desk d;
    d.addLine(d.loads[0], 25, SalesYear::Buyer25, SalesYear::AppleCode, SalesYear::Apple, 10, 100,
              1000, SalesYear::Day);
    QVERIFY(d.open(SalesYear::Day, SalesYear::Day));
    d.grid()->setCurrentIndex(d.grid()->model()->index(0, 6));
    SalesDesk::typeAtFocus("30");
    d.prompter.queueAnswer(Prompter::Button(answer));
    QCOMPARE(d.otherDays(SalesYear::Yesterday, SalesYear::Day), opened);
    QCOMPARE(d.prompter.messages().size(), 1);
    QCOMPARE(d.prompter.lastText(), SalesText::SaveRowQuestion);
    QCOMPARE(d.scalar("select Amount from Mizan").toDouble(), stored);
    QCOMPARE(d.lines().isEditing(), !opened);
}

void TestDailySalesWindow::netListNamesItsRows_data()
{
    QTest::addColumn<QString>("from"); // typed in the range dialog, empty: the day only
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("printedFrom");
    QTest::addColumn<QString>("printedTo");
    QTest::newRow("the day") << QString() << QString() << SalesYear::Day << SalesYear::Day;
    QTest::newRow("a range") << "03/09/01" << SalesYear::Day << "03/09/01" << SalesYear::Day;
    // Every day of the year: the first and last dates of the lines listed.
    QTest::newRow("every day") << SalesYear::Yesterday << "" << SalesYear::Yesterday
                               << SalesYear::Day;
}

// The net list names the range of the lines it lists, never what a date-range dialog last held
// (a cancelled one included).
void TestDailySalesWindow::netListNamesItsRows()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, printedFrom);
    QFETCH(QString, printedTo);
    Desk d;
    d.addLine(d.loads[0], 25, SalesYear::Buyer25, SalesYear::AppleCode, SalesYear::Apple, 1, 10,
              1000, SalesYear::Yesterday);
    d.addLine(d.loads[0], 25, SalesYear::Buyer25, SalesYear::AppleCode, SalesYear::Apple, 1, 10,
              1000, SalesYear::Day);
    QVERIFY(d.open(SalesYear::Day, SalesYear::Day));
    if (!from.isEmpty())
        QVERIFY(d.otherDays(from, to));
    // A dialog typed in and cancelled elsewhere leaves its boxes behind.
    d.dateRange.m_fromBox->setDateText(QStringLiteral("99/99/9"));
    d.filterBuyer(SalesYear::Buyer25);
    QTest::keyClick(d.grid(), Qt::Key_F8);
    QCOMPARE(d.printed.size(), 1);
    const QString range = d.printed[0].titleBand.parameters.value(1);
    QVERIFY2(range.contains(printedFrom) && range.contains(printedTo), qPrintable(range));
    QVERIFY(!range.contains(QStringLiteral("99/99")));
}

void TestDailySalesWindow::produceNameTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pickerGiven"); // what the produce picker was opened on, if it was
    QTest::addColumn<int>("code");
    // The picker chooses potatoes whenever it opens.
    QTest::newRow("one name") << SalesYear::Pear << "-" << SalesYear::PearCode;
    QTest::newRow("a name with a longer one") << SalesYear::Apple << SalesYear::Apple << 104;
    QTest::newRow("the beginning of one name") << "سيب ز" << "سيب ز" << 104;
    QTest::newRow("a code") << "102" << "-" << SalesYear::PearCode;
}

// A produce name typed in the daily grid is taken at once only when no other name begins with
// it; otherwise the picker opens placed on what was typed, as at the scale.
void TestDailySalesWindow::produceNameTyped()
{
    QFETCH(QString, typed);
    QFETCH(QString, pickerGiven);
    QFETCH(int, code);
    Desk d;
    d.run("insert into Kala (CodeKala, Name) values (104, ?)", {QStringLiteral("سيب زميني")});
    d.addLine(d.loads[0], 25, SalesYear::Buyer25, SalesYear::GrapeCode, SalesYear::Grape, 1, 10,
              1000, SalesYear::Day);
    QString given = QStringLiteral("-");
    d.window->setProducePicker([&]() -> std::pair<QVariant, QString> {
        given = d.lines().text(QStringLiteral("TypeKala"));
        return {104, QStringLiteral("سيب زميني")};
    });
    QVERIFY(d.open(SalesYear::Day, SalesYear::Day));
    d.grid()->setCurrentIndex(d.grid()->model()->index(0, 5));
    d.grid()->setFocus();
    KeyTyping::typeAtFocus(typed);
    QTest::keyClick(SalesDesk::focus(), Qt::Key_Return);
    QCOMPARE(given, pickerGiven);
    QCOMPARE(d.lines().integer("CodeKala"), code);
}

void TestDailySalesWindow::statisticsKeyInTheHeader()
{
    Desk d;
    QCOMPARE(d.label("statisticsKey"), QStringLiteral("بار(F9)"));
}

QTEST_MAIN(TestDailySalesWindow)
#include "tst_dailysaleswindow.moc"
