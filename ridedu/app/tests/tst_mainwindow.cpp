/*
 * Tests the main window of the booth program against a fresh test year. It checks that the menu
 * and status bar are built from the command table, that commands stay disabled until a handler is
 * wired, and which windows wireCommands builds. It also covers the working-date dialog reloading
 * the shared rows, closing, the database error handler, reconnecting and the cheque reminder. init
 * opens the shared rows on the working date before handing the module to the window, and cleanup
 * releases the window, module and year in the reverse order. A test that opens a modal window
 * queues its answers with a zero-delay timer or queued call before the blocking command, so they
 * run inside that window's own event loop.
 */
#include "boothdata.h"
#include "boothscreen.h"
#include "boothsettings.h"
#include "commandmap.h"
#include "commandwiring.h"
#include "dateedit.h"
#include "dberrors.h"
#include "loadreportprint.h"
#include "mainwindow.h"
#include "prompter.h"
#include "registry.h"
#include "scalewindow.h"
#include "rowset.h"
#include "sqlexec.h"
#include "testengine.h"
#include "testyear.h"
#include "workingdate.h"
#include "workingdatedialog.h"
#include "yearbackup.h"
#include "yeardatabase.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

namespace
{
// Answers the working-date dialog once it is shown.
void answerDateDialog(MainWindow &main, const QString &typed, bool ok)
{
    // The dialog is modal and the call that shows it blocks, so the answer is scheduled first; the
    // timer fires inside the dialog's event loop. main is captured by reference and must still
    // exist then, which holds because the caller shows the dialog right after.
    QTimer::singleShot(0, &main, [&main, typed, ok] {
        WorkingDateDialog *dlg = main.dateDialog();
        QTRY_VERIFY(dlg->isVisible());
        // Selecting all first makes the typed digits replace the date already in the box instead
        // of adding to it.
        dlg->m_dateBox->selectAll();
        QTest::keyClicks(dlg->m_dateBox, typed);
        // ok chooses between confirming and cancelling, so one helper serves both the accepted and
        // the cancelled rows.
        ok ? dlg->accept() : dlg->reject();
    });
}
} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void everyCommandIsInTheMenu();
    void laterWindowsAreDisabledUntilWired();
    void builtWindowsAreWired();
    void workSummaryRefusedToRestrictedUser_data();
    void workSummaryRefusedToRestrictedUser();
    void scalePrintReachesThePrintouts();
    void entryModeChoosesTheCashDeskForm_data();
    void entryModeChoosesTheCashDeskForm();
    void sharedRowsFollowTheWorkingDate();
    void workingDateChange_data();
    void workingDateChange();
    void closingPointsAtNewestYearAndBacksUp();
    void errorHandlerAsksToGoOn_data();
    void errorHandlerAsksToGoOn();
    void lostServerReconnectsKeepingTheTypedRow();
    void chequeReminderOnlyOnFirstActivation_data();
    void chequeReminderOnlyOnFirstActivation();
    void statusBarShowsEveryPanel();

private:
    // Adds `loads` rows for one date to each of three tables, each with a freight of 1000 and
    // counts of 10 and 5, so a day's totals are simple multiples of its load count.
    void addDay(const QSqlDatabase &db, const QString &date, int loads);

    // Rebuilt in init for every test function, so no test sees another's rows.
    std::unique_ptr<TestYear> m_year;
    ScriptedPrompter m_prompter;
    // Shared with the window by pointer; a date change made through the window shows up here.
    WorkingDate m_workingDate;
    std::unique_ptr<BoothData> m_booth;
    std::unique_ptr<MainWindow> m_main;
    // Counts calls to the quit function, so closing and the error handler can be checked without
    // ending the test process.
    int m_quits = 0;
};

