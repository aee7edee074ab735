/*
 * Drives the picture and booth settings dialog with keys and clicks the way a clerk would, each
 * test inside a fresh TestYear whose settings start empty. Values entered in the dialog are stored
 * once BtnOk accepts it, are then read through BoothSettings::load, and are shown again by the
 * next dialog built, which reads the Zava registry key in its constructor. Other tests check that
 * the backup tree follows the backup choice, that Enter moves focus without toggling a setting,
 * that the heading font button rewrites the letterhead font in the year's folder, and that the
 * picture browser lists the chosen folder.
 */
#include "boothsettings.h"
#include "picturebrowser.h"
#include "registry.h"
#include "reportfonts.h"
#include "testyear.h"
#include "tfrmselectpicture.h"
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
// Returns whether the window really became active; the key clicks and focus checks that follow
// only behave as in use on an active window, so every caller verifies this first.
bool showActive(QWidget &window)
{
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
}

// As the clerk does: to the choice, then Space.
void choose(QButtonGroup *group, int id)
{
    // Focus is set first so that Space reaches this button as keyboard input would; the id must
    // belong to the group, since button() returns null for an unknown id.
    group->button(id)->setFocus();
    QTest::keyClick(group->button(id), Qt::Key_Space);
}

bool treeShown(const TFrmSelectPicture &w)
{
    // isVisibleTo asks about the dialog rather than the screen, so this answers the same before
    // the dialog is shown, as in defaultsWithNothingStored, and after.
    return w.TreeBackUpPath->isVisibleTo(&w) && w.LabelBackUpPath->isVisibleTo(&w);
}
} // namespace

class TestSelectPicture : public QObject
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

void TestSelectPicture::defaultsWithNothingStored()
{
    TestYear year; // a settings file of its own, empty
    WindowContext context;
    TFrmSelectPicture w(context);
    for (QLineEdit *box : {w.EditTittel, w.EditAdderss, w.EditTel, w.EditMobile})
        QVERIFY(box->text().isEmpty());
    // Each group must have a checked button even with nothing stored; checkedButton() is null
    // otherwise and the text comparison would fail on it.
    QCOMPARE(w.RadioGroupTypePardar->checkedButton()->text(), QStringLiteral("به صورت ساده "));
    QCOMPARE(w.RadioGroupBackUp->checkedButton()->text(), QStringLiteral("فــعــال"));
    QCOMPARE(w.RadioGroupPersonSelection->checkedButton()->text(), QStringLiteral("انتخابي"));
    for (QCheckBox *check : {w.CheckNetWork, w.CheckShowCheck, w.CheckToman})
        QVERIFY(!check->isChecked());
    // The default delay appears both as the box text and through pictureSeconds, so the two must
    // agree.
    QCOMPARE(w.Edit2->text(), QStringLiteral("10"));
    QCOMPARE(w.pictureSeconds(), 10);
    // With the backup choice on by default, the tree and its label start visible.
    QVERIFY(treeShown(w));
}

