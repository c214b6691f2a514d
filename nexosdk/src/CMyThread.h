#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>

namespace nexo
{

// Worker-thread base: one thread that runs Run() while `running` is 1.
// Start, Stop and WaitForExit are called from the owner's thread only; Run and
// SleepWhileRunning on the worker thread.
class CMyThread
{
public:
    CMyThread() = default;
    CMyThread(const CMyThread &) = delete;
    CMyThread &operator=(const CMyThread &) = delete;

    // Releases the thread handle without waiting. The owner stops the thread
    // first; a handle still held here belongs to a thread that has ended.
    virtual ~CMyThread();

    // Sets `running` to 1 and starts a thread that runs Run(). False when the
    // thread cannot be started.
    virtual bool Start();

    // Clears `running`, then waits at most milliseconds for the thread. Once
    // it has ended its handle is released and `thread` is cleared; a thread
    // that has not ended in time keeps its handle, so that no second thread is
    // started beside it and nothing it uses is freed.
    virtual void Stop(int milliseconds);

    // Waits at most milliseconds for the thread, if any. True when no thread
    // runs any more.
    virtual bool WaitForExit(int milliseconds);

    virtual int Run() = 0;

    // Sleeps in 10 ms steps until milliseconds have passed or `running` clears;
    // returns at once when it is already clear.
    virtual void SleepWhileRunning(int milliseconds);

    bool HasThread() const { return thread.has_value(); }
    bool IsRunning() const { return running.load() != 0; }

protected:
    static int ThreadEntry(CMyThread *self);

    std::optional<std::thread> thread;
    std::atomic<std::int32_t> running{0};

private:
    std::mutex exitLock;
    std::condition_variable exitSignal;
    bool exited = false;
};

} // namespace nexo
