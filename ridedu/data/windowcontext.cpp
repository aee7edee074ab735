/*
 * Gives the working date's text, or an empty string when no WorkingDate is attached.
 */
#include "windowcontext.h"

#include "workingdate.h"

QString WindowContext::workingDateText() const
{
    return workingDate ? workingDate->text() : QString();
}
