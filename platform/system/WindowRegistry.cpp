/*
 * Maps handles to shared WindowControl objects under one mutex, so any thread can turn a handle
 * into something to post to. A caller holding the result of find keeps that control alive even if
 * remove runs meanwhile.
 */
#include "WindowRegistry.h"

#include "WindowControl.h"

namespace platform
{

WindowRegistry &WindowRegistry::Instance()
{
    // Never destroyed, so that windows which outlive static destruction can still unregister.
    static WindowRegistry *registry = new WindowRegistry;
    return *registry;
}

std::shared_ptr<WindowControl> WindowRegistry::add(CWindow *window)
{
    std::lock_guard guard(lock_);
    // Counts up from 1, so the first window does not get the null handle.
    const auto handle = reinterpret_cast<HWND>(nextHandle_++);
    auto control = std::make_shared<WindowControl>(window, handle);
    windows_.emplace(handle, control);
    return control;
}

std::shared_ptr<WindowControl> WindowRegistry::find(HWND handle) const
{
    std::lock_guard guard(lock_);
    const auto found = windows_.find(handle);
    return found == windows_.end() ? nullptr : found->second;
}

void WindowRegistry::remove(HWND handle)
{
    std::lock_guard guard(lock_);
    windows_.erase(handle);
}

} // namespace platform
