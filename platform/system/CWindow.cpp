/*
 * Ties a window object to a control block and a dispatcher. Posts and sends go through the control
 * and timers through the dispatcher, while the free functions find the same control by looking up
 * the handle in the registry. A control without a window counts as closed, which SetTimer and
 * CloseMessageQueue test first.
 */
#include "CWindow.h"

#include "WindowControl.h"
#include "WindowDispatcher.h"
#include "WindowRegistry.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace platform
{

// The dispatcher is built from control_, so control_ must stay declared before dispatcher_ in the
// class.
CWindow::CWindow()
    : control_(WindowRegistry::Instance().add(this)), dispatcher_(new WindowDispatcher(control_))
{
    control_->setDispatcher(dispatcher_);
}

CWindow::~CWindow()
{
    // The derived part is already destroyed here, so an undelivered handler that uses derived
    // members needs an earlier CloseMessageQueue call.
    CloseMessageQueue();
    // A window deleted by one of its own handlers is still on the dispatcher's stack.
    if (dispatcher_->isDispatching())
        dispatcher_->deleteLater();
    else
        delete dispatcher_;
}

HWND CWindow::GetSafeHwnd() const
{
    return control_->handle();
}

LRESULT CWindow::WindowProc(UINT, WPARAM, LPARAM)
{
    return 0;
}

UINT_PTR CWindow::SetTimer(UINT_PTR id, UINT elapseMs)
{
    if (id == 0 || !control_->isWindowThread() || !control_->window())
        return 0;
    dispatcher_->setTimer(id, elapseMs);
    return id;
}

bool CWindow::KillTimer(UINT_PTR id)
{
    return control_->isWindowThread() && dispatcher_->killTimer(id);
}

bool CWindow::PostWindowMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return control_->post({message, wParam, lParam});
}

LRESULT CWindow::SendWindowMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return control_->send({message, wParam, lParam});
}

void CWindow::CloseMessageQueue()
{
    // A second call ends here, so the destructor does not hand over the same messages again.
    if (!control_->window())
        return;
    WindowRegistry::Instance().remove(control_->handle());
    const std::deque<WindowMessage> undelivered = control_->close();
    dispatcher_->killAllTimers();
    if (!undelivered_)
        return;
    for (const WindowMessage &m : undelivered)
        undelivered_(m.message, m.wParam, m.lParam);
}

void CWindow::SetUndeliveredHandler(std::function<void(UINT, WPARAM, LPARAM)> handler)
{
    undelivered_ = std::move(handler);
}

bool PostWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The shared pointer keeps the control alive through the call even if the window is destroyed
    // meanwhile.
    const std::shared_ptr<WindowControl> control = WindowRegistry::Instance().find(window);
    return control && control->post({message, wParam, lParam});
}

LRESULT SendWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const std::shared_ptr<WindowControl> control = WindowRegistry::Instance().find(window);
    return control ? control->send({message, wParam, lParam}) : 0;
}

bool IsWindow(HWND window)
{
    const std::shared_ptr<WindowControl> control = WindowRegistry::Instance().find(window);
    return control != nullptr;
}

void PostQuitMessage(int exitCode)
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application)
        return;
    QMetaObject::invokeMethod(
        application, [exitCode] { QCoreApplication::exit(exitCode); }, Qt::QueuedConnection);
}

} // namespace platform
