/*
 * On Windows only, loads and activates the Persian layout; elsewhere nothing happens.
 */
#include "keyboardlayout.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

void selectPersianKeyboard()
{
#ifdef Q_OS_WIN
    LoadKeyboardLayoutW(L"00000429", KLF_ACTIVATE);
#endif
}
