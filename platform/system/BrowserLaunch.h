#pragma once

#include <QString>
#include <QStringView>
#include <functional>
#include <type_traits>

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
// anything; program is empty for the default browser. Its result stands for whether a browser
// could be started. Null removes the hook.
using BrowserLaunchHook = std::function<bool(const QString &program, const QString &url)>;
void SetBrowserLaunchHook(BrowserLaunchHook hook);

// A hook that returns nothing stands for a browser that always starts.
template <typename Hook>
requires std::is_void_v<std::invoke_result_t<Hook &, const QString &, const QString &>>
void SetBrowserLaunchHook(Hook hook)
{
    SetBrowserLaunchHook(BrowserLaunchHook(
        [hook = std::move(hook)](const QString &program, const QString &url) mutable {
            hook(program, url);
            return true;
        }));
}

} // namespace platform
