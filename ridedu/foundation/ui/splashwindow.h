#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

// Shown while the program prepares its data after login; afterwards it is the about box.
class SplashWindow : public QDialog
{
    Q_OBJECT
public:
    explicit SplashWindow(const QString &dbName, QWidget *parent = nullptr);

    void advance(int by);
    // Turns the splash into the bordered about box, without its progress bar.
    void becomeAboutBox();
    bool isAboutBox() const { return m_about; }

    QLabel *m_yearLabel = nullptr;
    QProgressBar *m_progress = nullptr;

private:
    bool m_about = false;
};
