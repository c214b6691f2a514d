#pragma once

#include <QString>
#include <QStringView>
#include <functional>

// Opening a device's web page, the program's "iexplore" role. The address is built from text a
// device reported, so it is checked before anything is started, and it reaches the browser as
// one argument, never through a shell. Called on the window thread.
namespace platform
{

// True for "http://" + an IPv4 address in dotted decimal (each part 0-255, no leading zeros) +
// ":" + a decimal port 1-65535 (at most 5 digits) + an optional "/", and nothing else.
bool IsDeviceUrl(QStringView url);

// Opens a checked address in the browser set by SetBrowserProgram, or in the system's default
// browser; false when the address is refused or nothing could be started.
bool ShellOpenUrl(const QString &url);

// The [System] browser setting: a program started with the address as its only argument. Empty
// selects the system's default browser.
void SetBrowserProgram(const QString &program);

// Test hook: receives (program, url) for every launch that passed the check, instead of starting
// anything; program is empty for the default browser. Null removes the hook.
void SetBrowserLaunchHook(std::function<void(const QString &program, const QString &url)> hook);

} // namespace platform
