#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

// Shown while the program prepares its data after login; afterwards it is the about box.
class TSplashForm : public QDialog
{
    Q_OBJECT
public:
    explicit TSplashForm(const QString &dbName, QWidget *parent = nullptr);

    void advance(int by);
    // Turns the splash into the bordered about box, without its progress bar.
    void becomeAboutBox();
    bool isAboutBox() const { return m_about; }

    QLabel *LDBName = nullptr;
    QProgressBar *P = nullptr;

private:
    bool m_about = false;
};
