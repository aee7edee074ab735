#pragma once

#include <QString>
#include <QStringList>

// Prepares what the first start of the main program needs, making only what is missing: the
// data folder, the first year database with its reserved rows and first user, and the
// registry values that name it. Nothing that exists is changed.
class FirstYearSetup
{
public:
    struct Options {
        QString userName;     // empty: the first user's default
        QString password;     // empty: the first user's default
        QString dataBasePath; // empty: DataBasePath, else the platform's default
    };
    struct Result {
        bool ok = false;
        QString yearFile;
        QString error;
        QStringList made; // what this run created, for the report printed to the user
    };

    static Result run(const Options &options);
};