void TestMainWindow::init()
{
    m_year = std::make_unique<TestYear>();
    QVERIFY2(m_year->isValid(), qPrintable(m_year->error()));
    // The date is set before openShared, so the shared rows start on the day with two loads rather
    // than the one with three.
    m_workingDate.set(QStringLiteral("03/09/15"));
    addDay(m_year->db(), QStringLiteral("03/09/15"), 2);
    addDay(m_year->db(), QStringLiteral("03/09/16"), 3);
    m_booth = std::make_unique<BoothData>();
    QVERIFY(m_booth->connectTo(m_year->connection()));
    QVERIFY(m_booth->openShared(m_workingDate.text()));
    m_main = std::make_unique<MainWindow>(&m_workingDate, m_prompter);
    m_main->setDataModule(m_booth.get());
    m_quits = 0;
    // Replaces quitting with the counter and resets it, so each data row starts from zero quits.
    m_main->setQuitFunction([this] { ++m_quits; });
    // Anything said while the window was built is dropped, so message checks see only the test's
    // own prompts.
    m_prompter.clear();
}

void TestMainWindow::cleanup()
{
    m_main.reset();
    m_booth.reset();
    m_year.reset();
    // The error handler is global; clearing it stops one test's handler from reaching the next
    // test's database errors.
    DbErrors::setHandler({});
}

void TestMainWindow::addDay(const QSqlDatabase &db, const QString &date, int loads)
{
    SqlExec sql(db);
    for (int i = 0; i < loads; ++i) {
        sql.run(QStringLiteral("insert into Barnameh (DateR, CodeSaheb, Keraye, Tedad) "
                               "values (?, 13, 1000, 10)"),
                {date});
        sql.run(QStringLiteral("insert into Bar (DateR, CodeSaheb) values (?, 13)"), {date});
        sql.run(QStringLiteral("insert into SpringBar (DateR, Tedad) values (?, 5)"), {date});
    }
}

// The menu bar must mirror the command table: group titles in the same order, as many items as
// commands, each caption present, and each command's shortcut equal to its menu key when it has
// one.
void TestMainWindow::everyCommandIsInTheMenu()
{
    QStringList menuTitles;
    QStringList captions;
    for (QAction *menu : m_main->menuBar()->actions()) {
        menuTitles << menu->text();
        for (QAction *item : menu->menu()->actions())
            captions << item->text();
    }
    // QStringList comparison is order-sensitive, so the menu groups must appear in the table's
    // order, not just all be there.
    QCOMPARE(menuTitles, commandGroups());
    QCOMPARE(captions.size(), mainCommands().size());
    for (const MainCommand &c : mainCommands()) {
        QVERIFY2(captions.contains(c.caption), qPrintable(c.caption));
        QAction *a = m_main->commandAction(c.id);
        QVERIFY(a);
        // Commands with an empty menu key have no shortcut to check; qstrlen gives 0 for them.
        if (qstrlen(c.menuKey))
            QCOMPARE(a->shortcut(), QKeySequence(QString::fromLatin1(c.menuKey)));
    }
    // Ctrl+M and Alt+D stay with the earlier items.
    QVERIFY(m_main->commandAction(QStringLiteral("ChartsWindow"))->shortcut().isEmpty());
    QVERIFY(m_main->commandAction(QStringLiteral("ColdStoresWindow"))->shortcut().isEmpty());
    QStringList panels;
    for (QLabel *l : m_main->statusBar()->findChildren<QLabel *>())
        panels << l->text();
    // The status bar shows all panels of statusPanels() but the last, which mid(0, size - 1) drops
    // from the expected list.
    QCOMPARE(panels, statusPanels().mid(0, statusPanels().size() - 1));
}

