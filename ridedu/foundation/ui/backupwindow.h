#pragma once

#include "windowcontext.h"

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;

// Backs the active year up to a file the user chooses. The program ends when this window
// closes, for whatever reason: the window calls endProgram once (the main window closes itself
// with its closing steps). Restoring a year is the fiscal-year tool's work, not this window's.
class BackupWindow : public QDialog
{
    Q_OBJECT
public:
    // Asks for the backup file; an empty name means the user cancelled.
    using FileChooser = std::function<QString(QWidget *parent)>;

    BackupWindow(const WindowContext &context, std::function<void()> endProgram,
                 QWidget *parent = nullptr);

    // Tests give the file name here instead of the save dialog.
    void setFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }
    static QString dialogFilter();
    static QString successMessage();
    static QString failureMessage();

    QPushButton *m_backupButton = nullptr;
    QPushButton *m_restoreButton = nullptr;
    QLabel *m_restoreLabel = nullptr;

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void backUp();
    static QString askFileName(QWidget *parent);

    WindowContext m_context;
    std::function<void()> m_endProgram;
    FileChooser m_chooseFile;
    bool m_ended = false;
};
