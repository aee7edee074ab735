/*
 * Tests the booth settings window against a TestYear whose settings store starts empty. Each test
 * opens the window on a bare WindowContext and works it by keyboard and mouse as a clerk would. It
 * then checks the text boxes, the choice groups and check boxes, the backup path tree, the heading
 * font and the picture browser. The checks are made either on screen or by loading BoothSettings
 * and Registry values after OK. The font and picture tests inject a font chooser and a prepared
 * folder, so no dialog opens.
 */
#include "boothsettings.h"
#include "boothsettingswindow.h"
#include "picturebrowser.h"
#include "registry.h"
#include "reportfonts.h"
#include "testyear.h"
#include "windowcontext.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeView>
#include <QtTest>

namespace
{
bool showActive(QWidget &window)
{
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    // The key clicks and focus checks below need the window to be active.
    return QTest::qWaitForWindowActive(&window);
}

// As the clerk does: to the choice, then Space.
void choose(QButtonGroup *group, int id)
{
    // Focus is moved first so that Space reaches the button as it would from the keyboard.
    group->button(id)->setFocus();
    QTest::keyClick(group->button(id), Qt::Key_Space);
}

bool treeShown(const BoothSettingsWindow &w)
{
    // The tree and its label must both be visible within the window; if only one is visible, this
    // counts as hidden.
    return w.m_backupPathTree->isVisibleTo(&w) && w.m_backupPathLabel->isVisibleTo(&w);
}
} // namespace

class TestBoothSettingsWindow : public QObject
{
    Q_OBJECT
private slots:
    void defaultsWithNothingStored();
    void everyValueRoundTrips();
    void backupTreeFollowsTheChoice();
    void enterPassesOverChoices();
    void headingFontRewritesKolDbg();
    void picturesOfTheChosenFolder();
};

void TestBoothSettingsWindow::defaultsWithNothingStored()
{
    TestYear year; // a settings file of its own, empty
    WindowContext context;
    // With nothing stored, the window opens on its defaults: empty text boxes, the captioned
    // default choices, no checks, a ten-second picture delay and the backup tree shown.
    BoothSettingsWindow w(context);
    for (QLineEdit *box : {w.m_headingBox, w.m_addressBox, w.m_phoneBox, w.m_mobileBox})
        QVERIFY(box->text().isEmpty());
    QCOMPARE(w.m_entryModeGroup->checkedButton()->text(), QStringLiteral("به صورت ساده "));
    QCOMPARE(w.m_backupGroup->checkedButton()->text(), QStringLiteral("فــعــال"));
    QCOMPARE(w.m_personSelectionGroup->checkedButton()->text(), QStringLiteral("انتخابي"));
    for (QCheckBox *check : {w.m_networkCheck, w.m_showChequesCheck, w.m_tomanCheck})
        QVERIFY(!check->isChecked());
    QCOMPARE(w.m_pictureSecondsBox->text(), QStringLiteral("10"));
    QCOMPARE(w.pictureSeconds(), 10);
    QVERIFY(treeShown(w));
}