// A command with no handler is disabled both in the menu and on its tool button; setting a handler
// enables both. After that, the F5 key and a button click each reach the same handler once, so
// opened ends at 2.
void TestMainWindow::laterWindowsAreDisabledUntilWired()
{
    QVERIFY(m_main->commandAction(QStringLiteral("Exit"))->isEnabled());
    QVERIFY(m_main->commandAction(QStringLiteral("About"))->isEnabled());
    QAction *waybills = m_main->commandAction(QStringLiteral("WaybillWindow"));
    QVERIFY(!waybills->isEnabled());
    auto *button = m_main->findChild<QToolButton *>(QStringLiteral("WaybillWindowButton"));
    QVERIFY(button && !button->isEnabled());
    int opened = 0;
    m_main->setCommandHandler(QStringLiteral("WaybillWindow"), [&opened] { ++opened; });
    QVERIFY(waybills->isEnabled() && button->isEnabled());
    m_main->show();
    // The key click goes to the active window's shortcuts, so the window must be active before F5
    // is sent.
    QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
    QTest::keyClick(m_main.get(), Qt::Key_F5);
    button->click();
    QCOMPARE(opened, 2);
}

// After wireCommands, a command is enabled exactly when its window is built. Each command is
// checked both ways, so an unbuilt window left enabled fails as surely as a built one left
// disabled.
void TestMainWindow::builtWindowsAreWired()
{
    WindowContext context;
    context.booth = m_booth.get();
    context.workingDate = &m_workingDate;
    context.prompter = &m_prompter;
    wireCommands(*m_main, context);
    const QStringList built = {QStringLiteral("PersonsWindow"),
                               QStringLiteral("ProduceKindsWindow"),
                               QStringLiteral("AccountsWindow"),
                               QStringLiteral("UsersWindow"),
                               QStringLiteral("PhoneBookWindow"),
                               QStringLiteral("CalculatorWindow"),
                               QStringLiteral("BackupWindow"),
                               QStringLiteral("BoothSettingsWindow"),
                               QStringLiteral("WaybillWindow"),
                               QStringLiteral("LedgerCorrectionWindow"),
                               QStringLiteral("Exit"),
                               QStringLiteral("ScaleWindow"),
                               QStringLiteral("BalancesWindow"),
                               QStringLiteral("Receipts"),
                               QStringLiteral("Payments"),
                               QStringLiteral("ChequeCollectionWindow"),
                               QStringLiteral("ChequePrintWindow"),
                               QStringLiteral("ChequeReturnWindow"),
                               QStringLiteral("ChequeAssignmentWindow"),
                               QStringLiteral("AccountTransferWindow"),
                               QStringLiteral("PersonTransferWindow"),
                               QStringLiteral("AccountsReportWindow"),
                               QStringLiteral("TotalReportWindow"),
                               QStringLiteral("DailyWorkWindow"),
                               QStringLiteral("ChartsWindow"),
                               QStringLiteral("ChequesReportWindow"),
                               QStringLiteral("LedgerReportWindow"),
                               QStringLiteral("DailyWorkByPersonWindow"),
                               QStringLiteral("DailySalesWindow"),
                               QStringLiteral("SalesInvoiceWindow"),
                               QStringLiteral("PurchasedLoadsWindow"),
                               QStringLiteral("PurchaseLinesWindow"),
                               QStringLiteral("ColdStoresWindow"),
                               QStringLiteral("GardensWindow"),
                               QStringLiteral("PackagingsWindow"),
                               QStringLiteral("ColdStorageLoadsWindow"),
                               QStringLiteral("GardensReportWindow"),
                               QStringLiteral("ColdStorageReportWindow"),
                               QStringLiteral("About")};
    for (const MainCommand &c : mainCommands())
        QVERIFY2(m_main->commandAction(c.id)->isEnabled() == built.contains(c.id),
                 qPrintable(c.id));
    // Wiring also fills the context's calculator opener, which other windows reach through the
    // context.
    QVERIFY(context.openCalculator);
}

// The work summary opens for a user who may edit and, without a word, never for a restricted one.
void TestMainWindow::workSummaryRefusedToRestrictedUser_data()
{
    QTest::addColumn<bool>("restricted");
    QTest::newRow("may edit") << false;
    QTest::newRow("restricted") << true;
}

