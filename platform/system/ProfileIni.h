#pragma once

#include "IniDocument.h"

#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

// The private-profile (INI file) functions with the semantics of the Windows calls of the same
// name: section and key names compare case-insensitively, blanks around names and values are
// trimmed, one pair of surrounding quotes is removed, the first match wins. Files in UTF-8 (with
// or without a byte order mark) and UTF-16LE with a byte order mark are read and written back in
// their own encoding and line ends. Only a regular file of at most kMaxProfileBytes is read; a
// FIFO, folder, device or socket, or a larger file, counts as a file that cannot be read, and
// opening never waits. Called on the window thread.
namespace platform
{

// The largest settings file that is read or rewritten, in bytes.
inline constexpr qint64 kMaxProfileBytes = qint64(1) << 20;

// A settings file read once, for a caller that reads several keys in a row. A missing or
// unreadable file gives every key its default.
class ProfileFile
{
public:
    static ProfileFile Read(const QString &file);

    // As GetPrivateProfileStringW, from this one read of the file.
    QString GetString(const QString &section, const QString &key, const QString &defaultValue,
                      int bufferChars) const;

private:
    std::optional<IniDocument> document_;
};

// Reads [section] key with Windows private-profile semantics into a buffer of bufferChars
// characters (the value is cut to bufferChars - 1 characters); returns defaultValue when the file,
// section or key is missing, or the file cannot be read.
QString GetPrivateProfileStringW(const QString &section, const QString &key,
                                 const QString &defaultValue, int bufferChars, const QString &file);

// Writes [section] key=value, keeping every other byte of the file; creates the folder and file
// when missing. False on failure. The new file is written beside the old one and renamed over it,
// so a crash leaves either the old or the new file; temporary files that an interrupted write
// left there (the file's name, a dot and six letters, untouched for kStaleTemporarySeconds) are
// removed first. A section, key or value that holds a line break or NUL (which would add lines to
// the file), a key with '=' and a section with ']' are refused, as is an existing file that cannot
// be read; the file is then left as it is.
bool WritePrivateProfileStringW(const QString &section, const QString &key, const QString &value,
                                const QString &file);

// How long a temporary file beside the settings file must be untouched before a write takes it
// for the remains of an interrupted write, in seconds; a younger one may be another copy's write
// in progress.
inline constexpr int kStaleTemporarySeconds = 60;

// Test hook: called once the new file is complete and before it replaces the old one. Null
// removes the hook.
void SetProfileWriteHook(std::function<void()> beforeRename);

} // namespace platform
