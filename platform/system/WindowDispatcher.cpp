/*
 * Runs the window's side of message delivery on Qt's event loop: a wake event goes to
 * WindowControl::deliverOne, a timer event straight to WindowProc. depth_ counts the handlers now
 * running, nested ones included, and is changed again after each returns, so this object must
 * outlive them.
 */
#include "WindowDispatcher.h"

#include "CWindow.h"
#include "WindowControl.h"

#include <QTimerEvent>
#include <algorithm>
#include <chrono>

namespace platform
{
namespace
{

// The bounds Windows applies to a timer's period.
constexpr UINT kMinimumElapseMs = 10;
constexpr UINT kMaximumElapseMs = 0x7FFFFFFF;

} // namespace

WindowDispatcher::WindowDispatcher(std::shared_ptr<WindowControl> control)
    : control_(std::move(control))
{
}

QEvent::Type WindowDispatcher::WakeEventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void WindowDispatcher::setTimer(UINT_PTR id, UINT elapseMs)
{
    // Setting an id again replaces its timer; otherwise the old Qt timer would keep running with
    // no entry left to stop it.
    killTimer(id);
    // An elapse of 0 becomes 10 ms.
    const UINT period = std::clamp(elapseMs, kMinimumElapseMs, kMaximumElapseMs);
    qtTimers_[id] = startTimer(std::chrono::milliseconds(period), Qt::PreciseTimer);
}

bool WindowDispatcher::killTimer(UINT_PTR id)
{
    const auto found = qtTimers_.find(id);
    if (found == qtTimers_.end())
        return false;
    QObject::killTimer(found->second);
    qtTimers_.erase(found);
    return true;
}

void WindowDispatcher::killAllTimers()
{
    for (const auto &[id, qtTimer] : qtTimers_)
        QObject::killTimer(qtTimer);
    qtTimers_.clear();
}

bool WindowDispatcher::event(QEvent *event)
{
    if (event->type() != WakeEventType())
        return QObject::event(event);
    ++depth_;
    control_->deliverOne();
    --depth_;
    return true;
}

void WindowDispatcher::timerEvent(QTimerEvent *event)
{
    for (const auto &[id, qtTimer] : qtTimers_) {
        if (qtTimer != event->timerId())
            continue;
        CWindow *window = control_->window();
        if (!window)
            return;
        // Copied, and the loop is left right after the call, because the handler may kill or reset
        // this timer and so erase the entry id refers to.
        const UINT_PTR timerId = id;
        ++depth_;
        window->WindowProc(kWmTimer, timerId, 0);
        --depth_;
        return;
    }
}

} // namespace platform
