#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One command of the main window: its menu group and item, its keys, its large button and
// the id of what it opens (the window's class name, or Exit, About, Receipts, Payments).
struct MainCommand {
    QString group;
    QString caption;
    const char *menuKey;     // menu shortcut, e.g. "Ctrl+B"
    const char *functionKey; // the window's own function key, e.g. "F5"
    QString button;          // caption of the large button, empty when none
    const char *idText;
    QString id = QString::fromLatin1(idText);
};

const QList<MainCommand> &mainCommands();
const MainCommand *findCommand(const QString &id);
QStringList commandGroups();
// Texts of the status-bar panels, in order.
QStringList statusPanels();
