/*
 * Keeps the booth's folders and files readable by their owner alone and lets a file be swapped in
 * one step. makeFolder and createEmpty set owner-only permissions on what they create, while
 * restrict and restrictYear tighten existing files. syncToDisk and replace let a caller write a
 * new file, flush it and rename it over the old one. Windows and other systems take separate
 * branches.
 */
#include "privatefiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace PrivateFiles
{

bool makeFolder(const QString &path)
{
    if (path.isEmpty())
        return false;
    QStringList missing;
    // Walks up from the target and collects each ancestor that does not exist yet, outermost
    // first, so only folders this call makes get their permissions changed, never existing
    // parents.
    for (QString p = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
         !p.isEmpty() && !QFileInfo::exists(p); p = QFileInfo(p).absolutePath()) {
        missing.prepend(p);
        // The root's absolute path is itself, so the walk stops there instead of looping.
        if (QFileInfo(p).absolutePath() == p)
            break;
    }
    if (!QDir().mkpath(path))
        return false;
    for (const QString &made : missing)
        QFile::setPermissions(made, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return true;
}

bool restrict(const QString &file)
{
#ifdef Q_OS_WIN
    Q_UNUSED(file);
    return true;
#else
    return QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
#endif
}

bool createEmpty(const QString &file)
{
    QFile made(file);
    // NewOnly makes the open fail when the file already exists, so an existing file is never
    // truncated.
    if (!made.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                   QFile::ReadOwner | QFile::WriteOwner))
        return false;
    made.close();
    // The umask may have taken more than it should not give; never less than the user's.
    return restrict(file);
}

void restrictYear(const QString &yearFile)
{
    // The empty suffix covers the year file itself; missing side files are skipped.
    for (const char *side : {"", "-wal", "-shm", "-journal"}) {
        const QString f = yearFile + QLatin1String(side);
        if (QFileInfo::exists(f))
            restrict(f);
    }
}

bool syncToDisk(const QString &file)
{
#ifdef Q_OS_WIN
    const HANDLE h = CreateFileW(reinterpret_cast<const wchar_t *>(file.utf16()), GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    const bool ok = FlushFileBuffers(h);
    CloseHandle(h);
    return ok;
#else
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
#endif
}

bool replace(const QString &from, const QString &to, QString *error)
{
#ifdef Q_OS_WIN
    const bool ok = MoveFileExW(reinterpret_cast<const wchar_t *>(from.utf16()),
                                reinterpret_cast<const wchar_t *>(to.utf16()),
                                MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!ok && error)
        *error = QStringLiteral("cannot replace ") + to;
    return ok;
#else
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
        if (error)
            *error = QStringLiteral("cannot replace %1: %2")
                         .arg(to, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    // The rename itself reaches the disk with the folder's entry.
    const int dir = ::open(QFile::encodeName(QFileInfo(to).absolutePath()).constData(), O_RDONLY);
    // The folder's flush result is ignored: the rename has already succeeded, so true is returned
    // either way.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
#endif
}

} // namespace PrivateFiles
