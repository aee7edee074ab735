/*
 * A folder and picture chooser. The drive combo and the folder list both lead to setFolder, which
 * rebuilds both lists from the chosen directory and emits folderChanged. Moving through the file
 * list sends the full path from currentFile to showPicture. m_folder is the state every path is
 * built from. The constructor never calls setFolder, so the lists stay empty until a caller sets a
 * folder.
 */
#include "picturebrowser.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QVBoxLayout>

namespace
{
// This entry is shown first for every folder except the root, and openFolder matches it to go up
// one level.
const QString kUp = QStringLiteral("..");
// The preview has a fixed size, and pictures are scaled to fit inside it.
const QSize kPreview(180, 135);
} // namespace

PictureBrowser::PictureBrowser(QWidget *parent) : QWidget(parent)
{
    m_driveCombo = new QComboBox(this);
    m_driveCombo->setObjectName(QStringLiteral("driveCombo"));
    // Each drive shows its path with native separators but keeps the QDir form as item data, which
    // setFolder compares with m_folder.
    for (const QFileInfo &drive : QDir::drives())
        m_driveCombo->addItem(QDir::toNativeSeparators(drive.absoluteFilePath()),
                              drive.absoluteFilePath());
    m_folderList = new QListWidget(this);
    m_folderList->setObjectName(QStringLiteral("folderList"));
    m_fileList = new QListWidget(this);
    m_fileList->setObjectName(QStringLiteral("fileList"));
    m_preview = new QLabel(this);
    m_preview->setObjectName(QStringLiteral("preview"));
    m_preview->setFixedSize(kPreview);
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setFrameShape(QFrame::StyledPanel);

    auto *folders = new QVBoxLayout;
    folders->addWidget(m_driveCombo);
    folders->addWidget(m_folderList);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addLayout(folders, 1);
    row->addWidget(m_fileList, 1);
    row->addWidget(m_preview);

    // activated fires only when the user chooses an item, so the setCurrentIndex calls in
    // setFolder do not loop back here.
    connect(m_driveCombo, &QComboBox::activated, this,
            [this](int index) { setFolder(m_driveCombo->itemData(index).toString()); });
    // Enter (or a double click) opens the chosen folder, as in a folder list of old.
    m_folderList->setProperty("ownEnter", true);
    connect(m_folderList, &QListWidget::itemActivated, this, &PictureBrowser::openFolder);
    connect(m_fileList, &QListWidget::currentRowChanged, this,
            [this] { showPicture(currentFile()); });
}

void PictureBrowser::setFolder(const QString &folder)
{
    QDir dir(folder);
    // An empty or missing folder falls back to the filesystem root, so m_folder is never empty
    // after this call.
    if (folder.isEmpty() || !dir.exists())
        dir = QDir::root();
    m_folder = QDir::cleanPath(dir.absolutePath());

    m_folderList->clear();
    if (!dir.isRoot())
        m_folderList->addItem(kUp);
    m_folderList->addItems(
        dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));

    // The blocker stops the clear and refill from firing currentRowChanged and loading pictures
    // while the list is half built, so the preview is cleared directly instead.
    const QSignalBlocker block(m_fileList);
    m_fileList->clear();
    m_fileList->addItems(
        dir.entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name | QDir::IgnoreCase));
    m_preview->clear();

    // Every drive whose path is a prefix of the folder selects itself in turn, so the last match
    // wins and a folder that matches none leaves the combo as it was. For example, with drives C:/
    // and D:/, the folder D:/pics selects D:/.
    for (int i = 0; i < m_driveCombo->count(); ++i) {
        if (m_folder.startsWith(m_driveCombo->itemData(i).toString(), Qt::CaseInsensitive))
            m_driveCombo->setCurrentIndex(i);
    }
    emit folderChanged(m_folder);
}

QString PictureBrowser::currentFile() const
{
    const QListWidgetItem *item = m_fileList->currentItem();
    // Joins the item's name onto m_folder, and returns an empty string when no row is current.
    return item ? QDir(m_folder).filePath(item->text()) : QString();
}

void PictureBrowser::showCurrentPicture()
{
    // setCurrentRow emits currentRowChanged, and that connection draws the picture, so the else
    // branch covers a row that is already current or an empty list.
    if (!m_fileList->currentItem() && m_fileList->count() > 0)
        m_fileList->setCurrentRow(0); // shows it
    else
        showPicture(currentFile());
}

void PictureBrowser::openFolder(QListWidgetItem *item)
{
    if (!item)
        return;
    QDir dir(m_folder);
    // dir moves only when cdUp or cd succeeds, so a failed move leaves the lists untouched.
    if (item->text() == kUp ? dir.cdUp() : dir.cd(item->text()))
        setFolder(dir.absolutePath());
}

void PictureBrowser::showPicture(const QString &file)
{
    const QPixmap picture(file);
    // An empty path or an unreadable image clears the preview, so the last picture does not stay
    // on screen.
    if (file.isEmpty() || picture.isNull()) {
        m_preview->clear();
        return;
    }
    m_preview->setPixmap(
        picture.scaled(m_preview->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}
