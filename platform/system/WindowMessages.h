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

inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_SIZE = 0x0005;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_QUIT = 0x0012;
inline constexpr UINT WM_INITDIALOG = 0x0110;
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_SYSCOMMAND = 0x0112;
inline constexpr UINT WM_TIMER = 0x0113;
inline constexpr UINT WM_USER = 0x0400;
inline constexpr UINT WM_APP = 0x8000;

// Posted by the search library's service thread to the smart page: wParam 1 = table changed,
// 2 = searcher failed to start.
inline constexpr UINT WM_SMART_NOTIFY = WM_USER + 1000;
// Posted by the MPEG4 receiver thread; wParam is a heap ImagiaDeviceInfo the page then owns.
inline constexpr UINT WM_IMAGIA_DEVICE_FOUND = WM_USER + 1000;
// Sent by the MPEG4 receiver thread when UDP port 9999 cannot be bound.
inline constexpr UINT WM_IMAGIA_BIND_FAILED = WM_USER + 120;
// Sent from the dedicated library's callback; wParam is the library's HxwsDeviceInfo.
inline constexpr UINT WM_HXWS_DEVICE_FOUND = WM_USER + 1001;
// Sent by the device list control to its parent after a sort: wParam column, lParam ascending.
inline constexpr UINT WM_REPORT_SORTED = WM_APP + 10001;

} // namespace platform