// The queued call runs inside the work summary's modal loop and closes it, recording its name. For
// a restricted user nothing opens, so the call finds no modal widget and opened stays empty.
void TestMainWindow::workSummaryRefusedToRestrictedUser()
{
    QFETCH(bool, restricted);
    WindowContext context;
    context.booth = m_booth.get();
    context.workingDate = &m_workingDate;
    context.prompter = &m_prompter;
    wireCommands(*m_main, context);
    Users::User user;
    user.restricted = restricted;
    m_main->setCurrentUser(user);
    // Cleared after setting the user, so only messages from running the command count toward the
    // silent-refusal check.
    m_prompter.clear();
    QString opened;
    // Closes the window the command shows, once it is up.
    QMetaObject::invokeMethod(
        this,
        [&opened] {
            if (QWidget *w = QApplication::activeModalWidget()) {
                opened = w->objectName();
                w->close();
            }
        },
        Qt::QueuedConnection);
    m_main->runCommand(QStringLiteral("DailyWorkWindow"));
    // Runs the queued call when no modal window opened; otherwise it would run later with a
    // reference to the local opened that no longer exists.
    QCoreApplication::processEvents();
    QCOMPARE(opened, restricted ? QString() : QStringLiteral("WorkSummaryWindow"));
    QVERIFY(m_prompter.messages().isEmpty());
}

// F5 of the scale window opened as the clerk opens it, through the main window's command: both
// answers of its question reach a printout.
void TestMainWindow::scalePrintReachesThePrintouts()
{
    WindowContext context;
    context.booth = m_booth.get();
    context.workingDate = &m_workingDate;
    context.prompter = &m_prompter;
    wireCommands(*m_main, context);
    QStringList printed;
    // Printouts are captured by title instead of printed, and the handler is cleared after the
    // command returns so later tests print normally.
    LoadReportPrint::setHandler(
        [&printed](const ReportDocument &doc) { printed << doc.titleBand.title; });
    bool enabled = false;
    // Runs inside the scale window's modal loop once it is up; the print action's state is read
    // there because the window is gone when runCommand returns.
    QTimer::singleShot(0, m_main.get(), [this, &enabled] {
        auto *window = m_main->findChild<ScaleWindow *>();
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        enabled = window->action(QStringLiteral("ActPrint"))->isEnabled();
        // Each answer is queued before its F5, since the window asks its question synchronously on
        // the key. Cancel and Ok must both end in a printout, each with its own title.
        m_prompter.queueAnswer(Prompter::Cancel);
        QTest::keyClick(window->m_grid, Qt::Key_F5);
        m_prompter.queueAnswer(Prompter::Ok);
        QTest::keyClick(window->m_grid, Qt::Key_F5);
        // Closing the window ends its modal loop, so runCommand returns and the checks below run.
        window->reject();
    });
    m_main->runCommand(QStringLiteral("ScaleWindow"));
    LoadReportPrint::setHandler({});
    QVERIFY(enabled);
    QCOMPARE(printed.size(), 2);
    QVERIFY(printed.at(0) != printed.at(1));
}

void TestMainWindow::entryModeChoosesTheCashDeskForm_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("window");
    QTest::newRow("receipts, page") << "Receipts" << 0 << "ReceiptPageWindow";
    QTest::newRow("receipts, list") << "Receipts" << 1 << "ReceiptListWindow";
    QTest::newRow("payments, page") << "Payments" << 0 << "PaymentPageWindow";
    QTest::newRow("payments, list") << "Payments" << 1 << "PaymentListWindow";
}

