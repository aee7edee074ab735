/*
 * Builds a modal settings dialog from three group boxes: the heading, the program switches and the
 * pictures. It fills the controls from BoothSettings::load, and the OK button writes them back
 * through save, emits settingsSaved and accepts. The three radio groups store each choice as the
 * checked button's place in its item list. The backup folder lives in m_backupPath, which is set
 * from the stored value or by moving the current index in a file-system tree. The tree and its
 * label are shown only while the first backup choice is checked. A chosen heading font is saved to
 * the report fonts at once, apart from confirm.
 */
#include "boothsettingswindow.h"

#include "boothsettings.h"
#include "choiceenter.h"
#include "enternavigation.h"
#include "paths.h"
#include "picturebrowser.h"
#include "reportfonts.h"
#include "windowcontext.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileSystemModel>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTreeView>
#include <QVBoxLayout>

namespace
{
// The picture delay in seconds, used whenever the stored or typed value is not a positive number.
constexpr int kDefaultSeconds = 10;
} // namespace

// The context is not used. m_dbgFolder and m_chooseFont start from Paths::dbgFolder() and
// fontDialogChooser(), and the setters can replace both after construction.
BoothSettingsWindow::BoothSettingsWindow(const WindowContext &, QWidget *parent)
    : QDialog(parent), m_dbgFolder(Paths::dbgFolder()), m_chooseFont(fontDialogChooser())
{
    setWindowTitle(QStringLiteral("مشخصات ظاهري سيستم"));
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);

    m_okButton = new QPushButton(QStringLiteral("تائيد"), this);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    // With autoDefault off, Enter pressed in another control does not click this button.
    m_okButton->setAutoDefault(false);
    // The build functions create every control and m_folders that loadSettings fills, so
    // loadSettings must stay after them.
    QGroupBox *heading = buildHeading();
    QGroupBox *program = buildProgram();
    QGroupBox *pictures = buildPictures();

    auto *top = new QHBoxLayout;
    top->addWidget(heading, 1);
    top->addWidget(program, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_okButton);
    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(pictures);
    main->addLayout(buttons);

    connect(m_okButton, &QPushButton::clicked, this, &BoothSettingsWindow::confirm);
    EnterNavigation::install(this);
    ChoiceEnter::install(this);
    loadSettings();
}

QGroupBox *BoothSettingsWindow::buildHeading()
{
    auto *group = new QGroupBox(QStringLiteral("مـشـخـصـات حـجـره : "), this);
    // The lambda stores the new edit in the member passed by reference and returns it for addRow.
    auto box = [group](QLineEdit *&edit, const char *name) {
        edit = new QLineEdit(group);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setMinimumWidth(240);
        return edit;
    };
    m_headingFontButton = new QPushButton(QStringLiteral("فونت سربرگ"), group);
    m_headingFontButton->setObjectName(QStringLiteral("headingFontButton"));
    m_headingFontButton->setAutoDefault(false);
    auto *form = new QFormLayout(group);
    form->addRow(QStringLiteral("عـنـوان : "), box(m_headingBox, "headingBox"));
    form->addRow(QStringLiteral("آدرس : "), box(m_addressBox, "addressBox"));
    form->addRow(QStringLiteral("تـلـفـن : "), box(m_phoneBox, "phoneBox"));
    form->addRow(QStringLiteral("هـمـراه : "), box(m_mobileBox, "mobileBox"));
    form->addRow(QString(), m_headingFontButton);
    connect(m_headingFontButton, &QPushButton::clicked, this,
            &BoothSettingsWindow::chooseHeadingFont);
    return group;
}

QGroupBox *BoothSettingsWindow::buildPictures()
{
    auto *group = new QGroupBox(QStringLiteral("تـنـظـيـمـات تـصـاويـر : "), this);
    m_pictures = new PictureBrowser(group);
    m_pictures->setObjectName(QStringLiteral("pictures"));
    m_pictureFolderLabel = new QLabel(group);
    m_pictureFolderLabel->setObjectName(QStringLiteral("pictureFolderLabel"));
    m_pictureFolderLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The box starts at the default delay; loadSettings then puts in the stored value.
    m_pictureSecondsBox = new QLineEdit(QString::number(kDefaultSeconds), group);
    m_pictureSecondsBox->setObjectName(QStringLiteral("pictureSecondsBox"));
    // The validator allows only 1 to 86400 while typing. The box can still be left empty, which is
    // why pictureSeconds checks the text again.
    m_pictureSecondsBox->setValidator(new QIntValidator(1, 86400, m_pictureSecondsBox));
    m_pictureSecondsBox->setMaximumWidth(80);

    auto *path = new QHBoxLayout;
    path->addWidget(new QLabel(QStringLiteral("مسير-->"), group));
    path->addWidget(m_pictureFolderLabel, 1);
    path->addWidget(new QLabel(QStringLiteral("زمان تاخير-->"), group));
    path->addWidget(m_pictureSecondsBox);
    auto *layout = new QVBoxLayout(group);
    layout->addWidget(new QLabel(QStringLiteral("مسير عكسهاي نمايش داده شده در صفحه اصلي"), group));
    layout->addWidget(m_pictures);
    layout->addLayout(path);
    // The label follows every folder change of the browser, including the setFolder call in
    // loadSettings.
    connect(m_pictures, &PictureBrowser::folderChanged, m_pictureFolderLabel, &QLabel::setText);
    return group;
}

