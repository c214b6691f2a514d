#pragma once

#include <QString>
#include <cstdint>

// The start-up and shut-down calls of the Windows program that have no counterpart in a Qt
// application. Each does what this platform offers for it and nothing more, and records its
// step in AppTrace. Window thread only.
namespace AppPlatform
{

// Common control classes: Qt's widgets need no registration; always succeeds.
bool InitCommonControlsEx(std::uint32_t structureSize, std::uint32_t classes);

// ActiveX control containment: nothing to enable.
void AfxEnableControlContainer();

// The registry key name becomes the application's organisation name, where Qt keeps
// per-user settings; nothing is stored.
void SetRegistryKey(const QString &name);

// COM for the calling thread: nothing to initialise; the result is S_OK (0).
long CoInitialize();
void CoUninitialize();

// The full path of the running program. Tests may put another path in its place, to stand
// for a program installed in a folder of their own; an empty text restores the real one.
QString GetModuleFileName();
void OverrideModuleFileName(const QString &path);

} // namespace AppPlatform
