#pragma once

#include "WindowMessages.h"

#include <functional>
#include <memory>

namespace platform
{

class WindowControl;
class WindowDispatcher;

// A window that other threads can post or send numbered messages to, and that owns timers, as
// every page and dialog of the program does. The thread that constructs it is its window thread
// and must run a Qt event loop for queued messages and timers to arrive. Pages and dialogs derive
// from it (after their widget class) and handle messages in WindowProc.
//
// Destruction: a window that joins a worker thread which may send to it calls CloseMessageQueue()
// before the join, so that a sender waiting for it is released instead of deadlocking; the
// destructor closes the queue too.
class CWindow
{
public:
    CWindow();
    virtual ~CWindow();
    CWindow(const CWindow &) = delete;
    CWindow &operator=(const CWindow &) = delete;

    // Any thread. Stays the same for the window's life and is never reused by another window.
    HWND GetSafeHwnd() const;

    // Window thread. Every posted and sent message and every kWmTimer (wParam = timer id) comes
    // here. The default handles nothing and returns 0.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // Window thread. Starts timer `id` (re-arming a running id restarts it) that delivers kWmTimer
    // every elapseMs (10 ms at least) until killed. Returns id, or 0 when id is 0, the call comes
    // from another thread, or the queue is closed.
    UINT_PTR SetTimer(UINT_PTR id, UINT elapseMs);
    // Window thread. Stops timer `id`; false when no such timer runs.
    bool KillTimer(UINT_PTR id);

    // Conveniences for messages to this window itself (see the free functions below).
    bool PostWindowMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    LRESULT SendWindowMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    // Window thread. Stops all delivery: waiting and later senders get 0 at once, later posts
    // fail, timers stop, and every posted message still queued goes to the undelivered handler.
    // Idempotent.
    void CloseMessageQueue();

    // Window thread. Receives, during CloseMessageQueue, each posted message that was queued but
    // never delivered, so that a heap record travelling with it can be freed.
    void SetUndeliveredHandler(std::function<void(UINT, WPARAM, LPARAM)> handler);

private:
    std::shared_ptr<WindowControl> control_;
    WindowDispatcher *dispatcher_;
    std::function<void(UINT, WPARAM, LPARAM)> undelivered_;
};

// Any thread. Queues the message for the window's thread and returns at once; false when the
// window is gone or closing, in which case the caller still owns whatever wParam/lParam carry.
bool PostWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Any thread. From another thread: waits until the window thread has handled the message and
// returns the handler's result. From the window thread: calls WindowProc directly. Returns 0 at
// once when the window is gone or closing, and releases a waiting sender when it closes.
LRESULT SendWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Any thread. True while the window exists and accepts messages.
bool IsWindow(HWND window);

// Any thread. Asks the application to leave its message loops, the modal ones included, with
// `exitCode`; like a posted quit message it takes effect once the main thread gets to it.
void PostQuitMessage(int exitCode);

} // namespace platform
