/*
 * Moves messages from other threads to one window's thread through two queues guarded by one
 * mutex. post and send queue a message and post a wake event, whose handler calls deliverOne, and
 * that runs WindowProc with the mutex released. A send from another thread waits on sendDone_
 * until its result is stored or close gives it up.
 */
#include "WindowControl.h"

#include "CWindow.h"
#include "WindowDispatcher.h"

#include <QCoreApplication>
#include <QEvent>

namespace platform
{

// The constructing thread is taken as the window thread for good.
WindowControl::WindowControl(CWindow *window, HWND handle)
    : handle_(handle), thread_(std::this_thread::get_id()), window_(window)
{
}

void WindowControl::setDispatcher(QObject *dispatcher)
{
    std::lock_guard guard(lock_);
    dispatcher_ = dispatcher;
}

CWindow *WindowControl::window() const
{
    std::lock_guard guard(lock_);
    return window_;
}

// Called with lock_ held: the dispatcher is deleted only after close(), which takes lock_.
void WindowControl::wake()
{
    QCoreApplication::postEvent(dispatcher_, new QEvent(WindowDispatcher::WakeEventType()));
}

bool WindowControl::post(const WindowMessage &message)
{
    std::lock_guard guard(lock_);
    if (!window_ || !dispatcher_)
        return false;
    posted_.push_back(message);
    wake();
    return true;
}

LRESULT WindowControl::send(const WindowMessage &message)
{
    // Waiting here would block the one thread that can deliver, so the call goes straight to
    // WindowProc, ahead of anything queued.
    if (isWindowThread()) {
        CWindow *target = window();
        return target ? target->WindowProc(message.message, message.wParam, message.lParam) : 0;
    }
    std::unique_lock guard(lock_);
    if (!window_ || !dispatcher_)
        return 0;
    // Shared with the queue, so the entry survives its removal in deliverOneSend until this sender
    // has read the result.
    const auto pending = std::make_shared<PendingSend>(PendingSend{message});
    sends_.push_back(pending);
    wake();
    // notify_all wakes every sender, so each checks its own done flag.
    sendDone_.wait(guard, [&] { return pending->done; });
    return pending->result;
}

bool WindowControl::deliverOneSend()
{
    std::unique_lock guard(lock_);
    if (!window_ || sends_.empty())
        return false;
    const std::shared_ptr<PendingSend> pending = sends_.front();
    sends_.pop_front();
    CWindow *target = window_;
    // WindowProc may post, send or close through this object, and lock_ is not recursive.
    guard.unlock();
    const WindowMessage &m = pending->message;
    const LRESULT result = target->WindowProc(m.message, m.wParam, m.lParam);
    guard.lock();
    pending->result = result;
    pending->done = true;
    sendDone_.notify_all();
    return true;
}

void WindowControl::deliverOnePost()
{
    std::unique_lock guard(lock_);
    if (!window_ || posted_.empty())
        return;
    const WindowMessage message = posted_.front();
    posted_.pop_front();
    CWindow *target = window_;
    guard.unlock();
    target->WindowProc(message.message, message.wParam, message.lParam);
}

// Every queued message woke the window once, so one message per wake event leaves none behind,
// and the event loop gets to paint, input and timers between any two of them.
void WindowControl::deliverOne()
{
    if (!deliverOneSend())
        deliverOnePost();
}

std::deque<WindowMessage> WindowControl::close()
{
    std::lock_guard guard(lock_);
    window_ = nullptr;
    // These senders return the initial result, 0. A send already taken by deliverOneSend is no
    // longer in the queue and finishes when its WindowProc returns.
    for (const std::shared_ptr<PendingSend> &pending : sends_)
        pending->done = true;
    sends_.clear();
    sendDone_.notify_all();
    return std::exchange(posted_, {});
}

} // namespace platform
