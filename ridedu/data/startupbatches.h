#pragma once

#include <QSqlDatabase>

class Registry;

// Statements every start runs on the year database.
namespace StartupBatches
{
// Adds `Person.Etebar` to databases made before it existed. Fails harmlessly when present.
void runEtebar(const QSqlDatabase &db);
// Keeps the opening-balance links of persons and accounts consistent.
bool runRepairs(const QSqlDatabase &db);
// An empty `DataBasePath` gets the platform's default folder; an existing value stays.
void ensureDataBasePath(Registry &configDb);
} // namespace StartupBatches
