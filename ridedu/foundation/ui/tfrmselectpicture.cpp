/*
 * Edits the booth settings: letterhead text, three two-way program choices, three check boxes, the
 * automatic backup folder and the folder of pictures shown on the main screen. loadSettings()
 * fills the widgets from BoothSettings when the dialog is built. confirm() loads the stored
 * settings again, overwrites the fields this form owns, saves them, emits settingsSaved() and
 * accepts. The letterhead font is kept apart, in ReportFonts under the dbg folder, and is saved as
 * soon as a font is chosen, whether or not OK follows. The picture folder and delay are not
 * written by confirm(); they are read through picturePath() and pictureSeconds().
 */
#include "tfrmselectpicture.h"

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
// Seconds used when the delay box is empty, unreadable or not positive; also the box's starting
// text.
constexpr int kDefaultSeconds = 10;
} // namespace

// The constructor doesn't use the window context.
TFrmSelectPicture::TFrmSelectPicture(const WindowContext &, QWidget *parent)
    : QDialog(parent), m_dbgFolder(Paths::dbgFolder()), m_chooseFont(fontDialogChooser())
{
    setWindowTitle(QStringLiteral("مشخصات ظاهري سيستم"));
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);

    BtnOk = new QPushButton(QStringLiteral("تائيد"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    // With autoDefault off, Enter in the boxes doesn't press OK through QDialog's default-button
    // handling.
    BtnOk->setAutoDefault(false);
    QGroupBox *heading = buildHeading();
    QGroupBox *program = buildProgram();
    QGroupBox *pictures = buildPictures();

    auto *top = new QHBoxLayout;
    top->addWidget(heading, 1);
    top->addWidget(program, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnOk);
    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(pictures);
    main->addLayout(buttons);

    connect(BtnOk, &QPushButton::clicked, this, &TFrmSelectPicture::confirm);
    EnterNavigation::install(this);
    ChoiceEnter::install(this);
    // Settings are loaded last, once every widget and connection exists.
    loadSettings();
}

QGroupBox *TFrmSelectPicture::buildHeading()
{
    auto *group = new QGroupBox(QStringLiteral("مـشـخـصـات حـجـره : "), this);
    // The helper stores the new box in the member passed by reference and returns it for addRow.
    auto box = [group](QLineEdit *&edit, const char *name) {
        edit = new QLineEdit(group);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setMinimumWidth(240);
        return edit;
    };
    BtnHeadingFont = new QPushButton(QStringLiteral("فونت سربرگ"), group);
    BtnHeadingFont->setObjectName(QStringLiteral("BtnHeadingFont"));
    BtnHeadingFont->setAutoDefault(false);
    auto *form = new QFormLayout(group);
    form->addRow(QStringLiteral("عـنـوان : "), box(EditTittel, "EditTittel"));
    form->addRow(QStringLiteral("آدرس : "), box(EditAdderss, "EditAdderss"));
    form->addRow(QStringLiteral("تـلـفـن : "), box(EditTel, "EditTel"));
    form->addRow(QStringLiteral("هـمـراه : "), box(EditMobile, "EditMobile"));
    form->addRow(QString(), BtnHeadingFont);
    connect(BtnHeadingFont, &QPushButton::clicked, this, &TFrmSelectPicture::chooseHeadingFont);
    return group;
}

QGroupBox *TFrmSelectPicture::buildPictures()
{
    auto *group = new QGroupBox(QStringLiteral("تـنـظـيـمـات تـصـاويـر : "), this);
    Pictures = new PictureBrowser(group);
    Pictures->setObjectName(QStringLiteral("Pictures"));
    Label2 = new QLabel(group);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Edit2 = new QLineEdit(QString::number(kDefaultSeconds), group);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    // Accepted delays run from 1 second to 86400, one day.
    Edit2->setValidator(new QIntValidator(1, 86400, Edit2));
    Edit2->setMaximumWidth(80);

    auto *path = new QHBoxLayout;
    path->addWidget(new QLabel(QStringLiteral("مسير-->"), group));
    path->addWidget(Label2, 1);
    path->addWidget(new QLabel(QStringLiteral("زمان تاخير-->"), group));
    path->addWidget(Edit2);
    auto *layout = new QVBoxLayout(group);
    layout->addWidget(new QLabel(QStringLiteral("مسير عكسهاي نمايش داده شده در صفحه اصلي"), group));
    layout->addWidget(Pictures);
    layout->addLayout(path);
    // The path label follows the browser's folder as it changes.
    connect(Pictures, &PictureBrowser::folderChanged, Label2, &QLabel::setText);
    return group;
}

QGroupBox *TFrmSelectPicture::choiceGroup(QButtonGroup *&group, const QString &title,
                                          const QStringList &items)
{
    auto *box = new QGroupBox(title, this);
    group = new QButtonGroup(box);
    auto *layout = new QVBoxLayout(box);
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items.at(i), box);
        group->addButton(button, i); // the stored value is the item's place
        layout->addWidget(button);
    }
    return box;
}

