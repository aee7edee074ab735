/*
 * Drives FiscalYearWindow through ScriptedPrompter, which records every message and returns queued
 * answers in order. The tests cover layout, check boxes, year lists, backup/restore, year
 * creation, the after-last-row question and fit on the screen. Tests that touch data point the
 * settings at a TestYear and close their own connection before the window works. The dialog's
 * result() shows whether an action ended the program.
 */
#include "boothscreen.h"
#include "dateedit.h"
#include "fiscalyearwindow.h"
#include "prompter.h"
#include "registry.h"
#include "testengine.h"
#include "testyear.h"
#include "yearcreation.h"
#include "sqlexec.h"
#include "yeardatabase.h"
#include "yeartool.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

class TestFiscalYearWindow : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void pagesAndBoxes();
    void chequesBoxCannotBeCleared();
    void activationFillsTheLists();
    void choosingAYearMakesItActive();
    void backupPathGetsItsExtension();
    void backupAndRestoreButtons();
    void creationShowsEveryStageAndEnds();
    void creationAnsweredNoChangesNothing();
    void pagesFitTheScreen_data();
    void pagesFitTheScreen();
    void dateAfterEveryRowIsAsked_data();
    void dateAfterEveryRowIsAsked();
    void restoresAMissingYear();
};

// Drops the Ridedu_01 a creation may leave on the PostgreSQL server.
void TestFiscalYearWindow::cleanup()
{
    if (TestEngine::isPostgres())
        YearDatabase::dropPostgresYear(TestEngine::server(), QStringLiteral("Ridedu_01"));
}

// Checks the defaults: four pages, the first shown, all three carry-over boxes checked, the year
// box not editable, and no progress shown until a creation runs.
void TestFiscalYearWindow::pagesAndBoxes()
{
    ScriptedPrompter prompter;
    FiscalYearWindow w(prompter);
    QCOMPARE(w.windowTitle(), QStringLiteral("انتخاب . پشتيبان . بازيابي و ايجاد سال مالي"));
    QCOMPARE(w.layoutDirection(), Qt::RightToLeft);
    QCOMPARE(w.pages()->count(), 4);
    QCOMPARE(w.pages()->currentIndex(), 0);
    const QStringList captions{"انتخاب سال مالي فعال", "تهيه پشتيبان", "بازيابي اطلاعات",
                               "ايجاد سال مالي جديد"};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(w.pages()->tabText(i), captions.at(i));
    QVERIFY(w.chequesBox()->isChecked());
    QVERIFY(w.loadsBox()->isChecked());
    QVERIFY(w.sentLoadsBox()->isChecked());
    QVERIFY(!w.yearBox(0)->isEditable());
    QVERIFY(w.stageLabel()->isHidden());
    QVERIFY(w.progress()->isHidden());
    // The window's height follows the page: the new-year page is the tallest, the first the
    // smallest.
    w.pages()->setCurrentIndex(3);
    const int newYearHeight = w.height();
    w.pages()->setCurrentIndex(1);
    const int backupHeight = w.height();
    w.pages()->setCurrentIndex(0);
    QVERIFY(w.height() < backupHeight);
    QVERIFY(backupHeight < newYearHeight);
    // Eight characters in yy/mm/dd form, e.g. "03/12/29", filled with today's date.
    QCOMPARE(w.dateBox()->dateText().size(), 8);
    QVERIFY(!w.dateBox()->isEmptyDate()); // today's date
}

// A click and setChecked(false) both leave the cheques box checked, while the loads box does clear
// on a click.
void TestFiscalYearWindow::chequesBoxCannotBeCleared()
{
    ScriptedPrompter prompter;
    FiscalYearWindow w(prompter);
    w.pages()->setCurrentIndex(3);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // On the box itself, which sits at the right end of a right-to-left row.
    auto onBox = [](QWidget *box) { return QPoint(box->width() - 8, box->height() / 2); };
    QTest::mouseClick(w.chequesBox(), Qt::LeftButton, {}, onBox(w.chequesBox()));
    QVERIFY(w.chequesBox()->isChecked());
    w.chequesBox()->setChecked(false);
    QVERIFY(w.chequesBox()->isChecked());
    QTest::mouseClick(w.loadsBox(), Qt::LeftButton, {}, onBox(w.loadsBox()));
    QVERIFY(!w.loadsBox()->isChecked());
}

