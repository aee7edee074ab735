/*
 * Drives the backup window against a fresh year. A Booth bundles the shared module, the working
 * date, a scripted prompter that records messages, a count of program ends and a record of
 * file-chooser calls. Each window gets a chooser that answers a fixed path without opening a
 * dialog. The tests check four cases: a save writes a readable copy and closes the window, a
 * failing path warns and keeps the window open, an empty answer does nothing, and Esc ends the
 * program.
 */
#include "backupcopy.h"
#include "backupwindow.h"
#include "boothdata.h"
#include "prompter.h"
#include "sqlexec.h"
#include "testyear.h"
#include "workingdate.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
// The shared module on a fresh year and a backup window whose save dialog answers `file`.
struct Booth {
    TestYear year;
    BoothData booth;
    WorkingDate workingDate;
    ScriptedPrompter prompter;
    // The window's end callback increments this; each test compares it with the ends it expects.
    int ended = 0;
    // Every path the chooser handed out, in order.
    QStringList asked;

    Booth()
    {
        booth.connectTo(year.connection());
        booth.openShared(QStringLiteral("03/09/15"));
        workingDate.set(QStringLiteral("03/09/15"));
    }
    WindowContext context() { return {&booth, &workingDate, &prompter, {}, {}}; }
    std::unique_ptr<BackupWindow> window(const QString &file)
    {
        // The lambda given here is the end callback; it only counts.
        auto w = std::make_unique<BackupWindow>(context(), [this] { ++ended; });
        // An empty file returned here stands for a cancelled save dialog.
        w->setFileChooser([this, file](QWidget *) {
            asked << file;
            return file;
        });
        return w;
    }
};

bool showActive(QWidget &window)
{
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    // Key clicks need the window to be active; a false result fails the caller's QVERIFY.
    return QTest::qWaitForWindowActive(&window);
}

QStringList kindsIn(const QString &file)
{
    // Opens the backup file itself, so the list shows what was written rather than the live year.
    BackupCopy copy(file);
    QStringList out;
    QSqlQuery q =
        SqlExec(copy.db()).select(QStringLiteral("select Name from Kala order by CodeKala"));
    while (q.next())
        out << q.value(0).toString();
    return out;
}
} // namespace

class TestBackupWindow : public QObject
{
    Q_OBJECT
private slots:
    void secondBackupReplacesFirst();
    void refusedPathKeepsWindowOpen();
    void cancelledDialogWritesNothing();
    void escEndsProgram();
};

void TestBackupWindow::secondBackupReplacesFirst()
{
    Booth b;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("year.Bak"));
    SqlExec(b.booth.db()).run(QStringLiteral("insert into Kala (Name) values ('سيب')"));

    auto first = b.window(file);
    QVERIFY(showActive(*first));
    // Expects exactly one message, with the information icon; the window then hides and the end
    // callback runs once.
    first->m_backupButton->click();
    QCOMPARE(b.prompter.messages().size(), 1);
    QCOMPARE(b.prompter.lastText(), BackupWindow::successMessage());
    QCOMPARE(b.prompter.messages().last().icon, Prompter::Icon::Information);
    QVERIFY(!first->isVisible());
    QCOMPARE(b.ended, 1);
    QCOMPARE(kindsIn(file), QStringList{"سيب"});

    // The next day's work, backed up to the same file: only the later copy is there.
    SqlExec(b.booth.db()).run(QStringLiteral("insert into Kala (Name) values ('موز')"));
    auto second = b.window(file);
    QVERIFY(showActive(*second));
    // Space on the button backs up the same way a click does.
    QTest::keyClick(second->m_backupButton, Qt::Key_Space);
    QCOMPARE(b.prompter.lastText(), BackupWindow::successMessage());
    QCOMPARE(b.ended, 2);
    // Both kinds are present, so the file holds the later copy.
    QCOMPARE(kindsIn(file), (QStringList{"سيب", "موز"}));
}

void TestBackupWindow::refusedPathKeepsWindowOpen()
{
    Booth b;
    QTemporaryDir dir;
    // A folder under a plain file cannot be made, whoever runs the test.
    const QString plainFile = dir.filePath(QStringLiteral("plain"));
    QFile f(plainFile);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    // A folder cannot be made under a plain file, so this save must fail.
    auto w = b.window(plainFile + QStringLiteral("/sub/year.Bak"));
    QVERIFY(showActive(*w));
    w->m_backupButton->click();
    QCOMPARE(b.prompter.messages().size(), 1);
    const Prompter::Message &m = b.prompter.messages().first();
    QCOMPARE(m.text, BackupWindow::failureMessage());
    QCOMPARE(m.icon, Prompter::Icon::Critical);
    // The failure message is titled with the button's caption.
    QCOMPARE(m.title, w->m_backupButton->text());
    QVERIFY(w->isVisible());
    QCOMPARE(b.ended, 0);
}

void TestBackupWindow::cancelledDialogWritesNothing()
{
    Booth b;
    auto w = b.window(QString());
    QVERIFY(showActive(*w));
    w->m_backupButton->click();
    // The chooser was asked once. The empty answer shows no message, keeps the window open and
    // leaves restore disabled.
    QCOMPARE(b.asked.size(), 1);
    QVERIFY(b.prompter.messages().isEmpty());
    QVERIFY(w->isVisible());
    QCOMPARE(b.ended, 0);
    QVERIFY(!w->m_restoreButton->isEnabled());
}

void TestBackupWindow::escEndsProgram()
{
    Booth b;
    auto w = b.window(QString());
    QVERIFY(showActive(*w));
    // Esc goes to whichever widget has focus; the window closes without asking for a file.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!w->isVisible());
    QCOMPARE(b.ended, 1);
    QVERIFY(b.asked.isEmpty());
}

QTEST_MAIN(TestBackupWindow)
#include "tst_backupwindow.moc"
