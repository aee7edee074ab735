/*
 * Starts the application. It sets the names QSettings uses, applies the Persian keyboard and
 * application setup, and runs the startup sequence, entering the event loop only if that sequence
 * succeeds.
 */
#include "keyboardlayout.h"
#include "persianapp.h"
#include "qtprompter.h"
#include "startupsequence.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Zava"));
    QApplication::setApplicationName(QStringLiteral("Ridedu"));
    QApplication::setApplicationVersion(QStringLiteral("0.1"));
    selectPersianKeyboard();
    setUpPersianApplication(app, StartupSequence::programTitle());

    QtPrompter prompter;
    StartupSequence startup(prompter);
    // A failed or cancelled startup ends with code 0 without ever entering the event loop.
    if (!startup.run())
        return 0;
    return app.exec();
}
