#pragma once
// The program's main window, which only the program itself may include.
class MainWindow;
