#pragma once

#include "WindowMessages.h"

#include <memory>
#include <mutex>
#include <unordered_map>

namespace platform
{

class CWindow;
class WindowControl;

// The live windows by handle. Handles are numbers that are never reused, so a handle kept by a
// worker thread after its window is gone finds nothing instead of another window.
class WindowRegistry
{
public:
    static WindowRegistry &Instance();

    std::shared_ptr<WindowControl> add(CWindow *window);
    std::shared_ptr<WindowControl> find(HWND handle) const;
    void remove(HWND handle);

private:
    WindowRegistry() = default;

    mutable std::mutex lock_;
    std::unordered_map<HWND, std::shared_ptr<WindowControl>> windows_;
    std::uintptr_t nextHandle_ = 1;
};

} // namespace platform