QGroupBox *BoothSettingsWindow::choiceGroup(QButtonGroup *&group, const QString &title,
                                            const QStringList &items)
{
    auto *box = new QGroupBox(title, this);
    group = new QButtonGroup(box);
    auto *layout = new QVBoxLayout(box);
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items.at(i), box);
        // Ids run 0, 1, … in item order. In the backup group, id 0 is the first item, which
        // followBackupChoice treats as active.
        group->addButton(button, i); // the stored value is the item's place
        layout->addWidget(button);
    }
    return box;
}

QGroupBox *BoothSettingsWindow::buildProgram()
{
    auto *group = new QGroupBox(QStringLiteral("تـنـظـيـمات بـرنـامـه : "), this);
    QGroupBox *entry = choiceGroup(
        m_entryModeGroup, QStringLiteral("نحوه ثبت دريافتي ها وپرداختي ها  :  "),
        {QStringLiteral("به صورت نمايش مانده حساب اشخاص"), QStringLiteral("به صورت ساده ")});
    QGroupBox *backup =
        choiceGroup(m_backupGroup, QStringLiteral("تـهـيـه خـودكـار پـشـتـيـبـان : "),
                    {QStringLiteral("فــعــال"), QStringLiteral("غــيــر فــعــال")});
    QGroupBox *search = choiceGroup(m_personSelectionGroup, QStringLiteral("نحوه جستجوي اشخاص:"),
                                    {QStringLiteral("انتخابي"), QStringLiteral("نمايش همه افراد")});

    m_backupPathLabel = new QLabel(QStringLiteral("مسير پشتيبان خودكار:"), group);
    m_backupPathLabel->setObjectName(QStringLiteral("backupPathLabel"));
    m_folders = new QFileSystemModel(this);
    // Only folders and drives are listed, without files and without . or ..
    m_folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_folders->setRootPath(QString()); // the whole computer
    m_backupPathTree = new QTreeView(group);
    m_backupPathTree->setObjectName(QStringLiteral("backupPathTree"));
    m_backupPathTree->setModel(m_folders);
    m_backupPathTree->setHeaderHidden(true);
    // Only column 0, the folder name, stays visible; every later column of the model is hidden.
    for (int column = 1; column < m_folders->columnCount(); ++column)
        m_backupPathTree->hideColumn(column);
    // Short enough that the whole window fits a 1366×768 screen; the tree scrolls.
    m_backupPathTree->setMinimumHeight(80);

    m_networkCheck = new QCheckBox(QStringLiteral("تنظيمات شبكه"), group);
    m_networkCheck->setObjectName(QStringLiteral("networkCheck"));
    m_showChequesCheck = new QCheckBox(QStringLiteral("نمايش چک ها"), group);
    m_showChequesCheck->setObjectName(QStringLiteral("showChequesCheck"));
    m_tomanCheck = new QCheckBox(QStringLiteral("کارکرد مبلغ به تومان"), group);
    m_tomanCheck->setObjectName(QStringLiteral("tomanCheck"));

    auto *grid = new QGridLayout(group);
    grid->addWidget(entry, 0, 0);
    grid->addWidget(search, 0, 1);
    grid->addWidget(backup, 1, 0);
    auto *checks = new QVBoxLayout;
    checks->addWidget(m_networkCheck);
    checks->addWidget(m_showChequesCheck);
    checks->addWidget(m_tomanCheck);
    checks->addStretch(1);
    grid->addLayout(checks, 1, 1);
    grid->addWidget(m_backupPathLabel, 2, 0, 1, 2);
    grid->addWidget(m_backupPathTree, 3, 0, 1, 2);

    // idClicked fires only on a click, not on setChecked, which is why loadSettings calls
    // followBackupChoice itself.
    connect(m_backupGroup, &QButtonGroup::idClicked, this,
            &BoothSettingsWindow::followBackupChoice);
    connect(m_backupPathTree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                // Both a user click and the setCurrentIndex call in setBackupPath store the
                // model's path of the new current folder. An invalid index leaves m_backupPath as
                // it was.
                if (current.isValid())
                    m_backupPath = m_folders->filePath(current);
            });
    return group;
}

