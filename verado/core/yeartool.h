#pragma once

#include "connectionstring.h"

#include <QString>
#include <QDateTime>
#include <QStringList>

// The fiscal-year tool's operations on the years of the engine the settings name: read the
// settings, make a year active, back a year up, restore one. The window and the command line
// both call these, so they show the same messages and keep the same settings.
namespace YearTool
{

struct Activation {
    bool ok = false;
    QString message;          // shown when not ok
    ConnectionString connection;
    QStringList years;        // oldest first
    QString dataPath;         // DataBasePath
    QString nextName;         // the name the next year will take
    // The year the settings name when its file (or server database) is gone: it can only be
    // restored, and no new year is opened while it is missing.
    QString missing;
};

struct Outcome {
    bool ok = false;
    QString message; // the clerk's message, success or failure
    QString detail;  // the engine's own words, when something failed
};

// Reads ConnectionString and DataBasePath, writing the platform's defaults only where a value is
// missing (a configured connection that cannot be reached is left as it is), and lists the years.
Activation activate();
// Makes the year active: its connection and name go to the settings.
Outcome use(const QString &name);
// A backup of the year in the file, which is replaced whole.
Outcome backup(const QString &name, const QString &file);
// Puts the backup in place of the year. Refused while another program has the year open; a
// dated copy of the year as it was is kept beside the years first. A year that is bad (its
// bytes are kept as they are in that copy) or missing is restored too: a missing one to the
// name the settings know or the one the backup file is named for.
Outcome restore(const QString &name, const QString &file);

// The name a chosen backup file gets: ".Bak" is added unless the name already ends so.
QString backupFileName(const QString &chosen);
// Where the copy of a year taken before a restore goes: beside the years, dated.
QString safetyCopyName(const QString &folder, const QString &name, const QDateTime &now);
// The active year's name in the settings.
QString activeName();

inline const QString kDone = QStringLiteral(".عمليات با موفقيت انجام شد");
inline const QString kFailed = QStringLiteral("!عمليات ناموفق بود");
inline const QString kNoYear = QStringLiteral("!اين سال مالي وجود ندارد");
inline const QString kNoFiles = QStringLiteral("!سيستم قادر به شناسايي فايل ها نيست");
inline const QString kNoConnection =
    QStringLiteral("!سيستم قادر به برقراري ارتباط با داده ها نمي باشد ");
inline const QString kNoFile = QStringLiteral("!فايل وجود ندارد");
// Beside the name of the active year whose file is gone.
inline const QString kMissingNote =
    QStringLiteral("(فايل اين سال مالي وجود ندارد؛ آن را از پشتيبان بازيابي كنيد)");
// " .بـه عـنـوان سـال مـالـي فـعـال در نـظر گـرفـتـه شـد << " name " >> "
QString activatedMessage(const QString &name);

} // namespace YearTool
