#pragma once

#include <QString>

namespace platform
{

class ProfileFile;

// Applies the platform settings of [System] in the settings file: "codepage" (SetAnsiCodePage)
// and "browser" (SetBrowserProgram). Missing keys select the platform defaults. Called once at
// start-up on the window thread, before any worker thread starts.
void ApplySystemSettings(const QString &configPath);
// The same from a settings file that start-up has read already.
void ApplySystemSettings(const ProfileFile &settings);

} // namespace platform