void TestFiscalYearWindow::activationFillsTheLists()
{
    TestYear year;
    QVERIFY(year.isValid());
    QVERIFY(year.addYear("Ridedu_01"));
    Registry(Registry::Key::ConfigDB).setValue(ConfigDB::ConnectionString, year.connection().toString());
    ScriptedPrompter prompter;
    FiscalYearWindow w(prompter);
    w.activate();
    for (int page = 0; page < 3; ++page) {
        // Each of the first three pages lists both years, with the newest one selected.
        QCOMPARE(w.yearBox(page)->count(), 2);
        QCOMPARE(w.yearBox(page)->currentText(), QStringLiteral("Ridedu_01"));
    }
    // The next name follows the newest year: Ridedu_01 gives Ridedu_02.
    QCOMPARE(w.nextName(), QStringLiteral("Ridedu_02"));
    QVERIFY(!w.dataFolder()->text().isEmpty());
    QVERIFY(prompter.messages().isEmpty());
}

void TestFiscalYearWindow::choosingAYearMakesItActive()
{
    TestYear year;
    QVERIFY(year.isValid());
    QVERIFY(year.addYear("Ridedu_01"));
    Registry config(Registry::Key::ConfigDB);
    config.setValue(ConfigDB::ConnectionString, year.connection().toString());
    ScriptedPrompter prompter;
    FiscalYearWindow w(prompter);
    w.activate();
    // Choosing saves the selected year as the active one and reports it.
    QTest::mouseClick(w.button("choose"), Qt::LeftButton);
    QCOMPARE(prompter.lastText(),
             QStringLiteral(" .بـه عـنـوان سـال مـالـي فـعـال در نـظر گـرفـتـه شـد << Ridedu_01 >> "));
    QCOMPARE(config.text(ConfigDB::DbName), QStringLiteral("Ridedu_01"));
}

void TestFiscalYearWindow::backupPathGetsItsExtension()
{
    ScriptedPrompter prompter;
    FiscalYearWindow w(prompter);
    w.pages()->setCurrentIndex(1);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.chooseBackupFile = [] { return QStringLiteral("D:\\Y"); };
    QTest::mouseClick(w.button("browseBackup"), Qt::LeftButton);
    // A path without an extension gets ".Bak" appended, and focus moves to the backup button.
    QCOMPARE(w.backupPath()->text(), QStringLiteral("D:\\Y.Bak"));
    QCOMPARE(QApplication::focusWidget(), w.button("backUp"));
    w.chooseBackupFile = [] { return QStringLiteral("D:\\Y.bak"); };
    QTest::mouseClick(w.button("browseBackup"), Qt::LeftButton);
    // An existing ".bak" in another case is kept as typed, not doubled.
    QCOMPARE(w.backupPath()->text(), QStringLiteral("D:\\Y.bak"));
}

void TestFiscalYearWindow::backupAndRestoreButtons()
{
    TestYear year;
    QVERIFY(year.isValid());
    Registry(Registry::Key::ConfigDB).setValue(ConfigDB::ConnectionString, year.connection().toString());
    Registry(Registry::Key::ConfigDB).setValue(ConfigDB::DataBasePath, year.folder());
    QSqlDatabase::database(year.connectionName(), false).close();
    ScriptedPrompter prompter;
    FiscalYearWindow w(prompter);
    w.activate();
    // The file is picked without an extension, so the backup lands at file + ".Bak".
    const QString file = year.folder() + QStringLiteral("/copy");
    w.chooseBackupFile = [&] { return file; };
    QTest::mouseClick(w.button("browseBackup"), Qt::LeftButton);
    QTest::mouseClick(w.button("backUp"), Qt::LeftButton);
    QCOMPARE(prompter.lastText(), QStringLiteral(".عمليات با موفقيت انجام شد"));
    QVERIFY(QFileInfo::exists(file + ".Bak"));

    w.chooseRestoreFile = [&] { return year.folder() + QStringLiteral("/missing.Bak"); };
    QTest::mouseClick(w.button("browseRestore"), Qt::LeftButton);
    QTest::mouseClick(w.button("restore"), Qt::LeftButton);
    QCOMPARE(prompter.messages().last().icon, Prompter::Icon::Critical);
    QCOMPARE(prompter.lastText(), QStringLiteral("!فايل وجود ندارد"));
    // A failed restore shows a critical message and leaves the dialog open.
    QCOMPARE(w.result(), int(QDialog::Rejected)); // the window stays

    w.chooseRestoreFile = [&] { return file + ".Bak"; };
    QTest::mouseClick(w.button("browseRestore"), Qt::LeftButton);
    QTest::mouseClick(w.button("restore"), Qt::LeftButton);
    QCOMPARE(prompter.lastText(), QStringLiteral(".عمليات با موفقيت انجام شد"));
    QCOMPARE(w.result(), int(QDialog::Accepted)); // a restore ends the program
}

