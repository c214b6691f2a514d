#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>

// Conversions between the program's UTF-16 texts and the single-byte texts of the ANSI code page
// that every device record, wire message and library boundary uses. The code page is set at
// start-up; the conversions run on any thread, each thread with a converter of its own, and a
// later change of the code page applies to every thread's next conversion.
namespace platform
{

// Selects the code page from the [System] codepage setting: a number ("936", "65001") or a
// character set name ("GBK", "GB18030", "BIG5", "UTF-8"). Empty or unknown: the platform default,
// the system's ANSI code page on Windows and 936 (GBK) elsewhere, which is what these devices and
// their Windows hosts use.
void SetAnsiCodePage(const QString &nameOrNumber);

// The character set in use, as the converter names it (for example "CP936").
QByteArray AnsiCodePageName();

// Reads at most `width` bytes and stops at the first NUL; bytes that do not decode become U+FFFD.
QString AnsiToUnicode(const char *bytes, std::size_t width);

// Writes text into a field of `width` bytes: never splits a multi-byte character, NUL-pads the
// rest, and returns the bytes written (without padding). With `terminate` the field keeps at
// least one NUL, so the text gets at most width - 1 bytes. Characters the code page lacks become
// '?'; the text is composed (NFC) first so that accented letters typed as two code points fit
// their precomposed form. A NUL in the text ends it.
std::size_t UnicodeToAnsi(const QString &text, char *field, std::size_t width, bool terminate);

// The whole text in the code page, unbounded, with the character rules above, for texts that are
// assembled before they are sent as a datagram.
QByteArray UnicodeToAnsi(const QString &text);

} // namespace platform
