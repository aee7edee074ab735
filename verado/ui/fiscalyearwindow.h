#pragma once

#include <QDialog>
#include <functional>

class DateEdit;
class Prompter;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;

// The fiscal-year tool's one window: choose the active year, back a year up, restore one, and
// open the next year. It holds the boxes and keys; what each button does is YearTool's and
// YearCreation's.
class FiscalYearWindow : public QDialog
{
    Q_OBJECT
public:
    explicit FiscalYearWindow(Prompter &prompter, QWidget *parent = nullptr);

    // The file and folder choosers behind the "..." buttons; tests put their own answers here.
    std::function<QString()> chooseBackupFile;
    std::function<QString()> chooseRestoreFile;
    std::function<QString()> chooseDataFolder;

    // The activation steps: settings, year lists, the next year's name.
    void activate();

    QTabWidget *pages() const { return m_pages; }
    QComboBox *yearBox(int page) const;
    QLineEdit *backupPath() const { return m_backupPath; }
    QLineEdit *restorePath() const { return m_restorePath; }
    QLineEdit *dataFolder() const { return m_dataFolder; }
    QCheckBox *chequesBox() const { return m_cheques; }
    QCheckBox *loadsBox() const { return m_loads; }
    QCheckBox *sentLoadsBox() const { return m_sentLoads; }
    DateEdit *dateBox() const { return m_date; }
    QLabel *stageLabel() const { return m_stage; }
    QProgressBar *progress() const { return m_progress; }
    QString nextName() const { return m_nextName; }
    QPushButton *button(const QString &objectName) const;
    // The captions of the stages shown during the last creation, in order.
    QStringList shownStages() const { return m_shownStages; }

    void chooseYear();
    void backUp();
    void restore();
    void createYear();

protected:
    bool event(QEvent *event) override;

private:
    QWidget *yearPage();
    QWidget *backupPage();
    QWidget *restorePage();
    QWidget *newYearPage();
    void fitHeight(int page);
    void keepOnScreen();
    void browseBackup();
    void browseRestore();
    void browseFolder();

    Prompter &m_prompter;
    QTabWidget *m_pages = nullptr;
    QComboBox *m_years[3] = {nullptr, nullptr, nullptr};
    QLineEdit *m_backupPath = nullptr;
    QLineEdit *m_restorePath = nullptr;
    QLineEdit *m_dataFolder = nullptr;
    QCheckBox *m_cheques = nullptr;
    QCheckBox *m_loads = nullptr;
    QCheckBox *m_sentLoads = nullptr;
    DateEdit *m_date = nullptr;
    QLabel *m_stage = nullptr;
    QProgressBar *m_progress = nullptr;
    QString m_nextName; // the hidden box of the next year's name
    QStringList m_shownStages;
    bool m_busy = false;          // an operation runs: no activation meanwhile
    bool m_failureShown = false;  // the activation's failure is told once, not at every return
};