void TestBoothSettingsWindow::everyValueRoundTrips()
{
    TestYear year;
    const QString backupFolder = QDir(year.folder()).filePath(QStringLiteral("bak"));
    // The folder must exist before setBackupPath is given it.
    QVERIFY(QDir().mkpath(backupFolder));
    WindowContext context;
    {
        BoothSettingsWindow w(context);
        QVERIFY(showActive(w));
        w.m_headingBox->setText(QStringLiteral("حجره ميوه")); // keyClicks types Latin-1 only
        w.m_addressBox->setText(QStringLiteral("ميدان بار"));
        // Plain ASCII text can be typed key by key.
        QTest::keyClicks(w.m_phoneBox, QStringLiteral("021-555"));
        QTest::keyClicks(w.m_mobileBox, QStringLiteral("0912"));
        // Entry mode 0 and person selection 1 are chosen. The backup group is left on its default,
        // which loads back as 0.
        choose(w.m_entryModeGroup, 0);
        choose(w.m_personSelectionGroup, 1);
        for (QCheckBox *check : {w.m_networkCheck, w.m_showChequesCheck, w.m_tomanCheck})
            QTest::mouseClick(check, Qt::LeftButton);
        w.setBackupPath(backupFolder);
        QTest::mouseClick(w.m_okButton, Qt::LeftButton);
        // OK closes the window, and the window is destroyed at the end of the block, before the
        // values are read back.
        QCOMPARE(w.result(), int(QDialog::Accepted));
    }
    const BoothSettings s = BoothSettings::load();
    QCOMPARE(s.title, QStringLiteral("حجره ميوه"));
    QCOMPARE(s.address, QStringLiteral("ميدان بار"));
    QCOMPARE(s.tel, QStringLiteral("021-555"));
    QCOMPARE(s.mobile, QStringLiteral("0912"));
    QCOMPARE(s.entryMode, 0);
    QCOMPARE(s.backup, 0);
    QCOMPARE(s.personSelection, 1);
    // Paths are compared after cleaning, since separators or a trailing slash may differ.
    QCOMPARE(QDir::cleanPath(s.backupPath), QDir::cleanPath(backupFolder));
    QVERIFY(s.network && s.showCheck && s.toman);
    // The picture folder and the delay are the main window's to write.
    QVERIFY(!Registry(Registry::Key::Zava).contains(QStringLiteral("PicturePath")));
    QVERIFY(!Registry(Registry::Key::Zava).contains(QStringLiteral("Time")));

    // Opened again, the window shows what was stored; the second answer of a choice too.
    Registry(Registry::Key::Zava).setValue(QStringLiteral("backup"), 1);
    Registry(Registry::Key::Zava).setValue(QStringLiteral("TIME"), 25);
    BoothSettingsWindow again(context);
    QCOMPARE(again.m_headingBox->text(), s.title);
    QCOMPARE(again.m_mobileBox->text(), s.mobile);
    QCOMPARE(again.m_entryModeGroup->checkedId(), 0);
    QCOMPARE(again.m_backupGroup->checkedId(), 1);
    QCOMPARE(again.m_personSelectionGroup->checkedId(), 1);
    QVERIFY(again.m_networkCheck->isChecked() && again.m_showChequesCheck->isChecked() &&
            again.m_tomanCheck->isChecked());
    QCOMPARE(QDir::cleanPath(again.backupPath()), QDir::cleanPath(backupFolder));
    QCOMPARE(again.pictureSeconds(), 25);
}

void TestBoothSettingsWindow::backupTreeFollowsTheChoice()
{
    TestYear year;
    WindowContext context;
    BoothSettingsWindow w(context);
    QVERIFY(showActive(w));
    QVERIFY(treeShown(w));
    // Choice 1 hides the tree and its label; choice 0 shows them again.
    choose(w.m_backupGroup, 1);
    QVERIFY(!treeShown(w));
    choose(w.m_backupGroup, 1); // a second click on the same choice changes nothing
    QVERIFY(!treeShown(w));
    choose(w.m_backupGroup, 0);
    QVERIFY(treeShown(w));

    // When 1 is stored before the window opens, the backup choice hides the tree from the start.
    Registry(Registry::Key::Zava).setValue(QStringLiteral("BackUp"), 1);
    BoothSettingsWindow inactive(context);
    QVERIFY(!treeShown(inactive));
}

void TestBoothSettingsWindow::enterPassesOverChoices()
{
    TestYear year;
    WindowContext context;
    BoothSettingsWindow w(context);
    QVERIFY(showActive(w));
    // Passing over a setting with Enter must not change it.
    w.m_networkCheck->setFocus();
    // Return moves focus to the next check without toggling it; Shift+Return moves focus back,
    // also without toggling.
    QTest::keyClick(w.m_networkCheck, Qt::Key_Return);
    QVERIFY(!w.m_networkCheck->isChecked());
    QCOMPARE(QApplication::focusWidget(), w.m_showChequesCheck);
    QTest::keyClick(w.m_showChequesCheck, Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), w.m_networkCheck);
    QVERIFY(!w.m_showChequesCheck->isChecked());

    // Return on choice 1 of the entry group leaves id 1 checked and does not move focus to choice
    // 0.
    QAbstractButton *simple = w.m_entryModeGroup->button(1);
    simple->setFocus();
    QTest::keyClick(simple, Qt::Key_Return);
    QCOMPARE(w.m_entryModeGroup->checkedId(), 1);
    QVERIFY(QApplication::focusWidget() != w.m_entryModeGroup->button(0));
}