QGroupBox *TFrmSelectPicture::buildProgram()
{
    auto *group = new QGroupBox(QStringLiteral("تـنـظـيـمات بـرنـامـه : "), this);
    QGroupBox *entry = choiceGroup(
        RadioGroupTypePardar, QStringLiteral("نحوه ثبت دريافتي ها وپرداختي ها  :  "),
        {QStringLiteral("به صورت نمايش مانده حساب اشخاص"), QStringLiteral("به صورت ساده ")});
    QGroupBox *backup =
        choiceGroup(RadioGroupBackUp, QStringLiteral("تـهـيـه خـودكـار پـشـتـيـبـان : "),
                    {QStringLiteral("فــعــال"), QStringLiteral("غــيــر فــعــال")});
    QGroupBox *search = choiceGroup(RadioGroupPersonSelection, QStringLiteral("نحوه جستجوي اشخاص:"),
                                    {QStringLiteral("انتخابي"), QStringLiteral("نمايش همه افراد")});

    LabelBackUpPath = new QLabel(QStringLiteral("مسير پشتيبان خودكار:"), group);
    LabelBackUpPath->setObjectName(QStringLiteral("LabelBackUpPath"));
    m_folders = new QFileSystemModel(this);
    // Only folders and drives are listed, without . and ..; the empty root path makes the model
    // start from the drives.
    m_folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_folders->setRootPath(QString()); // the whole computer
    TreeBackUpPath = new QTreeView(group);
    TreeBackUpPath->setObjectName(QStringLiteral("TreeBackUpPath"));
    TreeBackUpPath->setModel(m_folders);
    TreeBackUpPath->setHeaderHidden(true);
    // Columns 1 and up, QFileSystemModel's size, type and date, are hidden, leaving only the
    // folder name.
    for (int column = 1; column < m_folders->columnCount(); ++column)
        TreeBackUpPath->hideColumn(column);
    TreeBackUpPath->setMinimumHeight(140);

    CheckNetWork = new QCheckBox(QStringLiteral("تنظيمات شبكه"), group);
    CheckNetWork->setObjectName(QStringLiteral("CheckNetWork"));
    CheckShowCheck = new QCheckBox(QStringLiteral("نمايش چک ها"), group);
    CheckShowCheck->setObjectName(QStringLiteral("CheckShowCheck"));
    CheckToman = new QCheckBox(QStringLiteral("کارکرد مبلغ به تومان"), group);
    CheckToman->setObjectName(QStringLiteral("CheckToman"));

    auto *grid = new QGridLayout(group);
    grid->addWidget(entry, 0, 0);
    grid->addWidget(search, 0, 1);
    grid->addWidget(backup, 1, 0);
    auto *checks = new QVBoxLayout;
    checks->addWidget(CheckNetWork);
    checks->addWidget(CheckShowCheck);
    checks->addWidget(CheckToman);
    checks->addStretch(1);
    grid->addLayout(checks, 1, 1);
    grid->addWidget(LabelBackUpPath, 2, 0, 1, 2);
    grid->addWidget(TreeBackUpPath, 3, 0, 1, 2);

    // Choosing a backup option shows or hides the folder tree.
    connect(RadioGroupBackUp, &QButtonGroup::idClicked, this,
            &TFrmSelectPicture::followBackupChoice);
    connect(TreeBackUpPath->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                // Moving in the tree updates m_backupPath at once; confirm() stores whichever
                // folder was current last.
                if (current.isValid())
                    m_backupPath = m_folders->filePath(current);
            });
    return group;
}

