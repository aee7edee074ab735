/*
 * Drives the sent-loads window, the purchase-lines window, the settlement dialog and the purchase
 * report through keys, clicks and direct database rows, then checks what lands in the Bar and
 * Kharid tables, in the row sets and in the totals. Each test builds its own Booth, which opens a
 * test year, installs the booth rules with a fixed date, seeds one Kala row and two Person rows,
 * and fills the WindowContext that every window here is built from. Modal dialogs and choose()
 * block in their own event loops. So before the blocking call, the tests queue answers on the
 * ScriptedPrompter or post the next keys with zero-delay timers. Data-driven slots take their
 * cases from the matching _data rows.
 */
#include "boothdata.h"
#include "boughtprofitwindow.h"
#include "boothrules.h"
#include "columnsearch.h"
#include "daterangedialog.h"
#include "entrygrid.h"
#include "keytyping.h"
#include "loadreportparts.h"
#include "paths.h"
#include "prompter.h"
#include "purchaselineswindow.h"
#include "purchasereport.h"
#include "reportrenderer.h"
#include "rowset.h"
#include "sentloadsettlementdialog.h"
#include "sentloadswindow.h"
#include "sentloadtext.h"
#include "sqlexec.h"
#include "testyear.h"
#include "vocabulary.h"
#include "workingdate.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace
{
// The one working date used throughout: the shared sent loads open on it, the working date is set
// to it, and the booth rules and range dialog read it back through lambdas.
const QString kDate = QStringLiteral("03/09/15");
const QString kReceiver = QStringLiteral("بازار تهران");
// Person numbers seeded by Booth: the receiver as a buyer, the grower as an owner. Typing either
// code into a code field is expected to fill the matching name.
constexpr int kReceiverCode = 40;
constexpr int kGrowerCode = 41;

// Shows the window, asks for activation both on the window and application-wide, then waits. The
// result is whether the window really became active, so callers can QVERIFY it before sending
// keys.
bool showActive(QWidget &window)
{
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
}

// The two windows over the booth's shared sent loads, with the booth's rules.
struct Booth {
    TestYear year;
    BoothData booth;
    ScriptedPrompter prompter;
    WorkingDate workingDate;
    WindowContext context;
    DateRangeDialog range{[] { return kDate; }};
    // The database rows are seeded before the context pointers are filled. Windows are only
    // constructed afterwards, so they read a booth that already holds the Kala and Person rows.
    Booth()
    {
        booth.connectTo(year.connection());
        booth.openShared(kDate);
        workingDate.set(kDate);
        BoothRules::install(booth, prompter, [] { return kDate; });
        run("insert into Kala (CodeKala, Name) values (101, ?)", {QStringLiteral("سيب")});
        run("insert into Person (NoPerson, NameFamily, MoFo) values (?, ?, ?)",
            {kReceiverCode, kReceiver, Vocab::MoFo::Buyer});
        run("insert into Person (NoPerson, NameFamily, MoFo) values (?, ?, ?)",
            {kGrowerCode, QStringLiteral("باغدار"), Vocab::MoFo::Owner});
        context.booth = &booth;
        context.workingDate = &workingDate;
        context.prompter = &prompter;
    }
    // Runs one statement with positional parameters on the booth's connection. The SQL text is
    // taken as UTF-8 so Persian literals survive.
    bool run(const char *sql, const QVariantList &p = {})
    {
        return SqlExec(booth.db()).run(QString::fromUtf8(sql), p);
    }
    // Returns the first value of a query. Tests compare it after converting to the expected type.
    QVariant scalar(const char *sql, const QVariantList &p = {})
    {
        return SqlExec(booth.db()).scalar(QString::fromUtf8(sql), p);
    }
    // The range dialog, when it next shows, is confirmed with these dates.
    void answerRange(const QString &from, const QString &to)
    {
        range.setRange(from, to);
        // The timer is parented to the range dialog, so it is destroyed with the dialog if it
        // never fires usefully.
        auto *watch = new QTimer(&range);
        watch->setInterval(0);
        // With interval 0 the slot runs on every event-loop pass. Until the dialog is visible it
        // does nothing, so the answer can be armed before the key or action that opens the dialog.
        // The first pass that sees it visible disarms the timer and accepts the dialog with the
        // preset range.
        QObject::connect(watch, &QTimer::timeout, &range, [this, watch] {
            if (!range.isVisible())
                return;
            watch->deleteLater();
            watch->stop();
            range.accept();
        });
        watch->start();
    }
    // A load as stored, without the window.
    void storeLoad(const QString &date, const QString &receiver, int tedad)
    {
        // The load is written straight to Bar as Bought under the receiver's code, while the name
        // column takes the given text. This lets filter tests store loads whose NameSaheb differs
        // from the Person row, such as the quoted name.
        run("insert into Bar (TypeBar, CodeSaheb, NameSaheb, DateR, Tedad) values (?, ?, ?, ?, ?)",
            {Vocab::TypeBar::Bought, kReceiverCode, receiver, date, tedad});
    }
    int addLoad(const QString &type)
    {
        // Inserts a load dated on the working day with a fixed NoMachin. The row set is then
        // requeried and its cursor moved onto the new row, so windows opened afterwards start on
        // it.
        run("insert into Bar (TypeBar, CodeSaheb, NameSaheb, DateR, NoMachin) "
            "values (?, ?, ?, ?, '12ع345')",
            {type, kReceiverCode, kReceiver, kDate});
        booth.sentLoads->requery();
        // The new load's id is taken as the largest IdKamiun. This holds only while ids grow with
        // each insert, which chooseReturnsTheCurrentLoad checks for two loads.
        const int id = scalar("select max(IdKamiun) from Bar").toInt();
        booth.sentLoads->locate(QStringLiteral("IdKamiun"), id);
        return id;
    }
    // Types text into the cell of a field and leaves it with Enter.
    static void typeInto(EntryGrid *grid, const QString &field, const QString &text)
    {
        // Focus goes to the grid view before typing, so the keys reach the cell of the chosen
        // field. Return is then sent to whatever has focus after typing, such as an open cell
        // editor, to leave the cell and fire its lookups.
        grid->goToField(field);
        QTableView *view = grid->view();
        view->setFocus();
        KeyTyping::typeAtFocus(text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
};
} // namespace

// Qt Test runs the private slots in declaration order, calling each data-driven slot once per row
// of its _data function. No slot relies on another, since each one builds its own Booth.
class TestSentLoadsWindow : public QObject
{
    Q_OBJECT
private slots:
    void typedLoadIsSaved_data();
    void typedLoadIsSaved();
    void settleBothKinds_data();
    void settleBothKinds();
    void settlementRefusesATotalPastTheRange();
    void linesDeriveAndSaveAtReturnColumn();
    void chooseReturnsTheCurrentLoad();
    void purchaseReport();
    void columnFilterJoinsDateCondition_data();
    void columnFilterJoinsDateCondition();
    void newWorkingDateDropsTheFilter();
    void titleClickSortsAndSearches();
    void layoutSurvivesClosing_data();
    void layoutSurvivesClosing();
    void gridsShowRowColours();
    void linesReadAgainWhenActivated();
    void windowCaptions();
};

void TestSentLoadsWindow::typedLoadIsSaved_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    // The typed digit chooses the kind: 2 stores Bought and 1 stores Consignment.
    QTest::newRow("2") << QStringLiteral("2") << Vocab::TypeBar::Bought;
    QTest::newRow("1") << QStringLiteral("1") << Vocab::TypeBar::Consignment;
}

void TestSentLoadsWindow::typedLoadIsSaved()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    Booth b;
    SentLoadsWindow window(b.context, nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Insert must switch the shared row set into Insert state before any field is typed.
    QTest::keyClick(window.m_grid, Qt::Key_Insert);
    QCOMPARE(b.booth.sentLoads->state(), RowSet::State::Insert);
    Booth::typeInto(window.m_entry, QStringLiteral("TypeBar"), typed);
    QCOMPARE(b.booth.sentLoads->text(QStringLiteral("TypeBar")), stored);
    // Leaving CodeSaheb with Enter looks up the Person by number and copies their name into
    // NameSaheb.
    Booth::typeInto(window.m_entry, QStringLiteral("CodeSaheb"), QString::number(kReceiverCode));
    QCOMPARE(b.booth.sentLoads->text(QStringLiteral("NameSaheb")), kReceiver);
    // F2 saves the row. DateR was never typed, so its stored value must come from the working
    // date.
    QTest::keyClick(window.m_grid, Qt::Key_F2);
    QCOMPARE(b.scalar("select TypeBar from Bar").toString(), stored);
    QCOMPARE(b.scalar("select DateR from Bar").toString(), kDate);
    // Tedad was never typed, so the footer sum shows 0 rather than an empty cell.
    QCOMPARE(window.totalText(QStringLiteral("SumTedad")), QStringLiteral("0"));
    // Ctrl+Del asks, with No preselected; No keeps the load.
    b.prompter.queueAnswer(Prompter::No);
    QTest::keyClick(window.m_grid, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(b.prompter.lastText(), SentLoadText::ConfirmDelete);
    // The queued No answers the confirmation that Ctrl+Del raises, so the single saved load must
    // still be there.
    QCOMPARE(b.scalar("select count(*) from Bar").toInt(), 1);
}

void TestSentLoadsWindow::settleBothKinds_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("figureBox");
    QTest::addColumn<QString>("figure");
    // Expected SafiCost and KomisiunCost for each case, in rials. They are compared as Money after
    // the dialog writes them to Bar.
    QTest::addColumn<qint64>("safiCost");
    QTest::addColumn<qint64>("komisiun");
    // Worked cases: purchase total 1,000,000, freight 50,000, labour 20,000, other
    // costs 10,000.
    QTest::newRow("purchased, commission 30,000")
        << Vocab::TypeBar::Bought << QStringLiteral("KomisiunCost") << QStringLiteral("30000")
        << qint64(1110000) << qint64(30000);
    // Costs total 1,000,000 + 50,000 + 20,000 + 10,000 = 1,080,000, which is kept as SafiCost. The
    // commission is the proceeds less that total: 1,200,000 − 1,080,000 = 120,000.
    QTest::newRow("consignment, proceeds 1,200,000")
        << Vocab::TypeBar::Consignment << QStringLiteral("SumForosh") << QStringLiteral("1200000")
        << qint64(1080000) << qint64(120000);
    // Same costs with proceeds of 1,000,000: 1,000,000 − 1,080,000 gives a negative commission of
    // −80,000, stored as a loss.
    QTest::newRow("consignment, proceeds 1,000,000")
        << Vocab::TypeBar::Consignment << QStringLiteral("SumForosh") << QStringLiteral("1000000")
        << qint64(1080000) << qint64(-80000);
}

void TestSentLoadsWindow::settleBothKinds()
{
    QFETCH(QString, type);
    QFETCH(QString, figureBox);
    QFETCH(QString, figure);
    QFETCH(qint64, safiCost);
    QFETCH(qint64, komisiun);
    Booth b;
    const int id = b.addLoad(type);
    // One purchase line of 1,000,000 and weight 100 gives the dialog its SumCost. Its weight is
    // later expected on the load as WeighM.
    b.run("insert into Kharid (IdKamiun, NoBazar, Cost, WeighK) values (?, ?, 1000000, 100)",
          {id, kGrowerCode});
    SentLoadsWindow window(b.context, nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    bool seen = false;
    // Ctrl+S opens the settlement dialog modally and blocks inside its event loop. The checks are
    // therefore posted on a zero-delay timer that runs inside that loop, and the flag proves
    // afterwards that the timer did run.
    QTimer::singleShot(0, &window, [&] {
        auto *dialog = window.findChild<SentLoadSettlementDialog *>();
        QVERIFY(dialog);
        QApplication::setActiveWindow(dialog);
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        seen = true;
        QCOMPARE(dialog->box(QStringLiteral("SumCost"))->text(), QStringLiteral("1,000,000"));
        // By keys, as the clerk types: Enter from box to box, a letter that never enters, and
        // Enter on the confirm button.
        const QMap<QString, QString> typed = {{QStringLiteral("Keraye"), "50x000"},
                                              {QStringLiteral("Takhliye"), "20000"},
                                              {QStringLiteral("AnotherCost"), "10000"},
                                              {figureBox, figure}};
        // Each pass types into the focused box if it is one of the listed boxes, then presses
        // Enter to move on. The count of twelve bounds the walk, and the loop ends as soon as
        // Enter on the confirm button hides the dialog.
        for (int stops = 0; stops < 12 && dialog->isVisible(); ++stops) {
            QWidget *at = QApplication::focusWidget();
            if (auto *edit = qobject_cast<QLineEdit *>(at)) {
                if (typed.contains(edit->objectName())) {
                    edit->selectAll();
                    QTest::keyClicks(edit, typed.value(edit->objectName()));
                }
            } else {
                // The only focus stop that is not a line edit is expected to be the confirm
                // button, so a stray widget in the tab order fails here.
                QCOMPARE(at->objectName(), QStringLiteral("confirm"));
            }
            QTest::keyClick(at, Qt::Key_Return);
        }
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
    });
    QTest::keyClick(window.m_grid, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(seen);
    // First case: 1,080,000 in costs plus the typed commission of 30,000 gives 1,110,000. Keraye
    // counts as 50,000 because the x typed in 50x000 never enters the box.
    QCOMPARE(Money::fromVariant(b.scalar("select SafiCost from Bar")), Money::fromRials(safiCost));
    QCOMPARE(Money::fromVariant(b.scalar("select KomisiunCost from Bar")),
             Money::fromRials(komisiun));
    QCOMPARE(b.scalar("select WeighM from Bar").toDouble(), 100.0);
    // The footer total must follow the saved SafiCost, formatted the way Money formats it.
    QCOMPARE(window.totalText(QStringLiteral("SumSafiCost")), Money::fromRials(safiCost).format());
}

void TestSentLoadsWindow::settlementRefusesATotalPastTheRange()
{
    Booth b;
    const int id = b.addLoad(Vocab::TypeBar::Bought);
    b.run("insert into Kharid (IdKamiun, NoBazar, Cost, WeighK) values (?, ?, 1000000, 100)",
          {id, kGrowerCode});
    // The dialog is shown without exec, so its boxes and confirm can be driven directly with no
    // event loop.
    SentLoadSettlementDialog dialog(b.context, true);
    dialog.show();
    // Fifteen digits fit the box and the money range; with the purchase they do not.
    dialog.box(QStringLiteral("Keraye"))->setText(QStringLiteral("922337203685477"));
    // boxLeft reports whether leaving the box was allowed. Here it is refused, the prompter shows
    // the limit message, and SafiCost on the current load stays null.
    QVERIFY(!dialog.boxLeft(QStringLiteral("Keraye")));
    QCOMPARE(b.prompter.lastText(), QStringLiteral("مبلغ بيش از حد مجاز است"));
    QVERIFY(b.booth.sentLoads->value(QStringLiteral("SafiCost")).isNull());
    // The prompter is cleared so that the following comparison proves confirm raised the message
    // again, instead of reading the earlier one.
    b.prompter.clear();
    dialog.confirm();
    QCOMPARE(b.prompter.lastText(), QStringLiteral("مبلغ بيش از حد مجاز است"));
    QVERIFY(dialog.result() != QDialog::Accepted);

    // Typed again within reach, the total is computed and the dialog confirms.
    dialog.box(QStringLiteral("Keraye"))->setText(QStringLiteral("50000"));
    // With Keraye at 50,000 the total becomes 1,000,000 + 50,000 = 1,050,000, and it is written to
    // the current load's SafiCost.
    QVERIFY(dialog.boxLeft(QStringLiteral("Keraye")));
    dialog.confirm();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(b.booth.sentLoads->money(QStringLiteral("SafiCost")), Money::fromRials(1050000));
}

void TestSentLoadsWindow::linesDeriveAndSaveAtReturnColumn()
{
    Booth b;
    b.addLoad(Vocab::TypeBar::Bought);
    PurchaseLinesWindow window(b.context, nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The lines window heads its footer with the current load's NoMachin, the fixed value given by
    // addLoad.
    QCOMPARE(window.totalText(QStringLiteral("NoMachin")), QStringLiteral("12ع345"));
    // Saved when the price column (position 8) is left.
    window.setReturnColumn(9);
    QTest::keyClick(window.m_grid, Qt::Key_Insert);
    // The purchase lines are a row set shared through the booth, so the test reads fields straight
    // from it while typing in the window.
    RowSet &lines = *b.booth.purchaseLines;
    // A new line takes the load's date as soon as Insert starts it.
    QCOMPARE(lines.text(QStringLiteral("DateR")), kDate);
    // Each code field fills its name on Enter: the grower's Person name, then the Kala name for
    // 101.
    Booth::typeInto(window.m_entry, QStringLiteral("NoBazar"), QString::number(kGrowerCode));
    QCOMPARE(lines.text(QStringLiteral("NameKharidar")), QStringLiteral("باغدار"));
    Booth::typeInto(window.m_entry, QStringLiteral("CodeKala"), QStringLiteral("101"));
    QCOMPARE(lines.text(QStringLiteral("TypeKala")), QStringLiteral("سيب"));
    Booth::typeInto(window.m_entry, QStringLiteral("WeighK"), QStringLiteral("250"));
    // After the weight the line is still unsaved. Only leaving the price saves it, with Cost = 250
    // × 8,000 = 2,000,000.
    QCOMPARE(b.scalar("select count(*) from Kharid").toInt(), 0);
    Booth::typeInto(window.m_entry, QStringLiteral("Fi"), QStringLiteral("8000"));
    QCOMPARE(b.scalar("select count(*) from Kharid").toInt(), 1);
    QCOMPARE(Money::fromVariant(b.scalar("select Cost from Kharid")), Money::fromRials(2000000));
    // A fresh line is started, dated as the load: the cursor waits at the seller.
    QCOMPARE(lines.state(), RowSet::State::Insert);
    QCOMPARE(lines.text(QStringLiteral("DateR")), kDate);
    // The fresh line's cursor is at entry position 1, the seller field, ready for the next line.
    QCOMPARE(window.m_entry->position(), 1);
    QCOMPARE(window.totalText(QStringLiteral("SumCost")), QStringLiteral("2,000,000"));
    // Esc on the fresh line asks whether to save it; No drops it.
    b.prompter.queueAnswer(Prompter::No);
    QTest::keyClick(window.m_grid, Qt::Key_Escape);
    QCOMPARE(b.prompter.lastText(), SentLoadText::SaveRowQuestion);
    // The save question is asked with Cancel as its default button.
    QCOMPARE(b.prompter.messages().last().defaultButton, Prompter::Cancel);
    // Answering No drops the unsaved fresh line and closes the window, while the saved line stays
    // in Kharid.
    QVERIFY(!window.isVisible());
    QCOMPARE(b.scalar("select count(*) from Kharid").toInt(), 1);
}

// The scale's buyer code 0 opens this choice: Enter returns the load the cursor is on.
void TestSentLoadsWindow::chooseReturnsTheCurrentLoad()
{
    Booth b;
    const int first = b.addLoad(Vocab::TypeBar::Bought);
    const int second = b.addLoad(Vocab::TypeBar::Consignment);
    QVERIFY(second > first);
    SentLoadsWindow window(b.context, nullptr);
    // choose() blocks until the window is closed. The cursor move and Enter are posted to run
    // inside it, so Enter returns the first load even though the cursor sat on the second, newer
    // one.
    QTimer::singleShot(0, &window, [&] {
        b.booth.sentLoads->locate(QStringLiteral("IdKamiun"), first);
        window.m_grid->setFocus();
        QTest::keyClick(window.m_grid, Qt::Key_Return);
    });
    QCOMPARE(window.choose().toInt(), first);
    // Escape leaves the chooser without a choice, so choose() returns a null value.
    QTimer::singleShot(0, &window, [&] { QTest::keyClick(window.m_grid, Qt::Key_Escape); });
    QVERIFY(window.choose().isNull());
}

void TestSentLoadsWindow::purchaseReport()
{
    Booth b;
    const int id = b.addLoad(Vocab::TypeBar::Bought);
    // Load costs of 50,000 + 20,000 + 10,000 give the report's costs row of 80,000.
    b.run("update Bar set Keraye = 50000, Takhliye = 20000, AnotherCost = 10000");
    b.run("insert into Kharid (IdKamiun, NoBazar, TypeKala, Amount, WeighK, Cost, KarGar) "
          "values (?, ?, 'a', 10, 250, 2000000, 100000)",
          {id, kGrowerCode});
    // A line with zero weight. Its price cell must stay empty instead of dividing by the weight.
    b.run("insert into Kharid (IdKamiun, NoBazar, TypeKala, Amount, WeighK, Cost, Takhfif) "
          "values (?, ?, 'b', 5, 0, 300000, 0)",
          {id, kGrowerCode});
    const ReportDocument doc = PurchaseReport::build(b.booth.db(), id, ReportStamp{});
    QCOMPARE(doc.titleBand.title, QStringLiteral("گزارش خريد بار"));
    // Eight rows in all: rows 0 and 1 are the two lines, and the checked totals sit at rows 2, 5,
    // 6 and 7, in column 6.
    QCOMPARE(doc.rows.size(), 8);
    QCOMPARE(doc.rows[0].cells[5].toLongLong(), 8400);                      // 2,100,000 / 250
    QVERIFY(doc.rows[1].cells[5].isNull());                                 // no weight: no price
    // Pieces are the Amounts summed: 10 + 5 = 15.
    QCOMPARE(doc.rows[2].cells[6].toString(), QStringLiteral("15"));        // pieces
    // Bought sums Cost with KarGar: 2,000,000 + 100,000 + 300,000 = 2,400,000. The last row adds
    // the costs: 2,400,000 + 80,000 = 2,480,000.
    QCOMPARE(doc.rows[5].cells[6].toString(), QStringLiteral("2,400,000")); // bought
    QCOMPARE(doc.rows[6].cells[6].toString(), QStringLiteral("80,000"));    // costs
    QCOMPARE(doc.rows[7].cells[6].toString(), QStringLiteral("2,480,000"));
    // The printout renders; RIDEDU_KEEP_PRINTOUTS keeps the file to look at.
    QTemporaryDir dir;
    // The temporary folder removes itself unless RIDEDU_KEEP_PRINTOUTS is set. When it is kept,
    // the path is logged so the PDF can be opened.
    dir.setAutoRemove(qEnvironmentVariableIsEmpty("RIDEDU_KEEP_PRINTOUTS"));
    QVERIFY(ReportRenderer(doc).writePdf(dir.filePath(QStringLiteral("purchase.pdf"))));
    if (!dir.autoRemove())
        qInfo() << dir.filePath(QStringLiteral("purchase.pdf"));
}

namespace
{
// The filter action's caption shows which state the column filter is in, so tests read it to tell
// whether the lists are shown.
QString filterCaption(const SentLoadsWindow &window)
{
    return window.findChild<QAction *>(QStringLiteral("ActFilter"))->text();
}

// Collects the texts of one column's filter box. It returns an empty list when that box does not
// exist.
QStringList boxItems(const SentLoadsWindow &window, int column)
{
    QStringList items;
    auto *box = window.findChild<QComboBox *>(QStringLiteral("ColumnFilter%1").arg(column));
    for (int i = 0; box && i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// Picks a value in a column's filter box the way a click would. Setting the index alone does not
// apply the filter, so activated is emitted by hand. Index 0 is refused, as boxItems also skips
// it, so a value must sit after the first item.
void choose(const SentLoadsWindow &window, int column, const QString &value)
{
    auto *box = window.findChild<QComboBox *>(QStringLiteral("ColumnFilter%1").arg(column));
    QVERIFY(box);
    const int at = box->findText(value);
    QVERIFY2(at > 0, qPrintable(value));
    box->setCurrentIndex(at);
    emit box->activated(at);
}

// Grid column positions, whose filter boxes are named ColumnFilter3 and ColumnFilter7.
constexpr int kDateColumn = 3;
constexpr int kNameColumn = 7;
// A receiver name holding single quotes, so filtering on it must match the quoted text exactly.
const QString kQuoted = QStringLiteral("بار 'ويژه'");
} // namespace

// The lists offer the values under the date condition; a choice joins it, and the rows and
// totals follow. The filter stays on the rows once the lists are removed.
void TestSentLoadsWindow::columnFilterJoinsDateCondition_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("receiver");
    QTest::addColumn<QStringList>("dates");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("tedad");
    const QStringList day{kDate};
    const QStringList year{kDate, QStringLiteral("03/09/01")};
    // Four loads are stored: the receiver 10 and the quoted name 5 on the working day, and the
    // receiver 7 and the quoted name 100 on the earlier day. On the working day the receiver
    // matches one load with Tedad 10.
    QTest::newRow("working day") << QString() << QString() << kReceiver << day << 1 << "10";
    QTest::newRow("quoted name") << QString() << QString() << kQuoted << day << 1 << "5";
    // The whole year lists both dates, and the receiver's loads sum to 10 + 7 = 17 over two rows.
    QTest::newRow("both dates empty: the year")
        << Vocab::Dates::Empty << Vocab::Dates::Empty << kReceiver << year << 2 << "17";
    // The range reaches back to the earlier day only, where the receiver has the single load of 7.
    QTest::newRow("range") << QStringLiteral("03/09/01") << QStringLiteral("03/09/14") << kReceiver
                           << QStringList{QStringLiteral("03/09/01")} << 1 << "7";
}

void TestSentLoadsWindow::columnFilterJoinsDateCondition()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, receiver);
    QFETCH(QStringList, dates);
    QFETCH(int, rows);
    QFETCH(QString, tedad);
    Booth b;
    b.storeLoad(kDate, kReceiver, 10);
    b.storeLoad(kDate, kQuoted, 5);
    b.storeLoad(QStringLiteral("03/09/01"), kReceiver, 7);
    b.storeLoad(QStringLiteral("03/09/01"), kQuoted, 100);
    RowSet &loads = *b.booth.sentLoads;
    loads.requery();
    SentLoadsWindow window(b.context, &b.range);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Rows that give a null from keep the window's opening condition. The others answer the range
    // dialog before Ctrl+A opens it.
    if (!from.isNull()) {
        b.answerRange(from, to);
        QTest::keyClick(window.m_grid, Qt::Key_A, Qt::ControlModifier);
    }
    QTest::mouseClick(
        window.m_toolBar->widgetForAction(window.findChild<QAction *>(QStringLiteral("ActFilter"))),
        Qt::LeftButton);
    QCOMPARE(filterCaption(window), QStringLiteral("حذف كليد"));
    // Nineteen lists, none over the last column; dates newest first.
    QVERIFY(window.findChild<QComboBox *>(QStringLiteral("ColumnFilter18")));
    QVERIFY(!window.findChild<QComboBox *>(QStringLiteral("ColumnFilter19")));
    // The date list is limited by the active date condition, so it holds only the dates that
    // condition lets through.
    QCOMPARE(boxItems(window, kDateColumn).mid(1), dates);
    choose(window, kNameColumn, receiver);
    QCOMPARE(loads.count(), rows);
    QCOMPARE(window.totalText(QStringLiteral("SumTedad")), tedad);

    QTest::mouseClick(
        window.m_toolBar->widgetForAction(window.findChild<QAction *>(QStringLiteral("ActFilter"))),
        Qt::LeftButton);
    QCOMPARE(filterCaption(window), QStringLiteral("فيلتر"));
    // Removing the lists keeps the chosen filter on the rows: the count and the Tedad sum do not
    // change.
    QCOMPARE(loads.count(), rows);
    QCOMPARE(window.totalText(QStringLiteral("SumTedad")), tedad);
    // A range chosen afterwards is the new condition, without the column's choice. (Once per
    // test: the range dialog shown a second time in one test closes itself as it opens.)
    if (!from.isNull())
        return;
    b.answerRange(Vocab::Dates::Empty, Vocab::Dates::Empty);
    window.findChild<QAction *>(QStringLiteral("ActRange"))->trigger();
    // With the range answered by empty dates and no column choice, all four loads show, and 10 + 5
    // + 7 + 100 = 122.
    QCOMPARE(loads.count(), 4);
    QCOMPARE(window.totalText(QStringLiteral("SumTedad")), QStringLiteral("122"));
}

// A working date changed while the window was closed is the condition it opens with.
void TestSentLoadsWindow::newWorkingDateDropsTheFilter()
{
    Booth b;
    b.storeLoad(kDate, kReceiver, 10);
    b.storeLoad(kDate, kQuoted, 5);
    b.storeLoad(QStringLiteral("03/09/01"), kReceiver, 7);
    b.booth.sentLoads->requery();
    SentLoadsWindow window(b.context, &b.range);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.findChild<QAction *>(QStringLiteral("ActFilter"))->trigger();
    // On the working day the receiver's one load shows 10.
    choose(window, kNameColumn, kReceiver);
    QCOMPARE(window.totalText(QStringLiteral("SumTedad")), QStringLiteral("10"));
    QTest::keyClick(window.m_grid, Qt::Key_Escape);
    // The working date moves to the earlier day, both in WorkingDate and in the booth, while the
    // window is closed by Escape.
    b.workingDate.set(QStringLiteral("03/09/01"));
    b.booth.applyWorkingDate(QStringLiteral("03/09/01"));
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(filterCaption(window), QStringLiteral("فيلتر"));
    // Reopened, the window shows the new day's only load, 7, with the filter caption back to its
    // unfiltered text.
    QCOMPARE(window.totalText(QStringLiteral("SumTedad")), QStringLiteral("7"));
    window.findChild<QAction *>(QStringLiteral("ActFilter"))->trigger();
    QCOMPARE(boxItems(window, kDateColumn).mid(1), QStringList{QStringLiteral("03/09/01")});
}

// A click on a title sorts the loads by that column; typing goes to the first load whose
// value begins with the text.
void TestSentLoadsWindow::titleClickSortsAndSearches()
{
    Booth b;
    // Three loads are stored out of name order, so the sort has something to reorder.
    b.storeLoad(kDate, QStringLiteral("ج"), 1);
    b.storeLoad(kDate, QStringLiteral("الف"), 2);
    b.storeLoad(kDate, QStringLiteral("ب"), 3);
    RowSet &loads = *b.booth.sentLoads;
    loads.requery();
    SentLoadsWindow window(b.context, &b.range);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The header click is emitted as a signal rather than clicked with the mouse. It sorts the
    // rows and opens the search box.
    emit window.m_grid->horizontalHeader()->sectionClicked(kNameColumn);
    QVERIFY(window.m_search->isOpen());
    // After the sort, the name stored second comes first. It is trimmed because the stored value
    // may carry padding.
    QCOMPARE(loads.valueAt(0, QStringLiteral("NameSaheb")).toString().trimmed(),
             QStringLiteral("الف"));
    KeyTyping::typeInto(window.m_search->box(), QStringLiteral("ب"));
    // Typing the letter moves the cursor to the first load whose name begins with it, the one
    // stored with Tedad 3.
    QCOMPARE(loads.text(QStringLiteral("Tedad")), QStringLiteral("3"));
}

void TestSentLoadsWindow::layoutSurvivesClosing_data()
{
    QTest::addColumn<bool>("lines");
    QTest::addColumn<QString>("file");
    QTest::newRow("sent loads") << false << QStringLiteral("Bar.Dbg");
    QTest::newRow("purchase lines") << true << QStringLiteral("Kharid.Dbg");
}

void TestSentLoadsWindow::layoutSurvivesClosing()
{
    QFETCH(bool, lines);
    QFETCH(QString, file);
    Booth b;
    b.addLoad(Vocab::TypeBar::Bought);
    // The saved layout file is removed first, so the width checked later can only come from this
    // test's own save.
    QFile::remove(Paths::dbgFolder() + QLatin1Char('/') + file);
    auto open = [&]() -> std::unique_ptr<QDialog> {
        if (lines)
            return std::make_unique<PurchaseLinesWindow>(b.context, &b.range);
        return std::make_unique<SentLoadsWindow>(b.context, &b.range);
    };
    auto gridOf = [](QDialog *w) { return w->findChild<QTableView *>(QStringLiteral("grid")); };
    {
        std::unique_ptr<QDialog> window = open();
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        gridOf(window.get())->setColumnWidth(2, 234);
        gridOf(window.get())->hideColumn(4);
        // Escape closes the window, and closing is when the changed width and the hidden column
        // are written to the layout file.
        QTest::keyClick(gridOf(window.get()), Qt::Key_Escape);
        QVERIFY(!window->isVisible());
    }
    QVERIFY(QFile::exists(Paths::dbgFolder() + QLatin1Char('/') + file));
    std::unique_ptr<QDialog> again = open();
    // A window that has not been shown still has its default width, because the layout is only
    // applied on show.
    QVERIFY(gridOf(again.get())->columnWidth(2) != 234); // loaded when shown
    again->show();
    QVERIFY(QTest::qWaitForWindowActive(again.get()));
    QCOMPARE(gridOf(again.get())->columnWidth(2), 234);
    QVERIFY(gridOf(again.get())->isColumnHidden(4));
}

// The grids colour their rows: a settled load with a loss in red, a line without an amount in
// blue.
void TestSentLoadsWindow::gridsShowRowColours()
{
    Booth b;
    const int id = b.addLoad(Vocab::TypeBar::Bought);
    // A settled load whose commission is negative, here −5.
    b.run("update Bar set SafiCost = 1000, KomisiunCost = -5");
    // A purchase line with a weight but no Amount.
    b.run("insert into Kharid (IdKamiun, NoBazar, WeighK) values (?, ?, 10)", {id, kGrowerCode});
    b.booth.sentLoads->requery();
    b.booth.purchaseLines->requery();
    SentLoadsWindow loads(b.context, &b.range);
    const QAbstractItemModel *m = loads.m_grid->model();
    // Only the first cell's ForegroundRole is checked, without showing either window.
    QCOMPARE(m->data(m->index(0, 0), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    PurchaseLinesWindow lines(b.context, &b.range);
    m = lines.m_grid->model();
    QCOMPARE(m->data(m->index(0, 0), Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));
}

// A sale onto a sent load corrected elsewhere changes its purchase line: coming back to the
// window shows the line as stored, without Ctrl+R.
void TestSentLoadsWindow::linesReadAgainWhenActivated()
{
    Booth b;
    const int load = b.addLoad(Vocab::TypeBar::Bought);
    b.run("insert into Kharid (IdKamiun, DateR, NoBazar, NameKharidar, CodeKala, TypeKala, "
          "WeighK, Fi, Cost) values (?, ?, -1, 'x', 101, ?, 300000, 0, 0)",
          {load, kDate, QStringLiteral("سيب")});
    PurchaseLinesWindow window(b.context, &b.range);
    QVERIFY(showActive(window));
    b.booth.purchaseLines->requery();
    QCOMPARE(b.booth.purchaseLines->count(), 1);
    // The line is changed behind the window's back: 100 × 300,000 = 30,000,000.
    b.run("update Kharid set WeighK = 100, Fi = 300000, Cost = 30000000");
    QWidget other;
    // Activating another widget and then the window again must make the lines reread from the
    // database, with no requery called.
    QVERIFY(showActive(other));
    QVERIFY(showActive(window));
    RowSet &lines = *b.booth.purchaseLines;
    QCOMPARE(lines.valueAt(0, QStringLiteral("WeighK")).toDouble(), 100.0);
    QCOMPARE(Money::fromVariant(lines.valueAt(0, QStringLiteral("Cost"))),
             Money::fromRials(30000000));
    QCOMPARE(window.totalText(QStringLiteral("SumCost")), QStringLiteral("30,000,000"));
}

void TestSentLoadsWindow::windowCaptions()
{
    Booth b;
    PurchaseLinesWindow lines(b.context, &b.range);
    // The forced-delete action is looked up by object name, and both its caption and its
    // Ctrl+Shift+Del shortcut are checked.
    QAction *forced = lines.findChild<QAction *>(QStringLiteral("ActForcedDelete"));
    QVERIFY(forced);
    QCOMPARE(forced->text(), QStringLiteral("حذف اجباري"));
    QCOMPARE(forced->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete));
    // The bought load's profit breakdown is titled as the settlement's, not by field names.
    BoughtProfitWindow profit(b.context);
    QStringList titles;
    // The profit window's first table view supplies the header titles, which must be these nine
    // captions in this order.
    const QAbstractItemModel *model = profit.findChild<QTableView *>()->model();
    for (int c = 0; c < model->columnCount(); ++c)
        titles << model->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(titles, (QStringList{QStringLiteral("نام ميوه"), QStringLiteral("تعداد"),
                                  QStringLiteral("وزن ناخالص"), QStringLiteral("خالص"),
                                  QStringLiteral("فــي"), QStringLiteral("مبـلـغ"),
                                  QStringLiteral("سود/زيان"),
                                  QStringLiteral("كرايه هزينه كارگري"), QStringLiteral("صافي")}));
}

// Creates the application object Qt Test needs for widgets and runs every slot. The moc output is
// included because the Q_OBJECT test class is declared in this .cpp file.
QTEST_MAIN(TestSentLoadsWindow)
#include "tst_sentloadswindow.moc"
