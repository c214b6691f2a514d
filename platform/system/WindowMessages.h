#pragma once

#include <cstdint>

// The window message types and the platform's own message numbers. Message numbers are those
// of the program's design, so that code which posts or sends them reads as it was designed; a
// family's own messages (kWm<Family>..., numbered from kWmUser) are declared in its folder,
// beside the transport that posts or sends them.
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

// Sent by the device list control to its parent after a sort: wParam column, lParam ascending.
inline constexpr UINT kWmReportSorted = kWmApp + 10001;

} // namespace platform
