#pragma once

#include "WindowMessages.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

class QObject;

namespace platform
{

class CWindow;

struct WindowMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// The part of a window that outlives it: what other threads reach through a handle. It holds the
// queues of posted and sent messages and hands them to the window on its own thread: each queued
// message posts one wake event, and each wake event delivers one message. Once closed it refuses
// posts, answers sends with 0 and releases every waiting sender.
class WindowControl
{
public:
    WindowControl(CWindow *window, HWND handle);

    HWND handle() const { return handle_; }
    bool isWindowThread() const { return std::this_thread::get_id() == thread_; }

    // Window thread, once, before the handle is used: the object woken for queued messages.
    void setDispatcher(QObject *dispatcher);

    bool post(const WindowMessage &message);
    LRESULT send(const WindowMessage &message);

    // Window thread, once per wake event: delivers one message, the oldest waiting send (its
    // sender is blocked) or else the oldest posted message.
    void deliverOne();
    // Window thread: the window, or null once the queue is closed.
    CWindow *window() const;

    // Window thread: closes the queue, releases senders and returns the undelivered posts.
    std::deque<WindowMessage> close();

private:
    struct PendingSend {
        WindowMessage message;
        LRESULT result = 0;
        bool done = false;
    };

    void wake();
    bool deliverOneSend();
    void deliverOnePost();

    const HWND handle_;
    const std::thread::id thread_;
    mutable std::mutex lock_;
    std::condition_variable sendDone_;
    CWindow *window_;
    QObject *dispatcher_ = nullptr;
    std::deque<WindowMessage> posted_;
    std::deque<std::shared_ptr<PendingSend>> sends_;
};

} // namespace platform
