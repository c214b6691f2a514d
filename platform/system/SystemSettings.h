#pragma once

#include <QString>

namespace platform
{

// Applies the platform settings of [System] in the settings file: "codepage" (SetAnsiCodePage)
// and "browser" (SetBrowserProgram). Missing keys select the platform defaults. Called once at
// start-up on the window thread, before any worker thread starts.
void ApplySystemSettings(const QString &configPath);

} // namespace platform
