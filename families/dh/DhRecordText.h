// The texts of a DhDeviceInfo as the program shows them: each field read
// from the ANSI code page, bounded by its width. Any thread.
#pragma once

#include "AnsiCodePage.h"
#include "dhnetsdk.h"

#include <QString>

template <std::size_t Width> QString DhFieldText(const char (&field)[Width])
{
    return platform::AnsiToUnicode(field, Width);
}