void TestSelectPicture::everyValueRoundTrips()
{
    TestYear year;
    // The folder must exist before setBackupPath; the stored path is later compared after
    // cleanPath, so separators and a trailing slash do not matter.
    const QString backupFolder = QDir(year.folder()).filePath(QStringLiteral("bak"));
    QVERIFY(QDir().mkpath(backupFolder));
    WindowContext context;
    {
        TFrmSelectPicture w(context);
        QVERIFY(showActive(w));
        w.EditTittel->setText(QStringLiteral("حجره ميوه")); // keyClicks types Latin-1 only
        w.EditAdderss->setText(QStringLiteral("ميدان بار"));
        QTest::keyClicks(w.EditTel, QStringLiteral("021-555"));
        QTest::keyClicks(w.EditMobile, QStringLiteral("0912"));
        choose(w.RadioGroupTypePardar, 0);
        choose(w.RadioGroupPersonSelection, 1);
        // All three boxes start unchecked, so one click each turns them all on.
        for (QCheckBox *check : {w.CheckNetWork, w.CheckShowCheck, w.CheckToman})
            QTest::mouseClick(check, Qt::LeftButton);
        w.setBackupPath(backupFolder);
        QTest::mouseClick(w.BtnOk, Qt::LeftButton);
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
    QCOMPARE(QDir::cleanPath(s.backupPath), QDir::cleanPath(backupFolder));
    QVERIFY(s.network && s.showCheck && s.toman);
    // The picture folder and the delay are the main window's to write.
    QVERIFY(!Registry(Registry::Key::Zava).contains(QStringLiteral("PicturePath")));
    QVERIFY(!Registry(Registry::Key::Zava).contains(QStringLiteral("Time")));

    // Opened again, the window shows what was stored; the second answer of a choice too.
    Registry(Registry::Key::Zava).setValue(QStringLiteral("backup"), 1);
    Registry(Registry::Key::Zava).setValue(QStringLiteral("TIME"), 25);
    TFrmSelectPicture again(context);
    QCOMPARE(again.EditTittel->text(), s.title);
    QCOMPARE(again.EditMobile->text(), s.mobile);
    QCOMPARE(again.RadioGroupTypePardar->checkedId(), 0);
    QCOMPARE(again.RadioGroupBackUp->checkedId(), 1);
    QCOMPARE(again.RadioGroupPersonSelection->checkedId(), 1);
    QVERIFY(again.CheckNetWork->isChecked() && again.CheckShowCheck->isChecked() &&
            again.CheckToman->isChecked());
    QCOMPARE(QDir::cleanPath(again.backupPath()), QDir::cleanPath(backupFolder));
    // 25 comes from the value written above, not the default 10.
    QCOMPARE(again.pictureSeconds(), 25);
}

void TestSelectPicture::backupTreeFollowsTheChoice()
{
    TestYear year;
    WindowContext context;
    TFrmSelectPicture w(context);
    QVERIFY(showActive(w));
    QVERIFY(treeShown(w));
    choose(w.RadioGroupBackUp, 1);
    QVERIFY(!treeShown(w));
    choose(w.RadioGroupBackUp, 1); // a second click on the same choice changes nothing
    QVERIFY(!treeShown(w));
    choose(w.RadioGroupBackUp, 0);
    QVERIFY(treeShown(w));

    // The tree is already hidden in a dialog built with backup stored as 1, with no click, so its
    // visibility is set from the loaded value as well as on a change.
    Registry(Registry::Key::Zava).setValue(QStringLiteral("BackUp"), 1);
    TFrmSelectPicture inactive(context);
    QVERIFY(!treeShown(inactive));
}

void TestSelectPicture::enterPassesOverChoices()
{
    TestYear year;
    WindowContext context;
    TFrmSelectPicture w(context);
    QVERIFY(showActive(w));
    // Passing over a setting with Enter must not change it.
    w.CheckNetWork->setFocus();
    // Return on a check box moves focus to the next one instead of toggling it; Shift+Return below
    // goes back.
    QTest::keyClick(w.CheckNetWork, Qt::Key_Return);
    QVERIFY(!w.CheckNetWork->isChecked());
    QCOMPARE(QApplication::focusWidget(), w.CheckShowCheck);
    QTest::keyClick(w.CheckShowCheck, Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), w.CheckNetWork);
    QVERIFY(!w.CheckShowCheck->isChecked());

    // Button 1 is the choice already checked by default, so Return on it must leave id 1 checked
    // and must not land focus on button 0.
    QAbstractButton *simple = w.RadioGroupTypePardar->button(1);
    simple->setFocus();
    QTest::keyClick(simple, Qt::Key_Return);
    QCOMPARE(w.RadioGroupTypePardar->checkedId(), 1);
    QVERIFY(QApplication::focusWidget() != w.RadioGroupTypePardar->button(0));
}

