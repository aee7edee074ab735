#pragma once

#include "windowcontext.h"

#include <QObject>
#include <memory>

class Prompter;
class TDm;
class TFrmFirst;
class TFrmMain;
class TSplashForm;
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
    TFrmMain *mainWindow() const { return m_main.get(); }
    TDm *dataModule() const { return m_dm.get(); }

    static QString programTitle();

private:
    void wireCommands();

    Prompter &m_prompter;
    std::unique_ptr<WorkingDate> m_workingDate;
    std::unique_ptr<TDm> m_dm;
    std::unique_ptr<TFrmMain> m_main;
    std::unique_ptr<TFrmFirst> m_login;
    TSplashForm *m_splash = nullptr;
    WindowContext m_context;
};