void BoothSettingsWindow::loadSettings()
{
    const BoothSettings s = BoothSettings::load();
    m_headingBox->setText(s.title);
    m_addressBox->setText(s.address);
    m_phoneBox->setText(s.tel);
    m_mobileBox->setText(s.mobile);
    // A stored number outside the choices leaves the default choice.
    auto choose = [](QButtonGroup *group, int id, int fallback) {
        QAbstractButton *b = group->button(id);
        (b ? b : group->button(fallback))->setChecked(true);
    };
    // The fallback is the default-constructed value. For example, a stored entryMode of 5 has no
    // button, so the default's button is checked instead.
    choose(m_entryModeGroup, s.entryMode, BoothSettings().entryMode);
    choose(m_backupGroup, s.backup, BoothSettings().backup);
    choose(m_personSelectionGroup, s.personSelection, BoothSettings().personSelection);
    m_networkCheck->setChecked(s.network);
    m_showChequesCheck->setChecked(s.showCheck);
    m_tomanCheck->setChecked(s.toman);
    setBackupPath(s.backupPath);
    // Needed because the setChecked calls above do not emit idClicked; without it the tree's
    // visibility would not match the loaded choice.
    followBackupChoice();
    // A blank or whitespace-only stored path falls back to the default picture folder.
    m_pictures->setFolder(s.picturePath.trimmed().isEmpty() ? Paths::defaultPictureFolder()
                                                            : s.picturePath);
    // A stored delay of 0 or less shows as 10.
    m_pictureSecondsBox->setText(
        QString::number(s.pictureSeconds > 0 ? s.pictureSeconds : kDefaultSeconds));
}

void BoothSettingsWindow::setBackupPath(const QString &folder)
{
    m_backupPath = folder;
    const QModelIndex index = m_folders->index(folder);
    // A folder the model cannot index, such as an empty or missing path, is kept as text while the
    // tree's current index stays unchanged. A valid index is then overwritten through
    // currentChanged with the model's form of the path.
    if (!index.isValid())
        return;
    m_backupPathTree->setCurrentIndex(index);
    m_backupPathTree->scrollTo(index);
}

QString BoothSettingsWindow::picturePath() const
{
    return m_pictures->folder();
}

int BoothSettingsWindow::pictureSeconds() const
{
    bool ok = false;
    // For example, " 15 " gives 15, while an empty box, "0" or "abc" gives 10.
    const int seconds = m_pictureSecondsBox->text().trimmed().toInt(&ok);
    return ok && seconds > 0 ? seconds : kDefaultSeconds;
}

void BoothSettingsWindow::followBackupChoice()
{
    // Only id 0, the first backup item, shows the tree. Any other id, including -1 when no button
    // is checked, hides the tree and its label.
    const bool active = m_backupGroup->checkedId() == 0;
    m_backupPathLabel->setVisible(active);
    m_backupPathTree->setVisible(active);
}

void BoothSettingsWindow::chooseHeadingFont()
{
    // Without the main window's fonts, a local ReportFonts is loaded from m_dbgFolder, changed and
    // saved back, and dropped when the method returns.
    ReportFonts own;
    ReportFonts *fonts = m_reportFonts;
    if (!fonts) {
        own.load(m_dbgFolder);
        fonts = &own;
    }
    // The chooser starts from the current letterhead font; an empty result means no choice was
    // made, and nothing is saved.
    const std::optional<QFont> font = m_chooseFont(fonts->font(ReportFonts::Letterhead), this);
    if (!font)
        return;
    // Only the font changes; the existing letterhead colour is passed back unchanged.
    fonts->set(ReportFonts::Letterhead, *font, fonts->color(ReportFonts::Letterhead));
    fonts->save(m_dbgFolder);
    m_okButton->setFocus(Qt::OtherFocusReason);
}

void BoothSettingsWindow::confirm()
{
    BoothSettings s = BoothSettings::load(); // keeps the picture folder and delay as stored
    s.title = m_headingBox->text();
    s.address = m_addressBox->text();
    s.tel = m_phoneBox->text();
    s.mobile = m_mobileBox->text();
    // checkedId is -1 when no button of a group is checked; loadSettings checks one button in each
    // group when the fallback exists.
    s.entryMode = m_entryModeGroup->checkedId();
    s.backup = m_backupGroup->checkedId();
    s.personSelection = m_personSelectionGroup->checkedId();
    // The folder is saved even while the tree is hidden because automatic backup is off.
    s.backupPath = m_backupPath;
    s.network = m_networkCheck->isChecked();
    s.showCheck = m_showChequesCheck->isChecked();
    s.toman = m_tomanCheck->isChecked();
    s.save();
    // The signal is emitted after save, so a receiver that loads the settings gets the new values.
    emit settingsSaved();
    accept();
}

void BoothSettingsWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centres the window on its screen each time it is shown; with no screen the position stays as
    // it was.
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    m_pictures->showCurrentPicture();
    // Each show puts the focus on the heading box.
    m_headingBox->setFocus(Qt::OtherFocusReason);
}
