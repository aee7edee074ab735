#pragma once

#include <QString>

class QApplication;

// Right-to-left layout, a Persian-capable application font and the program's title; both
// programs call this first thing in main().
void setUpPersianApplication(QApplication &app, const QString &title);
