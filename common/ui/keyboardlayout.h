#pragma once

// The booth types Persian: the program selects the Persian keyboard layout ("00000429") for
// itself at start. Elsewhere than on Windows the desktop chooses the layout and this does nothing.
void selectPersianKeyboard();