void TestFiscalYearWindow::creationShowsEveryStageAndEnds()
{
    TestYear year;
    QVERIFY(year.isValid());
    Registry(Registry::Key::ConfigDB).setValue(ConfigDB::ConnectionString, year.connection().toString());
    Registry(Registry::Key::ConfigDB).setValue(ConfigDB::DataBasePath, year.folder());
    QSqlDatabase::database(year.connectionName(), false).close();
    ScriptedPrompter prompter;
    FiscalYearWindow w(prompter);
    w.activate();
    w.pages()->setCurrentIndex(3);
    w.dateBox()->setDateText("03/12/29");
    // Answers are queued in order: Ok for the first (critical) message, then Yes for the date
    // question, whose default is No.
    prompter.queueAnswer(Prompter::Ok);
    prompter.queueAnswer(Prompter::Yes);
    QTest::mouseClick(w.button("create"), Qt::LeftButton);
    const QList<Prompter::Message> shown = prompter.messages();
    QCOMPARE(shown.size(), 3);
    QCOMPARE(shown.at(0).icon, Prompter::Icon::Critical);
    QCOMPARE(shown.at(0).title, QStringLiteral("ايـجـاد سـال مـالـي جـديـد"));
    QCOMPARE(shown.at(1).defaultButton, Prompter::No);
    QVERIFY(shown.at(1).text.contains("03/12/29"));
    QCOMPARE(shown.at(2).text, QStringLiteral(".اطلاعات به سال مالي جديد انتقال يافت"));
    QStringList stages;
    for (auto s : {YearCreation::Stage::Name, YearCreation::Stage::Copy, YearCreation::Stage::Build,
                   YearCreation::Stage::Persons, YearCreation::Stage::Waybills,
                   YearCreation::Stage::SaleLines, YearCreation::Stage::EarlierLoads,
                   YearCreation::Stage::Ledger, YearCreation::Stage::SentLoads})
        stages << YearCreation::caption(s);
    // The shown stages must begin with these nine in this order; later ones may follow.
    QCOMPARE(w.shownStages().mid(0, stages.size()), stages);
    QCOMPARE(w.result(), int(QDialog::Accepted));
    QCOMPARE(Registry(Registry::Key::ConfigDB).text(ConfigDB::DbName), QStringLiteral("Ridedu_01"));
}

void TestFiscalYearWindow::creationAnsweredNoChangesNothing()
{
    TestYear year;
    QVERIFY(year.isValid());
    Registry(Registry::Key::ConfigDB).setValue(ConfigDB::ConnectionString, year.connection().toString());
    QSqlDatabase::database(year.connectionName(), false).close();
    ScriptedPrompter prompter;
    FiscalYearWindow w(prompter);
    w.activate();
    w.dateBox()->setDateText("03/12/29");
    prompter.queueAnswer(Prompter::Ok);
    // Answering No to the date question stops before any progress is shown and leaves only the
    // original year.
    prompter.queueAnswer(Prompter::No);
    w.createYear();
    QCOMPARE(prompter.messages().size(), 2);
    QVERIFY(w.progress()->isHidden());
    QCOMPARE(YearDatabase::listYears(year.connection()), QStringList{year.name()});
}

void TestFiscalYearWindow::pagesFitTheScreen_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("button");
    QTest::newRow("active year") << 0 << "choose";
    QTest::newRow("backup") << 1 << "backUp";
    QTest::newRow("restore") << 2 << "restore";
    QTest::newRow("new year") << 3 << "create";
}

// The window opens centred for its first page; the taller pages once ran below the screen.
void TestFiscalYearWindow::pagesFitTheScreen()
{
    QFETCH(int, page);
    QFETCH(QString, button);
    ScriptedPrompter prompter;
    FiscalYearWindow w(prompter);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QRect screen = w.screen()->availableGeometry();
    QCOMPARE(screen.height(), BoothScreen::Height);
    w.pages()->setCurrentIndex(page);
    QVERIFY2(screen.contains(w.frameGeometry()),
             qPrintable(QStringLiteral("%1 below %2").arg(w.frameGeometry().bottom())
                            .arg(screen.bottom())));
    QPushButton *b = w.button(button);
    QVERIFY(b && b->isVisible());
    const QRect shown(b->mapToGlobal(QPoint(0, 0)), b->size());
    QVERIFY(screen.contains(shown));
}