void TestBoothSettingsWindow::headingFontRewritesKolDbg()
{
    TestYear year;
    WindowContext context;
    // The window is given this object, and the heading font must change in it.
    ReportFonts fonts; // the main window's
    QFont big(QStringLiteral("Noto Sans"));
    big.setPointSize(18);
    big.setBold(true);
    BoothSettingsWindow w(context);
    // The fonts file is written to the year's folder, where reread loads it.
    w.setDbgFolder(year.folder());
    w.setReportFonts(&fonts);
    QFont offered;
    // Stands in for the font dialog: it records the font it is offered and answers with an
    // 18-point bold font.
    w.setFontChooser([&](const QFont &initial, QWidget *) -> std::optional<QFont> {
        offered = initial;
        return big;
    });
    QVERIFY(showActive(w));
    QTest::mouseClick(w.m_headingFontButton, Qt::LeftButton);

    // With nothing stored, the dialog is offered the default font. The chosen font goes into the
    // given fonts and into the file, the total report's font stays the default, and focus moves to
    // OK.
    QCOMPARE(offered, ReportFonts::defaultFont());
    QCOMPARE(fonts.font(ReportFonts::Letterhead), big);
    ReportFonts reread;
    QVERIFY(reread.load(year.folder()));
    QCOMPARE(reread.font(ReportFonts::Letterhead).pointSize(), 18);
    QVERIFY(reread.font(ReportFonts::Letterhead).bold());
    QCOMPARE(reread.font(ReportFonts::TotalReport), ReportFonts::defaultFont());
    QCOMPARE(QApplication::focusWidget(), w.m_okButton);
}

void TestBoothSettingsWindow::picturesOfTheChosenFolder()
{
    TestYear year;
    QDir dir(year.folder());
    // The folder holds one image, a text file and a subfolder; only the image should be listed.
    dir.mkpath(QStringLiteral("pics/inner"));
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QVERIFY(image.save(dir.filePath(QStringLiteral("pics/a.jpg"))));
    // Opening the file for writing creates it empty.
    QFile(dir.filePath(QStringLiteral("pics/note.txt"))).open(QIODevice::WriteOnly);
    const QString pics = QDir::cleanPath(dir.filePath(QStringLiteral("pics")));
    // The path is stored before the window opens, so the browser starts in this folder.
    Registry(Registry::Key::Zava).setValue(QStringLiteral("PicturePath"), pics);

    WindowContext context;
    BoothSettingsWindow w(context);
    QVERIFY(showActive(w));
    PictureBrowser *p = w.m_pictures;
    QCOMPARE(w.m_pictureFolderLabel->text(), pics);
    QCOMPARE(p->m_fileList->count(), 1);
    QCOMPARE(p->m_fileList->item(0)->text(), QStringLiteral("a.jpg"));
    QVERIFY(!p->m_preview->pixmap().isNull()); // shown on activation

    const auto inner = p->m_folderList->findItems(QStringLiteral("inner"), Qt::MatchExactly);
    QCOMPARE(inner.size(), 1);
    p->m_folderList->setFocus();
    p->m_folderList->setCurrentItem(inner.first());
    // Return on a folder entry enters it; the empty subfolder lists no files and clears the
    // preview.
    QTest::keyClick(p->m_folderList, Qt::Key_Return);
    QCOMPARE(w.picturePath(), pics + QStringLiteral("/inner"));
    QCOMPARE(p->m_fileList->count(), 0);
    QVERIFY(p->m_preview->pixmap().isNull());
    // Row 0 is the parent entry; Return on it goes back up.
    p->m_folderList->setCurrentRow(0); // ".."
    QTest::keyClick(p->m_folderList, Qt::Key_Return);
    QCOMPARE(w.picturePath(), pics);
}

QTEST_MAIN(TestBoothSettingsWindow)
#include "tst_boothsettingswindow.moc"