void TestSelectPicture::headingFontRewritesKolDbg()
{
    TestYear year;
    WindowContext context;
    ReportFonts fonts; // the main window's
    QFont big(QStringLiteral("Noto Sans"));
    big.setPointSize(18);
    big.setBold(true);
    TFrmSelectPicture w(context);
    w.setDbgFolder(year.folder());
    w.setReportFonts(&fonts);
    QFont offered;
    // The injected chooser replaces the font dialog so nothing modal opens; it records the font it
    // was offered and answers with 18 point bold.
    w.setFontChooser([&](const QFont &initial, QWidget *) -> std::optional<QFont> {
        offered = initial;
        return big;
    });
    QVERIFY(showActive(w));
    QTest::mouseClick(w.BtnHeadingFont, Qt::LeftButton);

    // No letterhead font is stored yet, so the chooser is offered the default.
    QCOMPARE(offered, ReportFonts::defaultFont());
    // The ReportFonts object passed in is changed in place, and the reread below shows it was also
    // saved to the folder given to setDbgFolder.
    QCOMPARE(fonts.font(ReportFonts::Letterhead), big);
    ReportFonts reread;
    QVERIFY(reread.load(year.folder()));
    QCOMPARE(reread.font(ReportFonts::Letterhead).pointSize(), 18);
    QVERIFY(reread.font(ReportFonts::Letterhead).bold());
    // Only the letterhead changes; the total report font stays at the default.
    QCOMPARE(reread.font(ReportFonts::TotalReport), ReportFonts::defaultFont());
    QCOMPARE(QApplication::focusWidget(), w.BtnOk);
}

void TestSelectPicture::picturesOfTheChosenFolder()
{
    TestYear year;
    QDir dir(year.folder());
    // A subfolder, a jpg and a text file: only the jpg may appear in the file list.
    dir.mkpath(QStringLiteral("pics/inner"));
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QVERIFY(image.save(dir.filePath(QStringLiteral("pics/a.jpg"))));
    QFile(dir.filePath(QStringLiteral("pics/note.txt"))).open(QIODevice::WriteOnly);
    const QString pics = QDir::cleanPath(dir.filePath(QStringLiteral("pics")));
    // Stored before the dialog is built, so it opens on this folder.
    Registry(Registry::Key::Zava).setValue(QStringLiteral("PicturePath"), pics);

    WindowContext context;
    TFrmSelectPicture w(context);
    QVERIFY(showActive(w));
    PictureBrowser *p = w.Pictures;
    QCOMPARE(w.Label2->text(), pics);
    QCOMPARE(p->FileListBox1->count(), 1);
    QCOMPARE(p->FileListBox1->item(0)->text(), QStringLiteral("a.jpg"));
    QVERIFY(!p->Image1->pixmap().isNull()); // shown on activation

    const auto inner = p->DirectoryListBox1->findItems(QStringLiteral("inner"), Qt::MatchExactly);
    QCOMPARE(inner.size(), 1);
    p->DirectoryListBox1->setFocus();
    p->DirectoryListBox1->setCurrentItem(inner.first());
    // Return enters the selected subfolder: picturePath follows, and since inner holds no files
    // the list empties and the shown picture is cleared.
    QTest::keyClick(p->DirectoryListBox1, Qt::Key_Return);
    QCOMPARE(w.picturePath(), pics + QStringLiteral("/inner"));
    QCOMPARE(p->FileListBox1->count(), 0);
    QVERIFY(p->Image1->pixmap().isNull());
    p->DirectoryListBox1->setCurrentRow(0); // ".."
    QTest::keyClick(p->DirectoryListBox1, Qt::Key_Return);
    // Going up through ".." must give the plain folder path, not one ending in "/inner/..".
    QCOMPARE(w.picturePath(), pics);
}

QTEST_MAIN(TestSelectPicture)
#include "tst_selectpicture.moc"
