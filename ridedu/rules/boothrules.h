#pragma once

#include <QString>
#include <functional>

class BoothData;
class Prompter;

// Hangs the save rules of each subsystem on the booth's shared row sets. The rules ask their
// questions through the prompter and date their rows by the working date.
namespace BoothRules
{
void install(BoothData &booth, Prompter &prompter, std::function<QString()> workingDate);
} // namespace BoothRules
