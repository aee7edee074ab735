#pragma once

#include "windowcontext.h"

#include <QObject>
#include <memory>

class Prompter;
class BoothData;
class LoginWindow;
class MainWindow;
class SplashWindow;
class WorkingDate;

// The start of the program: main window (hidden), login, splash while the data module connects
// and opens the working day's rows, then the main window.
class StartupSequence
{
public:
    explicit StartupSequence(Prompter &prompter);
    ~StartupSequence();

    // True when the main window is showing and the message loop should run.
    bool run();
    MainWindow *mainWindow() const { return m_main.get(); }
    BoothData *dataModule() const { return m_booth.get(); }

    static QString programTitle();

private:
    void wireCommands();

    Prompter &m_prompter;
    std::unique_ptr<WorkingDate> m_workingDate;
    std::unique_ptr<BoothData> m_booth;
    std::unique_ptr<MainWindow> m_main;
    std::unique_ptr<LoginWindow> m_login;
    SplashWindow *m_splash = nullptr;
    WindowContext m_context;
};
