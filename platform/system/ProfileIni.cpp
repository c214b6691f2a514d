#include "ProfileIni.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#ifndef _WIN32
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform
{
namespace
{

std::function<void()> &WriteHook()
{
    static std::function<void()> hook;
    return hook;
}

// Cuts to at most `units` UTF-16 code units without splitting a surrogate pair.
QString Truncated(const QString &text, int units)
{
    if (units <= 0)
        return {};
    if (text.size() <= units)
        return text;
    qsizetype cut = units;
    if (text[cut - 1].isHighSurrogate())
        --cut;
    return text.left(cut);
}

QString WithoutTrailingBlanks(QString text)
{
    while (!text.isEmpty() && (text.back() == u' ' || text.back() == u'\t'))
        text.chop(1);
    return text;
}

struct FileBytes {
    enum State { Missing, Unreadable, Read } state;
    QByteArray bytes;
};

// Reads at most kMaxProfileBytes from a file that is open and known to be regular; one byte more
// tells a file that grew past the limit since it was checked.
FileBytes ReadBounded(QFile &file)
{
    const QByteArray bytes = file.read(kMaxProfileBytes + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > kMaxProfileBytes)
        return {FileBytes::Unreadable, {}};
    return {FileBytes::Read, bytes};
}

#ifdef _WIN32

// Pipes and devices live outside the folder tree here, so a name in it is a file or a folder.
FileBytes ReadProfileBytes(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {FileBytes::Missing, {}};
    QFile file(path);
    if (!info.isFile() || info.size() > kMaxProfileBytes || !file.open(QIODevice::ReadOnly))
        return {FileBytes::Unreadable, {}};
    return ReadBounded(file);
}

#else

// Opens without waiting (a FIFO would otherwise block until a writer comes) and checks what was
// opened, not what the name showed a moment before.
FileBytes ReadProfileBytes(const QString &path)
{
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return {errno == ENOENT ? FileBytes::Missing : FileBytes::Unreadable, {}};
    struct stat status = {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_size > kMaxProfileBytes) {
        ::close(fd);
        return {FileBytes::Unreadable, {}};
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {FileBytes::Unreadable, {}};
    }
    return ReadBounded(file);
}

#endif

// Removes what an interrupted write left beside `path`: regular files named as the temporary
// files of QSaveFile (the file's name, a dot, six letters) that nobody has touched for a while.
void RemoveStaleTemporaries(const QString &path)
{
    const QFileInfo target(path);
    const QRegularExpression ours(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(target.fileName()) + QStringLiteral("\\.[A-Za-z]{6}")));
    const QDateTime staleBefore = QDateTime::currentDateTimeUtc().addSecs(-kStaleTemporarySeconds);
    const QDir folder = target.absoluteDir();
    const QFileInfoList candidates = folder.entryInfoList(
        {target.fileName() + QStringLiteral(".??????")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo &candidate : candidates) {
        if (ours.match(candidate.fileName()).hasMatch() && !candidate.isSymLink() &&
            candidate.lastModified() < staleBefore)
            QFile::remove(candidate.filePath());
    }
}

bool ReplaceFile(const QString &path, const QByteArray &bytes)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    RemoveStaleTemporaries(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    if (WriteHook())
        WriteHook()();
    return file.commit();
}

} // namespace

ProfileFile ProfileFile::Read(const QString &file)
{
    ProfileFile profile;
    const FileBytes read = ReadProfileBytes(file);
    if (read.state == FileBytes::Read)
        profile.document_ = IniDocument::FromBytes(read.bytes);
    return profile;
}

QString ProfileFile::GetString(const QString &section, const QString &key,
                               const QString &defaultValue, int bufferChars) const
{
    const int units = bufferChars - 1;
    const std::optional<QString> value = document_ ? document_->value(section, key) : std::nullopt;
    return value ? Truncated(*value, units) : Truncated(WithoutTrailingBlanks(defaultValue), units);
}

QString GetPrivateProfileStringW(const QString &section, const QString &key,
                                 const QString &defaultValue, int bufferChars, const QString &file)
{
    return ProfileFile::Read(file).GetString(section, key, defaultValue, bufferChars);
}

bool WritePrivateProfileStringW(const QString &section, const QString &key, const QString &value,
                                const QString &file)
{
    if (!IniDocument::CanWrite(section, key, value))
        return false;
    const FileBytes existing = ReadProfileBytes(file);
    if (existing.state == FileBytes::Unreadable)
        return false;
    IniDocument document = IniDocument::FromBytes(existing.bytes);
    document.setValue(section.trimmed(), key.trimmed(), value);
    return ReplaceFile(file, document.toBytes());
}

void SetProfileWriteHook(std::function<void()> beforeRename)
{
    WriteHook() = std::move(beforeRename);
}

} // namespace platform