void TestFiscalYearWindow::dateAfterEveryRowIsAsked_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("no") << int(Prompter::No);
    QTest::newRow("yes") << int(Prompter::Yes);
}

void TestFiscalYearWindow::dateAfterEveryRowIsAsked()
{
    QFETCH(int, answer);
    TestYear year;
    QVERIFY(year.isValid());
    Registry(Registry::Key::ConfigDB).setValue(ConfigDB::ConnectionString, year.connection().toString());
    Registry(Registry::Key::ConfigDB).setValue(ConfigDB::DataBasePath, year.folder());
    // A ledger row dated 05/12/29, with the closing date 06/05/01 after it, triggers the extra
    // question.
    QVERIFY(SqlExec(year.db()).run("insert into Mizan (DateR, NoBazar, Cost) values "
                                   "('05/12/29', 11, 0)"));
    const QString key = SqlExec(year.db()).scalar("select max(Auto) from Mizan").toString();
    QSqlDatabase::database(year.connectionName(), false).close();
    ScriptedPrompter prompter;
    FiscalYearWindow w(prompter);
    w.activate();
    w.dateBox()->setDateText("06/05/01");
    // The three answers are Ok for the first message, the tested answer for the extra question,
    // and Yes for the usual date question. That last answer is used only after a yes.
    prompter.queueAnswer(Prompter::Ok);
    prompter.queueAnswer(Prompter::Button(answer));
    prompter.queueAnswer(Prompter::Yes);
    w.createYear();
    const QList<Prompter::Message> shown = prompter.messages();
    QVERIFY(shown.size() >= 2);
    // Asked before the usual question, with No the default, naming the last row.
    QCOMPARE(shown.at(1).defaultButton, Prompter::No);
    QVERIFY2(shown.at(1).text.contains(
                 QStringLiteral("رديف پاي باسكول شماره %1 به تاريخ 05/12/29").arg(key)),
             qPrintable(shown.at(1).text));
    const bool yes = answer == Prompter::Yes;
    // No stops after two messages, with no year and the dialog rejected. Yes goes on to four
    // messages, a second year and an accepted dialog.
    QCOMPARE(shown.size(), yes ? 4 : 2);
    QCOMPARE(YearDatabase::listYears(year.connection()).size(), yes ? 2 : 1);
    QCOMPARE(w.result(), int(yes ? QDialog::Accepted : QDialog::Rejected));
}

void TestFiscalYearWindow::restoresAMissingYear()
{
    TestYear year;
    QVERIFY(year.isValid());
    QVERIFY(year.addYear("Ridedu_01"));
    Registry config(Registry::Key::ConfigDB);
    config.setValue(ConfigDB::ConnectionString, year.connection().withDatabase("Ridedu_01").toString());
    config.setValue(ConfigDB::DbName, "Ridedu_01");
    config.setValue(ConfigDB::DataBasePath, year.folder());
    QSqlDatabase::database(year.connectionName(), false).close();
    const QString file = year.folder() + "/Ridedu_01.Bak";
    QVERIFY(YearTool::backup("Ridedu_01", file).ok);
    if (TestEngine::isPostgres())
        QVERIFY(YearDatabase::dropPostgresYear(year.connection(), "Ridedu_01"));
    else
        QVERIFY(QFile::remove(YearDatabase::sqliteFile(year.folder(), "Ridedu_01")));

    ScriptedPrompter prompter;
    FiscalYearWindow w(prompter);
    w.activate();
    // Only the restore page offers the missing year, chosen already as the newest.
    QCOMPARE(w.yearBox(0)->count(), 1);
    QCOMPARE(w.yearBox(2)->currentText(), QStringLiteral("Ridedu_01"));
    w.chooseRestoreFile = [&] { return file; };
    QTest::mouseClick(w.button("browseRestore"), Qt::LeftButton);
    QTest::mouseClick(w.button("restore"), Qt::LeftButton);
    QCOMPARE(prompter.lastText(), QStringLiteral(".عمليات با موفقيت انجام شد"));
    // After the restore, both years exist again, oldest first.
    QCOMPARE(YearDatabase::listYears(year.connection()),
             QStringList({year.name(), QStringLiteral("Ridedu_01")}));
}

BOOTH_SCREEN_TEST_MAIN(TestFiscalYearWindow)
#include "tst_fiscalyearwindow.moc"
