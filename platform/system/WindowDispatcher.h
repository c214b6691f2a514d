#pragma once

#include "WindowMessages.h"

#include <QEvent>
#include <QObject>
#include <map>
#include <memory>

namespace platform
{

class WindowControl;

// Lives on the window thread and turns Qt events into window messages: each wake event delivers
// one of the window's queued messages, a Qt timer becomes kWmTimer with the window's timer id.
class WindowDispatcher : public QObject
{
public:
    explicit WindowDispatcher(std::shared_ptr<WindowControl> control);

    static QEvent::Type WakeEventType();

    void setTimer(UINT_PTR id, UINT elapseMs);
    bool killTimer(UINT_PTR id);
    void killAllTimers();

    // True while a message is being handled, when the window may not delete this object yet.
    bool isDispatching() const { return depth_ > 0; }

protected:
    bool event(QEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    std::shared_ptr<WindowControl> control_;
    std::map<UINT_PTR, int> qtTimers_; // window timer id -> Qt timer id
    int depth_ = 0;
};

} // namespace platform