// The booth settings are read at each opening, so the form follows a change of the entry mode.
void TestMainWindow::entryModeChoosesTheCashDeskForm()
{
    QFETCH(QString, command);
    QFETCH(int, mode);
    QFETCH(QString, window);
    // The mode is saved before wiring, so the command's choice of form shows that settings are
    // read when the form opens. Mode 0 gives the page form and 1 the list form.
    BoothSettings settings = BoothSettings::load();
    settings.entryMode = mode;
    settings.save();
    WindowContext context;
    context.booth = m_booth.get();
    context.workingDate = &m_workingDate;
    context.prompter = &m_prompter;
    wireCommands(*m_main, context);
    QString shown;
    QTimer::singleShot(0, m_main.get(), [&] {
        QWidget *w = QApplication::activeModalWidget();
        // The payment page is not modal, so the fallback takes the last visible top-level widget
        // other than the main window.
        if (!w) // the payment page stays open beside the main window
            for (QWidget *top : QApplication::topLevelWidgets())
                if (top->isVisible() && top != m_main.get())
                    w = top;
        QVERIFY(w);
        shown = QString::fromLatin1(w->metaObject()->className());
        w->close(); // nothing typed: no question
    });
    m_main->runCommand(command);
    // QTRY_COMPARE waits, since a form that is not modal may only be found after runCommand has
    // returned.
    QTRY_COMPARE(shown, window);
    QVERIFY(m_prompter.messages().isEmpty());
    // Leaves the saved entry mode at 1 for the tests that follow.
    settings.entryMode = 1;
    settings.save();
}

// With two loads on the working day, each shared set holds 2 rows, freight sums to 2 × 1000 =
// 2000, and the count total is 2 × 5 = 10.
void TestMainWindow::sharedRowsFollowTheWorkingDate()
{
    QCOMPARE(m_booth->waybills->count(), 2);
    QCOMPARE(m_booth->sentLoads->count(), 2);
    QCOMPARE(m_booth->coldStorageLoads->count(), 2);
    QCOMPARE(m_booth->waybillTotals->money(QStringLiteral("keraye")), Money::fromRials(2000));
    QCOMPARE(m_booth->coldStorageTotals->integer(QStringLiteral("Tedad")), 10);
    QVERIFY(m_booth->persons->count() >= 12);
    QCOMPARE(m_booth->accounts->count(), 2);
}

// Only a valid, confirmed date moves the day. A month of 13 is refused with a message, while an
// empty entry or a cancel leaves the date and its two loads unchanged without one.
void TestMainWindow::workingDateChange_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("expectedDate");
    QTest::addColumn<int>("expectedLoads");
    QTest::addColumn<QString>("message");
    QTest::newRow("new day") << "030916" << true << "03/09/16" << 3 << QString();
    QTest::newRow("month 13") << "031316" << true << "03/09/15" << 2
                              << QStringLiteral("!ماه تاريخ نامعتبر است");
    QTest::newRow("empty") << "" << true << "03/09/15" << 2 << QString();
    QTest::newRow("cancelled") << "030916" << false << "03/09/15" << 2 << QString();
}

void TestMainWindow::workingDateChange()
{
    QFETCH(QString, typed);
    QFETCH(bool, ok);
    QFETCH(QString, expectedDate);
    QFETCH(int, expectedLoads);
    QFETCH(QString, message);
    // Typing an empty string would change nothing and leave the old date in the box, so the empty
    // row clears the box explicitly before accepting.
    if (typed.isEmpty()) {
        QTimer::singleShot(0, m_main.get(), [this] {
            QTRY_VERIFY(m_main->dateDialog()->isVisible());
            m_main->dateDialog()->m_dateBox->clearDate();
            m_main->dateDialog()->accept();
        });
    } else {
        answerDateDialog(*m_main, typed, ok);
    }
    m_main->changeWorkingDate();
    QCOMPARE(m_workingDate.text(), expectedDate);
    QCOMPARE(m_main->m_workingDateButton->text(), expectedDate);
    QCOMPARE(m_booth->waybills->count(), expectedLoads);
    QCOMPARE(m_booth->sentLoads->count(), expectedLoads);
    QCOMPARE(m_booth->coldStorageLoads->count(), expectedLoads);
    // Freight follows the load count: 3000 on the new day, 2000 when the date stays.
    QCOMPARE(m_booth->waybillTotals->money(QStringLiteral("keraye")),
             Money::fromRials(1000 * expectedLoads));
    // lastText is empty when nothing was said, which the rows with no message expect.
    QCOMPARE(m_prompter.lastText(), message);
    // The shared dialog goes back to its cheque texts.
    QCOMPARE(m_main->dateDialog()->windowTitle(), QStringLiteral("تعيين تاريخ وصول چك"));
}

