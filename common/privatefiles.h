#pragma once

#include <QString>

// The booth's files hold money and password hashes, so they are the user's alone whatever the
// umask: folders 0700, files 0600. A file that must never be missing (a backup) is replaced in
// one step. The only platform-specific calls of the programs live here.
namespace PrivateFiles
{
// Makes the folder when missing; every folder it makes is the user's alone.
bool makeFolder(const QString &path);
// Readable and writable by the user alone (a no-op on Windows, where the profile is private).
bool restrict(const QString &file);
// A new empty file, the user's alone from its first byte (whatever the umask); false when it
// exists already or cannot be made. What SQLite writes beside it (its journal) takes its mode.
bool createEmpty(const QString &file);
// The year file and the side files SQLite keeps beside it (-wal, -shm, -journal), where present.
void restrictYear(const QString &yearFile);
// Flushes the file's contents to the disk.
bool syncToDisk(const QString &file);
// Renames `from` over `to` in one step: `to` is the old file until it is the new one.
bool replace(const QString &from, const QString &to, QString *error = nullptr);
} // namespace PrivateFiles
