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
const QString kUp = QStringLiteral("..");
const QSize kPreview(220, 165);
} // namespace

PictureBrowser::PictureBrowser(QWidget *parent) : QWidget(parent)
{
    DriveComboBox1 = new QComboBox(this);
    DriveComboBox1->setObjectName(QStringLiteral("DriveComboBox1"));
    for (const QFileInfo &drive : QDir::drives())
        DriveComboBox1->addItem(QDir::toNativeSeparators(drive.absoluteFilePath()),
                                drive.absoluteFilePath());
    DirectoryListBox1 = new QListWidget(this);
    DirectoryListBox1->setObjectName(QStringLiteral("DirectoryListBox1"));
    FileListBox1 = new QListWidget(this);
    FileListBox1->setObjectName(QStringLiteral("FileListBox1"));
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(kPreview);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setFrameShape(QFrame::StyledPanel);

    auto *folders = new QVBoxLayout;
    folders->addWidget(DriveComboBox1);
    folders->addWidget(DirectoryListBox1);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addLayout(folders, 1);
    row->addWidget(FileListBox1, 1);
    row->addWidget(Image1);

    connect(DriveComboBox1, &QComboBox::activated, this,
            [this](int index) { setFolder(DriveComboBox1->itemData(index).toString()); });
    // Enter (or a double click) opens the chosen folder, as in a folder list of old.
    DirectoryListBox1->setProperty("ownEnter", true);
    connect(DirectoryListBox1, &QListWidget::itemActivated, this, &PictureBrowser::openFolder);
    connect(FileListBox1, &QListWidget::currentRowChanged, this,
            [this] { showPicture(currentFile()); });
}

void PictureBrowser::setFolder(const QString &folder)
{
    QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        dir = QDir::root();
    m_folder = QDir::cleanPath(dir.absolutePath());

    DirectoryListBox1->clear();
    if (!dir.isRoot())
        DirectoryListBox1->addItem(kUp);
    DirectoryListBox1->addItems(
        dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));

    const QSignalBlocker block(FileListBox1);
    FileListBox1->clear();
    FileListBox1->addItems(
        dir.entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name | QDir::IgnoreCase));
    Image1->clear();

    for (int i = 0; i < DriveComboBox1->count(); ++i) {
        if (m_folder.startsWith(DriveComboBox1->itemData(i).toString(), Qt::CaseInsensitive))
            DriveComboBox1->setCurrentIndex(i);
    }
    emit folderChanged(m_folder);
}

QString PictureBrowser::currentFile() const
{
    const QListWidgetItem *item = FileListBox1->currentItem();
    return item ? QDir(m_folder).filePath(item->text()) : QString();
}

void PictureBrowser::showCurrentPicture()
{
    if (!FileListBox1->currentItem() && FileListBox1->count() > 0)
        FileListBox1->setCurrentRow(0); // shows it
    else
        showPicture(currentFile());
}

void PictureBrowser::openFolder(QListWidgetItem *item)
{
    if (!item)
        return;
    QDir dir(m_folder);
    if (item->text() == kUp ? dir.cdUp() : dir.cd(item->text()))
        setFolder(dir.absolutePath());
}

void PictureBrowser::showPicture(const QString &file)
{
    const QPixmap picture(file);
    if (file.isEmpty() || picture.isNull()) {
        Image1->clear();
        return;
    }
    Image1->setPixmap(
        picture.scaled(Image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}
