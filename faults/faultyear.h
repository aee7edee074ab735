#pragma once

#include "boothdata.h"
#include "dberrorpolicy.h"
#include "prompter.h"
#include "sqlexec.h"
#include "testyear.h"

#include <QString>
#include <QVariant>

// A year with the booth's shared row sets and every save rule, as the program runs them, and
// the program-wide error policy answering through a scripted prompter. The faults the suite
// forces are made on this year's connection or on a second one to the same file.
struct FaultYear {
    static inline const QString kDay = QStringLiteral("03/09/15");
    static constexpr int kBuyer = 25;
    static constexpr int kApple = 101;
    static constexpr int kSentLoad = 7;

    TestYear year;
    BoothData booth;
    ScriptedPrompter prompter;
    int load = 0;

    FaultYear();
    ~FaultYear();

    bool run(const QString &sql, const QVariantList &params = {});
    QVariant scalar(const QString &sql, const QVariantList &params = {});
    int count(const QString &table);
};
