// A notification target that records what the library posts, from any thread.
#pragma once

#include "NexoSdk.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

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
    NotifyRecorder()
    {
        target.post = &NotifyRecorder::Post;
        target.context = this;
    }
    NotifyRecorder(const NotifyRecorder &) = delete;
    NotifyRecorder &operator=(const NotifyRecorder &) = delete;

    NexoNotifyTarget *Target() { return &target; }

    std::vector<Note> Notes()
    {
        std::lock_guard lock(mutex);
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
    static void Post(NexoNotifyTarget *self, unsigned int message, std::uintptr_t wParam,
                     std::intptr_t lParam)
    {
        auto *recorder = static_cast<NotifyRecorder *>(self->context);
        {
            std::lock_guard lock(recorder->mutex);
            recorder->notes.push_back({message, wParam, lParam});
        }
        recorder->posted.notify_all();
    }

    NexoNotifyTarget target{};
    std::mutex mutex;
    std::condition_variable posted;
    std::vector<Note> notes;
};

} // namespace lumo_test
