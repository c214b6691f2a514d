// The dedicated page's start-up failure: the library's endpoint could not be
// opened, so the program cannot work and ends. Window thread.
#pragma once

#include <functional>

// Shows "Initialize net error!" in the platform's plain message box (the
// application's name as caption, OK only; not the skinned box), then ends
// the process at once with exit code 0. Returns only when a test hook is set.
void EndOnNetError();

// Test hook: called instead of the box and the exit; an empty function
// restores them.
void SetNetErrorHook(std::function<void()> hook);
