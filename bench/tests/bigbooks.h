#pragma once

#include "boothdata.h"
#include "prompter.h"
#include "testyear.h"
#include "windowcontext.h"
#include "workingdate.h"

#include <QString>

// A generated month of a busy booth with its money scaled up, so that line amounts run to 11-13
// digits and totals to 13-15, with a few rows of 15 digits and negative ones, and every name as
// long as its column takes: the figures a printout must never cut. The books stay consistent
// because every money column is multiplied by the same factor.
struct BigBooks {
    TestYear year;
    BoothData booth;
    WorkingDate workingDate;
    ScriptedPrompter prompter;

    QString first, last; // the month
    QString day;         // the working day: the chosen owner's last settled load
    int owner = 0;       // an owner with a few loads, not one of the busiest
    qint64 load = 0;     // his load on the day, the current waybill
    int buyer = 0;       // a buyer with several lines on the day
    int invoice = 0;     // a page of sale lines, printed as an invoice
    qint64 sentLoad = 0; // a bought load with purchase lines
    int garden = 0;      // cold storage: a garden of the owner with loads stored on the day
    int store = 0;

    // Fills, scales and opens the books on the day; false with *error when a step fails.
    bool make(QString *error);

    QSqlDatabase db() const { return booth.db(); }
    WindowContext context() { return {&booth, &workingDate, &prompter, {}, {}}; }
};
