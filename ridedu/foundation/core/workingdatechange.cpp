/*
 * Accepts a working date only when the box is filled and CheckDate returns 4.
 */
#include "workingdatechange.h"

#include "workingdates.h"

namespace WorkingDateChange {

bool accepts(const QString &dateText, Prompter &prompter)
{
    return !isEmptyDate(dateText) && CheckDate(dateText, prompter) == 4;
}

} // namespace WorkingDateChange