// Closing with a newer year registered and a transaction open. The quit function must run once,
// the transaction must end with its insert kept, and the configuration must name the newest year
// both alone and inside the connection string. An automatic backup file must also appear in the
// chosen folder, with no message shown.
void TestMainWindow::closingPointsAtNewestYearAndBacksUp()
{
    QVERIFY(m_year->addYear(QStringLiteral("Ridedu_01")));
    QTemporaryDir backups;
    BoothSettings settings = BoothSettings::load();
    settings.backupPath = backups.path();
    settings.backup = 0;
    settings.save();
    QSqlDatabase db = m_booth->db();
    // A transaction left open on purpose, with a row inserted, so closing must deal with it.
    QVERIFY(Transactions::begin(db));
    SqlExec(db).run(QStringLiteral("insert into Kala (Name) values ('انار')"));

    const QDateTime before = QDateTime::currentDateTime();
    m_main->close();
    QCOMPARE(m_quits, 1);
    QVERIFY(!Transactions::isOpen(db));
    // One row in Kala after closing shows the transaction's insert was kept rather than rolled
    // back.
    QCOMPARE(SqlExec(db).scalar(QStringLiteral("select count(*) from Kala")).toInt(), 1);
    Registry config(Registry::Key::ConfigDB);
    QCOMPARE(config.text(ConfigDB::DbName), QStringLiteral("Ridedu_01"));
    QCOMPARE(ConnectionString::parse(config.text(ConfigDB::ConnectionString)).databaseName(),
             QStringLiteral("Ridedu_01"));
    // The backup name is built from a time, and the clock may move on during closing, so a file
    // named from either the time before or the time after is accepted.
    const QString file = YearBackup::automaticFileName(backups.path(), before);
    QVERIFY2(QFile::exists(file) || QFile::exists(YearBackup::automaticFileName(
                                        backups.path(), QDateTime::currentDateTime())),
             qPrintable(file));
    QVERIFY(m_prompter.messages().isEmpty());
}

void TestMainWindow::errorHandlerAsksToGoOn_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("quits");
    QTest::newRow("yes goes on") << int(Prompter::Yes) << 0;
    QTest::newRow("no ends") << int(Prompter::No) << 1;
}

// A refused insert must trigger one warning asking whether to go on, with Yes and No buttons. Yes
// keeps the program running and No calls the quit function once.
void TestMainWindow::errorHandlerAsksToGoOn()
{
    QFETCH(int, answer);
    QFETCH(int, quits);
    m_main->installErrorHandler();
    // Queued before the insert because the handler asks its question while the failing statement
    // is run.
    m_prompter.queueAnswer(Prompter::Button(answer));
    // A refused value, as the data layer reports it.
    SqlExec(m_booth->db())
        .run(QStringLiteral("insert into Kala (Name) values (?)"), {QString(51, QLatin1Char('x'))});
    QCOMPARE(m_prompter.messages().size(), 1);
    const Prompter::Message m = m_prompter.messages().first();
    QCOMPARE(m.title, QStringLiteral("هشدار ورود اطلاعات اشتباه"));
    QCOMPARE(
        m.text,
        QStringLiteral(
            "شـما در نحـوه ورود اطـلـاعـات خـطـا کـرده ايد آيـا مـايـل بـه ادامـه هـسـتـيـد؟"));
    QCOMPARE(m.buttons, int(Prompter::Yes | Prompter::No));
    QCOMPARE(m.icon, Prompter::Icon::Warning);
    QCOMPARE(m_quits, quits);
}

