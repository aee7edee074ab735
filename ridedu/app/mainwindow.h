#pragma once

#include "backgroundpictures.h"
#include "reportfonts.h"
#include "users.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <optional>

class BackgroundImage;
class Prompter;
class QAction;
class QLabel;
class QTimer;
class QToolButton;
class BoothData;
class DateRangeDialog;
class WorkingDateDialog;
class SplashWindow;
class WorkingDate;

// The main window: the menu and large buttons that open every other window, the working date
// and year buttons, the clock, the background picture, and the program-wide error handler.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    MainWindow(WorkingDate *workingDate, Prompter &prompter, QWidget *parent = nullptr);
    ~MainWindow() override;

    void setDataModule(BoothData *booth);
    BoothData *dataModule() const;
    void setAboutBox(SplashWindow *splash);
    void setYearName(const QString &name);
    void setCurrentUser(const Users::User &user) { m_user = user; }
    std::optional<Users::User> currentUser() const { return m_user; }

    // A window of the command map is wired by giving its command something to run; commands
    // without one stay disabled.
    void setCommandHandler(const QString &id, std::function<void()> handler);
    bool isCommandAvailable(const QString &id) const;
    QAction *commandAction(const QString &id) const { return m_actions.value(id); }
    void runCommand(const QString &id);

    // How the program ends when the error handler is told No (tests replace it).
    void setQuitFunction(std::function<void()> quit) { m_quit = std::move(quit); }
    void installErrorHandler();

    // The text the balances window opens on (set by windows that offer a person's balance).
    void setBalanceSearchText(const QString &text) { m_balanceSearchText = text; }
    QString balanceSearchText() const { return m_balanceSearchText; }

    ReportFonts &reportFonts() { return m_reportFonts; }
    DateRangeDialog *rangeDialog() const { return m_range; }
    WorkingDateDialog *dateDialog() const { return m_dateDialog; }
    BackgroundPictures &pictures() { return m_pictures; }

    void changeWorkingDate();
    // Reads the picture settings and shows a first picture; done once the user has logged in,
    // so a cancelled login leaves the settings untouched.
    void startPictures();
    void showNextPicture();
    void showAbout();
    // Runs on the first activation: the reminder of cheques due.
    void firstActivation();

    QToolButton *m_workingDateButton = nullptr; // working date
    QToolButton *m_activeYearButton = nullptr;  // active year
    QToolButton *m_clockButton = nullptr;       // clock; closes the program
    BackgroundImage *m_background = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildMenus();
    void buildButtons();
    void buildStatusBar();
    void fitStatusPanels();
    void tick();
    void refreshCommand(const QString &id);

    WorkingDate *m_workingDate;
    Prompter &m_prompter;
    QPointer<BoothData> m_booth;
    QPointer<SplashWindow> m_about;
    std::optional<Users::User> m_user;
    QHash<QString, QAction *> m_actions;
    QHash<QString, std::function<void()>> m_handlers;
    QHash<QString, QList<QToolButton *>> m_buttons;
    std::function<void()> m_quit;
    QString m_balanceSearchText;
    ReportFonts m_reportFonts;
    BackgroundPictures m_pictures;
    DateRangeDialog *m_range = nullptr;
    WorkingDateDialog *m_dateDialog = nullptr;
    QTimer *m_clock = nullptr;
    bool m_reminderShown = false;
    bool m_closing = false;
};