void TFrmSelectPicture::loadSettings()
{
    const BoothSettings s = BoothSettings::load();
    EditTittel->setText(s.title);
    EditAdderss->setText(s.address);
    EditTel->setText(s.tel);
    EditMobile->setText(s.mobile);
    // A stored number outside the choices leaves the default choice.
    auto choose = [](QButtonGroup *group, int id, int fallback) {
        QAbstractButton *b = group->button(id);
        (b ? b : group->button(fallback))->setChecked(true);
    };
    // For example, a stored backup of 5 has no button, so the id in a default BoothSettings is
    // checked instead.
    choose(RadioGroupTypePardar, s.entryMode, BoothSettings().entryMode);
    choose(RadioGroupBackUp, s.backup, BoothSettings().backup);
    choose(RadioGroupPersonSelection, s.personSelection, BoothSettings().personSelection);
    CheckNetWork->setChecked(s.network);
    CheckShowCheck->setChecked(s.showCheck);
    CheckToman->setChecked(s.toman);
    // The path is set first. followBackupChoice() is then called by hand, because setChecked()
    // emits no idClicked.
    setBackupPath(s.backupPath);
    followBackupChoice();
    // A blank or whitespace-only stored folder falls back to Paths::defaultPictureFolder().
    Pictures->setFolder(s.picturePath.trimmed().isEmpty() ? Paths::defaultPictureFolder()
                                                          : s.picturePath);
    // A stored delay of 0 or less shows as 10.
    Edit2->setText(QString::number(s.pictureSeconds > 0 ? s.pictureSeconds : kDefaultSeconds));
}

void TFrmSelectPicture::setBackupPath(const QString &folder)
{
    // The path is kept even when the tree can't find the folder; only the tree selection is
    // skipped then.
    m_backupPath = folder;
    const QModelIndex index = m_folders->index(folder);
    if (!index.isValid())
        return;
    TreeBackUpPath->setCurrentIndex(index);
    TreeBackUpPath->scrollTo(index);
}

QString TFrmSelectPicture::picturePath() const
{
    return Pictures->folder();
}

int TFrmSelectPicture::pictureSeconds() const
{
    // For example, '' or 'abc' fails toInt() and '0' isn't positive, so each gives 10, while ' 30
    // ' gives 30.
    bool ok = false;
    const int seconds = Edit2->text().trimmed().toInt(&ok);
    return ok && seconds > 0 ? seconds : kDefaultSeconds;
}

void TFrmSelectPicture::followBackupChoice()
{
    // Id 0, the first backup choice, counts as active; any other id, or -1 when none is checked,
    // hides the path widgets.
    const bool active = RadioGroupBackUp->checkedId() == 0;
    LabelBackUpPath->setVisible(active);
    TreeBackUpPath->setVisible(active);
}

void TFrmSelectPicture::chooseHeadingFont()
{
    // Without a shared ReportFonts object, a local one is loaded from the dbg folder just for this
    // change.
    ReportFonts own;
    ReportFonts *fonts = m_reportFonts;
    if (!fonts) {
        own.load(m_dbgFolder);
        fonts = &own;
    }
    const std::optional<QFont> font = m_chooseFont(fonts->font(ReportFonts::Letterhead), this);
    // An empty optional, such as from a cancelled chooser, changes nothing.
    if (!font)
        return;
    // Only the font changes; the letterhead colour is kept, and the fonts are saved right away,
    // before OK.
    fonts->set(ReportFonts::Letterhead, *font, fonts->color(ReportFonts::Letterhead));
    fonts->save(m_dbgFolder);
    BtnOk->setFocus(Qt::OtherFocusReason);
}

void TFrmSelectPicture::confirm()
{
    BoothSettings s = BoothSettings::load(); // keeps the picture folder and delay as stored
    s.title = EditTittel->text();
    s.address = EditAdderss->text();
    s.tel = EditTel->text();
    s.mobile = EditMobile->text();
    // Each choice is stored as its button's place from choiceGroup(), or -1 if none is checked.
    s.entryMode = RadioGroupTypePardar->checkedId();
    s.backup = RadioGroupBackUp->checkedId();
    s.personSelection = RadioGroupPersonSelection->checkedId();
    s.backupPath = m_backupPath;
    s.network = CheckNetWork->isChecked();
    s.showCheck = CheckShowCheck->isChecked();
    s.toman = CheckToman->isChecked();
    s.save();
    emit settingsSaved();
    accept();
}

void TFrmSelectPicture::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    Pictures->showCurrentPicture();
    EditTittel->setFocus(Qt::OtherFocusReason);
}
