#pragma once

#include "fontchooser.h"

#include <QDialog>

class PictureBrowser;
class QButtonGroup;
class QCheckBox;
class QFileSystemModel;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;
class ReportFonts;
struct WindowContext;

// The booth settings window: the printout heading, the background pictures, the automatic
// backup and the switches other windows consult, all kept under `SoftWare\Zava`.
// "تائيد" writes every value but the picture folder and the delay, which the main window takes
// from picturePath() and pictureSeconds() once the window has closed.
class BoothSettingsWindow : public QDialog
{
    Q_OBJECT
public:
    explicit BoothSettingsWindow(const WindowContext &context, QWidget *parent = nullptr);

    // The printout fonts the heading font belongs to (the main window's); without them the
    // window reads and rewrites Kol.dbg on its own.
    void setReportFonts(ReportFonts *fonts) { m_reportFonts = fonts; }
    void setDbgFolder(const QString &folder) { m_dbgFolder = folder; }
    void setFontChooser(FontChooser chooser) { m_chooseFont = std::move(chooser); }

    // Puts the stored values (or their defaults) into the controls; done when created.
    void loadSettings();

    QString picturePath() const;
    int pictureSeconds() const; // 10 when the box holds no positive number
    QString backupPath() const { return m_backupPath; }
    // Chooses a folder in the backup tree.
    void setBackupPath(const QString &folder);

    QLineEdit *m_headingBox = nullptr;
    QLineEdit *m_addressBox = nullptr;
    QLineEdit *m_phoneBox = nullptr;
    QLineEdit *m_mobileBox = nullptr;
    QPushButton *m_headingFontButton = nullptr;
    PictureBrowser *m_pictures = nullptr;
    QLabel *m_pictureFolderLabel = nullptr;   // the picture folder
    QLineEdit *m_pictureSecondsBox = nullptr; // seconds between pictures
    QButtonGroup *m_entryModeGroup = nullptr;
    QButtonGroup *m_backupGroup = nullptr;
    QButtonGroup *m_personSelectionGroup = nullptr;
    QLabel *m_backupPathLabel = nullptr;
    QTreeView *m_backupPathTree = nullptr;
    QCheckBox *m_networkCheck = nullptr;
    QCheckBox *m_showChequesCheck = nullptr;
    QCheckBox *m_tomanCheck = nullptr;
    QPushButton *m_okButton = nullptr;

signals:
    // The heading may have changed: printouts that copied it when created are made anew.
    void settingsSaved();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QGroupBox *buildHeading();
    QGroupBox *buildPictures();
    QGroupBox *buildProgram();
    QGroupBox *choiceGroup(QButtonGroup *&group, const QString &title, const QStringList &items);
    void followBackupChoice();
    void chooseHeadingFont();
    void confirm();

    ReportFonts *m_reportFonts = nullptr;
    QString m_dbgFolder;
    FontChooser m_chooseFont;
    QFileSystemModel *m_folders = nullptr;
    QString m_backupPath;
};
