// A window that reaches up into the program's wiring: the layer check must refuse it.
#include "mainwindow.h"
