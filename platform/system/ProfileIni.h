#pragma once

#include <QString>
#include <functional>

// The private-profile (INI file) functions with the semantics of the Windows calls of the same
// name: section and key names compare case-insensitively, blanks around names and values are
// trimmed, one pair of surrounding quotes is removed, the first match wins. Files in UTF-8 (with
// or without a byte order mark) and UTF-16LE with a byte order mark are read and written back in
// their own encoding and line ends. Called on the window thread.
namespace platform
{

// Reads [section] key with Windows private-profile semantics into a buffer of bufferChars
// characters (the value is cut to bufferChars - 1 characters); returns defaultValue when the file,
// section or key is missing.
QString GetPrivateProfileStringW(const QString &section, const QString &key,
                                 const QString &defaultValue, int bufferChars, const QString &file);

// Writes [section] key=value, keeping every other byte of the file; creates the folder and file
// when missing. False on failure. The new file is written beside the old one and renamed over it,
// so a crash leaves either the old or the new file. A section, key or value that holds a line
// break or NUL (which would add lines to the file), a key with '=' and a section with ']' are
// refused, as is an existing file that cannot be read.
bool WritePrivateProfileStringW(const QString &section, const QString &key, const QString &value,
                                const QString &file);

// Test hook: called once the new file is complete and before it replaces the old one. Null
// removes the hook.
void SetProfileWriteHook(std::function<void()> beforeRename);

} // namespace platform
