#pragma once

#include <cstdint>

// The window message types and numbers the program uses. Message numbers are those of the
// program's design, so that code which posts or sends them reads as it was designed.
namespace platform
{

using UINT = unsigned int;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using UINT_PTR = std::uintptr_t;

// Opaque handle of a window that accepts messages; never dereferenced, valid to pass from any
// thread, and safe to post or send to after the window is gone.
struct WindowHandle;
using HWND = WindowHandle *;

inline constexpr UINT kWmDestroy = 0x0002;
inline constexpr UINT kWmSize = 0x0005;
inline constexpr UINT kWmClose = 0x0010;
inline constexpr UINT kWmQuit = 0x0012;
inline constexpr UINT kWmInitDialog = 0x0110;
inline constexpr UINT kWmCommand = 0x0111;
inline constexpr UINT kWmSysCommand = 0x0112;
inline constexpr UINT kWmTimer = 0x0113;
inline constexpr UINT kWmUser = 0x0400;
inline constexpr UINT kWmApp = 0x8000;

// Posted by the search library's service thread to the smart page: wParam 1 = table changed,
// 2 = searcher failed to start.
inline constexpr UINT kWmSmartNotify = kWmUser + 1000;
// Posted by the MPEG4 receiver thread; wParam is a heap ImagiaDeviceInfo the page then owns.
inline constexpr UINT kWmImagiaDeviceFound = kWmUser + 1000;
// Sent by the MPEG4 receiver thread when UDP port 9999 cannot be bound.
inline constexpr UINT kWmImagiaBindFailed = kWmUser + 120;
// Sent from the dedicated library's callback; wParam is the library's HxwsDeviceInfo.
inline constexpr UINT kWmHxwsDeviceFound = kWmUser + 1001;
// Sent by the device list control to its parent after a sort: wParam column, lParam ascending.
inline constexpr UINT kWmReportSorted = kWmApp + 10001;

} // namespace platform