void TestMainWindow::lostServerReconnectsKeepingTheTypedRow()
{
    // Ending a server connection needs a database server, so other engines skip this test.
    if (!TestEngine::isPostgres())
        QSKIP("a year on a database server");
    m_main->installErrorHandler();
    RowSet &kinds = *m_booth->produceKinds;
    QVERIFY(kinds.isOpen() || kinds.open());
    const int before = kinds.count();
    QVERIFY(kinds.append());
    kinds.setValue(QStringLiteral("Name"), QStringLiteral("به"));

    // The server ends the desk's connection (a restart, a cut cable look the same to it).
    const QVariant pid = SqlExec(m_booth->db()).scalar(QStringLiteral("select pg_backend_pid()"));
    QVERIFY(SqlExec(m_year->db())
                .scalar(QStringLiteral("select pg_terminate_backend(?)"), {pid})
                .toBool());
    // The save finds the connection gone before it reads or writes, makes it again, and saves
    // what was typed on the new one, without a word.
    QVERIFY(kinds.isEditing());
    QVERIFY(kinds.post());
    QVERIFY2(m_prompter.texts().isEmpty(), qPrintable(m_prompter.texts().join('|')));
    QCOMPARE(m_quits, 0);
    // Counted through the untouched year connection, so exactly one row shows the typed value
    // reached the server once.
    QCOMPARE(SqlExec(m_year->db())
                 .scalar(QStringLiteral("select count(*) from Kala where Name = ?"),
                         {QStringLiteral("به")})
                 .toInt(),
             1);
    QCOMPARE(kinds.count(), before + 1);
}

// With showCheck off the reminder asks first, and Ok opens the cheque collection while Cancel does
// not. With it on, the window opens without asking.
void TestMainWindow::chequeReminderOnlyOnFirstActivation_data()
{
    QTest::addColumn<bool>("showCheck");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("questions");
    QTest::addColumn<int>("opened");
    QTest::newRow("asked, ok") << false << int(Prompter::Ok) << 1 << 1;
    QTest::newRow("asked, cancel") << false << int(Prompter::Cancel) << 1 << 0;
    QTest::newRow("setting opens at once") << true << int(Prompter::Ok) << 0 << 1;
}

void TestMainWindow::chequeReminderOnlyOnFirstActivation()
{
    QFETCH(bool, showCheck);
    QFETCH(int, answer);
    QFETCH(int, questions);
    QFETCH(int, opened);
    BoothSettings settings = BoothSettings::load();
    settings.showCheck = showCheck;
    settings.save();
    int runs = 0;
    m_main->setCommandHandler(QStringLiteral("ChequeCollectionWindow"), [&runs] { ++runs; });
    m_prompter.queueAnswer(Prompter::Button(answer));
    m_main->show();
    QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
    // The reminder follows activation asynchronously, so the sum of questions and openings is
    // polled until it reaches the expected total.
    QTRY_COMPARE(m_prompter.messages().size() + runs, questions + opened);
    // Later activations, after other windows closed, leave the reminder alone.
    m_main->hide();
    m_main->show();
    QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
    QCoreApplication::processEvents();
    QCOMPARE(m_prompter.messages().size(), questions);
    QCOMPARE(runs, opened);
    if (questions)
        QCOMPARE(
            m_prompter.messages().first().text,
            QStringLiteral("آيا مايليد ليست چكهاي دريافتي و پرداختي تا امروز را مشاهده نماييد؟"));
}

// The last panel was cut at the right edge of a 1366-pixel screen.
void TestMainWindow::statusBarShowsEveryPanel()
{
    // Maximized, the window must fit within BoothScreen::Width. Every status panel must be wide
    // enough for its text and lie wholly inside the bar.
    m_main->showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    QVERIFY(m_main->frameGeometry().width() <= BoothScreen::Width);
    const QRect bar = m_main->statusBar()->rect();
    for (QLabel *l : m_main->statusBar()->findChildren<QLabel *>()) {
        QVERIFY2(l->width() >= l->fontMetrics().horizontalAdvance(l->text()), qPrintable(l->text()));
        QVERIFY2(bar.contains(l->geometry()), qPrintable(l->text()));
    }
}

BOOTH_SCREEN_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
