/*
 * Runs the program's start in a fixed order: builds the main window and its error handler, shows
 * the login, then opens the year named in the configuration behind a splash whose progress bar
 * moves as the data module loads. After a successful connection it links the data module, the save
 * rules, the logged-in user and the command handlers to the main window, then turns the splash
 * into the about box. run() returns false on every path that ends the program before the main
 * window shows.
 */
#include "startupsequence.h"

#include "boothdata.h"
#include "boothrules.h"
#include "commandwiring.h"
#include "loginwindow.h"
#include "mainwindow.h"
#include "prompter.h"
#include "registry.h"
#include "splashwindow.h"
#include "startupbatches.h"
#include "workingdate.h"

#include <QApplication>

StartupSequence::StartupSequence(Prompter &prompter)
    : m_prompter(prompter), m_workingDate(std::make_unique<WorkingDate>())
{
}

StartupSequence::~StartupSequence()
{
    // Windows first, then the data module whose rows they show.
    m_login.reset();
    // The splash is a child of the main window, so it goes with it here.
    m_main.reset();
    m_booth.reset();
}

QString StartupSequence::programTitle()
{
    return QStringLiteral("ريدو - حسابداري حجره ميوه و تره بار");
}

bool StartupSequence::run()
{
    m_main = std::make_unique<MainWindow>(m_workingDate.get(), m_prompter);
    m_main->installErrorHandler();
    m_login = std::make_unique<LoginWindow>(m_workingDate.get(), m_prompter);
    // A missing or bad year has been named to the clerk already; nothing can be done with it.
    if (m_login->yearFault() != DbFaults::Kind::None)
        return false;
    // The rest of run() needs an accepted login, because only then is the configured database name
    // in place.
    if (m_login->exec() != QDialog::Accepted)
        return false;

    Registry config(Registry::Key::ConfigDB);
    const QString dbName = config.text(ConfigDB::DbName);
    m_splash = new SplashWindow(dbName, m_main.get());
    m_splash->show();
    // repaint() paints at once, since the message loop is not yet running to show the splash
    // otherwise.
    m_splash->repaint();
    m_main->setYearName(dbName);

    m_booth = std::make_unique<BoothData>();
    QString error;
    // On failure the splash is hidden before the error box so the message is not covered.
    if (!m_booth->connectTo(ConnectionString::parse(config.text(ConfigDB::ConnectionString)),
                            &error)) {
        m_splash->hide();
        m_prompter.error(error);
        return false;
    }
    m_splash->advance(5);
    StartupBatches::ensureDataBasePath(config);
    m_booth->openShared(m_workingDate->text(), [this](int by) { m_splash->advance(by); });

    m_main->setDataModule(m_booth.get());
    // The rules read the working date through the pointer each time, so a later date change
    // reaches them.
    BoothRules::install(*m_booth, m_prompter, [wd = m_workingDate.get()] { return wd->text(); });
    if (m_login->user())
        m_main->setCurrentUser(*m_login->user());
    wireCommands();

    m_splash->hide();
    m_splash->becomeAboutBox();
    m_main->setAboutBox(m_splash);
    m_main->showMaximized();
    m_main->startPictures();
    return true;
}

// The context must be filled before the global wireCommands (the :: selects it over this member)
// hands it to the windows it wires.
void StartupSequence::wireCommands()
{
    m_context.booth = m_booth.get();
    m_context.workingDate = m_workingDate.get();
    m_context.prompter = &m_prompter;
    ::wireCommands(*m_main, m_context);
}
