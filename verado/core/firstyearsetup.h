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
        // Set: the year lives on this PostgreSQL server, and the settings are pointed at it.
        // The password is never taken here: libpq reads ~/.pgpass (or PGPASSFILE), or the server
        // trusts the desk's user.
        QString pgHost;
        int pgPort = 0;
        QString pgUser;
    };
    struct Result {
        bool ok = false;
        QString yearFile; // SQLite: the year file; PostgreSQL: the year database's name
        QString error;
        QStringList made; // what this run created, for the report printed to the user
    };

    static Result run(const Options &options);
};
