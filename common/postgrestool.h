#pragma once

#include "connectionstring.h"

#include <QString>

// PostgreSQL's client programs (pg_dump, pg_restore, psql): where they are, and the connection
// they are given.
namespace PostgresTool
{
// On the PATH, else in Debian's folders of each server version, the newest first: a newer
// client reads every older server, an older one refuses a newer server. Empty when missing.
QString find(const QString &name);
// The connection values as libpq reads them, each quoted, so no name is taken for an option and
// no password is ever among them.
QString conninfo(const ConnectionString &cs);
} // namespace PostgresTool
