#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;

// The picture folder chooser of the settings window: a drive list, the folders of the current
// folder (Enter or a double click opens one, ".." goes up), its ".jpg" files and a preview.
class PictureBrowser : public QWidget
{
    Q_OBJECT
public:
    explicit PictureBrowser(QWidget *parent = nullptr);

    void setFolder(const QString &folder);
    QString folder() const { return m_folder; }
    // Full path of the chosen file of the list, empty when none.
    QString currentFile() const;
    // Shows the chosen file, choosing the first one when none is; an unreadable file shows none.
    void showCurrentPicture();

    QComboBox *m_driveCombo = nullptr;
    QListWidget *m_folderList = nullptr;
    QListWidget *m_fileList = nullptr;
    QLabel *m_preview = nullptr;

signals:
    void folderChanged(const QString &folder);

private:
    void openFolder(QListWidgetItem *item);
    void showPicture(const QString &file);

    QString m_folder;
};
