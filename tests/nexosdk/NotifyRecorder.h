// A notification target that records what the library posts, from any thread.
// On Windows the target is a message-only window whose messages a thread of
// the recorder's own pumps, as a caller's window thread would.
#pragma once

#include "NexoSdk.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <future>
// Before windows.h, as the socket layer's headers include it too.
#include <winsock2.h>

#include <windows.h>
#endif

namespace lumo_test
{

struct Note {
    unsigned int message;
    std::uintptr_t wParam;
    std::intptr_t lParam;
    friend bool operator==(const Note &, const Note &) = default;
};

class NotifyRecorder
{
public:
#ifdef _WIN32
    NotifyRecorder()
    {
        std::promise<HWND> created;
        std::future<HWND> window = created.get_future();
        pump = std::thread([this, &created] { Pump(&created); });
        target = window.get();
    }
    ~NotifyRecorder()
    {
        PostThreadMessageA(pumpThreadId, WM_QUIT, 0, 0);
        pump.join();
    }
#else
    NotifyRecorder()
    {
        target.post = &NotifyRecorder::Post;
        target.context = this;
    }
#endif
    NotifyRecorder(const NotifyRecorder &) = delete;
    NotifyRecorder &operator=(const NotifyRecorder &) = delete;

#ifdef _WIN32
    NexoWindowHandle Target()
    {
        return target;
    }
#else
    NexoWindowHandle Target()
    {
        return &target;
    }
#endif

    // What has been posted so far; on Windows this includes every message
    // posted from the calling thread before the call.
    std::vector<Note> Notes()
    {
#ifdef _WIN32
        std::unique_lock lock(mutex);
        const unsigned wanted = ++flushesPosted;
        PostMessageA(target, kFlushMessage, 0, 0);
        posted.wait(lock, [&] { return flushesSeen >= wanted; });
#else
        std::lock_guard lock(mutex);
#endif
        return notes;
    }

    // Waits until a note equal to wanted has been posted.
    bool WaitFor(Note wanted, int timeoutMs)
    {
        std::unique_lock lock(mutex);
        return posted.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
            for (const Note &note : notes) {
                if (note == wanted)
                    return true;
            }
            return false;
        });
    }

private:
    void Record(unsigned int message, std::uintptr_t wParam, std::intptr_t lParam)
    {
        {
            std::lock_guard lock(mutex);
            notes.push_back({message, wParam, lParam});
        }
        posted.notify_all();
    }

#ifdef _WIN32
    // Posted messages arrive through GetMessage; none needs a window procedure.
    void Pump(std::promise<HWND> *created)
    {
        HWND window = CreateWindowExA(0, "STATIC", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                      nullptr, nullptr);
        pumpThreadId = GetCurrentThreadId();
        created->set_value(window);
        MSG message;
        while (GetMessageA(&message, nullptr, 0, 0) > 0) {
            if (message.hwnd != window)
                continue;
            if (message.message == kFlushMessage) {
                {
                    std::lock_guard lock(mutex);
                    ++flushesSeen;
                }
                posted.notify_all();
                continue;
            }
            Record(message.message, message.wParam, message.lParam);
        }
        DestroyWindow(window);
    }

    // Marks the end of what one thread had posted; the library's messages are
    // those the tests choose, below WM_APP.
    static constexpr UINT kFlushMessage = WM_APP + 0x3FFF;

    HWND target = nullptr;
    DWORD pumpThreadId = 0;
    unsigned flushesPosted = 0; // guarded by mutex
    unsigned flushesSeen = 0;   // guarded by mutex
    std::thread pump;
#else
    static void Post(NexoNotifyTarget *self, unsigned int message, std::uintptr_t wParam,
                     std::intptr_t lParam)
    {
        static_cast<NotifyRecorder *>(self->context)->Record(message, wParam, lParam);
    }

    NexoNotifyTarget target{};
#endif
    std::mutex mutex;
    std::condition_variable posted;
    std::vector<Note> notes;
};

} // namespace lumo_test
