/*
 * Points XDG_RUNTIME_DIR at a per-user folder under the temporary folder, but only after checking
 * that folder's type, owner and mode.
 */
#include "RuntimeFolder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace
{

constexpr mode_t kPrivateMode = 0700;
constexpr mode_t kPermissionBits = 07777;

bool IsPrivateFolder(const QByteArray &path)
{
    struct stat info {
    };
    // lstat does not follow a symbolic link, so a link to a folder fails S_ISDIR.
    return ::lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() && (info.st_mode & kPermissionBits) == kPrivateMode;
}

} // namespace

void EnsureRuntimeFolder()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    const QByteArray path =
        QFile::encodeName(QDir::tempPath() + u"/portico-runtime-"_s + QString::number(::geteuid()));
    // An existing folder is no failure here; the check below decides on it.
    if (::mkdir(path.constData(), kPrivateMode) != 0 && errno != EEXIST)
        return;
    if (IsPrivateFolder(path))
        qputenv("XDG_RUNTIME_DIR", path);
}
