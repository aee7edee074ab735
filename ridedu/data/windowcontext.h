#pragma once

#include <QString>
#include <functional>

class Prompter;
class BoothData;
class WorkingDate;

// What every window of the program is given: the shared data module, the working date, the
// prompter, and the few services of the main window that other windows call.
struct WindowContext {
    BoothData *booth = nullptr;
    WorkingDate *workingDate = nullptr;
    Prompter *prompter = nullptr;
    // F7 in the windows that list it.
    std::function<void()> openCalculator;
    // F10 in the windows that offer a person's balance: the balances window opens on the name.
    std::function<void(const QString &personName)> showBalance;

    QString workingDateText() const;
};
