#pragma once

#include "windowcontext.h"

class MainWindow;

// Gives each command of the main window the window it opens, and fills the context's services
// that other windows call (calculator, person balance). Windows are made on first use and
// live until the program ends, unless their preparation asks for a fresh one.
void wireCommands(MainWindow &main, WindowContext &context);
