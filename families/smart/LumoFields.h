// The texts of a LumoDeviceRecord are single-byte ANSI text padded with NUL
// bytes, without a terminator when they fill their field. These helpers
// convert them to and from the program's UTF-16 texts, never reading or
// writing past the field's width.
#pragma once

#include "AnsiCodePage.h"

#include <QString>
#include <cstddef>
#include <cstdint>

template <std::size_t Width> QString FieldText(const char (&field)[Width])
{
    return platform::AnsiToUnicode(field, Width);
}

// Clears the field to its full width, then writes as much of the text as fits
// without splitting a character; a text that fills the field has no terminator.
template <std::size_t Width> void SetFieldText(char (&field)[Width], const QString &text)
{
    platform::UnicodeToAnsi(text, field, Width, false);
}

inline QString PortText(std::uint16_t port)
{
    return QString::number(port);
}
